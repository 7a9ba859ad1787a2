/*
 * Takes a snapshot of the process's GUI state as a suite and each of its tests start, and puts it
 * back as they end. A test's snapshot is restored before its suite's, so what still differs at the
 * suite's end came from suite-level code. A changed look, scale, font hook or small layout is
 * reported as a failure and then undone, while metrics, fonts and squeeze go back silently.
 */
#include "support/gui/SuiteGlobals.h"

#include "app/layout/TovinAppLayoutHelper.h"
#include "editor/lookandfeel/NamedTypefaces.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>

namespace
{
/** The layout singleton's state that its users change: what pages read from it. */
struct LayoutState
{
    explicit LayoutState (TovinAppLayoutHelper& layout)
        : small (layout.isSmallLayout())
        , edgeWidth (layout.getEdgeWidth())
        , cornerRadius (layout.getCornerRadius())
        , fonts { layout.wendraLookAndFeel.font, layout.tovinSynth2LookAndFeel.font, layout.zelkaLookAndFeel.font,
                  layout.dravikLookAndFeel.font }
    {
    }

    // Must list the looks in the order the constructor copies their fonts, since `restore` pairs
    // the two by index.
    static std::array<juce::Font*, 4> fontsOf (TovinAppLayoutHelper& layout)
    {
        return { &layout.wendraLookAndFeel.font, &layout.tovinSynth2LookAndFeel.font, &layout.zelkaLookAndFeel.font,
                 &layout.dravikLookAndFeel.font };
    }

    void restore (TovinAppLayoutHelper& layout) const
    {
        layout.setEdgeWidth (edgeWidth);
        layout.setCornerRadius (cornerRadius);
        const auto now = fontsOf (layout);
        for (size_t i = 0; i < fonts.size(); ++i)
            *now[i] = fonts[i];
    }

    bool small;
    float edgeWidth, cornerRadius;
    std::array<juce::Font, 4> fonts;
};

} // namespace

/** The globals as a test (or a suite) found them. */
struct SuiteGlobalsRestorer::Globals
{
    Globals()
        : defaultLook (&juce::LookAndFeel::getDefaultLookAndFeel())
        , desktopScale (juce::Desktop::getInstance().getGlobalScaleFactor())
        , squeeze (juce::Font::getDefaultMinimumHorizontalScaleFactor())
    {
        // Looks without creating, so that taking a snapshot does not bring the singleton to life;
        // an empty `layout` records that there was none yet.
        if (auto* layoutHelper = TovinAppLayoutHelper::getInstanceWithoutCreating())
            layout.emplace (*layoutHelper);
    }

    /** Sets back what changed since; what `who` set itself and left changed fails, naming it. */
    void restore (const std::string& who) const;

    // Not owned: the look found at the start has to outlive the snapshot, which may install it
    // again.
    juce::LookAndFeel* defaultLook;
    float desktopScale, squeeze;
    std::optional<LayoutState> layout;
};

namespace
{
/** The small layout the real display gives a singleton made since. */
bool isSmallLayoutOfDisplay()
{
    const auto* display = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay();
    return display != nullptr && (display->totalArea.getWidth() < TovinAppLayoutHelper::smallScreenLimit ||
                                  display->totalArea.getHeight() < TovinAppLayoutHelper::smallScreenLimit);
}
} // namespace

void SuiteGlobalsRestorer::Globals::restore (const std::string& who) const
{
    // The failure is non-fatal, so the remaining globals still go back after the first fault.
    const auto leftChanged = [&who] (const char* what, const char* guard)
    { ADD_FAILURE() << who << " leaves " << what << " changed; " << guard << " (support/gui) sets it back"; };

    if (&juce::LookAndFeel::getDefaultLookAndFeel() != defaultLook)
    {
        leftChanged ("the default look-and-feel", "ScopedGlobalLookAndFeel");
        juce::LookAndFeel::setDefaultLookAndFeel (defaultLook);
    }
    if (juce::Desktop::getInstance().getGlobalScaleFactor() != desktopScale)
    {
        leftChanged ("the desktop's scale", "a guard");
        juce::Desktop::getInstance().setGlobalScaleFactor (desktopScale);
    }
    // Held against a fixed expectation, not the snapshot: the hook must be ours whenever a test or
    // suite ends.
    if (!ScopedNamedTypefaces::holdsHook())
    {
        leftChanged ("the hook by which our font names find their faces (a look of the framework's took it)",
                     "FrameworkLook");
        // Clears the typefaces cached under the framework's hook along with it.
        ScopedNamedTypefaces::reclaimHook();
    }
    if (auto* helper = TovinAppLayoutHelper::getInstanceWithoutCreating())
    {
        // A singleton made since the snapshot has no earlier state to match, so the real display's
        // mode stands in for it.
        if (helper->isSmallLayout() != (layout.has_value() ? layout->small : isSmallLayoutOfDisplay()))
        {
            leftChanged ("the layout singleton's small layout", "SmallScreen");
            helper->updateLayoutMode();
        }
        // Comes after `updateLayoutMode`, so that the stored metrics and fonts have the last word.
        if (layout.has_value())
            layout->restore (*helper);
    }
    juce::Font::setDefaultMinimumHorizontalScaleFactor (squeeze);
}

// Defined here because `unique_ptr` needs the complete `Globals` to delete it.
SuiteGlobalsRestorer::SuiteGlobalsRestorer() = default;
SuiteGlobalsRestorer::~SuiteGlobalsRestorer() = default;

void SuiteGlobalsRestorer::OnTestSuiteStart (const testing::TestSuite&) { atSuiteStart = std::make_unique<Globals>(); }

// Runs after the suite's set-up, so what that set counts as found and survives each test.
void SuiteGlobalsRestorer::OnTestStart (const testing::TestInfo&) { atTestStart = std::make_unique<Globals>(); }

void SuiteGlobalsRestorer::OnTestEnd (const testing::TestInfo& test)
{
    if (atTestStart == nullptr)
        return;
    atTestStart->restore (std::string (test.test_suite_name()) + "." + test.name());
    atTestStart.reset();
}

void SuiteGlobalsRestorer::OnTestSuiteEnd (const testing::TestSuite& suite)
{
    if (atSuiteStart == nullptr)
        return;
    atSuiteStart->restore (std::string (suite.name()) + "'s set-up or tear-down");
    // Names resolved under another default look or hook are cached with that face.
    juce::Typeface::clearTypefaceCache();
    atSuiteStart.reset();
}

void restoreGlobalsAfterEachSuite()
{
    // GoogleTest owns the listener from here and deletes it. End events reach listeners in reverse
    // order, so one appended after the default printer adds its failures before the printer closes
    // the test.
    testing::UnitTest::GetInstance()->listeners().Append (new SuiteGlobalsRestorer());
}
