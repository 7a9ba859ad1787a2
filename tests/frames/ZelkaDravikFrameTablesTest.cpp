// The Zelka and Dravik frames' tables: which pages hear each controller and in which order, the
// page-parameter conversion into NRPN buffers on the four models, the NRPN data bytes and the tempo
// codes.

#include "frames/device/ZelkaDravikFrameTables.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace Tables = ZelkaDravikFrameTables;

namespace
{
// The tests that must hold for the whole family loop over these pointers. Their messages name the
// model by its modelId, so the order here carries no meaning.
const Tables::Model* const models[] = { &Tables::zelka8(), &Tables::dravik8(), &Tables::dravik5S(),
                                        &Tables::zelka5S() };

// Runs forEachReceiver over the model's mask for one controller and joins the names in the order
// of the calls. The resulting string therefore pins both the order and any repeat, as in "live
// voice live" for CC 58 on the Zelka 8.
juce::String receiversOf (const Tables::Model& model, int controller)
{
    // Indexed by the numeric value of the role, so these 17 names must stay in the order of the
    // Role enum. A role inserted there without a name here would shift the ones after it.
    static const char* names[] = { "osc",  "lfo1", "lfo2", "lfo3",     "filter", "voice",    "feg",    "aeg", "fx",
                                   "live", "meg",  "mod",  "settings", "depth",  "joystick", "preset", "seq" };
    juce::StringArray order;
    Tables::forEachReceiver (model.ccPageMask[(size_t) controller], controller,
                             [&] (Tables::Role role) { order.add (names[(int) role]); });
    return order.joinIntoString (" ");
}

/** The group's four messages as they go out, in hex. */
juce::String hexOf (const Tables::NrpnGroup& group)
{
    // Group size 0 writes the bytes without spaces, so four messages of three bytes give 24
    // digits. B16324B16203B12605B10600 reads as CC 99, 98, 38 and 6 on channel 2.
    juce::String hex;
    for (const auto& message : QVT_Controller_Messages::nrpn (group.channel, group.numbers))
        hex << juce::String::toHexString (message.getRawData(), message.getRawDataSize(), 0).toUpperCase();
    return hex;
}

// A filler that no expected conversion in these tests equals: the inputs come on channels 1, 4 and
// 6, never 16. A refused conversion must leave exactly this behind, which shows that nothing was
// written halfway.
const Tables::NrpnGroup untouched { 16, { 0x6E, 0x6E, 0x6E, 0x6E } };
} // namespace

TEST (ZelkaDravikFrameTables, ControllersReachTheirPagesInTheOrderOfTheBits)
{
    struct Case
    {
        const Tables::Model& model;
        int controller;
        const char* receivers;
    };

    const Case cases[] = {
        // Mask 0: the live page only.
        { Tables::zelka8(), 0, "live" },
        { Tables::dravik5S(), 3, "live" },
        { Tables::zelka8(), 5, "live osc" },
        { Tables::dravik8(), 5, "live voice" },
        // Bit 4 on CC 58: the live page hears it again.
        { Tables::zelka8(), 58, "live voice live" },
        { Tables::zelka8(), 36, "live lfo1 mod" },
        { Tables::zelka8(), 84, "live aeg feg meg" },
        { Tables::zelka8(), 67, "live seq" },
        { Tables::zelka8(), 1, "live joystick" },
        { Tables::zelka8(), 11, "live" },
        { Tables::dravik8(), 11, "live joystick" },
        // LFO 3 (bit 18) right after LFO 2.
        { Tables::dravik8(), 52, "live lfo1 mod lfo2 mod lfo3 mod" },
        { Tables::dravik8(), 54, "live lfo3 mod" },
        { Tables::zelka5S(), 54, "live lfo1 mod lfo2 mod" },
        { Tables::zelka5S(), 12, "live voice" },
        { Tables::zelka8(), 49, "live meg mod" },
        { Tables::zelka8(), 124, "live settings" },
    };

    // receiversOf returns a juce::String, so the comparison with the expected literal is by text
    // and not by pointer.
    for (const auto& c : cases)
        EXPECT_EQ (receiversOf (c.model, c.controller), c.receivers) << c.model.modelId << " CC " << c.controller;
}

