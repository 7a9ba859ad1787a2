#pragma once

#include "core/handle/DeviceUiTab.h"
#include "core/handle/InstrumentLedgers.h"
#include "core/handle/MidiDeviceState.h"
#include "core/handle/SoundingNotes.h"
#include "core/midi/QVT_Midi_Context.h"
#include "core/midi/QVT_Midi_Network.h"

#include <memory>
#include <vector>

class QVTV2_Value_IO;

/** The editors' handle on one instrument. Editor frames, the model's state object and the poly
    chain send through it and receive from it instead of talking to the device object:

    - sending gives an editor's message the instrument's MIDI channel (or, with MPE, the master
      channel for control changes other than 74 and program changes), mirrors it into the device
      tree through the parameter mapping and puts it on the device's bus, which feeds the send
      thread;
    - receiving routes what the device's bus carries: SysEx to the model's state object, channel
      and transport messages to the editor frame, or to the poly chain for a first-model Tovin
      synthesizer while the chain plays in poly mode;
    - it holds the instrument-wide settings the state objects and editors share.

    Built by a legacy device class, which owns it and puts `getPort()` on its bus. Held by weak
    reference by the editor and the state object. It carries its device's clock and timer source,
    so the state objects and the poly chain keep the device's time.

    Message thread, like the device tree, the bus and the editor it works on: debug builds check it.
    Work on another thread hands its messages over (the Wendra sequence upload queues its chunks for
    the message thread). Only building and destroying the handle may also happen on a thread that
    holds the message-manager lock: a plug-in host may take its plug-in down from its own thread. */
class MidiDevice
{
public:
    /** A preset page's transfer of a bank, shared with the state objects that step the instrument
        through it (the first Tovin synthesizer's and the rhythm machine's). */
    struct PresetTransfer
    {
        bool active = false;
        int model = 0;   // the model byte of the instrument that dumps
        int kind = 0;    // what it dumps: 0 patterns, 1 kits
        int bank = -1;   // the local bank the dump is meant for; -1: none
        int source = -1; // the page source that started it; -1: none
        int slot = -1;   // the slot last received
    };

    /** Message thread, or a thread that holds the message-manager lock. `tree` is handed to the
        state object (only the first Tovin synthesizer's reads it); `context` is the device's, whose
        clock and timers the handle and its state object use (a legacy device always hands in the
        one it was built on). `inputPort`: the identifier of the input port the device reads from
        (`readsFrom`). */
    MidiDevice (int modelId, const juce::String& inputName, const juce::String& outputName, QVTV2_Value_IO& valueIO,
                juce::ValueTree tree, const QVT_Midi_Context& context = QVT_Midi_Context::system(),
                const juce::String& inputPort = {});
    ~MidiDevice();

    /** Message thread. The state object's ledger hears beside those of the handles reading the
        input port with the identifier `inputPort` on the context's port layer: two instruments of
        one model, whose ports share a name, are two instruments, and a device that continues on
        other ports (its instrument came back on new ones) is told so here, to hear beside the
        instances that read them. Without an identifier, the handles of one input name share it. */
    void readsFrom (const juce::String& inputPort);

    /** Message thread: the message with the instrument's channel (a note-off with its note-on's),
        mirrored into the tree through the value mapping and put on the device's bus, whose send
        thread takes it from there. */
    void send (const juce::MidiMessage& message);

    /** Message thread: one message the device's bus carried to this handle. */
    void handleIncoming (juce::MidiMessage message);

    /** Message thread. The instrument restarted (an update ended): its state object's ledger owes
        nothing it asked before (`OwedAnswers::instrumentRestarted`). */
    void instrumentRestarted();

    /** Message thread. Feeds a SysEx message to the state object as if the instrument had sent it;
        only when the message's model byte is this handle's model and the state object exists. */
    void routeSysExToState (juce::MidiMessage message);

    /** To the editor frame, when one is registered and alive. Message thread, unless `lock` is set:
        then the message-manager lock is taken around the call. */
    void notifyUiListener (const juce::MidiMessage& message, int source, bool lock);

    /** Message thread. Tells the editor frame's receiver that the editor set the controller's value
        itself, past what the instrument sent; `send` does so for every control change it sends. */
    void valueSetInEditor (const juce::MidiMessage& controlChange);

    /** Message thread. Registers the editor frame (an empty reference clears it) and hands it this
        handle. */
    void setUiListener (juce::WeakReference<DeviceUiTab> listener);

    /** Work an editor leaves running as it goes (its last paced messages), on this handle's timers
        and sending through it. */
    class Leftover
    {
    public:
        virtual ~Leftover() = default;
        virtual bool hasFinished() const = 0;
    };

    /** Message thread. Keeps `work` until it has finished (found at a later call) or the handle goes. */
    void keepUntilFinished (std::unique_ptr<Leftover> work);

    /** The state objects route their debug texts here; they go nowhere. */
    void logDebugMessage (juce::String) {}

    MidiDeviceState* getState() const { return state.get(); }
    QVT_Midi_Network::Port& getPort() { return port; }
    const QVT_Clock& getClock() const { return clock; }
    QVT_Timer_Source& getTimers() const { return timers; }

    /** The patch-request timer, message thread: an editor starts it when it asks for a patch; when
        it fires before a patch dump arrived, `patchAnswered` is cleared and the timer stops. A state
        object stops it when the dump arrives. */
    void startTimer (int intervalMs);
    void stopTimer();
    bool isTimerRunning() const;

    /** The message as `send` would put it on the wire; exposed for the poly chain. Any thread. */
    juce::MidiMessage withOutgoingChannel (const juce::MidiMessage& message) const;

    /** The settings pages' writes of the instrument-wide channel settings that `send` reads; the
        state objects keep their own copies. Message thread. */
    void setMidiChannel (int channel) { midiChannel = channel; }
    void setMpe (bool enabled, int masterChannel, int channels)
    {
        mpeEnabled = enabled;
        mpeMasterChannel = masterChannel;
        mpeChannels = channels;
    }

    const int modelId;
    const juce::String inputName, outputName;
    int deviceIndex = -1;
    bool stateReported = false;
    bool patchAnswered = true;
    bool channelInputHeld = false; // while set, channel messages from the instrument stop here
    PresetTransfer presetTransfer;
    int midiChannel = 1;
    bool mpeEnabled = false;
    int mpeMasterChannel = 1;
    int mpeChannels = 1;
    int polyNote = -1;
    juce::uint32 polyNoteTime;

private:
    bool isFirstTovinSynth() const;
    bool hasStateModel() const;
    bool goesToPolyChain() const;

    void timerCallback();

    const QVT_Midi_Port_Layer& ports;
    QVT_Clock& clock;
    QVT_Timer_Source& timers;
    std::unique_ptr<QVT_Timer_Source::Timer> timer;
    QVT_Midi_Network::Port port;
    QVTV2_Value_IO& valueIO;
    juce::WeakReference<DeviceUiTab> uiListener;
    std::unique_ptr<MidiDeviceState> state;
    /** Its state object's ledger among the others of this instrument in this process. */
    std::unique_ptr<InstrumentLedgers::Membership> ledgerMembership;
    std::vector<std::unique_ptr<Leftover>> leftovers;
    SoundingNotes soundingNotes;

    JUCE_DECLARE_WEAK_REFERENCEABLE (MidiDevice)
    JUCE_DECLARE_NON_COPYABLE (MidiDevice)
};
