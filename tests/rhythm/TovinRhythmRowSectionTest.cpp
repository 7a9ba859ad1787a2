// The pattern page's step rows on the real rhythm frame: presses and drags send each changed step,
// the instrument's step values set steps silently and its clear message sends each cleared step's
// off message, and the 1500 and 3000 ms holds on the device's clock clear one row or all eight.

#include "rhythm/TovinRhythmPatternSection.h"
#include "support/gui/TovinRhythmPageRig.h"

using Sent = RecordingRhythmFrame::Sent;

namespace
{
struct RowRig : TovinRhythmLibraryRig
{
    RowRig()
    {
        page.setSize (1100, 660);
        page.resized();
    }

    TovinRhythmRowSection& row (int track) { return page.getRow (track); }

    std::vector<int> litSteps (int track)
    {
        std::vector<int> lit;
        for (int step = 0; step < 16; ++step)
            if (row (track).getStepButton (step).getToggleState())
                lit.push_back (step);
        return lit;
    }

    TovinRhythmPatternSection page { frame };
};
} // namespace

TEST (TovinRhythmRowSection, APressSendsTheStepsNewStateAtOnce)
{
    RowRig rig;
    pressStep (rig.row (3), 5);
    EXPECT_EQ (rig.frame.takeSent(), std::vector<Sent> { sentCc (2, 105, 69) }) << "on: 64 + step, as it goes down";
    releaseStep (rig.row (3), 5);
    pressStep (rig.row (3), 5);
    releaseStep (rig.row (3), 5);
    EXPECT_EQ (rig.frame.takeSent(), std::vector<Sent> { sentCc (2, 105, 5) }) << "off: the step alone";
    EXPECT_EQ (rig.takeReceived(), (std::vector<std::vector<int>> { { 0xB0, 105, 69 }, { 0xB0, 105, 5 } }));
}

TEST (TovinRhythmRowSection, TheInstrumentsStepValues)
{
    struct Case
    {
        int controller, value;
        std::vector<int> lit;
        std::vector<Sent> sent;
    };
    const Case cases[] = {
        { 104, 0x45, { 5 }, {} },
        { 104, 0x4F, { 5, 15 }, {} },
        { 104, 0x05, { 15 }, {} },
        { 105, 0x41, { 15 }, {} }, // another track's controller
        { 104, 0x42, { 2, 15 }, {} },
        // Bit 4 clears the row: each lit step sends its off message, the one echo there is.
        { 104, 0x10, {}, { sentCc (2, 104, 2), sentCc (2, 104, 15) } },
        { 104, 0x30, {}, {} },
    };

    RowRig rig;
    for (const auto& c : cases)
    {
        rig.page.setUiVal (rhythmCc (c.controller, c.value), 3);
        EXPECT_EQ (rig.litSteps (2), c.lit) << "CC " << c.controller << " = " << c.value;
        EXPECT_EQ (rig.frame.takeSent(), c.sent) << "CC " << c.controller << " = " << c.value;
    }
}

TEST (TovinRhythmRowSection, ADragPaintsThePressedStateAndSendsOnlyChangedSteps)
{
    RowRig rig;
    rig.page.setUiVal (rhythmCc (102, 0x43), 3); // step 3 already on

    pressStep (rig.row (0), 1);
    for (int step = 2; step <= 7; ++step)
        dragOnto (rig.row (0), 1, step);
    for (int step = 6; step >= 2; --step)
        dragOnto (rig.row (0), 1, step); // back over painted steps
    releaseStep (rig.row (0), 1);

    EXPECT_EQ (rig.litSteps (0), (std::vector<int> { 1, 2, 3, 4, 5, 6, 7 }));
    EXPECT_EQ (rig.frame.takeSent(),
               (std::vector<Sent> { sentCc (2, 102, 65), sentCc (2, 102, 66), sentCc (2, 102, 68), sentCc (2, 102, 69),
                                    sentCc (2, 102, 70), sentCc (2, 102, 71) }));

    // The drag ended the hold: no clear follows.
    rig.state.rig.clock.advance (4000);
    EXPECT_TRUE (rig.frame.takeSent().empty());
}

TEST (TovinRhythmRowSection, HoldsClearTheRowThenEveryRow)
{
    struct Case
    {
        double heldMs;
        bool otherRowCleared, ownRowCleared;
    };
    const Case cases[] = { { 1499, false, false }, { 1500, false, true }, { 2999, false, true }, { 3000, true, true } };

    for (const auto& c : cases)
    {
        RowRig rig;
        rig.page.setUiVal (rhythmCc (102, 0x48), 3);
        rig.page.setUiVal (rhythmCc (107, 0x40), 3);

        pressStep (rig.row (0), 2); // turns step 2 on, then is held
        rig.state.rig.clock.advance (c.heldMs);
        releaseStep (rig.row (0), 2);
        rig.state.rig.clock.advance (5000);

        EXPECT_EQ (rig.litSteps (0), (c.ownRowCleared ? std::vector<int> {} : std::vector<int> { 2, 8 })) << c.heldMs;
        EXPECT_EQ (rig.litSteps (5), (c.otherRowCleared ? std::vector<int> {} : std::vector<int> { 0 })) << c.heldMs;

        std::vector<Sent> expected { sentCc (2, 102, 66) };
        if (c.ownRowCleared)
            expected.insert (expected.end(), { sentCc (2, 102, 2), sentCc (2, 102, 8) });
        if (c.otherRowCleared)
            expected.push_back (sentCc (2, 107, 0));
        EXPECT_EQ (rig.frame.takeSent(), expected) << c.heldMs;
    }
}

TEST (TovinRhythmRowSection, SetStepsFromAShortListTurnsTheRestOff)
{
    RowRig rig;
    rig.page.setUiVal (rhythmCc (103, 0x4E), 3);
    rig.row (1).setSteps ({ true, false, true });
    EXPECT_EQ (rig.litSteps (1), (std::vector<int> { 0, 2 }));
    EXPECT_TRUE (rig.frame.takeSent().empty()) << "the pattern rows show silently";
}
