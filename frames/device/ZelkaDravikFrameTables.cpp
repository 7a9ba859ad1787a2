/*
 * Describes the frames of four instrument models as data and converts the tempo and NRPN values
 * that go with them. Each model is a static built on first use: it takes the Zelka 8's controller
 * mask, changed where the model differs, a tab list for eight or five voices, and the actions for
 * incoming parameters. Callers get a model directly or through find, and hand it to convertToNrpn,
 * whose result depends on the model's patch table and channel flag. The models are constant once
 * built.
 */
#include "frames/device/ZelkaDravikFrameTables.h"

#include <cmath>
#include <initializer_list>

namespace ZelkaDravikFrameTables
{
namespace
{
// Both ends are included, so { 3, 3 } covers controller 3 alone.
struct Span
{
    int first, last;
};

// Gives every controller in the spans the same receiver bits.
struct MaskRow
{
    int pages;
    std::initializer_list<Span> controllers;
};

/** The Zelka 8's receivers of every controller, by receiver. */
std::array<int, 128> zelka8Mask()
{
    // Values are assigned and not ORed, so a controller may stand in one row only, as all do now;
    // in a second row the later value would replace the earlier one. To give a controller two
    // receivers, combine the bits in one value, as the models below do with 0x6.
    const MaskRow rows[] = {
        { 0x1, { { 3, 3 }, { 5, 5 }, { 13, 21 }, { 30, 31 }, { 62, 63 } } },
        { 0x2, { { 36, 37 }, { 39, 39 }, { 52, 52 }, { 56, 56 } } },
        { 0x4, { { 47, 48 }, { 50, 50 }, { 54, 54 }, { 57, 57 } } },
        { 0x8, { { 33, 35 }, { 42, 42 } } },
        { 0x10, { { 9, 9 }, { 58, 59 }, { 64, 64 } } },
        { 0x20, { { 22, 25 }, { 32, 32 }, { 81, 81 } } },
        { 0x40, { { 26, 29 }, { 51, 51 }, { 80, 80 } } },
        { 0x80, { { 12, 12 }, { 41, 41 }, { 55, 55 }, { 73, 73 }, { 83, 83 } } },
        { 0x200, { { 40, 40 }, { 53, 53 }, { 60, 61 }, { 69, 72 }, { 76, 78 }, { 96, 96 } } },
        { 0x400, { { 43, 46 }, { 49, 49 }, { 82, 82 } } },
        { 0x800, { { 65, 66 }, { 88, 95 }, { 100, 115 } } },
        { 0x2000, { { 124, 125 } } },
        { 0x4000, { { 84, 87 } } },
        { 0x10000, { { 1, 1 }, { 116, 118 } } },
        { 0x20000, { { 67, 68 }, { 79, 79 } } },
    };

    std::array<int, 128> mask {}; // every controller not listed reaches the live page only
    for (const auto& row : rows)
        for (const auto& span : row.controllers)
            for (int c = span.first; c <= span.last; ++c)
                mask[(size_t) c] = row.pages;
    return mask;
}

/** The entries in which a model differs from the Zelka 8. */
std::array<int, 128> maskWith (std::initializer_list<std::pair<int, int>> differences)
{
    // Each call works on its own copy, so one model's changes do not reach another. A pair
    // replaces the whole entry: { 52, 0x6 } drops the 0x2 set above and writes both bits, and a
    // value of 0 removes the receivers listed for that controller.
    auto mask = zelka8Mask();
    for (const auto& [controller, pages] : differences)
        mask[(size_t) controller] = pages;
    return mask;
}

// Tables reached before static initialisation is over (another file's table of models) are
// built on first use.
const std::vector<TabEntry>& eightVoiceTabs()
{
    // The first ten tabs match the five-voice list in position, apart from the text "XY" against
    // "XYZ". After them the lists part: four effects tabs here against two there, which puts "Seq"
    // at index 14 here and 12 there, and the last four come in another order. An index must
    // therefore be used with the list it came from.
    static const std::vector<TabEntry> tabs {
        { "Osc", "osc_png" },         { "Filter", "vcf_png" },     { "Voice", "performance_png" },
        { "FEG", "vcfeg_png" },       { "AEG", "vcaeg_png" },      { "MEG", "eg_png2" },
        { "XY", "joystick_png" },     { "LFO", "lfo_png" },        { "Depth", "dial_png2" },
        { "Mod-Matrix", "mod_png" },  { "FX", "fx_png" },          { "FX-1", "fx_png" },
        { "FX-2", "fx_png" },         { "FX-3", "fx_png" },        { "Seq", "sequence_png2" },
        { "Tracks", "animator_png" }, { "MIDI", "parameter_png" }, { "Settings", "setup_png" },
        { "Manager", "patch_png" },   { "Keyboard", "keyb_png" },
    };
    return tabs;
}

const std::vector<TabEntry>& fiveVoiceTabs()
{
    static const std::vector<TabEntry> tabs {
        { "Osc", "osc_png" },        { "Filter", "vcf_png" },      { "Voice", "performance_png" },
        { "FEG", "vcfeg_png" },      { "AEG", "vcaeg_png" },       { "MEG", "eg_png2" },
        { "XYZ", "joystick_png" },   { "LFO", "lfo_png" },         { "Depth", "dial_png2" },
        { "Mod-Matrix", "mod_png" }, { "Chorus", "fx_png" },       { "Delay", "fx_png" },
        { "Seq", "sequence_png2" },  { "Tracks", "animator_png" }, { "Keyboard", "keyb_png" },
        { "Manager", "patch_png" },  { "MIDI", "parameter_png" },  { "Settings", "setup_png" },
    };
    return tabs;
}

using Kind = FrameParameterAction::Kind;

// Builds the action for one parameter of NRPN group 36, chosen by its LSB. The id is a page
// parameter number in the range 128 to 197; LSB 0 with id 151, for example, is the drift setting.
FrameParameterAction pageParameter (int lsb, Role role, int id) { return { lsb, Kind::pageParameter, role, id }; }
// Carries no page parameter number, so the id stays 0.
FrameParameterAction pageNrpn (int lsb, Role role) { return { lsb, Kind::pageNrpn, role, 0 }; }
FrameParameterAction linkedSequence() { return { 3, Kind::linkedSequence, Role::live, 0 }; }
} // namespace

const Model& zelka8()
{
    // The lambda lets the fields be set one by one and still leaves a const object, initialised
    // once even if several threads make the first call.
    static const Model model = []
    {
        Model m { QVT_Zelka_Dravik_Models::zelka8(), 24 };
        // convertToNrpn reads this flag and then uses the fixed page channel in place of the
        // message's own. The other three models leave it at its default.
        m.nrpnOnSecondChannel = true;
        m.swapsButtonColours = true;
        m.ccPageMask = zelka8Mask();
        m.tabs = eightVoiceTabs();
        // The numbers 4 to 7 have no action on this model. Parameters 194 and 195 go to the
        // oscillator page, and 197 to the filter page.
        m.frameParameters = { pageParameter (0, Role::voice, 151),  pageNrpn (1, Role::joystick),
                              pageParameter (2, Role::voice, 152),  linkedSequence(),
                              pageParameter (8, Role::osc, 194),    pageParameter (9, Role::osc, 195),
                              pageParameter (10, Role::voice, 196), pageParameter (11, Role::filter, 197) };
        // The Zelka 8's LFO pages read the tree too.
        m.pagesGivenTree = { Role::osc,   Role::filter,  Role::lfo1, Role::lfo2,
                             Role::voice, Role::effects, Role::live, Role::settings };
        return m;
    }();
    return model;
}

const Model& dravik8()
{
    static const Model model = []
    {
        Model m { QVT_Zelka_Dravik_Models::dravik8(), 25 };
        m.lfoCount = 3;
        // Controllers 3, 13, 21 and 54 move to receiver 0x40000, which the Zelka 8 does not use.
        // Controller 52, the LFO mode, reaches three receivers: 0x40000, 0x4 and 0x2 add up to
        // 0x40006.
        m.ccPageMask = maskWith ({ { 3, 0x40000 },
                                   { 5, 0x10 },
                                   { 11, 0x10000 },
                                   { 12, 0 },
                                   { 13, 0x40000 },
                                   { 21, 0x40000 },
                                   { 52, 0x40006 },
                                   { 54, 0x40000 } });
        m.tabs = eightVoiceTabs();
        // Unlike on the Zelka 8, drift (151) goes to the oscillator page and there is no entry for
        // LSB 8.
        m.frameParameters = { pageParameter (0, Role::osc, 151),    pageNrpn (1, Role::joystick),
                              pageParameter (2, Role::voice, 152),  linkedSequence(),
                              pageParameter (9, Role::osc, 195),    pageParameter (10, Role::voice, 196),
                              pageParameter (11, Role::filter, 197) };
        m.pagesGivenTree = { Role::osc, Role::filter, Role::voice, Role::effects, Role::live, Role::settings };
        return m;
    }();
    return model;
}

const Model& dravik5S()
{
    static const Model model = []
    {
        Model m { QVT_Zelka_Dravik_Models::dravik5S(), 26 };
        m.slotsPerStep = 5;
        m.fiveVoice = true;
        m.lfoCount = 2;
        // The chained assignment gives all three routes the same value; the eight-voice models
        // keep the defaults.
        m.lfoModeRoute = m.nrpnRoute = m.sequencerRoute = Route::sendMidi;
        m.sequencerSource = Source::frame; // read by no route of this model
        m.ccPageMask = maskWith (
            { { 3, 0 }, { 5, 0x10 }, { 11, 0x10000 }, { 12, 0 }, { 13, 0 }, { 21, 0 }, { 52, 0x6 }, { 54, 0 } });
        m.tabs = fiveVoiceTabs();
        // LSB 0 to 2 are passed on as NRPNs, so this model uses no page parameter numbers here.
        m.frameParameters = { pageNrpn (0, Role::osc), pageNrpn (1, Role::joystick), pageNrpn (2, Role::voice),
                              linkedSequence() };
        m.pagesGivenTree = { Role::settings };
        return m;
    }();
    return model;
}

const Model& zelka5S()
{
    static const Model model = []
    {
        Model m { QVT_Zelka_Dravik_Models::zelka5S(), 27 };
        m.slotsPerStep = 5;
        m.fiveVoice = true;
        // This flag and the two NRPN flags below are set for this model alone.
        m.recordsControlChanges = true;
        m.lfoCount = 2;
        m.lfoModeRoute = m.nrpnRoute = m.sequencerRoute = Route::sendMidi;
        m.nrpnFirstToModulation = true;
        m.nrpnControllersToPreset = true;
        // Controller 54 shares both receivers of 52 here, while on the Dravik 5S it has none, and
        // controller 12 goes to 0x10.
        m.ccPageMask = maskWith ({ { 3, 0x1 },
                                   { 5, 0x10 },
                                   { 11, 0x10000 },
                                   { 12, 0x10 },
                                   { 13, 0x1 },
                                   { 21, 0 },
                                   { 52, 0x6 },
                                   { 54, 0x6 } });
        m.tabs = fiveVoiceTabs();
        // Parameter 194 sits under LSB 7 here but under LSB 8 on the Zelka 8, so the numbers
        // cannot be copied between models.
        m.frameParameters = { pageParameter (0, Role::osc, 151), pageNrpn (1, Role::joystick),
                              pageNrpn (2, Role::voice), linkedSequence(), pageParameter (7, Role::osc, 194) };
        m.pagesGivenTree = { Role::settings };
        return m;
    }();
    return model;
}

const Model* find (int modelId)
{
    // Listing the four addresses builds every model on the first lookup. The pointer returned
    // refers to a static object, so it stays valid and must not be deleted; an unknown id gives
    // null, which the caller has to test for.
    for (const auto* model : { &zelka8(), &dravik8(), &dravik5S(), &zelka5S() })
        if (model->modelId == modelId)
            return model;
    return nullptr;
}

const PlainValueControllers& plainValues()
{
    static const auto controllers =
        plainValueControllers ({ { 7, 7 }, { 22, 29 }, { 32, 35 }, { 42, 42 }, { 51, 51 }, { 80, 81 }, { 119, 119 } });
    return controllers;
}

int tempoFrom (int coarse, int fine)
{
    // Bit 6 of `fine` adds one whole beat, bits 1 to 5 count steps of 0.05, and bit 0 is ignored.
    // Coarse 40 with fine 104 gives 40 + 80 + 1 = 121, plus 20 * 0.05 = 1, so 122.
    const auto whole = 40 + 2 * coarse + (fine >> 6);
    // Up to 31 steps make 1.55, so the fraction can carry into the next beat; what is left is cut
    // off, not rounded.
    return (int) (whole + 0.05 * ((fine >> 1) & 31));
}

// Needs three readable bytes. A controller without an NRPN in the model's table returns false and
// leaves `group` unchanged. Otherwise the channel is 1-based: status 0xB0 gives 1 unless the model
// uses the fixed page channel.
bool convertToNrpn (const Model& model, const juce::uint8* message, NrpnGroup& group)
{
    const auto converted = QVT_Zelka_Dravik_Models::pseudoCcToNrpn (model.patch, message[1], message[2]);
    if (!converted)
        return false;

    // The device writes the instrument's channel over the status nibble anyway.
    group.channel = model.nrpnOnSecondChannel ? pageNrpnChannel : (message[0] & 0x0F) + 1;
    // The order is parameter MSB and LSB, then data MSB and LSB, each masked to the seven bits of
    // a data byte.
    group.numbers = { converted->parameterMsb & 0x7F, converted->parameterLsb & 0x7F, converted->dataMsb & 0x7F,
                      converted->dataLsb & 0x7F };
    return true;
}

// Writes one value for each controller event JUCE generates, in that order and without the
// controller numbers. `out` needs room for four values when the message is 14-bit, and for three
// otherwise.
void nrpnToDataBytes (const juce::MidiRPNMessage& nrpn, int* out)
{
    const auto buffer = juce::MidiRPNGenerator::generate (nrpn.channel, nrpn.parameterNumber, nrpn.value, nrpn.isNRPN,
                                                          nrpn.is14BitValue);
    int index = 0;
    for (const auto metadata : buffer)
        out[index++] = metadata.getMessage().getControllerValue();
}
} // namespace ZelkaDravikFrameTables
