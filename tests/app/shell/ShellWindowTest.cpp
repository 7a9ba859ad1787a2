// The main window under Xvfb: what a user sees first, written as PNG files into the build folder
// ("shell_screens/" beside the test executable) for a person to look at, in three states: no
// instrument, an instrument connecting, an instrument running. Also the window's size limits and
// its word that the first paint is done.

#include "ShellRig.h"
#include "app/DIRIDeraZ3Ovezidovez.h"
#include "app/layout/TovinAppLayoutHelper.h"
#include "app/tabbar/Velto_Tab_Bar.h"
#include "app/tabbar/Velto_Tab_Button.h"
#include "support/gui/AppLookAndFeel.h"
#include "support/gui/Pictures.h"

namespace
{
juce::File screensFolder()
{
    return juce::File::getSpecialLocation (juce::File::currentExecutableFile)
        .getParentDirectory()
        .getChildFile ("shell_screens");
}

juce::Image writeScreen (juce::Component& content, const juce::String& name)
{
    const auto image = snapshotOf (content);
    const auto file = screensFolder().getChildFile (name + ".png");
    EXPECT_TRUE (Pictures::write (image, file)) << file.getFullPathName();
    return image;
}

int countColour (const juce::Image& image, juce::Rectangle<int> area, juce::Colour colour)
{
    auto count = 0;
    for (auto y = area.getY(); y < area.getBottom(); ++y)
        for (auto x = area.getX(); x < area.getRight(); ++x)
            count += image.getPixelAt (x, y) == colour ? 1 : 0;
    return count;
}

/** The number of pixels in the area that differ from the area's top-left pixel. */
int countDrawn (const juce::Image& image, juce::Rectangle<int> area)
{
    const auto background = image.getPixelAt (area.getX(), area.getY());
    return area.getWidth() * area.getHeight() - countColour (image, area, background);
}
} // namespace

using ShellWindow = ShellRig;

TEST_F (ShellWindow, ShowsThePromptThenTheSetUpThenTheRunningInstrument)
{
    const ScopedGlobalLookAndFeel lookAndFeel;
    DIRIDeraZ3Ovezidovez::MainWindow window ("VAZIRura", environment());
    auto& content = window.getMainComponent();
    auto& tabManager = content.getEditor().getTabManager();
    ASSERT_EQ (content.getBounds().getWidth(), 1440);
    ASSERT_EQ (content.getBounds().getHeight(), 810);

    // No instrument: the grey logo and the prompt under it.
    const auto empty = writeScreen (content, "1_no_instrument");
    EXPECT_GT (countColour (empty, tabManager.getLogo().getBounds(), juce::Colour (QVT_Velto_Logo::silhouetteColour)),
               1000);
    EXPECT_GT (countDrawn (empty, tabManager.getPrompt().getBounds()), 100) << "the prompt's text";

    // An instrument that does not answer yet: its tab sets up, its button says it is loading.
    auto wendra = std::make_unique<SimulatedInstrument> (rig.ports, "Wendra Synth", rig.clock);
    SimulatedModels::teach (*wendra, SimulatedModels::forModel (120), SimulatedModels::Firmware::silent);
    scan();
    auto* setUp = dynamic_cast<Velto_Tab*> (tabManager.getCurrentContent());
    ASSERT_NE (setUp, nullptr);
    const auto connecting = writeScreen (content, "2_instrument_connecting");
    EXPECT_EQ (setUp->getDisplay(), Velto_Tab::Display::settingUp);
    EXPECT_GT (countDrawn (connecting, juce::Rectangle<int> (540, 250, 360, 100)), 100) << "Setting up your ...";
    // The spinner turning in the same area may touch a pixel or two of the logo's colour.
    EXPECT_LT (
        countColour (connecting, tabManager.getLogo().getBounds(), juce::Colour (QVT_Velto_Logo::silhouetteColour)), 50)
        << "the logo has gone";

    // A running instrument next to it, chosen: its editor fills the content area.
    auto dravik = plugIn (25);
    scan();
    auto& bar = tabManager.getTabBar();
    ASSERT_TRUE (waitFor (
        [&]
        { return bar.getNumTabs() == 2 && discoveryText (bar.getTab (1)->getDeviceTree(), "State") == "Running"; }));
    bar.getTab (1)->getTabButton().onOpen();
    ASSERT_EQ (bar.getTab (1)->getDisplay(), Velto_Tab::Display::editor);
    const auto running = writeScreen (content, "3_instrument_running");
    auto* editor = bar.getTab (1)->getContent();
    EXPECT_TRUE (editor->isShowing());
    EXPECT_EQ (editor->getScreenBounds(), bar.getTab (1)->getScreenBounds()) << "the editor fills the content area";
    // Where the set-up text stood, the window shows exactly what the editor draws by itself.
    const auto editorAlone = snapshotOf (*editor);
    const auto offset = editor->getScreenPosition() - content.getScreenPosition();
    const juce::Rectangle<int> setUpArea (540, 250, 360, 100);
    auto differing = 0;
    for (auto y = setUpArea.getY(); y < setUpArea.getBottom(); ++y)
        for (auto x = setUpArea.getX(); x < setUpArea.getRight(); ++x)
            differing += running.getPixelAt (x, y) != editorAlone.getPixelAt (x - offset.x, y - offset.y) ? 1 : 0;
    EXPECT_EQ (differing, 0) << "the set-up text has gone";

    // The smallest window: the editor keeps the size its texts read at, and the page area under
    // the header scrolls over it.
    window.setBoundsConstrained (window.getBounds().withSize (300, 200));
    pumpPendingMessages();
    ASSERT_EQ (content.getWidth(), 720);
    writeScreen (content, "4_instrument_running_smallest_window");
    EXPECT_EQ (editor->getBounds(), Velto_Tab::readableFloorOf (25));
    auto& pageView = bar.getTab (1)->getPageView();
    EXPECT_TRUE (pageView.getVerticalScrollBar().isVisible() && pageView.getHorizontalScrollBar().isVisible());
    EXPECT_EQ (pageView.getScreenBounds().getBottomRight(), content.getScreenBounds().getBottomRight());
    EXPECT_GE (pageView.getScreenY(), content.getScreenY() + Velto_Tab_Manager::headerHeight) << "the header stays";
}

