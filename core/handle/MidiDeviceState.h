#pragma once

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_data_structures/juce_data_structures.h>

#include <memory>

class MidiDevice;
class OwedAnswers;

/** A model's state object: it decodes the instrument's SysEx for the editors (settings, patch
    image, sequences). It checks the maker's header and its own model byte itself. */
class MidiDeviceState
{
public:
    virtual ~MidiDeviceState() = default;
    virtual void handleSysEx (juce::MidiMessage message) = 0;

    /** What the instrument still owes its pages and transfers; null for a model that asks it
        nothing. */
    virtual OwedAnswers* owedAnswers() { return nullptr; }

    /** A control change the instrument sent of its own accord (a knob turned on it), before the
        editor hears it: a state object that keeps the sound's values for the editor takes it. */
    virtual void heardControlChange (const juce::MidiMessage& controlChange) { juce::ignoreUnused (controlChange); }
};

/** The one place that picks a model's state object by model id: "ZELKA8" (24), "DRAVIK8" (25),
    "DRAVIK5S" (26), "ZELKA5S" (27), "TOVIN SYNTH" (100, also given the device tree), "TOVIN RHYTHM"
    (102), "TOVIN SYNTH 2.0" (104), "WENDRA" (120). Any other model id gets none, and the SysEx
    that reaches its handle is dropped. The state object takes its clock from `owner`. */
std::unique_ptr<MidiDeviceState> createMidiDeviceState (int modelId, MidiDevice& owner, juce::ValueTree tree);

/** The chain that plays first-model Tovin synthesizers as one polyphonic instrument. One for the
    process; the handles of those synthesizers pass it their channel and transport messages while
    it plays in poly mode. */
class MidiDevicePolyChain
{
public:
    virtual ~MidiDevicePolyChain() = default;
    virtual bool isPolyMode() const = 0;
    virtual void handleMidiMessage (MidiDevice* device, const juce::MidiMessage& message) = 0;

    /** The process's chain, or null while there is none. Message thread. */
    static MidiDevicePolyChain* get();
    static void set (MidiDevicePolyChain* chain);
};
