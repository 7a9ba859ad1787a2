/*
 * Drives the slider, radio group and pad controls through mouse events and setters, then compares
 * their values, texts, colours, bounds and listener calls. Slider and pad events go straight to
 * the mouse handlers, while radio buttons get a triggered click. The click helpers then pump the
 * message queue, because a result may arrive only with a posted message. Recorders that implement
 * the listener interfaces keep the reported values in order, so a test can check both how often
 * and with what a control called. Each test builds its own controls, so no state carries over.
 */
#include "editor/colours/AppColourIds.h"
#include "editor/controls/ParameterSlider.h"
#include "editor/controls/QVT_Pad.h"
#include "editor/controls/RadioGroup.h"
#include "editor/controls/ZelkaTextSlider.h"
#include "support/MessagePump.h"
#include "support/gui/MouseEvents.h"

#include <gtest/gtest.h>

namespace
{
/** A 0..10 slider, 100 x 40, with the texts "Off", "Low", "High" for 0 to 2. */
struct TextSliderFixture
{
    TextSliderFixture()
    {
        slider.setRange (0.0, 10.0, 1.0);
        slider.setBounds (0, 0, 100, 40);

        // Each text goes in at the current list size, so the three land at 0, 1 and 2, and the
        // values 3 to 10 have no text.
        for (const auto* text : { "Off", "Low", "High" })
            slider.setItemText (slider.getItemTexts().size(), text);
    }

    // Enters, presses and releases at one position without a drag, then pumps the queue so that
    // posted work is done before the caller reads the slider. No exit event follows.
    void click (juce::Point<float> position)
    {
        slider.mouseEnter (mouseEventAt (slider, position));
        slider.mouseDown (mouseEventAt (slider, position));
        slider.mouseUp (mouseEventAt (slider, position));
        pumpPendingMessages();
    }

    ZelkaTextSlider slider;
};

juce::Colour defaultOf (int colourId) { return AppColourIds::defaultColour (colourId); }
} // namespace

//==============================================================================
TEST (ZelkaTextSlider, ShowsTheTextOfTheRoundedValue)
{
    TextSliderFixture f;
    // An interval of 0 turns snapping off, so that fractions reach the text lookup: 1.4 rounds to
    // 1 and shows "Low", 1.6 rounds to 2 and shows "High", and 3.0 lies past the last text and
    // shows nothing.
    f.slider.setRange (0.0, 10.0, 0.0);

    for (const auto& [value, text] :
         { std::pair { 0.4, "Off" }, std::pair { 1.4, "Low" }, std::pair { 1.6, "High" }, std::pair { 3.0, "" } })
    {
        f.slider.setValueAndText (value, juce::dontSendNotification);
        EXPECT_EQ (f.slider.getValueLabel().getText(), text) << value;
    }

    // A negative value has no index in the list and must give an empty text too.
    f.slider.setRange (-5.0, 10.0, 1.0);
    f.slider.setValueAndText (-1.0, juce::dontSendNotification);
    EXPECT_EQ (f.slider.getValueLabel().getText(), "");
}

TEST (ZelkaTextSlider, SetItemTextPlacesTheTextAtItsIndex)
{
    ZelkaTextSlider slider;
    slider.setItemText (0, "A");
    slider.setItemText (1, "B");

    // Index 5 lies past the end of the two-entry list, so 2 to 4 are filled with empty strings. A
    // negative index is ignored, and an index in use replaces its text.
    slider.setItemText (5, "F");
    slider.setItemText (-1, "never");
    slider.setItemText (1, "b");

    EXPECT_EQ (slider.getItemTexts(), juce::StringArray ({ "A", "b", "", "", "", "F" }));

    slider.setRange (0.0, 10.0, 1.0);
    slider.setValueAndText (5.0, juce::dontSendNotification);
    EXPECT_EQ (slider.getValueLabel().getText(), "F"); // the text stays with its value
}

