/*
 * Callbacks from the frame's buttons, sliders and labels arrive here, are matched by comparing
 * pointers, and end as MIDI sent through the frame. Typed and tapped tempos both go through the
 * tempo slider, whose notification leads to tempoChanged, the one place here that sends a tempo.
 * Save mode changes what the patch bar does: "-" and "+" then move editNumber and editName, and
 * nothing is sent until leaveSaveMode saves them.
 */
#include "frames/ZelkaDravikControlActions.h"

#include "frames/ZelkaDravikFrames.h"
#include "frames/device/ZelkaDravikControllers.h"
#include "instruments/zelka_dravik/state/ZelkaDravikState.h"

namespace
{
namespace SourceId = ZelkaDravikFrameTables::Source;
using namespace ZelkaDravikPatchBar;

// Sent in place of a sequence number when the linked sequence slider stands at 0.
constexpr int linkedSequenceOff = 127;

// Channel 1: the device writes the instrument's channel into every channel message it sends.
juce::MidiMessage controller (int number, int value)
{
    // The mask keeps the value a valid seven-bit data byte; it wraps and does not clamp, so 130
    // would become 2.
    return juce::MidiMessage::controllerEvent (1, number, value & 0x7F);
}
} // namespace

// The frame must already have its controls, and both must outlive this object, which keeps
// references to them. lastBank is written with its namespace because the member of the same name
// hides the function. Listening starts in the body, once all members are ready for a callback.
ZelkaDravikControlActions::ZelkaDravikControlActions (ZelkaDravikFrame& f)
    : frame (f)
    , controls (f.getControls())
    , modelId (f.getFrameModel().modelId)
    , lastBank (ZelkaDravikPatchBar::lastBank (f.getFrameModel().fiveVoice))
    , tapMeter (controls.tapBpms, controls.tapCounter)
{
    for (auto* button : buttons())
        button->addListener (this);
    for (auto* slider : sliders())
        slider->addListener (this);
    for (auto* label : labels())
        label->addListener (this);
    // False leaves out events from the slider's child components.
    controls.tempoSlider->addMouseListener (this, false);
}

// Undoes the constructor's registrations through the same lists, so the controls must still exist
// at this point.
ZelkaDravikControlActions::~ZelkaDravikControlActions()
{
    for (auto* button : buttons())
        button->removeListener (this);
    for (auto* slider : sliders())
        slider->removeListener (this);
    for (auto* label : labels())
        label->removeListener (this);
    controls.tempoSlider->removeMouseListener (this);
}

// Constructor and destructor both walk this list, so a button added here is registered and removed
// alike. It also needs its branch in buttonClicked.
std::vector<juce::Button*> ZelkaDravikControlActions::buttons() const
{
    auto& c = controls;
    return {
        c.initButton.get(), c.randButton.get(),     c.minusButton.get(), c.plusButton.get(), c.saveButton.get(),
        c.exitButton.get(), c.nameEditButton.get(), c.tapButton.get(),   c.playButton.get(), c.recordButton.get()
    };
}

std::vector<juce::Slider*> ZelkaDravikControlActions::sliders() const
{
    auto& c = controls;
    return { c.volumeSlider.get(), c.patchGainSlider.get(), c.tempoSlider.get(), c.linkedSeqSlider.get() };
}

std::vector<juce::Label*> ZelkaDravikControlActions::labels() const
{
    return { controls.presetNameLabel.get(), controls.tempoLabel.get() };
}

//==============================================================================
void ZelkaDravikControlActions::buttonClicked (juce::Button* button)
{
    // Toggle buttons have already flipped when this runs, so getToggleState gives the new state.
    // Some messages go out with a source id through the frame's own sendMidi; the others name
    // EditorFrame's version directly and carry none.
    auto& c = controls;
    if (button == c.initButton.get())
        frame.sendMidi (SourceId::patchBar, initMessage (modelId));
    else if (button == c.randButton.get())
    {
        frame.sendMidi (SourceId::patchBar, randomMessage (modelId));
        // Switched off again at once, silently, so the button does not stay lit after its message.
        c.randButton->setToggleState (false, juce::dontSendNotification);
    }
    else if (button == c.minusButton.get() || button == c.plusButton.get())
        step (button == c.plusButton.get() ? 1 : -1);
    else if (button == c.saveButton.get())
    {
        // The first press turns the button on and enters save mode; the second turns it off and
        // saves.
        if (c.saveButton->getToggleState())
            enterSaveMode();
        else
            leaveSaveMode (true);
    }
    else if (button == c.exitButton.get())
        leaveSaveMode (false);
    else if (button == c.nameEditButton.get())
    {
        // Outside save mode a click opens no editor and leaves the button switched on.
        if (saveMode)
            c.presetNameLabel->showEditor();
        else
            c.nameEditButton->setToggleState (true, juce::dontSendNotification);
    }
    else if (button == c.tapButton.get())
        tap();
    else if (button == c.playButton.get())
        frame.EditorFrame::sendMidi (playMessage (modelId, c.playButton->getToggleState()));
    else if (button == c.recordButton.get())
        frame.sendMidi (SourceId::frame,
                        controller (ZelkaDravikControllers::Cc::record, c.recordButton->getToggleState() ? 127 : 0));
}

