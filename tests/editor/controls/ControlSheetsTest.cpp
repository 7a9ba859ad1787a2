// One contact sheet per instrument family, each under its look-and-feel: every value control in
// its states (normal, hovered, changed, disabled, typing) on a range without and with negative
// values, written as PNG files for a person to look at, with the state colours checked.

#include "editor/controls/DravikRotarySlider.h"
#include "editor/controls/DravikTextSlider.h"
#include "editor/controls/TovinBoxSlider.h"
#include "editor/controls/TovinDetuneSlider.h"
#include "editor/controls/TovinLivePageSlider.h"
#include "editor/controls/TovinPWSlider.h"
#include "editor/controls/TovinPitchBendSlider.h"
#include "editor/controls/TovinTextSlider.h"
#include "editor/controls/WendraBoxSlider.h"
#include "editor/controls/WendraDetuneSlider.h"
#include "editor/controls/WendraTextSlider.h"
#include "editor/controls/ZelkaDetuneSlider.h"
#include "editor/controls/ZelkaRotarySlider.h"
#include "editor/controls/ZelkaRotaryTextSlider.h"
#include "editor/lookandfeel/TovinLookAndFeel.h"
#include "editor/lookandfeel/TovinSynth2LookAndFeel.h"
#include "editor/lookandfeel/ZelkaFamilyLookAndFeel.h"
#include "support/gui/ControlGestures.h"
#include "support/gui/FilterTree.h"

#include <gtest/gtest.h>

