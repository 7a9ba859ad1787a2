// The text-per-value family: one text per integer value, click steps and the Alt reset.

#include "editor/controls/DravikTextSlider.h"
#include "editor/controls/TovinTextSlider.h"
#include "editor/controls/WendraTextSlider.h"
#include "editor/controls/ZelkaRotaryTextSlider.h"
#include "support/gui/ControlGestures.h"
#include "support/gui/FilterTree.h"

#include <gtest/gtest.h>

namespace
{
using ControlGestures::click;
using ControlInteraction::Look;
using Plain = TextPerValueSlider<juce::Slider>;

/** The filter page's "GraphTree" with a "Morph" node at 2 on 0 to 10. */
struct MorphTree : FilterTree
{
    MorphTree()
        : FilterTree ("Morph", 0, 10, 2)
    {
    }
};

/** A family member as a page sets it up: 0 to 10, the texts "Saw", "Square", "Triangle", 100 x 60. */
template <typename Control, typename... Arguments>
std::unique_ptr<Control> madeTextPerValueSlider (const Arguments&... arguments)
{
    auto control = std::make_unique<Control> (arguments...);
    control->setRange (0.0, 10.0, 1.0);
    control->setBounds (0, 0, 100, 60);

    // The list grows by one with each text, so the three go to the values 0, 1 and 2. The values
    // from 3 to 10 have no text and show an empty label.
    for (const auto* text : { "Saw", "Square", "Triangle" })
        control->setTextForValue (control->getValueTexts().size(), text);

    return control;
}

/** Sets the value from the instrument, as the page of each member does. */
void putIn (juce::Slider& control, double value)
{
    // The setters do not share one signature (the Tovin one takes no notification argument), so
    // the type is looked up at run time. The last branch casts to a reference: a control of any
    // other type throws std::bad_cast instead of being skipped silently.
    if (auto* tovin = dynamic_cast<TovinTextSlider*> (&control))
        tovin->setValueAndText (value);
    else if (auto* wendra = dynamic_cast<WendraTextSlider*> (&control))
        wendra->setValueAndText (value, juce::dontSendNotification);
    else if (auto* zelka = dynamic_cast<ZelkaRotaryTextSlider*> (&control))
        zelka->setValueAndText (value, juce::dontSendNotification);
    else
        dynamic_cast<DravikTextSlider&> (control).setValueAndText (value, juce::dontSendNotification);
}

// A control that is not built on the plain template is taken to be the Dravik one, and the
// reference cast throws if it is not.
const juce::Label& valueLabelOf (juce::Slider& control)
{
    if (auto* plain = dynamic_cast<Plain*> (&control))
        return plain->getValueLabel();

    return dynamic_cast<DravikTextSlider&> (control).getValueLabel();
}
} // namespace

TEST (TextPerValueSlider, ShowsTheTextOfTheRoundedOrTruncatedValue)
{
    // Declared before the members so that it is destroyed after the Dravik slider, which was given
    // its settings.
    MorphTree tree;
    std::vector<std::pair<const char*, std::unique_ptr<juce::Slider>>> members;
    members.emplace_back ("Wendra", madeTextPerValueSlider<WendraTextSlider>());
    members.emplace_back ("Tovin", madeTextPerValueSlider<TovinTextSlider>());
    members.emplace_back ("Dravik", madeTextPerValueSlider<DravikTextSlider> (tree.settings()));
    members.emplace_back ("Zelka", madeTextPerValueSlider<ZelkaRotaryTextSlider>());

    struct Case
    {
        double value;
        const char* rounded;   // Wendra, Dravik, Zelka: to the nearest, halves to even
        const char* truncated; // Tovin: toward zero
    };

    // Halves show the rounding rule: 2.5 goes to 2 and 1.5 also goes to 2, while truncation turns
    // 1.5 into 1, "Square". 2.9 rounds to 3, which has no text, but truncates to 2. Below zero,
    // -0.6 rounds to -1 and shows nothing, while truncation gives 0 and "Saw".
    const Case cases[] = {
        { 2.5, "Triangle", "Triangle" }, { 1.5, "Triangle", "Square" }, { 2.9, "", "Triangle" }, { 0.5, "Saw", "Saw" },
        { -0.5, "Saw", "Saw" },          { -0.6, "", "Saw" },           { -1.0, "", "" },        { 3.0, "", "" },
    };

    for (auto& [name, control] : members)
    {
        NoticeCounter page (*control);
        // An interval of 0 lets fractions through, and the lower bound of -5 lets negative values
        // through. With the 0 to 10 range in steps of 1, the slider would snap or limit the values
        // before the text rule could be seen.
        control->setRange (-5.0, 10.0, 0.0);

        for (const auto& c : cases)
        {
            putIn (*control, c.value);
            const auto expected = juce::String (name) == "Tovin" ? c.truncated : c.rounded;
            EXPECT_EQ (valueLabelOf (*control).getText(), juce::String (expected)) << name << " at " << c.value;
        }

        // Lets notices that were queued during the loop arrive, so that a count of 0 means none
        // was sent.
        pumpPendingMessages();
        EXPECT_EQ (page.count(), 0) << name << ": values from the instrument are not echoed";
    }
}

