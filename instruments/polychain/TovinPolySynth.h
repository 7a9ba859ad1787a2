#pragma once

#include "core/handle/MidiDevice.h"
#include "core/time/QVT_Clock.h"

class TovinSynth;

/** The poly chain: every connected first Tovin synthesizer is one unit, and in chain mode the
    units play as one instrument. Each note goes to one unit chosen by a voice allocator (a unit
    holds one note at a time); control changes, pitch bend and program changes go to every unit on
    its own channel; the units share one patch and one MIDI channel.

    One chain per process, alive while at least one `TovinSynth` lives: the first one to `join`
    creates it on its handle's clock and the last one to `leave` deletes it. Note times come from
    the chain's clock; when a unit leaves, the chain moves to a remaining unit's clock, so it never
    reads a clock that left with its device.
    Message thread only. */
class TovinPolySynth final : public MidiDevicePolyChain
{
public:
    static constexpr int unitModelId = 100;

    explicit TovinPolySynth (const QVT_Clock& clock);
    ~TovinPolySynth() override;

    /** The chain while one exists; never creates it. */
    static TovinPolySynth* getInstance();

    /** A unit's life in the chain: creates the chain for the first unit, deletes it after the last. */
    static void join (TovinSynth& unit);
    static void leave (TovinSynth& unit);

    void addVoice (TovinSynth& unit);
    bool removeVoice (TovinSynth& unit);

    bool isPolyMode() const override { return chainMode; }

    /** The editor frame follows its unit's `LegacyPolyMaster` with this. */
    void setChainMode (bool shouldBeOn) { chainMode = shouldBeOn; }

    /** A message played into the chain: notes to the allocator, control changes (but 119), pitch
        bend and program changes to every unit; only on the chain's channel. */
    void handleMidiMessage (MidiDevice* sender, const juce::MidiMessage& message) override;

    /** To every unit on its own channel, to the other units' editors, and into the patch images. */
    void broadcastToChain (MidiDevice* sender, const juce::MidiMessage& message);

    /** Records a patch control change in the chain's patch and in every other unit's image A. */
    void mirrorPatchCc (MidiDevice* sender, const juce::MidiMessage& message);

    void setChainPatch (const juce::Array<juce::int16>& values);

    /** In chain mode: every unit gets the chain's channel and patch. */
    void syncChain();

    /** Channel 1-16 for every unit; other values change nothing. */
    void setChainMidiChannel (int channel);

    void noteOn (int note, int velocity);
    void noteOff (int note);

    int getChainMidiChannel() const { return chainChannel; }
    const juce::Array<juce::int16>& getChainPatch() const { return chainPatch; }
    int getNumUnits() const { return units.size(); }

    // The preset page's view of the chain's patch.
    juce::String chainPatchName { "INIT" };
    int chainPatchNumber = 0;
    int chainBank = 0;

private:
    struct Unit
    {
        juce::WeakReference<MidiDevice> device;
        TovinSynth* synth;
    };

    static constexpr int unitsPerNote = 1;

    bool isEligible (int index) const;
    int findFreeUnit() const;
    int stealUnit (int note, juce::uint32 now) const;
    int chainValue (int index) const;
    void setImageA (TovinSynth& synth, int index, int value);
    juce::uint32 nowMs() const;

    const QVT_Clock* clock;
    juce::Array<Unit> units;
    bool chainMode = false;
    juce::Array<juce::int16> chainPatch;
    bool hasUnits = false;
    int chainChannel = 1;

    JUCE_DECLARE_NON_COPYABLE (TovinPolySynth)
};
