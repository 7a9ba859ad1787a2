#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

class MidiDevice;

/** What an instrument's editor frame offers to its `MidiDevice`. The frames themselves belong to
    the editors; the handle knows them only through this interface and holds them by weak
    reference, so a deleted frame simply stops receiving. */
class DeviceUiTab
{
public:
    virtual ~DeviceUiTab() = default;

    /** One incoming message and its source tag: 3 for channel messages from the instrument, 1 for
        Start and Stop (state objects pass codes of their own). */
    virtual void receiveMidi (const juce::MidiMessage& message, int source) = 0;

    /** The frame's own weak reference to its device; the frame tests it before each use. */
    virtual void setMidiDevice (juce::WeakReference<MidiDevice> device) = 0;

    /** A control change whose value the device's patch image is to hold, at every position of the
        frame's controller table that carries it. Anything else, and positions beyond the end of
        the image (which the state object sizes from the instrument's dump), are left alone. */
    virtual void storeInPatchImage (const juce::MidiMessage& controlChange) = 0;

    /** The editor itself set this controller's value (the user's edit, a patch loaded from a local
        file): a value of it that the instrument sent before and that has not reached the frame yet
        is out of date and must not land on top. */
    virtual void valueSetInEditor (const juce::MidiMessage& controlChange) { juce::ignoreUnused (controlChange); }

    JUCE_DECLARE_WEAK_REFERENCEABLE (DeviceUiTab)
};
