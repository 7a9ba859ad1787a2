#include "instruments/tovin/state/TovinRhythm.h"

#include "core/shared/QVT_Controller_Messages.h"
#include "core/shared/QVT_Sysex_Helpers.h"
#include "instruments/decoding/QVT_Received_Sysex.h"
#include "library/device/RhythmSampleMessages.h"

namespace
{
constexpr int rhythmModel = 0x66;
constexpr int rhythmDataOffset = 7;
constexpr int lastKitNumber = 7;
constexpr int lastPatternNumber = 15;
constexpr int transferSlotCount = 16;

// Animation codes in byte 6 and the whole message each needs.
constexpr int singleValueLastCode = 3;
constexpr int singleValueSize = 10; // offset, value
constexpr int laneCode = 0x40;
constexpr int laneSize = 28; // 16 steps, 4 settings
constexpr int settingCount = 4;
constexpr int allLanesCode = 0x7F;
constexpr int allLanesSize = 88; // 80 bytes

constexpr int patternSize = 40; // 8 tracks x 4 bytes of 4 steps
constexpr int muteStatesSize = 15;
constexpr int sampleFlagsOffset = 8;
constexpr int flagsPerByte = 7;

constexpr int selectSoundCc = 95;
constexpr int patternSelectCc = 0;
constexpr int firstStepCc = 102;
constexpr int muteCc = 118;
constexpr int stepSetBit = 0x40;

constexpr int firstSlotControllers[] = { 9, 17, 25, 44, 52 }; // slots 0-4, plus the sound
constexpr int firstSharedController = 70;                     // slots 5-18

juce::MidiMessage rhythmStateControlChange (int controller, int value)
{
    return QVT_Controller_Messages::controlChange (1, controller, value);
}

int laneSettingIndex (int setting, int lane) { return 64 + 4 * setting + lane; }

/** A lane value message names a setting by its base position (0x40, 0x44, 0x48, 0x4C) whatever
    the lane; the setting belongs in the lane's own slot, as the lane shows it. Step values carry
    their own position. */
int laneValueSlot (int lane, int offset)
{
    constexpr int stepBytes = TovinRhythm::laneCount * TovinRhythm::stepCount;
    return offset < stepBytes ? offset : laneSettingIndex ((offset - stepBytes) / TovinRhythm::laneCount, lane);
}
} // namespace

namespace TovinRhythmKit
{
int controllerOf (int sound, int slot)
{
    constexpr int perSoundSlots = (int) std::size (firstSlotControllers);
    return slot < perSoundSlots ? firstSlotControllers[slot] + sound : firstSharedController + slot - perSoundSlots;
}

std::optional<Position> positionOf (int controller)
{
    constexpr int perSoundSlots = (int) std::size (firstSlotControllers);

    for (int slot = 0; slot < perSoundSlots; ++slot)
        if (controller >= firstSlotControllers[slot] && controller < firstSlotControllers[slot] + soundCount)
            return Position { controller - firstSlotControllers[slot], slot };

    if (controller >= firstSharedController && controller < firstSharedController + sharedSlotCount)
        return Position { -1, perSoundSlots + controller - firstSharedController };

    return std::nullopt;
}
} // namespace TovinRhythmKit

TovinRhythmKit::Position tovinRhythmCcToKitPosition (unsigned int controller)
{
    constexpr TovinRhythmKit::Position none { -1, -1 };

    if (controller > 127)
        return none;

    return TovinRhythmKit::positionOf ((int) controller).value_or (none);
}

// clang-format off
const TovinRhythm::Rows TovinRhythm::rows {
    { { 0x1C }, QVT_Received_Sysex::oneValueSize, &TovinRhythm::onAnimation },
    { { 0x0D }, QVT_Received_Sysex::oneValueSize, &TovinRhythm::onKit },
    { { 0x0E }, QVT_Received_Sysex::oneValueSize, &TovinRhythm::onKitName },
    { { 0x0B }, patternSize, &TovinRhythm::onPattern },
    { { 0x0C }, QVT_Received_Sysex::oneValueSize, &TovinRhythm::onPatternName },
    { { 0x12 }, StateSysEx::headerSize, &TovinRhythm::onKitSave },
    { { 0x11 }, StateSysEx::headerSize, &TovinRhythm::onPatternSave },
    { { 0x09 }, QVT_Received_Sysex::twoValueSize, &TovinRhythm::onVersion },
    { { 0x0A }, QVT_Received_Sysex::oneValueSize, &TovinRhythm::onChannel },
    { { 0x17, 0x1E }, StateSysEx::headerSize, &TovinRhythm::onForward },
    { { 0x64 }, StateSysEx::headerSize, &TovinRhythm::onSampleUpload },
    { { 0x19 }, StateSysEx::headerSize, &TovinRhythm::onForwardWhole },
    { { 0x1B }, StateSysEx::headerSize, &TovinRhythm::onSampleDeleted },
    { { 0x18 }, QVT_Received_Sysex::twoValueSize, &TovinRhythm::onSampleSlots },
    { { 0x1D }, muteStatesSize, &TovinRhythm::onMuteStates },
};
// clang-format on

