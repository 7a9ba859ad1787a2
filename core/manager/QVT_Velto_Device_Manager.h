#pragma once

#include "core/audio/QVT_Audio_Activity_Monitor.h"
#include "core/filter/QVT_Midi_Filter.h"
#include "core/host/QVT_Host_Midi_Queue.h"
#include "core/manager/QVT_Returning_Instrument.h"
#include "core/manager/QVT_Velto_Device_Factory.h"
#include "core/midi/QVT_Midi_Device_Manager.h"
#include "core/midi/QVT_Midi_Receiver.h"
#include "core/settings/QVT_Settings_Manager.h"

namespace juce
{
class AudioProcessor;
}

/** Turns detected port pairs into devices and keeps them: an instrument's pair (recognised by the
    device catalogue) becomes the model's device through the factory, any other pair a device whose
    messages may be forwarded to the instruments. Every device's tree sits under the manager tree's
    `Device` child for exactly the device's lifetime.

    It carries out the commands written into its tree and into each device's `Discovery` (refresh,
    forced devices, ignore, disconnect), adopts an instrument that comes back on new ports after an
    update reboot (only the one the update waits for: `QVT_Returning_Instrument`), and forwards host MIDI and the host's
   tempo to the instruments.

    Host MIDI arrives on the host's audio thread: `pushHostBlock` only copies it into a lock-free
    queue, which the message thread drains every few milliseconds, in order. Everything else runs on
    the message thread. */