namespace
{
// The order of the states carries meaning: picturesOf counts through them to build the columns,
// pixel uses a state as the index of its picture, and controlStateNames lists the headings in the
// same order. numStates has to stay last, as its value is the number of states before it. A state
// added without a name would make writeSheet read past the end of the names.
enum ControlState
{
    normal,
    hovered,
    changed,
    disabled,
    typing,
    numStates
};

const char* const controlStateNames[] = { "normal", "hovered", "changed", "disabled", "typing" };

/** One row of a sheet: a control set up on one range, and the value that a change sets. */
struct Row
{
    juce::String caption;
    // A factory and not a control, because pictureOf builds a new control for each state. A hover
    // or a change in one column therefore leaves no trace in the next.
    std::function<std::unique_ptr<juce::Slider>()> make;
    // Has to differ from the starting value, as juce::Slider sends no notice for an equal one, and
    // to lie in the range, as a value outside it is clamped.
    double changedTo;
};

/** Opens the entry field of a control that has one and types "12"; false for one without. */
bool typeInto (juce::Slider& control)
{
    ValueEntryField* field = nullptr;

    // The two EntrySlider instances are separate classes, so each is tried with its own cast. A
    // control that is neither leaves the field null.
    if (auto* box = dynamic_cast<EntrySlider<BoxSlider>*> (&control))
        field = &box->getEntryField();
    else if (auto* bound = dynamic_cast<EntrySlider<QVT_Slider>*> (&control))
        field = &bound->getEntryField();

    if (field == nullptr)
        return false;

    // The page of pictureOf is not on the desktop, so keyboard focus does not reach the field by
    // itself. The direct call to focusGained stands in for it.
    field->open();
    field->focusGained (juce::Component::focusChangedDirectly);

    pumpPendingMessages(); // the user types after the field has shown

    for (auto c : { '1', '2' })
        field->keyPressed (juce::KeyPress (c, {}, c));

    pumpPendingMessages();
    return true;
}

/** The control of `row` in `state`, drawn on `page` (which carries the look-and-feel). */
juce::Image pictureOf (juce::Component& page, const Row& row, ControlState state)
{
    auto control = row.make();
    // JUCE looks through the parents for a look-and-feel, so the control has to be a child of the
    // page before it draws. Its destructor takes it off the page again when this function returns.
    page.addAndMakeVisible (*control);
    pumpPendingMessages(); // a tree-bound control shows its node's value

    // The changed state is entered as well, so that picture has hover and change at once.
    // mouseEnter is called by hand, as no real pointer is involved.
    if (state == hovered || state == changed)
        control->mouseEnter (mouseEventAt (*control, control->getLocalBounds().getCentre().toFloat()));

    // The synchronous notice runs the control's reaction before the snapshot; an asynchronous one
    // would still be waiting in the message queue.
    if (state == changed)
        control->setValue (row.changedTo, juce::sendNotificationSync);

    if (state == disabled)
        control->setEnabled (false);

    // A control without an entry field gives a null image. The row still gets its entry for this
    // column, so the columns stay lined up with their names.
    if (state == typing && !typeInto (*control))
        return {};

    return snapshotOf (*control);
}

/** The pictures of a sheet, one row per control and range, one column per state. */
using Grid = PictureRows;

// The result is read as grid[row].second[state], with the rows in the order given.
Grid picturesOf (juce::LookAndFeel& lookAndFeel, const std::vector<Row>& rows)
{
    juce::Component page;
    page.setLookAndFeel (&lookAndFeel);
    Grid grid;

    for (const auto& row : rows)
    {
        std::vector<juce::Image> pictures;

        for (int state = 0; state < numStates; ++state)
            pictures.push_back (pictureOf (page, row, (ControlState) state));

        grid.emplace_back (row.caption, std::move (pictures));
    }

    // The look-and-feel belongs to the caller, so the page lets go of it before it ends here.
    page.setLookAndFeel (nullptr);
    return grid;
}

/** Writes the grid as the family's sheet, the state names over its columns. */
juce::File writeSheet (const juce::String& family, const Grid& grid)
{
    return writeContactSheet (
        "ValueControls" + family,
        { { family + " look", pictureTable (juce::StringArray (controlStateNames, numStates), grid) } });
}

template <typename Control>
std::function<std::unique_ptr<juce::Slider>()> box (double minimum, double maximum, double value, int width, int height)
{
    // The parameters are captured by value, because the factory is called after this function has
    // returned, once for each state.
    return [=]
    {
        auto control = std::make_unique<Control>();
        control->setBounds (0, 0, width, height);
        // The range has to come before the value: a juce::Slider starts with 0 to 10 and clamps,
        // so -30 set first would become 0.
        control->setRange (minimum, maximum, 1.0);
        control->setValueAndRefresh (value, juce::dontSendNotification);
        control->nameLabel.setText ("Cutoff", juce::dontSendNotification);
        return control;
    };
}

/** A slider that draws itself the same in every state, on a range at a value. */
template <typename Control>
std::function<std::unique_ptr<juce::Slider>()> plain (int width, int height, double minimum, double maximum,
                                                      double value)
{
    return [=]
    {
        auto control = std::make_unique<Control>();
        control->setBounds (0, 0, width, height);
        control->setRange (minimum, maximum, 1.0);
        control->setValue (value, juce::dontSendNotification);
        return control;
    };
}

/** A text-per-value control with four wave names on the given range. */
template <typename Control, typename... Arguments>
std::unique_ptr<Control> waveSlider (double minimum, double value, int width, int height, const Arguments&... arguments)
{
    // The extra arguments go to the constructor, which lets the Dravik text control receive its
    // tree node while the others take none.
    auto control = std::make_unique<Control> (arguments...);
    control->setBounds (0, 0, width, height);
    // The top is fixed at 3, so a minimum of 0 gives four values, one for each name, while -3
    // gives seven values for the same four names.
    control->setRange (minimum, 3.0, 1.0);

    // The present size of the table is its next free index, so an empty table is filled at 0, 1, 2
    // and 3. The names have to be there before setValue, whose notice shows the text.
    for (const auto* text : { "Saw", "Square", "Tri", "Noise" })
        control->setTextForValue (control->getValueTexts().size(), text);

    control->nameLabel.setText ("Wave", juce::dontSendNotification);
    control->setValue (value, juce::sendNotificationSync); // shows the value's text
    return control;
}

// The default range of 0 to 48 has its centre at 24, so 14 and 40 serve as the rows below and
// above it. The Tovin rows pass 127 as the maximum, have their centre at 64 and use 40 and 72.
template <typename Control>
std::function<std::unique_ptr<juce::Slider>()> detune (double value, int width, int height, double maximum = 48.0)
{
    return [=]
    {
        auto control = std::make_unique<Control>();
        control->setBounds (0, 0, width, height);
        control->setRange (0.0, maximum, 1.0);
        control->setValue (value, juce::sendNotificationSync);
        return control;
    };
}

// The row is a position in the list given to picturesOf, counted from 0, so a row inserted in the
// middle shifts the checks after it. In a null image getPixelAt gives transparent black.
juce::Colour pixel (const Grid& grid, size_t row, ControlState state, int x, int y)
{
    return grid[row].second[(size_t) state].getPixelAt (x, y);
}

juce::Colour programColour (juce::LookAndFeel& lookAndFeel, int colourId)
{
    return AppColourIds::find (lookAndFeel, colourId);
}
} // namespace