TEST (ZelkaTextSlider, ClickWithoutDragStepsByHalves)
{
    struct Case
    {
        double start;
        float x;
        double expected;
    };

    // The slider is 100 wide: x 20 lies in the left half and steps down, x 80 in the right half
    // and steps up. The first and last cases start at a limit of the range and must stay there.
    for (const auto& c :
         { Case { 0.0, 20.0f, 0.0 }, Case { 0.0, 80.0f, 1.0 }, Case { 5.0, 20.0f, 4.0 }, Case { 10.0, 80.0f, 10.0 } })
    {
        TextSliderFixture f;
        f.slider.setValue (c.start, juce::dontSendNotification);
        f.click ({ c.x, 10.0f });
        EXPECT_EQ (f.slider.getValue(), c.expected) << "from " << c.start << " at x " << c.x;
    }

    TextSliderFixture f;
    // One click now goes from 0 to 3, which is past the last text, so the label is empty.
    f.slider.setStep (3);
    f.click ({ 80.0f, 10.0f });
    EXPECT_EQ (f.slider.getValue(), 3.0);
    EXPECT_EQ (f.slider.getValueLabel().getText(), "");
}

TEST (ZelkaTextSlider, DragEndsWithoutAnExtraStep)
{
    TextSliderFixture f;
    // The press is in the right half, where a plain click would step up, so a step wrongly added
    // on release would change the value.
    const juce::Point<float> start (80.0f, 10.0f);
    f.slider.mouseEnter (mouseEventAt (f.slider, start));
    f.slider.mouseDown (mouseEventAt (f.slider, start));
    f.slider.mouseDrag (
        mouseEventAt (f.slider, start.translated (50.0f, 0.0f), juce::ModifierKeys::leftButtonModifier, start, true));
    // Read before the release and compared after the pump, so that a step made in the handler or
    // in a posted message would show.
    const auto dragged = f.slider.getValue();
    f.slider.mouseUp (
        mouseEventAt (f.slider, start.translated (50.0f, 0.0f), juce::ModifierKeys::leftButtonModifier, start, true));
    pumpPendingMessages();

    EXPECT_GT (dragged, 0.0);
    EXPECT_EQ (f.slider.getValue(), dragged);
}

TEST (ZelkaTextSlider, AltPressResetsToZeroAndShowsItsText)
{
    TextSliderFixture f;
    // Starts away from 0, so that both the value and its text have to change.
    f.slider.setValueAndText (2.0, juce::dontSendNotification);
    ASSERT_EQ (f.slider.getValueLabel().getText(), "High");

    const juce::ModifierKeys altPress (juce::ModifierKeys::altModifier | juce::ModifierKeys::leftButtonModifier);
    f.slider.mouseDown (mouseEventAt (f.slider, { 50.0f, 10.0f }, altPress));
    // Checked before the release: the press alone does the reset and updates the label.
    EXPECT_EQ (f.slider.getValue(), 0.0);
    EXPECT_EQ (f.slider.getValueLabel().getText(), "Off");
    f.slider.mouseUp (mouseEventAt (f.slider, { 50.0f, 10.0f }, altPress));
}

TEST (ZelkaTextSlider, OnlyTheValueBoxTakesClicksUnlessTheNameIsHidden)
{
    TextSliderFixture f;
    EXPECT_TRUE (f.slider.hitTest (50, 10));
    // The slider is 40 high, so row 19 is the last of the upper half, which holds the value. Row
    // 30 belongs to the name.
    EXPECT_TRUE (f.slider.hitTest (5, 19));
    EXPECT_FALSE (f.slider.hitTest (50, 30)); // the name lets clicks through

    // With the name hidden, the value label takes the full bounds, so the same point at row 30 now
    // hits.
    f.slider.setValueOnly();
    EXPECT_TRUE (f.slider.hitTest (50, 30));
    EXPECT_FALSE (f.slider.getNameLabel().isVisible());
    EXPECT_EQ (f.slider.getValueLabel().getBounds(), f.slider.getLocalBounds());
}

