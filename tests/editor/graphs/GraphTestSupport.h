#pragma once

// What the graph suites share: a device for the editor frames to stand on, frames that record
// what the graphs send through them, knobs as the pages make them, and the points of a path.

#include "app/layout/TovinAppLayoutHelper.h"
#include "core/audio/QVT_Audio_Device_Manager_Plugin.h"
#include "editor/controls/TovinBoxSlider.h"
#include "editor/controls/ZelkaRotarySlider.h"
#include "frames/TovinRhythmFrame.h"
#include "frames/TovinSynthFrame.h"
#include "frames/TovinWendraFrames.h"
#include "frames/ZelkaDravikFrames.h"
#include "instruments/legacy/Legacy_Velto_Device_Factory.h"
#include "instruments/legacy/Velto_Device_Legacy.h"
#include "support/VirtualMidiRig.h"
#include "support/gui/ControlGestures.h"
#include "support/models/DeviceProbe.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace GraphTest
{
using Bytes = std::vector<int>;
/** A message a frame was handed, with the sender's code. */
using Sent = std::pair<int, Bytes>;

inline Bytes cc (int controller, int value) { return { 0xB0, controller, value }; }

/** A model frame that keeps what the graphs send through it and what they have it record,
    instead of sending or recording. */
template <typename Frame>
class RecordingFrame final : public Frame
{
public:
    template <typename... Arguments>
    explicit RecordingFrame (Arguments&&... arguments)
        : Frame (std::forward<Arguments> (arguments)...)
    {
    }

    using EditorFrame::sendMidi;

    void sendMidi (int source, const juce::MidiMessage& message) override
    {
        sent.push_back ({ source, DeviceProbe::bytesOf (message) });
    }

    void storeInPatchImage (const juce::MidiMessage& message) override
    {
        recorded.push_back (DeviceProbe::bytesOf (message));
    }

    std::vector<Sent> sent;
    std::vector<Bytes> recorded;
};

/** A Zelka 8 device on virtual ports, for frames to be built on; the layout singleton is up, as
    in the application. */
struct FrameDevice
{
    FrameDevice() { TovinAppLayoutHelper::getInstance(); }

    VirtualMidiRig rig;
    std::unique_ptr<QVT_Velto_Device> device = Legacy_Velto_Device_Factory (rig.context()).createDevice (24);
    MidiDevice& handle = *Velto_Device_Legacy::findMidiDevice (*device);
    QVT_Audio_Device_Manager_Plugin audioDevices;
};

/** A page knob on 0..127 (or the given range) at `value`. */
template <typename Knob = ZelkaRotarySlider>
std::unique_ptr<Knob> knob (double value = 0.0, double minimum = 0.0, double maximum = 127.0)
{
    auto made = std::make_unique<Knob>();
    made->setRange (minimum, maximum, 1.0);
    made->setValue (value, juce::dontSendNotification);
    return made;
}

inline std::vector<juce::Point<float>> pointsOf (const juce::Path& path)
{
    std::vector<juce::Point<float>> points;
    for (juce::Path::Iterator it (path); it.next();)
        points.emplace_back (it.x1, it.y1);
    return points;
}

inline juce::Point<float> at (float x, float y) { return { x, y }; }
} // namespace GraphTest