TovinRhythm::TovinRhythm (MidiDevice& ownerToUse, const juce::String& name)
    : displayName (name)
    , owner (ownerToUse)
    , stallTimer (ownerToUse.getTimers().createTimer ([this] { giveUpStalledTransfer(); }))
    , owed (ownerToUse.getClock())
{
}

TovinRhythm::~TovinRhythm() = default;

void TovinRhythm::handleSysEx (juce::MidiMessage message)
{
    // An ended upload is let go here, never from inside its own ending.
    if (finishingUpload != nullptr && finishingUpload->hasEnded())
        finishingUpload.reset();

    owed.messageArrives(); // a neighbour asking twice about this message is answered alike
    StateSysEx::dispatch (*this, rows, message, "TovinRhythm");

    if (transferRunning())
        watchTransfer();
    else
        stallTimer->stop();
}

void TovinRhythm::heardControlChange (const juce::MidiMessage& controlChange)
{
    if (controlChange.isControllerOfType (selectSoundCc))
        selectedTrack = (juce::uint8) controlChange.getControllerValue();
}

void TovinRhythm::watchTransfer() { stallTimer->start (transferStallMs); }

void TovinRhythm::startDump (int kind, int bank, int source, DumpListener& listener)
{
    auto& transfer = owner.presetTransfer;
    transfer.active = true;
    transfer.model = rhythmModel;
    transfer.kind = kind;
    transfer.bank = bank;
    transfer.source = source;
    transfer.slot = -1;
    dumpedPatterns.clear();
    dumpedKits.clear();
    dump = std::make_unique<OwedAnswers::Asker> (owed);
    dumpListener = &listener;
    askForItem (0);
    watchTransfer();
}

void TovinRhythm::askForItem (int slot)
{
    using Kind = OwedAnswers::Kind;
    const bool kits = owner.presetTransfer.kind == 1;
    const int last = kits ? lastKitNumber : lastPatternNumber;
    if (slot <= last)
        dump->ask ({ kits ? Kind::patch : Kind::sequence, OwedAnswers::any, slot }, transferStallMs);
    else
    {
        // An item's own name came before the names asked for now, if it brought one.
        dueNameOf (kits ? Kind::patchNames : Kind::sequenceNames).reset();
        dump->askInOrder ({ kits ? Kind::patchNames : Kind::sequenceNames, OwedAnswers::any, 0 }, last,
                          transferStallMs);
    }
}

bool TovinRhythm::isDumps (const OwedAnswers::Match& match) const
{
    return match.belongsToAPage() && dump != nullptr && match.askerId == dump->id();
}

void TovinRhythm::finishUpload (std::unique_ptr<FileSender> upload, int slot, int waitingFor)
{
    jassert (uploadInFlight() == nullptr); // the page started none while one ran
    finishingUpload = std::make_unique<UploadFinisher> (std::move (upload), slot, owed, waitingFor, owner.getTimers(),
                                                        [this] (UploadFinisher::Outcome outcome, int code)
                                                        { handedOverUploadEnded (outcome, code); });
}

UploadFinisher* TovinRhythm::uploadInFlight() const
{
    return finishingUpload != nullptr && !finishingUpload->hasEnded() ? finishingUpload.get() : nullptr;
}

void TovinRhythm::handedOverUploadEnded (UploadFinisher::Outcome outcome, int code)
{
    if (outcome == UploadFinisher::Outcome::stored)
    {
        const int slot = finishingUpload->getSlot();
        while (sampleSlots.size() <= slot)
            sampleSlots.add (false);
        sampleSlots.set (slot, true);
    }
    uploadListeners.call ([=] (UploadListener& l) { l.handedOverUploadEnded (outcome, code); });
}