TEST_F (ShellWindow, KeepsSixteenByNineWithinItsLimitsAndTheEditorFillsIt)
{
    DIRIDeraZ3Ovezidovez::MainWindow window ("VAZIRura", environment());
    auto& content = window.getMainComponent();
    EXPECT_EQ (window.getName(), "VAZIRura");

    struct Case
    {
        int width, height;
    };
    for (const auto& c : { Case { 1000, 1000 }, Case { 300, 200 }, Case { 3000, 2000 }, Case { 1600, 400 } })
    {
        window.setBoundsConstrained (window.getBounds().withSize (c.width, c.height));
        const auto size = content.getBounds();
        EXPECT_NEAR ((double) size.getWidth() / size.getHeight(), 16.0 / 9.0, 0.01) << c.width << " x " << c.height;
        EXPECT_GE (size.getWidth(), 720);
        EXPECT_LE (size.getWidth(), 1920);
        EXPECT_GE (size.getHeight(), 405);
        EXPECT_LE (size.getHeight(), 1080);
        EXPECT_EQ (content.getEditor().getBounds(), content.getLocalBounds());
        EXPECT_EQ (content.getEditor().getTabManager().getBounds(), content.getLocalBounds());
    }
}

TEST_F (ShellWindow, SaysOnceThatItsFirstPaintIsDone)
{
    DIRIDeraZ3Ovezidovez::MainWindow window ("VAZIRura", environment());
    auto calls = 0;
    window.onFirstPaint = [&] { ++calls; };
    EXPECT_EQ (calls, 0) << "nothing is painted while the window is built";

    ASSERT_TRUE (waitFor ([&] { return calls > 0; }));

    // Later paints (here a resize) say nothing more.
    window.setSize (window.getWidth() - 160, window.getHeight() - 90);
    window.getPeer()->performAnyPendingRepaintsNow();
    pumpPendingMessages();
    EXPECT_EQ (calls, 1);
}
