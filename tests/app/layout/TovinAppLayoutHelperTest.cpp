// The layout singleton: the small-layout class and orientations from the primary display, and the
// listeners that hear only real changes. Displays are given to it, so any screen can be tried.

#include "app/layout/TovinAppLayoutHelper.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// A screen at the origin without reserved space (total and user area are equal) and at scale 1, so
// the numbers given are the ones the helper sees. The other fields are zeroed.
juce::Displays::Display display (int width, int height, bool isMain = true)
{
    juce::Displays::Display d {};
    d.isMain = isMain;
    d.totalArea = d.userArea = { 0, 0, width, height };
    d.scale = 1.0;
    return d;
}

// Keeps each flag it is told, in order: the size of the list is the number of notices, and a
// repeated value means a repeated call.
struct Recorder : TovinAppLayoutHelper::Listener
{
    void layoutModeChanged (bool smallLayout) override { heard.push_back (smallLayout); }
    std::vector<bool> heard;
};

class LayoutHelper : public testing::Test
{
protected:
    // One object for the whole process, so a test inherits the state the last one left; SetUp
    // therefore starts each from a known large screen.
    TovinAppLayoutHelper& helper = *TovinAppLayoutHelper::getInstance();

    void SetUp() override { helper.updateLayoutMode ({ display (1920, 1080) }); }
    // Other suites in this process see the real screen again.
    void TearDown() override { helper.updateLayoutMode(); }
};
} // namespace

TEST_F (LayoutHelper, ClassifiesThePrimaryDisplay)
{
    // A screen is small when its shorter side is at most 500: 500 x 900 and 1280 x 500 are, 501 x
    // 501 is not. Landscape needs the width to be greater than the height, so a square is not. The
    // orientations follow the small flag, not the shape: 3 is JUCE's two upright bits (1 + 2), 12
    // the two rotated ones (4 + 8), and the wide but small 1280 x 500 gets 3.
    struct Case
    {
        int width, height;
        bool small, landscape;
        int orientations;
    };

    // A laptop's screen (its editor window a little shorter than the default one) is a desk.
    for (const auto& c : { Case { 1920, 1080, false, true, 12 }, Case { 1366, 768, false, true, 12 },
                           Case { 1280, 720, false, true, 12 }, Case { 500, 900, true, false, 3 },
                           Case { 501, 501, false, false, 12 }, Case { 1280, 500, true, true, 3 } })
    {
        SCOPED_TRACE (juce::String (c.width) + " x " + juce::String (c.height));
        helper.updateLayoutMode ({ display (c.width, c.height) });

        EXPECT_EQ (helper.isSmallLayout(), c.small);
        EXPECT_EQ (helper.isLandscape(), c.landscape);
        EXPECT_EQ (helper.getAllowedOrientations(), c.orientations);
        // The mask has to reach the desktop as well, not just the helper's own getter.
        EXPECT_EQ (juce::Desktop::getInstance().getOrientationsEnabled(), c.orientations);
        EXPECT_EQ (helper.getScreenWidth(), c.width);
    }
}

TEST_F (LayoutHelper, ThePrimaryDisplayIsTheFirstMarkedMainAndWithoutOneNothingChanges)
{
    // Both wrong choices are small screens: taking the first in the list would give a width of
    // 400, taking the last main one 300, and either would set the small flag.
    helper.updateLayoutMode ({ display (400, 300, false), display (1600, 900), display (300, 200) });
    EXPECT_FALSE (helper.isSmallLayout());
    EXPECT_EQ (helper.getScreenWidth(), 1600);

    // Neither a list without a main display nor an empty one may touch the state, so the values of
    // the 1600 x 900 screen stay.
    helper.updateLayoutMode ({ display (400, 300, false) });
    helper.updateLayoutMode ({});
    EXPECT_FALSE (helper.isSmallLayout());
    EXPECT_EQ (helper.getScreenWidth(), 1600);
    EXPECT_EQ (helper.getAllowedOrientations(), TovinAppLayoutHelper::landscapeOrientations);
}