class QVT_Velto_Device_Manager : public juce::ValueTree::Listener,
                                 public QVT_Midi_Device_Manager,
                                 public QVT_Midi_Receiver::Listener,
                                 private QVT_Host_Midi_Queue::Consumer
{
public:
    struct Options
    {
        /** The standalone application: it owns the audio settings and the activity monitor. */
        bool standalone = false;
        /** No port is ever detected (tests and tools). */
        bool noDetection = false;
        /** The application's processor; only the plug-in build's manager reads it. */
        juce::AudioProcessor* processor = nullptr;
    };

    /** Where the manager's parts meet the outside world; tests hand in virtual ports, a driven clock,
        a folder of their own and an audio device type of their own. */
    struct Environment
    {
        QVT_Midi_Context midi = QVT_Midi_Context::system();
        juce::File settingsFolder = QVT_Settings_Manager::getDefaultFolder();
        /** The standalone application's only audio device type; null offers the platform's. */
        std::function<std::unique_ptr<juce::AudioIODeviceType>()> audioDeviceType;
    };

    explicit QVT_Velto_Device_Manager (Options options);
    QVT_Velto_Device_Manager (Options options, Environment environment);
    ~QVT_Velto_Device_Manager() override;

    // The plug-in build overrides these; here they do nothing. `afterPropertyChanged` runs at the
    // end of every reaction to a property change anywhere in the manager tree.
    virtual void saveState (juce::MemoryBlock&) {}
    virtual void loadState (const void*, int) {}
    virtual void afterPropertyChanged (juce::ValueTree&, const juce::Identifier&) {}

    void devicesAdded (const juce::Array<QVT_Midi_Device_Entry>& entries) override;
    void devicesRemoved (const juce::Array<QVT_Midi_Device_Entry>& entries) override;

    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;

    /** One message towards the instruments: channel messages only, through the switches and filters,
        to every device on the message's channel or in MPE mode. Message thread. */
    void forwardMidiToDevices (const juce::MidiMessage& message, bool bypassForwarding);
    void midiMessageReceived (juce::MidiMessage message) override { forwardMidiToDevices (message, false); }

    /** Audio thread: one block's host MIDI and the play head's tempo and play state. Never blocks,
        never allocates; applied on the message thread shortly after, in order. */
    void pushHostBlock (const juce::MidiBuffer& midi, juce::AudioPlayHead* playHead);

    /** Message thread: applies what the host pushed so far (also run by the manager's own timer). */
    void drainHostMidi();

    QVT_Velto_Device* addVeltoDevice (const QVT_Midi_Device_Entry& entry);
    QVT_Third_Party_Device* registerThirdPartyDevice (const QVT_Midi_Device_Entry& entry);
    QVT_Velto_Device* addForcedDevice (int modelId);
    void removeDevice (juce::ValueTree deviceTree);

    /** The device object whose own tree is this very tree (never matched by port identifiers, so
        two port-less devices of one model stay apart). */
    bool getDeviceForTree (const juce::ValueTree& deviceTree, QVT_Midi_Device*& device) const;
    bool findDeviceTree (const QVT_Midi_Device_Entry& entry, juce::ValueTree& deviceTree) const;
    void handleDeviceRemoved (juce::ValueTree deviceTree);

    /** The instrument of the device whose `Discovery` this is has said which firmware it runs: it
        is the instrument a held device's update waits for (`QVT_Returning_Instrument`), which then
        takes its ports, or it may still be, or it is an instrument of its own. */
    void instrumentIdentified (juce::ValueTree discovery);

    /** True for a device that an update holds while its instrument reboots: its ports are gone and
        it waits for the instrument to come back, on whichever ports, with another firmware. */
    static bool awaitsReturnFromReboot (const juce::ValueTree& deviceTree);

    void setFactory (std::unique_ptr<QVT_Velto_Device_Factory> newFactory);

    juce::ValueTree getStateTree() const { return state; }
    QVT_Audio_Device_Manager& getAudioDeviceManager() { return *audioDeviceManager; }
    QVT_Midi_Filter& getFilter() { return *filter; }
    QVT_Settings_Manager& getSettingsManager() { return *settingsManager; }
    const std::vector<std::unique_ptr<QVT_Velto_Device>>& getDevices() const { return devices; }

    double getHostTempo() const { return bpm; }
    bool isHostPlaying() const { return isPlaying; }

protected:
    /** An identified instrument that no held device takes: in the standalone application it
        becomes a device of its own. */
    virtual void keepAsOwnDevice (juce::ValueTree discovery);
    /** A held device took the ports of its returning instrument. */
    virtual void portsTakenOver (const juce::ValueTree&) {}
    /** Removes the device on a later turn of the message loop; meanwhile it is no candidate for
        anything. */
    void removeDeviceLater (juce::ValueTree deviceTree);

private:
    void hostMidiMessage (const juce::MidiMessage& message) override { forwardMidiToDevices (message, true); }
    void hostTempoChanged (double newBpm) override;
    void hostTransportChanged (bool playing) override { isPlaying = playing; }
    void writeTempoToDevices();

    bool runCommand (juce::ValueTree& tree, const juce::Identifier& property);
    /** `Disconnect` (or else `Ignore`) written into a device's `Discovery`. */
    bool runDiscoveryCommand (juce::ValueTree& discovery, bool disconnect);

    /** Lets every held device take its returning instrument where the rule allows; the devices
        whose ports were taken over. */
    juce::Array<juce::ValueTree> settleReturns();
    /** `removeDevice` without reconsidering the held devices. */
    void removeOnly (juce::ValueTree deviceTree);
    /** After a device went: a held device may now tell its instrument, and a candidate that waited
        for a held device that went is a device of its own. */
    void reconsiderReturns();
    /** Whether a held device may still take this device's instrument. */
    bool mayBeReturning (const juce::ValueTree& deviceTree) const;
    juce::Array<QVT_Returning_Instrument::Device> candidates() const;
    QVT_Returning_Instrument::Held heldAs (const juce::ValueTree& heldTree) const;

    QVT_Midi_Context midi;
    std::unique_ptr<QVT_Midi_Filter> filter;
    std::unique_ptr<QVT_Audio_Device_Manager> audioDeviceManager;
    std::unique_ptr<QVT_Settings_Manager> settingsManager;
    std::unique_ptr<QVT_Audio_Activity_Monitor> audioActivityMonitor;
    juce::ValueTree state;
    juce::ValueTree deviceList;
    std::unique_ptr<QVT_Velto_Device_Factory> factory;
    std::vector<std::unique_ptr<QVT_Velto_Device>> devices;
    std::vector<std::unique_ptr<QVT_Third_Party_Device>> thirdPartyDevices;
    QVT_Host_Midi_Queue hostQueue;
    std::unique_ptr<QVT_Timer_Source::Timer> hostDrainTimer;
    /** Devices that go on a later turn of the message loop. */
    juce::Array<juce::ValueTree> leaving;
    /** Held devices whose instrument came back on the ports it left, in the update under way. */
    juce::Array<juce::ValueTree> returnOnTheirPorts;
    bool adopting = false;
    bool isPlaying = false;
    double bpm = 0.0;
    const bool noDetection;

    JUCE_DECLARE_WEAK_REFERENCEABLE (QVT_Velto_Device_Manager)
    JUCE_DECLARE_NON_COPYABLE (QVT_Velto_Device_Manager)
};
