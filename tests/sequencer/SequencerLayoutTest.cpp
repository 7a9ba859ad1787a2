// The sequencer page's two layouts: on a large screen the panel, the bar and the shown lane side by
// side; on a small one (a main display under 501 pixels, through the layout singleton) one view at
// a time, each lane's window reset to eight steps, and the children's own small layouts; in both
// the settings knobs keep their value and name off the ring.

#include "TabRig.h"
#include "editor/lookandfeel/ZelkaFamilyLookAndFeel.h"
#include "support/gui/CaptionsFit.h"
#include "support/gui/SmallScreen.h"

using namespace TabTest;

TEST (SequencerLayout, OnALargeScreenThePanelTheBarAndTheShownLaneShareThePage)
{
    TabRig rig;
    EXPECT_EQ (rig.panel().getBounds(), juce::Rectangle<int> (0, 0, 360, 810));
    EXPECT_EQ (rig.bar().getBounds(), juce::Rectangle<int> (360, 0, 1080, 162));
    EXPECT_EQ (rig.lane (1).getBounds(), juce::Rectangle<int> (360, 162, 1080, 648));
    EXPECT_EQ (rig.lane (1).getSideBar().getWidth(), 120) << "a ninth of the lane";
    EXPECT_EQ (rig.lane (1).getDisplay().getNumVisibleSteps(), 16);

    // The bar: lane box a ninth, the lane buttons five eighteenths, Loop and Hold a sixth.
    EXPECT_EQ (rig.bar().getLaneBox().getBounds(), juce::Rectangle<int> (0, 0, 120, 162));
    EXPECT_EQ (rig.bar().getLaneControl()->getBounds(), juce::Rectangle<int> (600, 0, 480, 162));
}

TEST (SequencerLayout, ASmallScreenShowsOneViewAtATimeWithEightStepWindows)
{
    TabRig rig;
    clickOn (rig.panel().getModeButton (1));
    rig.tab.getNoteLane().setVisibleSteps (16, 16);
    rig.sent();

    {
        const SmallScreen small;
        for (int lane = 1; lane <= 4; ++lane)
            EXPECT_EQ (rig.lane (lane).getDisplay().getNumVisibleSteps(), 8) << lane;
        EXPECT_EQ (rig.tab.getNoteLane().getControlPanel().getWindowControl().getText(), "Step 1 - 8");
        EXPECT_FALSE (rig.panel().isVisible());
        EXPECT_FALSE (rig.bar().isVisible());
        EXPECT_TRUE (rig.tab.getNoteLane().isVisible()) << "the lane chosen in the box";

        rig.tab.setViewMode (SequencerSubTab::lanesView);
        EXPECT_TRUE (rig.bar().isVisible());
        EXPECT_EQ (rig.bar().getBounds(), rig.tab.getLocalBounds());
        EXPECT_EQ (rig.tab.getNoteLane().getBounds(), juce::Rectangle<int> (0, 180, 1440, 540))
            << "the bar's top two ninths and bottom ninth stay uncovered";
        EXPECT_EQ (rig.tab.getNoteLane().getGrid().getBounds(), juce::Rectangle<int> (360, 0, 1080, 540));
        EXPECT_EQ (rig.bar().getLoopButton().getBounds().getY(), 112) << "90 + 90 / 4, the half to the even pixel";

        rig.tab.setViewMode (SequencerSubTab::settingsView);
        EXPECT_TRUE (rig.panel().isVisible());
        EXPECT_FALSE (rig.bar().isVisible());
        EXPECT_FALSE (rig.tab.getNoteLane().isVisible());
        EXPECT_EQ (rig.panel().getBounds(), rig.tab.getLocalBounds());
        EXPECT_EQ (rig.panel().getSlider (SequencerControlPanel::stepsSlider).getBounds(),
                   juce::Rectangle<int> (90, 495, 630, 90));

        // The same small display again is no change, and the page hears nothing of it.
        rig.tab.getNoteLane().setVisibleSteps (8, 8);
        TovinAppLayoutHelper::getInstance()->updateLayoutMode (
            { []
              {
                  juce::Displays::Display display {};
                  display.isMain = true;
                  display.totalArea = display.userArea = { 0, 0, 480, 320 };
                  display.scale = 1.0;
                  return display;
              }() });
        EXPECT_EQ (rig.lane (2).getDisplay().getFirstVisibleStep(), 8);
    }

    EXPECT_EQ (rig.lane (1).getDisplay().getNumVisibleSteps(), 16) << "back on the large screen";
    EXPECT_TRUE (rig.panel().isVisible());
    EXPECT_TRUE (rig.bar().isVisible());
    EXPECT_TRUE (rig.sent().empty());
}

// The page's own size and the short strip an editor frame gives it under its header; on a small
// screen, the page of a small display.
TEST (SequencerLayout, EverySettingsKnobShowsItsValueAndNameBesideTheRingNotOnIt)
{
    ZelkaLookAndFeel look;

    inEachLayout (
        [&look] (bool small)
        {
            const auto sizes = small ? std::vector<juce::Point<int>> { { 480, 320 } }
                                     : std::vector<juce::Point<int>> { { 1440, 810 }, { 1440, 270 } };
            for (const auto size : sizes)
            {
                TabRig rig;
                rig.tab.setLookAndFeel (&look);
                rig.tab.setBounds (0, 0, size.x, size.y);
                if (small)
                    rig.tab.setViewMode (SequencerSubTab::settingsView);

                for (const auto mode : { SequencerControlPanel::realtime, SequencerControlPanel::stepSeq })
                {
                    clickOn (rig.panel().getModeButton (mode));
                    const auto where = juce::String (small ? "small, " : "large, ") + size.toString() + ", ";

                    for (int i = 0; i < SequencerControlPanel::numSliders; ++i)
                    {
                        auto& slider = rig.panel().getSlider ((SequencerControlPanel::SliderIndex) i);
                        if (!slider.isVisible())
                            continue;

                        const auto what = where + slider.getNameLabel().getText();
                        const auto knob = slider.getKnobArea();
                        EXPECT_GE (juce::jmin (knob.getWidth(), knob.getHeight()), 20) << what;
                        EXPECT_FALSE (knob.intersects (slider.getValueLabel().getBounds())) << what;
                        EXPECT_FALSE (knob.intersects (slider.getNameLabel().getBounds())) << what;
                        EXPECT_FALSE (slider.getValueLabel().getBounds().intersects (slider.getNameLabel().getBounds()))
                            << what;
                    }
                    expectCaptionsFit (rig.panel(), where + "panel");
                }
                rig.tab.setLookAndFeel (nullptr);
            }
        });
}
