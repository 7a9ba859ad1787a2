/*
 * Decodes the rhythm machine's SysEx messages into the state its editor reads, and replays much of
 * it to the editor as control and program changes. `handleSysEx` sends each message through the
 * `rows` table to a handler; those for kits, patterns, animations and names first ask `reports`
 * whose answer it is, since a bank read, a page and the instrument itself can all cause the same
 * message. A bank read is a loop: `startDump` arms it, each accepted answer notes the next slot
 * and asks for it, and the last name ends it. A timer ends a read that falls silent.
 */
#include "instruments/tovin/state/TovinRhythm.h"

#include "core/shared/QVT_Controller_Messages.h"
#include "core/shared/QVT_Sysex_Helpers.h"
#include "instruments/decoding/QVT_Received_Sysex.h"
#include "library/device/RhythmSampleMessages.h"

namespace
{
constexpr int rhythmModel = 0x66;
// The sizes below count the whole message: seven bytes before the data, the data and the closing
// byte. One lane is thus 7 + 20 + 1 = 28, all lanes 7 + 80 + 1 = 88 and a pattern 7 + 32 + 1 = 40.
constexpr int rhythmDataOffset = 7;
constexpr int lastKitNumber = TovinRhythmReports::lastKit;
constexpr int transferSlotCount = TovinRhythmReports::lastPattern + 1;

// Animation codes in byte 6 and the whole message each needs.
constexpr int singleValueLastCode = 3;
constexpr int singleValueSize = 10; // offset, value
constexpr int laneCode = 0x40;
constexpr int laneSize = 28; // 16 steps, 4 settings
constexpr int settingCount = 4;
constexpr int allLanesCode = 0x7F;
constexpr int allLanesSize = 88; // 80 bytes

constexpr int patternSize = 40; // 8 tracks x 4 bytes of 4 steps
// Mute states carry no number in byte 6: their data starts there, so the size is 6 + 8 + 1.
constexpr int muteStatesSize = 15;
constexpr int sampleFlagsOffset = 8;
constexpr int flagsPerByte = 7;

constexpr int selectSoundCc = 95;
constexpr int patternSelectCc = 0;
constexpr int firstStepCc = 102;
constexpr int muteCc = 118;
constexpr int stepSetBit = 0x40;

// Each entry is the first of eight consecutive controllers, one per sound. The runs must not
// overlap one another or the shared controllers from 70 on, or `positionOf` would find the wrong
// slot.
constexpr int firstSlotControllers[] = { 9, 17, 25, 44, 52 }; // slots 0-4, plus the sound
constexpr int firstSharedController = 70;                     // slots 5-18

juce::MidiMessage rhythmStateControlChange (int controller, int value)
{
    return QVT_Controller_Messages::controlChange (1, controller, value);
}

// Settings are grouped by setting and not by lane: setting 2 of lane 3 is at 64 + 8 + 3 = 75. With
// four of each, the last index is 79, the end of the block.
int laneSettingIndex (int setting, int lane) { return 64 + 4 * setting + lane; }

/** A lane value message names a setting by its base position (0x40, 0x44, 0x48, 0x4C) whatever
    the lane; the setting belongs in the lane's own slot, as the lane shows it. Step values carry
    their own position. */
int laneValueSlot (int lane, int offset)
{
    constexpr int stepBytes = TovinRhythm::laneCount * TovinRhythm::stepCount;
    // For lane 3, offset 0x48 (72) gives setting (72 - 64) / 4 = 2 and so slot 75, while offset 20
    // stays 20. The caller has already limited the offset to below 80 and the lane to 0-3, which
    // keeps the result inside the block.
    return offset < stepBytes ? offset : laneSettingIndex ((offset - stepBytes) / TovinRhythm::laneCount, lane);
}
} // namespace

