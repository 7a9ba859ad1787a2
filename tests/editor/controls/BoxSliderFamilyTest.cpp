// The box-slider family: the Zelka and Dravik knobs and the Tovin and Wendra value boxes, with the
// owning page as their listener.

#include "editor/controls/DravikRotarySlider.h"
#include "editor/controls/TovinBoxSlider.h"
#include "editor/controls/WendraBoxSlider.h"
#include "editor/controls/ZelkaRotarySlider.h"
#include "support/gui/ControlGestures.h"
#include "support/gui/FilterTree.h"
#include "support/gui/OnScreen.h"
#include "support/gui/PaintCounter.h"

#include <gtest/gtest.h>

namespace
{
using ControlGestures::click;
using ControlInteraction::Look;

/** A box-slider family member, as the page builds it: 0 to 127 at 64, 90 x 90. */
template <typename Control>
std::unique_ptr<Control> madeBoxSlider (double minimum = 0.0, double maximum = 127.0)
{
    auto control = std::make_unique<Control>();
    control->setBounds (0, 0, 90, 90);
    // The range goes in before the value because a slider limits a value to the range it has at
    // that moment. Over 0 to 127 the 64 stays as it is; over 1 to 16, which the alt-press test
    // asks for, it ends at 16, so that test reads its start value back.
    control->setRange (minimum, maximum, 1.0);
    control->setValueAndRefresh (64.0, juce::dontSendNotification);
    return control;
}

// Factories instead of controls, so that each test loop works on a fresh control whose value,
// label and pointer flags carry nothing over. The Dravik knob has a test of its own because its
// constructor needs a filter's settings.
std::vector<std::pair<const char*, std::function<std::unique_ptr<BoxSlider>()>>> boxSliders()
{
    return { { "knob", [] { return madeBoxSlider<ZelkaRotarySlider>(); } },
             { "Tovin box", [] { return madeBoxSlider<TovinBoxSlider>(); } },
             { "Wendra box", [] { return madeBoxSlider<WendraBoxSlider>(); } } };
}

/** The top band's left and right halves, and a point below it, of a 90 x 90 box with its name. */
const juce::Point<float> topLeft { 20.0f, 10.0f }, topRight { 70.0f, 10.0f }, lower { 45.0f, 60.0f };
} // namespace

TEST (BoxSliderFamily, InstrumentValuesGoInWithoutEcho)
{
    for (const auto& [name, make] : boxSliders())
    {
        auto control = make();
        auto& labelled = dynamic_cast<LabelledSlider<BoxSlider>&> (*control);
        NoticeCounter page (*control);

        // The result tells whether the value really moved: 64 to 100 does, 100 to 100 does not,
        // and 500 is limited to 127, which still differs from 100 and so counts as a move.
        EXPECT_TRUE (control->setValueAndRefresh (100.0, juce::dontSendNotification)) << name;
        EXPECT_FALSE (control->setValueAndRefresh (100.0, juce::dontSendNotification)) << name;
        EXPECT_TRUE (control->setValueAndRefresh (500.0, juce::dontSendNotification)) << name; // clamped
        // Notices may be posted instead of sent at once, so the queue is emptied before the count
        // is read. Without this a count of 0 could just mean that a notice was still waiting.
        pumpPendingMessages();

        EXPECT_EQ (control->getValue(), 127.0) << name;
        EXPECT_EQ (labelled.getValueLabel().getText(), "127") << name;
        EXPECT_EQ (page.count(), 0) << name;
        EXPECT_FALSE (labelled.getPointerFlags().hasChanged()) << name;

        // A plain value set without notification leaves the label alone.
        control->setValue (3.0, juce::dontSendNotification);
        EXPECT_EQ (labelled.getValueLabel().getText(), "127") << name;
    }
}

TEST (BoxSliderFamily, AStreamedValueIsCompleteWithoutAPostedMessage)
{
    // An instrument streams values at thousands a second: the slider's value object must not need
    // a framework message per value to reach what follows it.
    struct ValueChanges : juce::Value::Listener
    {
        void valueChanged (juce::Value&) override { ++count; }
        int count = 0;
    };

    for (const auto& [name, make] : boxSliders())
    {
        auto control = make();
        juce::Value followed;
        // Both juce::Value objects now share one source, so the listener on `followed` hears what
        // the slider writes to its own value object. By default such a source tells its listeners
        // by an asynchronous message that merges several changes into one.
        followed.referTo (control->getValueObject());
        ValueChanges changes;
        followed.addListener (&changes);

        for (const auto value : { 10.0, 11.0, 12.0 })
            control->setValueAndRefresh (value, juce::dontSendNotification);

        // No message is pumped between the three calls and this check, so a posted change would
        // not be counted yet. A count of 3 shows that the listener was told during the calls.
        EXPECT_EQ (changes.count, 3) << name << ": every value told at once, none left for a message";
        EXPECT_EQ ((double) followed.getValue(), 12.0) << name;
        EXPECT_EQ (dynamic_cast<LabelledSlider<BoxSlider>&> (*control).getValueLabel().getText(), "12") << name;
        // `changes` is declared after `followed` and so is destroyed first; the listener has to
        // leave while both still exist, or `followed` would be left with a dangling pointer.
        followed.removeListener (&changes);
    }
}

