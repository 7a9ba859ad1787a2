#include "instruments/tovin/state/TovinSynth2.h"

#include "core/shared/PatchImage.h"
#include "core/shared/QVT_Controller_Messages.h"
#include "instruments/decoding/QVT_Received_Sysex.h"

namespace
{
constexpr int synth2PatchDumpSize = 80; // F0, identifier, model, type, bank, slot, 71 values, F7
constexpr int synth2PatchValueOffset = 8;
constexpr int synth2NameOffset = 8;
constexpr int flagCount = 8;
constexpr int synth2LastSlot = 7;

using QVT_Controller_Messages::controlChange;
} // namespace

// clang-format off
const std::array<juce::uint8, TovinSynth2::patchValueCount> TovinSynth2::patchDumpCcNumbers {
      5,  12,  13,  14,  15,  37,  16,  48,  17,  18, //  0-9
     19,  20,  41,  22,  23,  24,  25,  26,  27,  28, // 10-19
     29,  30,  31,  32,  33,  34,  35,  36,  51,  39, // 20-29
     40,  43,  44,  45,  46,  47,  49,  50,  52,  53, // 30-39
     54,  55,  56,  57,  58,   0,   0, 101, 109,  88, // 40-49
    102, 110,  89, 103, 111,  90, 104, 112,  91, 105, // 50-59
    113,  92, 106, 114,  93, 107, 115,  94, 108, 116, // 60-69
     95,                                              // 70
};

const TovinSynth2::Rows TovinSynth2::rows {
    { { 0x02 }, synth2PatchDumpSize, &TovinSynth2::onPatchDump },
    { { 0x03 }, synth2NameOffset + 1, &TovinSynth2::onPatchName },
    { { 0x04 }, QVT_Received_Sysex::twoValueSize, &TovinSynth2::onFlags },
    { { 0x09 }, QVT_Received_Sysex::twoValueSize, &TovinSynth2::onVersion },
    { { 0x0A }, QVT_Received_Sysex::oneValueSize, &TovinSynth2::onChannel },
    { { 0x22 }, StateSysEx::headerSize, &TovinSynth2::onStateReport },
    { { 0x08 }, StateSysEx::headerSize, &TovinSynth2::onAnswer },
    { { 0x0C, 0x0E, 0x16, 0x1A, 0x23, 0x24, 0x25 }, StateSysEx::headerSize, &TovinSynth2::onForward },
};
// clang-format on

void TovinSynth2::heardControlChange (const juce::MidiMessage& controlChange)
{
    if (controlChange.getControllerNumber() != 0)
        PatchImage::storeControlChange (controlChange, patchDumpCcNumbers, patchImage);
}

TovinSynth2::TovinSynth2 (MidiDevice& ownerToUse, const juce::String& name)
    : modelName (name)
    , owner (ownerToUse)
    , answers (ownerToUse.getClock(), ownerToUse.getTimers(), "TovinSynth2")
{
    patchReports.onAnswerForElsewhere = [this] (const OwedAnswers::Bytes& formerName)
    {
        // With none heard before it, a lone name that proved an answer's leaves no patch's name
        // known, as when the state object began: it is no report of what the instrument plays.
        if (formerName.empty())
        {
            patchName = noPatchName;
            patchBank = patchSlot = 0;
        }
        else
            takePatchName (Message (juce::MidiMessage (formerName.data(), (int) formerName.size(), 0.0)));
    };
    patchReports.onHeldDumpIsOwn = [this]
    { takePatchDump (Message (juce::MidiMessage (heldDump.data(), (int) heldDump.size(), 0.0))); };
}

void TovinSynth2::handleSysEx (juce::MidiMessage message)
{
    StateSysEx::releaseChannelInput (owner, message);
    // The ledger keeps an answer's bytes: its copy, and another instance's answer read there
    // first, are told by them.
    const auto read = answers.reading (message);
    StateSysEx::dispatch (*this, rows, message, "TovinSynth2", &TovinSynth2::onForwardWhole);
}

void TovinSynth2::onPatchDump (const Message& message)
{
    // The values have fixed places: only a whole dump is taken apart or passed on.
    if (message.size != synth2PatchDumpSize)
    {
        juce::Logger::writeToLog ("[TovinSynth2] dropped a patch dump of " + juce::String (message.size) + " bytes");
        return;
    }

    StateSysEx::notePatchAnswer (owner);

    // A page's patch goes to the page; a closed page's, and one that goes with the name of a copy,
    // a late or a wrong answer, are no report of the patch the instrument plays.
    if (patchReports.isCurrentPatchDump (message.at (6), message.at (7), message.type(),
                                         [&] { StateSysEx::forwardWhole (owner, message); }))
        takePatchDump (message);
    else if (patchReports.holdsDump())
        heldDump.assign (message.bytes, message.bytes + message.size);
}

void TovinSynth2::takePatchDump (const Message& message)
{
    patchBank = message.at (6);
    patchSlot = message.at (7);

    // Each value is in the image before its control change goes out, so a page reading the
    // image while it handles control change i finds value i there.
    for (int i = 0; i < patchValueCount; ++i)
    {
        const auto value = (juce::uint16) message.at (synth2PatchValueOffset + i);

        if (i < patchImage.size())
            patchImage.set (i, value);
        else
            patchImage.add (value);

        owner.notifyUiListener (controlChange (1, patchDumpCcNumbers[(size_t) i], value), 3, false);
    }
}

void TovinSynth2::onPatchName (const Message& message)
{
    const int bank = message.at (6) >> 3, slot = message.at (6) & 7;

    // A fetched patch's name and a bank's names belong to the page that asked, not to the sound
    // being edited.
    if (patchReports.isCurrentPatchName (bank, slot, slot == synth2LastSlot, message.type(), message.bytes,
                                         message.size, [&] { StateSysEx::forward (owner, message); }))
        takePatchName (message);
}

void TovinSynth2::takePatchName (const Message& message)
{
    patchName = message.textFrom (synth2NameOffset);
    patchSlot = message.at (6) & 7;
    patchBank = message.at (6) >> 3;
    StateSysEx::forward (owner, message);
}

// Eight flags as NRPN 32/0, one per flag: its state in the data LSB, its number in the data MSB.
void TovinSynth2::onFlags (const Message& message)
{
    const int flags = ((message.at (6) << 4) & 0xFF) + (message.at (7) & 0x0F);
    const int channel = juce::jlimit (1, 16, owner.midiChannel);

    for (int i = 0; i < flagCount; ++i)
    {
        for (const auto& flagMessage : QVT_Controller_Messages::nrpn (channel, { 32, 0, i, (flags >> i) & 1 }))
            owner.notifyUiListener (flagMessage, 3, true);
    }
}

void TovinSynth2::onVersion (const Message& message)
{
    firmwareVersion = StateSysEx::logVersion (owner, message, "TovinSynth2 Synth");
}

void TovinSynth2::onChannel (const Message& message)
{
    if (StateSysEx::takeChannel (owner, message, "TovinSynth2"))
        midiChannel = owner.midiChannel;
}

void TovinSynth2::onStateReport (const Message& message)
{
    StateSysEx::forward (owner, message);
    owner.stateReported = true;
}

void TovinSynth2::onAnswer (const Message& message)
{
    if (message.size >= QVT_Received_Sysex::oneValueSize && message.at (6) == 2)
        StateSysEx::forward (owner, message);
    else
        StateSysEx::forwardWhole (owner, message);
}

void TovinSynth2::onForward (const Message& message) { StateSysEx::forward (owner, message); }

void TovinSynth2::onForwardWhole (const Message& message) { StateSysEx::forwardWhole (owner, message); }
