#pragma once

#include "core/handle/DeviceUiTab.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <vector>

/** Stands between an instrument's `MidiDevice` and its editor frame so that an editor nobody sees
    costs nothing per streamed value. While the frame or its tab is hidden, a plain control change
    from the instrument waits, only the latest value of each controller kept; when both are shown
    again the waiting values reach the frame, in the order their controllers first arrived. Any
    other message (NRPN and RPN parts, channel-mode controllers, notes, SysEx, other sources) first
    hands on what waits and then goes on at once, so the frame still hears every kind of message in
    order and ends with the values it would have shown.

    Holding is off until `holdWhileHidden`: a tab on its own hands every message on at once.
    Message thread (or under the message-manager lock, as `MidiDevice` calls it). */
class HiddenFrameHold : public DeviceUiTab, private juce::ComponentListener
{
public:
    /** `frame` receives; `frameComponent` and `tab` say by their visibility whether it is shown. */
    HiddenFrameHold (DeviceUiTab& frame, juce::Component& frameComponent, juce::Component& tab);
    ~HiddenFrameHold() override;

    /** From now on values wait while the frame or the tab is hidden. */
    void holdWhileHidden();

    /** Hands every waiting value to the frame now. */
    void flush();

    void receiveMidi (const juce::MidiMessage& message, int source) override;
    void setMidiDevice (juce::WeakReference<MidiDevice> device) override;
    void storeInPatchImage (const juce::MidiMessage& controlChange) override;

private:
    static constexpr int keyCount = 16 * 128;

    bool frameShown() const;
    static bool mayWait (const juce::MidiMessage& message, int source);
    void wait (const juce::MidiMessage& message);
    void componentVisibilityChanged (juce::Component&) override;

    DeviceUiTab& frame;
    juce::Component& frameComponent;
    juce::Component& tab;
    bool holding = false;

    /** By channel and controller: the waiting value, or -1. */
    std::array<int, keyCount> waitingValue;
    std::vector<int> waitingKeys;

    JUCE_DECLARE_NON_COPYABLE (HiddenFrameHold)
};
