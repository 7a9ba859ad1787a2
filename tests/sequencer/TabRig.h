#pragma once

#include "SequencerTestSupport.h"
#include "sequencer/SequencerSubTab.h"
#include "support/MessagePump.h"
#include "support/gui/ControlGestures.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace TabTest
{
using Bytes = std::vector<int>;
using Messages = std::vector<Bytes>;

inline Messages cc (int controller, int value) { return { { 0xB0, controller, value } }; }

/** An NRPN as the four control changes the tab queues: 99, 98, 38 (value LSB), 6 (value MSB). */
inline Messages nrpn (int msb, int lsb, int valueMsb, int valueLsb)
{
    return { { 0xB0, 99, msb }, { 0xB0, 98, lsb }, { 0xB0, 38, valueLsb }, { 0xB0, 6, valueMsb } };
}

inline Messages operator+ (Messages a, const Messages& b)
{
    a.insert (a.end(), b.begin(), b.end());
    return a;
}

/** An incoming NRPN as the frame's detector hands it on. */
inline juce::MidiRPNMessage incomingNrpn (int msb, int lsb, int valueMsb, int valueLsb)
{
    return { 1, (msb << 7) | lsb, (valueMsb << 7) | valueLsb, true, true };
}

/** A Zelka 8 sequencer page of 1440 x 810 on its own queue, which a driven clock drains into a
    log. The lane box's first selection has arrived. */
struct TabRig
{
    static constexpr int width = 1440, height = 810;

    explicit TabRig (int modelId = 24, int slotsPerStep = 8)
        : tab (&sequencer, modelId, slotsPerStep)
    {
        sequencer.setSequencerListener (&log);
        tab.setBounds (0, 0, width, height);
        pumpPendingMessages();
    }

    /** Everything the page queued, once the queue has let it all go. */
    Messages sent()
    {
        clock.advance (5000);
        Messages bytes;
        for (const auto& message : std::exchange (log.sent, {}))
            bytes.push_back (message.bytes);
        return bytes;
    }

    SequencerControlPanel& panel() { return tab.getControlPanel(); }
    SequencerSelectionBar& bar() { return tab.getSelectionBar(); }
    AnimationLaneComponent& lane (int number) { return tab.getAnimationLane (number); }

    /** The user moves a slider of the settings panel. */
    void move (SequencerControlPanel::SliderIndex index, double value)
    {
        panel().getSlider (index).setValue (value, juce::sendNotificationSync);
    }

    /** The user picks an item of a combo box. */
    static void choose (juce::ComboBox& box, int id) { box.setSelectedId (id, juce::sendNotificationSync); }

    ManualClock clock;
    SequencerTest::SendLog log { clock };
    SequencerInterface sequencer { clock };
    SequencerSubTab tab;
};

/** Stands for the sequencer page: writes down what a lane reports. */
struct LaneLog final : SequencerComponent::Listener
{
    void visibleStepsChanged (SequencerComponent*, int first, int number) override
    {
        add ("window " + std::to_string (first) + "+" + std::to_string (number));
    }
    void laneParameterChanged (SequencerComponent* lane, int index, int id, int previous) override
    {
        add ("parameter " + std::string (lane != nullptr ? "lane " : "none ") + std::to_string (index) + " " +
             std::to_string (id) + " from " + std::to_string (previous));
    }
    void stepValueChanged (int index, int step, int value) override
    {
        add ("value " + std::to_string (index) + " " + std::to_string (step) + "=" + std::to_string (value));
    }
    void noteChanged (int step, int note, int slot, bool on, int velocity) override
    {
        add ("note " + std::to_string (step) + "/" + std::to_string (note) + " s" + std::to_string (slot) +
             (on ? " on v" : " off v") + std::to_string (velocity));
    }

    void add (std::string report) { reports.push_back (std::move (report)); }
    std::vector<std::string> take() { return std::exchange (reports, {}); }

    std::vector<std::string> reports;
};
} // namespace TabTest
