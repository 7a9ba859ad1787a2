#pragma once

#include "core/devices/QVT_Model_Display_Rules.h"
#include "core/midi/QVT_Midi_Device.h"
#include "core/rules/QVT_Display_Rules.h"
#include "core/values/QVTV2_Value_IO.h"
#include "updates/engine/QVT_Updater.h"

/** The base of every instrument device: one object per instrument on a recognised port pair.

    On top of the MIDI device base it runs the connection handshake, which asks the instrument who
    it is, decides whether it runs its application or its bootloader and leads `Discovery` `State`
    from "Connecting" to "Running"; it acts on the commands written into `Discovery` (`Stable`,
    `Resync`, `Panic`, `FactoryReset`, `MillisecondSendThrottle`, `Opened`); and it routes every
    accepted message to its value mapping, over its bus and, during an update, to its updater.
    While its `Updater` `State` is anything but "Waiting", what others send (its bus's ports, the
    host) does not reach the instrument.

    The models derive from it: each creates its updater, registers its SysEx handlers and rules and
    classifies the handshake replies (`identify`, `silentInBootloader`). The display functions are
    members, for the models' display rules. Everything runs on the message thread. */
class QVT_Velto_Device : public QVT_Midi_Device, public QVT_Updater::Listener, public QVT_Display_Functions
{
public:
    /** Makes a model's update engine on its device tree. */
    using UpdaterMaker = std::unique_ptr<QVT_Updater> (*) (juce::ValueTree deviceTree);

    /** The maker of the engine class `Updater`. */
    template <typename Updater>
    static UpdaterMaker updaterOf()
    {
        return [] (juce::ValueTree tree) { return std::unique_ptr<QVT_Updater> (std::make_unique<Updater> (tree)); };
    }

    /** The device owns the engine `makeUpdater` makes (none for a null maker). The handshake
        starts with `connect`; a tree without ports primes a reflash at once. */
    QVT_Velto_Device (juce::ValueTree deviceTree, UpdaterMaker makeUpdater,
                      const QVT_Midi_Context& context = QVT_Midi_Context::system());
    ~QVT_Velto_Device() override;

    /** Forgets everything the device learnt since it was built: the handshake under way (its
        timers, resends and collected replies), a half-read NRPN and the last gesture, and the
        update engine, which is made anew once it has done anything. Ports, bus, value mapping and
        display rules stay, and so does what the send thread still has queued. The tree is the
        caller's to bring back to how it was built, before this call: the device's visible state
        lives there, and restoring it stirs the parts this call then clears. Lets one device take
        many independent conversations, each as if it met a new device. */
    virtual void resetToBuiltState();

    /** Sets `Connected` and starts the handshake, when both port identifiers are known. Called
        again, it starts a new handshake that keeps nothing of the one before. */
    void connect();

    /** Continues on the ports of `fresh`, a new device built for this instrument after it came
        back (rebooted) on new ports; this device keeps its tree, its tab and its updater. */
    void takeOverConnection (QVT_Velto_Device& fresh);

    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;

    /** Accept rule, handshake, routing. */
    void handleMidiMessage (const juce::MidiMessage& message) override;

    /** Replays messages collected during the handshake, in order, each handed out under the
        number its port gave it (`QVT_Message_Numbers`). */
    virtual void handleMessages (juce::Array<juce::MidiMessage>& messages);

    /** 0 no decision yet, 1 application, 2 bootloader; may keep the message in `collected`. */
    virtual int identify (const juce::MidiMessage& message, juce::Array<juce::MidiMessage>& collected) = 0;

    /** True for a model whose bootloader does not answer the identity request. */
    virtual bool silentInBootloader() = 0;

    /** The firmware version the instrument reported ("major.minor"): `Discovery` `Version` once
        known, or else what a firmware-version message among the handshake's replies says (they
        reach the value mapping only once the device is stable); empty when it said none yet. */
    juce::String getReportedVersion() const;

    /** The updater's way to the instrument: sent only while "Updating". */
    void sendToDevice (const juce::MidiMessage& message) override;

    /** An update ended: the instrument, restarted, answers nothing asked of it before or during the
        update (what was asked during it never reached it). */
    virtual void updateEnded() {}

    /** The device now reads and writes on the ports `takeOverConnection` took over, `Discovery`
        naming them, before it reads anything there. */
    virtual void connectionTakenOver() {}

    QVTV2_Value_IO& getValueIO() { return *valueIO; }

protected:
    juce::ValueTree getDiscovery() const { return discovery; }

    /** The update engine; null when the device has none. May be made anew by `resetToBuiltState`. */
    QVT_Updater* getUpdater() const { return updater.get(); }

    /** Null for the models whose trees carry no parameter nodes. */
    RuleBook* getRuleBook() { return valueIO->getRuleBook(); }

    /** The display rules that the Zelka and Dravik models share. */
    void addZelkaDravikCommonRuleBookPages();

    /** A model's own display rules, in table order. */
    template <typename Device>
    void addModelRules (const QVT_Model_Display_Rules<Device>& rows)
    {
        if (auto* book = getRuleBook())
            QVT_Display_Rules::addRules (*book, static_cast<Device&> (*this), rows);
    }

private:
    static constexpr int resendTimerId = 0;
    static constexpr int giveUpTimerId = 1;

    void timerCallback (int timerId);

    void startConnecting();
    void sendIdentityRequest();
    void sendSyncRequest();
    void setFirmwareType (int result);
    void primeReflash();
    void finishConnection();

    /** `identify`, keeping with each message it collects the number it was handed out with. */
    int identifyCollecting (const juce::MidiMessage& message);
    bool accepts (const juce::MidiMessage& message) const;
    void handleIdentityReply (const juce::MidiMessage& message);
    void route (const juce::MidiMessage& message, const juce::String& state);
    /** The MIDI tab switch is on ("All" or "CC") and so wants every message announced. */
    bool tabSwitchFollowsMessages() const;

    void addGenericComplexMessageHandlers();
    bool handleFirmwareVersion (const juce::uint8* data, int size);

    void sendPanic();
    void sendLedAnimation();
    void applySendThrottle();
    void resetCommand (const juce::Identifier& command, const juce::var& resetValue);
    bool hasPortIdentifiers() const;
    void setState (const juce::String& newState);

    std::unique_ptr<QVTV2_Value_IO> valueIO;
    juce::ValueTree discovery;
    UpdaterMaker makeUpdater;
    std::unique_ptr<QVT_Updater> updater;
    juce::ValueTree updaterTree;
    int resendCount = 0;
    int modelId;
    juce::Array<juce::MidiMessage> collectedMessages;
    juce::Array<long> collectedNumbers, replayNumbers;
    std::unique_ptr<QVT_Timer_Source::Timer> resendTimer;
    std::unique_ptr<QVT_Timer_Source::Timer> giveUpTimer;

    JUCE_DECLARE_NON_COPYABLE (QVT_Velto_Device)
};
