// The drawn waveform knobs of the Zelka and Dravik pages: shape names, the label bands in their
// layouts (normal and small screen), the wave modification, and presses that reset, show and hide.

#include "app/layout/TovinAppLayoutHelper.h"
#include "editor/graphs/DravikWaveformSlider.h"
#include "editor/graphs/ZelkaWaveformSlider.h"
#include "support/gui/ControlGestures.h"
#include "support/gui/LayoutCheck.h"
#include "support/gui/SmallScreen.h"

#include <gtest/gtest.h>

namespace
{
using ControlGestures::click;

/** A knob as a page sets it up: 0 to 127, 100 x 80. */
template <typename Knob>
std::unique_ptr<Knob> madeWaveformKnob (int waveNumber = 0)
{
    auto knob = std::make_unique<Knob> (waveNumber);
    knob->setRange (0.0, 127.0, 1.0);
    // The rectangles and press points expected in the layout test are worked out for this size, so
    // a change here means recalculating them.
    knob->setBounds (0, 0, 100, 80);
    return knob;
}

const juce::Label& nameLabelOf (WaveformSelectorSlider& knob) { return knob.nameLabel; }
} // namespace

// The cases sit on both sides of band edges, such as 17 and 18 or 107 and 108. The last name has
// to cover 108 to 127, although 127 / 18 = 7 would start an eighth band.
TEST (WaveformSelectorSlider, ShapeNamesGoByBandsOf18)
{
    auto knob = madeWaveformKnob<DravikWaveformSlider>();
    knob->setParameter (36, juce::dontSendNotification, 0);
    EXPECT_EQ (knob->getValueLabel().getText(), "36") << "a number until the names are on";

    knob->showShapeNames();

    const std::pair<double, const char*> cases[] = { { 0, "Sine" },    { 17, "Sine" },      { 18, "Triangle" },
                                                     { 36, "Square" }, { 54, "Ramp Down" }, { 89, "Ramp Up" },
                                                     { 107, "S&H" },   { 108, "S&H Slew" }, { 127, "S&H Slew" } };

    for (const auto& [value, name] : cases)
    {
        knob->setParameter (value, juce::dontSendNotification, 0);
        EXPECT_EQ (knob->getValueLabel().getText(), name) << value;
        // The drawing must receive the value itself and not the number of its band.
        EXPECT_EQ (knob->getWaveDisplay().getParameter (0), (int) value);
    }

    // The value as the knob reads it: truncated, its low eight bits.
    EXPECT_EQ (DravikWaveformSlider::shapeNameOf (17.9), "Sine");
    // 276 keeps 20 in its low eight bits, and 20 / 18 is band 1, the triangle. In the line before,
    // rounding 17.9 to 18 would have given the triangle instead of the sine.
    EXPECT_EQ (DravikWaveformSlider::shapeNameOf (256 + 20), "Triangle");
}