void TovinRhythm::endDump (int source)
{
    if (!transferRunning() || owner.presetTransfer.source != source)
        return;

    stallTimer->stop();
    endTransfer();
}

void TovinRhythm::giveUpStalledTransfer()
{
    stallTimer->stop();
    if (!transferRunning())
        return;

    juce::Logger::writeToLog ("Rhythm transfer stalled: no dump for " + juce::String (transferStallMs) +
                              " ms after slot " + juce::String (owner.presetTransfer.slot) + ", given up");
    endTransfer();
    if (onDumpGivenUp)
        onDumpGivenUp();
}

bool TovinRhythm::transferRunning() const { return owner.presetTransfer.active; }

void TovinRhythm::endTransfer()
{
    auto& transfer = owner.presetTransfer;
    transfer.active = false;
    transfer.model = 0;
    transfer.source = -1;
    transfer.bank = -1;
    dump.reset(); // what it still awaits is nobody's now
    dumpListener = nullptr;
}

// F0, identifier, 66, type, 7F, F7: "send the rest" after the last kit or pattern.
void TovinRhythm::sendRequest (int type)
{
    juce::Array<juce::uint8> body;
    QVT_Shared::writeSysExHeader (body, rhythmModel);
    body.add ((juce::uint8) type);
    body.add (0x7F);
    owner.send (juce::MidiMessage::createSysExMessage (body.getRawDataPointer(), body.size()));
}

//==============================================================================
void TovinRhythm::onAnimation (const Message& message)
{
    const bool allLanes = message.at (6) == allLanesCode;
    const auto pattern = std::exchange (lastPattern, std::nullopt);
    const auto patternOwner = allLanes ? ownerOfLanes (pattern) : OwedAnswers::Match {};
    if (patternOwner.owner == OwedAnswers::Owner::orphan)
        return;

    if (!storeAnimation (message))
        return;

    if (allLanes && isDumps (patternOwner))
    {
        const auto dumped = dumpedPatterns.find (owner.presetTransfer.slot);
        if (dumped != dumpedPatterns.end())
            dumped->second.lanes = animation;
        advanceAnimationTransfer();
        return;
    }

    if (!transferRunning())
        owner.notifyUiListener (message.message, message.size, true);
}

// An all-lanes block follows its pattern and belongs to whoever that pattern was for; one with no
// pattern before it answers the pattern a running dump asked for (a pattern the instrument sends
// as its lanes alone).
OwedAnswers::Match TovinRhythm::ownerOfLanes (const std::optional<OwedAnswers::Match>& pattern)
{
    if (pattern.has_value())
        return *pattern;
    if (dump == nullptr)
        return {};
    return owed.take ({ OwedAnswers::Kind::sequence, OwedAnswers::any, owner.presetTransfer.slot });
}

/** Stores what the message carries; false (and nothing stored or passed on) when it is shorter
    than its code's layout. */
bool TovinRhythm::storeAnimation (const Message& message)
{
    const int code = message.at (6);
    const auto tooShort = [&] (int needed)
    {
        if (message.size >= needed)
            return false;

        juce::Logger::writeToLog ("[TovinRhythm] dropped an animation message of " + juce::String (message.size) +
                                  " bytes, " + juce::String (needed) + " needed");
        return true;
    };

    if (code <= singleValueLastCode)
    {
        if (tooShort (singleValueSize))
            return false;

        const int offset = message.at (7);
        if (offset < animationSize)
            (secondSet ? secondAnimation : animation)[(size_t) laneValueSlot (code, offset)] =
                (juce::uint8) message.at (8);
    }
    else if (code >= laneCode && code < laneCode + laneCount)
    {
        if (tooShort (laneSize))
            return false;

        const int lane = code - laneCode;
        for (auto* block : { &animation, &secondAnimation })
        {
            for (int step = 0; step < stepCount; ++step)
                (*block)[(size_t) (stepCount * lane + step)] = (juce::uint8) message.at (rhythmDataOffset + step);

            for (int setting = 0; setting < settingCount; ++setting)
                (*block)[(size_t) laneSettingIndex (setting, lane)] =
                    (juce::uint8) message.at (rhythmDataOffset + stepCount + setting);
        }
    }
    else if (code == allLanesCode)
    {
        if (tooShort (allLanesSize))
            return false;

        for (int i = 0; i < animationSize; ++i)
            animation[(size_t) i] = secondAnimation[(size_t) i] = (juce::uint8) message.at (rhythmDataOffset + i);
    }

    return true;
}

