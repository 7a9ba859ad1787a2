// The numbers of the oscillator pages both ways: what a control's value sends and what an
// incoming controller value shows.

#include "pages/oscillator/device/OscillatorTables.h"

#include <gtest/gtest.h>

using namespace OscillatorTables;

TEST (OscillatorTables, MixAndGlideAreBipolarAroundSixtyThree)
{
    // The knob is off centre by one: -63 to 64 fills all 128 controller values, with 0 at 63. Each
    // pair is checked both ways, so the two functions have to be exact inverses.
    const std::pair<int, int> cases[] { { -63, 0 }, { 0, 63 }, { 64, 127 } };
    for (const auto& [value, controller] : cases)
    {
        EXPECT_EQ (bipolarToController (value), controller) << value;
        EXPECT_EQ (bipolarFromController (controller), value) << controller;
    }
}

TEST (OscillatorTables, FineTuneOfTheEightVoiceModelsSendsTheInstrumentsStepAndShowsWhereItLands)
{
    struct Case
    {
        double knob;
        int sent, shownAfter;
    };
    // The 126 steps from 0 to 126 cover the knob's 200, about 1.59 each. For 50 that is 31.5 steps
    // above 63, cut to 94, and 31 steps back show as 49. For -0.5 the position 62.7 is cut to 62,
    // which is a full step down and shows as -1.
    const Case cases[] { { -100, 0, -100 }, { 0, 63, 0 },      { 1, 63, 0 },
                         { 50, 94, 49 },    { 100, 126, 100 }, { -0.5, 62, -1 } };
    for (const auto& c : cases)
    {
        EXPECT_EQ (fineToController (c.knob), c.sent) << c.knob;
        // Starts from the expected controller value, not from the result of the line above, so a
        // fault in one direction does not show up as a fault in the other.
        EXPECT_EQ (fineFromController (c.sent), c.shownAfter) << c.knob;
    }

    // Incoming: 1 already lies two steps up; 127 lies past the knob's end.
    const std::pair<int, int> incoming[] { { 0, -100 }, { 1, -98 }, { 63, 0 }, { 126, 100 }, { 127, 101 } };
    for (const auto& [controller, shown] : incoming)
        EXPECT_EQ (fineFromController (controller), shown) << controller;
}

TEST (OscillatorTables, FineTuneOfTheFiveSModelsIsTheValuePlusSixtyThree)
{
    // 0.75 still sends 63, so a fraction above the centre is cut off and not rounded up.
    const std::pair<double, int> cases[] { { -49, 14 }, { 0, 63 }, { 50, 113 }, { 0.75, 63 } };
    for (const auto& [knob, sent] : cases)
        EXPECT_EQ (fiveSFineToController (knob), sent) << knob;
    EXPECT_EQ (fiveSFineFromController (63), 0);
    EXPECT_EQ (fiveSFineFromController (0), -63); // the knob holds it at -49
}

TEST (OscillatorTables, TuneStepsOwnBandsAndEverySentValueComesBackToItsStep)
{
    const std::pair<int, int> outgoing[] { { 0, 0 }, { 24, 62 }, { 48, 124 } };
    for (const auto& [step, controller] : outgoing)
        EXPECT_EQ (tuneToController (step), controller) << step;

    // Pairs of neighbours mark the edges of the bands: 3 and 4 part steps 0 and 1, while 62 and 65
    // are the first and last value of the centre step. 127 stays in step 48 although that step
    // sends 124.
    const std::pair<int, int> incoming[] { { 3, 0 },   { 4, 1 },   { 61, 23 },  { 62, 24 },
                                           { 65, 24 }, { 66, 25 }, { 124, 48 }, { 127, 48 } };
    for (const auto& [controller, step] : incoming)
        EXPECT_EQ (tuneFromController (controller), step) << controller;

    // Both tables of the Dravik pages in one: each step's value maps back to the step, and the
    // steps never go down as the controller goes up.
    for (int step = 0; step < tuneSteps; ++step)
        EXPECT_EQ (tuneFromController (tuneToController (step)), step) << step;
    // Starts at 1 because each value is compared with the one below it; together the comparisons
    // cover the whole controller range.
    for (int controller = 1; controller < 128; ++controller)
        EXPECT_GE (tuneFromController (controller), tuneFromController (controller - 1)) << controller;
}

TEST (OscillatorTables, ModesGoOutInStepsOfEighteenAndComeBackInBands)
{
    // The largest value is 7 * 18 = 126, which still fits a controller.
    for (int mode = 0; mode < 8; ++mode)
        EXPECT_EQ (modeToController (mode), mode * 18) << mode;

    // Incoming bands are 16 wide, not 18: 15 is the last value of mode 0 and 16 the first of mode
    // 1. What the page sends still comes back right, for example 6 * 18 = 108 lies in the band 96
    // to 111 of mode 6.
    const std::pair<int, int> incoming[] { { 0, 0 },   { 15, 0 },  { 16, 1 },  { 31, 1 },
                                           { 111, 6 }, { 112, 7 }, { 126, 7 }, { 127, 7 } };
    for (const auto& [controller, mode] : incoming)
        EXPECT_EQ (modeFromController (controller), mode) << controller;

    EXPECT_EQ (zelkaModeNames()[6], "Inverter");
    EXPECT_EQ (zelkaModeNames()[7], "Sync RM");
}

