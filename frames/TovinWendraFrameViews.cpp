// The frame's patch (and sequence) bars, their stepping and renaming, and its views.

#include "frames/TovinWendraFrame.h"

#include "app/layout/TovinAppLayoutHelper.h"
#include "editor/controls/DialValueHeights.h"

namespace
{
using Page = TovinWendraRouting::Page;

void setOrientations (int orientations) { juce::Desktop::getInstance().setOrientationsEnabled (orientations); }
} // namespace

// Tells the caller whether the click belonged to SAVE, EXIT or one of the bars. In the loop,
// `continue` moves on to the next bar, so the `return true` under it is reached only after a
// match, and false means no bar owns the button.
bool TovinWendraFrame::barButtonClicked (juce::Button* button)
{
    if (button == &save)
        toggleNameEditing();
    else if (button == &exit)
        leaveNameEditing();
    else
    {
        for (auto* bar : bars())
        {
            if (button == &bar->minus || button == &bar->plus)
                step (*bar, button == &bar->plus ? 1 : -1);
            else if (button == &bar->nameButton)
                nameButtonClicked (*bar);
            else
                continue;
            return true;
        }
        return false;
    }
    return true;
}

// The name button has two roles: during an edit it opens the text editor in the label, otherwise
// it brings up the preset page.
void TovinWendraFrame::nameButtonClicked (NumberedBar& bar)
{
    if (nameEditMode)
    {
        bar.name.showEditor();
        return;
    }

    setNameButtonsToggled (true);
    openPresetPage (bar);
    askForNamesOnce (bar);
}

void TovinWendraFrame::askForNamesOnce (NumberedBar& bar)
{
    if (bar.namesAsked)
        return;

    // Set before the request goes out, so a nested call returns at once and each bar's names are
    // requested a single time.
    bar.namesAsked = true;
    askForNames (bar, 0);
    refreshLocalNames (bar);
}

// Flat number across all banks: with 64 slots per bank, bank 2 and slot 5 give 2 * 64 + 5 = 133.
// Without the fields, the number is read back from the label.
int TovinWendraFrame::currentNumber (NumberedBar& bar)
{
    const auto fields = fieldsOf (bar);
    return fields.exists() ? *fields.bank * bar.kind.perBank + *fields.slot : bar.number.getText().getIntValue();
}

void TovinWendraFrame::step (NumberedBar& bar, int direction)
{
    // While a name is being edited, stepping only moves the target of the pending write and its
    // labels; no message is sent, and bank and slot keep their values.
    if (nameEditMode)
    {
        editedNumber = TovinWendraNumbering::stepped (bar.kind, editedNumber, direction);
        editedName = TovinWendraNumbering::renumberedName (bar.kind, editedName, editedNumber);
        bar.number.setText (TovinWendraNumbering::numberText (bar.kind, editedNumber), juce::dontSendNotification);
        bar.name.setText (editedName, juce::dontSendNotification);
        return;
    }

    const auto fields = fieldsOf (bar);
    if (!fields.exists())
        return;

    // The result is split again as the inverse of currentNumber: with 64 slots per bank, 133
    // becomes bank 2, slot 5.
    const auto next = TovinWendraNumbering::stepped (bar.kind, currentNumber (bar), direction);
    sendDirect (TovinWendraNumbering::stepMessage (bar.kind, instrumentChannel(), next));
    *fields.bank = next / bar.kind.perBank;
    *fields.slot = next % bar.kind.perBank;
}

void TovinWendraFrame::toggleNameEditing()
{
    auto& presetPage = *pages.all[(size_t) Page::preset].component;

    // SAVE's own toggle state picks the action: switched on it starts an edit, switched off it
    // sends the result.
    if (save.getToggleState())
    {
        auto& bar = activeBar();
        nameEditMode = true;
        // Kept for the whole edit, so the later write or cancel goes to the bar where it began,
        // whichever one is active by then.
        editingBar = &bar;
        editedNumber = currentNumber (bar);
        editedName = bar.name.getText();
        bar.name.setText (editedName, juce::dontSendNotification);
        exit.setVisible (true);
        presetPage.setEnabled (false);
        return;
    }

    // SAVE can be off with no edit begun; there is then no pending name to send.
    if (!nameEditMode)
        return;

    // The number may differ from the one where the edit began, as step can have moved it, so a
    // name can be stored under another number.
    sendDirect (TovinWendraNumbering::nameWrite (editingBar->kind, editedNumber, editedName));
    highlightCurrent (*editingBar);
    presetPage.setEnabled (true);
    exit.setVisible (false);
    nameEditMode = false;
}

void TovinWendraFrame::leaveNameEditing()
{
    // Switched off without notification, because a notified change would arrive as a click on SAVE
    // and send the name being abandoned.
    save.setToggleState (false, juce::dontSendNotification);
    exit.setVisible (false);
    pages.all[(size_t) Page::preset].component->setEnabled (true);

    if (nameEditMode)
    {
        auto& bar = *editingBar;
        if (const auto fields = fieldsOf (bar); fields.exists())
        {
            bar.name.setText (*fields.name, juce::dontSendNotification);
            bar.number.setText (TovinWendraNumbering::numberText (bar.kind, currentNumber (bar)),
                                juce::dontSendNotification);
        }
    }
    nameEditMode = false;
}

