/*
 * Sorts each incoming message by its kind, then by controller number, NRPN parameter or SysEx
 * command, and passes it to the controls and pages that show it. dispatch is the single way in.
 * Two things carry over from one message to the next: the coarse tempo, kept until a fine value
 * completes it, and the NRPN detector, which gathers controllers into a whole parameter. Patch
 * dumps and name replies are first checked against the state object, so that answers to a request
 * or transfer do not pass for the current sound. Roles without a page are skipped.
 */
#include "frames/ZelkaDravikDispatcher.h"

#include "editor/framework/UiSection.h"
#include "frames/device/ZelkaDravikSysexTypes.h"
#include "instruments/zelka_dravik/state/ZelkaDravikState.h"
#include "pages/effects/ZelkaDravikFxPage.h"
#include "pages/filter/ZelkaDravikFilterPage.h"
#include "pages/live/ZelkaDravikLivePages.h"
#include "pages/modulation/ZelkaDravikModulationPages.h"
#include "pages/oscillator/ZelkaDravikOscPage.h"
#include "presets/zelka_dravik/ZelkaDravikPresetPages.h"

namespace
{
namespace Command = ZelkaDravikSysexType;

// Counted from the opening F0 as byte 0, like the other byte positions here.
constexpr int commandOffset = 5;
constexpr int valueSource = UiSection::valueSource;

/** A name reply as far as the message holds it: bank and number at bytes 6 and 7, the characters
    from byte 9 up to the first F7 or the end. */
struct NameReply
{
    // Gives nothing when bank or number is missing. An 8-byte message ending in F7 has that F7 at
    // byte 7 and is refused; with 9 bytes the F7 is at byte 8 and the reply has an empty name.
    // Callers must test the result before using it.
    static std::optional<NameReply> read (const juce::uint8* bytes, int size)
    {
        // Bank and number must be there as data bytes, not the closing F7.
        if (size < 8 || bytes[6] > 0x7F || bytes[7] > 0x7F)
            return {};

        NameReply reply { bytes[6], bytes[7], {} };
        // Byte 8 is passed over. In a 13-byte message with F7 at byte 12, the name is the three
        // characters at 9, 10 and 11.
        for (int i = 9; i < size && bytes[i] != 0xF7; ++i)
            reply.name += (juce::juce_wchar) bytes[i];
        return reply;
    }

    int bank;
    int number;
    juce::String name;
};

/** The settings dump's tempo and volume (bytes 17 to 19). */
constexpr int settingsTempoFine = 17;
// The dump puts the fine byte before the coarse one, the reverse of the order in which controllers
// 76 and 77 are needed.
constexpr int settingsTempoCoarse = 18;
constexpr int settingsVolume = 19;
} // namespace

// Model, controls, sequencer and frame are kept by reference and must outlive the dispatcher. The
// receivers are copied, so later changes to the caller's struct have no effect; setReceivers
// replaces the copy.
ZelkaDravikDispatcher::ZelkaDravikDispatcher (const ZelkaDravikFrameTables::Model& m, ZelkaDravikControls& c,
                                              SequencerInterface& s, const Receivers& r, Frame& f)
    : model (m)
    , controls (c)
    , sequencer (s)
    , receivers (r)
    , frame (f)
{
}

// The first matching kind takes the message. Anything else, such as notes or program changes, is
// dropped.
void ZelkaDravikDispatcher::dispatch (const juce::MidiMessage& message, int source)
{
    if (stopped || message.getRawDataSize() == 0)
        return;

    if (message.isController())
        controlChange (message);
    else if (message.isSysEx())
        sysEx (message, source);
    else if (message.isMidiStart() || message.isMidiStop())
        transport (message, source);
    else if (message.isPitchWheel())
        toPage (Role::joystick, message, source);
}