TEST (TextPerValueSlider, ATextGoesToItsIndexWhateverCameBefore)
{
    auto slider = madeTextPerValueSlider<WendraTextSlider>();
    // The list holds three texts, so index 5 makes it grow to six and leaves 3 and 4 as empty
    // strings. The negative index after it changes nothing, and index 1 replaces "Square" in
    // place.
    slider->setTextForValue (5, "Noise");
    slider->setTextForValue (-1, "never");
    slider->setTextForValue (1, "Pulse");

    EXPECT_EQ (slider->getValueTexts(), juce::StringArray ({ "Saw", "Pulse", "Triangle", "", "", "Noise" }));

    slider->setValueAndText (5.0, juce::dontSendNotification);
    EXPECT_EQ (slider->getValueLabel().getText(), "Noise");
    // 4 is one of the padded places: it is in the list, but its text is empty.
    slider->setValueAndText (4.0, juce::dontSendNotification);
    EXPECT_EQ (slider->getValueLabel().getText(), "");

    // A text added for the shown value appears at the next update only.
    slider->setTextForValue (4, "Sine");
    EXPECT_EQ (slider->getValueLabel().getText(), "");
    slider->setValueAndText (4.0, juce::dontSendNotification);
    EXPECT_EQ (slider->getValueLabel().getText(), "Sine");
}

// A click left of the middle steps down and one right of it steps up, by the click step. The
// result stops at the ends of the range.
TEST (TextPerValueSlider, ClicksStepWithinTheRange)
{
    struct Case
    {
        double start;
        int step;
        float x;
        double expected;
    };

    // The control is 100 wide, so 20 and 80 lie on either side of the middle. 6 + 7 = 13 stops at
    // 10, and 3 - 7 = -4 stops at 0. The last two cases start at an end and must not move at all.
    const Case cases[] = {
        { 5, 1, 20, 4 }, { 5, 1, 80, 6 }, { 6, 7, 80, 10 }, { 3, 7, 20, 0 }, { 0, 1, 20, 0 }, { 10, 1, 80, 10 },
    };

    for (const auto& c : cases)
    {
        // The makers return a new control for each case, so no value, look or click step carries
        // over from the one before.
        for (auto& control :
             std::initializer_list<std::function<std::unique_ptr<FramedTextSlider>()>> {
                 [] { return madeTextPerValueSlider<WendraTextSlider>(); },
                 [] { return madeTextPerValueSlider<TovinTextSlider>(); } })
        {
            auto slider = control();
            slider->setValue (c.start, juce::dontSendNotification);
            slider->setClickStep (c.step);
            NoticeCounter page (*slider);
            click (*slider, { c.x, 30.0f });

            EXPECT_EQ (slider->getValue(), c.expected) << c.start << " by " << c.step << " at " << c.x;
            EXPECT_EQ (page.count(), c.expected != c.start ? 1 : 0) << "no notice when nothing moves";
        }
    }

    MorphTree tree;
    auto dravik = madeTextPerValueSlider<DravikTextSlider> (tree.settings());
    pumpPendingMessages(); // the tree's value arrives
    click (*dravik, { 80.0f, 10.0f });
    // The tree's 2 plus one step. Had that 2 not been delivered before the click, it could have
    // arrived afterwards and replaced the result.
    EXPECT_EQ (dravik->getValue(), 3.0);
    EXPECT_EQ ((int) (double) tree.node["Value"], 3) << "the step reaches the node";
    EXPECT_FALSE (dravik->hitTest (50, 45)) << "the name lets clicks through";

    auto zelka = madeTextPerValueSlider<ZelkaRotaryTextSlider>();
    zelka->setValue (5.0, juce::dontSendNotification);
    click (*zelka, { 80.0f, 20.0f });
    click (*zelka, { 50.0f, 20.0f });
    EXPECT_EQ (zelka->getValue(), 5.0) << "the knob does not step";
    EXPECT_FALSE (zelka->hitTest (5, 5)) << "outside the knob";
}