// Writes the storable form back into the label, so the user sees the name exactly as SAVE will
// send it.
void TovinWendraFrame::labelTextChanged (juce::Label* label)
{
    // Only the user's edits notify: the frame writes its labels without notification.
    editedName = TovinWendraNumbering::storableName (label->getText());
    label->setText (editedName, juce::dontSendNotification);
}

void TovinWendraFrame::setNameButtonsToggled (bool on)
{
    for (auto* bar : bars())
        bar->nameButton.setToggleState (on, juce::dontSendNotification);
}

//==============================================================================
void TovinWendraFrame::showEditorPage()
{
    auto& live = *pages.all[(size_t) Page::live].component;

    pages.all[(size_t) Page::settings].component->setVisible (false);
    settingsView.setToggleState (false, juce::dontSendNotification);

    // Lifts the landscape restriction that openLiveView sets on small layouts.
    if (isSmallLayout())
        setOrientations (TovinAppLayoutHelper::getInstance()->getAllowedOrientations());

    if (live.isVisible())
    {
        live.setVisible (false);
        for (auto* selector : liveViewSelectors())
            selector->setToggleState (false, juce::dontSendNotification);
        setNameButtonsToggled (false);
        pages.all[(size_t) Page::preset].component->setVisible (false);
        for (auto* component : keyboardSwitches())
            component->setVisible (true);
    }
    resized();
}

void TovinWendraFrame::setPresetView (bool open)
{
    auto& preset = *pages.all[(size_t) Page::preset].component;

    presetPageOpen = open;
    pages.all[(size_t) Page::settings].component->setVisible (false);
    settingsView.setToggleState (false, juce::dontSendNotification);

    if (open)
    {
        // Must come before the preset page is shown: when the live view is open, this call hides
        // the preset page and clears the name buttons, both of which are set again below.
        showEditorPage();
        editorView.setToggleState (false, juce::dontSendNotification);
        for (auto* selector : liveViewSelectors())
            selector->setToggleState (false, juce::dontSendNotification);
        preset.setVisible (true);
        pages.all[(size_t) Page::live].component->setVisible (false);
        setNameButtonsToggled (true);
    }
    else
    {
        setNameButtonsToggled (false);
        preset.setVisible (false);
    }

    for (auto* component : keyboardSwitches())
        component->setVisible (!open);
    masks[7]->setVisible (!open);

    presetViewChanged (open);
    resized();
}

void TovinWendraFrame::openLiveView (juce::Button& selector)
{
    auto& live = *pages.all[(size_t) Page::live].component;

    editorView.setToggleState (false, juce::dontSendNotification);
    for (auto* other : liveViewSelectors())
        if (other != &selector)
            other->setToggleState (false, juce::dontSendNotification);

    // A second click on the selected view must not leave it unselected, so its toggle is forced
    // back on.
    if (live.isVisible())
        selector.setToggleState (true, juce::dontSendNotification);
    else
    {
        live.setVisible (true);
        resized();
    }

    if (isSmallLayout())
        setOrientations (TovinAppLayoutHelper::landscapeOrientations);

    liveViewOpened (selector);
    // Closes the preset and settings pages but leaves the live page alone, and lays the frame out
    // again.
    setPresetView (false);
}

// Hides all that belongs to any synth page, then shows the chosen group. Index 1, for example,
// brings up the voice page with ARP, SUSTAIN, its text dials and two masks.
void TovinWendraFrame::showSynthPage (int index)
{
    for (int page = 0; page < TovinWendraRouting::pageCount; ++page)
        if (page != (int) Page::live && page != (int) Page::preset && page != (int) Page::settings)
            pages.all[(size_t) page].component->setVisible (false);

    for (auto* component : pageCompanions())
        component->setVisible (false);
    // These four are the masks that the models' page groups use; the others belong to the rest of
    // the frame.
    for (const auto mask : { 0, 1, 2, 9 })
        masks[mask]->setVisible (false);
    for (auto* component : keyboardSwitches())
        component->setVisible (description.switchesShowWithLiveView && liveView.getToggleState());

    // An index outside the groups, such as -1, leaves every synth page hidden.
    if (index < 0 || index >= (int) description.synthPageControls.size())
        return;

    for (const auto control : description.synthPageControls[(size_t) index])
        getControl (control)->setVisible (true);
    DialValueHeights::share (*this);
}

// The controls that accompany a synth page without being part of its component. Keyboard switches
// and masks are hidden separately in showSynthPage; a companion absent from all three would stay
// visible after a page change.
std::vector<juce::Component*> TovinWendraFrame::pageCompanions()
{
    std::vector<juce::Component*> companions { &assign, &mute, &depths, &syncLabel, &lfo1Sync, &lfo2Sync, &delaySync };
    for (auto* slider : textSliders)
        companions.push_back (slider);
    return companions;
}
