// The live fill grid on the real rhythm frame and its local library: an edited fill is
// stored before another is read, a fill plays for one bar from the report after step 15 (or waits
// for it when chosen late), edits reach the instrument only when the fill is chosen again, and the
// marks left by the first showing.

#include "rhythm/TovinRhythmLiveFillSection.h"
#include "support/gui/TovinRhythmPageRig.h"

using Sent = RecordingRhythmFrame::Sent;

namespace
{
struct FillRig : TovinRhythmLibraryRig
{
    explicit FillRig (const std::vector<std::pair<int, int>>& fill0 = {})
    {
        setFill (0, fill0);
        setFill (3, { { 0, 1 } });
        setFill (5, { { 2, 2 }, { 4, 6 } });
        grid = std::make_unique<TovinRhythmLiveFillSection> (frame, frame.getPages().live);
        grid->setSize (800, 400);
        grid->resized();
    }

    void step (int position) { grid->setUiVal (rhythmCc (119, position), 3); }

    Sent fillSent (const std::vector<std::pair<int, int>>& onSteps)
    {
        return { frame.getDeviceNumber(), fillPatternBytes (onSteps) };
    }

    juce::Colour fillColour (int fill)
    {
        return grid->getFillButton (fill).findColour (juce::TextButton::buttonColourId);
    }

    std::unique_ptr<TovinRhythmLiveFillSection> grid;
};
} // namespace

TEST (TovinRhythmLiveFillSection, AnEditedFillIsStoredBeforeTheNextIsReadAndSentOnlyWhenChosenAgain)
{
    FillRig rig;
    clickOn (rig.grid->getFillButton (3));
    EXPECT_EQ (rig.frame.takeSent(), std::vector<Sent> { rig.fillSent ({ { 0, 1 } }) });
    EXPECT_EQ (rig.grid->getRow (0).getStepButton (1).getToggleState(), true);

    // An edit stays in the grid.
    pressStep (rig.grid->getRow (6), 9);
    releaseStep (rig.grid->getRow (6), 9);
    EXPECT_TRUE (rig.frame.takeSent().empty());
    EXPECT_TRUE (rig.grid->isModified (3));
    EXPECT_EQ (rig.fillOf (3)[6][9], 0) << "not stored yet";

    clickOn (rig.grid->getFillButton (5));
    EXPECT_EQ (rig.fillOf (3)[6][9], 1) << "stored when another fill is chosen";
    EXPECT_EQ (rig.fillOf (3)[0][1], 1);
    EXPECT_EQ (rig.frame.takeSent(), std::vector<Sent> { rig.fillSent ({ { 2, 2 }, { 4, 6 } }) });

    clickOn (rig.grid->getFillButton (3));
    EXPECT_EQ (rig.frame.takeSent(), std::vector<Sent> { rig.fillSent ({ { 0, 1 }, { 6, 9 } }) }) << "chosen again";

    // The same fill chosen again is stored if edited, read back and sent again.
    pressStep (rig.grid->getRow (7), 0);
    releaseStep (rig.grid->getRow (7), 0);
    clickOn (rig.grid->getFillButton (3));
    EXPECT_EQ (rig.frame.takeSent(), std::vector<Sent> { rig.fillSent ({ { 0, 1 }, { 6, 9 }, { 7, 0 } }) });
}

TEST (TovinRhythmLiveFillSection, AFillPlaysForOneBarOrWaitsForTheBarsEnd)
{
    for (const int chosenAt : { 12, 13 })
    {
        FillRig rig;
        const auto label = "chosen at step " + juce::String (chosenAt);
        const auto highlighted = [&rig]
        {
            std::vector<int> on;
            for (int column = 0; column < 16; ++column)
                if (rig.grid->getColumnHighlight (column).isVisible())
                    on.push_back (column);
            return on;
        };

        rig.step (chosenAt);
        clickOn (rig.grid->getFillButton (5));
        const bool atOnce = chosenAt < 13;
        EXPECT_EQ (rig.frame.takeSent().size(), atOnce ? 1u : 0u) << label;
        EXPECT_EQ (rig.grid->isFillPlaying(), atOnce) << label;

        for (int s = chosenAt + 1; s <= 15; ++s)
            rig.step (s);
        if (atOnce)
        {
            EXPECT_EQ (highlighted(), std::vector<int> { 15 }) << label;
        }
        rig.step (0);

        // Late: it starts now; in time: it ended with the bar.
        EXPECT_EQ (rig.frame.takeSent().size(), atOnce ? 0u : 1u) << label;
        EXPECT_EQ (rig.grid->isFillPlaying(), !atOnce) << label;
        EXPECT_EQ (rig.fillColour (5), juce::Colour (atOnce ? 0xff1a1a1a : 0xfff47b20)) << label;
        EXPECT_EQ (rig.grid->getRow (2).getStepButton (2).getOnColour(),
                   juce::Colour (atOnce ? 0x7ff47b20 : 0xfff47b20))
            << label;
        EXPECT_EQ (highlighted(), atOnce ? std::vector<int> {} : std::vector<int> { 0 }) << label;

        // Reports of 16 and more have no column and end nothing.
        rig.step (16);
        EXPECT_EQ (rig.grid->isFillPlaying(), !atOnce) << label;
    }
}

TEST (TovinRhythmLiveFillSection, TheFirstShowingLeavesFillZeroMarkedWhenTracksOneToSevenHaveSteps)
{
    struct Case
    {
        std::vector<std::pair<int, int>> fill0;
        bool marked;
    };
    const Case cases[] = {
        { {}, false }, { { { 0, 4 } }, false }, { { { 3, 4 } }, true }, { { { 0, 1 }, { 7, 15 } }, true }
    };

    for (const auto& c : cases)
    {
        FillRig rig (c.fill0);
        EXPECT_EQ (rig.grid->isModified (0), c.marked) << c.fill0.size();
        EXPECT_TRUE (rig.frame.takeSent().empty()) << "nothing sent at construction";
        EXPECT_EQ (rig.fillColour (0), juce::Colour (0xff1a1a1a));
    }
}