// The body is sampled at (40, 50), halfway across a knob 80 wide. The row with its own colours
// carries the state checks, because with the look's single body colour a wrong state would go
// unnoticed.
TEST (ValueControlSheets, Zelka)
{
    using namespace AppColourIds;
    ZelkaLookAndFeel look;

    // The look gives the three body states one colour; a knob's own colours show its states.
    const ControlInteraction::ByLook<juce::uint32> ownBodies { 0xff2f4f6f, 0xff3f6f9f, 0xff8f5f2f };
    // The reference to ownBodies holds as long as this test runs, which covers the calls made
    // inside picturesOf. box returns a factory, so the trailing call builds the knob whose colours
    // are then replaced.
    const auto ownColours = [&ownBodies]
    {
        auto control = box<ZelkaRotarySlider> (0, 127, 90, 80, 90)();
        control->setColour (boxColourId, juce::Colour (ownBodies.normal));
        control->setColour (boxOverColourId, juce::Colour (ownBodies.hovered));
        control->setColour (boxActiveColourId, juce::Colour (ownBodies.changed));
        return control;
    };

    const auto grid =
        picturesOf (look, { { "knob 0..127", box<ZelkaRotarySlider> (0, 127, 90, 80, 90), 100 },
                            { "knob -63..64", box<ZelkaRotarySlider> (-63, 64, -30, 80, 90), -20 },
                            { "knob, own colours", ownColours, 100 },
                            { "text knob 0..3", [] { return waveSlider<ZelkaRotaryTextSlider> (0, 1, 80, 90); }, 2 },
                            { "text knob -3..3", [] { return waveSlider<ZelkaRotaryTextSlider> (-3, -2, 80, 90); }, 1 },
                            { "detune below", detune<ZelkaDetuneSlider> (14, 80, 90), 16 },
                            { "detune above", detune<ZelkaDetuneSlider> (40, 80, 90), 44 } });

    // The knob's body, below the number: its state colour; while typing the changed colour.
    EXPECT_TRUE (coloursClose (pixel (grid, 0, normal, 40, 50), programColour (look, boxColourId)));
    EXPECT_TRUE (coloursClose (pixel (grid, 2, normal, 40, 50), juce::Colour (ownBodies.normal)));
    EXPECT_TRUE (coloursClose (pixel (grid, 2, hovered, 40, 50), juce::Colour (ownBodies.hovered)));
    // This knob is hovered and changed at once, so the check also shows that the changed colour
    // comes before the hover colour.
    EXPECT_TRUE (coloursClose (pixel (grid, 2, changed, 40, 50), juce::Colour (ownBodies.changed)));
    EXPECT_TRUE (coloursClose (pixel (grid, 2, disabled, 40, 50), juce::Colour (ownBodies.normal)));
    EXPECT_TRUE (coloursClose (pixel (grid, 2, typing, 40, 50), juce::Colour (ownBodies.changed)));

    // The EXPECT checks above do not end the test when they fail, so the sheet is written in that
    // case too and can be looked at.
    Pictures::expectWritten (writeSheet ("Zelka", grid), 1000);
}

