/*
 * Checks the conversions between an animation lane as the program shows it and the numbers the
 * rhythm machine exchanges. Parameters are translated to selector codes and controllers, step
 * bytes to shown values and back, and lanes to system exclusive messages and back. The functions
 * under test take their whole input as arguments, so the cases are plain tables and their order
 * does not matter.
 */
#include "rhythm/device/TovinRhythmAnimLanes.h"

#include "support/TovinRhythmLaneNumbers.h"
#include "support/models/DeviceProbe.h"

#include <gtest/gtest.h>

namespace L = TovinRhythmAnimLanes;

TEST (TovinRhythmAnimLanes, SelectorCodeAndControllerTablesAgree)
{
    // The first two tables are inverses: parameter 0 has code 5, and code 5 leads back to
    // parameter 0. A change to one needs the matching change in the other.
    const std::vector<int> codes { 5, 0, 1, 3, 4, 2, 14, 15, 16, 13, 10, 11, 12, 9, 6, 7, 8 };
    const std::vector<int> indices { 1, 2, 5, 3, 4, 0, 14, 15, 16, 13, 10, 11, 12, 9, 6, 7, 8 };
    const std::vector<int> controllers { 70, 9, 17, 44, 52, 25, 79, 80, 81, 78, 75, 76, 77, 74, 71, 72, 73 };

    for (int i = 0; i < L::parameterCount; ++i)
    {
        EXPECT_EQ (L::parameterToCode (i), codes[(size_t) i]) << i;
        EXPECT_EQ (L::codeToParameter (i), indices[(size_t) i]) << i;
        EXPECT_EQ (L::parameterToCc (i), controllers[(size_t) i]) << i;
    }
    // Codes end at 16, so 17 is the first without a parameter and gives an empty optional.
    EXPECT_FALSE (L::codeToParameter (17));

    // The first five codes name one controller per instrument.
    EXPECT_EQ (L::kitControllerFor (AnimLane::level, 2), 11);
    // The instrument is added to the parameter's first controller: pan starts at 25, so instrument
    // 7 has 25 + 7 = 32.
    EXPECT_EQ (L::kitControllerFor (AnimLane::pan, 7), 32);
    EXPECT_EQ (L::kitControllerFor (AnimLane::sample, 7), 70);
    // Instrument 3 is passed here, and the result is still 79, which stands in the table above.
    EXPECT_EQ (L::kitControllerFor (AnimLane::aegAttack, 3), 79);
}

TEST (TovinRhythmAnimLanes, StepBytesAreShownByParameterAndTuneMode)
{
    struct Case
    {
        int parameter, tuneMode, byte, shown;
    };
    // Tune modes 1 and 2 show (byte - 63) / 2 cut towards zero: 15 gives -24, 61 gives -1, and 62,
    // 63 and 64 all give 0. Mode 3 shows byte / 7, so 20 gives 2. Pan and the two EG depths show
    // byte - 63, and sample counts from 1.
    const Case fromByte[] = {
        { AnimLane::sample, 0, 0, 1 },    { AnimLane::sample, 0, 63, 64 },  { AnimLane::tune, 1, 15, -24 },
        { AnimLane::tune, 2, 111, 24 },   { AnimLane::tune, 1, 62, 0 },     { AnimLane::tune, 1, 63, 0 },
        { AnimLane::tune, 2, 64, 0 },     { AnimLane::tune, 1, 61, -1 },    { AnimLane::tune, 3, 112, 16 },
        { AnimLane::tune, 3, 20, 2 },     { AnimLane::tune, 0, 90, 90 },    { AnimLane::pan, 0, 0, -63 },
        { AnimLane::pan, 0, 127, 64 },    { AnimLane::filterEg, 0, 70, 7 }, { AnimLane::pitchEg, 0, 63, 0 },
        { AnimLane::level, 3, 127, 127 }, { AnimLane::aegAttack, 0, 5, 5 },
    };
    for (const auto& c : fromByte)
        EXPECT_EQ (L::shownValue (c.parameter, c.tuneMode, c.byte), c.shown)
            << "parameter " << c.parameter << " mode " << c.tuneMode << " byte " << c.byte;

    // The way back needs its own table because several bytes can share one shown value. It gives
    // 63 + 2 * shown in tune modes 1 and 2, so 24 becomes 111, and 7 * shown in mode 3, so 16
    // becomes 112.
    const Case toByte[] = {
        { AnimLane::sample, 0, 0, 1 },     { AnimLane::tune, 1, 15, -24 }, { AnimLane::tune, 2, 111, 24 },
        { AnimLane::tune, 3, 112, 16 },    { AnimLane::tune, 0, 90, 90 },  { AnimLane::pan, 0, 0, -63 },
        { AnimLane::pitchEg, 0, 126, 63 }, { AnimLane::level, 0, 50, 50 },
    };
    for (const auto& c : toByte)
        EXPECT_EQ (L::byteOf (c.parameter, c.tuneMode, c.shown), c.byte)
            << "parameter " << c.parameter << " mode " << c.tuneMode << " shown " << c.shown;

    struct Scale
    {
        int parameter, tuneMode;
        L::StepScale scale;
    };
    // An unknown tune mode such as 9 gets the scale of mode 0. Pan's scale ends at 63 although
    // byte 127 is shown as 64.
    const Scale scales[] = {
        { AnimLane::sample, 0, { 1, 64, false, false } }, { AnimLane::tune, 1, { -24, 24, true, false } },
        { AnimLane::tune, 2, { -24, 24, true, false } },  { AnimLane::tune, 3, { 0, 16, false, false } },
        { AnimLane::tune, 0, { 0, 127, false, true } },   { AnimLane::tune, 9, { 0, 127, false, true } },
        { AnimLane::pan, 3, { -63, 63, true, false } },   { AnimLane::filterEg, 0, { -63, 63, true, false } },
        { AnimLane::level, 1, { 0, 127, false, false } },
    };
    for (const auto& s : scales)
    {
        const auto got = L::scaleOf (s.parameter, s.tuneMode);
        EXPECT_EQ (std::make_tuple (got.minimum, got.maximum, got.centred, got.tuneOverlay),
                   std::make_tuple (s.scale.minimum, s.scale.maximum, s.scale.centred, s.scale.tuneOverlay))
            << "parameter " << s.parameter << " mode " << s.tuneMode;
    }
}