TEST (BoxSliderFamily, AltPressResetsOnlyEnabledControlsThatHaveIt)
{
    struct Case
    {
        const char* name;
        std::function<std::unique_ptr<BoxSlider>()> make;
        double expected;
    };

    // The last entry is the value expected after an alt press. The knobs and the Wendra box end at
    // 0, or at 1 when the range starts there, while the Tovin box has no reset and keeps its 64.
    const Case cases[] = {
        { "knob", [] { return madeBoxSlider<ZelkaRotarySlider>(); }, 0.0 },
        { "knob from 1", [] { return madeBoxSlider<ZelkaRotarySlider> (1.0, 16.0); }, 1.0 },
        { "Wendra box", [] { return madeBoxSlider<WendraBoxSlider>(); }, 0.0 },
        { "Tovin box", [] { return madeBoxSlider<TovinBoxSlider>(); }, 64.0 },
    };

    for (const auto& c : cases)
    {
        auto control = c.make();
        const auto start = control->getValue();
        NoticeCounter page (*control);
        click (*control, lower, juce::ModifierKeys::altModifier);

        EXPECT_EQ (control->getValue(), c.expected) << c.name;
        EXPECT_EQ (page.count(), c.expected != start ? 1 : 0) << c.name;

        for (auto how : { Disabling::itself, Disabling::parent })
        {
            // A control counts as disabled when a parent is, even if its own flag is still on, so
            // both ways are tried, each on a fresh control.
            auto disabled = c.make();
            DisabledPage host (*disabled, how);
            NoticeCounter hearing (*disabled);
            click (*disabled, lower, juce::ModifierKeys::altModifier);

            EXPECT_EQ (disabled->getValue(), start) << c.name << " disabled";
            EXPECT_EQ (hearing.count(), 0) << c.name << " disabled";
        }
    }
}

TEST (BoxSliderFamily, BoxesStepOnClicksInTheirZones)
{
    struct Case
    {
        double start;
        bool nameHidden;
        juce::Point<float> at;
        double expected;
    };

    // With the name shown, the left and right halves of the top band step by -1 and +1 and a click
    // lower down does nothing. Once the name is hidden the halves reach down the box, so y = 60
    // steps too. At 127 and 0 the step is limited to the range, so the value stays and no notice
    // is due.
    const Case cases[] = {
        { 64, false, topLeft, 63 },   { 64, false, topRight, 65 },  { 64, false, lower, 64 },
        { 64, true, { 20, 60 }, 63 }, { 64, true, { 70, 60 }, 65 }, { 127, false, topRight, 127 },
        { 0, false, topLeft, 0 },
    };

    for (const auto& make :
         { std::function<std::unique_ptr<ZonedBoxSlider>()> ([] { return madeBoxSlider<TovinBoxSlider>(); }),
           std::function<std::unique_ptr<ZonedBoxSlider>()> ([] { return madeBoxSlider<WendraBoxSlider>(); }) })
    {
        for (const auto& c : cases)
        {
            auto box = make();
            box->setValueAndRefresh (c.start, juce::dontSendNotification);

            if (c.nameHidden)
                box->hideNameLabel();

            NoticeCounter page (*box);
            click (*box, c.at);

            EXPECT_EQ (box->getValue(), c.expected) << c.start << " at " << c.at.toString();
            EXPECT_EQ (page.count(), c.expected != c.start ? 1 : 0);
            // The step's notice arrives after the release, and shows while the pointer stays.
            EXPECT_EQ (box->getPointerFlags().look(), c.expected != c.start ? Look::changed : Look::hovered);
        }

        auto dragged = make();
        // The drag starts where a plain click would step from 64 to 65, so a result above 65 must
        // come from the drag. Pumping afterwards gives a step posted by the release its chance to
        // show up as a changed value.
        ControlGestures::drag (*dragged, topRight, topRight.translated (0.0f, -40.0f));
        EXPECT_GT (dragged->getValue(), 65.0) << "a drag moves the value and is not followed by a step";
        const auto afterDrag = dragged->getValue();
        pumpPendingMessages();
        EXPECT_EQ (dragged->getValue(), afterDrag);

        for (auto how : { Disabling::itself, Disabling::parent })
        {
            auto disabled = make();
            DisabledPage host (*disabled, how);
            click (*disabled, topRight);
            EXPECT_EQ (disabled->getValue(), 64.0) << "disabled";
        }
    }

    auto knob = madeBoxSlider<ZelkaRotarySlider>();
    click (*knob, { 60.0f, 30.0f });
    EXPECT_EQ (knob->getValue(), 64.0) << "a knob has no click step";
}

