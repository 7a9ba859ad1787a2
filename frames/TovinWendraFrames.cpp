/*
 * Two editor frames are built here on TovinWendraFrame: each constructor gives the base its
 * tables, patch numbering and colour, then hands over its pages through assemble. After that the
 * overrides answer for the model: which state fields belong to a bar, which component stands for a
 * control, and which SysEx types or buttons are its own. Incoming messages reach the pages through
 * handToPage, and clicks leave as commands through sendFromFrame. WendraSection adds a second bar
 * for sequences, and its sequenceMode decides which bar's controls are visible.
 */
#include "frames/TovinWendraFrames.h"

#include "app/layout/TovinAppLayoutHelper.h"
#include "frames/TovinWendraFrameTables.h"
#include "instruments/tovin/state/TovinSynth2.h"
#include "instruments/wendra/state/Wendra.h"

namespace
{
using Page = TovinWendraRouting::Page;
namespace Numbering = TovinWendraNumbering;

// The numbers are text on the grey bar: the accents' shades that read there.
constexpr juce::uint32 wendraNumberArgb = 0xfff58d3e, tovinSynth2NumberArgb = 0xff50b2e8;
// Type bytes compared with incoming SysEx. The program type is also sent, so the switch and the
// instrument's report of it share one number.
constexpr int programType = 0x1A, scaleAssignmentType = 0x24, liveReportType = 0x25;
constexpr int clearType = 0x1C;
// One radio group for "PATCH" and "SEQ", so turning one on turns the other off.
constexpr int presetModeGroup = 4;

// Looks the state up afresh on each call instead of keeping a pointer. The result is null when the
// device is gone or when its state is of another class, so callers must test it.
template <typename State>
State* stateOf (const EditorFrame& frame)
{
    auto* device = frame.getMidiDevice();
    return device != nullptr ? dynamic_cast<State*> (device->getState()) : nullptr;
}

/** Byte 6 of a message long enough to hold it, else -1. */
int firstDataByte (const juce::MidiMessage& message)
{
    // Eight bytes are the least accepted: with F0 at index 0 and byte 6 as the last data byte,
    // index 7 is left for the closing F7. In a seven-byte message byte 6 would be that F7 and not
    // data.
    return message.getRawDataSize() > 7 ? message.getRawData()[6] : -1;
}
} // namespace

//==============================================================================
TovinSynth2Section::TovinSynth2Section (MidiDevice& midiDevice, juce::ValueTree tree)
    : TovinWendraFrame (EditorFrameModels::tovinSynth2, midiDevice, std::move (tree),
                        TovinAppLayoutHelper::getInstance()->tovinSynth2LookAndFeel, Numbering::tovinSynth2Patches(),
                        juce::Colour (tovinSynth2NumberArgb), TovinWendraFrameTables::tovinSynth2())
    , oscillator (*this, getDeviceNumber())
    , filter (*this, getDeviceNumber())
    , filterEnvelope (*this, getDeviceNumber())
    , ampEnvelope (*this, getDeviceNumber())
    , modEnvelope (*this, getDeviceNumber())
    , lfo1 (*this, getDeviceNumber())
    , lfo2 (*this, getDeviceNumber())
    , effects (*this, getDeviceNumber())
    , modulation (*this, getDeviceNumber())
    , voice (*this, getDeviceNumber())
    , live (*this, getDeviceNumber())
    , preset (*this, getDeviceNumber())
    , settings (*this, getDeviceNumber(), getDeviceTree())
{
    liveView.setButtonText ("LIVE");
    // The click itself flips the switch, so modelButtonClicked already reads the new state.
    program.setClickingTogglesState (true);
    program.setVisible (true);

    for (auto* slider : textSliders)
        slider->hideNameLabel();
    // The start values are set without notification, so building the frame does not count as the
    // user moving a slider.
    textSliders[0]->setValueAndText (60.0, juce::dontSendNotification);
    textSliders[1]->setValueAndText (0.0, juce::dontSendNotification);

    // The pages are members, constructed after the base class, so the base constructor could not
    // take them. They are handed over here, once all of them exist.
    assemble ({ oscillator, lfo1, lfo2, filter, voice, filterEnvelope, ampEnvelope, effects, preset, live, modEnvelope,
                modulation, settings });
}

TovinSynth2Section::~TovinSynth2Section() = default;