TEST (ZelkaTextSlider, BoxColoursFollowHoverAndGesture)
{
    using namespace AppColourIds;
    TextSliderFixture f;
    const auto colours = [&f] {
        return std::pair { f.slider.getCurrentBoxColour(), f.slider.getCurrentValueTextColour() };
    };
    // Takes colour ids and compares the current box and text colours with their defaults; the last
    // argument names the state in a failure message.
    const auto expect = [&colours] (int box, int text, const char* when)
    {
        EXPECT_EQ (colours().first, defaultOf (box)) << when;
        EXPECT_EQ (colours().second, defaultOf (text)) << when;
    };

    expect (boxColourId, boxTextColourId, "at rest");
    f.slider.mouseEnter (mouseEventAt (f.slider, { 50.0f, 10.0f }));
    expect (boxOverColourId, boxOverTextColourId, "under the mouse");
    // The synchronous notification runs the change handling before the next check. The active
    // colours need a change while the mouse is over the slider; the later change to 5 without the
    // mouse keeps the rest colours.
    f.slider.setValue (4.0, juce::sendNotificationSync);
    expect (boxActiveColourId, boxActiveTextColourId, "changed under the mouse");
    f.slider.mouseExit (mouseEventAt (f.slider, { 50.0f, 50.0f }));
    expect (boxColourId, boxTextColourId, "after the mouse left");
    f.slider.setValue (5.0, juce::sendNotificationSync);
    expect (boxColourId, boxTextColourId, "changed away from the mouse");

    f.slider.mouseEnter (mouseEventAt (f.slider, { 50.0f, 10.0f }));
    // No exit event is sent: disabling alone must bring back the rest colours.
    f.slider.setEnabled (false);
    expect (boxColourId, boxTextColourId, "disabled under the mouse");

    // The slider is still disabled here, so custom colours have to hold in that state as well.
    f.slider.setBoxColour (juce::Colours::red);
    f.slider.setValueTextColour (juce::Colours::blue);
    EXPECT_EQ (colours(), (std::pair { juce::Colours::red, juce::Colours::blue }));
}

TEST (ZelkaTextSlider, DisabledSliderIgnoresClicks)
{
    TextSliderFixture f;
    f.slider.setEnabled (false);
    // On an enabled slider this click steps from 0 to 1, so a value still at 0 shows that it was
    // ignored.
    f.click ({ 80.0f, 10.0f });
    EXPECT_EQ (f.slider.getValue(), 0.0);
}

//==============================================================================
TEST (ParameterSlider, TakesAMaximumAndThenAMinimumOfOneInWholeSteps)
{
    ParameterSlider slider ("Steps");
    slider.textFromValueFunction = [] (double v) { return juce::String ((int) v); };
    // Starts above the coming maximum, so that setMaximum has to pull the value down to 64.
    slider.setValueAndText (100.0);

    slider.setMaximum (64);
    EXPECT_EQ (slider.getRange(), juce::Range<double> (0.0, 64.0));
    EXPECT_EQ (slider.getInterval(), 1.0);
    EXPECT_EQ (slider.getValue(), 64.0);

    slider.setMinimumToOne();
    EXPECT_EQ (slider.getRange(), juce::Range<double> (1.0, 64.0)) << "up to the last maximum";
    // The value is held at the minimum of 1, but the label shows the text for the 0 that was
    // passed in.
    slider.setValueAndText (0.0);
    EXPECT_EQ (slider.getValue(), 1.0);
    EXPECT_EQ (slider.getValueLabel().getText(), "0");

    slider.setMaximum (15);
    EXPECT_EQ (slider.getRange(), juce::Range<double> (0.0, 15.0)) << "a new maximum starts at 0 again";
}

TEST (ParameterSlider, ShowsTheOwnersTextForTheGivenValue)
{
    ParameterSlider slider ("Gate");
    slider.textFromValueFunction = [] (double v) { return juce::String ((int) v) + "%"; };
    slider.setBounds (0, 0, 60, 81);

    EXPECT_EQ (slider.getRange(), juce::Range<double> (0.0, 127.0));
    EXPECT_EQ (slider.getNameLabel().getText(), "Gate");
    // Assigning the text function does not refresh the label; this placeholder stays until a value
    // is set.
    EXPECT_EQ (slider.getValueLabel().getText(), "Set text from value function");
    // Under the knob, not on it: the value, then the name.
    EXPECT_EQ (slider.getKnobArea(), juce::Rectangle<int> (0, 0, 60, 48));
    // The heights 48, 16 and 17 add up to 81, with the odd pixel going to the name.
    EXPECT_EQ (slider.getValueLabel().getBounds(), juce::Rectangle<int> (0, 48, 60, 16));
    EXPECT_EQ (slider.getNameLabel().getBounds(), juce::Rectangle<int> (0, 64, 60, 17));

    slider.setValueAndText (200.0);
    EXPECT_EQ (slider.getValue(), 127.0);
    EXPECT_EQ (slider.getValueLabel().getText(), "200%"); // the given value, not the constrained one

    // A plain setValue refreshes the text too, through its change notification.
    slider.setValue (12.0, juce::sendNotificationSync);
    EXPECT_EQ (slider.getValueLabel().getText(), "12%");
}

