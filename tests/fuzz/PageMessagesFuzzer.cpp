// Feeds the message readers of the editor pages, which the whole-device target hands no message:
// what the sequencer, the rhythm machine's animation lanes and routing, the Wendra and Tovin
// frames' name replies and scale assignments, the live and settings pages and the first Tovin
// synthesizer's preset page read from the instrument, as a port delivers it. Each reader must read
// only the bytes a message holds and answer within what its page can index. The blocks of sequence
// dumps (SequenceBlocksFuzzer) and the readers that keep state from one control change to the next
// (PageControlsFuzzer) have targets of their own.

#include "FuzzHarness.h"
#include "SequenceGrid.h"
#include "frames/device/TovinRhythmRouting.h"
#include "frames/device/TovinWendraFrameRules.h"
#include "frames/device/TovinWendraNumbering.h"
#include "frames/device/ZelkaDravikFrameTables.h"
#include "pages/live/device/TovinSynth2LiveRules.h"
#include "pages/live/device/WendraLiveRules.h"
#include "pages/modulation/device/JoystickSettingsMessages.h"
#include "pages/settings/device/SettingsMessages.h"
#include "pages/settings/device/TovinWendraSettingsTables.h"
#include "pages/settings/device/ZelkaDravikSettingsTables.h"
#include "presets/tovin_synth/device/TovinSynthPresetMessages.h"
#include "rhythm/device/TovinRhythmAnimLanes.h"
#include "sequencer/device/SequenceMessages.h"

#include <set>