TEST (ZelkaDravikFrameTables, EveryModelsMaskDiffersFromTheZelka8OnlyWhereItsRowSays)
{
    // Controller: Dravik 8, Dravik 5S, Zelka 5S.
    const std::map<int, std::array<int, 3>> differences {
        { 3, { 0x40000, 0, 0x1 } },    { 5, { 0x10, 0x10, 0x10 } }, { 11, { 0x10000, 0x10000, 0x10000 } },
        { 12, { 0, 0, 0x10 } },        { 13, { 0x40000, 0, 0x1 } }, { 21, { 0x40000, 0, 0 } },
        { 52, { 0x40006, 0x6, 0x6 } }, { 54, { 0x40000, 0, 0x6 } },
    };

    const auto& zelka = Tables::zelka8().ccPageMask;
    // The one baseline value stated outright: on the Zelka 8, CC 52 has only bit 1. The sweep
    // below compares the others with this table and would not notice a wrong value shared by all
    // four models.
    EXPECT_EQ (zelka[52], 0x2);
    for (const auto controller : { 7, 38, 98, 99, 119 })
        for (const auto* model : models)
            EXPECT_EQ (model->ccPageMask[(size_t) controller], 0) << model->modelId << " CC " << controller;

    // The order must match the three columns of the differences, because m indexes both.
    const Tables::Model* others[] = { &Tables::dravik8(), &Tables::dravik5S(), &Tables::zelka5S() };
    for (int controller = 0; controller < 128; ++controller)
    {
        // A row holds whole masks that replace the Zelka 8's, not bits to add to it. For CC 52 the
        // Dravik 8 has 0x40006, which is bits 1, 2 and 18: LFO 1, LFO 2 and LFO 3. A controller
        // without a row must have the Zelka 8's mask on all three others.
        const auto found = differences.find (controller);
        for (size_t m = 0; m < 3; ++m)
            EXPECT_EQ (others[m]->ccPageMask[(size_t) controller],
                       found != differences.end() ? found->second[m] : zelka[(size_t) controller])
                << others[m]->modelId << " CC " << controller;
    }

    // Bits 8, 12 and 15 name senders only; nothing receives by them.
    for (const auto* model : models)
        for (const auto mask : model->ccPageMask)
            EXPECT_EQ (mask & (0x100 | 0x1000 | 0x8000 | ~0x7FFFF), 0) << model->modelId;
}

TEST (ZelkaDravikFrameTables, PageParametersConvertToNrpnGroupsByEachModelsTable)
{
    struct Case
    {
        const Tables::Model& model;
        // Status, page parameter id and value as raw bytes. The ids start at 128, above what a
        // MIDI data byte can hold, so this is no real MIDI message and is passed as plain bytes.
        std::array<juce::uint8, 3> message;
        const char* wire; // empty: no NRPN
    };

    // Worked values: 133 is 0x85, whose low seven bits go out as 26 05 and whose top bit goes out
    // as 06 01. For id 177, 0x43 has bit 0x40 set and gives data 00 with slot 3, while 0x05 has it
    // clear and gives 7F with slot 5. The Zelka 8 answers on channel 2 even though its input came
    // on channel 1.
    const Case cases[] = {
        { Tables::zelka8(), { 0xB0, 182, 5 }, "B16324B16203B12605B10600" },
        { Tables::dravik8(), { 0xB0, 182, 5 }, "B06324B06203B02605B00600" },
        { Tables::dravik5S(), { 0xB0, 182, 5 }, "B06324B06203B02605B00600" },
        { Tables::zelka5S(), { 0xB0, 182, 5 }, "B06324B06203B02605B00600" },
        // Ids 167-170 carry an 8-bit value: its top bit in the sub-index; the channel nibble stays.
        { Tables::dravik8(), { 0xB3, 167, 133 }, "B36321B36204B32605B30601" },
        { Tables::dravik5S(), { 0xB3, 167, 133 }, "B36321B36204B32605B30601" },
        { Tables::zelka5S(), { 0xB3, 167, 133 }, "B36321B36204B32605B30601" },
        // Id 177: a mute slot and its switch.
        { Tables::dravik8(), { 0xB0, 177, 0x43 }, "B06320B06200B02600B00603" },
        { Tables::dravik8(), { 0xB0, 177, 0x05 }, "B06320B06200B0267FB00605" },
        { Tables::zelka8(), { 0xB0, 177, 0x43 }, "" },
        { Tables::zelka8(), { 0xB0, 194, 1 }, "B16324B16208B12601B10600" },
        { Tables::dravik8(), { 0xB0, 194, 1 }, "B06324B06208B02601B00600" },
        { Tables::zelka5S(), { 0xB0, 194, 1 }, "B06324B06207B02601B00600" },
        { Tables::dravik5S(), { 0xB0, 194, 1 }, "" },
    };

    for (const auto& c : cases)
    {
        // A fresh copy for each case, so that numbers from an earlier conversion cannot pass for
        // this one's result.
        auto group = untouched;
        const auto converted = Tables::convertToNrpn (c.model, c.message.data(), group);
        EXPECT_EQ (converted, juce::String (c.wire).isNotEmpty()) << c.model.modelId << " id " << (int) c.message[1];
        EXPECT_EQ (hexOf (group), converted ? juce::String (c.wire) : hexOf (untouched))
            << c.model.modelId << " id " << (int) c.message[1];
    }
}

