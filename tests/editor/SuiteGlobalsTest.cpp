// Each GUI test (and each suite's set-up) leaves the process's globals as it found them: one a test
// sets itself and leaves changed fails the test by name and goes back; one the editor's own code
// changes as it lays out goes back without a fault.

#include "support/gui/SuiteGlobals.h"
#include "app/layout/TovinAppLayoutHelper.h"
#include "support/gui/FrameworkLook.h"

#include <gtest/gtest-spi.h>

namespace
{
/** The face the default font draws in now, looked up afresh. */
juce::String defaultFaceNow()
{
    juce::Typeface::clearTypefaceCache();
    return juce::Font (16.0f).getTypefacePtr()->getName();
}

/** Lays the singleton out for a screen of the other size than the one it was laid out for. */
void switchSmallLayout (TovinAppLayoutHelper& layout)
{
    juce::Displays::Display display {};
    display.isMain = true;
    display.totalArea = display.userArea =
        layout.isSmallLayout() ? juce::Rectangle<int> (1920, 1080) : juce::Rectangle<int> (480, 320);
    layout.updateLayoutMode ({ display });
}
} // namespace

TEST (SuiteGlobals, WhatASuiteChangesGoesBackAndWhatItSetItselfAndLeftFailsIt)
{
    auto& layout = *TovinAppLayoutHelper::getInstance();
    const auto& suite = *testing::UnitTest::GetInstance()->current_test_suite();
    const auto* look = &juce::LookAndFeel::getDefaultLookAndFeel();
    const auto zelkaFont = layout.zelkaLookAndFeel.font.getHeight();
    const auto edge = layout.getEdgeWidth(), corner = layout.getCornerRadius();
    const auto squeeze = juce::Font::getDefaultMinimumHorizontalScaleFactor();
    const auto small = layout.isSmallLayout();
    SuiteGlobalsRestorer restorer;

    // As a frame publishes its metrics and family font, and a combo box stops fitted text squeezing.
    restorer.OnTestSuiteStart (suite);
    layout.zelkaLookAndFeel.font.setHeight (zelkaFont + 7.0f);
    layout.setEdgeWidth (edge + 3.0f);
    layout.setCornerRadius (corner + 5.0f);
    juce::Font::setDefaultMinimumHorizontalScaleFactor (squeeze == 1.0f ? 0.7f : 1.0f);
    restorer.OnTestSuiteEnd (suite);
    EXPECT_EQ (layout.zelkaLookAndFeel.font.getHeight(), zelkaFont);
    EXPECT_EQ (layout.getEdgeWidth(), edge);
    EXPECT_EQ (layout.getCornerRadius(), corner);
    EXPECT_EQ (juce::Font::getDefaultMinimumHorizontalScaleFactor(), squeeze);

    juce::LookAndFeel_V4 another;
    // Built to be the default here, not to take the hook our font names find their faces by.
    ScopedNamedTypefaces::reclaimHook();
    restorer.OnTestSuiteStart (suite);
    juce::LookAndFeel::setDefaultLookAndFeel (&another);
    EXPECT_NONFATAL_FAILURE (restorer.OnTestSuiteEnd (suite), "leaves the default look-and-feel changed");
    EXPECT_EQ (&juce::LookAndFeel::getDefaultLookAndFeel(), look);

    restorer.OnTestSuiteStart (suite);
    switchSmallLayout (layout);
    EXPECT_NONFATAL_FAILURE (restorer.OnTestSuiteEnd (suite), "leaves the layout singleton's small layout changed");
    EXPECT_EQ (layout.isSmallLayout(), small);
}