//==============================================================================
namespace
{
// Keeps the reported indices in call order, so that a repeated or missing call shows up in the
// comparison.
struct SelectionRecorder : RadioGroup::Listener
{
    void selectionChanged (RadioGroup*, int index) override { indices.add (index); }
    juce::Array<int> indices;
};

struct RadioFixture
{
    explicit RadioFixture (int count)
    {
        for (int i = 0; i < count; ++i)
            group.addButton (buttons.add (new juce::TextButton (juce::String (i))));

        group.addListener (&recorder);
    }

    // triggerClick only posts the click, so without the pump the caller would check the group
    // before anything happened.
    void click (int index)
    {
        buttons[index]->triggerClick();
        pumpPendingMessages();
    }

    juce::OwnedArray<juce::TextButton> buttons; // declared first: the buttons outlive the group
    // Also declared before the group, so it still exists while the group, which has it as a
    // listener, is destroyed.
    SelectionRecorder recorder;
    RadioGroup group;
};
} // namespace

TEST (RadioGroup, ClickOnAnotherButtonTellsListenersOnce)
{
    RadioFixture f (3);
    SelectionRecorder second;
    f.group.addListener (&second);

    f.click (1);
    // A click on the button that is already on must not be reported, so the list is 1, 2 and not
    // 1, 1, 2.
    f.click (1);
    f.click (2);

    EXPECT_EQ (f.recorder.indices, juce::Array<int> ({ 1, 2 }));
    EXPECT_EQ (second.indices, juce::Array<int> ({ 1, 2 }));
    EXPECT_EQ (f.group.getSelectedIndex(), 2);
    EXPECT_FALSE (f.buttons[1]->getToggleState());
}

TEST (RadioGroup, SetSelectedIndexClampsAndCountsAsTheLastClick)
{
    RadioFixture f (2);
    // Nothing is selected until a click or a setter call, and -1 stands for that.
    EXPECT_EQ (f.group.getSelectedIndex(), -1);

    // With two buttons, 7 is clamped to the last index, 1.
    f.group.setSelectedIndex (7, juce::dontSendNotification);
    EXPECT_EQ (f.group.getSelectedIndex(), 1);
    EXPECT_TRUE (f.recorder.indices.isEmpty());

    f.click (1); // already on and last clicked
    EXPECT_TRUE (f.recorder.indices.isEmpty());

    // Clamped to 0 from below; listeners get the clamped index, not -3.
    f.group.setSelectedIndex (-3, juce::sendNotificationSync);
    EXPECT_EQ (f.group.getSelectedIndex(), 0);
    EXPECT_EQ (f.recorder.indices, juce::Array<int> ({ 0 }));

    // Without buttons there is no index to clamp to, so the selection stays at -1.
    RadioGroup empty;
    empty.setSelectedIndex (0, juce::sendNotificationSync);
    EXPECT_EQ (empty.getSelectedIndex(), -1);
}

