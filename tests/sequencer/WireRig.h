#pragma once

// A Zelka 8 on the virtual MIDI ports, with a test frame on its device that does only what the
// editor frame does between the sequencer's queue, the state object and the sequencer page.

#include "instruments/zelka_dravik/state/ZelkaDravikStates.h"
#include "sequencer/device/SequenceMessages.h"
#include "sequencer/device/SequencerInterface.h"
#include "support/StateRig.h"

namespace WireRig
{
constexpr int zelka8 = 24, slotsPerStep = 8;

/** Stands for the editor frame: sends what the queue lets go through its device, and hands the
    sequencer page the blocks when the state object announces a whole sequence. */
struct TestFrame final : DeviceUiTab, SequencerInterface::SequencerListener
{
    TestFrame (MidiDevice& deviceToUse, ZelkaDravikState& stateToRead)
        : device (deviceToUse)
        , state (stateToRead)
        , sequencer (device.getTimers())
    {
        sequencer.setSequencerListener (this);
    }

    void sendSequencerMessage (const juce::MidiMessage& message) override
    {
        device.send (message);
        ++sent;
    }

    void receiveMidi (const juce::MidiMessage& message, int) override
    {
        juce::MidiRPNMessage nrpn {};

        if (!message.isController() ||
            !detector.parseControllerMessage (message.getChannel(), message.getControllerNumber(),
                                              message.getControllerValue(), nrpn) ||
            nrpn.parameterNumber != (SequenceMessages::Nrpn::animation << 7) + SequenceMessages::Nrpn::dumpCompleteLsb)
            return;

        ++sequencesAnnounced;
        if (auto* page = sequencer.getInputListener())
        {
            page->settingsBlockReceived (state.sequenceSettings);
            if (nrpn.value >> 7 == 1)
                page->noteBlockReceived (state.sequenceNotes);
        }
    }

    void setMidiDevice (juce::WeakReference<MidiDevice>) override {}
    void storeInPatchImage (const juce::MidiMessage&) override {}

    MidiDevice& device;
    ZelkaDravikState& state;
    SequencerInterface sequencer;
    juce::MidiRPNDetector detector;
    int sent = 0;
    int sequencesAnnounced = 0;
};

/** The instrument, its device and the test frame; the instrument takes whatever comes. */
struct Wire
{
    Wire()
    {
        rig.instrument.acceptSilently ([] (const juce::MidiMessage&) { return true; });
        rig.handle->setUiListener (&frame);
    }

    /** Waits (real time) until the instrument has everything the frame sent. */
    bool allReceived()
    {
        return pumpMessagesUntil ([this]
                                  { return rig.instrument.getReceived().size() >= before + (size_t) frame.sent; });
    }

    /** Runs the driven clock in 1 ms steps, letting each message arrive before time moves on, so the
        instrument's clock reads the time each one left. */
    void runFor (int milliseconds)
    {
        for (int ms = 0; ms < milliseconds; ++ms)
        {
            rig.rig.clock.advance (1);
            ASSERT_TRUE (allReceived());
        }
    }

    /** What reached the instrument since the wire was laid, as bytes. */
    std::vector<std::vector<int>> received()
    {
        const auto all = rig.instrument.getReceived();
        std::vector<std::vector<int>> bytes;
        for (auto i = before; i < all.size(); ++i)
            bytes.push_back (DeviceProbe::bytesOf (all[i].message));
        return bytes;
    }

    StateObjectRig::StateRig<Zelka> rig { zelka8 };
    TestFrame frame { *rig.handle, *rig.state };
    const size_t before = rig.instrument.getReceived().size();
};
} // namespace WireRig