// The controllers shown by the frame itself return from the switch and never reach the page mask
// below; the four NRPN controllers take their own route.
void ZelkaDravikDispatcher::controlChange (const juce::MidiMessage& message)
{
    const auto controller = message.getControllerNumber();
    const auto value = message.getControllerValue();

    switch (controller)
    {
        case 7:
            controls.showVolume (value);
            // Volume 0 is shown as muted, and any other value brings the normal caption back.
            controls.setVolumeCaption (value == 0);
            return;
        case 76:
            // Nothing is shown yet: the tempo appears when controller 77 brings the fine part. A
            // 77 on its own is combined with the coarse part last received, or with the start
            // value.
            tempoCoarse = value;
            return;
        case 77:
            controls.showTempo (ZelkaDravikFrameTables::tempoFrom (tempoCoarse, value));
            return;
        case 72:
            controls.setRecording (value > 0);
            // The page is told the opposite of the button: true means that recording is off. A
            // value of 127 turns the button on and passes false.
            if (auto* page = sequencerPage())
                page->recordStateChanged (!controls.isRecording());
            // On a five-voice model, recording that starts while stopped also shows play as on. If
            // play is already on, it stays on whatever the value.
            if (model.fiveVoice && !controls.isPlaying())
                controls.setPlaying (value > 0);
            return;
        case 119:
            controls.showPatchGain (value);
            return;
        case 98:
        case 99:
        case 6:
        case 38:
            nrpnController (message);
            return;
        default:
            break;
    }

    // Only the low three bits count: 13 (binary 1101) gives 5. There is no return, so the message
    // still goes to the pages the mask names.
    if (controller == 52 && model.lfoCount > 0)
        frame.lfoModeBitsReceived (value & 7);

    // The controller number, 0 to 127, is the index into the mask table, whose entry names the
    // roles to tell.
    ZelkaDravikFrameTables::forEachReceiver (model.ccPageMask[(size_t) controller], controller,
                                             [&] (Role role) { toPage (role, message, valueSource); });
}

// Pages get the raw controllers one by one, and the detector sees each of them as well, since it
// needs the earlier ones to complete a parameter. When one completes, it is acted on before the
// preset page gets the controller that completed it.
void ZelkaDravikDispatcher::nrpnController (const juce::MidiMessage& message)
{
    if (model.nrpnFirstToModulation)
        toPage (Role::modulation, message, valueSource);
    toPage (Role::live, message, valueSource);

    juce::MidiRPNMessage nrpn {};
    if (nrpnDetector.parseControllerMessage (message.getChannel(), message.getControllerNumber(),
                                             message.getControllerValue(), nrpn) &&
        nrpn.isNRPN)
        nrpnCompleted (nrpn);

    if (model.nrpnControllersToPreset)
        toPage (Role::preset, message, valueSource);
}

// The parameter's MSB picks the group and its LSB the entry within it. An MSB outside 32 to 36 is
// ignored.
void ZelkaDravikDispatcher::nrpnCompleted (const juce::MidiRPNMessage& nrpn)
{
    // Parameter LSB, parameter MSB, data LSB, data MSB; a 7-bit NRPN has no data MSB: 0.
    int bytes[4] = { 0, 0, 0, 0 };
    ZelkaDravikFrameTables::nrpnToDataBytes (nrpn, bytes);
    const auto parameterLsb = bytes[0], parameterMsb = bytes[1], dataLsb = bytes[2], dataMsb = bytes[3];

    switch (parameterMsb)
    {
        case 32:
            // Within group 32 only LSB 12 belongs to the depth page; the rest goes to modulation.
            nrpnToPage (parameterLsb == 12 ? Role::depth : Role::modulation, nrpn);
            break;
        case 33:
            // LSB 127 is not an ordinary parameter but the notice of a dump, so it is not passed
            // on as an NRPN.
            if (parameterLsb != 127)
            {
                if (auto* page = sequencerPage())
                    page->nrpnReceived (nrpn);
            }
            else if (auto* page = sequencerPage())
            {
                // A complete sequence dump: the settings, and the notes when they came with it.
                if (const auto* state = frame.getModelState())
                {
                    // The content comes from the state object, not from this NRPN, which only
                    // announces it; without a state the page is told nothing. Settings go before
                    // notes, and the notes follow only when the data MSB is 1.
                    page->settingsBlockReceived (state->sequenceSettings);
                    if (dataMsb == 1)
                        page->noteBlockReceived (state->sequenceNotes);
                }
            }
            break;
        case 34:
            nrpnToPage (Role::effects, nrpn);
            nrpnToPage (Role::settings, nrpn);
            break;
        case 35:
            if (auto* page = sequencerPage())
                page->nrpnReceived (nrpn);
            break;
        case 36:
            frameParameter (nrpn, parameterLsb, dataLsb);
            break;
        default:
            break;
    }
}