TEST (SuiteGlobals, AFontDrawsInOurFaceInTheTestAfterOneThatBuiltAFrameworkLook)
{
    // A framework look built in one test takes the hook by which our font names find their faces;
    // the next test's default font would then draw in the system's face.
    const auto ours = defaultFaceNow();
    const auto& test = *testing::UnitTest::GetInstance()->current_test_info();
    SuiteGlobalsRestorer restorer;

    restorer.OnTestStart (test);
    {
        const juce::LookAndFeel_V4 frameworkLook;
        ASSERT_NE (defaultFaceNow(), ours) << "the framework's look takes the hook";
    }
    EXPECT_NONFATAL_FAILURE (
        restorer.OnTestEnd (test),
        "SuiteGlobals.AFontDrawsInOurFaceInTheTestAfterOneThatBuiltAFrameworkLook leaves the hook");
    EXPECT_EQ (defaultFaceNow(), ours);
}

TEST (SuiteGlobals, ATestThatLeavesAGlobalItSetChangedFailsByName)
{
    auto& layout = *TovinAppLayoutHelper::getInstance();
    const auto& test = *testing::UnitTest::GetInstance()->current_test_info();
    const auto* look = &juce::LookAndFeel::getDefaultLookAndFeel();
    const auto small = layout.isSmallLayout();
    const auto zelkaFont = layout.zelkaLookAndFeel.font.getHeight();
    const auto edge = layout.getEdgeWidth();
    const auto squeeze = juce::Font::getDefaultMinimumHorizontalScaleFactor();
    const juce::String name = "SuiteGlobals.ATestThatLeavesAGlobalItSetChangedFailsByName leaves ";
    SuiteGlobalsRestorer restorer;

    // What the editor's code publishes as a frame lays out goes back after the test, with no fault.
    restorer.OnTestStart (test);
    layout.zelkaLookAndFeel.font.setHeight (zelkaFont + 7.0f);
    layout.setEdgeWidth (edge + 3.0f);
    juce::Font::setDefaultMinimumHorizontalScaleFactor (squeeze == 1.0f ? 0.7f : 1.0f);
    restorer.OnTestEnd (test);
    EXPECT_EQ (layout.zelkaLookAndFeel.font.getHeight(), zelkaFont);
    EXPECT_EQ (layout.getEdgeWidth(), edge);
    EXPECT_EQ (juce::Font::getDefaultMinimumHorizontalScaleFactor(), squeeze);

    juce::LookAndFeel_V4 another;
    ScopedNamedTypefaces::reclaimHook();
    restorer.OnTestStart (test);
    juce::LookAndFeel::setDefaultLookAndFeel (&another);
    EXPECT_NONFATAL_FAILURE (restorer.OnTestEnd (test), (name + "the default look-and-feel changed").toStdString());
    EXPECT_EQ (&juce::LookAndFeel::getDefaultLookAndFeel(), look);

    restorer.OnTestStart (test);
    switchSmallLayout (layout);
    EXPECT_NONFATAL_FAILURE (restorer.OnTestEnd (test),
                             (name + "the layout singleton's small layout changed").toStdString());
    EXPECT_EQ (layout.isSmallLayout(), small);

    restorer.OnTestStart (test);
    const auto scale = juce::Desktop::getInstance().getGlobalScaleFactor();
    juce::Desktop::getInstance().setGlobalScaleFactor (scale * 2.0f);
    EXPECT_NONFATAL_FAILURE (restorer.OnTestEnd (test), (name + "the desktop's scale changed").toStdString());
    EXPECT_EQ (juce::Desktop::getInstance().getGlobalScaleFactor(), scale);
}

TEST (SuiteGlobals, ATestThatBuildsAFrameworkLookThroughItsGuardLeavesOurFacesAndNoFault)
{
    const auto ours = defaultFaceNow();
    const auto& test = *testing::UnitTest::GetInstance()->current_test_info();
    SuiteGlobalsRestorer restorer;

    restorer.OnTestStart (test);
    {
        const FrameworkLook<> frameworkLook;
        EXPECT_NE (defaultFaceNow(), ours) << "while it lives, fonts resolve as the framework's look says";
    }
    EXPECT_EQ (defaultFaceNow(), ours);
    restorer.OnTestEnd (test);
}
