#pragma once

#include "core/devices/QVT_Sent_By_Others.h"
#include "core/handle/MidiDeviceState.h"
#include "core/time/QVT_Timer_Source.h"
#include "instruments/state/StateSysEx.h"
#include "instruments/tovin/state/TovinRhythmReports.h"
#include "library/device/UploadFinisher.h"

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>

/** Where a control change lives in the rhythm machine's kit: slots 0-4 of each of the eight sounds
    have a control change per sound, slots 5-18 share CC 70-83, which act on the selected sound. */
namespace TovinRhythmKit
{
inline constexpr int soundCount = 8;
inline constexpr int slotsPerSound = 19;
inline constexpr int kitSize = soundCount * slotsPerSound; // 152
inline constexpr int sharedSlotCount = 14;                 // slots 5-18

struct Position
{
    int sound; // -1: the selected sound
    int slot;
};

/** The control change of a kit position. */
int controllerOf (int sound, int slot);

/** The kit position of a control change, or nothing for one outside the kit. */
std::optional<Position> positionOf (int controller);
} // namespace TovinRhythmKit

/** `TovinRhythmKit::positionOf` as the frames and pages ask for it: always a pair, { -1, -1 } for a
    control change outside the kit (any controller above 127 too). */
TovinRhythmKit::Position tovinRhythmCcToKitPosition (unsigned int controller);

/** The state object of the Tovin rhythm machine: decodes its kit, pattern, animation, name,
    sample-slot, mute, firmware and channel messages; keeps the kit, two sets of pattern steps and
    animation lanes and the sample slots that the rhythm editor reads and writes; turns kit and
    pattern dumps into control changes; and, while a preset transfer runs (the `MidiDevice`'s
    `rhythmTransfer`), steps the instrument through its kits and patterns.

    Message thread only; the owning `MidiDevice` outlives it. */
class TovinRhythm final : public MidiDeviceState, public QVT_Sent_By_Others
{
public:
    static constexpr int trackCount = 8;
    static constexpr int stepCount = 16;
    static constexpr int laneCount = 4;
    static constexpr int animationSize = 80; // 4 lanes x 16 steps, then 4 settings x 4 lanes
    static constexpr int sampleSlotCount = 64;

    using Kit = std::array<juce::uint8, TovinRhythmKit::kitSize>;
    using StepFlags = std::array<std::array<juce::uint8, stepCount>, trackCount>;
    using AnimationBlock = std::array<juce::uint8, animationSize>;

    TovinRhythm (MidiDevice& owner, const juce::String& displayName);
    ~TovinRhythm() override;

    void handleSysEx (juce::MidiMessage message) override;
    /** Keeps the track the instrument chose (CC 95), which a kit it reports puts back after its
        sounds: it is the instrument's whether or not an editor has heard it yet. */
    void heardControlChange (const juce::MidiMessage& controlChange) override;

    /** How long a preset transfer may go without a dump message before it is given up. */
    static constexpr int transferStallMs = TovinRhythmReports::answerWaitMs;

    /** The code a name of a librarian's list reaches the editor with: it names its slot and moves
        no selection. */
    static constexpr int nameListSource = 0x1000;
    /** The code the name a page's store brings back reaches the editor with: it names the slot
        stored and moves no selection. */
    static constexpr int storeEchoSource = 0x1001;
    /** The code a "stored" reply reaches the editor with when it answers the store a page is
        waiting for (the slot it names is that store's). */
    static constexpr int storeAnswerSource = 0x1002;

    /** What a page asks when it stores its item in the instrument's pattern (kind 0) or kit (kind
        1) `slot`: only the "stored" reply that names that slot answers it. */
    static OwedAnswers::Question storeOf (int kind, int slot)
    {
        return TovinRhythmReports::storeOf (itemOf (kind), slot);
    }

    /** Called when a preset page starts a transfer: an instrument that answers nothing, or a dump
        this object cannot take (a kit of the wrong length, a short animation block), would
        otherwise leave the transfer running for good, and every later kit and pattern would be
        swallowed. Each dump message restarts the wait. */
    void watchTransfer();

    /** What a bank dump brought of one pattern: its 16 packed step bytes and, once it followed,
        its all-lanes block. */
    struct DumpedPattern
    {
        juce::Array<juce::uint8> packedSteps;
        std::optional<AnimationBlock> lanes;
    };

    /** Told of each name a bank dump asked for, as it arrives (the kit or pattern of that number,
        when whole, is then kept). */
    struct DumpListener
    {
        virtual ~DumpListener() = default;
        virtual void dumpedName (int slot, const juce::String& name) = 0;
    };

    /** Arms a bank dump of patterns (kind 0) or kits (kind 1) meant for local bank `bank`, started
        by the page with code `source`, which then selects slot 0: forgets what an earlier dump
        brought and watches the new one. The instrument is then stepped through its slots; each
        pattern with its all-lanes block and each whole kit is kept by number until the next dump.
        Each step is asked through the ledger of owed answers: only the kit, pattern or name it
        asked for moves the dump on, and what an ended dump was still owed changes nothing. */
    void startDump (int kind, int bank, int source, DumpListener& listener);

