#pragma once

#include "frames/TovinRhythmFrame.h"

#include "core/audio/QVT_Audio_Device_Manager_Plugin.h"
#include "support/StateRig.h"
#include "support/gui/TovinSynthRig.h"
#include "support/models/SimulatedDumps.h"

#include <gtest/gtest.h>

/** One of the rhythm frame's pages, shown, on a legacy rhythm machine and its simulated
    instrument, on the virtual ports and the rig's driven clock. What the page sends crosses the
    port; what the instrument sends goes through its state object and the frame's routing to the
    page. */
template <typename Page, Page TovinRhythmPages::*member, TovinRhythmSection::Section section>
struct TovinRhythmPageRig
{
    /** The page takes `bounds` within the frame. */
    explicit TovinRhythmPageRig (juce::Rectangle<int> bounds = { 0, 0, 1100, 620 })
    {
        TovinAppLayoutHelper::getInstance();
        state.instrument.acceptSilently ([] (const juce::MidiMessage&) { return true; });
        state.handle->setUiListener (&frame);
        frame.setSize (bounds.getWidth() + 100, bounds.getHeight());
        frame.showSection (section);
        page.setBounds (bounds);
        takeReceived(); // what the frame's other pages ask the instrument for at the start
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
    Page& page { frame.getPages().*member };
};