// The first entry with this LSB decides and ends the search, so a second entry with the same LSB
// would never run. An LSB without an entry does nothing.
void ZelkaDravikDispatcher::frameParameter (const juce::MidiRPNMessage& nrpn, int parameterLsb, int dataLsb)
{
    using Kind = ZelkaDravikFrameTables::FrameParameterAction::Kind;

    for (const auto& action : model.frameParameters)
    {
        if (action.parameterLsb != parameterLsb)
            continue;

        switch (action.kind)
        {
            case Kind::pageParameter:
                // The value is repacked as a controller message on channel 1, so the page takes it
                // through setUiVal like any other controller.
                toPage (action.role, juce::MidiMessage (0xB0, action.pageParameterId, dataLsb), valueSource);
                break;
            case Kind::pageNrpn:
                nrpnToPage (action.role, nrpn);
                break;
            case Kind::linkedSequence:
                // The slider keeps 0 for off, so the number moves up by one: 0 becomes position 1
                // and 99 becomes 100. From 100 to 127 the result would pass the maximum, and the
                // slider shows off.
                controls.showLinkedSequence (dataLsb + 1 <= ZelkaDravikControls::linkedSequenceMaximum ? dataLsb + 1
                                                                                                       : 0);
                break;
        }
        return;
    }
}

// Each case ends in a break, not a return, so every message with a command byte also reaches the
// preset page, after the others.
void ZelkaDravikDispatcher::sysEx (const juce::MidiMessage& message, int source)
{
    const auto* bytes = message.getRawData();
    const auto size = message.getRawDataSize();

    // Without a command byte nothing can tell where the message belongs.
    if (size <= commandOffset)
        return;

    switch (bytes[commandOffset])
    {
        case Command::patchDump:
            // A dump fetched for a transfer is not the sound being played, so the slots, the
            // joystick lock and the sustain button stay as they are.
            if (!isAnAnswer())
            {
                if (receivers.modulation != nullptr)
                    receivers.modulation->enableAllSlots();
                if (receivers.joystick != nullptr)
                    receivers.joystick->clearLock();
                if (receivers.live != nullptr)
                    receivers.live->getSustainButton().setToggleState (false, juce::dontSendNotification);
            }
            break;

        case Command::patchName:
            // A held-back patch name is not shown anywhere by this case; the raw message still
            // goes to the preset page at the end.
            if (const auto reply = NameReply::read (bytes, size);
                reply && !namesHeldBack (Command::patchName, reply->bank))
            {
                controls.showPatch (reply->name, reply->bank, reply->number);
                if (receivers.preset != nullptr)
                    receivers.preset->setPresetName (0, reply->name, reply->bank, reply->number);
                if (receivers.modulation != nullptr)
                    receivers.modulation->enableAllSlots();
            }
            break;

        case Command::sequenceName:
            if (const auto reply = NameReply::read (bytes, size))
            {
                // Only the sequencer is spared a held-back name. The preset page gets it in any
                // case, under type 1; patches use 0 and effects presets 2.
                if (!namesHeldBack (Command::sequenceName, reply->bank))
                    sequencer.handleSequenceName (reply->name, reply->bank, reply->number);
                if (receivers.preset != nullptr)
                    receivers.preset->setPresetName (1, reply->name, reply->bank, reply->number);
            }
            break;

        case Command::joystick:
            toPage (Role::joystick, message, source);
            break;

        case Command::settingsDump:
            // The volume is byte 19 and F7 follows at 20, so at least 21 bytes are needed. A
            // shorter dump leaves the controls alone but is still passed to the pages.
            if (size > settingsVolume + 1) // the three bytes and the closing F7
            {
                // Kept in the member, so that a later controller 77 alone combines with the dump's
                // coarse part.
                tempoCoarse = bytes[settingsTempoCoarse];
                controls.showTempo (ZelkaDravikFrameTables::tempoFrom (tempoCoarse, bytes[settingsTempoFine]));
                controls.showVolume (bytes[settingsVolume]);
            }
            toPage (Role::settings, message, source);
            toPage (Role::joystick, message, source);
            if (auto* page = sequencerPage())
                page->midiMessageReceived (message);
            break;

        case Command::fxPresetName:
            if (const auto reply = NameReply::read (bytes, size))
            {
                // On a five-voice model the effects page and the loaded mark are left alone; the
                // preset page gets the name below on either model.
                if (!model.fiveVoice && !namesHeldBack (Command::fxPresetName, reply->bank))
                {
                    if (receivers.effects != nullptr)
                    {
                        receivers.effects->setFxPresetEdited (false);
                        receivers.effects->setFxPresetName (reply->name, reply->bank, reply->number);
                    }
                    if (receivers.preset != nullptr)
                        receivers.preset->getPresetList().setFxPresetLoaded (true);
                }
                if (receivers.preset != nullptr)
                    receivers.preset->setPresetName (2, reply->name, reply->bank, reply->number);
            }
            break;

        case Command::stepEdit:
            if (auto* page = sequencerPage())
                page->midiMessageReceived (message);
            break;

        case Command::fiveVoiceJoystick:
            // Other models do not pass this command to the joystick page, but their settings page
            // still gets it.
            if (model.fiveVoice)
                toPage (Role::joystick, message, source);
            toPage (Role::settings, message, source);
            break;

        default:
            toPage (Role::settings, message, source);
            break;
    }

    toPage (Role::preset, message, source);
}

