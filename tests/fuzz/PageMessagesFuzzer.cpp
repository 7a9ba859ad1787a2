// Feeds the message readers of the editor pages, which the whole-device target hands no message:
// what the sequencer, the rhythm machine's animation lanes, routing and recorder, the Wendra and
// Tovin frames' name replies and scale assignments, the modulation, live and settings pages and
// the first Tovin synthesizer's preset page read from the instrument, as a port delivers it. The
// blocks of a sequence dump reach the sequencer and the Wendra live page as the 8-bit bytes that
// the data bytes of an input's SysEx messages, joined as a dump's parts are, unpack to (see
// `SequenceDump`). The readers that keep state from one message to the next (NRPN assembly, the
// recorder's track, the live pages' tempo) start anew with each input. Each reader must read only
// the bytes a message holds and answer within what its page can index.

#include "FuzzHarness.h"
#include "frames/device/TovinRhythmRecorder.h"
#include "frames/device/TovinRhythmRouting.h"
#include "frames/device/TovinWendraFrameRules.h"
#include "frames/device/TovinWendraNumbering.h"
#include "frames/device/ZelkaDravikFrameTables.h"
#include "instruments/decoding/QVT_Seven_In_Eight.h"
#include "pages/live/device/LiveNrpn.h"
#include "pages/live/device/LiveTempo.h"
#include "pages/live/device/TovinSynth2LiveRules.h"
#include "pages/live/device/WendraLiveRules.h"
#include "pages/modulation/device/JoystickSettingsMessages.h"
#include "pages/modulation/device/TovinWendraModMessages.h"
#include "pages/settings/device/SettingsMessages.h"
#include "pages/settings/device/TovinWendraSettingsTables.h"
#include "pages/settings/device/ZelkaDravikSettingsTables.h"
#include "presets/tovin_synth/device/TovinSynthPresetMessages.h"
#include "rhythm/device/TovinRhythmAnimLanes.h"
#include "sequencer/device/SequenceBlock.h"
#include "sequencer/device/SequenceMessages.h"
#include "sequencer/device/SequenceNotes.h"
#include "sequencer/device/SequenceSettings.h"

#include <set>

namespace
{
bool isDataByte (int value) { return value >= 0 && value <= 0x7F; }
bool isByte (int value) { return value >= 0 && value <= 0xFF; }
bool isWithin (int value, int first, int last) { return value >= first && value <= last; }

/** A sequencer grid that requires every change to land on a step and slot it has, with a note and
    velocity no higher than `highest` and switched on exactly when the velocity is not 0. */
class CheckingGrid final : public SequenceNotes::Target
{
public:
    CheckingGrid (int slots, int highestValue)
        : slotsPerStep (slots)
        , highest (highestValue)
    {
    }

    void setNote (int step, int note, int velocity, bool on, int slot) override
    {
        Fuzz::require (isStep (step) && slot >= 0 && slot < slotsPerStep && isWithin (note, 0, highest) &&
                           isWithin (velocity, 0, highest) && on == (velocity != 0),
                       "a note sets a note on a step and slot of the grid");
    }

    void clearAllNotes() override {}

    void clearStep (int step) override { Fuzz::require (isStep (step), "a step edit clears a step of the grid"); }

