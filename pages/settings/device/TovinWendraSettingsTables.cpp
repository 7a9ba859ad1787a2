/*
 * Builds the two settings tables, one per model, and unpacks the touch-sensitivity report. Small
 * builder functions fill in the Row fields their kind needs and leave the rest at the header's
 * defaults, so a row without its own report id is reported under its setting id. The two make
 * functions list the rows in page order. Each table is built on the first call of its accessor and
 * handed out by const reference from then on.
 */
#include "pages/settings/device/TovinWendraSettingsTables.h"

namespace TovinWendraSettingsTables
{
namespace
{
Row pair (const char* caption, const char* shortCaption, int id, int initiallyOn, bool nonZeroIsSecond,
          Mirror mirror = Mirror::none, std::vector<const char*> texts = { "OFF", "ON" })
{
    // The braces fill Row's first members by position, so reordering them in the header would
    // misplace these values.
    Row row { caption, shortCaption, Kind::pair, std::move (texts) };
    row.settingId = id;
    row.initiallyOn = initiallyOn;
    row.nonZeroIsSecond = nonZeroIsSecond;
    row.mirror = mirror;
    return row;
}

// The initial value is a position, not the number shown: the pitch-bend rows have count 12 and
// both offsets 1, so their initial value 1 shows 2, and a change to it sends 2.
Row selector (const char* caption, const char* shortCaption, int id, int count, int textOffset, int initialValue,
              int sendOffset, Mirror mirror = Mirror::none)
{
    Row row { caption, shortCaption, Kind::slider };
    row.settingId = id;
    row.count = count;
    row.textOffset = textOffset;
    row.initialValue = initialValue;
    row.sendOffset = sendOffset;
    row.mirror = mirror;
    return row;
}

Row channel (const char* caption, const char* shortCaption)
{
    // Shows 1 to 16 but sends 0 to 15, since only the text offset is 1.
    auto row = selector (caption, shortCaption, 0x0A, 16, 1, 0, 0);
    row.kind = Kind::channel;
    row.initiallyOn = 0;
    return row;
}

// Has no setting id, because omni travels as a controller message; reportedBy() therefore gives -1
// for this row.
Row omni()
{
    Row row { "MIDI IN OMNI", "MIDI IN OMNI", Kind::omni, { "OFF", "ON" } };
    row.initiallyOn = 0;
    return row;
}

// Both directions share one setting id and one report id, so `direction` is what tells the two
// rows apart. `bits` runs parallel to `texts` and needs one entry per button.
Row filters (const char* caption, const char* shortCaption, int direction, std::vector<const char*> texts,
             std::vector<const char*> shortTexts, std::vector<int> bits)
{
    Row row { caption, shortCaption, Kind::filters, std::move (texts), std::move (shortTexts) };
    row.settingId = 0x0D;
    row.reportId = 0x0C;
    row.direction = direction;
    row.bits = std::move (bits);
    return row;
}

Row thru()
{
    Row row { "MIDI ROUTING", "MIDI ROUTING", Kind::thru, { "DIN THRU", "USB THRU" } };
    row.settingId = 0x0F;
    row.reportId = 0x0E;
    return row;
}

Row clock (const char* shortCaption, std::vector<const char*> shortTexts)
{
    Row row {
        "CLOCK SOURCE", shortCaption, Kind::clock, { "INTERNAL", "EXT MIDI", "SYNC IN", "AUTO" }, std::move (shortTexts)
    };
    row.settingId = 0x23;
    return row;
}

Row firmware (const char* shortCaption) { return { "FIRMWARE VERSION", shortCaption, Kind::firmware }; }

Model makeWendra()
{
    const std::vector<const char*> filterTexts { "NOTE", "CC", "PROG", "AFTT", "PBD", "TRNS", "CLK", "SYSX" };
    const std::vector<int> allBits { 0, 1, 2, 3, 4, 5, 6, 7 };

    Row touch { "TOUCH SENSITIVITY", "TCH SENS", Kind::touch, { "MIN", "LOW", "HIGH", "MAX" } };
    touch.settingId = 0x2E;
    touch.reportId = touchReportId;

    // Pairs given -1 have no button on after construction; METRONOME starts on its first, OFF.
    return { 0x78,
             {
                 firmware ("FW VERSION"),
                 channel ("MIDI CHANNEL", "MIDI CHAN"),
                 omni(),
                 filters ("DIN MIDI IN FILTERS", "DIN IN FILT", 0, filterTexts, {}, allBits),
                 filters ("DIN MIDI OUT FILTERS", "DIN OUT FILT", 1, filterTexts, {}, allBits),
                 thru(),
                 pair ("METRONOME", "SEQ METRO", 0x1A, 0, true),
                 clock ("CLK SOURCE", { "INT", "EXT", "SYNC", "AUTO" }),
                 selector ("PITCHBEND RANGE", "PB RANGE", 0x22, 12, 1, 1, 1),
                 pair ("SEQ TRANSPORT", "SEQ TRANSP", 0x21, -1, true),
                 pair ("LOCAL", "LOCAL", 0x25, -1, true),
                 pair ("ARP/SEQ OUT", "ARP/SEQ OUT", 0x26, -1, true),
                 pair ("MPE MODE", "MPE MODE", 0x27, -1, true, Mirror::mpeMode),
                 pair ("MPE MASTER CHAN", "MPE MSTR CH", 0x28, -1, true, Mirror::mpeMaster, { "1", "16" }),
                 selector ("MPE NUM CHANS", "MPE NUM CH", 0x2A, 15, 1, 0, 1, Mirror::mpeChannels),
                 selector ("MPE PB RANGE", "MPE PB RANGE", 0x29, 97, 0, 0, 0),
                 pair ("MIDI-IN OCT OFFSET", "OCT OFFSET", 0x2B, -1, true),
                 selector ("GLOBAL TUNING", "TUNING", 0x2C, 128, -63, 0, 0),
                 touch,
             },
             false };
}

// Ids 0x26 to 0x2A name other settings here than in the Wendra table: 0x27 is ARP OUTPUT here and
// MPE MODE there.
Model makeTovinSynth2()
{
    const std::vector<const char*> filterTexts { "NOTES", "CC", "PROGRAM", "AFTT", "PITCHB", "CLOCK", "SYSEX" };
    const std::vector<const char*> shortFilterTexts { "NOTE", "CC", "PROG", "AFTT", "PBD", "CLK", "SYSX" };
    // The gap shifts the last two buttons: CLOCK, the sixth, uses bit 6 (mask 0x40) and SYSEX bit
    // 7.
    const std::vector<int> bits { 0, 1, 2, 3, 4, 6, 7 }; // bit 5 is not used

    Row breath { "BREATH", "BREATH", Kind::choice, { "OFF", "MOD", "AFTT", "EXPR" } };
    breath.settingId = 0x2A;
    breath.initiallyOn = 0;

    return { 0x68,
             {
                 firmware ("FIRMWARE VERSION"),
                 channel ("MIDI CHANNEL", "MIDI CHANNEL"),
                 omni(),
                 filters ("DIN MIDI IN FILTERS", "DIN MIDI IN FILTERS", 0, filterTexts, shortFilterTexts, bits),
                 filters ("DIN MIDI OUT FILTERS", "DIN MIDI OUT FILTERS", 1, filterTexts, shortFilterTexts, bits),
                 thru(),
                 clock ("CLOCK SOURCE", {}),
                 selector ("PITCHBEND RANGE", "PITCHBEND RANGE", 0x22, 12, 1, 1, 1),
                 pair ("MIDI LOCAL", "MIDI LOCAL", 0x26, 0, false),
                 pair ("ARP OUTPUT", "ARP OUTPUT", 0x27, 0, false),
                 pair ("MIDI IN OCTAVE", "MIDI IN OCTAVE", 0x28, 0, false),
                 selector ("GLOBAL TUNE", "GLOBAL TUNE", 0x29, 128, -63, 1, 0),
                 breath,
             },
             true };
}
} // namespace

const Model& wendra()
{
    static const Model model = makeWendra();
    return model;
}

const Model& tovinSynth2()
{
    static const Model model = makeTovinSynth2();
    return model;
}

bool decodeTouchSensitivity (const juce::uint8* message, int size, std::array<juce::uint8, 16>& values)
{
    constexpr int first = 6;
    // The data sits at indexes 6 to 10 and F7 at 11, so twelve bytes is the least accepted.
    if (message == nullptr || size < first + 5 + 1) // five data bytes and the closing F7
        return false;

    std::array<int, 16> fields {};
    const auto topBits = message[first + 4];
    for (int k = 0; k < 4; ++k)
    {
        // With b0 = 0x1B and bit 0 of b4 set, the byte becomes 0x9B and its fields, lowest first,
        // are 3, 2, 1, 2.
        const auto byte = (message[first + k] & 0x7F) | ((topBits >> k) & 1) << 7;
        for (int j = 0; j < 4; ++j)
            fields[(size_t) (4 * k + j)] = (byte >> (2 * j)) & 3;
    }

    // Fields 0 to 3 come out last and reversed: 3, 2, 1, 2 land in values 15, 14, 13 and 12.
    for (int i = 0; i < 16; ++i)
        values[(size_t) i] = (juce::uint8) (i < 12 ? fields[(size_t) (i + 4)] : fields[(size_t) (15 - i)]);
    return true;
}
} // namespace TovinWendraSettingsTables