void ZelkaDravikDispatcher::transport (const juce::MidiMessage& message, int source)
{
    const auto start = message.isMidiStart();
    controls.setPlaying (start);

    // On a five-voice model a stop also ends recording. Testing isRecording first keeps the
    // sequencer page from being told when nothing was recording; true again means that recording
    // is off.
    if (!start && model.fiveVoice && controls.isRecording())
    {
        controls.setRecording (false);
        if (auto* page = sequencerPage())
            page->recordStateChanged (true);
    }

    toPage (Role::live, message, source);
}

// The sequencer has no entry of its own in this route: its page is found through the input
// listener, which gets the message without `source`.
void ZelkaDravikDispatcher::toPage (Role role, const juce::MidiMessage& message, int source) const
{
    if (role == Role::sequencer)
    {
        if (auto* page = sequencerPage())
            page->midiMessageReceived (message);
    }
    else if (auto* page = receivers.pages[(size_t) role])
    {
        page->setUiVal (message, source);
    }
}

// Looks only in `pages`, without the detour to the sequencer's listener that toPage makes;
// nrpnCompleted calls that listener itself.
void ZelkaDravikDispatcher::nrpnToPage (Role role, const juce::MidiRPNMessage& nrpn) const
{
    if (auto* page = receivers.pages[(size_t) role])
        UiSection::processMidiBuffer (*page, nrpn);
}

// The first test depends on the kind of name and its bank, the second on the message being
// dispatched, whatever its bank. Without a state nothing is held back and names are shown.
bool ZelkaDravikDispatcher::namesHeldBack (int messageType, int bank) const
{
    auto* state = frame.getModelState();
    return state != nullptr && (state->isAwaitedName (messageType, bank) || state->isPassingOnAnAnswer());
}

bool ZelkaDravikDispatcher::isAnAnswer() const
{
    const auto* state = frame.getModelState();
    return state != nullptr && state->isPassingOnAnAnswer();
}