TEST (WaveformSelectorSlider, LabelBandsInTheNormalAndTheSmallLayout)
{
    struct Case
    {
        const char* name;
        // A factory rather than a finished knob, because each case is built twice, once per screen
        // size. Its base-class pointer lets one table hold both knob types.
        std::function<std::unique_ptr<WaveformSelectorSlider>()> make;
        // One rectangle stands for both the name and the value label, which are expected to share
        // their place.
        juce::Rectangle<int> labels, drawer;
        // Whether a press at (50, 5) and at (50, 75) should hit the knob. With the labels above,
        // both miss: y = 5 lies in the label band, and y = 75 lies below the drawing, which ends
        // at 68.
        bool hitAt5, hitAt75;
        juce::Rectangle<int> smallLabels, smallDrawer;
    };

    const Case cases[] = {
        { "plain",
          [] { return madeWaveformKnob<DravikWaveformSlider>(); },
          { 0, 60, 100, 20 },
          { 2, 2, 96, 56 },
          true,
          false,
          { 0, 60, 100, 20 },
          { 2, 2, 96, 56 } },
        { "Dravik labels above with shape names",
          []
          {
              auto knob = madeWaveformKnob<DravikWaveformSlider>();
              // In the normal layout the drawing starts at y = 12 and the label band ends at 20,
              // so they overlap by 8 pixels, and the labels start at x = 25. On a small screen the
              // drawing starts at 22, clear of a full-width band.
              knob->placeLabelsAbove();
              knob->showShapeNames();
              return knob;
          },
          { 25, 0, 83, 20 },
          { 2, 12, 96, 56 },
          false,
          false,
          { 0, 0, 100, 20 },
          { 2, 22, 96, 56 } },
        { "Dravik shape names below",
          []
          {
              auto knob = madeWaveformKnob<DravikWaveformSlider>();
              knob->showShapeNames();
              return knob;
          },
          { 25, 60, 83, 20 },
          { 2, 2, 96, 56 },
          true,
          false,
          { 0, 60, 100, 20 },
          { 2, 2, 96, 56 } },
        { "Zelka label beside",
          []
          {
              auto knob = madeWaveformKnob<ZelkaWaveformSlider>();
              // The label takes the right half of the bottom band. On a small screen the full
              // width is expected again, as if this call had not been made.
              knob->placeLabelBeside();
              return knob;
          },
          { 50, 60, 50, 20 },
          { 2, 2, 96, 56 },
          true,
          false,
          { 0, 60, 100, 20 },
          { 2, 2, 96, 56 } },
    };

    for (const auto& c : cases)
    {
        {
            // The inner block ends this knob's life before the small screen is set up.
            auto knob = c.make();
            EXPECT_EQ (nameLabelOf (*knob).getBounds(), c.labels) << c.name;
            EXPECT_EQ (knob->getValueLabel().getBounds(), c.labels) << c.name;
            EXPECT_EQ (knob->getWaveDisplay().getBounds(), c.drawer) << c.name;
            EXPECT_EQ (knob->hitTest (50, 5), c.hitAt5) << c.name;
            EXPECT_EQ (knob->hitTest (50, 75), c.hitAt75) << c.name << ": the label band lets presses through";
        }

        // This must stand before the knob is made, so that the knob is built and laid out under
        // it. It also leaves scope at the end of each pass, which the next case's normal layout
        // relies on.
        const SmallScreen smallScreen;
        auto knob = c.make();
        EXPECT_EQ (nameLabelOf (*knob).getBounds(), c.smallLabels) << c.name << " on a small screen";
        EXPECT_EQ (knob->getWaveDisplay().getBounds(), c.smallDrawer) << c.name << " on a small screen";
    }

    // Shape names still show on a small screen; an empty knob lays out and paints.
    const SmallScreen smallScreen;
    auto knob = madeWaveformKnob<DravikWaveformSlider>();
    knob->showShapeNames();
    knob->setParameter (100, juce::dontSendNotification, 0);
    EXPECT_EQ (knob->getValueLabel().getText(), "S&H");

    // With no size at all the drawing's rectangle must come out empty rather than negative. The
    // one-pixel image gives the paint call a valid target, and getting through it is the whole
    // check.
    knob->setBounds (0, 0, 0, 0);
    EXPECT_TRUE (knob->getWaveDisplay().getBounds().isEmpty());
    juce::Image image (juce::Image::ARGB, 1, 1, true);
    juce::Graphics g (image);
    knob->paintEntireComponent (g, false);
}