// The pointers lead straight into the instrument's state object, so they hold only as long as that
// object does. Without a state the fields come back empty. The bar is not looked at, since this
// class adds none of its own.
TovinWendraFrame::SlotFields TovinSynth2Section::fieldsOf (const NumberedBar&)
{
    if (auto* state = stateOf<TovinSynth2> (*this))
        return { &state->patchBank, &state->patchSlot, &state->patchName, OwedAnswers::Kind::patchNames,
                 &state->passingOnAnAnswer() };
    return {};
}

// The same table serves writePatchImage and patchValueOf. Its order decides where each value lies
// in the patch image, so all three must keep using one table.
PatchControllerTable TovinSynth2Section::patchControllers() const { return TovinSynth2::patchDumpCcNumbers; }

// The place of a controller in the dump table is also its place in the patch image: the third
// controller in the table is read from patchImage[2].
std::optional<int> TovinSynth2Section::patchValueOf (int controller) const
{
    auto* instrument = getMidiDevice();
    auto* synth = instrument != nullptr ? dynamic_cast<TovinSynth2*> (instrument->getState()) : nullptr;
    if (synth == nullptr)
        return std::nullopt;

    const auto& table = TovinSynth2::patchDumpCcNumbers;
    const auto position = (int) std::distance (table.begin(), std::find (table.begin(), table.end(), controller));
    // A controller missing from the table gives a position equal to the table's size, which the
    // first test catches. The second covers an image shorter than the table: with two values
    // stored, position 2 has none yet.
    if (position >= (int) table.size() || position >= synth->patchImage.size())
        return std::nullopt;
    return (int) synth->patchImage[position];
}

// Works on the state passed in, not on the frame's own device; a state of another class is left
// untouched.
void TovinSynth2Section::writePatchImage (MidiDeviceState& state, const juce::MidiMessage& controlChange)
{
    if (auto* synth = dynamic_cast<TovinSynth2*> (&state))
        PatchImage::storeControlChange (controlChange, TovinSynth2::patchDumpCcNumbers, synth->patchImage);
}

juce::Component* TovinSynth2Section::modelControl (Control control)
{
    return control == Control::program ? &program : nullptr;
}

// True tells the caller that the type was dealt with here. Program, scale and live reports end at
// the preset page; the live page gets live reports and those scale messages whose first data byte
// is 1. A type not listed reaches no page and returns false.
bool TovinSynth2Section::dispatchModelSysEx (int type, const juce::MidiMessage& message, int source)
{
    if (type == programType)
    {
        // A message too short gives -1 and leaves the switch as it is, though the preset page
        // still receives it. Without notification the report is not sent back as if it were a
        // click.
        if (const auto state = firstDataByte (message); state >= 0)
            program.setToggleState (state > 0, juce::dontSendNotification);
    }
    else if (type == scaleAssignmentType)
    {
        // A too short message gives -1 and so takes this path as well: only the preset page sees
        // it, and the slider texts stay.
        if (firstDataByte (message) != 1)
        {
            handToPage (Page::preset, message, source);
            return true;
        }

        // The names start at slider value 1: names[0] becomes the text for 1, names[1] the text
        // for 2. The text for 0 is not replaced here, unlike in setScaleNames.
        const auto names = TovinWendraFrameRules::assignedScaleNames (message.getRawData(), message.getRawDataSize());
        for (int i = 0; i < names.size(); ++i)
            textSliders[1]->setTextForValue (i + 1, TovinWendraFrameRules::scaleText (i + 1, names[i]));
        showScaleText();
        handToPage (Page::live, message, source);
    }
    else if (type == liveReportType)
        handToPage (Page::live, message, source);
    else
        return false;

    handToPage (Page::preset, message, source);
    return true;
}

// Of the messages that come this way, only MIDI start and stop matter, and only to the live page.
void TovinSynth2Section::dispatchOther (const juce::MidiMessage& message, int source)
{
    if (message.isMidiStart() || message.isMidiStop())
        handToPage (Page::live, message, source);
}

bool TovinSynth2Section::modelButtonClicked (juce::Button* button)
{
    if (button != &program)
        return false;

    // The toggle has already changed when this runs, so the command carries the new state: 1 for
    // on, 0 for off.
    sendFromFrame (Numbering::command (Numbering::tovinSynth2Patches().modelByte, programType,
                                       { program.getToggleState() ? 1 : 0 }));
    return true;
}

void TovinSynth2Section::presetViewChanged (bool open)
{
    if (open)
        preset.updateLayoutMode();
}