    static bool isStep (int step) { return step >= 0 && step < SequenceBlock::numSteps; }

private:
    int slotsPerStep;
    int highest;
};

/** The Zelka and Dravik models, whose pages hold a step sequencer and read a settings dump. */
const std::array<const ZelkaDravikFrameTables::Model*, 4>& zelkaDravikModels()
{
    static const std::array<const ZelkaDravikFrameTables::Model*, 4> models {
        &ZelkaDravikFrameTables::zelka8(), &ZelkaDravikFrameTables::dravik8(), &ZelkaDravikFrameTables::dravik5S(),
        &ZelkaDravikFrameTables::zelka5S()
    };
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

/** The first `reach` of the 8-bit bytes that packed data bytes unpack to, as a sequence dump's
    blocks hold them: a block's reader finds zeros past its end itself. */
SequenceBlock::Bytes unpacked (const juce::Array<juce::uint8>& packed, int reach)
{
    using namespace QVT_Seven_In_Eight;
    const auto groups = juce::jmin ((packed.size() + packedPerGroup - 1) / packedPerGroup,
                                    (reach + dataPerGroup - 1) / dataPerGroup);
    return unpack (packed.begin(), packed.size(), groups);
}

void readSequencerBlocks (const SequenceBlock::Bytes& block, int slotsPerStep)
{
    // Any byte but the empty mark is a note or a velocity; the grid keeps them to 0-127.
    CheckingGrid grid (slotsPerStep, SequenceNotes::NoteBlockLayout::emptySlot - 1);
    SequenceNotes::readNoteBlock (block, slotsPerStep, grid);

    const auto sequence = SequenceSettings::readSettingsBlock (block);
    Fuzz::require ((sequence.mode == 0 || sequence.mode == 1) &&
                       (sequence.laneWord & ~SequenceSettings::LaneWord::mask) == 0 && isByte (sequence.length) &&
                       isByte (sequence.steps) && isByte (sequence.overdubMode) && isByte (sequence.playbackMode),
                   "a settings block gives a mode, a lane word of five switches and bytes");

    for (const auto& lane : sequence.lanes)
        for (const auto value : lane.values)
            Fuzz::require (isDataByte (value), "an animation lane's values are data bytes");
}

void readWendraAnimationBlock (const SequenceBlock::Bytes& block)
{
    if (const auto animation = WendraLiveRules::readAnimationBlock (block))
    {
        static const auto destinations = WendraLiveRules::destinationNames().size();

        for (const auto& row : animation->rows)
        {
            Fuzz::require (row.destination >= 0 && row.destination < destinations,
                           "an animation row names one of its destinations");

            for (const auto value : row.steps)
                Fuzz::require (isDataByte (value), "an animation row's steps are data bytes");
        }

        Fuzz::require (!animation->lengthCode.has_value() || isWithin (*animation->lengthCode, 0, 3),
                       "an animation block's bar length is one of four");
    }
}

/** An input's SysEx messages as the parts of a sequence dump: their data bytes joined, read as
    blocks by the page of the model that the first message's model byte names (the sequencer of a
    Zelka or Dravik model, the Wendra's live page). */
class SequenceDump
{
public:
    void add (const juce::MidiMessage& sysEx)
    {
        if (modelId < 0 && sysEx.getRawDataSize() > modelByte)
            modelId = sysEx.getRawData()[modelByte];

        packed.addArray (sysEx.getSysExData(), sysEx.getSysExDataSize());
    }

    void read() const
    {
        using namespace SequenceNotes::NoteBlockLayout;

        if (const auto* model = ZelkaDravikFrameTables::find (modelId))
            readSequencerBlocks (unpacked (packed, juce::jmax (SequenceBlock::numSteps * model->slotsPerStep * recordSize,
                                                               SequenceSettings::Layout::size)),
                                 model->slotsPerStep);
        else if (modelId == WendraLiveRules::modelId)
            readWendraAnimationBlock (unpacked (packed, WendraLiveRules::lengthByte + 1));
    }

private:
    static constexpr int modelByte = 4;
    int modelId = -1;
    juce::Array<juce::uint8> packed;
};

void readFrameMessage (const juce::MidiMessage& message)
{
    const auto scales = TovinWendraFrameRules::assignedScaleNames (message.getRawData(), message.getRawDataSize());
    Fuzz::require (scales.isEmpty() || scales.size() == TovinSynth2LiveRules::presetScaleSlots,
                   "a scale assignment names all seven scales or none");

    // The frames read a name reply only of a numbered kind's reply type.
    const auto type = TovinSynth2LiveRules::sysExType (message);
    const auto isNameReply = [type] (const TovinWendraNumbering::Kind& kind) { return kind.nameType == type; };
    if (!isNameReply (TovinWendraNumbering::wendraPatches()) && !isNameReply (TovinWendraNumbering::wendraSequences()) &&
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

    TovinRhythmRouting::forIncoming (message);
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

/** For each Zelka and Dravik settings dump: the position whose presence lets the page read the
    dump, and the deepest position it then reads. */
const std::vector<std::pair<int, int>>& settingsDumpReach()
{
    static const auto reach = []
    {
        std::vector<std::pair<int, int>> found;
        for (const auto* frameModel : zelkaDravikModels())
        {
            const auto& model = ZelkaDravikSettingsTables::modelFor (frameModel->modelId);
            auto deepest = 0;
            for (const auto& control : model.controls)
                deepest = juce::jmax (deepest, control.dumpPosition);
            found.emplace_back (model.lastDumpPosition, deepest);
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

    // The bytes a reply's readers ask for, and those around the message's last.
    for (const auto index : { -1, 5, 6, 7, 8, size - 2, size - 1, size })
    {
        const auto byte = SettingsMessages::byteAt (message, index);
        Fuzz::require (byte == -1 || (index >= 0 && index + 1 < size && byte == message.getRawData()[index]),
                       "a settings byte is one before the message's last");
    }

    Fuzz::require (isByte (SettingsMessages::filterMask (SettingsMessages::byteAt (message, 7),
                                                         SettingsMessages::byteAt (message, 8))),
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

/** A modulation page's reader with the tables it is checked against. */
struct ModulationPage
{
    explicit ModulationPage (const TovinWendraModTables::Model& tables)
        : model (tables)
        , reader (tables)
    {
    }

    void read (const juce::MidiMessage& controlChange)
    {
        namespace Tables = TovinWendraModTables;
        using Kind = TovinWendraModMessages::Event::Kind;
        const auto event = reader.read (controlChange);
        const auto isSlot = event.index >= 0 && event.index < Tables::slotCount;

        switch (event.kind)
        {
            case Kind::slotSource:
                Fuzz::require (isSlot && model.sourcesChosen && isWithin (event.value, -1, Tables::sourceCount - 1),
                               "a slot's source is a slot and a source or none");
                break;
            case Kind::slotDestination:
                Fuzz::require (isSlot && isWithin (event.value, -1, model.destinations.size() - 1),
                               "a slot's destination is a slot and a list position or none");
                break;
            case Kind::slotDepth:
                Fuzz::require (isSlot && isWithin (event.value, -63, 64), "a slot's depth is a slot and -63 to 64");
                break;
            case Kind::sourceDepth:
                Fuzz::require (model.readsSourceDepths && isWithin (event.index, 0, Tables::sourceCount - 1) &&
                                   isWithin (event.value, -63, 64),
                               "a source's depth is a source and -63 to 64");
                break;
            case Kind::slotSwitch:
                Fuzz::require (isSlot && (event.value == 0 || event.value == 1), "a slot switch is a slot, on or off");
                break;
            case Kind::error:
                Fuzz::require (isDataByte (event.value), "an error code is a data byte");
                break;
            case Kind::registeredParameter:
            case Kind::nothing:
                break;
        }
    }

    const TovinWendraModTables::Model& model;
    TovinWendraModMessages::Reader reader;
};

/** The rhythm machine's recorder with each part of the state it writes in an allocation of its
    own, so that a write past one is a report of the address sanitizer. */
class RecordedRhythm
{
public:
    void read (const juce::MidiMessage& controlChange)
    {
        // As the frame does: the change is recorded first, then a track select is noted.
        recorder.record (controlChange, { *kit, *steps, *currentTrack });

        if (controlChange.isControllerOfType (95))
            recorder.selectTrack (controlChange.getControllerValue());

        Fuzz::require (isWithin (recorder.getSelectedTrack(), 0, TovinRhythm::trackCount - 1) &&
                           isDataByte (*currentTrack),
                       "the recorder selects one of the eight tracks and records a data byte as the current one");
    }

    /** After the input: a value once recorded stays, so the kit and steps are looked at once. */
    void check() const
    {
        for (const auto value : *kit)
            Fuzz::require (isDataByte (value), "a recorded kit holds data bytes");

        for (const auto& track : *steps)
            for (const auto step : track)
                Fuzz::require (step <= 1, "a recorded step is on or off");
    }

private:
    TovinRhythmRecorder recorder;
    std::unique_ptr<TovinRhythm::Kit> kit = std::make_unique<TovinRhythm::Kit>();
    std::unique_ptr<TovinRhythm::StepFlags> steps = std::make_unique<TovinRhythm::StepFlags>();
    std::unique_ptr<juce::uint8> currentTrack = std::make_unique<juce::uint8> (0);
};

/** The readers that keep state from one message to the next, as their pages hold them: readers
    of control changes only. */
class StatefulReaders
{
public:
    void read (const juce::MidiMessage& controlChange)
    {
        for (auto& page : modulationPages)
            page.read (controlChange);

        for (auto& nrpn : liveNrpns)
            if (const auto parameter = nrpn.feed (controlChange))
                Fuzz::require (parameter->isNRPN && isWithin (parameter->channel, 1, 16) &&
                                   isWithin (parameter->parameterNumber, 0, 0x3FFF) && isWithin (parameter->value, 0, 0x3FFF),
                               "a live page's NRPN has a channel and fourteen-bit number and value");

        rhythm.read (controlChange);

        if (const auto shown = readTempo (controlChange))
            Fuzz::require (isWithin (*shown, LiveTempo::minTempo, LiveTempo::maxTempo),
                           "a live page's tempo is one its slider shows");
    }

    void checkRecorded() const { rhythm.check(); }

private:
    std::optional<int> readTempo (const juce::MidiMessage& controlChange)
    {
        const auto value = controlChange.getControllerValue();

        switch (controlChange.getControllerNumber())
        {
            case LiveTempo::coarseCc: return tempo.onCoarse (value);
            case LiveTempo::fineCc: return tempo.onFine (value);
            default: return std::nullopt;
        }
    }

    ModulationPage modulationPages[2] { ModulationPage (TovinWendraModTables::tovinSynth2()),
                                        ModulationPage (TovinWendraModTables::wendra()) };
    LiveNrpn liveNrpns[2] { LiveNrpn ("[TovinSynth2LiveSection]"), LiveNrpn ("[WendraLiveSection]") };
    RecordedRhythm rhythm;
    LiveTempo::TempoReading tempo;
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, size_t size)
{
    static Fuzz::Process process;
    StatefulReaders readers;
    SequenceDump dump;

    Fuzz::forEachMessage (data, size,
                          [&] (const juce::MidiMessage& message)
                          {
                              readSequencerMessage (message);
                              readRhythmMessage (message);
                              readSettingsAndPresetMessage (message);

                              // What only ever reads SysEx, and what only control changes.
                              if (message.isSysEx())
                              {
                                  readFrameMessage (message);
                                  readLiveMessage (message);
                                  readSettingsReply (message);
                                  dump.add (message);
                              }
                              else if (message.isController())
                              {
                                  readers.read (message);
                              }
                          });

    readers.checkRecorded();
    dump.read();
    return 0;
}