TEST (WaveformSelectorSlider, TheWaveModificationFollowsOnlyBankNumbers)
{
    auto knob = madeWaveformKnob<ZelkaWaveformSlider>();
    knob->setWaveform (3, 0);
    knob->setWaveMod (5);
    EXPECT_EQ (knob->getWaveModAmount(), 5);
    EXPECT_EQ (knob->getWaveDisplay().getBank().getModification(), 5);
    EXPECT_EQ (knob->getWaveDisplay().getBank().getBank(), 3);

    // The knob keeps the number 40 as given, while the drawing stops at 35, its highest bank. Bank
    // numbers thus end at 35, and the modification is expected to be ignored from 36 on.
    knob->setWaveform (40, 0);
    EXPECT_EQ (knob->getWaveNumber(), 40);
    EXPECT_EQ (knob->getWaveDisplay().getBank().getBank(), 35) << "the drawer clamps the bank";

    knob->setWaveMod (9);
    EXPECT_EQ (knob->getWaveModAmount(), 5) << "ignored from wave 36";
    EXPECT_EQ (knob->getWaveDisplay().getBank().getModification(), 5);

    // Back on a bank number the modification is taken again. The knob stores 50 unchanged and the
    // limit of 32 applies in the drawing, so the two getters differ on purpose.
    knob->setWaveform (2, 0);
    knob->setWaveMod (50);
    EXPECT_EQ (knob->getWaveModAmount(), 50);
    EXPECT_EQ (knob->getWaveDisplay().getBank().getModification(), 32);
}

TEST (WaveformSelectorSlider, ValuesFromThePageAreDrawnWithoutNotice)
{
    auto dravik = madeWaveformKnob<DravikWaveformSlider>();
    auto zelka = madeWaveformKnob<ZelkaWaveformSlider>();
    // The counters are attached before the first change, so that a notice from any of the calls
    // below would be counted.
    NoticeCounter dravikPage (*dravik), zelkaPage (*zelka);

    dravik->setWaveform (0, 7);
    dravik->setParameter (40, juce::dontSendNotification, 0);
    dravik->setParameter (90, juce::dontSendNotification, 1);
    zelka->setValueAndShape (72, juce::dontSendNotification);
    // Notices may also arrive through the message queue; without emptying it, a count of 0 would
    // prove little.
    pumpPendingMessages();

    EXPECT_EQ (dravikPage.count() + zelkaPage.count(), 0);
    EXPECT_EQ (dravik->getValue(), 40.0);
    EXPECT_EQ (dravik->getWaveDisplay().getParameter (0), 40);
    EXPECT_EQ (dravik->getWaveDisplay().getParameter (1), 90) << "a second shape parameter leaves the value";
    EXPECT_EQ (dravik->getWaveDisplay().getMode(), 7);
    EXPECT_EQ (zelka->getWaveDisplay().getParameter (0), 72);
    EXPECT_EQ (zelka->getValueLabel().getText(), "72");
    EXPECT_EQ (zelka->getPointerFlags().look(), ControlInteraction::Look::normal);

    // A drag reaches the page and the drawing.
    ControlGestures::drag (*zelka, { 50.0f, 30.0f }, { 50.0f, 0.0f });
    // How many notices a drag sends is left open; the check asks for at least one.
    EXPECT_GT (zelkaPage.count(), 0);
    EXPECT_EQ (zelka->getWaveDisplay().getParameter (0), (int) zelka->getValue());
}