void ZelkaDravikControlActions::sliderValueChanged (juce::Slider* slider)
{
    auto& c = controls;
    if (slider == c.tempoSlider.get())
        tempoChanged();
    else if (slider == c.volumeSlider.get())
    {
        const auto value = (int) c.volumeSlider->getValue();
        frame.setVolumeCaption (value == 0);
        frame.EditorFrame::sendMidi (controller (ZelkaDravikControllers::Cc::volume, value));
    }
    else if (slider == c.patchGainSlider.get())
        frame.EditorFrame::sendMidi (
            controller (ZelkaDravikControllers::Cc::patchGain, (int) c.patchGainSlider->getValue()));
    else if (slider == c.linkedSeqSlider.get())
        linkedSequenceChanged();
}

void ZelkaDravikControlActions::labelTextChanged (juce::Label* label)
{
    auto& c = controls;
    if (label == c.tempoLabel.get())
    {
        // The slider keeps the tempo within its range; an empty text reads as 0 and becomes 40.
        c.tempoSlider->setValue (c.tempoLabel->getText().getDoubleValue(), juce::sendNotificationSync);
    }
    else if (label == c.presetNameLabel.get())
    {
        // editName is what saving sends, so the cleaned text goes there and back to the label.
        // Setting the label without notification keeps this callback from running again.
        editName = cleanedName (c.presetNameLabel->getText());
        c.presetNameLabel->setText (editName, juce::dontSendNotification);
    }
}

void ZelkaDravikControlActions::editorShown (juce::Label* label, juce::TextEditor& editor)
{
    // The label makes a new editor each time it is opened, so the limits have to be set on each
    // showing.
    if (label == controls.tempoLabel.get())
        editor.setInputRestrictions (tempoDigits, "0123456789");
}

void ZelkaDravikControlActions::mouseDoubleClick (const juce::MouseEvent& event)
{
    if (event.eventComponent == controls.tempoSlider.get())
        controls.tempoLabel->showEditor();
}

//==============================================================================
void ZelkaDravikControlActions::step (int direction)
{
    if (saveMode)
    {
        // Only the number to save to moves; a factory name follows it.
        editNumber = stepped (editNumber, direction, lastBank);
        // The name follows the slot just computed, so the number has to be stepped first.
        editName = renumbered (editName, editNumber.slot);
        controls.presetNumberLabel->setText (numberText (editNumber), juce::dontSendNotification);
        controls.presetNameLabel->setText (editName, juce::dontSendNotification);
        return;
    }

    // The labels wait for the instrument to report the patch it changed to.
    const auto* state = frame.getModelState();
    if (state == nullptr)
        return;

    // Counts from the patch held in the instrument's state, not from the text in the labels.
    const auto next = stepped ({ state->patchBank, state->patchSlot }, direction, lastBank);
    // Bank select has to come first: in MIDI it takes effect with the program change that follows.
    frame.EditorFrame::sendMidi (controller (ZelkaDravikControllers::Cc::bankSelect, next.bank));
    frame.EditorFrame::sendMidi (juce::MidiMessage::programChange (1, next.slot & 0x7F));
}