// Each pattern's animation moves the transfer on to the next pattern, and after the last to the
// pattern names.
void TovinRhythm::advanceAnimationTransfer()
{
    auto& slot = owner.presetTransfer.slot;
    ++slot;
    askForItem (slot);

    if (slot < transferSlotCount)
        owner.send (rhythmStateControlChange (patternSelectCc, slot));
    else
        sendRequest (0x0F);
}

void TovinRhythm::onKit (const Message& message)
{
    kitNameDue.reset(); // the next kit comes after the name of the one before, if it brings one
    const auto match = owed.take ({ OwedAnswers::Kind::patch, OwedAnswers::any, message.at (6) });
    if (match.owner == OwedAnswers::Owner::orphan)
        return; // asked for by a dump that has ended
    if (!isDumps (match))
    {
        kitNameDue = DueName { message.at (6), NameOwner::instrument };
        relayKit (message);
        return;
    }

    const int kitBytes = message.size - rhythmDataOffset - 1;
    if (kitBytes != TovinRhythmKit::kitSize)
    {
        juce::Logger::writeToLog ("[MidiDevice] Got incorect KitData Sysex from Rhythm");
        return;
    }

    auto& dumped = dumpedKits[message.at (6)];
    for (int i = 0; i < kitBytes; ++i)
        dumped[(size_t) i] = (juce::uint8) (message.at (rhythmDataOffset + i) & 0x7F);

    for (int i = 0; i < kitBytes; ++i)
        owner.logDebugMessage (juce::String (i / TovinRhythmKit::slotsPerSound) + " - " +
                               juce::String (i % TovinRhythmKit::slotsPerSound) + " - " +
                               juce::String (message.at (rhythmDataOffset + i)));

    requestNextKit (message.at (6));
}

void TovinRhythm::requestNextKit (int kitNumber)
{
    askForItem (kitNumber + 1);
    if (kitNumber < lastKitNumber)
        owner.send (juce::MidiMessage::programChange (1, kitNumber + 1));
    else
        sendRequest (0x10);
}

void TovinRhythm::relayKit (const Message& message)
{
    currentKit = message.at (6);
    owner.notifyUiListener (juce::MidiMessage::programChange (1, currentKit & 0x7F), 2, false);

    // The editor records each sound's select below as the chosen track: the musician's goes back after.
    const auto chosenTrack = selectedTrack;

    const int kitBytes = juce::jmin (message.size - rhythmDataOffset - 1, TovinRhythmKit::kitSize);
    int previousSound = -1;

    for (int i = 0; i < kitBytes; ++i)
    {
        const int sound = i / TovinRhythmKit::slotsPerSound;
        const int slot = i % TovinRhythmKit::slotsPerSound;

        if (sound != previousSound)
            owner.notifyUiListener (rhythmStateControlChange (selectSoundCc, sound), 3, true);

        previousSound = sound;
        const auto value = (juce::uint8) message.at (rhythmDataOffset + i);
        kit[(size_t) i] = value;
        owner.notifyUiListener (rhythmStateControlChange (TovinRhythmKit::controllerOf (sound, slot), value), 3, true);
    }

    owner.notifyUiListener (rhythmStateControlChange (selectSoundCc, chosenTrack), 3, true);
}

std::optional<TovinRhythm::DueName>& TovinRhythm::dueNameOf (OwedAnswers::Kind list)
{
    return list == OwedAnswers::Kind::patchNames ? kitNameDue : patternNameDue;
}