TEST (BoxSliderFamily, DoubleClickOpensTheFieldOnlyInTheEntryArea)
{
    const auto opensAt = [] (EntrySlider<BoxSlider>& control, juce::Point<float> at)
    {
        ControlGestures::doubleClick (control, at);
        const auto opened = control.getEntryField().isEditing();
        control.getEntryField().discard();
        return opened;
    };

    auto tovin = madeBoxSlider<TovinBoxSlider>();
    EXPECT_TRUE (opensAt (*tovin, lower));
    EXPECT_FALSE (opensAt (*tovin, topLeft));
    // Hiding the name spreads the two step zones over the lower part, as the step test shows at y
    // = 60, which leaves no entry area at the point that opened the field before.
    tovin->hideNameLabel();
    EXPECT_FALSE (opensAt (*tovin, lower));

    auto knob = madeBoxSlider<ZelkaRotarySlider>();
    EXPECT_TRUE (opensAt (*knob, { 45.0f, 30.0f }));
    EXPECT_FALSE (opensAt (*knob, { 45.0f, 75.0f })) << "on the name";
    EXPECT_FALSE (knob->hitTest (45, 75)) << "the name lets clicks through";
    EXPECT_FALSE (knob->hitTest (2, 2)) << "outside the knob circle";
}

TEST (BoxSliderFamily, KnobGeometryFollowsTheLayoutDivisorAndTheHiddenName)
{
    auto knob = madeBoxSlider<ZelkaRotarySlider>();
    knob->setBounds (0, 0, 120, 90);

    EXPECT_EQ (knob->getValueLabel().getBounds(), juce::Rectangle<int> (0, 0, 120, 60));
    EXPECT_EQ (knob->nameLabel.getBounds(), juce::Rectangle<int> (0, 60, 120, 30));
    // The radius is half the dial's height less 2: 60 / 2 - 2 = 28. A divisor of 6 leaves the name
    // 90 / 6 = 15 pixels instead of 30, so the dial is 75 high and the radius 35.5; with the name
    // hidden it is 90 / 2 - 2 = 43.
    EXPECT_EQ (knob->getKnobRadius(), 28.0);

    knob->setLayoutDivisor (6.0);
    EXPECT_EQ (knob->getValueLabel().getBounds().getHeight(), 75);
    EXPECT_EQ (knob->getKnobRadius(), 35.5);

    knob->hideNameLabel();
    EXPECT_FALSE (knob->nameLabel.isVisible());
    EXPECT_EQ (knob->getValueLabel().getBounds(), knob->getLocalBounds());
    EXPECT_EQ (knob->getKnobRadius(), 43.0);
    // The centre is now (60, 45), so (60, 85) is 40 away and inside the radius of 43. With the
    // name shown this point lay on the name, which lets clicks through.
    EXPECT_TRUE (knob->hitTest (60, 85)) << "the circle fills the control";
}

