#pragma once

#include "app/layout/TovinAppLayoutHelper.h"
#include "core/audio/QVT_Audio_Device_Manager_Plugin.h"
#include "core/shared/QVT_Sysex_Helpers.h"
#include "frames/TovinRhythmFrame.h"
#include "frames/device/TovinRhythmMessages.h"
#include "library/device/KitTransferBuffer.h"
#include "support/gui/ControlGestures.h"
#include "support/gui/TovinSynthRig.h"
#include "support/models/SimulatedDumps.h"

/** The rhythm frame on a legacy rhythm machine with its simulated instrument, at 1200 x 700. What
    the frame sends crosses the virtual port; `fromInstrument` hands the handle a message as the
    device's bus does, so it takes the state object and the frame's dispatcher on its way to the
    pages. Time is the rig's driven clock. */
struct TovinRhythmRig
{
    /** `teach` gives the instrument its replies; everything else it takes silently. */
    explicit TovinRhythmRig (const std::function<void (SimulatedInstrument&)>& teach = {})
    {
        TovinAppLayoutHelper::getInstance();
        kitTransferBuffer = {};
        if (teach)
            teach (state.instrument);
        state.instrument.acceptSilently ([] (const juce::MidiMessage&) { return true; });
        state.handle->setUiListener (&frame);
        frame.setSize (1200, 700);
        // Shown, as in its tab: the kit mixer builds a track's sound page when it is first shown.
        frame.setVisible (true);
    }

    ~TovinRhythmRig() { kitTransferBuffer = {}; }

    TovinRhythm& rhythm() { return *state.state; }
    TovinRhythmPages& pages() { return frame.getPages(); }

    /** What reached the instrument since the last call. */
    std::vector<std::vector<int>> takeReceived()
    {
        return TovinSynthRig::takeReceivedBy (state.instrument, *state.handle);
    }

    /** `number`, when given, is the one the instrument's port gave the message, which another
        instance reads too (`readThere`); none: a message no other instance reads. */
    void fromInstrument (const juce::MidiMessage& message, long number = QVT_Message_Numbers::none)
    {
        const QVT_Message_Numbers::HandingOut handingOut (number);
        state.handle->handleIncoming (message);
    }

    /** Another instance reads the message numbered `number`, as its device's bus hands it over. */
    static void readThere (StateObjectRig::StateRig<TovinRhythm>::Instance& other, const juce::MidiMessage& message,
                           long number)
    {
        const QVT_Message_Numbers::HandingOut handingOut (number);
        other.handle->routeSysExToState (message);
    }

    void advance (double ms) { state.rig.clock.advance (ms); }

    StateObjectRig::StateRig<TovinRhythm> state { SimulatedDumps::rhythmModel };
    QVT_Audio_Device_Manager_Plugin audioDevices;
    TovinRhythmSection frame { state.handle, state.device->getState(), audioDevices };
};

inline juce::MidiMessage rhythmCc (int controller, int value)
{
    return juce::MidiMessage::controllerEvent (1, controller, value);
}

/** The bytes of a rhythm command: F0, the identifier, 66, `type`, `data`, F7. */
inline std::vector<int> rhythmCommandBytes (int type, std::initializer_list<int> data)
{
    return DeviceProbe::bytesOf (TovinRhythmMessages::command (type, data));
}

/** The bytes of the LED animation the machine plays after a save. */
inline const std::vector<int> ledAnimation { 0xF0, 0x00, 0x51, 0x56, 0x66, 0x06, 0x1A, 0x32, 0x05, 0xF7 };
