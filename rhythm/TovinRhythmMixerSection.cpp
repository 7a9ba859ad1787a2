/*
 * Selects which track, or all tracks at once, a kit edit applies to, and routes control changes to
 * the page of the track they belong to. Clicks arrive in buttonClicked, which sends the selection
 * through the frame and switches pages; messages from the instrument arrive in setUiVal, which
 * sets the toggles silently so that nothing is sent back. Both paths meet in showChannelPage.
 * selectedTrack holds the choice as sent or received and may lie past the last track, while
 * shownTrack names the page on view. Pages are built late, so ALL and TRIGGER are stored here as
 * well as passed to the pages already built.
 */
#include "rhythm/TovinRhythmMixerSection.h"

#include "app/layout/TovinAppLayoutHelper.h"
#include "frames/TovinRhythmFrame.h"
#include "frames/device/TovinRhythmMessages.h"
#include "rhythm/TovinRhythmArrows.h"
#include "rhythm/TovinRhythmPageLook.h"

using namespace TovinRhythmKit;
using namespace TovinRhythmPageLook;

namespace
{
constexpr int mixerSendSource = 1;
using TovinRhythmMessages::polyphonyCc, TovinRhythmMessages::selectTrackCc;
// Sent for ALL. On receipt any value of trackCount or above counts as all tracks, so this is one
// of several accepted values.
constexpr int mixerAllTracks = 127;
// What ccToTrack returns for a controller that belongs to no single track. It is one past the last
// track index, so it must be tested before the result is used to index pages.
constexpr int sharedControllers = 8;
constexpr int trackRadioGroup = 1;

// The mask keeps the low seven bits, so an out-of-range value wraps instead of clamping: 130
// becomes 2.
juce::MidiMessage mixerControlChange (int channel, int controller, int value)
{
    return juce::MidiMessage::controllerEvent (channel, controller, value & 0x7f);
}

} // namespace

TovinRhythmMixerSection::TovinRhythmMixerSection (TovinRhythmSection& frameToUse, PageMaker makePageToUse)
    : frame (frameToUse)
    , makePage (std::move (makePageToUse))
    , downButton (TovinRhythmArrows::downImage())
    , upButton (TovinRhythmArrows::upImage())
{
    makeCaption (trackCaption, "TRACK");
    addAndMakeVisible (trackCaption);

    // Runs one past the last track, because index 8 is the ALL button. It shares the radio group
    // with the tracks, so lighting a track puts ALL out and the reverse.
    for (int index = 0; index <= trackCount; ++index)
    {
        auto& button = trackButtons[(size_t) index];
        button =
            std::make_unique<juce::TextButton> (index == allButton ? juce::String ("ALL") : juce::String (index + 1));
        button->setClickingTogglesState (true);
        button->setRadioGroupId (trackRadioGroup);
        button->setColour (juce::TextButton::buttonColourId, juce::Colours::black);
        button->addListener (this);
        addAndMakeVisible (*button);
    }
    // Lit silently to match selectedTrack's initial 0; a notification would run chooseTrack and
    // send a selection during construction.
    trackButtons[0]->setToggleState (true, juce::dontSendNotification);

    // Added hidden: resized shows the arrows in the small layout and hides them in the large one.
    for (auto* arrow : { &downButton, &upButton })
    {
        TovinRhythmArrows::repeatWhileHeld (*arrow);
        arrow->addListener (this);
        addChildComponent (*arrow);
    }

    trackNumberButton.setClickingTogglesState (true);
    for (auto* button : { &trackNumberButton, &copyButton, &pasteButton, &initButton })
    {
        button->addListener (this);
        addAndMakeVisible (*button);
    }
    trackNumberButton.setVisible (false);
    // Kept in their place for the layout, without an action.
    copyButton.setEnabled (false);
    pasteButton.setEnabled (false);

    makeCaption (polyphonyLabel, {});
    addAndMakeVisible (polyphonyLabel);
    showPolyphony();
}

// Members are destroyed in reverse order, so shownWatch unregisters from the components above
// before the buttons and pages go. A page build still pending is dropped with the AsyncUpdater
// base.
TovinRhythmMixerSection::~TovinRhythmMixerSection() = default;

