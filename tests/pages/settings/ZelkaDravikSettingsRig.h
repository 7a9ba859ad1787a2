#pragma once

// A Zelka or Dravik frame on its model's device, as tests/frames' rig builds it, whose settings
// page is driven by hand: what reaches the device's bus is recorded with the channel mirrors as
// they stood when it arrived, and what the page hands the frame's sendMidi with its source.

#include "support/gui/ControlGestures.h"
#include "support/gui/ZelkaDravikFrameRig.h"

#include "core/shared/QVT_Sysex_Constants.h"
#include "core/trees/QVT_Tree_Ids.h"
#include "editor/controls/ZelkaButton.h"
#include "editor/controls/ZelkaTextSlider.h"
#include "pages/settings/ZelkaDravikSettingsPages.h"
#include "support/MessagePump.h"

struct ZelkaDravikSettingsRig : ZelkaDravikFrameRig
{
    /** One message that reached the bus, with the channel the device and the state held then. */
    struct Arrival
    {
        juce::String hex;
        int deviceChannel, stateChannel;
    };

    explicit ZelkaDravikSettingsRig (int modelId)
        : ZelkaDravikFrameRig (modelId, &makeSourceNotingFrame)
    {
        probe.callback = [this] (const juce::MidiMessage& message)
        {
            sent.push_back (hexOf (message));
            arrivals.push_back ({ hexOf (message), handle.midiChannel, state().midiChannel });
        };
    }

    ZelkaDravikSettingsPage& page() { return frame->getSettingsPage(); }

    /** The settings SysEx for this model: F0, the maker, the model byte, the payload, F7, in hex. */
    juce::String sysExHex (const std::vector<int>& payload) const { return hexOf (sysEx (payload)); }

    juce::MidiMessage sysEx (const std::vector<int>& payload) const
    {
        juce::Array<juce::uint8> body;
        for (const auto byte : QVT_Sysex::manufacturerId)
            body.add ((juce::uint8) byte);
        body.add ((juce::uint8) frame->getFrameModel().modelId);
        for (const auto byte : payload)
            body.add ((juce::uint8) byte);
        return juce::MidiMessage::createSysExMessage (body.getRawDataPointer(), body.size());
    }

    /** The sources the page handed the frame's sendMidi, in order (empty for the device route). */
    std::vector<std::pair<juce::String, int>> takeSources() { return std::exchange (sentSources().sources, {}); }

    juce::Component& control (const char* caption)
    {
        auto* found = page().findControl (caption);
        EXPECT_NE (found, nullptr) << caption;
        return *found;
    }

    juce::Button& toggle (const char* caption) { return dynamic_cast<juce::Button&> (control (caption)); }
    ZelkaTextSlider& slider (const char* caption) { return dynamic_cast<ZelkaTextSlider&> (control (caption)); }
    juce::String textOf (const char* caption) { return slider (caption).getValueLabel().getText(); }

    /** The user moves a text slider to `value`. */
    void move (const char* caption, int value) { slider (caption).setValue (value, juce::sendNotificationSync); }

    juce::ValueTree discovery() const { return device->getState().getChildWithName (QVT_Tree_Ids::discovery); }

    std::vector<Arrival> arrivals;
};