TEST (ValueControlSheets, Dravik)
{
    DravikLookAndFeel look;
    // The settings hold the tree, and the control then holds it.
    const auto node = [] (double minimum, double maximum, double value)
    { return FilterTree ("Cutoff", minimum, maximum, value).settings(); };

    // The node is made inside the inner lambda, so each state gets a tree of its own, and a value
    // changed for one picture does not reach the next control.
    const auto knob = [node] (double minimum, double maximum, double value)
    {
        return [=]
        {
            // No range or value is set here: both come from the node, and pictureOf pumps the
            // messages before drawing so that they show.
            auto control = std::make_unique<DravikRotarySlider> (node (minimum, maximum, value));
            control->setBounds (0, 0, 80, 90);
            control->nameLabel.setText ("Cutoff", juce::dontSendNotification);
            return control;
        };
    };
    const auto text = [node] (double minimum, double value)
    { return [=] { return waveSlider<DravikTextSlider> (minimum, value, 80, 60, node (minimum, 3, value)); }; };

    const auto grid = picturesOf (look, { { "knob 0..127", knob (0, 127, 90), 100 },
                                          { "knob -63..64", knob (-63, 64, -30), -20 },
                                          { "text 0..3", text (0, 1), 2 },
                                          { "text -3..3", text (-3, -2), 1 } });

    using namespace AppColourIds;
    EXPECT_TRUE (coloursClose (pixel (grid, 0, normal, 40, 50), programColour (look, boxColourId)));
    EXPECT_TRUE (coloursClose (pixel (grid, 1, changed, 40, 50), programColour (look, boxActiveColourId)));
    EXPECT_TRUE (coloursClose (pixel (grid, 2, hovered, 4, 4), programColour (look, boxOverColourId)));
    EXPECT_TRUE (coloursClose (pixel (grid, 2, disabled, 4, 4), programColour (look, boxColourId)));

    Pictures::expectWritten (writeSheet ("Dravik", grid), 1000);
}

TEST (ValueControlSheets, Tovin)
{
    TovinLookAndFeel look;
    // The mode is set after both values are in place. The changed values in the rows, 60 and 120,
    // are each 20 above the starting value of their mode.
    const auto live = [] (bool alternate)
    {
        return [=]
        {
            auto control = std::make_unique<TovinLivePageSlider> ("Cutoff", "Reso", juce::Image(), juce::Image());
            control->setBounds (0, 0, 120, 100);
            control->setRange (0.0, 127.0, 1.0);
            control->setPrimaryValue (40.0);
            control->setAlternateValue (100.0);
            control->setAlternateMode (alternate);
            return control;
        };
    };
    // The pitch bend range is that of a signed 14-bit MIDI bend with 0 in the middle, and its two
    // rows move away from 0 on either side. The last pulse row changes to 127, the top of its
    // range.
    const auto grid =
        picturesOf (look, { { "box 0..127", box<TovinBoxSlider> (0, 127, 90, 100, 60), 100 },
                            { "box -63..64", box<TovinBoxSlider> (-63, 64, -30, 100, 60), -20 },
                            { "text 0..3", [] { return waveSlider<TovinTextSlider> (0, 1, 100, 60); }, 2 },
                            { "text -3..3", [] { return waveSlider<TovinTextSlider> (-3, -2, 100, 60); }, 1 },
                            { "detune below", detune<TovinDetuneSlider> (40, 90, 90, 127), 44 },
                            { "detune above", detune<TovinDetuneSlider> (72, 90, 90, 127), 84 },
                            { "live primary", live (false), 60 },
                            { "live alternate", live (true), 120 },
                            { "pitch bend up", plain<TovinPitchBendSlider> (30, 100, -8192, 8191, 4000), 6000 },
                            { "pitch bend down", plain<TovinPitchBendSlider> (30, 100, -8192, 8191, -4000), -6000 },
                            { "pulse 90", plain<TovinPWSlider> (100, 60, 77, 127, 90), 100 },
                            { "pulse 120", plain<TovinPWSlider> (100, 60, 77, 127, 120), 127 } });

    using namespace AppColourIds;
    EXPECT_TRUE (coloursClose (pixel (grid, 0, normal, 3, 30), programColour (look, boxColourId)));
    EXPECT_TRUE (coloursClose (pixel (grid, 0, hovered, 3, 30), programColour (look, boxOverColourId)));
    EXPECT_TRUE (coloursClose (pixel (grid, 0, changed, 3, 30), programColour (look, boxActiveColourId)));
    EXPECT_TRUE (coloursClose (pixel (grid, 0, typing, 3, 30), programColour (look, boxActiveColourId)));
    // The detune and live page controls are compared with their own colour constants, while the
    // box above takes its colours from the look.
    EXPECT_TRUE (coloursClose (pixel (grid, 4, normal, 3, 50), juce::Colour (TovinDetuneSlider::fillColours.normal)));
    EXPECT_TRUE (coloursClose (pixel (grid, 4, changed, 3, 50), juce::Colour (TovinDetuneSlider::fillColours.changed)));
    EXPECT_TRUE (
        coloursClose (pixel (grid, 6, hovered, 3, 3), juce::Colour (TovinLivePageSlider::backgroundColours.hovered)));

    Pictures::expectWritten (writeSheet ("Tovin", grid), 1000);
}