// Whose a kit's or pattern's name is, told here alone:
// - A report that brings its slot's name after it (the instrument's own kit, or its pattern and
//   lanes; the reply to a page's store) owns the next name of its kind if it names that slot,
//   whatever other messages come between, up to the next item of its kind or the names a bank read
//   asks for. An answer to a selection brings no name: its slot's next name, should it come, is the
//   instrument's report of that slot again.
// - A list asked for in slot order (a librarian's, or a bank read's names) owns only its next slot
//   while it is open; a gone page's changes nothing. Another instance's list on the same instrument
//   names its slots here too, as a list: it moves no selection.
// - A whole list's copy (the instrument answers twice, or answers two instances' requests) begins
//   at its first slot right after the list's last name and goes on in slot order, each name within
//   a list's wait of the one before.
// - Any other name is the instrument's report of the slot the musician picked: a list that ended
//   before its last slot takes no more names.
TovinRhythm::NameOwner TovinRhythm::ownerOfName (const Message& message, OwedAnswers::Kind list, int lastSlot)
{
    const int slot = message.at (6);
    auto& copy = list == OwedAnswers::Kind::patchNames ? kitListCopy : patternListCopy;
    const auto due = std::exchange (dueNameOf (list), std::nullopt);
    if (due.has_value() && due->slot == slot)
    {
        copy.next = ListCopy::none;
        return due->owner;
    }

    const auto now = owner.getClock().nowMs();
    const auto goesOn = [&] (NameOwner who)
    {
        // After a list's last name its copy may follow.
        copy = { slot == lastSlot ? 0 : ListCopy::none, now };
        return who;
    };
    const auto match = owed.take ({ list, OwedAnswers::any, slot }, slot == lastSlot);
    if (match.owner == OwedAnswers::Owner::orphan)
        return goesOn (NameOwner::nobodyNow);
    if (isDumps (match))
        return goesOn (NameOwner::bankRead);
    const OwedAnswers::BytesView bytes (message.message.getRawData(), (size_t) message.message.getRawDataSize());
    if (match.belongsToAPage() || owed.isAskedElsewhere ({ list, OwedAnswers::any, slot }, bytes))
        return goesOn (NameOwner::list);

    const auto copies =
        slot == copy.next && now - copy.heardAtMs <= (slot == 0 ? ListCopy::beginsWithinMs : transferStallMs);
    if (!copies)
    {
        copy.next = ListCopy::none;
        return NameOwner::instrument;
    }
    copy = { slot == lastSlot ? ListCopy::none : slot + 1, now };
    return NameOwner::list;
}

bool TovinRhythm::handleName (const Message& message, OwedAnswers::Kind list, int lastSlot)
{
    const int slot = message.at (6);
    switch (ownerOfName (message, list, lastSlot))
    {
        case NameOwner::bankRead:
            dumpListener->dumpedName (slot, message.textFrom (rhythmDataOffset));
            if (slot == lastSlot)
                endTransfer();
            return false;
        case NameOwner::nobodyNow:
            return false;
        case NameOwner::list:
            owner.notifyUiListener (message.message, nameListSource, false);
            return true;
        case NameOwner::storedItem:
            owner.notifyUiListener (message.message, storeEchoSource, false);
            return true;
        case NameOwner::instrument:
            break;
    }
    StateSysEx::forward (owner, message);
    return true;
}

void TovinRhythm::onKitName (const Message& message)
{
    if (handleName (message, OwedAnswers::Kind::patchNames, lastKitNumber) && message.at (6) == currentKit)
        kitName = message.textFrom (rhythmDataOffset);
}

void TovinRhythm::onPattern (const Message& message)
{
    const int pattern = message.at (6);
    const auto stepIsSet = [&message] (int track, int step)
    { return (message.at (rhythmDataOffset + 4 * track + step / 4) >> (3 - step % 4)) & 1; };

    patternNameDue.reset(); // the next pattern comes after the name of the one before, if it brings one
    const auto match = owed.take ({ OwedAnswers::Kind::sequence, OwedAnswers::any, pattern });
    lastPattern = match;
    if (match.owner == OwedAnswers::Owner::orphan)
        return; // asked for by a dump that has ended
    if (isDumps (match))
    {
        juce::Logger::writeToLog ("Got Pattern : " + juce::String (pattern));
        juce::uint8 flags[trackCount * stepCount];

        for (int track = 0; track < trackCount; ++track)
            for (int step = 0; step < stepCount; ++step)
                flags[track * stepCount + step] = (juce::uint8) stepIsSet (track, step);

        QVT_Shared::packFlagBytes (flags, packedPattern);
        owner.presetTransfer.slot = pattern;
        dumpedPatterns[pattern] = { packedPattern, std::nullopt };
        return;
    }

    patternNameDue = DueName { pattern, NameOwner::instrument };
    currentPattern = pattern;
    owner.notifyUiListener (rhythmStateControlChange (patternSelectCc, pattern), 3, true);

    for (int track = 0; track < trackCount; ++track)
    {
        for (int step = 0; step < stepCount; ++step)
        {
            const auto set = (juce::uint8) stepIsSet (track, step);
            steps[(size_t) track][(size_t) step] = secondSteps[(size_t) track][(size_t) step] = set;
            owner.notifyUiListener (rhythmStateControlChange (firstStepCc + track, step | (set ? stepSetBit : 0)), 3,
                                    true);
        }
    }
}

