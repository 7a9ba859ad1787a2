/*
 * Turns property changes of the "Updater" tree into labels, a progress bar, instructions and
 * buttons. A change of "State" selects a row of `stateTable`, runs its action and shows its page;
 * the buttons reply by writing "State" themselves. The actions leave their result in `sendingMode`
 * and in the visibility of the buttons, which `resized` reads, so an action has to run before the
 * layout. The error label's visibility likewise decides how large a card `paint` draws.
 */
#include "updates/view/Velto_Updater_View.h"

#include "app/popups/QVT_Info_Popup.h"
#include "editor/layout/ProportionalGrid.h"
#include "updates/view/UpdateWording.h"

namespace
{
// The update channels and how the panel names them.
struct ChannelRow
{
    const char* type;
    const char* caption;
};

constexpr ChannelRow channelTable[] = {
    { "dev", "DEVELOPER" },
    { "alpha", "ALPHA" },
    { "beta", "BETA" },
    { "release", "RELEASE" },
    { "boot_patch", "BOOT PATCH UPDATE" },
};

// Shared by `resized` and `gridCell`, so that the painted card and band line up with the controls.
constexpr int columns = 6, rows = 9;
constexpr float padding = 20.0f, controlMargin = 5.0f;

void centreText (juce::Label& label) { label.setJustificationType (juce::Justification::centred); }
} // namespace

// Maps a part of the state text to an action and a page. Names are searched for inside the text
// and the last matching row wins, so a name that contains another must come after it: "Confirm" is
// also found in "Confirming" and "Confirmed" and has to stay above both.
const Velto_Updater_View::StateRow Velto_Updater_View::stateTable[] = {
    { "Holding", &Velto_Updater_View::explainUnresponsiveSynth, Page::instruction },
    { "Primed", &Velto_Updater_View::noAction, Page::progress },
    { "Starting", &Velto_Updater_View::noAction, Page::progress },
    { "Downloading", &Velto_Updater_View::showChannelCaption, Page::progress },
    { "Up to date", &Velto_Updater_View::offerExit, Page::none },
    { "Confirm", &Velto_Updater_View::askForConfirmation, Page::none },
    { "Confirming", &Velto_Updater_View::noAction, Page::progress },
    { "Confirmed", &Velto_Updater_View::hideChannelCaption, Page::progress },
    { "Awaiting request", &Velto_Updater_View::hideContinue, Page::progress },
    { "Rebooting", &Velto_Updater_View::noAction, Page::instructionWhenGiven },
    { "Sending", &Velto_Updater_View::startSending, Page::progress },
    { "Installing", &Velto_Updater_View::noAction, Page::progress },
    { "Processing", &Velto_Updater_View::noAction, Page::progress },
    { "Update failed", &Velto_Updater_View::noAction, Page::progress },
};

Velto_Updater_View::Velto_Updater_View (juce::ValueTree deviceTree)
    : device (std::move (deviceTree))
    , updater (device.getChildWithName ("Updater"))
    , discovery (device.getChildWithName ("Discovery"))
{
    // JUCE ties a listener to this particular `ValueTree` object, not to the data it shares, so
    // the member has to live as long as the panel follows the update.
    updater.addListener (this);

    continueButton.setButtonText ("Continue");
    // The buttons write to the tree and leave the panel alone; it changes when the write comes
    // back through `valueTreePropertyChanged`.
    continueButton.onClick = [this] { updater.setProperty ("State", "Confirmed", nullptr); };
    exitButton.setButtonText ("Exit");
    exitButton.onClick = [this] { updater.setProperty ("State", "Stopping", nullptr); };

    titleLabel.setText (UpdateWording::titleFor (instrumentName()), juce::dontSendNotification);
    titleLabel.setJustificationType (juce::Justification::centredLeft);
    channelCaption.setJustificationType (juce::Justification::centredRight);
    stateLabel.setText (UpdateWording::sentenceFor (updaterText ("State"), instrumentName()),
                        juce::dontSendNotification);
    instructionLabel.setText (updaterText ("Instruction"), juce::dontSendNotification);
    for (auto* label : { &stateLabel, &instructionLabel, &errorLabel })
        centreText (*label);

    progressBar.setPercentageDisplay (true);

    addAndMakeVisible (titleLabel);
    addAndMakeVisible (stateLabel);
    addChildComponent (errorLabel);
    addChildComponent (continueButton);
    addChildComponent (exitButton);
    // Shown in the title strip while the firmware downloads, so the user sees the channel.
    addChildComponent (channelCaption);

    // `showPage` addresses these by index: 0 is the progress bar, 1 the instruction.
    pages.add (&progressBar, &instructionLabel);
    for (auto* page : pages)
        addChildComponent (page);

    // Comes last because it may run a state's action and switch pages, which needs the captions,
    // child components and `pages` set up above.
    showCurrentUpdate();
}

