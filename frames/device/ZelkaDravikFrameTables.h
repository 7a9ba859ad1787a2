#pragma once

#include "core/shared/QVT_Controller_Messages.h"
#include "frames/device/PlainValueControllers.h"
#include "instruments/decoding/QVT_Zelka_Dravik_Tables.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>
#include <vector>

/** What the four Zelka and Dravik editor frames differ in, as data: one row per model, walked by
    the one frame implementation. Headless, so the tables are checked without a screen. */
namespace ZelkaDravikFrameTables
{
/** The pages of a frame by the part they play, the same in all four models. */
enum class Role
{
    osc,
    lfo1,
    lfo2,
    lfo3, // Dravik 8 only
    filter,
    voice,
    filterEnvelope,
    ampEnvelope,
    effects,
    live,
    modEnvelope,
    modulation,
    settings,
    depth,
    joystick,
    preset,
    sequencer // the sequencer tab, reached through its input listener
};

inline constexpr int roleCount = (int) Role::sequencer + 1;

/** The senders' codes of `sendMidi`: one bit per page, the bit that names the same page in
    `ccPageMask`. */
namespace Source
{
inline constexpr int frame = 0; // tempo, record, LFO mode bits
inline constexpr int osc = 0x1;
inline constexpr int lfo1 = 0x2;
inline constexpr int lfo2 = 0x4;
inline constexpr int filter = 0x8;
inline constexpr int voice = 0x10;
inline constexpr int filterEnvelope = 0x20;
inline constexpr int ampEnvelope = 0x40;
inline constexpr int effects = 0x80;
inline constexpr int preset = 0x100;
inline constexpr int live = 0x200;
inline constexpr int modEnvelope = 0x400;
inline constexpr int modulation = 0x800;
inline constexpr int patchBar = 0x1000;
inline constexpr int settings = 0x2000;
inline constexpr int depth = 0x8000;
inline constexpr int joystick = 0x10000;
inline constexpr int sequencer = 0x20000;
} // namespace Source

/** Calls `receive (Role)` for every receiver of an incoming control change: the live page first,
    then the receivers of each bit of `mask` in the order the instrument's pages expect (bits 0, 1,
    2, 18, 3, 4, 5, 6, 7, 9, 10, 11, 13, 14, 16, 17). CC 58 reaches the live page again after the
    voice page. */
template <typename Receive>
void forEachReceiver (int mask, int controller, Receive&& receive)
{
    struct BitReceivers
    {
        int bit;
        std::array<Role, 3> roles;
        int count;
    };

    static constexpr BitReceivers order[] = {
        { 0, { Role::osc }, 1 },
        { 1, { Role::lfo1, Role::modulation }, 2 },
        { 2, { Role::lfo2, Role::modulation }, 2 },
        { 18, { Role::lfo3, Role::modulation }, 2 },
        { 3, { Role::filter }, 1 },
        { 4, { Role::voice }, 1 },
        { 5, { Role::filterEnvelope }, 1 },
        { 6, { Role::ampEnvelope }, 1 },
        { 7, { Role::effects }, 1 },
        { 9, { Role::live }, 1 },
        { 10, { Role::modEnvelope, Role::modulation }, 2 },
        { 11, { Role::modulation }, 1 },
        { 13, { Role::settings }, 1 },
        { 14, { Role::ampEnvelope, Role::filterEnvelope, Role::modEnvelope }, 3 },
        { 16, { Role::joystick }, 1 },
        { 17, { Role::sequencer }, 1 },
    };

    receive (Role::live);

    for (const auto& entry : order)
    {
        if ((mask & (1 << entry.bit)) == 0)
            continue;

        for (int i = 0; i < entry.count; ++i)
            receive (entry.roles[(size_t) i]);

        if (entry.bit == 4 && controller == 58)
            receive (Role::live);
    }
}

/** What a received NRPN of parameter MSB 36 does, by its parameter LSB. */
struct FrameParameterAction
{
    enum class Kind
    {
        pageParameter, // the page gets B0, id, data LSB
        pageNrpn,      // the page gets the NRPN as its controller messages
        linkedSequence // the frame's linked-sequence slider
    };