// Fills slider values 0 to 7. StringArray returns an empty string past its end, so a shorter list
// leaves the remaining values with a number but no name.
void TovinSynth2Section::setScaleNames (const juce::StringArray& names)
{
    for (int i = 0; i < 8; ++i)
        textSliders[1]->setTextForValue (i, TovinWendraFrameRules::scaleText (i, names[i]));
    showScaleText();
}

// Gives the slider the value it already has, so that the text on show follows the names just
// replaced. Nothing is notified, as the value has not changed.
void TovinSynth2Section::showScaleText()
{
    textSliders[1]->setValueAndText (textSliders[1]->getValue(), juce::dontSendNotification);
}

//==============================================================================
WendraSection::WendraSection (MidiDevice& midiDevice, juce::ValueTree tree)
    : TovinWendraFrame (EditorFrameModels::wendra, midiDevice, std::move (tree),
                        TovinAppLayoutHelper::getInstance()->wendraLookAndFeel, Numbering::wendraPatches(),
                        juce::Colour (wendraNumberArgb), TovinWendraFrameTables::wendra())
    , sequenceBar (Numbering::wendraSequences(), "00", "MEGA SEQUENCE", juce::Colour (wendraNumberArgb))
    , oscillator (*this, getDeviceNumber())
    , filter (*this, getDeviceNumber())
    , filterEnvelope (*this, getDeviceNumber())
    , ampEnvelope (*this, getDeviceNumber())
    , modEnvelope (*this, getDeviceNumber())
    , lfo1 (*this, getDeviceNumber())
    , lfo2 (*this, getDeviceNumber())
    , effects (*this, getDeviceNumber())
    , modulation (*this, getDeviceNumber())
    , voice (*this, getDeviceNumber())
    , live (*this, getDeviceNumber())
    , preset (*this, getDeviceNumber())
    , settings (*this, getDeviceNumber(), getDeviceTree())
{
    liveView.setButtonText ("CONTROLLER");
    sequencerView.setClickingTogglesState (true);
    // The two mode buttons form a radio pair. "PATCH" starts on, which must agree with
    // sequenceMode starting as false.
    for (auto* button : { &patchMode, &sequenceModeButton })
    {
        button->setClickingTogglesState (true);
        button->setRadioGroupId (presetModeGroup);
        button->setVisible (true);
    }
    patchMode.setToggleState (true, juce::dontSendNotification);
    sequencerView.setVisible (true);

    const juce::StringArray names { "CLOCK DIV", "DIRECTION", "OCTAVES" };
    const double initialIndexes[] = { 4.0, 0.0, 0.0 };
    // Both lists are read by slider index, and initialIndexes is a plain array without a bounds
    // check. Another slider in the table therefore needs another entry here.
    for (int i = 0; i < textSliders.size(); ++i)
    {
        textSliders[i]->nameLabel.setText (names[i], juce::dontSendNotification);
        textSliders[i]->setValueAndText (initialIndexes[i], juce::dontSendNotification);
    }

    assemble ({ oscillator, lfo1, lfo2, filter, voice, filterEnvelope, ampEnvelope, effects, preset, live, modEnvelope,
                modulation, settings });
}

WendraSection::~WendraSection() = default;

// Lists both modes' controls together; presetViewChanged later decides which of them are visible.
std::vector<juce::Component*> WendraSection::modelBarControls()
{
    return { &sequencerView,     &sequenceBar.nameButton, &sequenceBar.number, &clearSequence,
             &sequenceBar.minus, &sequenceBar.plus,       &patchMode,          &sequenceModeButton };
}

// Bars are told apart by address, and any bar other than sequenceBar gets the patch fields. The
// kind of owed answer differs too, which keeps patch name requests apart from sequence name
// requests.
TovinWendraFrame::SlotFields WendraSection::fieldsOf (const NumberedBar& bar)
{
    auto* state = stateOf<Wendra> (*this);
    if (state == nullptr)
        return {};

    if (&bar == &sequenceBar)
        return { &state->sequenceBank, &state->sequenceSlot, &state->sequenceName, OwedAnswers::Kind::sequenceNames,
                 &state->passingOnAnAnswer() };
    return { &state->patchBank, &state->patchSlot, &state->patchName, OwedAnswers::Kind::patchNames,
             &state->passingOnAnAnswer() };
}

PatchControllerTable WendraSection::patchControllers() const { return Wendra::patchControllers(); }