    /** A page sends `selection` (a kit's program change or a pattern's select) to pick that item,
        not as a read's question: the instrument answers with it ahead of a read's question of it
        put after, in this instance or another. */
    void pickAsked (const juce::MidiMessage& selection);
    /** The host's selection (or one forwarded from another port) is a pick like a page's. */
    void sentByOthers (const juce::MidiMessage& message) override { pickAsked (message); }
    /** Ends the dump that the page with code `source` started, for a page that goes before it
        ends: what the instrument still sends for it then changes nothing, and nothing is given
        up. */
    void endDump (int source);

    std::map<int, DumpedPattern> dumpedPatterns;
    std::map<int, Kit> dumpedKits;

    /** What the instrument still owes: the sample upload's go-ahead and "stored" answers are
        matched here. */
    OwedAnswers* owedAnswers() override { return &reports.ledger(); }

    /** Takes over the sample upload of a page that goes mid-upload, into `slot`, with what was
        left of the page's wait for its answer, and carries it to its end (`UploadFinisher`): the
        instrument's answers to it stay here. */
    void finishUpload (std::unique_ptr<FileSender> upload, int slot, double waitLeftMs);

    /** The upload a gone page left while it runs, or null. The instrument takes one upload at a
        time: no page starts another meanwhile. */
    UploadFinisher* uploadInFlight() const;

    /** Told when the upload a gone page left ends. */
    struct UploadListener
    {
        virtual ~UploadListener() = default;
        virtual void handedOverUploadEnded (UploadFinisher::Outcome outcome, int code) = 0;
    };
    void addUploadListener (UploadListener* listener) { uploadListeners.add (listener); }
    void removeUploadListener (UploadListener* listener) { uploadListeners.remove (listener); }

    /** Called when a dump was given up for silence (after the transfer ended). */
    std::function<void()> onDumpGivenUp;

    /** The kit byte of a control change (CC 70-83 on `sound`), or 0 for one outside the kit. */
    static juce::uint8 getKitValueForCc (const Kit& kit, int controller, int sound);

    /** Stores a control change's value at its kit position (CC 70-83 on `sound`); a control change
        outside the kit, or a sound outside 0-7, changes nothing. */
    static void setKitValueFromCc (Kit& kit, const juce::MidiMessage& controlChange, int sound);

    /** A lane's 16 step values and its 4 settings, from the set the second-set flag chooses. */
    std::array<juce::uint8, 20> getAnimationLane (int lane) const;

    void clearStep (int track, int step);
    bool isSecondSet() const { return secondSet; }
    void clearSecondSet() { secondSet = false; }

    bool nameExpected = false;
    StepFlags steps {};
    StepFlags secondSteps {};
    juce::Array<juce::uint8> packedPattern;
    int currentPattern = 0;
    bool secondSet = false;
    Kit kit {};
    AnimationBlock animation {};
    AnimationBlock secondAnimation {};
    juce::String kitName { "Kit 0" };
    int currentKit = 0;
    juce::Array<bool> sampleSlots;
    juce::uint16 freeSampleMemory = 0; // 14 bits as the instrument sends them
    juce::uint8 selectedTrack = 0;     // 0-7, or 127 for all tracks
    const juce::String displayName;
    juce::String firmwareVersion { "1.0" };

private:
    using Message = StateSysEx::Message;
    using Rows = std::vector<StateSysEx::Row<TovinRhythm>>;

    void onAnimation (const Message&);
    void onKit (const Message&);
    void onKitName (const Message&);
    void onPattern (const Message&);
    void onPatternName (const Message&);
    void onKitSave (const Message&);
    void onPatternSave (const Message&);
    void onVersion (const Message&);
    void onChannel (const Message&);
    void onSampleSlots (const Message&);
    void onMuteStates (const Message&);
    void onSampleUpload (const Message&);

    using Item = TovinRhythmReports::Item;
    /** The item kind the instrument numbers `kind` in a store or a bank read (0 patterns, 1 kits). */
    static constexpr Item itemOf (int kind) { return kind == 1 ? Item::kit : Item::pattern; }
    void onStored (const Message&, Item);
    /** Hands a name on to whoever it is for; true when it names a slot of the instrument. */
    bool handleName (const Message&, Item);
    void onForward (const Message&);
    void onForwardWhole (const Message&);
    void onSampleDeleted (const Message&);

    bool storeAnimation (const Message&);
    void advanceAnimationTransfer();
    void requestNextKit (int kitNumber);
    void relayKit (const Message&);
    void endTransfer();
    bool transferRunning() const;
    void sendRequest (int type);
    void giveUpStalledTransfer();

    void handedOverUploadEnded (UploadFinisher::Outcome outcome, int code);

    MidiDevice& owner;
    std::unique_ptr<QVT_Timer_Source::Timer> stallTimer;
    TovinRhythmReports reports;                      // whose each report is, with the ledger
    std::unique_ptr<UploadFinisher> finishingUpload; // after the ledger, which it asks
    DumpListener* dumpListener = nullptr;
    juce::ListenerList<UploadListener> uploadListeners;
    static const Rows rows;
};