// The click takes the value from 5 to 6 and the drag then starts from 6. The release at the end of
// a drag must not count as a click.
TEST (TextPerValueSlider, AStepShowsAsAChangeAndADragDoesNotStep)
{
    auto slider = madeTextPerValueSlider<WendraTextSlider>();
    slider->setValue (5.0, juce::dontSendNotification);
    click (*slider, { 80.0f, 30.0f });
    EXPECT_EQ (slider->getPointerFlags().look(), Look::changed);
    // 6 has no text, so an empty label shows that it followed the step.
    EXPECT_EQ (slider->getValueLabel().getText(), "");

    slider->mouseExit (mouseEventAt (*slider, { 80.0f, 30.0f }));
    EXPECT_EQ (slider->getPointerFlags().look(), Look::normal);

    ControlGestures::drag (*slider, { 80.0f, 30.0f }, { 80.0f, 0.0f });
    const auto dragged = slider->getValue();
    EXPECT_GT (dragged, 6.0);
    // A step queued by the release would run here and move the value away from the one just noted.
    pumpPendingMessages();
    EXPECT_EQ (slider->getValue(), dragged);
}

// With Alt held, the press does the reset and the release would normally do the step. The release
// must know whether the press changed anything, because it steps only if it did not.
TEST (TextPerValueSlider, AltPressResetsAndIsNotFollowedByAStep)
{
    auto slider = madeTextPerValueSlider<WendraTextSlider>();
    slider->setValueAndText (2.0, juce::dontSendNotification);
    NoticeCounter page (*slider);

    click (*slider, { 80.0f, 30.0f }, juce::ModifierKeys::altModifier);
    EXPECT_EQ (slider->getValue(), 0.0);
    EXPECT_EQ (slider->getValueLabel().getText(), "Saw");
    // One notice for the whole click: the reset to 0, with no step to 1 after it.
    EXPECT_EQ (page.count(), 1);

    // At 0 already the reset notifies nothing, and the release steps as after a plain click.
    click (*slider, { 80.0f, 30.0f }, juce::ModifierKeys::altModifier);
    EXPECT_EQ (slider->getValue(), 1.0);
    // The list covers both clicks: 0 from the first one's reset and 1 from the second one's step.
    EXPECT_EQ (page.values, (std::vector<double> { 0.0, 1.0 }));

    auto tovin = madeTextPerValueSlider<TovinTextSlider>();
    tovin->setValueAndText (2.0);
    click (*tovin, { 80.0f, 30.0f }, juce::ModifierKeys::altModifier);
    EXPECT_EQ (tovin->getValue(), 3.0) << "no reset on the Tovin box; the click steps";
}

TEST (TextPerValueSlider, ADisabledControlIgnoresStepsAndResets)
{
    MorphTree tree;
    // Makers rather than finished controls, because each of the 16 rounds (four members, two ways
    // of disabling, with and without Alt) needs a fresh one.
    std::vector<std::function<std::unique_ptr<juce::Slider>()>> makers {
        [] { return madeTextPerValueSlider<WendraTextSlider>(); },
        [] { return madeTextPerValueSlider<TovinTextSlider>(); },
        [&tree] { return madeTextPerValueSlider<DravikTextSlider> (tree.settings()); },
        [] { return madeTextPerValueSlider<ZelkaRotaryTextSlider>(); }
    };

    for (const auto& make : makers)
        for (auto how : { Disabling::itself, Disabling::parent })
            for (auto modifiers : { juce::ModifierKeys(), juce::ModifierKeys (juce::ModifierKeys::altModifier) })
            {
                auto control = make();
                // Delivers the tree's first value to the Dravik slider now, so that it cannot
                // replace the 5 set on the next line.
                pumpPendingMessages();
                control->setValue (5.0, juce::dontSendNotification);
                DisabledPage page (*control, how);
                // Attached after the setup, so that it hears only what the clicks cause.
                NoticeCounter hearing (*control);
                // One click on each side. A step up and a step down would cancel out and leave 5
                // again, so the value alone proves little here. The notice count is what would
                // reveal them.
                click (*control, { 80.0f, 20.0f }, modifiers);
                click (*control, { 20.0f, 20.0f }, modifiers);

                EXPECT_EQ (control->getValue(), 5.0);
                EXPECT_EQ (hearing.count(), 0);
            }
}

