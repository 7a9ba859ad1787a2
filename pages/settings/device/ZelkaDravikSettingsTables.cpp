/*
 * Supplies the control table that the page walks for its model, along with filter captions, group
 * names and two firmware checks. Row builders shared by both voice counts return single rows or
 * short runs, and two assemblers join them in order, adding what one family alone has. Rows carry
 * an id, a route, a reply rule, a dump position and a cell for each of the two layouts. modelFor
 * builds the four tables on its first call and picks one by model id, and textOf turns a control's
 * value into the text shown.
 */
#include "pages/settings/device/ZelkaDravikSettingsTables.h"

#include "core/shared/QVT_Text_Helpers.h"

namespace ZelkaDravikSettingsTables
{
namespace
{
using S = Special;
using R = Route;
using P = Reply;
using K = Kind;

// Leaves the names empty, which makes textOf print value + offset: numbers (16, 1) shows value 0
// as 1 and 15 as 16.
Texts numbers (int count, int offset = 0) { return { {}, count, offset }; }

Control toggle (const char* caption, int id, R route, P reply, int dump, int subPage, int group, Cell normal,
                Cell small, S special = S::none)
{
    return { caption, K::toggle, {}, 0, id, special, route, reply, dump, subPage, group, normal, small };
}

// The dump position comes straight after the route here and the reply rule is last, unlike in
// toggle, so a row that needs its own reply rule must spell out `special` as well.
Control slider (const char* caption, Texts texts, int byDefault, int id, R route, int dump, int subPage, int group,
                Cell normal, Cell small, S special = S::none, P reply = P::value)
{
    return { caption, K::textSlider, std::move (texts), byDefault, id,     special, route,
             reply,   dump,          subPage,           group,     normal, small };
}

// In these lists a name's index is the value it stands for, so reordering one would relabel the
// settings: clock source 3 is Auto.
const Texts clockSources { { "Internal", "MIDI", "Sync", "Auto", "Master" } };
const Texts preRolls { { "Off", "1 Bar", "2 Bar" } };
const Texts arpSeqOutputs { { "Off", "Arp", "Seq", "Both" } };
const Texts veloCurves { { "V. Light", "Light", "Normal", "Heavy", "V. Heavy", "Fixed" } };
const Texts pageSwitches { { "Regular (All)", "Regular (Panel)", "Regular (MIDI)", "Smart (All)", "Smart (Panel)",
                             "Smart (MIDI)", "Off" } };
const Texts screensaverTimes { { "10 seconds", "30 seconds", "1 minute", "2 minutes", "5 minutes", "10 minutes",
                                 "15 minutes" } };
const Texts lowToHigh { { "Low", "Normal", "High" } };

/** Channel, the thru pair and Omni: the MIDI view's left column on both families. */
std::vector<Control> midiRows (double omniWidth)
{
    // Both thru toggles carry id 0x0F and Omni carries none, so `special` is what sets them apart.
    // With omniWidth 10, Omni fills 26 to 36 and Audio In > Fx fits beside it; the five-voice
    // table passes 20 and fills the whole cell.
    return {
        slider ("Channel", numbers (16, 1), 0, 0x0A, R::device, 6, 0, midiView, { 2, 26, 20, 18 }, { 5, 1, 6, 4 },
                S::channel),
        toggle ("DIN Thru", 0x0F, R::frame, P::none, notInDump, 0, midiView, { 20, 26, 10, 18 }, { 10, 1, 6, 4 },
                S::dinThru),
        toggle ("USB Thru", 0x0F, R::frame, P::none, notInDump, 0, midiView, { 20, 36, 10, 18 }, { 15, 1, 6, 4 },
                S::usbThru),
        toggle ("Omni", noId, R::frame, P::none, 7, 0, midiView, { 38, 26, omniWidth, 18 }, { 20, 1, 6, 4 }, S::omni),
    };
}

Control inOctOffset()
{
    return toggle ("In Oct Offset", 0x3F, R::frame, P::notZero, 42, 0, midiView, { 56, 26, 20, 18 }, { 30, 1, 6, 4 });
}

std::vector<Control> clockRows()
{
    return {
        slider ("Clock Source", clockSources, 0, 0x23, R::device, 22, 0, clock, { 2, 74, 20, 18 }, { 10, 1, 14, 4 }),
        toggle ("Metro", 0x1A, R::frame, P::equalsOne, 20, 0, clock, { 20, 74, 10, 18 }, { 15, 1, 14, 4 }),
        toggle ("Transport", 0x21, R::frame, P::equalsOne, 21, 0, clock, { 20, 84, 10, 18 }, { 20, 1, 14, 4 }),
        slider ("Pre Roll", preRolls, noDefault, 0x3A, R::device, 28, 0, clock, { 38, 74, 20, 18 }, { 25, 1, 14, 4 }),
        slider ("Arp/Seq Out", arpSeqOutputs, 0, 0x3B, R::device, 40, 0, clock, { 56, 74, 20, 18 }, { 30, 1, 14, 4 }),
    };
}

Control globalTuning()
{
    // Shows "0" (no detune) until the instrument reports its tuning, as the other fields show theirs.
    constexpr int inTune = 63;
    // Value 63 reads 0, value 0 reads -63 and value 127 reads 64.
    return slider ("Global Tuning", numbers (128, -inTune), inTune, 0x3C, R::device, 41, 0, keyboard, { 2, 98, 20, 18 },
                   { 10, 1, 14, 4 });
}

Control aftTouchCurve (Texts texts)
{
    return slider ("AftT Curve", std::move (texts), 2, 0x2B, R::device, 34, 0, keyboard, { 20, 98, 20, 18 },
                   { 15, 1, 14, 4 });
}

Control veloCurve (Cell normal, Cell small)
{
    // The cells are parameters because the five-voice table halves them to fit Z Curve alongside:
    // in the small layout Velo Curve takes 7 from 1 and Z Curve 7 from 8.
    return slider ("Velo Curve", veloCurves, 2, 0x2A, R::device, 33, 0, keyboard, normal, small);
}

Control midiLocal()
{
    return toggle ("MIDI Local", 0x2F, R::frame, P::equalsOne, 38, 0, keyboard, { 56, 98, 10, 18 }, { 25, 1, 14, 4 });
}

std::vector<Control> globalRows()
{
    return {
        slider ("LED Brightness", numbers (128), 100, 0x27, R::device, 32, 0, global, { 2, 122, 20, 18 },
                { 10, 1, 14, 4 }),
        // Set as 100, as the instrument's own editor does: the slider holds it at its top.
        slider ("LCD Brightness", numbers (10, 1), 100, 0x26, R::device, 29, 0, global, { 20, 122, 20, 18 },
                { 15, 1, 14, 4 }),
        slider ("Page Switch", pageSwitches, 0, 0x28, R::device, 30, 0, global, { 38, 122, 20, 18 }, { 20, 1, 14, 4 }),
        slider ("Screensaver Time", screensaverTimes, 2, 0x29, R::device, 31, 0, global, { 56, 122, 20, 18 },
                { 25, 1, 14, 4 }),
    };
}

std::vector<Control> mpeRows()
{
    // MPE Master Channel holds 0 or 1, shown as 1 or 16, not the channel itself. MPE Channels
    // holds one less than the count shown, so its default 1 reads 2, and it is the one slider with
    // a reply rule other than P::value.
    return {
        toggle ("MPE", 0x25, R::frame, P::notZero, 24, 1, mpe, { 2, 2, 10, 18 }, { 10, 1, 14, 4 }, S::mpe),
        slider ("MPE PitchB", numbers (97), 12, 0x37, R::device, 25, 1, mpe, { 2, 12, 10, 18 }, { 15, 1, 14, 4 }),
        slider ("MPE Master Channel", Texts { { "1", "16" } }, 0, 0x38, R::device, 26, 1, mpe, { 20, 2, 20, 18 },
                { 20, 1, 14, 4 }, S::mpeMaster),
        slider ("MPE Channels", numbers (15, 1), 1, 0x46, R::frame, 48, 1, mpe, { 38, 2, 20, 18 }, { 25, 1, 14, 4 },
                S::mpeChannels, P::valueLess1),
    };
}

Control headphoneLevel()
{
    return slider ("Headphone Level", lowToHigh, 0, 0x48, R::device, 50, 1, output, { 2, 50, 20, 18 },
                   { 10, 1, 14, 4 });
}

std::vector<Control> lastRows()
{
    // Both rows can use the same small cell because they are in different groups, and the small
    // layout shows one group at a time.
    return {
        toggle ("Polychain Master", 0x19, R::frame, P::notZero, notInDump, 1, polychain, { 2, 74, 20, 18 },
                { 10, 1, 14, 4 }, S::polychain),
        toggle ("Auto Load", 0x49, R::frame, P::notZero, 51, 1, autoLoad, { 2, 98, 20, 18 }, { 10, 1, 14, 4 }),
    };
}

void append (std::vector<Control>& rows, std::vector<Control> more)
{
    rows.insert (rows.end(), std::make_move_iterator (more.begin()), std::make_move_iterator (more.end()));
}

Control calibration (const char* caption, int id, int dump, Cell normal, Cell small)
{
    return slider (caption, numbers (128), noDefault, id, R::device, dump, 1, joystick, normal, small);
}

std::vector<Control> eightVoiceControls (Texts aftTouchTexts)
{
    // A row's place in this vector is also the index of its control on the page, so inserting a
    // row shifts the indexes after it.
    auto rows = midiRows (10);
    // The one row sent by the NRPN route: it has no id, no reply rule and no dump position, so
    // S::audioInFx has to identify it.
    rows.push_back (toggle ("Audio In > Fx", noId, R::nrpn, P::none, notInDump, 0, midiView, { 38, 36, 10, 18 },
                            { 25, 1, 6, 4 }, S::audioInFx));
    rows.push_back (inOctOffset());
    append (rows, clockRows());
    rows.push_back (globalTuning());
    rows.push_back (aftTouchCurve (std::move (aftTouchTexts)));
    rows.push_back (veloCurve ({ 38, 98, 20, 18 }, { 20, 1, 14, 4 }));
    rows.push_back (midiLocal());
    // Dump position 39 means Expr Type here but Touch Mode in the five-voice table, so a dump has
    // to be read through the right model's rows.
    rows.push_back (slider ("Expr Type", Texts { { "TRS 1", "TRS 2", "TRS 3", "RTS 1", "RTS 2", "RTS 3" } }, 0, 0x34,
                            R::device, 39, 0, keyboard, { 56, 108, 10, 18 }, { 30, 1, 14, 4 }));
    append (rows, globalRows());
    append (rows, mpeRows());
    // In the small layout each axis puts plus at 1 and minus at 9 of one row, while the normal
    // layout has minus first, at 26, and plus at 36.
    append (
        rows,
        {
            calibration ("X+ Cal", 0x41, 43, { 2, 36, 10, 18 }, { 10, 1, 6, 4 }),
            calibration ("X- Cal", 0x42, 44, { 2, 26, 10, 18 }, { 10, 9, 6, 4 }),
            calibration ("Y+ Cal", 0x43, 45, { 20, 36, 10, 18 }, { 15, 1, 6, 4 }),
            calibration ("Y- Cal", 0x44, 46, { 20, 26, 10, 18 }, { 15, 9, 6, 4 }),
            calibration ("Centre Calibration", 0x45, 47, { 38, 26, 20, 18 }, { 20, 1, 14, 4 }),
            toggle ("Pbend Out", 0x2D, R::frame, P::equalsOne, 37, 1, joystick, { 56, 26, 10, 18 }, { 25, 1, 14, 4 }),
            toggle ("ModW Out", 0x36, R::frame, P::equalsOne, 36, 1, joystick, { 56, 36, 10, 18 }, { 30, 1, 14, 4 }),
        });
    rows.push_back (headphoneLevel());
    // The same id and dump position belong to a plain toggle in the five-voice table; here the
    // value runs from 0 to 2.
    rows.push_back (slider ("Gain Boost", Texts { { "Off", "Normal", "Saturate" } }, 0, 0x47, R::device, 49, 1, output,
                            { 20, 50, 20, 18 }, { 15, 1, 14, 4 }));
    append (rows, lastRows());
    return rows;
}

std::vector<Control> fiveVoiceControls()
{
    auto rows = midiRows (20);
    rows.push_back (inOctOffset());
    append (rows, clockRows());
    rows.push_back (globalTuning());
    rows.push_back (aftTouchCurve (Texts { { "Light", "Normal", "Heavy" } }));
    rows.push_back (veloCurve ({ 38, 98, 10, 18 }, { 20, 1, 7, 4 }));
    rows.push_back (slider ("Z Curve", Texts { { "Light 1", "Light 2", "Med 1", "Med 2", "Heavy 1", "Heavy 2" } }, 2,
                            0x51, R::device, 57, 0, keyboard, { 38, 108, 10, 18 }, { 20, 8, 7, 4 }));
    rows.push_back (midiLocal());
    append (rows, globalRows());
    append (rows, mpeRows());
    append (
        rows,
        {
            toggle ("Pbend Out", 0x2D, R::frame, P::equalsOne, 37, 1, joystick, { 2, 26, 10, 18 }, { 10, 1, 14, 4 }),
            toggle ("ModW Out", 0x36, R::frame, P::equalsOne, 36, 1, joystick, { 2, 36, 10, 18 }, { 15, 1, 14, 4 }),
            toggle ("Z (Expr) Out", 0x50, R::frame, P::equalsOne, 52, 1, joystick, { 20, 26, 10, 18 },
                    { 20, 1, 14, 4 }),
            toggle ("Z Locking", 0x4D, R::frame, P::notZero, 56, 1, joystick, { 20, 36, 10, 18 }, { 25, 1, 14, 4 }),
            slider ("Touch Mode", Texts { { "PitchB+Mod", "Mod", "Dyn PB+M", "Dyn Mod", "Classic XY" } }, 0, 0x4E,
                    R::device, 39, 1, joystick, { 38, 26, 20, 18 }, { 30, 1, 14, 4 }),
        });
    rows.push_back (headphoneLevel());
    rows.push_back (
        toggle ("Gain Boost", 0x47, R::frame, P::notZero, 49, 1, output, { 20, 50, 20, 18 }, { 15, 1, 14, 4 }));
    append (rows, lastRows());

    // The 5S frames take everything through their sendMidi.
    for (auto& row : rows)
        row.route = R::frame;
    // The loop has to come after the last append, because shared builders such as clockRows hand
    // out rows routed to R::device.
    return rows;
}

const Texts curvesOfFive { { "V. Light", "Light", "Normal", "Heavy", "V. Heavy" } };
const Texts curvesOfFifteen { { "V. Light", "Light", "Normal", "Heavy", "V. Heavy", "V. Light 2", "Light 2", "Normal 2",
                                "Heavy 2", "V. Heavy 2", "V. Light 3", "Light 3", "Normal 3", "Heavy 3",
                                "V. Heavy 3" } };
} // namespace

juce::String Control::textOf (int value) const
{
    if (texts.names.empty())
        return juce::String (value + texts.offset);
    // A value outside the list gives an empty text: with five clock sources, 4 reads Master, and 5
    // or -1 reads nothing.
    return juce::isPositiveAndBelow (value, (int) texts.names.size()) ? texts.names[(size_t) value] : "";
}

const Model& modelFor (int modelId)
{
    // Built once and kept until the program ends, so a page can hold a reference to its model. Ids
    // 24 and 25 differ in the curve list and the values after it; 26 and 27 differ only in the id.
    static const Model models[] {
        { 24, eightVoiceControls (curvesOfFifteen), true, true, 0x19, "Joystick", 51 },
        { 25, eightVoiceControls (curvesOfFive), false, false, 0x09, "Joystick", 51 },
        { 26, fiveVoiceControls(), false, false, 0x09, "XYZ", 57 },
        { 27, fiveVoiceControls(), false, false, 0x09, "XYZ", 57 },
    };

    for (const auto& model : models)
        if (model.modelId == modelId)
            return model;
    // An unknown id gets the table of model 24, so a caller can notice the miss only by comparing
    // modelId.
    return models[0];
}

bool clockSourceReachesMaster (const juce::String& firmware)
{
    // A comparison result of 0 passes too, so the limit is inclusive.
    return QVT_Shared::compareVersionStrings (firmware, "2.4") >= 0;
}

bool hasAutoLoad (const juce::String& firmware) { return QVT_Shared::compareVersionStrings (firmware, "2.3") >= 0; }

const juce::StringArray& filterCaptions()
{
    static const juce::StringArray captions { "Notes", "CC", "Prog", "AftT", "PitchB", "Trans", "Clock", "Sysex" };
    return captions;
}

juce::StringArray groupNames (const Model& model)
{
    // Only the sixth name depends on the model, Joystick or XYZ. Auto Load is listed whatever the
    // firmware, as hasAutoLoad is not asked here.
    return { "Version", "Clock", "Keyboard", "Global", "MPE", model.group6Name, "Output", "Polychain", "Auto Load" };
}
} // namespace ZelkaDravikSettingsTables