TovinRhythmChannelSection& TovinRhythmMixerSection::getChannelPage (int track)
{
    auto& page = pages[(size_t) track];
    if (page != nullptr)
        return *page;

    // The page is stored before the waiting changes are replayed, so from here on tellTrack finds
    // it and delivers directly. The shared ALL and TRIGGER states are applied first, then the
    // waiting values in the order they are handed back.
    page =
        makePage ? makePage (*this, frame, track) : std::make_unique<TovinRhythmChannelSection> (*this, frame, track);
    page->setAllInstruments (allTracks);
    page->getTriggerButton().setToggleState (triggerOn, juce::dontSendNotification);
    page->setVisible (track == shownTrack);
    // Behind the mixer's own controls, as the small layout's track buttons cover the page.
    addChildComponent (*page, 0);
    placePage (*page);
    for (const auto& message : heardBeforeBuilt[(size_t) track].take())
        page->setUiVal (message, valueSource);
    return *page;
}

void TovinRhythmMixerSection::tellTrack (int track, const juce::MidiMessage& controlChange)
{
    if (auto* page = pages[(size_t) track].get())
    {
        page->setUiVal (controlChange, valueSource);
        return;
    }

    // The change is kept before the size is checked, so when the size passes 1024 the page built
    // on the spot replays this change along with the earlier ones.
    auto& waiting = heardBeforeBuilt[(size_t) track];
    waiting.keep (controlChange);
    if (waiting.size() > heardBeforeBuiltBudget)
        getChannelPage (track);
}

void TovinRhythmMixerSection::setTriggerOn (bool on)
{
    triggerOn = on;
    for (auto& page : pages)
        if (page != nullptr)
            page->getTriggerButton().setToggleState (on, juce::dontSendNotification);
}

int TovinRhythmMixerSection::ccToTrack (int controller)
{
    // A controller without a position in the kit gives -1. A position with a negative sound is a
    // shared controller and gives 8.
    const auto position = positionOf (controller);
    if (!position)
        return -1;
    return position->sound >= 0 ? position->sound : sharedControllers;
}

void TovinRhythmMixerSection::setAllInstruments (bool on)
{
    allTracks = on;
    for (auto& page : pages)
        if (page != nullptr)
            page->setAllInstruments (on);
}

void TovinRhythmMixerSection::showChannelPage (int track)
{
    // Set before the pages are touched, because a page built later takes its visibility from
    // shownTrack. If the chosen page does not exist yet, the others are hidden now and none is
    // visible until the build runs.
    shownTrack = track;
    for (auto& page : pages)
        if (page != nullptr)
            page->setVisible (page->getTrack() == track);
    buildShownPageIfShown();
}

bool TovinRhythmMixerSection::isShownInItsFrame() const
{
    // Not `isShowing`, which also asks for a window.
    for (auto* component = static_cast<const juce::Component*> (this); component != nullptr;
         component = component->getParentComponent())
        if (!component->isVisible())
            return false;
    return true;
}

void TovinRhythmMixerSection::buildShownPageIfShown()
{
    // Repeated triggers before the message loop turns merge into one callback. If tracks 0 to 7
    // are chosen in a row, that callback reads shownTrack as 7 and builds that page alone.
    if (isShownInItsFrame() && !isChannelPageBuilt (shownTrack))
        triggerAsyncUpdate();
}

void TovinRhythmMixerSection::handleAsyncUpdate()
{
    // Checked again, since the mixer may have been hidden between the trigger and this callback.
    // ShownWatch asks for the build again when it reappears.
    if (isShownInItsFrame())
        getChannelPage (shownTrack);
}

// ---------------------------------------------------------------------------------------------
// Clicks

void TovinRhythmMixerSection::buttonClicked (juce::Button* button)
{
    // A radio button that is switched off by a click on another one reports a click too, with its
    // toggle state off. Without the test of this flag, the track being left would be chosen again.
    const bool on = button->getToggleState();

    for (int track = 0; track < trackCount; ++track)
        if (button == trackButtons[(size_t) track].get() && on)
            chooseTrack (track);

    // Handles both directions: clicking ALL sends the selection and flags the pages, and clicking
    // a track while ALL is lit arrives here with the state off and clears the flag. selectedTrack
    // is left as it was.
    if (button == trackButtons[allButton].get())
    {
        if (on)
            frame.sendMidi (mixerSendSource, mixerControlChange (1, selectTrackCc, mixerAllTracks));
        setAllInstruments (on);
    }
    else if (button == &downButton || button == &upButton)
    {
        // Down moves to the next higher track and up to the next lower one.
        stepTrack (button == &downButton ? 1 : -1);
    }
    else if (button == &trackNumberButton)
    {
        for (int track = 0; track < trackCount; ++track)
            trackButtons[(size_t) track]->setVisible (on);
    }
    else if (button == &initButton)
    {
        sendInitSound();
    }
}

