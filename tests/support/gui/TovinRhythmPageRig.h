#pragma once

#include "frames/TovinRhythmFrame.h"

#include "core/audio/QVT_Audio_Device_Manager_Plugin.h"
#include "support/StateRig.h"
#include "support/gui/TovinSynthRig.h"
#include "support/models/SimulatedDumps.h"

#include <gtest/gtest.h>

/** A rhythm page on the rhythm frame of a legacy rhythm machine and its simulated instrument, on
    the virtual ports and the rig's driven clock. What the page sends crosses the port; what the
    instrument sends goes through its state object to the frame and then to the page, as the
    frame's dispatch hands it on. */
template <typename Page>
struct TovinRhythmPageRig
{
    /** The frame first, then the page, as the frame's dispatch does. */
    struct Dispatch final : DeviceUiTab
    {
        explicit Dispatch (TovinRhythmPageRig& r) : rig (r) {}

        void receiveMidi (const juce::MidiMessage& message, int source) override
        {
            rig.frame.receiveMidi (message, source);
            rig.page.setUiVal (message, source);
        }
        void setMidiDevice (juce::WeakReference<MidiDevice> device) override { rig.frame.setMidiDevice (device); }
        void storeInPatchImage (const juce::MidiMessage& controlChange) override
        {
            rig.frame.storeInPatchImage (controlChange);
        }

        TovinRhythmPageRig& rig;
    };

    explicit TovinRhythmPageRig (juce::Rectangle<int> bounds = { 0, 0, 1100, 620 })
    {
        TovinAppLayoutHelper::getInstance();
        state.instrument.acceptSilently ([] (const juce::MidiMessage&) { return true; });
        state.handle->setUiListener (&dispatch);
        frame.setSize (bounds.getWidth() + 100, bounds.getHeight());
        frame.addAndMakeVisible (page);
        page.setBounds (bounds);
    }

    TovinRhythm& rhythm() { return *state.state; }
    ManualClock& clock() { return state.rig.clock; }

    /** Everything the instrument received since the last call, oldest first, once the page's
        pending notices went out. */
    std::vector<std::vector<int>> takeReceived()
    {
        pumpPendingMessages();
        return TovinSynthRig::takeReceivedBy (state.instrument, *state.handle);
    }

    /** The instrument sends; returns once the page has what `arrived` waits for. */
    void fromInstrument (const juce::MidiMessage& message, const std::function<bool()>& arrived)
    {
        state.instrument.sendToHost (message);
        EXPECT_TRUE (pumpMessagesUntil (arrived));
    }

    StateObjectRig::StateRig<TovinRhythm> state { SimulatedDumps::rhythmModel };
    QVT_Audio_Device_Manager_Plugin audioDevices;
    TovinRhythmSection frame { state.handle, state.device->getState(), audioDevices };
    Page page { frame };
    Dispatch dispatch { *this };
};