Velto_Updater_View::~Velto_Updater_View() { updater.removeListener (this); }

int Velto_Updater_View::matchState (const juce::String& stateText)
{
    // The loop runs on after a match, so "Confirming" first gives 5 and then 6, its own row. A
    // text that matches nothing gives -1.
    auto match = -1;
    for (int i = 0; i < (int) std::size (stateTable); ++i)
        if (stateText.contains (stateTable[i].name))
            match = i;
    return match;
}

juce::String Velto_Updater_View::channelCaptionFor (const juce::String& type)
{
    for (const auto& row : channelTable)
        if (type == row.type)
            return row.caption;
    return "UNKNOWN";
}

juce::String Velto_Updater_View::updaterText (const char* property) const
{
    return updater.getProperty (property).toString();
}

juce::String Velto_Updater_View::instrumentName() const
{
    return device.getProperty ("Name").toString() + device.getProperty ("Suffix").toString();
}

void Velto_Updater_View::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    // A `ValueTree` also reports changes made in its child trees; those are ignored here.
    if (tree != updater)
        return;

    const auto value = tree.getProperty (property).toString();
    const auto name = property.toString();

    if (name == "State")
    {
        // The general sentence goes first, because the action that follows may replace it with a
        // more exact one, as `askForConfirmation` does.
        stateLabel.setText (UpdateWording::sentenceFor (value, instrumentName()), juce::dontSendNotification);
        runStateActions();
    }
    else if (name == "SendProgress")
    {
        // The engine writes a percentage, while the bar's value is a fraction: 45 becomes 0.45.
        progressValue = value.getDoubleValue() / 100.0;
    }
    else if (name == "Instruction")
    {
        instructionLabel.setText (value, juce::dontSendNotification);
    }
    else if (name == "Success")
    {
        if (value == "True")
            openSuccessPopup();
    }
    else if (name == "Error")
    {
        showError (value);
    }
    else if (name == "UpdateConfirmed")
    {
        // The engine moves on from "Confirmed" within the same write, so a panel that hears of it
        // after the engine reads the next state: the confirmation itself ends the download's caption.
        if (value == "True")
            hideChannelCaption();
    }
}

// A panel built while an update runs (the plug-in's editor reopened) shows what a panel that
// followed the update shows: its error, progress and channel, and the state's prompt and buttons,
// which are all the engine waits for in "Confirm". While the engine waits for an update it shows
// the state text over an empty bar.
void Velto_Updater_View::showCurrentUpdate()
{
    showError (updaterText ("Error"));

    // No table row matches "Waiting", so without this early return the code below would switch to
    // the busy indicator.
    if (updaterText ("State") == "Waiting")
    {
        showPage (Page::progress);
        return;
    }

    // Set before the state's action runs: `startSending` leaves the value as it is, so a reopened
    // panel shows the real progress, while the other states replace it in `showBusy`.
    progressValue = updaterText ("SendProgress").getDoubleValue() / 100.0;
    // The channel shows from the download until the update is confirmed or has ended.
    channelCaption.setText (channelCaptionFor (updaterText ("Type")), juce::dontSendNotification);
    // "-" stands for a result not yet set. The state's action comes later and may still show or
    // hide the caption.
    channelCaption.setVisible (updaterText ("Success") == "-" && updaterText ("UpdateConfirmed") != "True");

    if (matchState (updaterText ("State")) >= 0)
    {
        runStateActions();
        return;
    }

    // The engine's in-between states (identifying the instrument, a pause before a repeat) follow a
    // reboot or the end of a step: the instruction when there is one, else the busy indicator.
    showBusy();
    showPage (Page::instructionWhenGiven);
}

void Velto_Updater_View::runStateActions()
{
    // A state without a row runs the last known row again. "Identifying" after "Rebooting", for
    // example, repeats the choice between instruction and progress bar. Before any known state
    // there is nothing to repeat, and the panel stays as it is.
    const auto match = matchState (updaterText ("State"));
    if (match >= 0)
        lastStateIndex = match;
    if (lastStateIndex < 0)
        return;

    const auto& row = stateTable[lastStateIndex];
    (this->*row.action)();

    // `showBusy` would undo the sending mode that `startSending` has just set. After every other
    // action it ends that mode, so the bar does not keep its last percentage once sending is over.
    if (row.action != &Velto_Updater_View::startSending)
        showBusy();

    showPage (row.page);
}