TEST (TextPerValueSlider, DravikTextSliderFollowsItsNode)
{
    MorphTree tree;
    auto slider = madeTextPerValueSlider<DravikTextSlider> (tree.settings());
    // The node's value reaches the slider through the message loop, so the test waits for it with
    // a limit. It stops here if the value does not come, since the checks below depend on it.
    ASSERT_TRUE (pumpMessagesUntil ([&] { return slider->getValue() == 2.0; }, 1000));
    EXPECT_EQ (slider->getValueLabel().getText(), "Triangle");

    slider->mouseEnter (mouseEventAt (*slider, { 50.0f, 10.0f }));
    tree.node.setProperty ("Value", 1, nullptr);
    pumpPendingMessages();

    EXPECT_EQ (slider->getValueLabel().getText(), "Square");
    // The pointer is over the control, yet a change coming from the node shows as changed and not
    // merely as hovered.
    EXPECT_EQ (slider->getPointerFlags().look(), Look::changed);
}

TEST (TextPerValueSlider, WithTheNameHiddenTheValueFillsTheBoxBetweenTwoSideLines)
{
    using namespace AppColourIds;
    auto named = madeTextPerValueSlider<WendraTextSlider>();
    auto nameless = madeTextPerValueSlider<WendraTextSlider>();
    // The bounds were set before this call and are not set again, so hiding the name must itself
    // lay the value label out anew.
    nameless->hideNameLabel();

    EXPECT_FALSE (nameless->nameLabel.isVisible());
    EXPECT_EQ (nameless->getValueLabel().getBounds(), nameless->getLocalBounds());

    // The ring's top (centre 50, 32, radius 13) and the top edge: drawn only with the name.
    const auto withName = snapshotOf (*named), withoutName = snapshotOf (*nameless);
    // The ring's top lies at 32 - 13 = 19. With the name this pixel has the ring's ink, and
    // without it the plain box colour.
    EXPECT_FALSE (coloursClose (withName.getPixelAt (50, 19), defaultColour (boxColourId)));
    EXPECT_TRUE (coloursClose (withoutName.getPixelAt (50, 19), defaultColour (boxColourId)));
    EXPECT_TRUE (coloursClose (withName.getPixelAt (50, 0), defaultColour (frameLineColourId)));
    // Fully transparent: without the name nothing is painted along the top edge.
    EXPECT_EQ (withoutName.getPixelAt (50, 0).getAlpha(), 0);
    // One pixel in from each side of the 100 pixel width, where the two side lines remain.
    EXPECT_TRUE (coloursClose (withoutName.getPixelAt (1, 30), defaultColour (frameLineColourId)));
    EXPECT_TRUE (coloursClose (withoutName.getPixelAt (98, 30), defaultColour (frameLineColourId)));
}

// The height a Wendra dial's values take is fitted to the widest of its texts; that width is kept
// between layouts, and must follow the texts a page puts in later (the scale names an instrument
// reports, an LFO rate's texts as its clock sync changes).
TEST (TextPerValueSlider, AWendraDialFitsItsValuesAgainWhenItsTextsChange)
{
    auto dial = madeTextPerValueSlider<WendraTextSlider>();
    dial->setBounds (0, 0, 200, 180);
    const auto tall = 40.0f;
    // The reference result, with "Triangle" and the shorter words as the texts.
    const auto forShortTexts = dial->heightFittingEveryValue (tall);

    dial->setTextForValue (1, "PENDULUM-NOTE");
    // The longer text needs more width, so the height that fits must shrink. A width kept from the
    // first call would return the old height.
    EXPECT_LT (dial->heightFittingEveryValue (tall), forShortTexts);
    dial->setTextForValue (1, "Square");
    // Putting the short text back must give exactly the first height. A kept width that could only
    // grow would fail here.
    EXPECT_EQ (dial->heightFittingEveryValue (tall), forShortTexts);
}