TEST (BoxSliderFamily, OnScreenAValueRepaintsTheKnobButNotItsName)
{
    // A knob follows the instrument's stream: each value repaints the dial, not the unchanged name
    // under it; what changes the name repaints it.
    const std::vector<std::tuple<const char*, std::function<void (ZelkaRotarySlider&)>, bool>> changes {
        { "a value from the instrument",
          [] (ZelkaRotarySlider& k) { k.setValueAndRefresh (k.getValue() + 1.0, juce::dontSendNotification); }, false },
        { "a value from the user", [] (ZelkaRotarySlider& k) { k.setValue (k.getValue() - 1.0); }, false },
        { "the name's colour", [] (ZelkaRotarySlider& k) { k.setNameColour (juce::Colours::red); }, true },
        { "disabled", [] (ZelkaRotarySlider& k) { k.setEnabled (false); }, true },
        { "shown again",
          [] (ZelkaRotarySlider& k)
          {
              k.setVisible (false);
              pumpMessagesFor (100); // the window paints the page where the knob was
              k.setVisible (true);
          },
          true },
    };

    for (const auto& [change, apply, nameRepaints] : changes)
    {
        juce::Component page;
        page.setSize (90, 90);
        auto knob = madeBoxSlider<ZelkaRotarySlider>();
        page.addAndMakeVisible (*knob);
        PaintCounter dial (*knob, knob->getValueLabel().getBounds()), name (*knob, knob->nameLabel.getBounds());
        OnScreen screen (page);
        ASSERT_TRUE (pumpMessagesUntil ([&] { return dial.paints > 0 && name.paints > 0; })) << change;
        // Those paints have to be over before the counts are taken, or they would be mistaken for
        // repaints caused by the change.
        pumpMessagesFor (300); // the window's first exposures

        const auto dialBefore = dial.paints, nameBefore = name.paints;
        apply (*knob);
        EXPECT_TRUE (pumpMessagesUntil ([&] { return dial.paints > dialBefore; })) << change;
        // The wait above ends at the dial's paint, so the queue is emptied once more to let a name
        // paint from the same change arrive before the counts are compared.
        pumpPendingMessages();
        EXPECT_EQ (name.paints > nameBefore, nameRepaints) << change;
    }
}

TEST (BoxSliderFamily, DravikKnobIsBoundToItsFilterTreeNode)
{
    FilterTree filter ("Cutoff", 0, 127, 90);
    auto& cutoff = filter.node;
    cutoff.setProperty ("A-UseCount", 0, nullptr);
    DravikRotarySlider knob (filter.settings());
    knob.setBounds (0, 0, 90, 90);
    NoticeCounter page (knob);

    ASSERT_TRUE (pumpMessagesUntil ([&] { return knob.getValue() == 90.0; }, 1000));
    EXPECT_EQ (knob.getRange(), juce::Range<double> (0.0, 127.0));
    EXPECT_EQ (knob.getValueLabel().getText(), "90");

    // Each press starts a drag gesture and counts one use; what the drag sets reaches the node.
    ControlGestures::drag (knob, { 45.0f, 30.0f }, { 45.0f, 0.0f });
    click (knob, { 45.0f, 30.0f });
    EXPECT_EQ ((int) cutoff["A-UseCount"], 2);
    EXPECT_GT (knob.getValue(), 90.0);
    EXPECT_EQ ((double) cutoff["Value"], knob.getValue());

    // Alt resets through the binding like any other change.
    click (knob, { 45.0f, 30.0f }, juce::ModifierKeys::altModifier);
    EXPECT_EQ ((double) cutoff["Value"], 0.0);
    EXPECT_EQ (knob.getValueLabel().getText(), "0");

    // A change of the node arrives asynchronously, and shows as a change while the pointer is over.
    const auto noticesBefore = page.count();
    // The pointer has to be over the knob first. The look is then still `hovered` right after the
    // node is set, which shows that the change is waiting in the queue, and turns to `changed`
    // once messages are pumped.
    knob.mouseEnter (mouseEventAt (knob, { 45.0f, 30.0f }));
    cutoff.setProperty ("Value", 33, nullptr);
    EXPECT_EQ (knob.getPointerFlags().look(), Look::hovered);
    pumpPendingMessages();
    EXPECT_EQ (knob.getValueLabel().getText(), "33");
    EXPECT_EQ (page.count(), noticesBefore + 1);
    EXPECT_EQ (knob.getPointerFlags().look(), Look::changed);
}

// The height a Wendra box's values take is fitted to the widest text it can show; that width is
// kept between layouts, and must follow a new range or a new text function.
TEST (BoxSliderFamily, AWendraBoxFitsItsValuesAgainWhenWhatItCanShowChanges)
{
    auto box = madeBoxSlider<WendraBoxSlider>();
    box->setBounds (0, 0, 60, 70);
    const auto tall = 40.0f;
    const auto forNumbers = box->heightFittingEveryValue (tall);

    box->textFromValueFunction = [] (double) { return juce::String ("SIXTEENTHS"); };
    const auto forAWord = box->heightFittingEveryValue (tall);
    EXPECT_LT (forAWord, forNumbers);

    box->textFromValueFunction = nullptr;
    EXPECT_EQ (box->heightFittingEveryValue (tall), forNumbers);

    // "-100000" is wider than "127", so the height drops again. Going back to 0 to 127 must return
    // exactly the first height, so the kept width has to shrink as well as grow.
    box->setRange (-100000.0, 100000.0, 50000.0);
    EXPECT_LT (box->heightFittingEveryValue (tall), forNumbers);
    box->setRange (0.0, 127.0, 1.0);
    EXPECT_EQ (box->heightFittingEveryValue (tall), forNumbers);
}
