// Feeds the pages' readers of sequence dump blocks: an input's SysEx messages are the parts of a
// dump, their data bytes joined and unpacked from seven bits to eight as the pages do, and read as
// blocks by the page of the model that the first message's model byte names: the note and settings
// blocks by a Zelka or Dravik sequencer, the animation block by the Wendra's live page. Each reader
// must read only the block's bytes and answer within what its page can index.

#include "FuzzHarness.h"
#include "SequenceGrid.h"
#include "frames/device/ZelkaDravikFrameTables.h"
#include "instruments/decoding/QVT_Seven_In_Eight.h"
#include "pages/live/device/WendraLiveRules.h"
#include "sequencer/device/SequenceSettings.h"

namespace
{
using Fuzz::CheckingGrid;
using Fuzz::isByte;
using Fuzz::isDataByte;
using Fuzz::isWithin;

/** The first `reach` of the 8-bit bytes that packed data bytes unpack to, as a sequence dump's
    blocks hold them: a block's reader finds zeros past its end itself. */
SequenceBlock::Bytes unpacked (const juce::Array<juce::uint8>& packed, int reach)
{
    using namespace QVT_Seven_In_Eight;
    const auto groups =
        juce::jmin ((packed.size() + packedPerGroup - 1) / packedPerGroup, (reach + dataPerGroup - 1) / dataPerGroup);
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
            readSequencerBlocks (
                unpacked (packed, juce::jmax (SequenceBlock::numSteps * model->slotsPerStep * recordSize,
                                              SequenceSettings::Layout::size)),
                model->slotsPerStep);
        else if (modelId == WendraLiveRules::wendraModelId)
            readWendraAnimationBlock (unpacked (packed, WendraLiveRules::lengthByte + 1));
    }

private:
    static constexpr int modelByte = 4;
    int modelId = -1;
    juce::Array<juce::uint8> packed;
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, size_t size)
{
    static Fuzz::Process process;
    SequenceDump dump;

    Fuzz::forEachMessage (data, size,
                          [&] (const juce::MidiMessage& message)
                          {
                              if (message.isSysEx())
                                  dump.add (message);
                          });

    dump.read();
    return 0;
}
