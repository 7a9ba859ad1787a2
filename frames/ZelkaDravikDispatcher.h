#pragma once

#include "frames/ZelkaDravikControls.h"
#include "frames/device/ZelkaDravikFrameTables.h"
#include "sequencer/device/SequencerInterface.h"

#include <array>

class UiSection;
class ZelkaDravikState;
class ZelkaDravikModPage;
class ZelkaDravikJoystickPage;
class ZelkaDravikLivePage;
class ZelkaDravikFxPage;
class ZelkaDravikPresetPage;

/** Hands every message a Zelka or Dravik instrument sends to what shows it: the frame's own
    controls (volume, tempo, patch gain, transport, linked sequence, patch name), the pages by the
    model's `ccPageMask`, NRPNs by their parameter number, SysEx replies by their command, and the
    sequencer page through its input listener. It never sends anything: every control is set
    without notification and every page is told the value came from the instrument.

    Message thread only. */
class ZelkaDravikDispatcher
{
public:
    using Role = ZelkaDravikFrameTables::Role;

    /** Who receives. `pages` by role (null: nobody); the typed pages also take their named
        operations (a patch dump releases the joystick lock, ...) and may be null too. */
    struct Receivers
    {
        std::array<UiSection*, ZelkaDravikFrameTables::roleCount> pages {};
        ZelkaDravikModPage* modulation = nullptr;
        ZelkaDravikJoystickPage* joystick = nullptr;
        ZelkaDravikLivePage* live = nullptr;
        ZelkaDravikFxPage* effects = nullptr;
        ZelkaDravikPresetPage* preset = nullptr;
    };

    /** What the dispatcher reads and writes of its frame beyond controls and pages. */
    class Frame
    {
    public:
        virtual ~Frame() = default;
        /** The model's state object, or null while the device or its state is gone. */
        virtual ZelkaDravikState* getModelState() const = 0;
        /** A received CC 52 on a model whose LFO pages own mode bits: the bits 0-2. */
        virtual void lfoModeBitsReceived (int bits) = 0;
    };

    ZelkaDravikDispatcher (const ZelkaDravikFrameTables::Model& model, ZelkaDravikControls& controls,
                           SequencerInterface& sequencer, const Receivers& receivers, Frame& frame);

    /** One message from the instrument (or from the state object, which gives SysEx its own code). */
    void dispatch (const juce::MidiMessage& message, int source);

    /** The receivers from now on: the frame's pages, or a test's recording pages. The frame's
        echoes of what it sends go to these too. */
    void setReceivers (const Receivers& newReceivers) { receivers = newReceivers; }
    const Receivers& getReceivers() const { return receivers; }

    /** Stops all dispatch, echoes included (the receivers are let go): the frame calls it before
        its pages go. */
    void stop()
    {
        stopped = true;
        receivers = {};
    }

    int getTempoCoarse() const { return tempoCoarse; }

private:
    void controlChange (const juce::MidiMessage& message);
    void nrpnController (const juce::MidiMessage& message);
    void nrpnCompleted (const juce::MidiRPNMessage& nrpn);
    void frameParameter (const juce::MidiRPNMessage& nrpn, int parameterLsb, int dataLsb);
    void sysEx (const juce::MidiMessage& message, int source);
    void transport (const juce::MidiMessage& message, int source);

    void toPage (Role role, const juce::MidiMessage& message, int source) const;
    void nrpnToPage (Role role, const juce::MidiRPNMessage& nrpn) const;
    SequencerInterface::InputListener* sequencerPage() const { return sequencer.getInputListener(); }
    /** The name report is one of the list a name request awaits, or a librarian transfer's answer
        (neither while the state is gone). */
    bool namesHeldBack (int messageType, int bank) const;
    /** The message being dispatched answers a librarian transfer: it reports no current sound. */
    bool isAnAnswer() const;

    const ZelkaDravikFrameTables::Model& model;
    ZelkaDravikControls& controls;
    SequencerInterface& sequencer;
    Receivers receivers;
    Frame& frame;
    juce::MidiRPNDetector nrpnDetector;
    int tempoCoarse = ZelkaDravikFrameTables::startTempoCoarse;
    bool stopped = false;

    JUCE_DECLARE_NON_COPYABLE (ZelkaDravikDispatcher)
};