namespace TovinRhythmKit
{
int controllerOf (int sound, int slot)
{
    constexpr int perSoundSlots = (int) std::size (firstSlotControllers);
    // Sound 2, slot 3 gives 44 + 2 = 46. Slot 7 gives 70 + 7 - 5 = 72 for whichever sound, so the
    // sound has to be selected separately. Nothing is range-checked: slot must be 0-18 and sound
    // 0-7.
    return slot < perSoundSlots ? firstSlotControllers[slot] + sound : firstSharedController + slot - perSoundSlots;
}

std::optional<Position> positionOf (int controller)
{
    constexpr int perSoundSlots = (int) std::size (firstSlotControllers);

    // The inverse of `controllerOf`: 46 falls in the run from 44 and gives sound 2, slot 3. 72
    // matches no run and gives sound -1, slot 7 below. Numbers between the runs, such as 40,
    // belong to no position.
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

    // The test comes before the cast, so a negative number that was converted to unsigned on the
    // way in arrives as a huge value and is turned away here.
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
    , reports (ownerToUse.getClock())
{
}

TovinRhythm::~TovinRhythm() = default;

void TovinRhythm::handleSysEx (juce::MidiMessage message)
{
    // An ended upload is let go here, never from inside its own ending.
    if (finishingUpload != nullptr && finishingUpload->hasEnded())
        finishingUpload.reset();

    StateSysEx::dispatch (*this, rows, message, "TovinRhythm");

    // Checked after the dispatch, because the handler may just have ended the transfer. While one
    // runs, any message handled here restarts the wait, even one its handler dropped.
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
    // The transfer record belongs to the owning device and is shared with the page, so all its
    // fields are set before the first answer can arrive. Slot -1 means no pattern has come yet.
    // The listener is kept as a bare pointer and must stay alive until the transfer ends or
    // `endDump` is called.
    auto& transfer = owner.presetTransfer;
    transfer.active = true;
    transfer.model = rhythmModel;
    transfer.kind = kind;
    transfer.bank = bank;
    transfer.source = source;
    transfer.slot = -1;
    dumpedPatterns.clear();
    dumpedKits.clear();
    reports.bankReadBegins (itemOf (kind));
    dumpListener = &listener;
    reports.bankReadAsksFor (0);
    watchTransfer();
}

void TovinRhythm::pickAsked (const juce::MidiMessage& selection)
{
    if (selection.isProgramChange())
        reports.pickAsked (Item::kit, selection.getProgramChangeNumber());
    else if (selection.isControllerOfType (patternSelectCc))
        reports.pickAsked (Item::pattern, selection.getControllerValue());
}

void TovinRhythm::finishUpload (std::unique_ptr<FileSender> upload, int slot, double waitLeftMs)
{
    jassert (uploadInFlight() == nullptr); // the page started none while one ran
    // Assigning here also releases an upload that has ended but was not yet cleared away. The
    // callback holds `this`, which is sound because this object owns the finisher.
    finishingUpload = std::make_unique<UploadFinisher> (
        std::move (upload), slot, reports.ledger(), waitLeftMs, owner.getTimers(),
        [this] (UploadFinisher::Outcome outcome, int code) { handedOverUploadEnded (outcome, code); });
}

UploadFinisher* TovinRhythm::uploadInFlight() const
{
    // An upload that has ended may still be held until the next SysEx message, so its end is
    // tested as well as the pointer.
    return finishingUpload != nullptr && !finishingUpload->hasEnded() ? finishingUpload.get() : nullptr;
}

void TovinRhythm::handedOverUploadEnded (UploadFinisher::Outcome outcome, int code)
{
    if (outcome == UploadFinisher::Outcome::stored)
    {
        const int slot = finishingUpload->getSlot();
        // The list may be empty or short if the instrument has not yet reported its slots. For
        // slot 5 and an empty list, six entries are added first; `juce::Array::set` past the end
        // would append the value at the wrong index instead.
        while (sampleSlots.size() <= slot)
            sampleSlots.add (false);
        sampleSlots.set (slot, true);
    }
    uploadListeners.call ([=] (UploadListener& l) { l.handedOverUploadEnded (outcome, code); });
}

void TovinRhythm::endDump (int source)
{
    // The source must match, so a page that closes late cannot end a transfer another page has
    // started since.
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
    // The transfer is ended before the callback runs, so the callback finds none running and can
    // start a new one.
    endTransfer();
    if (onDumpGivenUp)
        onDumpGivenUp();
}

bool TovinRhythm::transferRunning() const { return owner.presetTransfer.active; }

void TovinRhythm::endTransfer()
{
    // The timer is not touched here: `endDump` and `giveUpStalledTransfer` stop it themselves, and
    // `handleSysEx` does so when a message ended the transfer. What was dumped so far stays in the
    // maps until the next `startDump`.
    auto& transfer = owner.presetTransfer;
    transfer.active = false;
    transfer.model = 0;
    transfer.source = -1;
    transfer.bank = -1;
    reports.bankReadEnds();
    dumpListener = nullptr;
}

// F0, identifier, 66, type, 7F, F7: "send the rest" after the last kit or pattern.
void TovinRhythm::sendRequest (int type)
{
    juce::Array<juce::uint8> body;
    QVT_Shared::writeSysExHeader (body, rhythmModel);
    body.add ((juce::uint8) type);
    body.add (0x7F);
    // `createSysExMessage` adds the F0 and F7 itself, so the body holds just the bytes between
    // them.
    owner.send (juce::MidiMessage::createSysExMessage (body.getRawDataPointer(), body.size()));
}

//==============================================================================
void TovinRhythm::onAnimation (const Message& message)
{
    const auto whose = reports.lanesOf (message.at (6) == allLanesCode, owner.presetTransfer.slot);
    // Ownership is settled before anything is stored, so a late answer to an ended read leaves the
    // lanes alone. A block that is too short also stops here: the transfer is not moved on and is
    // left to the stall timer.
    if (whose == TovinRhythmReports::Whose::nobodyNow || !storeAnimation (message))
        return;

    if (whose == TovinRhythmReports::Whose::bankRead)
    {
        // Looked up with `find` so that lanes without a preceding pattern do not create an entry
        // with empty steps. The transfer moves on in either case.
        const auto dumped = dumpedPatterns.find (owner.presetTransfer.slot);
        if (dumped != dumpedPatterns.end())
            dumped->second.lanes = animation;
        advanceAnimationTransfer();
        return;
    }

    if (!transferRunning())
        owner.notifyUiListener (message.message, message.size, true);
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

    // Codes 0-3 carry one value for that lane, 0x40-0x43 a whole lane and 0x7F all lanes. Any
    // other code stores nothing but still returns true, so the message is passed on.
    if (code <= singleValueLastCode)
    {
        if (tooShort (singleValueSize))
            return false;

        // A single value changes just the set that `secondSet` selects, whereas the lane and
        // all-lanes forms below overwrite both sets. An offset of 80 or more is ignored, as it
        // would lie beyond the block.
        const int offset = message.at (7);
        if (offset < animationSize)
            (secondSet ? secondAnimation : animation)[(size_t) laneValueSlot (code, offset)] =
                (juce::uint8) message.at (8);
    }
    else if (code >= laneCode && code < laneCode + laneCount)
    {
        if (tooShort (laneSize))
            return false;

        // Code 0x42 is lane 2: its steps go to 32-47 and its four settings to 66, 70, 74 and 78.
        // The message holds the settings side by side, the block does not.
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
    // `slot` refers to the device's own record, so this moves the transfer itself. `reports` is
    // told which slot comes next before the request goes out, so the answer can be matched when it
    // arrives.
    ++slot;
    reports.bankReadAsksFor (slot);

    if (slot < transferSlotCount)
        owner.send (rhythmStateControlChange (patternSelectCc, slot));
    else
        sendRequest (0x0F);
}

void TovinRhythm::onKit (const Message& message)
{
    const auto whose = reports.itemOf (Item::kit, message.at (6));
    if (whose == TovinRhythmReports::Whose::nobodyNow)
        return;
    if (whose == TovinRhythmReports::Whose::instrument)
    {
        relayKit (message);
        return;
    }

    // A whole kit message is 7 + 152 + 1 = 160 bytes. Any other length is neither kept nor
    // followed by a request, so the read waits for the stall timer. A kit the instrument sends by
    // itself is treated more leniently in `relayKit`.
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
    // After kit 4, `reports` expects 5 and program change 5 is sent. After the last kit the number
    // passed is one beyond the range, and the names are requested in place of a kit.
    reports.bankReadAsksFor (kitNumber + 1);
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

    // A longer message is cut to the kit's size; a shorter one updates the first bytes and leaves
    // the rest of `kit` as it was.
    const int kitBytes = juce::jmin (message.size - rhythmDataOffset - 1, TovinRhythmKit::kitSize);
    int previousSound = -1;

    for (int i = 0; i < kitBytes; ++i)
    {
        const int sound = i / TovinRhythmKit::slotsPerSound;
        const int slot = i % TovinRhythmKit::slotsPerSound;

        // The select must precede the sound's values, since controllers 70-83 act on the selected
        // sound. Byte 45 is sound 45 / 19 = 2, slot 45 % 19 = 7, and goes out as controller 72,
        // which by itself does not say which sound it means.
        if (sound != previousSound)
            owner.notifyUiListener (rhythmStateControlChange (selectSoundCc, sound), 3, true);

        previousSound = sound;
        const auto value = (juce::uint8) message.at (rhythmDataOffset + i);
        kit[(size_t) i] = value;
        owner.notifyUiListener (rhythmStateControlChange (TovinRhythmKit::controllerOf (sound, slot), value), 3, true);
    }

    owner.notifyUiListener (rhythmStateControlChange (selectSoundCc, chosenTrack), 3, true);
}

bool TovinRhythm::handleName (const Message& message, Item item)
{
    using Whose = TovinRhythmReports::Whose;
    const int slot = message.at (6);
    const OwedAnswers::BytesView bytes (message.message.getRawData(), (size_t) message.message.getRawDataSize());
    switch (reports.nameOf (item, slot, bytes))
    {
        case Whose::bankRead:
            // The listener is used without a null test: `startDump` sets it together with the bank
            // read, and `endTransfer` clears both.
            dumpListener->dumpedName (slot, message.textFrom (rhythmDataOffset));
            // Names come last in a read, so the name of the last slot completes it. Returning
            // false keeps a read's name from being taken for that of the current kit.
            if (slot == TovinRhythmReports::lastSlotOf (item))
                endTransfer();
            return false;
        case Whose::nobodyNow: // a closed librarian's list: whoever asked, it is the slot's name
        case Whose::list:
            owner.notifyUiListener (message.message, nameListSource, false);
            return true;
        case Whose::store:
            owner.notifyUiListener (message.message, storeEchoSource, false);
            return true;
        case Whose::instrument:
            break;
    }
    StateSysEx::forward (owner, message);
    return true;
}

void TovinRhythm::onKitName (const Message& message)
{
    // `handleName` has to stay on the left of the `&&`: it also passes the name on, which must
    // happen for kits other than the current one too.
    if (handleName (message, Item::kit) && message.at (6) == currentKit)
        kitName = message.textFrom (rhythmDataOffset);
}

void TovinRhythm::onPattern (const Message& message)
{
    const int pattern = message.at (6);
    // Each byte holds four steps, the earliest in bit 3. Track 2, step 6 is in byte 7 + 8 + 1 =
    // 16, shifted right by 3 - 2 = 1.
    const auto stepIsSet = [&message] (int track, int step)
    { return (message.at (rhythmDataOffset + 4 * track + step / 4) >> (3 - step % 4)) & 1; };

    const auto whose = reports.itemOf (Item::pattern, pattern);
    if (whose == TovinRhythmReports::Whose::nobodyNow)
        return;
    if (whose == TovinRhythmReports::Whose::bankRead)
    {
        juce::Logger::writeToLog ("Got Pattern : " + juce::String (pattern));
        juce::uint8 flags[trackCount * stepCount];

        for (int track = 0; track < trackCount; ++track)
            for (int step = 0; step < stepCount; ++step)
                flags[track * stepCount + step] = (juce::uint8) stepIsSet (track, step);

        QVT_Shared::packFlagBytes (flags, packedPattern);
        // The slot is set here for the animation that follows, which finds its pattern by it and
        // then asks for the next one. The lanes stay empty until then, and the editor's own steps
        // and current pattern are left unchanged.
        owner.presetTransfer.slot = pattern;
        dumpedPatterns[pattern] = { packedPattern, std::nullopt };
        return;
    }

    currentPattern = pattern;
    owner.notifyUiListener (rhythmStateControlChange (patternSelectCc, pattern), 3, true);

    for (int track = 0; track < trackCount; ++track)
    {
        for (int step = 0; step < stepCount; ++step)
        {
            const auto set = (juce::uint8) stepIsSet (track, step);
            // Both step sets receive the same value, so a pattern report discards differences
            // between them. The editor gets step and state in one value: step 6 of track 2 goes
            // out on controller 104 as 6 | 0x40 = 70 when set and as 6 when not.
            steps[(size_t) track][(size_t) step] = secondSteps[(size_t) track][(size_t) step] = set;
            owner.notifyUiListener (rhythmStateControlChange (firstStepCc + track, step | (set ? stepSetBit : 0)), 3,
                                    true);
        }
    }
}

void TovinRhythm::onPatternName (const Message& message)
{
    // Done before the name is sorted, so it takes effect for whichever request the name answers.
    if (nameExpected)
        owner.stateReported = true;

    handleName (message, Item::pattern);
}

void TovinRhythm::onKitSave (const Message& message) { onStored (message, Item::kit); }

void TovinRhythm::onPatternSave (const Message& message) { onStored (message, Item::pattern); }

// A store's progress ("storing") is passed on as it comes; its "stored" reply goes to the page whose
// store it answers, or else on as the instrument's report. Either way the instrument now plays the
// slot stored. A gone page's changes nothing.
void TovinRhythm::onStored (const Message& message, Item item)
{
    // The table admits this message at header size, so the length is tested before byte 7 is read
    // as the slot. Only the value 3 in byte 6 goes further.
    if (message.size < QVT_Received_Sysex::twoValueSize || message.at (6) != 3)
        return StateSysEx::forward (owner, message);

    const int slot = message.at (7);
    const auto whose = reports.storedOf (item, slot);
    if (whose == TovinRhythmReports::Whose::nobodyNow)
        return;
    if (whose == TovinRhythmReports::Whose::store)
        owner.notifyUiListener (message.message, storeAnswerSource, false);
    else
        StateSysEx::forward (owner, message);
    if (item == Item::kit)
        owner.notifyUiListener (juce::MidiMessage::programChange (1, slot), 3, false);
    else
        owner.notifyUiListener (rhythmStateControlChange (patternSelectCc, slot), 3, true);
}

void TovinRhythm::onVersion (const Message& message)
{
    const auto text = StateSysEx::logVersion (owner, message, "Tovin Rhythm");

    // The text is logged for whichever model sent it, but kept just when byte 4 names the rhythm
    // machine.
    if (message.at (4) == rhythmModel)
        firmwareVersion = text;
}

// The rhythm machine sends its channel as 1-16.
void TovinRhythm::onChannel (const Message& message)
{
    const int channel = message.at (6);

    // A value outside 1-16 leaves the device's channel as it was; the message is forwarded either
    // way.
    if (channel >= 1 && channel <= 16)
        owner.midiChannel = channel;
    else
        juce::Logger::writeToLog ("[TovinRhythm] no MIDI channel: " + juce::String (channel));

    StateSysEx::forward (owner, message);
}

// The free memory arrives as 14 bits and is kept whole; the sample page limits its bar.
void TovinRhythm::onSampleSlots (const Message& message)
{
    // The high seven bits come first: 5 and 3 make 5 * 128 + 3 = 643. The largest value, 16383,
    // fits the 16-bit field.
    freeSampleMemory = (juce::uint16) ((message.at (6) << 7) + message.at (7));
    sampleSlots.clearQuick();

    // Each byte holds seven flags, lowest bit first, so slot 9 is bit 2 of byte 9. The loop stops
    // before the closing byte and at 64 slots; a shorter message leaves a shorter list, so readers
    // must check its size.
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

void TovinRhythm::onSampleUpload (const Message& message)
{
    using Reply = RhythmSample::Reply;

    const auto reply = RhythmSample::parseReply (message.message);
    // Only the ready, done and error replies can belong to an upload left by a closed page. Other
    // replies, and those that cannot be parsed, go straight on.
    if (!reply.has_value() ||
        (reply->kind != Reply::Kind::ready && reply->kind != Reply::Kind::done && reply->kind != Reply::Kind::error))
    {
        StateSysEx::forward (owner, message);
        return;
    }

    auto* handedOver = uploadInFlight();
    switch (reports.sampleReplyOf (reply->kind, handedOver))
    {
        case TovinRhythmReports::SampleReplyFor::handedOverUpload:
            // Each of these calls may end the upload. The object still exists afterwards, because
            // it is released at the start of a later `handleSysEx`.
            if (reply->kind == Reply::Kind::ready)
                handedOver->goAhead();
            else if (reply->kind == Reply::Kind::done)
                handedOver->stored();
            else
                handedOver->refused (reply->code);
            return;
        case TovinRhythmReports::SampleReplyFor::nobody:
            return;
        case TovinRhythmReports::SampleReplyFor::page:
            break;
    }
    StateSysEx::forward (owner, message);
}

// A delete's reply frees its slot (or every slot) whoever asked; a gone page's moves no other page. (The optimisation's
// messages go on as they are: the instrument runs one at a time, and its progress is the memory's, whoever asked.)
void TovinRhythm::onSampleDeleted (const Message& message)
{
    const auto reply = RhythmSample::parseReply (message.message);
    if (reply.has_value() && reply->kind == RhythmSample::Reply::Kind::deleted && reply->slot >= 0)
    {
        // The loop covers the slots known so far and adds none, so a delete reported before any
        // slot list changes nothing here.
        for (int slot = 0; slot < sampleSlots.size(); ++slot)
            if (slot == reply->slot || reply->slot == RhythmSample::allSlots)
                sampleSlots.set (slot, false);
        if (reports.deletedOf (reply->slot) == TovinRhythmReports::Whose::nobodyNow)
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

    // A controller with its own sound overrides the argument; the argument counts for 70-83 alone.
    // Controller 72 with sound 2 reads byte 2 * 19 + 7 = 45, while controller 46 reads byte 41
    // whatever sound is passed.
    const int s = position->sound >= 0 ? position->sound : sound;
    if (s < 0 || s >= TovinRhythmKit::soundCount)
        return 0;

    return kit[(size_t) (s * TovinRhythmKit::slotsPerSound + position->slot)];
}

void TovinRhythm::setKitValueFromCc (Kit& kit, const juce::MidiMessage& rhythmStateControlChange, int sound)
{
    // Inside this function the parameter hides the helper of the same name at the top. The message
    // type is tested first because the controller number means nothing for other messages.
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
    // A lane outside 0-3 yields twenty zeros, which a caller cannot tell from a lane whose values
    // are all zero.
    if (lane < 0 || lane >= laneCount)
        return result;

    const auto& block = secondSet ? secondAnimation : animation;
    for (int step = 0; step < stepCount; ++step)
        result[(size_t) step] = block[(size_t) (stepCount * lane + step)];

    // Gathers the settings that `storeAnimation` spread out: for lane 2, indices 66, 70, 74 and 78
    // become entries 16-19.
    for (int setting = 0; setting < settingCount; ++setting)
        result[(size_t) (stepCount + setting)] = block[(size_t) laneSettingIndex (setting, lane)];

    return result;
}

void TovinRhythm::clearStep (int track, int step)
{
    // Clears the step in the first set only; `secondSteps` keeps its value. Positions outside the
    // grid are ignored.
    if (track >= 0 && track < trackCount && step >= 0 && step < stepCount)
        steps[(size_t) track][(size_t) step] = 0;
}
