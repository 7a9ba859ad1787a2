#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>
#include <optional>

/** The messages that carry the sequence between the sequencer page and the instrument: the
    step-edit SysEx (both directions), the sequencer NRPNs and control changes, and the Quantise
    byte of the settings reply. Control changes are built on channel 1; the device layer writes the
    instrument's channel into them. */
namespace SequenceMessages
{
/** The step-edit SysEx: F0, the maker's identifier, the model byte, then these bytes and F7. */
namespace StepEditLayout
{
inline constexpr int type = 5, step = 6, slot = 7, note = 8, velocity = 9, size = 11;
inline constexpr int typeValue = 0x40;
/** Incoming only: a step of 127 stands for every step, a slot of 127 for every slot of the step. */
inline constexpr int every = 127;
} // namespace StepEditLayout

/** The settings reply (type 0x2E) carries the Quantise value at this byte. */
namespace SettingsReplyLayout
{
inline constexpr int typeValue = 0x2E, quantise = 27;
}

/** Parameter MSB and LSB of the sequencer's NRPNs. */
namespace Nrpn
{
inline constexpr int animation = 0x21; // LSB 0-3: a step value of that lane; 4-7: the lane's parameter
inline constexpr int parameterLsbOffset = 4;
inline constexpr int allStepsLsb = 22;       // incoming: every step of lane MSB takes the value LSB
inline constexpr int dumpCompleteLsb = 0x7F; // incoming: the state object decoded a sequence dump
inline constexpr int sequence = 0x23;
inline constexpr int presetLoadLsb = 0x00;
inline constexpr int settingLsb = 0x01;
} // namespace Nrpn

/** Which sequence setting NRPN 0x23 / 0x01 carries, as its value MSB. */
enum class Setting
{
    playbackMode = 0, // 0 Clock, 1 Gate, 2 Gate Thru, 3 Gate Transp, 4 Sync Gate
    overdubMode = 1,  // 0 Replace, 1 Add
    steps = 2,        // 0-64
    mode = 3          // 0 Realtime, 1 Step Seq
};

/** The sequencer's control changes, by controller number. */
enum class Controller
{
    length = 67,    // length value 0-127
    laneWord = 68,  // the lane word
    clearLane = 69, // 1 << animation lane, 0x10 the note lane
    hold = 70,      // 127 pressed, 0 released
    loop = 71,      // 127 pressed, 0 released
    quantise = 79,  // 0-127
    bulk = 127      // bulkStartValue, bulkEndValue
};

inline constexpr int bulkStartValue = 6, bulkEndValue = 7;

/** One note change: the slot, note and velocity of a step; velocity 0 switches the note off. */
struct StepEdit
{
    int step = 0, slot = 0, note = 0, velocity = 0;
};

/** A SysEx message whose type byte is 0x40; the model byte is not looked at. */
bool isStepEdit (const juce::MidiMessage& message);

/** The fields of an incoming step edit; none for anything shorter than its 11 bytes (or not a
    step edit), so a cut-off message is never read past its end. */
std::optional<StepEdit> readStepEdit (const juce::MidiMessage& message);

/** The Quantise value of a settings reply; none when the message is too short to hold it. */
std::optional<int> quantiseOf (const juce::MidiMessage& message);

/** The step edit for `modelId`. Every field is a data byte; the callers keep them within 0-127
    (a byte above 0x7F would end the message early on the wire, so it is cut to seven bits). */
juce::MidiMessage stepEdit (int modelId, const StepEdit& edit);

/** An NRPN as its four control changes in the instruments' order, each data byte cut to seven bits. */
std::array<juce::MidiMessage, 4> nrpn (int parameterMsb, int parameterLsb, int valueMsb, int valueLsb);

/** NRPN 0x21 / lane: step `step` of animation lane `lane` (0-3) takes `value`. */
std::array<juce::MidiMessage, 4> stepValue (int lane, int step, int value);

/** NRPN 0x21 / lane + 4: animation lane `lane` (0-3) animates parameter `parameterId` (14 bits). */
std::array<juce::MidiMessage, 4> laneParameter (int lane, int parameterId);

/** NRPN 0x23 / 0x01 with the setting as value MSB and `value` as LSB. */
std::array<juce::MidiMessage, 4> setting (Setting which, int value);

/** A sequencer control change on channel 1, the value cut to seven bits. */
juce::MidiMessage controlChange (Controller controller, int value);

/** CC 127 value 6 (bulk start) or 7 (bulk end). */
juce::MidiMessage bulkBracket (bool start);
} // namespace SequenceMessages
