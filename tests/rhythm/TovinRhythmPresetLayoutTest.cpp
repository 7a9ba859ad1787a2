/*
 * Sets the librarian's pattern section and the manager page to fixed sizes and compares the bounds
 * of their controls with exact pixels, first in the normal layout and then with a SmallScreen
 * alive.
 */
#include "support/gui/SmallScreen.h"
#include "support/gui/TovinRhythmRig.h"

#include <gtest/gtest.h>

namespace
{
using Bounds = juce::Rectangle<int>;
using Tab = TovinRhythmPresetPageSection::Tab;
} // namespace

TEST (TovinRhythmPresetLayout, LibrarianPlacesItsControlsInBothLayouts)
{
    TovinRhythmRig rig;
    auto& patterns = rig.pages().manager.getPatternSection();

    patterns.setBounds (0, 0, 977, 611);
    EXPECT_EQ (patterns.getButton ("SAVE").getBounds(), Bounds (444, 316, 89, 74));
    EXPECT_EQ (patterns.getButton ("EXIT").getBounds(), Bounds (533, 316, 89, 74));
    EXPECT_EQ (patterns.getTestPad().getBounds(), Bounds (466, 434, 133, 133));
    EXPECT_FALSE (patterns.getButton ("USER LIST").isVisible());

    // Made before the new bounds are set, since the resize is what lays the controls out again.
    SmallScreen small;
    patterns.setBounds (0, 0, 805, 533);
    EXPECT_EQ (patterns.getButton ("INIT").getBounds(), Bounds (604, 82, 201, 82));
    EXPECT_EQ (patterns.getButton ("SAVE").getBounds(), Bounds (604, 328, 201, 41));
    EXPECT_EQ (patterns.getButton ("EXIT").getBounds(), Bounds (604, 369, 201, 41));
    EXPECT_EQ (patterns.getTestPad().getBounds(), Bounds (604, 410, 201, 82));
    // Sixteen times the 41 pixels of SAVE's height, so the list is taller than the section's 533.
    EXPECT_EQ (patterns.getInstrumentList().getHeight(), 656);

    // With USER LIST on, a resize keeps the user list in view.
    clickOn (patterns.getButton ("USER"));
    // One pixel wider than before: JUCE calls resized() only when the size changes, so 805 again
    // would test nothing.
    patterns.setBounds (0, 0, 806, 533);
    EXPECT_TRUE (patterns.getBankSelector().isVisible());
    EXPECT_FALSE (patterns.getInstrumentList().getParentComponent()->getParentComponent()->isVisible());
}

TEST (TovinRhythmPresetLayout, ManagerPlacesItsTabsOverTheSamplePage)
{
    TovinRhythmRig rig;
    auto& manager = rig.pages().manager;

    manager.setBounds (0, 0, 1100, 580);
    EXPECT_EQ (manager.getTab (Tab::samples).getBounds(), Bounds (100, 20, 333, 70));
    EXPECT_EQ (manager.getTab (Tab::patterns).getBounds(), Bounds (433, 20, 333, 70));
    // The 1000 pixels right of the margin do not divide by three, so the last tab takes the spare
    // one and ends at 1100.
    EXPECT_EQ (manager.getTab (Tab::kits).getBounds(), Bounds (766, 20, 334, 70));
    EXPECT_EQ (manager.getSamplePage().getBounds(), Bounds (100, 90, 1000, 490));

    SmallScreen small;
    manager.setBounds (0, 0, 880, 260);
    EXPECT_EQ (manager.getTab (Tab::samples).getBounds(), Bounds (0, 20, 293, 20));
    EXPECT_EQ (manager.getTab (Tab::kits).getBounds(), Bounds (586, 20, 294, 20));
    // The page starts where the tabs end, 20 + 20, and fills the rest: 260 - 40 = 220.
    EXPECT_EQ (manager.getSamplePage().getBounds(), Bounds (0, 40, 880, 220));
    EXPECT_EQ (manager.getTab (Tab::kits).getCaptionLabel().getText(), "");
}