TEST (RadioGroup, LaysOutARowWhenWiderThanTallElseAColumnWithConnectedEdges)
{
    using B = juce::Button;
    RadioFixture f (3);

    f.group.setBounds (0, 0, 90, 30);
    EXPECT_EQ (f.buttons[1]->getBounds(), juce::Rectangle<int> (30, 0, 30, 30));
    EXPECT_EQ (f.buttons[0]->getConnectedEdgeFlags(), B::ConnectedOnRight);
    EXPECT_EQ (f.buttons[1]->getConnectedEdgeFlags(), B::ConnectedOnLeft | B::ConnectedOnRight);
    EXPECT_EQ (f.buttons[2]->getConnectedEdgeFlags(), B::ConnectedOnLeft);

    // Equal sides do not count as wider, so this is a column: 30 / 3 gives each button 10 pixels,
    // and the third starts at 20.
    f.group.setBounds (0, 0, 30, 30);
    EXPECT_EQ (f.buttons[2]->getBounds(), juce::Rectangle<int> (0, 20, 30, 10));
    EXPECT_EQ (f.buttons[0]->getConnectedEdgeFlags(), B::ConnectedOnBottom);
    EXPECT_EQ (f.buttons[2]->getConnectedEdgeFlags(), B::ConnectedOnTop);

    f.group.setForceVertical (true);
    f.group.setAllEdgesConnected (true);
    // Wider than tall, but forced into a column. 31 does not divide by 3; the middle button runs
    // from 10 to 21 and so is 11 high.
    f.group.setBounds (0, 0, 90, 31);
    EXPECT_EQ (f.buttons[1]->getBounds(), juce::Rectangle<int> (0, 10, 90, 11));
    EXPECT_EQ (f.buttons[0]->getConnectedEdgeFlags(),
               B::ConnectedOnLeft | B::ConnectedOnRight | B::ConnectedOnTop | B::ConnectedOnBottom);
}

TEST (RadioGroup, ButtonsDeletedBeforeTheGroupAreLeftAlone)
{
    auto button = std::make_unique<juce::TextButton> ("0");
    RadioGroup group;
    group.addButton (button.get());
    // The group still has this button in its list. The layout and selection calls below must not
    // touch the deleted object, and the group then answers like an empty one.
    button.reset();

    group.setBounds (0, 0, 40, 20);
    group.setSelectedIndex (0, juce::sendNotificationSync);
    EXPECT_EQ (group.getSelectedIndex(), -1);
}

//==============================================================================
namespace
{
struct PadRecorder : QVT_Pad::Listener
{
    void padMoved (float x, float y) override { moves.add ({ x, y }); }
    juce::Array<juce::Point<float>> moves;
};
} // namespace

TEST (QVT_Pad, PressAndDragReportPositionsClampedToThePad)
{
    QVT_Pad pad;
    PadRecorder recorder;
    pad.setListener (&recorder);
    pad.setBounds (0, 0, 200, 100);

    // The pad is 200 x 100 and y grows upwards. This press gives 50 / 200 = 0.25 and 1 - 100 / 100
    // = 0; the last drag gives 100 / 200 = 0.5 and 1 - 25 / 100 = 0.75.
    const juce::Point<float> down (50.0f, 100.0f);
    pad.mouseDown (mouseEventAt (pad, down));
    pad.mouseDrag (mouseEventAt (pad, { 260.0f, -20.0f }, juce::ModifierKeys::leftButtonModifier, down, true));
    pad.mouseDrag (mouseEventAt (pad, { 100.0f, 25.0f }, juce::ModifierKeys::leftButtonModifier, down, true));

    ASSERT_EQ (recorder.moves.size(), 3);
    EXPECT_EQ (recorder.moves[0], juce::Point<float> (0.25f, 0.0f)); // bottom edge: y = 0
    EXPECT_EQ (recorder.moves[1], juce::Point<float> (1.0f, 1.0f));  // beyond the right and top edges
    EXPECT_EQ (recorder.moves[2], juce::Point<float> (0.5f, 0.75f));

    pad.setX (0.1f);
    pad.setY (0.2f);
    EXPECT_EQ (recorder.moves.size(), 3); // setting the dot tells nobody
    EXPECT_FLOAT_EQ (pad.getY(), 0.2f);

    // Never given bounds, so its width and height are 0. It reports to the same recorder, where
    // its move is the last one.
    QVT_Pad empty;
    empty.setListener (&recorder);
    empty.mouseDown (mouseEventAt (empty, { 3.0f, 3.0f }));
    EXPECT_EQ (recorder.moves.getLast(), juce::Point<float> (0.0f, 1.0f)); // no size: no division by zero
}