TEST (OscillatorTables, Bank2SendsTheFurtherSourcesAsTheSameFourValuesOnEitherFirmware)
{
    struct Case
    {
        const BankRange& banks;
        int position, sent, nameIndex, displayMode;
    };
    // Positions 36 on newer and 24 on older firmware are the same source, so both send 123, share
    // name index 36 and use display mode 2. The names come from one list laid out for the newer
    // banks, which is why an older position has to be translated before it is looked up.
    const Case cases[] {
        { currentBanks, 0, 0, 0, 0 },     { currentBanks, 35, 35, 35, 0 }, { currentBanks, 36, 123, 36, 2 },
        { currentBanks, 39, 126, 39, 5 }, { olderBanks, 23, 23, 23, 0 },   { olderBanks, 24, 123, 36, 2 },
        { olderBanks, 27, 126, 39, 5 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.banks.threshold) + " / " + juce::String (c.position));
        EXPECT_EQ (c.banks.bank2ToController (c.position), c.sent);
        EXPECT_EQ (c.banks.nameIndexOfBank2 (c.position), c.nameIndex);
        EXPECT_EQ (c.banks.displayOf (c.position).mode, c.displayMode);
        // Only a wavetable, in mode 0, passes on its number; the further sources have no wave to
        // pick and give 0.
        EXPECT_EQ (c.banks.displayOf (c.position).waveNumber, c.displayMode == 0 ? c.position : 0);
    }
    EXPECT_EQ (currentBanks.lastBank1(), 35);
    EXPECT_EQ (olderBanks.lastBank1(), 23);
}

TEST (OscillatorTables, IncomingBank2TakesTheFurtherSourcesFromTheTopAndHoldsTheRestBelowThem)
{
    struct Case
    {
        const BankRange& banks;
        int controller, position;
    };
    // Both ranges share the top: 123 is the first source, 126 the last, and 127 counts as the last
    // too. 100 lies in the gap below the sources and is held at the last wavetable, 35 or 23
    // depending on the range.
    const Case cases[] {
        { currentBanks, 127, 39 }, { currentBanks, 126, 39 }, { currentBanks, 123, 36 }, { currentBanks, 100, 35 },
        { currentBanks, 20, 20 },  { olderBanks, 127, 27 },   { olderBanks, 123, 24 },   { olderBanks, 100, 23 },
    };
    for (const auto& c : cases)
        EXPECT_EQ (c.banks.bank2FromController (c.controller), c.position)
            << c.banks.threshold << " / " << c.controller;
}

TEST (OscillatorTables, SpreadReadsAsANumberThenAsChordsOfEightValues)
{
    // From 64 on, the chord is (value - 64) / 8: 71 is still the first, 72 the second, and 120 to
    // 127 the eighth and last. Below 64 the number itself is the text.
    const std::pair<int, const char*> cases[] { { 0, "0" },    { 63, "63" },    { 64, "Maj 3rd" }, { 71, "Maj 3rd" },
                                                { 72, "4th" }, { 104, "5th-" }, { 120, "Oct--" },  { 127, "Oct--" } };
    for (const auto& [value, text] : cases)
        EXPECT_EQ (spreadText (value), text) << value;
}

TEST (OscillatorTables, DravikModelsNameTheirTwoParameters)
{
    const auto names = dravikModelNames();
    ASSERT_EQ (names.size(), dravikModelCount);
    EXPECT_EQ (names[0], "VA Sweep");
    EXPECT_EQ (names[39], "Filt Noise");

    struct Case
    {
        int model;
        const char *a, *b;
    };
    const Case cases[] {
        { 22, "Sync", "Carrier" }, { 39, "Cutoff", "Morph" }, { 19, "Sync", "Wind Shape" }, { 38, "Fold", "DC Offset" }
    };
    for (const auto& c : cases)
    {
        // Stops the test on a missing model, since the next two lines follow the pointer.
        ASSERT_NE (dravikModel (c.model), nullptr);
        // The names are plain C strings, so their text has to be compared; EXPECT_EQ would compare
        // the addresses.
        EXPECT_STREQ (dravikModel (c.model)->parameterA, c.a);
        EXPECT_STREQ (dravikModel (c.model)->parameterB, c.b);
    }
    // 40 and -1 are the numbers just outside the models 0 to 39. Callers get a null pointer for
    // them and have to check for it before reading a name.
    EXPECT_EQ (dravikModel (40), nullptr);
    EXPECT_EQ (dravikModel (-1), nullptr);
}