void TovinRhythm::onPatternName (const Message& message)
{
    if (nameExpected)
        owner.stateReported = true;

    handleName (message, OwedAnswers::Kind::sequenceNames, lastPatternNumber);
}

void TovinRhythm::onKitSave (const Message& message) { onStored (message, 1); }

void TovinRhythm::onPatternSave (const Message& message) { onStored (message, 0); }

// A store's progress ("storing") is passed on as it comes. Its "stored" reply names the slot stored:
// it answers the page's store of that slot alone, and that store's name follows it. One that meets
// no store a page awaits (the musician stored on the instrument, or a store whose wait has ended) is
// the instrument's report. Either way the instrument now plays the slot stored. A gone page's
// changes nothing.
void TovinRhythm::onStored (const Message& message, int kind)
{
    if (message.size < QVT_Received_Sysex::twoValueSize || message.at (6) != 3)
        return StateSysEx::forward (owner, message);

    const int slot = message.at (7);
    const auto match = owed.take (storeOf (kind, slot));
    if (match.owner == OwedAnswers::Owner::orphan)
        return;
    if (match.belongsToAPage())
    {
        dueNameOf (kind == 1 ? OwedAnswers::Kind::patchNames : OwedAnswers::Kind::sequenceNames) =
            DueName { slot, NameOwner::storedItem };
        owner.notifyUiListener (message.message, storeAnswerSource, false);
    }
    else
    {
        StateSysEx::forward (owner, message);
    }
    if (kind == 1)
        owner.notifyUiListener (juce::MidiMessage::programChange (1, slot), 3, false);
    else
        owner.notifyUiListener (rhythmStateControlChange (patternSelectCc, slot), 3, true);
}

void TovinRhythm::onVersion (const Message& message)
{
    const auto text = StateSysEx::logVersion (owner, message, "Tovin Rhythm");

    if (message.at (4) == rhythmModel)
        firmwareVersion = text;
}

// The rhythm machine sends its channel as 1-16.
void TovinRhythm::onChannel (const Message& message)
{
    const int channel = message.at (6);

    if (channel >= 1 && channel <= 16)
        owner.midiChannel = channel;
    else
        juce::Logger::writeToLog ("[TovinRhythm] no MIDI channel: " + juce::String (channel));

    StateSysEx::forward (owner, message);
}

// The free memory arrives as 14 bits and is kept whole; the sample page limits its bar.
void TovinRhythm::onSampleSlots (const Message& message)
{
    freeSampleMemory = (juce::uint16) ((message.at (6) << 7) + message.at (7));
    sampleSlots.clearQuick();

    for (int i = sampleFlagsOffset; i < message.size - 1 && sampleSlots.size() < sampleSlotCount; ++i)
        for (int bit = 0; bit < flagsPerByte && sampleSlots.size() < sampleSlotCount; ++bit)
            sampleSlots.add (((message.at (i) >> bit) & 1) != 0);

    StateSysEx::forwardWhole (owner, message);
}

void TovinRhythm::onMuteStates (const Message& message)
{
    for (int i = 6; i < 6 + trackCount; ++i)
        owner.notifyUiListener (rhythmStateControlChange (muteCc, message.at (i)), 3, true);
}

