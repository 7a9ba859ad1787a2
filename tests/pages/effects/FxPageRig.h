#pragma once

// An effects page on its model's real frame, over a legacy device and a simulated instrument on
// virtual ports: what the page sends is read where the instrument receives it, and what the
// instrument sends reaches the page through the device, its handle and the frame.

#include "app/layout/TovinAppLayoutHelper.h"
#include "frames/ZelkaDravikFrames.h"
#include "pages/effects/ThreeSlotFxPage.h"
#include "support/MessagePump.h"
#include "support/StateRig.h"
#include "support/gui/MouseEvents.h"
#include "support/models/ControlChangeBytes.h"
#include "support/models/InstrumentControllers.h"

#include <gtest/gtest.h>

namespace FxPageTest
{
using Bytes = std::vector<int>;

/** The instrument's channel in these tests: every channel message arrives with status nibble 4. */
constexpr int instrumentChannel = 5;

/** A control change on the instrument's channel. */
inline Bytes ccOnChannel (int controller, int value) { return ccBytes (controller, value, instrumentChannel); }

/** The four control changes of NRPN 34/slot in the order they go on the wire: 99, 98, 38, 6. */
inline std::vector<Bytes> fxNrpn (int slot, int dataMsb, int dataLsb)
{
    return nrpnBytes (34, slot, dataLsb, dataMsb, instrumentChannel);
}

inline std::vector<Bytes> operator+ (std::vector<Bytes> first, const std::vector<Bytes>& second)
{
    first.insert (first.end(), second.begin(), second.end());
    return first;
}

/** A control change as the instrument sends it on its channel. */
inline juce::MidiMessage instrumentCc (int number, int value) { return cc (number, value, instrumentChannel); }

/** NRPN 34/slot as the instrument sends it. */
inline std::vector<juce::MidiMessage> instrumentNrpn (int slot, int dataMsb, int dataLsb)
{
    return nrpn (34, slot, dataLsb, dataMsb, instrumentChannel);
}

/** The list position of a type name in the page's current list. */
inline int positionOf (ThreeSlotFxPage& page, const juce::String& name)
{
    for (int position = 0; position < page.getFxTypes().size(); ++position)
        if (page.getFxTypes()[position]->name == name)
            return position;
    ADD_FAILURE() << "no type " << name;
    return 0;
}

template <typename Frame, typename Page, typename State>
struct FxPageRig
{
    /** Marks the end of a batch the page sends: a controller no page uses. */
    static constexpr int sentinelController = 119;
    /** Marks the end of a batch the instrument sends: the volume, which the frame shows itself. */
    static constexpr int volumeController = 7;

    explicit FxPageRig (int modelId)
        : states (modelId)
    {
        TovinAppLayoutHelper::getInstance();
        states.instrument.acceptSilently ([] (const juce::MidiMessage&) { return true; });
        states.handle->midiChannel = instrumentChannel;
        frame = std::make_unique<Frame> (*states.handle, states.device->getState());
        states.handle->setUiListener (frame.get());
        frame->setBounds (0, 0, 1440, 810);
        page = dynamic_cast<Page*> (frame->getPage (ZelkaDravikFrame::Role::effects));
        page->setBounds (0, 0, 1200, 600);
        sent();
    }

    ~FxPageRig() { states.handle->setUiListener ({}); }

    /** The channel messages the instrument received since the last call, in order. */
    std::vector<Bytes> sent()
    {
        pumpPendingMessages();
        states.handle->send (juce::MidiMessage::controllerEvent (1, sentinelController, ++sentinels & 0x7f));
        const auto sentinel = ccOnChannel (sentinelController, sentinels & 0x7f);

        std::vector<Bytes> batch;
        EXPECT_TRUE (pumpMessagesUntil (
            [&]
            {
                const auto received = states.instrument.getReceived();
                return received.size() > seen && DeviceProbe::bytesOf (received.back().message) == sentinel;
            }));

        const auto received = states.instrument.getReceived();

        for (auto i = seen; i + 1 < received.size(); ++i)
            if (!received[i].message.isSysEx())
                batch.push_back (DeviceProbe::bytesOf (received[i].message));

        seen = received.size();
        return batch;
    }

    /** The instrument sends the messages; returns once the frame has handed all of them on. */
    void receive (const std::vector<juce::MidiMessage>& messages)
    {
        for (const auto& message : messages)
            states.instrument.sendToHost (message);

        const auto volume = ++sentinels & 0x7f;
        states.instrument.sendToHost (instrumentCc (volumeController, volume));
        auto& shown = *frame->getControls().volumeSlider;
        EXPECT_TRUE (pumpMessagesUntil ([&] { return (int) shown.getValue() == volume; }));
    }

    void advanceClock (double milliseconds) { states.rig.clock.advance (milliseconds); }

    StateObjectRig::StateRig<State> states;
    std::unique_ptr<Frame> frame;
    Page* page = nullptr;
    size_t seen = 0;
    int sentinels = 0;
};

} // namespace FxPageTest

namespace FxPageTest
{
/** Drags a slider as a user does: presses it, moves the pointer a pixel at a time (up to raise the
    value, down to lower it) until it reads each of `stops` in turn, calling `atStop` at each, and
    releases at the last. */
template <typename AtStop>
void dragThrough (juce::Slider& slider, std::initializer_list<int> stops, AtStop atStop)
{
    auto position = slider.getLocalBounds().getCentre().toFloat();
    slider.mouseEnter (mouseEventAt (slider, position));
    slider.mouseDown (mouseEventAt (slider, position));

    for (const auto stop : stops)
    {
        for (int step = 0; step < 4000 && (int) slider.getValue() != stop; ++step)
        {
            position.y += (int) slider.getValue() < stop ? -1.0f : 1.0f;
            slider.mouseDrag (mouseEventAt (slider, position, {}, {}, true));
        }

        EXPECT_EQ ((int) slider.getValue(), stop);
        atStop (stop);
    }

    slider.mouseUp (mouseEventAt (slider, position, {}, {}, true));
    pumpPendingMessages();
}

inline void dragThrough (juce::Slider& slider, std::initializer_list<int> stops)
{
    dragThrough (slider, stops, [] (int) {});
}
} // namespace FxPageTest