TEST_F (LayoutHelper, ListenersHearTheFlagWhenAddedAndThenOnlyRealChanges)
{
    Recorder listener;
    // Adding calls the listener at once with the current flag, which is where the first false
    // comes from.
    helper.addListener (&listener);
    EXPECT_EQ (listener.heard, (std::vector<bool> { false }));

    helper.updateLayoutMode ({ display (1280, 720) }); // still normal: nobody hears
    helper.updateLayoutMode ({ display (480, 800) });
    // Another size but still small, so it is silent. Four updates thus give two notices: true at
    // 480 x 800 and false at 1920 x 1080.
    helper.updateLayoutMode ({ display (320, 480) });
    helper.updateLayoutMode ({ display (1920, 1080) });
    EXPECT_EQ (listener.heard, (std::vector<bool> { false, true, false }));

    helper.updateLayoutMode ({ display (480, 800) });
    Recorder late;
    // Added while the layout is small, so its first notice is true; it does not hear the earlier
    // changes.
    helper.addListener (&late);
    EXPECT_EQ (late.heard, (std::vector<bool> { true }));

    helper.removeListener (&listener);
}

TEST_F (LayoutHelper, ADestroyedListenerHearsNoMoreAndATwiceAddedOneHearsTwice)
{
    Recorder twice;
    helper.addListener (&twice);
    // The second registration is kept as an entry of its own: each add reports the current flag,
    // and one change then reaches the listener twice.
    helper.addListener (&twice);

    {
        // Destroyed at the closing brace without a call to removeListener. The update below would
        // call a dead object if its entry were still in the list.
        Recorder shortLived;
        helper.addListener (&shortLived);
    }

    helper.updateLayoutMode ({ display (480, 800) });
    EXPECT_EQ (twice.heard, (std::vector<bool> { false, false, true, true }));

    helper.removeListener (&twice); // one occurrence left, removed by its destructor
    helper.updateLayoutMode ({ display (1920, 1080) });
    // Four notices so far plus one from the entry that is left: removing takes out a single
    // registration, not both.
    EXPECT_EQ (twice.heard.size(), 5u);
}

TEST_F (LayoutHelper, AListenerThatRemovesAnotherDuringANoticeDoesNotReachIt)
{
    struct Remover : TovinAppLayoutHelper::Listener
    {
        void layoutModeChanged (bool) override
        {
            // Adding a listener calls it straight away, before a victim is set, so the null check
            // is needed.
            if (victim != nullptr)
                TovinAppLayoutHelper::getInstance()->removeListener (victim);
        }
        TovinAppLayoutHelper::Listener* victim = nullptr;
    };

    Remover remover;
    Recorder victim;
    helper.addListener (&remover);
    helper.addListener (&victim);
    // Set after both are registered, so the victim still gets its first notice and the removal
    // falls inside the next one.
    remover.victim = &victim;

    helper.updateLayoutMode ({ display (480, 800) });
    // The single false comes from being added. The change to small reaches the remover first, and
    // the entry it takes out is skipped in the same round.
    EXPECT_EQ (victim.heard, (std::vector<bool> { false }));
    helper.removeListener (&remover);
}

TEST_F (LayoutHelper, MetricsAreStoredAndTheGlobalLookAndFeelCarriesThePopupColours)
{
    helper.setEdgeWidth (6.5f);
    helper.setCornerRadius (12.0f);
    EXPECT_FLOAT_EQ (helper.getEdgeWidth(), 6.5f);
    EXPECT_FLOAT_EQ (helper.getCornerRadius(), 12.0f);
    EXPECT_EQ (helper.getHeaderHeight(), 0);

    // Read from the helper's own look-and-feel, which holds these colours whether or not it is the
    // default one.
    EXPECT_EQ (helper.globalLookAndFeel.findColour (juce::ComboBox::backgroundColourId), juce::Colour (0xff1a1a1a));
    EXPECT_EQ (helper.globalLookAndFeel.findColour (juce::ComboBox::outlineColourId), juce::Colour (0xff505050));
    EXPECT_EQ (TovinAppLayoutHelper::getInstance(), &helper);
}