void WendraSection::writePatchImage (MidiDeviceState& state, const juce::MidiMessage& controlChange)
{
    if (auto* wendra = dynamic_cast<Wendra*> (&state))
        PatchImage::storeControlChange (controlChange, Wendra::patchControllers(), wendra->patchImage);
}

// The table holds addresses of this object's members, so it is built per call and cannot be
// static. A control without an entry gives null.
juce::Component* WendraSection::modelControl (Control control)
{
    const std::pair<Control, juce::Component*> controls[] = {
        { Control::sequenceNumber, &sequenceBar.number },
        { Control::sequenceName, &sequenceBar.name },
        { Control::sequenceNameButton, &sequenceBar.nameButton },
        { Control::sequenceMinus, &sequenceBar.minus },
        { Control::sequencePlus, &sequenceBar.plus },
        { Control::clearSequence, &clearSequence },
        { Control::patchMode, &patchMode },
        { Control::sequenceMode, &sequenceModeButton },
        { Control::sequencerView, &sequencerView },
    };

    for (const auto& [id, component] : controls)
        if (id == control)
            return component;
    return nullptr;
}

// A name reply carries its bar's own type byte. Sequence names are claimed here; every other type
// is left to the base class.
TovinWendraFrame::NumberedBar* WendraSection::barForNameReply (int type)
{
    if (type == sequenceBar.kind.nameType)
        return &sequenceBar;
    return TovinWendraFrame::barForNameReply (type);
}

// Scale assignments go to both pages unread, as this frame has no scale text of its own to update.
bool WendraSection::dispatchModelSysEx (int type, const juce::MidiMessage& message, int source)
{
    if (type != scaleAssignmentType)
        return false;

    handToPage (Page::live, message, source);
    handToPage (Page::preset, message, source);
    return true;
}

bool WendraSection::modelButtonClicked (juce::Button* button)
{
    if (button == &clearSequence)
        sendFromFrame (Numbering::command (Numbering::wendraSequences().modelByte, clearType, { 1 }));
    else if (button == &patchMode || button == &sequenceModeButton)
    {
        // Switching modes keeps the preset page open or closed as it was. With the page closed,
        // "SEQ" calls setPresetView (false, true): the bar changes to sequences and the page stays
        // shut. The chosen bar's names are asked for after the switch.
        auto& bar = button == &patchMode ? patchBar : sequenceBar;
        setPresetView (isPresetPageOpen(), &bar == &sequenceBar);
        askForNamesOnce (bar);
    }
    else
        return false;
    return true;
}

Wendra* WendraSection::getWendra() const { return stateOf<Wendra> (*this); }

void WendraSection::requestPresetNames (int bank) { askForNames (sequenceBar, bank); }

void WendraSection::setSequenceNameLabel (const juce::String& name)
{
    sequenceBar.name.setText (name, juce::dontSendNotification);
}

// The mode is stored before the base class takes over, because activeBar and presetViewChanged
// both read it. In the other order they would still see the old mode.
void WendraSection::setPresetView (bool open, bool showSequences)
{
    sequenceMode = showSequences;
    TovinWendraFrame::setPresetView (open);
}

// The page is told its mode only when it opens, but the bar is updated on closing too, since it
// stays in use without the page. The init and random buttons go with patches, "CLEAR SEQ" with
// sequences. The mode buttons are in neither list, so the way back remains visible.
void WendraSection::presetViewChanged (bool open)
{
    if (open)
        preset.setViewMode (sequenceMode);

    for (auto* component : std::initializer_list<juce::Component*> {
             &patchBar.number, &patchBar.name, &patchBar.nameButton, &patchBar.minus, &patchBar.plus, &init, &rand })
        component->setVisible (!sequenceMode);
    for (auto* component :
         std::initializer_list<juce::Component*> { &sequenceBar.number, &sequenceBar.name, &sequenceBar.nameButton,
                                                   &sequenceBar.minus, &sequenceBar.plus, &clearSequence })
        component->setVisible (sequenceMode);
}

// The preset page keeps separate patch and sequence lists; the bar's address picks the one to
// refresh, as in highlightCurrent.
void WendraSection::refreshLocalNames (NumberedBar& bar)
{
    if (&bar == &sequenceBar)
        preset.refreshLocalSequenceNames();
    else
        preset.refreshLocalPatchNames();
}

void WendraSection::highlightCurrent (NumberedBar& bar)
{
    if (&bar == &sequenceBar)
        preset.updateCurrentSequenceHighlight();
    else
        preset.updateCurrentPatchHighlight();
}