void Velto_Updater_View::showBusy()
{
    // This only records the mode; the bar's shape follows at the next `resized`, which `showPage`
    // calls.
    sendingMode = false;
    progressBar.setPercentageDisplay (false);
    progressValue = busyProgress;
}

void Velto_Updater_View::showError (const juce::String& error)
{
    // "-" means that there is no error. The card behind the label is painted by this component and
    // changes its height with the label's visibility, hence the repaint of the whole panel.
    errorLabel.setVisible (error != "-");
    errorLabel.setText (error, juce::dontSendNotification);
    repaint();
}

void Velto_Updater_View::explainUnresponsiveSynth()
{
    // For any other firmware type the sentence already set for the state stays.
    if (discovery.getProperty ("FirmwareType").toString() == "Unidentified")
        stateLabel.setText ("Your synth appears to be unresponsive! Follow the instructions below to reflash:",
                            juce::dontSendNotification);
}

void Velto_Updater_View::showChannelCaption()
{
    channelCaption.setText (channelCaptionFor (updaterText ("Type")), juce::dontSendNotification);
    channelCaption.setVisible (true);
}

void Velto_Updater_View::hideChannelCaption()
{
    channelCaption.setText (channelCaptionFor (updaterText ("Type")), juce::dontSendNotification);
    channelCaption.setVisible (false);
}

void Velto_Updater_View::offerExit()
{
    stateLabel.setText ("You are on the latest version! (" + updaterText ("Version") + ")", juce::dontSendNotification);
    // The button survives the `showPage` call that follows only because this state's row has
    // `Page::none`.
    setButtonsVisible (false, true);
}

void Velto_Updater_View::askForConfirmation()
{
    const auto reflash = updaterText ("Reflash") == "True";
    const auto firmwareType = discovery.getProperty ("FirmwareType").toString();
    const auto version = updaterText ("Version");

    // The wording depends on whether a reflash was asked for and on which firmware type the
    // discovery reports. Each branch sets the button's text as well, since the button is reused
    // and would otherwise keep the text of an earlier prompt.
    if (!reflash && firmwareType == "Application")
    {
        stateLabel.setText ("Update available! Are you ready to update to version " + version +
                                "? This may take some time.",
                            juce::dontSendNotification);
        continueButton.setButtonText ("Update");
        setButtonsVisible (true, true);
    }
    else if (reflash && firmwareType == "Application")
    {
        stateLabel.setText ("This synth appears to be fine. Would you still like to reflash it to version " + version +
                                "?",
                            juce::dontSendNotification);
        continueButton.setButtonText ("Reflash");
        setButtonsVisible (true, true);
    }
    else if (reflash && firmwareType == "Bootloader")
    {
        stateLabel.setText ("Your synth is ready to reflash to version " + version + "! Are you ready to continue?",
                            juce::dontSendNotification);
        continueButton.setButtonText ("Continue");
        setButtonsVisible (true, false);
    }
}

void Velto_Updater_View::hideContinue() { continueButton.setVisible (false); }

void Velto_Updater_View::startSending()
{
    // `progressValue` is left alone, as it comes from "SendProgress"; a further "Sending" state
    // therefore does not set a running bar back.
    sendingMode = true;
    progressBar.setPercentageDisplay (true);
}

void Velto_Updater_View::setButtonsVisible (bool showContinue, bool showExit)
{
    continueButton.setVisible (showContinue);
    exitButton.setVisible (showExit);
}

void Velto_Updater_View::showPage (Page page)
{
    // Places the buttons by the visibility the state's action has just given them, and shapes the
    // bar by `sendingMode`. Buttons hidden further down need no new layout.
    resized();

    // Settled before the tests below, so that they see a definite page. An instruction of "-"
    // counts as none.
    if (page == Page::instructionWhenGiven)
        page = updaterText ("Instruction") == "-" ? Page::progress : Page::instruction;

    // `Page::none` is for states that ask the user something: both pages are hidden and the
    // buttons stay as the action left them.
    if (page != Page::none)
        setButtonsVisible (false, false);

    pages[0]->setVisible (page == Page::progress);
    pages[1]->setVisible (page == Page::instruction);
}

void Velto_Updater_View::openSuccessPopup()
{
    const auto how = updaterText ("Reflash") == "True" ? "reflashed" : "updated";
    const auto message =
        "Your " + instrumentName() + " has successfully been " + how + " to version " + updaterText ("Version") + "!";

    auto* popup = new QVT_Info_Popup (this, 0, "Update Success", message, { "OK" });
    popup->addListener (this);
}