    int parameterLsb;
    Kind kind;
    Role role;
    int pageParameterId;
};

/** Where a message takes its way out: straight to the device, or through the frame's `sendMidi`
    (which on some models echoes and records). */
enum class Route
{
    device,
    sendMidi
};

struct TabEntry
{
    const char* caption;
    const char* picture; // embedded resource name
};

struct Model
{
    const QVT_Zelka_Dravik_Model& patch; // patch layout and pseudo-controller conversion
    int modelId;
    int slotsPerStep = 8;
    bool fiveVoice = false;             // the 5S dispatch and joystick differences
    bool nrpnOnSecondChannel = false;   // the conversion writes status 0xB1 whatever the channel
    bool swapsButtonColours = false;    // the controls take the look's on and off colours swapped
    bool recordsControlChanges = false; // sendMidi records every control change and echoes to pages
    int lfoCount = 0;                   // LFO pages that own a mode bit; 0: no `setLfoModeBit`
    Route lfoModeRoute = Route::device;
    Route nrpnRoute = Route::device;
    Route sequencerRoute = Route::device;
    int sequencerSource = Source::sequencer; // the code the sequencer's messages carry through sendMidi
    bool nrpnFirstToModulation = false;      // NRPN controllers reach the modulation page before the live page
    bool nrpnControllersToPreset = false;    // ... and the preset page after the detector
    std::array<int, 128> ccPageMask {};
    std::vector<TabEntry> tabs {};
    std::vector<FrameParameterAction> frameParameters {};
    std::vector<Role> pagesGivenTree {};
};

const Model& zelka8();
const Model& dravik8();
const Model& dravik5S();
const Model& zelka5S();

/** The row of model id 24-27, or nullptr. */
const Model* find (int modelId);

/** The controllers every model's pages only show: the volume, the patch gain, the filter's knobs
    and type, and the filter and amplitude envelopes' stages, depths and curves. Not the controllers
    of all three envelopes at once (84-87), which set the same knobs as the envelopes' own. */
const PlainValueControllers& plainValues();

/** The picture of the tab strip's menu button. */
inline constexpr const char* tabMenuPicture = "exit_png";

/** `tempoCoarse` before the instrument reports one: the code of the 120 bpm the frame starts with. */
inline constexpr int startTempoCoarse = 40;

/** The tempo a coarse (CC 76) and a fine (CC 77) code stand for, truncated to whole bpm. */
int tempoFrom (int coarse, int fine);

/** The channel the pages build their NRPNs on; the device writes the instrument's over it. */
inline constexpr int pageNrpnChannel = 2;

/** An NRPN a page or the frame sends: the channel its status bytes carry and its numbers. */
struct NrpnGroup
{
    int channel = pageNrpnChannel;
    QVT_Controller_Messages::Nrpn numbers;

    bool operator== (const NrpnGroup& other) const { return channel == other.channel && numbers == other.numbers; }
};

/** Converts a page-parameter message (status, id 128-197, value) into an NRPN group by the
    model's conversion. Returns false and leaves the group alone when the model has no row. The
    Zelka 8 writes channel 2, the others keep the message's channel. */
bool convertToNrpn (const Model& model, const juce::uint8* message, NrpnGroup& group);

/** The data bytes of a parsed NRPN in the order the framework's generator emits its controllers:
    parameter LSB, parameter MSB, then (14-bit) data LSB and data MSB, or (7-bit) the value; a
    7-bit NRPN leaves out[3] as it was. */
void nrpnToDataBytes (const juce::MidiRPNMessage& nrpn, int* out);
} // namespace ZelkaDravikFrameTables