void ZelkaDravikControlActions::enterSaveMode()
{
    const auto* state = frame.getModelState();
    if (state == nullptr)
    {
        // Without the instrument there is nothing to save to.
        controls.saveButton->setToggleState (false, juce::dontSendNotification);
        return;
    }

    saveMode = true;
    // The name button takes mouse clicks only during save mode; leaveSaveMode turns them off
    // again.
    controls.nameEditButton->setInterceptsMouseClicks (true, true);
    for (auto* stepper : { controls.minusButton.get(), controls.plusButton.get() })
        stepper->setRepeatSpeed (repeatDelayMs, repeatIntervalMs, saveModeFastestRepeatMs);
    controls.exitButton->setVisible (true);
    // Saving starts out aimed at the current patch, so pressing "Save" twice without stepping
    // writes to the same place.
    editNumber = { state->patchBank, state->patchSlot };
    editName = controls.presetNameLabel->getText();
    controls.presetNameLabel->setText (editName, juce::dontSendNotification);
    enablePresetPage (false);
}

// The editor has to close before the message is built. Closing it with its text kept calls
// labelTextChanged, which puts the cleaned name into editName, and saveMessage reads that at the
// end.
void ZelkaDravikControlActions::leaveSaveMode (bool save)
{
    // Saving takes what the open name editor holds; "Exit" throws it away.
    controls.presetNameLabel->hideEditor (!save);
    saveMode = false;
    controls.nameEditButton->setInterceptsMouseClicks (false, true);
    // With the fastest interval equal to the normal one, a held button repeats at a steady 200 ms
    // again.
    for (auto* stepper : { controls.minusButton.get(), controls.plusButton.get() })
        stepper->setRepeatSpeed (repeatDelayMs, repeatIntervalMs, repeatIntervalMs);
    controls.saveButton->setToggleState (false, juce::dontSendNotification);
    controls.exitButton->setVisible (false);
    enablePresetPage (true);

    if (save)
    {
        // Both labels keep what was saved.
        frame.EditorFrame::sendMidi (saveMessage (modelId, editNumber, editName));
        return;
    }

    // Leaving without saving puts the labels back to the instrument's own patch. With no state to
    // read, they keep the edited text.
    if (const auto* state = frame.getModelState())
        controls.showPatch (state->patchName, state->patchBank, state->patchSlot);
}

// Does nothing when the frame has no preset page.
void ZelkaDravikControlActions::enablePresetPage (bool enabled)
{
    if (auto* page = frame.getPage (ZelkaDravikFrameTables::Role::preset))
        page->setEnabled (enabled);
}

void ZelkaDravikControlActions::tap()
{
    // Going through int64 keeps the low 32 bits of a large clock value, so 4294967301 becomes 5.
    const auto mean = tapMeter.tap ((juce::uint32) (juce::int64) frame.getClock().nowMs());
    if (!mean)
        return;

    controls.tapTempoTimer->startTimer (TapTempoTimer::timeoutMs);
    // The synchronous notification runs tempoChanged, which sends the tempo. A mean equal to the
    // slider's present value changes nothing, so nothing is sent.
    controls.tempoSlider->setValue (*mean, juce::sendNotificationSync);
}

void ZelkaDravikControlActions::tempoChanged()
{
    // Only the label is rounded: 120.6 would show as "121 bpm", while the codes are computed from
    // 120.6. The tempo leaves as two controllers, coarse before fine.
    const auto bpm = controls.tempoSlider->getValue();
    controls.tempoLabel->setText (juce::String (juce::roundToInt (bpm)) + " bpm", juce::dontSendNotification);

    const auto codes = ZelkaDravikTempo::codesFor (bpm);
    frame.sendMidi (SourceId::frame, controller (ZelkaDravikControllers::Cc::tempoCoarse, codes.coarse));
    frame.sendMidi (SourceId::frame, controller (ZelkaDravikControllers::Cc::tempoFine, codes.fine));
}

void ZelkaDravikControlActions::linkedSequenceChanged()
{
    // Slider value 0 means no linked sequence and is sent as 127. Other values are sent one lower,
    // so 1 becomes 0 and 5 becomes 4.
    const auto value = (int) controls.linkedSeqSlider->getValue();
    const juce::uint8 message[] { 0xB0, (juce::uint8) ZelkaDravikControllers::PageParameter::linkedSequence,
                                  (juce::uint8) (value == 0 ? linkedSequenceOff : value - 1) };

    // convertToNrpn fills the group from the raw control change, and it is sent only if the
    // conversion succeeds.
    ZelkaDravikFrameTables::NrpnGroup group;
    if (frame.convertToNrpn (message, group))
        frame.sendNrpn (group, SourceId::voice);
}