// The upload's answers carry no slot: each is matched with the one question of its kind that is
// open (the instrument takes one upload at a time). An error answers whichever is open.
void TovinRhythm::onSampleUpload (const Message& message)
{
    using Kind = OwedAnswers::Kind;
    using Reply = RhythmSample::Reply;

    const auto reply = RhythmSample::parseReply (message.message);
    if (!reply.has_value() ||
        (reply->kind != Reply::Kind::ready && reply->kind != Reply::Kind::done && reply->kind != Reply::Kind::error))
    {
        StateSysEx::forward (owner, message);
        return;
    }

    const auto kind =
        reply->kind == Reply::Kind::ready || (reply->kind == Reply::Kind::error && owed.owes (Kind::sampleReady))
            ? Kind::sampleReady
            : Kind::sampleStored;
    const auto match = owed.take ({ kind });
    auto* handedOver = uploadInFlight();

    if (handedOver != nullptr && handedOver->owns (match))
    {
        if (reply->kind == Reply::Kind::ready)
            handedOver->goAhead();
        else if (reply->kind == Reply::Kind::done)
            handedOver->stored();
        else
            handedOver->refused (reply->code);
        return;
    }

    if (match.owner == OwedAnswers::Owner::orphan)
        return;

    if (match.isUnasked())
    {
        // An error while the data of a gone page's upload runs ends it; any other error is for the
        // page to judge. A go-ahead or "stored" that nothing asked for moves nothing.
        if (reply->kind == Reply::Kind::error && handedOver != nullptr && handedOver->isStreaming())
        {
            handedOver->refused (reply->code);
            return;
        }
        if (reply->kind != Reply::Kind::error)
        {
            juce::Logger::writeToLog ("[TovinRhythm] a sample answer that nothing asked for");
            return;
        }
    }

    StateSysEx::forward (owner, message);
}

// A delete's reply names its slot (or every slot) and meets the question that named it: a gone
// page's moves no other page. The slot is free whoever asked. (The optimisation's messages go on as
// they are: the instrument runs one at a time, and its progress is the memory's, whoever asked.)
void TovinRhythm::onSampleDeleted (const Message& message)
{
    const auto reply = RhythmSample::parseReply (message.message);
    if (reply.has_value() && reply->kind == RhythmSample::Reply::Kind::deleted && reply->slot >= 0)
    {
        for (int slot = 0; slot < sampleSlots.size(); ++slot)
            if (slot == reply->slot || reply->slot == RhythmSample::allSlots)
                sampleSlots.set (slot, false);
        if (owed.take ({ OwedAnswers::Kind::sampleDeleted, OwedAnswers::any, reply->slot }).owner ==
            OwedAnswers::Owner::orphan)
            return;
    }
    StateSysEx::forward (owner, message);
}

void TovinRhythm::onForward (const Message& message) { StateSysEx::forward (owner, message); }

void TovinRhythm::onForwardWhole (const Message& message) { StateSysEx::forwardWhole (owner, message); }

//==============================================================================
juce::uint8 TovinRhythm::getKitValueForCc (const Kit& kit, int controller, int sound)
{
    const auto position = TovinRhythmKit::positionOf (controller);
    if (!position)
        return 0;

    const int s = position->sound >= 0 ? position->sound : sound;
    if (s < 0 || s >= TovinRhythmKit::soundCount)
        return 0;

    return kit[(size_t) (s * TovinRhythmKit::slotsPerSound + position->slot)];
}

void TovinRhythm::setKitValueFromCc (Kit& kit, const juce::MidiMessage& rhythmStateControlChange, int sound)
{
    if (!rhythmStateControlChange.isController())
        return;

    const auto position = TovinRhythmKit::positionOf (rhythmStateControlChange.getControllerNumber());
    if (!position)
        return;

    const int s = position->sound >= 0 ? position->sound : sound;
    if (s >= 0 && s < TovinRhythmKit::soundCount)
        kit[(size_t) (s * TovinRhythmKit::slotsPerSound + position->slot)] =
            (juce::uint8) rhythmStateControlChange.getControllerValue();
}

std::array<juce::uint8, 20> TovinRhythm::getAnimationLane (int lane) const
{
    std::array<juce::uint8, 20> result {};
    if (lane < 0 || lane >= laneCount)
        return result;

    const auto& block = secondSet ? secondAnimation : animation;
    for (int step = 0; step < stepCount; ++step)
        result[(size_t) step] = block[(size_t) (stepCount * lane + step)];

    for (int setting = 0; setting < settingCount; ++setting)
        result[(size_t) (stepCount + setting)] = block[(size_t) laneSettingIndex (setting, lane)];

    return result;
}

void TovinRhythm::clearStep (int track, int step)
{
    if (track >= 0 && track < trackCount && step >= 0 && step < stepCount)
        steps[(size_t) track][(size_t) step] = 0;
}