// An Alt press on an enabled knob must set it from 30 to 0, in the drawing too, and send exactly
// one notice over the whole press. The name gives way to the value while the button is down and
// comes back on release.
TEST (WaveformSelectorSlider, PressesShowAndHideTheLabelsAndAltResetsOnlyAnEnabledKnob)
{
    auto zelka = madeWaveformKnob<ZelkaWaveformSlider>();
    zelka->setValueAndShape (30, juce::dontSendNotification);
    NoticeCounter page (*zelka);

    zelka->mouseDown (mouseEventAt (*zelka, { 50.0f, 30.0f }, juce::ModifierKeys::altModifier));
    EXPECT_TRUE (zelka->getValueLabel().isVisible()) << "the value shows while pressed";
    EXPECT_FALSE (zelka->nameLabel.isVisible());
    EXPECT_EQ (zelka->getValue(), 0.0);
    EXPECT_EQ (zelka->getWaveDisplay().getParameter (0), 0);
    zelka->mouseUp (mouseEventAt (*zelka, { 50.0f, 30.0f }, juce::ModifierKeys::altModifier));
    pumpPendingMessages();
    EXPECT_FALSE (zelka->getValueLabel().isVisible());
    EXPECT_TRUE (zelka->nameLabel.isVisible());
    EXPECT_EQ (page.count(), 1);

    auto dravik = madeWaveformKnob<DravikWaveformSlider>();
    // With shape names on, the name still hides during the press, but the value label must not
    // take its place.
    dravik->showShapeNames();
    dravik->mouseDown (mouseEventAt (*dravik, { 50.0f, 30.0f }));
    EXPECT_FALSE (dravik->getValueLabel().isVisible()) << "never shown";
    EXPECT_FALSE (dravik->nameLabel.isVisible());
    dravik->mouseUp (mouseEventAt (*dravik, { 50.0f, 30.0f }));
    EXPECT_TRUE (dravik->nameLabel.isVisible());

    // Disabled, itself or on a disabled page: an Alt press changes nothing, and a plain click
    // does not step either (these knobs have no click steps at all).
    for (const auto how : { Disabling::itself, Disabling::parent })
        for (auto* knob : std::initializer_list<WaveformSelectorSlider*> { zelka.get(), dravik.get() })
        {
            knob->setEnabled (true);
            // Starts from 30 so that a reset to 0 would be noticed, and sets it before the counter
            // is attached so that the count covers the clicks alone.
            knob->setValue (30, juce::dontSendNotification);
            NoticeCounter listener (*knob);
            {
                // The inner block ends the disabled state before the checks and before the knob is
                // enabled again for the next round.
                DisabledPage disabled (*knob, how);
                click (*knob, { 50.0f, 30.0f }, juce::ModifierKeys::altModifier);
                click (*knob, { 90.0f, 30.0f });
            }
            EXPECT_EQ (knob->getValue(), 30.0);
            EXPECT_EQ (listener.count(), 0);
        }
}

TEST (WaveformSelectorSlider, ARandomShapeRisingBesideTheLabelsLeavesTheirTextFree)
{
    // The LFO knob's drawing rises beside its name; the held-random shapes draw fresh levels at
    // every change, so many of them reach the name's height.
    juce::Component page;
    page.setLookAndFeel (&TovinAppLayoutHelper::getInstance()->dravikLookAndFeel);
    auto knob = madeWaveformKnob<DravikWaveformSlider>();
    knob->setBounds (0, 0, 120, 90);
    knob->nameLabel.setText ("LFO 1", juce::dontSendNotification);
    knob->setWaveform (0, 7);
    // This layout lets the top of the drawing reach into the height of the label band, which is
    // what makes a collision possible.
    knob->placeLabelsAbove();
    knob->showShapeNames();
    page.setBounds (knob->getBounds());
    page.addAndMakeVisible (*knob);

    // Each return to a held-random shape from another draws its levels afresh.
    for (int draw = 0; draw < 40; ++draw)
    {
        // Alternates between the two held-random names, 100 being S&H and 120 S&H Slew, so each
        // gets 20 draws. The step through 0, a sine, makes every one of them a fresh return.
        const auto value = draw % 2 == 0 ? 100 : 120;
        knob->setParameter (0, juce::dontSendNotification, 0);
        knob->setParameter (value, juce::dontSendNotification, 0);
        LayoutCheck::checkedSnapshotOf (page,
                                        DravikWaveformSlider::shapeNameOf (value) + ", draw " + juce::String (draw));
    }

    // Adding the knob to the page did not hand over ownership, and the page does not own its look
    // either, so both links are undone before the locals are destroyed.
    page.removeAllChildren();
    page.setLookAndFeel (nullptr);
}