namespace
{
using Fuzz::CheckingGrid;
using Fuzz::isByte;
using Fuzz::isDataByte;
using Fuzz::isWithin;

/** The Zelka and Dravik models, whose pages hold a step sequencer and read a settings dump. */
const std::array<const ZelkaDravikFrameTables::Model*, 4>& zelkaDravikModels()
{
    static const std::array<const ZelkaDravikFrameTables::Model*, 4> models { &ZelkaDravikFrameTables::zelka8(),
                                                                              &ZelkaDravikFrameTables::dravik8(),
                                                                              &ZelkaDravikFrameTables::dravik5S(),
                                                                              &ZelkaDravikFrameTables::zelka5S() };
    return models;
}

/** The note slots per step of the models' step sequencers. */
const std::set<int>& slotCounts()
{
    static const std::set<int> counts = []
    {
        std::set<int> found;
        for (const auto* model : zelkaDravikModels())
            found.insert (model->slotsPerStep);
        return found;
    }();
    return counts;
}

void readSequencerMessage (const juce::MidiMessage& message)
{
    if (const auto quantise = SequenceMessages::quantiseOf (message))
        Fuzz::require (isDataByte (*quantise), "a quantise value is a data byte");

    const auto edit = SequenceMessages::readStepEdit (message);
    if (!edit.has_value())
        return; // nothing the grid is given

    Fuzz::require (isDataByte (edit->step) && isDataByte (edit->slot) && isDataByte (edit->note) &&
                       isDataByte (edit->velocity),
                   "a step edit's fields are data bytes");

    for (const auto slots : slotCounts())
    {
        CheckingGrid grid (slots, 0x7F);

        if (const auto step = SequenceNotes::applyStepEdit (message, slots, grid))
            Fuzz::require (CheckingGrid::isStep (*step), "a step edit reports a step of the grid");
    }
}

void readFrameMessage (const juce::MidiMessage& message)
{
    const auto scales = TovinWendraFrameRules::assignedScaleNames (message.getRawData(), message.getRawDataSize());
    Fuzz::require (scales.isEmpty() || scales.size() == TovinSynth2LiveRules::presetScaleSlots,
                   "a scale assignment names all seven scales or none");

    // The frames read a name reply only of a numbered kind's reply type.
    const auto type = TovinSynth2LiveRules::sysExType (message);
    const auto isNameReply = [type] (const TovinWendraNumbering::Kind& kind) { return kind.nameType == type; };
    if (!isNameReply (TovinWendraNumbering::wendraPatches()) &&
        !isNameReply (TovinWendraNumbering::wendraSequences()) &&
        !isNameReply (TovinWendraNumbering::tovinSynth2Patches()))
        return;

    int number = -1;
    juce::String name;
    if (TovinWendraNumbering::readNameReply (message, number, name))
        Fuzz::require (isDataByte (number) && name.length() < message.getRawDataSize(),
                       "a name reply names a slot and no more characters than its message holds");
}

void readRhythmMessage (const juce::MidiMessage& message)
{
    if (const auto code = TovinRhythmAnimLanes::animationCodeOf (message))
        Fuzz::require (isDataByte (*code), "an animation code is a data byte");

    if (const auto value = TovinRhythmAnimLanes::laneValueOf (message))
        Fuzz::require (value->lane >= 0 && value->lane < TovinRhythmAnimLanes::laneCount &&
                           isDataByte (value->position) && isDataByte (value->value),
                       "a lane value names a lane and carries data bytes");

    int pagesReached = 0;

    for (const auto& delivery : TovinRhythmRouting::forIncoming (message))
    {
        const auto bit = 1 << (int) delivery.page;
        Fuzz::require ((int) delivery.page < TovinRhythmRouting::pageCount && (pagesReached & bit) == 0,
                       "a message reaches each rhythm page at most once");
        pagesReached |= bit;
    }
}

void readLiveMessage (const juce::MidiMessage& message)
{
    namespace Synth2 = TovinSynth2LiveRules;

    if (const auto scales = Synth2::readPresetScales (message))
        for (const auto& scale : *scales)
            Fuzz::require (!scale.has_value() || (*scale >= 0 && *scale < Synth2::scaleCount),
                           "a preset scale is one of the scale table's");

    if (const auto offsets = Synth2::readCustomOffsets (message))
        for (const auto offset : *offsets)
            Fuzz::require (isDataByte (offset + 63), "a custom offset is a data byte less 63");

    const auto type = Synth2::sysExType (message);
    Fuzz::require (type == -1 || isDataByte (type), "a SysEx type is a data byte");
    WendraLiveRules::readPlayState (message);
}

/** For the Zelka and Dravik settings dumps: the position whose presence lets the page read the
    dump, and the deepest position it then reads, each pair once (models share their layouts). */
const std::set<std::pair<int, int>>& settingsDumpReach()
{
    static const auto reach = []
    {
        std::set<std::pair<int, int>> found;
        for (const auto* frameModel : zelkaDravikModels())
        {
            const auto& model = ZelkaDravikSettingsTables::modelFor (frameModel->modelId);
            auto deepest = 0;
            for (const auto& control : model.controls)
                deepest = juce::jmax (deepest, control.dumpPosition);
            found.emplace (model.lastDumpPosition, deepest);
        }
        return found;
    }();
    return reach;
}

/** What the settings pages read of a reply: bytes before its closing F7 only, filter masks of
    eight bits, touch values of two, and, for a Zelka or Dravik settings dump whose last position
    is there, every position the page reads. */
void readSettingsReply (const juce::MidiMessage& message)
{
    const auto size = message.getRawDataSize();

    // Each byte is read once, and checked as it is read.
    const auto checkedByteAt = [&message, size] (int index)
    {
        const auto byte = SettingsMessages::byteAt (message, index);
        Fuzz::require (byte == -1 || (index >= 0 && index + 1 < size && byte == message.getRawData()[index]),
                       "a settings byte is one before the message's last");
        return byte;
    };

    // The bytes a reply's readers ask for, and those around the message's last.
    for (const auto index : { -1, 5, 6, size - 2, size - 1, size })
        checkedByteAt (index);

    Fuzz::require (isByte (SettingsMessages::filterMask (checkedByteAt (7), checkedByteAt (8))),
                   "a filter mask has eight bits");

    std::array<juce::uint8, 16> touch {};
    if (TovinWendraSettingsTables::decodeTouchSensitivity (message.getRawData(), size, touch))
        for (const auto value : touch)
            Fuzz::require (value <= 3, "a touch sensitivity is one of four");

    for (const auto& [last, deepest] : settingsDumpReach())
        Fuzz::require (SettingsMessages::byteAt (message, last) < 0 || SettingsMessages::byteAt (message, deepest) >= 0,
                       "a settings dump that holds its last position holds every position its page reads");
}

void readSettingsAndPresetMessage (const juce::MidiMessage& message)
{
    const auto joystick = JoystickSettingsMessages::read (message);
    Fuzz::require (!joystick.range.has_value() || isDataByte (*joystick.range), "a joystick range is a data byte");

    if (const auto report = TovinSynthPresetMessages::readNameReport (message))
        Fuzz::require (isDataByte (report->slot) && report->name.length() < message.getRawDataSize(),
                       "a name report names a slot and no more characters than its message holds");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, size_t size)
{
    static Fuzz::Process process;

    Fuzz::forEachMessage (data, size,
                          [&] (const juce::MidiMessage& message)
                          {
                              readSequencerMessage (message);
                              readRhythmMessage (message);
                              readSettingsAndPresetMessage (message);

                              if (message.isSysEx())
                              {
                                  readFrameMessage (message);
                                  readLiveMessage (message);
                                  readSettingsReply (message);
                              }
                          });

    return 0;
}