TEST (TovinRhythmAnimLanes, MessagesKeepEveryDataByteToSevenBits)
{
    EXPECT_EQ (DeviceProbe::bytesOf (L::laneValue (2, 0x25, 10)),
               (std::vector<int> { 0xF0, 0x00, 0x51, 0x56, 0x66, 0x1C, 0x02, 0x25, 0x0A, 0xF7 }));

    L::Record record {};
    // A data byte inside a system exclusive message must stay below 0x80, so 0xFF has to go out as
    // 0x7F.
    record[0] = 0xFF;
    record[19] = 1;
    const auto block = DeviceProbe::bytesOf (L::laneBlock (3, record));
    // Seven bytes of header, the 20 of the record and the closing 0xF7. Record byte n stands at 7
    // + n, so record[19] is block[26].
    ASSERT_EQ (block.size(), 28u);
    // A block's code is 0x40 plus the lane, which keeps it apart from the plain lane number of a
    // single value.
    EXPECT_EQ (block[6], 0x43);
    EXPECT_EQ (block[7], 0x7F);
    EXPECT_EQ (block[26], 1);
}

TEST (TovinRhythmAnimLanes, RecordStateNamesTheLaneByItsLowBits)
{
    using R = L::RecordState;
    // The low two bits name the lane and the 4 bit means armed: 6 is lane 2 armed, and 12 is lane
    // 0 armed despite its extra 8. Recording needs the bare lane number, so 8 is other for lane 0.
    // 127 is off for lanes 0 and 2, although its low bits say 3.
    const std::tuple<int, int, R> cases[] = {
        { 0, 127, R::off }, { 2, 127, R::off },     { 1, 1, R::recording }, { 1, 2, R::other },
        { 1, 5, R::armed }, { 2, 6, R::armed },     { 0, 12, R::armed },    { 0, 8, R::other },
        { 3, 7, R::armed }, { 3, 3, R::recording }, { 0, 4, R::armed },
    };
    for (const auto& [lane, value, state] : cases)
        EXPECT_EQ (L::recordStateFor (lane, value), state) << "lane " << lane << " value " << value;
}

TEST (TovinRhythmAnimLanes, OnlyWholeAnimationMessagesOfTheRhythmMachineAreRead)
{
    const auto message = [] (std::vector<int> bytes)
    {
        std::vector<juce::uint8> raw (bytes.begin(), bytes.end());
        return juce::MidiMessage (raw.data(), (int) raw.size());
    };
    struct Case
    {
        const char* what;
        juce::MidiMessage message;
        std::optional<int> code;
        bool laneValue;
    };
    // The two readers ask for different things. The code is read as soon as its byte is there, so
    // the shortened message still gives 2, while a lane value needs all its bytes and a lane's
    // code. In "no code" the closing 0xF7 stands where the code would and must not be taken for
    // one. The control change carries 0x1C as its controller number but is no system exclusive
    // message.
    const Case cases[] = {
        { "lane value", message ({ 0xF0, 0, 0x51, 0x56, 0x66, 0x1C, 2, 0x25, 10, 0xF7 }), 2, true },
        { "lane value cut short", message ({ 0xF0, 0, 0x51, 0x56, 0x66, 0x1C, 2, 0x25, 0xF7 }), 2, false },
        { "lane block code", message ({ 0xF0, 0, 0x51, 0x56, 0x66, 0x1C, 0x41, 1, 2, 0xF7 }), 0x41, false },
        { "another model", message ({ 0xF0, 0, 0x51, 0x56, 0x68, 0x1C, 2, 0x25, 10, 0xF7 }), std::nullopt, false },
        { "another type", message ({ 0xF0, 0, 0x51, 0x56, 0x66, 0x1D, 2, 0x25, 10, 0xF7 }), std::nullopt, false },
        { "no code", message ({ 0xF0, 0, 0x51, 0x56, 0x66, 0x1C, 0xF7 }), std::nullopt, false },
        { "a control change", juce::MidiMessage::controllerEvent (1, 0x1C, 2), std::nullopt, false },
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ (L::animationCodeOf (c.message), c.code) << c.what;
        EXPECT_EQ (L::laneValueOf (c.message).has_value(), c.laneValue) << c.what;
    }
    const auto value = L::laneValueOf (cases[0].message);
    EXPECT_EQ (std::make_tuple (value->lane, value->position, value->value), std::make_tuple (2, 0x25, 10));
}