TEST (ValueControlSheets, Wendra)
{
    WendraLookAndFeel look;
    // box hands back a juce::Slider pointer, so a cast is needed to reach hideNameLabel. A cast to
    // a reference throws on a wrong type instead of giving null.
    const auto nameless = []
    {
        auto control = box<WendraBoxSlider> (0, 127, 90, 90, 60)();
        dynamic_cast<WendraBoxSlider&> (*control).hideNameLabel();
        return control;
    };

    const auto grid =
        picturesOf (look, { { "box 0..127", box<WendraBoxSlider> (0, 127, 90, 90, 90), 100 },
                            { "box -63..64", box<WendraBoxSlider> (-63, 64, -30, 90, 90), -20 },
                            { "box, no name", nameless, 100 },
                            { "text 0..3", [] { return waveSlider<WendraTextSlider> (0, 1, 90, 90); }, 2 },
                            { "text -3..3", [] { return waveSlider<WendraTextSlider> (-3, -2, 90, 90); }, 1 },
                            { "detune below", detune<WendraDetuneSlider> (14, 90, 90), 16 },
                            { "detune above", detune<WendraDetuneSlider> (40, 90, 90), 44 } });

    using namespace AppColourIds;
    EXPECT_TRUE (coloursClose (pixel (grid, 0, normal, 4, 45), programColour (look, boxColourId)));
    EXPECT_TRUE (coloursClose (pixel (grid, 0, changed, 4, 45), programColour (look, boxActiveColourId)));
    EXPECT_TRUE (coloursClose (pixel (grid, 0, normal, 0, 45), programColour (look, frameLineColourId)));
    EXPECT_TRUE (coloursClose (pixel (grid, 3, disabled, 4, 45), programColour (look, boxColourId)));
    // Without its name the box has only its side lines.
    EXPECT_TRUE (coloursClose (pixel (grid, 2, normal, 1, 30), programColour (look, frameLineColourId)));
    // Alpha 0 in the middle of the top edge means that nothing was painted there, so there is no
    // top line.
    EXPECT_EQ (pixel (grid, 2, normal, 45, 0).getAlpha(), 0);
    EXPECT_TRUE (coloursClose (pixel (grid, 5, hovered, 4, 45), programColour (look, boxOverColourId)));

    Pictures::expectWritten (writeSheet ("Wendra", grid), 1000);
}