// The closing triggerClick is delivered later through the message loop. It toggles the track
// number button off, and buttonClicked then hides the row of tracks.
void TovinRhythmMixerSection::chooseTrack (int track)
{
    frame.sendMidi (mixerSendSource, mixerControlChange (1, selectTrackCc, track));
    selectedTrack = track;
    showChannelPage (track);
    trackNumberButton.setButtonText (juce::String (track + 1));
    repaint();

    // In the small layout the chosen track closes the row of track buttons.
    if (isSmallLayout() && trackNumberButton.getToggleState())
        trackNumberButton.triggerClick();
}

void TovinRhythmMixerSection::stepTrack (int step)
{
    // After a received "all tracks" the arrows start from track 0, the page shown.
    selectedTrack = TovinRhythmArrows::stepped (selectedTrack, step);
    frame.sendMidi (mixerSendSource, mixerControlChange (1, selectTrackCc, selectedTrack));
    trackNumberButton.setButtonText (juce::String (selectedTrack + 1));
    // Silent, because a click notification would reach chooseTrack and send the selection a second
    // time.
    trackButtons[(size_t) selectedTrack]->setToggleState (true, juce::dontSendNotification);
    // The radio group turned ALL off without telling anyone: the pages follow it.
    setAllInstruments (false);
    showChannelPage (selectedTrack);
    if (auto* page = pages[(size_t) selectedTrack].get())
        page->repaint();
}

void TovinRhythmMixerSection::sendInitSound()
{
    // The ALL button decides the range, not selectedTrack, which a click on ALL does not change.
    // With ALL off, first equals last and the loop handles one track.
    const bool all = trackButtons[allButton]->getToggleState();
    const int first = all ? 0 : TovinRhythmArrows::stepped (selectedTrack, 0);
    const int last = all ? trackCount - 1 : first;

    for (int track = first; track <= last; ++track)
    {
        for (int slot = 0; slot < slotsPerSound; ++slot)
        {
            if (slot == TovinRhythmKit::sample)
                continue; // INIT keeps the track's sample

            const auto message = mixerControlChange (1, controllerOf (track, slot), initValues[(size_t) slot]);
            frame.sendMidi (mixerSendSource, message);
            // The page gets the same message as the instrument, so its controls show the defaults
            // at once, or once it is built.
            tellTrack (track, message);
        }
    }
}

// ---------------------------------------------------------------------------------------------
// From the instrument

void TovinRhythmMixerSection::setUiVal (const juce::MidiMessage& message, int)
{
    if (!message.isController())
        return;

    const int controller = message.getControllerNumber();
    const int value = message.getControllerValue();

    if (controller == selectTrackCc)
    {
        // Stored as received: 3 shows page 3 and lights the button labelled 4, while 127 shows
        // page 0 and lights ALL. The silent toggle produces no click, so the ALL flag has to be
        // set explicitly below.
        selectedTrack = value;
        const bool all = value >= trackCount;
        showChannelPage (all ? 0 : value);
        trackButtons[(size_t) (all ? allButton : value)]->setToggleState (true, juce::dontSendNotification);
        setAllInstruments (all);
        return;
    }

    if (controller == polyphonyCc)
    {
        polyphony = value;
        showPolyphony();
        return;
    }

    // Any result other than -1 means positionOf found the controller, which the dereference
    // further down relies on.
    const int track = ccToTrack (controller);
    if (track < 0)
        return;

    const bool single = selectedTrack < trackCount;
    if (track == sharedControllers)
    {
        // A shared controller does not name its track, so the selection decides: the selected page
        // alone, or every page when all tracks are selected.
        for (int page = 0; page < trackCount; ++page)
            if (!single || page == selectedTrack)
                tellTrack (page, message);
        return;
    }

    if (single)
    {
        // Goes to the track that owns the controller, which need not be the selected one.
        tellTrack (track, message);
        return;
    }

    // All tracks: every page hears the value under its own controller of the same parameter.
    const int slot = positionOf (controller)->slot;
    for (int page = 0; page < trackCount; ++page)
        tellTrack (page, mixerControlChange (message.getChannel(), controllerOf (page, slot), value));
}