TEST (ZelkaDravikFrameTables, EveryIdFrom128To197ConvertsIntoAWellFormedGroupOrLeavesItAlone)
{
    // Ids that may convert on no model. The reverse does not hold: an id outside this set can
    // still be refused by one model, as 177 is by the Zelka 8 and 194 by the Dravik 5S. The count
    // at the end of the loop covers those.
    const std::set<int> withoutNrpn { 150, 172, 173, 174, 175, 178, 180, 181, 184, 190, 191, 192, 193 };

    for (const auto* model : models)
    {
        int converted = 0;
        for (int id = 128; id <= 197; ++id)
        {
            // The value has all eight bits set, so a conversion that passes it on without
            // splitting or masking it breaks the 0x7F limit below. Status 0xB5 is channel 6, which
            // differs from the fixed second channel.
            const std::array<juce::uint8, 3> message { 0xB5, (juce::uint8) id, 0xFF };
            auto group = untouched;

            if (!Tables::convertToNrpn (*model, message.data(), group))
            {
                EXPECT_EQ (hexOf (group), hexOf (untouched)) << model->modelId << " id " << id;
                continue;
            }

            ++converted;
            EXPECT_EQ (withoutNrpn.count (id), 0u) << model->modelId << " id " << id;
            // Channels count from 1 here: the nibble 5 of 0xB5 becomes 6, unless the model sends
            // its NRPNs on channel 2.
            EXPECT_EQ (group.channel, model->nrpnOnSecondChannel ? 2 : 6) << model->modelId << " id " << id;
            for (const auto number : { group.numbers.parameterMsb, group.numbers.parameterLsb, group.numbers.dataMsb,
                                       group.numbers.dataLsb })
            {
                EXPECT_GE (number, 0) << model->modelId << " id " << id;
                EXPECT_LE (number, 0x7F) << model->modelId << " id " << id;
            }
        }
        EXPECT_EQ (converted, QVT_Zelka_Dravik_Models::convertibleCount (model->patch)) << model->modelId;
    }
}

TEST (ZelkaDravikFrameTables, NrpnDataBytesComeInTheGeneratorsOrder)
{
    int out[4] = { -1, -1, -1, -1 };
    // Parameter 0x1203 splits into seven-bit halves: the low one is 3, the high one 0x1203 >> 7 =
    // 36. The value 0x85 likewise becomes 5 and 1. In both pairs the low half comes first.
    Tables::nrpnToDataBytes ({ 1, 0x1203, 0x0085, true, true }, out);
    EXPECT_EQ (std::vector<int> (out, out + 4), (std::vector<int> { 3, 36, 5, 1 }));

    // A 7-bit value: parameter LSB, MSB, the value; the fourth stays as it was.
    int seven[4] = { -1, -1, -1, -1 };
    // With the last flag false the value counts as 7-bit and only three entries are written, so a
    // caller must not read the fourth as data.
    Tables::nrpnToDataBytes ({ 2, 0x1203, 0x55, true, false }, seven);
    EXPECT_EQ (std::vector<int> (seven, seven + 4), (std::vector<int> { 3, 36, 0x55, -1 }));
}

TEST (ZelkaDravikFrameTables, TempoCodesGiveWholeBeatsPerMinute)
{
    // Each coarse step is worth 2 bpm above a base of 40, so 40 gives 120. The fine code adds up
    // to 2 more, rounded to whole beats: 64 adds 1, 127 adds 2, and 2 adds nothing.
    const std::tuple<int, int, int> cases[] = { { 40, 0, 120 }, { 40, 64, 121 },   { 40, 127, 122 },
                                                { 0, 0, 40 },   { 127, 127, 296 }, { 40, 2, 120 } };
    for (const auto& [coarse, fine, bpm] : cases)
        EXPECT_EQ (Tables::tempoFrom (coarse, fine), bpm) << coarse << " " << fine;
    // Ties the start code to the 120 bpm that a new frame's tempo slider shows.
    EXPECT_EQ (Tables::tempoFrom (Tables::startTempoCoarse, 0), 120);
}
