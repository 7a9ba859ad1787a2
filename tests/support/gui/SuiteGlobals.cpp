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

/** The globals as a suite found them. */
struct SuiteGlobalsRestorer::Globals
{
    Globals()
        : defaultLook (&juce::LookAndFeel::getDefaultLookAndFeel())
        , desktopScale (juce::Desktop::getInstance().getGlobalScaleFactor())
        , squeeze (juce::Font::getDefaultMinimumHorizontalScaleFactor())
    {
        if (auto* layoutHelper = TovinAppLayoutHelper::getInstanceWithoutCreating())
            layout.emplace (*layoutHelper);
    }

    juce::LookAndFeel* defaultLook;
    float desktopScale, squeeze;
    std::optional<LayoutState> layout;
};

namespace
{
/** The small layout the real display gives a singleton made during the suite. */
bool isSmallLayoutOfDisplay()
{
    const auto* display = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay();
    return display != nullptr && (display->totalArea.getWidth() < TovinAppLayoutHelper::smallScreenLimit ||
                                  display->totalArea.getHeight() < TovinAppLayoutHelper::smallScreenLimit);
}
} // namespace

SuiteGlobalsRestorer::SuiteGlobalsRestorer() = default;
SuiteGlobalsRestorer::~SuiteGlobalsRestorer() = default;

void SuiteGlobalsRestorer::OnTestSuiteStart (const testing::TestSuite&) { found = std::make_unique<Globals>(); }

void SuiteGlobalsRestorer::OnTestEnd (const testing::TestInfo&)
{
    // Clears the typefaces cached under the framework's hook along with it.
    ScopedNamedTypefaces::reclaimHook();
}

void SuiteGlobalsRestorer::OnTestSuiteEnd (const testing::TestSuite& suite)
{
    if (found == nullptr)
        return;
    const auto leftChanged = [&suite] (const char* what)
    {
        ADD_FAILURE() << suite.name() << " leaves " << what
                      << " changed; the guard that changes it (support/gui) sets it back";
    };

    if (&juce::LookAndFeel::getDefaultLookAndFeel() != found->defaultLook)
    {
        leftChanged ("the default look-and-feel");
        juce::LookAndFeel::setDefaultLookAndFeel (found->defaultLook);
    }
    if (juce::Desktop::getInstance().getGlobalScaleFactor() != found->desktopScale)
    {
        leftChanged ("the desktop's scale");
        juce::Desktop::getInstance().setGlobalScaleFactor (found->desktopScale);
    }
    if (auto* layout = TovinAppLayoutHelper::getInstanceWithoutCreating())
    {
        if (layout->isSmallLayout() != (found->layout.has_value() ? found->layout->small : isSmallLayoutOfDisplay()))
        {
            leftChanged ("the layout singleton's small layout");
            layout->updateLayoutMode();
        }
        if (found->layout.has_value())
            found->layout->restore (*layout);
    }
    juce::Font::setDefaultMinimumHorizontalScaleFactor (found->squeeze);
    // Names resolved under another default look or hook are cached with that face.
    ScopedNamedTypefaces::reclaimHook();
    juce::Typeface::clearTypefaceCache();
    found.reset();
}

void restoreGlobalsAfterEachSuite()
{
    testing::UnitTest::GetInstance()->listeners().Append (new SuiteGlobalsRestorer());
}
