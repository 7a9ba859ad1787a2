// Feeds the message readers of the editor pages, which the whole-device target hands no message:
// what the sequencer, the rhythm machine's animation lanes and routing, the joystick settings and
// the first Tovin synthesizer's preset page read from the instrument, as a port delivers it. Each
// reader must read only the bytes a message holds and answer within what its page can index.

#include "FuzzHarness.h"
#include "frames/device/TovinRhythmRouting.h"
#include "pages/modulation/device/JoystickSettingsMessages.h"
#include "presets/tovin_synth/device/TovinSynthPresetMessages.h"
#include "rhythm/device/TovinRhythmAnimLanes.h"
#include "sequencer/device/SequenceBlock.h"
#include "sequencer/device/SequenceMessages.h"
#include "sequencer/device/SequenceNotes.h"

namespace
{
bool isDataByte (int value) { return value >= 0 && value <= 0x7F; }

/** A sequencer grid that requires every change to land on a step and slot it has. */
class CheckingGrid final : public SequenceNotes::Target
{
public:
    explicit CheckingGrid (int slots)
        : slotsPerStep (slots)
    {
    }

    void setNote (int step, int note, int velocity, bool, int slot) override
    {
        Fuzz::require (isStep (step) && slot >= 0 && slot < slotsPerStep && isDataByte (note) && isDataByte (velocity),
                       "a step edit sets a note on a step and slot of the grid");
    }

    void clearAllNotes() override {}

    void clearStep (int step) override { Fuzz::require (isStep (step), "a step edit clears a step of the grid"); }

    static bool isStep (int step) { return step >= 0 && step < SequenceBlock::numSteps; }

private:
    int slotsPerStep;
};

void readSequencerMessage (const juce::MidiMessage& message)
{
    if (const auto edit = SequenceMessages::readStepEdit (message))
        Fuzz::require (isDataByte (edit->step) && isDataByte (edit->slot) && isDataByte (edit->note) &&
                           isDataByte (edit->velocity),
                       "a step edit's fields are data bytes");

    if (const auto quantise = SequenceMessages::quantiseOf (message))
        Fuzz::require (isDataByte (*quantise), "a quantise value is a data byte");

    for (const auto slots : { 1, 4 })
    {
        CheckingGrid grid (slots);

        if (const auto step = SequenceNotes::applyStepEdit (message, slots, grid))
            Fuzz::require (CheckingGrid::isStep (*step), "a step edit reports a step of the grid");
    }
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
                          [] (const juce::MidiMessage& message)
                          {
                              readSequencerMessage (message);
                              readRhythmMessage (message);
                              readSettingsAndPresetMessage (message);
                          });
    return 0;
}