juce::Rectangle<int> Velto_Updater_View::contentArea() const
{
    // Caps the content at its nominal size and centres it: a panel 100 pixels wider than
    // `contentWidth` leaves 50 on each side.
    const auto width = juce::jmin (getWidth(), contentWidth), height = juce::jmin (getHeight(), contentHeight);
    return { (getWidth() - width) / 2, (getHeight() - height) / 2, width, height };
}

void Velto_Updater_View::resized()
{
    ProportionalGrid grid (columns, rows, padding, controlMargin);
    // The title strip: which instrument, and while downloading the channel at its right end.
    grid.addComponent (titleLabel, 0, 0, 4, 1);
    grid.addComponent (channelCaption, 4, 0, 2, 1);
    grid.addComponent (stateLabel, 0, 1, 6, 2);
    // The bar, the buttons and the instruction are given overlapping rows, which works because
    // `showPage` shows only one of these groups at a time.
    grid.addComponent (progressBar, 0, 4, 6, 1);

    const auto showContinue = continueButton.isVisible(), showExit = exitButton.isVisible();
    // Two buttons take columns 1 to 2 and 3 to 4; a single one takes 2 to 3, so either arrangement
    // is centred in the six columns.
    if (showContinue && showExit)
    {
        grid.addComponent (continueButton, 1, 4, 2, 1);
        grid.addComponent (exitButton, 3, 4, 2, 1);
    }
    else if (showContinue || showExit)
    {
        grid.addComponent (showContinue ? continueButton : exitButton, 2, 4, 2, 1);
    }

    grid.addComponent (instructionLabel, 0, 3, 6, 3);

    auto area = contentArea();
    grid.performLayout (area);
    // Placed outside the grid, on the same rectangle that `paint` fills behind the label.
    errorLabel.setBounds (errorBoxArea());

    // A thin bar while sending; otherwise a square for the busy indicator.
    const auto cell = progressBar.getBounds();
    // Needs the bounds the grid has just assigned, so it must follow `performLayout`. A cell 40
    // high gives a bar 30 high, or a square of 60 that reaches 10 beyond the row above and below.
    if (sendingMode)
    {
        const auto height = juce::jmin (cell.getHeight(), 30);
        progressBar.setBounds (cell.withSizeKeepingCentre (cell.getWidth(), height));
    }
    else
    {
        const auto side = (int) ((float) cell.getHeight() * 1.5f);
        progressBar.setBounds (cell.withSizeKeepingCentre (side, side));
    }
}

juce::Rectangle<int> Velto_Updater_View::gridCell (int row, int height) const
{
    juce::Rectangle<int> cell;
    // The same padding as in `resized` but no control margin, so that the painted areas reach the
    // full edges of their cells.
    ProportionalGrid grid (columns, rows, padding, 0.0f);
    grid.addRectangle (cell, 0, (float) row, columns, (float) height);
    auto area = contentArea();
    grid.performLayout (area);
    return cell;
}

juce::Rectangle<int> Velto_Updater_View::errorBoxArea() const
{
    // Inside the card that reaches around it, its rounded corners clear of the card's.
    return gridCell (7, 2).reduced (2 * (int) controlMargin);
}

void Velto_Updater_View::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff1a1a1a));

    // The card holds the error box while it shows: below a card of its own six rows it would
    // hang off the card it belongs to.
    const auto frame = gridCell (0, errorLabel.isVisible() ? rows : 6), band = gridCell (1, 2);
    // Taken from the six-row height even while the card covers nine rows, so the corners keep
    // their radius when an error appears.
    const auto corner = 0.1f * (float) gridCell (0, 6).getHeight();
    const auto outline = findColour (juce::ComboBox::outlineColourId);

    g.setColour (juce::Colour (0xff2a2a2a));
    g.fillRoundedRectangle (frame.toFloat(), corner);
    g.setColour (juce::Colour (0xff1e1e1e));
    // The band lies behind the state label's two rows. The outline is drawn after it, since the
    // band spans the card's full width and would cover the sides.
    g.fillRect (band);
    g.setColour (outline);
    g.drawRoundedRectangle (frame.toFloat(), corner, 1.0f);

    if (errorLabel.isVisible())
    {
        const auto errorBox = errorBoxArea().toFloat();
        // Mixes 15 percent red into the card's own colour.
        g.setColour (juce::Colour (0xff2a2a2a).interpolatedWith (juce::Colour (0xffff0000), 0.15f));
        g.fillRoundedRectangle (errorBox, corner);
        g.setColour (outline);
        g.drawRoundedRectangle (errorBox, corner, 1.0f);
    }
}