void TovinRhythmMixerSection::showPolyphony()
{
    polyphonyLabel.setText (juce::String (polyphony) + (isSmallLayout() ? " POLY" : " VOICE POLYPHONY"),
                            juce::dontSendNotification);
}

// ---------------------------------------------------------------------------------------------
// Layout

void TovinRhythmMixerSection::resized()
{
    // The caption's wording depends on the layout, so it is renewed whenever the size changes.
    showPolyphony();
    const double w = getWidth(), h = getHeight();

    if (isSmallLayout())
    {
        // Four columns by thirteen rows. The track buttons take rows 2 to 5 over the page, which
        // spans rows 2 to 9, so they are brought to the front and shown only while the track
        // number button is on. Track 5 lands in column 1 at 4 * v.
        const double u = w / 4, v = h / 13;
        trackCaption.setVisible (false);
        for (auto* button :
             { (juce::Component*) &upButton, (juce::Component*) &downButton, (juce::Component*) &trackNumberButton })
            button->setVisible (true);

        juce::Component* topRow[] = { &upButton, &downButton, &trackNumberButton, trackButtons[allButton].get() };
        juce::Component* bottomRow[] = { &polyphonyLabel, &copyButton, &pasteButton, &initButton };
        for (int i = 0; i < 4; ++i)
        {
            place (*topRow[i], u * i, v, u, v);
            place (*bottomRow[i], u * i, 10 * v, u, v);
        }
        for (int track = 0; track < trackCount; ++track)
        {
            auto& button = *trackButtons[(size_t) track];
            button.setVisible (trackNumberButton.getToggleState());
            place (button, u * (track % 4), track < 4 ? 2 * v : 4 * v, u, 2 * v);
            button.toFront (false);
        }
    }
    else
    {
        // The left column fills 58 units exactly: 2 for the caption, 8 * 3.5 = 28 for the tracks,
        // then four buttons of 7 starting at 30, 37, 44 and 51. Changing one height means moving
        // everything below it.
        const double x = w / 11, y = h / 58;
        trackCaption.setVisible (true);
        for (auto* button :
             { (juce::Component*) &upButton, (juce::Component*) &downButton, (juce::Component*) &trackNumberButton })
            button->setVisible (false);

        place (trackCaption, x, 0, 1.5 * x, 2 * y);
        for (int track = 0; track < trackCount; ++track)
        {
            trackButtons[(size_t) track]->setVisible (true);
            place (*trackButtons[(size_t) track], x, 2 * y + 3.5 * y * track, 1.5 * x, 3.5 * y);
        }
        place (*trackButtons[allButton], x, 30 * y, 1.5 * x, 7 * y);
        place (copyButton, x, 37 * y, 1.5 * x, 7 * y);
        place (pasteButton, x, 44 * y, 1.5 * x, 7 * y);
        place (initButton, x, 51 * y, 1.5 * x, 7 * y);
        place (polyphonyLabel, 2.5 * x, h - 3.5 * y, 3 * x, 3.5 * y);
        fitFont (trackCaption);
    }

    // Pages not built yet are skipped; getChannelPage places them when they are made.
    for (auto& page : pages)
        if (page != nullptr)
            placePage (*page);

    // In the large layout this label lies over the bottom edge of the page, which would otherwise
    // be able to cover it.
    polyphonyLabel.toFront (false);
    if (isSmallLayout())
    {
        // On a small screen the caption shares a row with COPY, PASTE and INIT: it reads in their
        // size, where a share of its cell's height would fill a tall cell to its edges.
        const auto rowFont = copyButton.getLookAndFeel().getTextButtonFont (copyButton, copyButton.getHeight());
        polyphonyLabel.setFont (juce::Font (rowFont.getHeight(), juce::Font::plain));
    }
    else
        fitFont (polyphonyLabel, 0.3f);
}

// Must agree with the grids in resized: the small page starts below the top row and ends where the
// bottom row begins at 10 * v, and the large one starts at 2.5 columns, where the button column
// ends.
void TovinRhythmMixerSection::placePage (TovinRhythmChannelSection& page) const
{
    const double w = getWidth(), h = getHeight();
    if (isSmallLayout())
        place (page, 0, 2 * h / 13, w, 8 * h / 13);
    else
        place (page, 2.5 * w / 11, 0, 8 * w / 11, h);
}
