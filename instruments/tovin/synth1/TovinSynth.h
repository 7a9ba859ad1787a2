#pragma once

#include "core/devices/QVT_Sent_By_Others.h"
#include "core/handle/MidiDevice.h"
#include "instruments/state/AnswerGate.h"
#include "instruments/tovin/synth1/TovinSynthPresetReports.h"

#include <juce_data_structures/juce_data_structures.h>

#include <array>
#include <memory>

/** The first Tovin synthesizer's state object: decodes its patch dumps, patch names, firmware
    version and MIDI channel, keeps two images of the 32 patch parameters for the editor frame, and
    makes the instrument a unit of the poly chain for as long as it lives (the first unit creates
    the chain, the last one deletes it).

    It follows the device tree's `Discovery` child: `LegacyPolyMaster` "True" makes this unit's
    patch the chain's, and a change of `Stable` re-sends the chain's patch. Message thread. */
class TovinSynth final : public MidiDeviceState, public QVT_Sent_By_Others, private juce::ValueTree::Listener
{
public:
    static constexpr int modelId = 100;
    static constexpr int patchSize = 32;

    /** `name` is the display name the handle gives ("TOVIN SYNTH"); `tree` is the device tree
        (only its `Discovery` child is used). The unit that creates the chain hands it its
        handle's clock, which times the chain's notes. */
    TovinSynth (MidiDevice& device, const juce::String& name, juce::ValueTree tree);
    ~TovinSynth() override;

    void handleSysEx (juce::MidiMessage message) override;

    /** What the instrument still owes: the bank fetch's presets and the pages' name lists. A dump
        or name is matched by its preset number, so one that answers a gone page or comes past its
        wait changes nothing and never moves a later fetch on. */
    OwedAnswers* owedAnswers() override { return &answers.ledger(); }

    /** The source a name of an asked-for name list reaches the editor with. Any other name report
        (the instrument's own, right after its dump, or one nobody asked for) names its current
        preset and comes with its length as usual. */
    static constexpr int nameListSource = 0x1000;
    /** The source of the name the instrument sends back for a store a page awaits it for
        (`OwedAnswers::Kind::storedName`): a name of the slot stored with no dump before it. */
    static constexpr int storeEchoSource = 0x1001;

    /** How long a bank fetch waits for each preset's dump and name. */
    static constexpr int fetchAnswerTimeoutMs = 2000;

    /** Told of each preset the bank fetch asked for as its name arrives (its values, when a whole
        dump came first, are then in `getTransferDump`). */
    struct BankFetchListener
    {
        virtual ~BankFetchListener() = default;
        virtual void presetFetched (int patch, const juce::String& name) = 0;
        /** The preset asked for last did not arrive within `fetchAnswerTimeoutMs`. */
        virtual void presetsStoppedArriving() {}
    };

    void setSecondImageActive (bool active) { secondImageActive = active; }
    bool isSecondImageActive() const { return secondImageActive; }

    /** The values of each preset dumped while the handle's bank transfer runs, by patch number 0 to
        15 in patch CC table order; empty where no whole dump arrived. The preset page empties the
        store when it starts a bank fetch. */
    const juce::Array<juce::int16>& getTransferDump (int patch) const;
    /** The number its input port gave the kept dump of `patch` (`QVT_Message_Numbers`): a later
        answer has a higher one. */
    long getTransferDumpNumber (int patch) const;
    void clearTransferDumps();

    /** The preset page starts a bank fetch: the stored dumps are emptied and the handle's preset
        transfer runs, for local bank `bank`, started by the page with source code `source`, which
        then asks for preset 0. Each preset's name asks for the next one. */
    void startBankTransfer (int bank, int source, BankFetchListener& listener);
    /** The bank transfer is over, whole or cut short: what it still awaits is nobody's. */
    void endBankTransfer();
    /** A page sent a program change of `preset` to pick it (not a fetch's question): the instrument
        answers with that preset, which is then current, and owes that answer ahead of any fetch's
        question of it put after, in this instance or another. */
    void pickAsked (int preset) { presets.pickAsked (preset, fetchAnswerTimeoutMs); }
    /** The host's program change (or one forwarded from another port) is a pick like a page's. */
    void sentByOthers (const juce::MidiMessage& message) override
    {
        if (message.isProgramChange())
            pickAsked (message.getProgramChangeNumber());
    }

    /** The handle that owns this object; null while it is being destroyed. */
    MidiDevice* getDevice() const { return device.get(); }

    bool nameExpected = false;
    juce::Array<juce::int16> imageA; // the edit image, patch CC table order
    juce::String patchName { "Patch 0" };
    int patchNumber = 0;
    juce::Array<juce::int16> imageB; // the last dump, and the frame's edits while the second image is active
    int lastType4Value = 0;
    const juce::String displayName;
    juce::String firmwareVersion { "1.0" };

private:
    struct Row;

    void handlePatchDump (const juce::uint8* data, int size);
    void keepTransferDump (const juce::uint8* data, int size);
    void handlePatchName (const juce::uint8* data, int size);
    /** A name report of the preset the instrument plays: the state keeps it and the editor shows it. */
    void showCurrentName (const juce::uint8* data, int size);
    void handleValueReport (const juce::uint8* data, int size);
    void handleReport08 (const juce::uint8* data, int size);
    void handleFirmwareVersion (const juce::uint8* data, int size);
    void handleMidiChannel (const juce::uint8* data, int size);

    void toEditor (const juce::uint8* data, int size, int kind);
    /** The fetch asks the instrument for `patch`. */
    void askForPreset (int patch);
    bool inChainMode() const;
    bool transferRunning() const; // the handle's preset transfer: dumps are not decoded

    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;

    juce::ValueTree discovery;
    juce::WeakReference<MidiDevice> device;
    bool secondImageActive = false;
    std::array<juce::Array<juce::int16>, 16> transferDumps;
    std::array<long, 16> transferDumpNumbers {};
    static constexpr juce::uint8 patchDumpType = 0x02, patchNameType = 0x03;
    AnswerGate answers;
    /** Whose each preset dump and name is, and the bank fetch's questions. */
    TovinSynthPresetReports presets { answers };
    BankFetchListener* fetchListener = nullptr; // while a bank fetch runs

    JUCE_DECLARE_NON_COPYABLE (TovinSynth)
};

/** The state factory's row of model 100 ("TOVIN SYNTH"); `tree` is the device tree. */
std::unique_ptr<MidiDeviceState> createTovinSynthState (MidiDevice& device, const juce::String& displayName,
                                                        juce::ValueTree tree);
