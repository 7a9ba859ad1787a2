// One contact sheet per instrument family, each under its look-and-feel: every button in each row
// of its look table, the preset LEDs, preset buttons, grid steps, sample slots and the keyboard
// viewport, written as PNG files for a person to look at, with the family's colours checked.

#include "editor/controls/TovinBoxButton.h"
#include "editor/controls/TovinCircleImageButton.h"
#include "editor/controls/TovinDragAndDropTextButton.h"
#include "editor/controls/TovinDrumGridButton.h"
#include "editor/controls/TovinImageButton.h"
#include "editor/controls/TovinImageTextButton.h"
#include "editor/controls/TovinPresetButton.h"
#include "editor/controls/TovinPresetLeds.h"
#include "editor/controls/TovinTouchPad.h"
#include "editor/controls/TovinViewport.h"
#include "editor/controls/WendraBoxButton.h"
#include "editor/controls/WendraCircleButton.h"
#include "editor/controls/WendraCircleLabel.h"
#include "editor/controls/ZelkaButton.h"
#include "editor/controls/ZelkaLedButton.h"
#include "editor/controls/ZelkaToggleButton.h"
#include "editor/lookandfeel/TovinLookAndFeel.h"
#include "editor/lookandfeel/TovinRhythmLookAndFeel.h"
#include "editor/lookandfeel/TovinSynth2LookAndFeel.h"
#include "editor/lookandfeel/ZelkaFamilyLookAndFeel.h"
#include "support/MessagePump.h"
#include "support/gui/Pictures.h"

#include <BinaryData.h>
#include <juce_audio_utils/juce_audio_utils.h>

#include <gtest/gtest.h>

namespace
{
// Builds every control fresh, draws it offscreen in each state worth seeing and gathers the
// pictures into captioned tables that go out as one sheet per look. Each test creates a look and
// then a FamilyPage carrying it, because a control finds its look through its parent. Factories of
// type MakeButton describe the buttons, and the page runs each factory once per state to get a row
// of six pictures. Controls that aren't buttons, or that need other states, are drawn singly
// through the page instead. Three of the tests also read single pixels from those pictures, so the
// order in which pictures are collected matters to them.
const juce::StringArray lookRows { "off", "off, over", "off, pressed", "on", "on, over", "on, pressed" };

/** Makes a button on the page, set up and laid out there, as the pages do theirs. */
using MakeButton = std::function<std::unique_ptr<juce::Button> (juce::Component& page)>;

/** A page that carries a family's look-and-feel for the controls drawn on it. */
struct FamilyPage : juce::Component
{
    // The page keeps only a reference to the look, so the look must outlive it; the tests declare
    // the look first for that reason.
    explicit FamilyPage (juce::LookAndFeel& look) { setLookAndFeel (&look); }
    ~FamilyPage() override
    {
        // Detaches whatever is still on the page without deleting it, since the page owns none of
        // its children.
        removeAllChildren();
        // JUCE expects no component to be using a look-and-feel when that look is destroyed, so
        // the page lets go of it here.
        setLookAndFeel (nullptr);
    }

    /** The control as drawn on this page. */
    juce::Image pictureOf (juce::Component& control)
    {
        // Becoming a child is what gives the control this page's look. The caller must already
        // have given it a size, as nothing here does.
        addAndMakeVisible (control);
        auto picture = snapshotOf (control);
        // Leaves the page empty for the next picture; the control still belongs to the caller.
        removeChildComponent (&control);
        return picture;
    }

    /** The button in each row of its look table. */
    PictureRows::value_type lookTableRow (const juce::String& caption, const MakeButton& make)
    {
        std::vector<juce::Image> pictures;

        // The nesting must match the order of lookRows: all three off states, then all three on. A
        // picture's index is therefore 3 for on plus 0, 1 or 2 for normal, over or pressed, so
        // "on, over" is 3 + 1 = 4. The colour checks in the tests pick pictures by this index.
        for (auto on : { false, true })
            for (auto state : { juce::Button::buttonNormal, juce::Button::buttonOver, juce::Button::buttonDown })
            {
                // A new button for each state, so that nothing set for one picture carries over
                // into the next. The factory has already put it on the page and sized it.
                auto button = make (*this);
                button->setToggleState (on, juce::dontSendNotification);
                // Forces the drawn state directly, so no mouse events are needed.
                button->setState (state);
                pictures.push_back (snapshotOf (*button));
                // Only detaches the button; the unique_ptr deletes it at the end of this pass.
                removeChildComponent (button.get());
            }

        return { caption, pictures };
    }

    /** The look table of each button. */
    juce::Image lookTable (const std::vector<std::pair<juce::String, MakeButton>>& buttons)
    {
        PictureRows rows;

        for (const auto& [caption, make] : buttons)
            rows.push_back (lookTableRow (caption, make));

        // Each button is a row of the picture, so lookRows supplies the headings across the
        // columns.
        return pictureTable (lookRows, rows);
    }
};

/** A button made from the arguments, set up and then laid out at a size on the page. */
template <typename Control, typename SetUp, typename... Arguments>
MakeButton setUpAs (int width, int height, SetUp setUp, Arguments... arguments)
{
    // Captures copies of everything, because the factory outlives this call and runs six times for
    // a look table. The arguments are copied into each new control and never moved, so the sixth
    // is built from the same values as the first.
    return [=] (juce::Component& page)
    {
        auto control = std::make_unique<Control> (arguments...);
        // Goes on the page before the set-up runs, so any look-dependent work in the set-up
        // already finds the family's look.
        page.addAndMakeVisible (*control);
        setUp (*control);
        // Sized last, so the layout triggered by the size change sees the options chosen in the
        // set-up.
        control->setSize (width, height);
        return control;
    };
}

// The same factory with a set-up that does nothing, for controls whose constructor arguments say
// it all. Control has to be named by the caller, while the argument types are deduced.
template <typename Control, typename... Arguments>
MakeButton sized (int width, int height, Arguments... arguments)
{
    return setUpAs<Control> (
        width, height, [] (Control&) {}, arguments...);
}

juce::Image embedded (const char* name)
{
    // Filled in by getNamedResource. An unknown name gives null data and a size of 0, from which
    // loadFrom returns a null image.
    int size = 0;
    const auto* data = BinaryData::getNamedResource (name, size);
    return juce::ImageFileFormat::loadFrom (data, (size_t) size);
}

/** A viewport onto an on-screen keyboard larger than it both ways, scrolled into the middle. */
juce::Image viewportPicture (FamilyPage& page)
{
    juce::MidiKeyboardState keys;
    juce::MidiKeyboardComponent keyboard (keys, juce::MidiKeyboardComponent::horizontalKeyboard);
    // Turns off the keyboard's own arrow buttons, leaving the scrolling to the viewport.
    keyboard.setScrollButtonsVisible (false);
    keyboard.setSize (1200, 140);
    TovinViewport viewport;
    page.addAndMakeVisible (viewport);
    viewport.setBounds (0, 0, 360, 100);
    viewport.setScrollBarThickness (14);
    viewport.setViewedComponent (&keyboard);
    // Comes after the bounds and the content, as a scroll position means nothing without them. The
    // values centre the view: (1200 - 360) / 2 = 420 across and (140 - 100) / 2 = 20 down, so
    // there is content hidden on all four sides.
    viewport.setViewPosition (420, 20);
    auto picture = snapshotOf (viewport);
    viewport.setViewedComponent (nullptr);
    page.removeChildComponent (&viewport);
    return picture;
}

/** Sets a box button's caption, as the pages do. */
std::function<void (CaptionedBoxButton&)> captioned (const char* caption)
{
    // Keeps the pointer and not a copy of the text, so the caption must live as long as the
    // factory; the callers pass string literals. Taking the CaptionedBoxButton base lets one
    // set-up serve both the Tovin and the Wendra boxes.
    return [caption] (CaptionedBoxButton& box) { box.captionLabel.setText (caption, juce::dontSendNotification); };
}

// Coordinates count from the picture's top left. A point outside the picture reads as transparent
// black, so it fails a check against an opaque colour.
juce::Colour colourAt (const juce::Image& sheet, int x, int y) { return sheet.getPixelAt (x, y); }

void expectSheetWritten (const juce::File& file) { Pictures::expectWritten (file, 1000); }

/** The Zelka and Dravik sheets alike, each under its look. */
juce::File writeZelkaFamilySheet (const juce::String& family, juce::LookAndFeel& look)
{
    FamilyPage page (look);
    using Led = ZelkaLedButton;
    // Both families get exactly the same rows, so the two sheets can be compared side by side. The
    // captions name the option that each row shows.
    const auto table = page.lookTable ({
        { "LED beside", sized<Led> (110, 30, juce::String ("Retrig")) },
        { "LED below", setUpAs<Led> (
                           60, 60, [] (Led& led) { led.setCaptionMode (Led::captionBelow); }, juce::String ("Free")) },
        { "LED, no caption", setUpAs<Led> (
                                 30, 30, [] (Led& led) { led.hideCaption(); }, juce::String()) },
        { "LED, own outline",
          setUpAs<Led> (
              110, 30, [] (Led& led) { led.setOutlineColour (juce::Colour (0xff505050)); }, juce::String ("Sngl")) },
        { "toggle",
          [] (juce::Component& onPage)
          {
              // Comes from makeZelkaToggleButton, whereas setUpAs constructs its control itself,
              // so this factory is written out by hand. It keeps the same order: on the page
              // first, then sized.
              auto toggle = makeZelkaToggleButton ("Arp", "Off", "On");
              onPage.addAndMakeVisible (*toggle);
              toggle->setSize (110, 60);
              return toggle;
          } },
        { "toggle, 0.6 box", setUpAs<ZelkaToggleButton> (
                                 110, 60, [] (ZelkaToggleButton& t) { t.setBoxWidthProportion (0.6f); },
                                 juce::String ("Chord Latch"), juce::String ("Off"), juce::String ("On")) },
        { "toggle, one row", setUpAs<ZelkaToggleButton> (
                                 110, 30, [] (ZelkaToggleButton& t) { t.setSingleRow (true); }, juce::String ("Omni"),
                                 juce::String ("Off"), juce::String ("On")) },
        { "push", sized<ZelkaButton> (110, 34, juce::String ("Sustain")) },
        { "push, drop target",
          setUpAs<ZelkaButton> (
              110, 34, [] (ZelkaButton& b) { b.setHighlightOutline (true); }, juce::String ("Bank A")) },
        { "push, square", sized<ZelkaButton> (44, 44, juce::String ("Rest")) },
    });

    // The family name goes into both the sheet's name and its first heading, for example
    // "ButtonsZelka" and "Zelka look". The viewport is drawn on the same page and so under the
    // same look.
    return writeContactSheet ("Buttons" + family,
                              { { family + " look", table }, { "keyboard viewport", viewportPicture (page) } });
}
} // namespace

TEST (ButtonSheets, Zelka)
{
    ZelkaLookAndFeel look;
    expectSheetWritten (writeZelkaFamilySheet ("Zelka", look));
}

TEST (ButtonSheets, Dravik)
{
    DravikLookAndFeel look;
    expectSheetWritten (writeZelkaFamilySheet ("Dravik", look));
}

TEST (ButtonSheets, Tovin)
{
    TovinLookAndFeel look;
    FamilyPage page (look);
    // The two circle rows use the same picture, so the flip is the only difference between them.
    const auto table = page.lookTable ({
        { "picture, caption", sized<TovinImageTextButton> (80, 80, juce::String ("LIVE"), embedded ("play_png")) },
        { "picture, no caption", sized<TovinImageTextButton> (60, 60, juce::String(), embedded ("up_png")) },
        { "picture, inset 5", setUpAs<TovinImageTextButton> (
                                  60, 60, [] (TovinImageTextButton& b) { b.setImagePadding (5.0f); }, juce::String(),
                                  embedded ("down_png")) },
        { "picture only", sized<TovinImageButton> (60, 60, embedded ("lfo_png")) },
        { "circle", sized<TovinCircleImageButton> (80, 60, embedded ("saw_png")) },
        { "circle, flipped",
          setUpAs<TovinCircleImageButton> (
              80, 60, [] (TovinCircleImageButton& b) { b.setFlipped (true); }, embedded ("saw_png")) },
        { "box", setUpAs<TovinBoxButton> (90, 70, captioned ("MIDI SYNC"), juce::String ("OFF"), juce::String ("ON")) },
        { "touch pad", setUpAs<TovinTouchPad> (70, 70, [] (TovinTouchPad& pad) { pad.setTextProportion (0.4f); }) },
        { "preset", sized<TovinPresetButton> (90, 120, 5, juce::String ("Lead")) },
        { "preset, name", setUpAs<TovinPresetButton> (
                              90, 120,
                              [] (TovinPresetButton& b)
                              {
                                  b.setShowName (true);
                                  b.setPresetName ("BANK 2");
                              },
                              6, juce::String ("Pad")) },
        { "preset, compact",
          setUpAs<TovinPresetButton> (
              90, 120, [] (TovinPresetButton& b) { b.setCompactLayout (true); }, 9, juce::String ("Bass")) },
    });

    // The LEDs for 0 to 15, in two rows of eight.
    PictureRows ledRows { { "0 to 7", {} }, { "8 to 15", {} } };
    juce::StringArray ledColumns;

    for (int bits = 0; bits < 16; ++bits)
    {
        // Not a button with six states, so it skips the look table and is drawn once for each
        // value through pictureOf, which needs it sized first.
        TovinPresetLeds leds;
        leds.setSize (60, 60);
        leds.setLedBits (bits);
        // Whole-number division picks the row: 0 to 7 give row 0 and 8 to 15 give row 1. The value
        // 10 lands in row 1 as its third picture, under "+2".
        ledRows[(size_t) bits / 8].second.push_back (page.pictureOf (leds));
    }

    // Headings are offsets to add to the first number in the row's caption, so "+2" in the row "8
    // to 15" means 10.
    for (int column = 0; column < 8; ++column)
        ledColumns.add ("+" + juce::String (column));

    // The look's table: off 0xff04283d, off over 0xff001c2d, on white.
    const auto pictureRow = page.lookTableRow ("", sized<TovinImageButton> (60, 60, embedded ("lfo_png")));
    // Indexes follow lookRows: 0 is off, 1 is off and over, 3 is on. The point lies near the
    // top-left corner of a 60 by 60 button, and the match is exact, so any blending at that pixel
    // would fail it.
    EXPECT_EQ (colourAt (pictureRow.second[0], 5, 5), juce::Colour (0xff04283d));
    EXPECT_EQ (colourAt (pictureRow.second[1], 5, 5), juce::Colour (0xff001c2d));
    EXPECT_EQ (colourAt (pictureRow.second[3], 5, 5), juce::Colour (0xffffffff));

    expectSheetWritten (writeContactSheet ("ButtonsTovin", { { "Tovin look", table },
                                                             { "preset LEDs", pictureTable (ledColumns, ledRows) },
                                                             { "keyboard viewport", viewportPicture (page) } }));
}

TEST (ButtonSheets, Wendra)
{
    WendraLookAndFeel look;
    FamilyPage page (look);
    const auto table = page.lookTable ({
        { "box", setUpAs<WendraBoxButton> (80, 80, captioned ("ARP"), juce::String ("OFF"), juce::String ("ON")) },
        { "box, wide",
          setUpAs<WendraBoxButton> (120, 50, captioned ("LATCH"), juce::String ("OFF"), juce::String ("ON")) },
        { "box, too wide for a ring",
          [] (juce::Component& onPage)
          {
              // Made by makeWendraBoxButton, so it can't go through setUpAs, but it is still added
              // to the page before it is sized.
              auto box = makeWendraBoxButton();
              onPage.addAndMakeVisible (*box);
              box->setSize (200, 36);
              return box;
          } },
        { "circle", sized<WendraCircleButton> (60, 60, juce::String ("SYNC")) },
        { "circle, not square", sized<WendraCircleButton> (90, 50, juce::String ("RING")) },
    });

    WendraCircleLabel label ("ENV");
    // pictureOf doesn't size what it draws, so the label gets its size here.
    label.setSize (50, 50);
    const auto labelPicture = page.pictureOf (label);

    // The Wendra look's table: off 0xff373737, pressed 0xff1a1a1a, ring orange when on.
    const auto rows =
        page.lookTableRow ("", sized<WendraBoxButton> (80, 80, juce::String ("OFF"), juce::String ("ON")));
    // Index 0 is off, 2 is off and pressed, 3 is on. In the 80 by 80 box, (4, 40) is at the left
    // edge halfway down, and (40, 26) is on the vertical centre line, 14 pixels above the middle,
    // where the ring passes. Changing the size of the button or the ring means choosing these
    // points again.
    EXPECT_EQ (colourAt (rows.second[0], 4, 40), juce::Colour (0xff373737));
    EXPECT_EQ (colourAt (rows.second[2], 4, 40), juce::Colour (0xff1a1a1a));
    EXPECT_EQ (colourAt (rows.second[3], 40, 26), juce::Colour (0xfff47b20));
    EXPECT_EQ (colourAt (labelPicture, 25, 10), juce::Colour (0xff373737)) << "the fill above the caption";

    expectSheetWritten (writeContactSheet ("ButtonsWendra", { { "Wendra look", table },
                                                              { "circle label", labelPicture },
                                                              { "keyboard viewport", viewportPicture (page) } }));
}

TEST (ButtonSheets, RhythmMachine)
{
    TovinRhythmLookAndFeel look;
    FamilyPage page (look);
    const auto table = page.lookTable ({
        { "picture, caption", setUpAs<TovinImageTextButton> (
                                  80, 80, [] (TovinImageTextButton& b) { b.setImagePadding (5.0f); },
                                  juce::String ("PLAY"), embedded ("play_png")) },
        { "picture, inset 3", setUpAs<TovinImageTextButton> (
                                  60, 60, [] (TovinImageTextButton& b) { b.setImagePadding (3.0f); }, juce::String(),
                                  embedded ("sequence_png")) },
        { "picture only", sized<TovinImageButton> (50, 50, embedded ("sample_png")) },
        { "touch pad", sized<TovinTouchPad> (70, 70) },
    });

    // Two rows of a pattern, the first active, the second not; every third step on.
    PictureRows grid;

    // The active row comes first, which makes it grid[0] for the colour check at the end.
    for (const auto& [caption, colour] : { std::pair ("active row", TovinDrumGridButton::activeRowColour),
                                           std::pair ("inactive row", TovinDrumGridButton::inactiveRowColour) })
    {
        std::vector<juce::Image> steps;

        for (int step = 0; step < 16; ++step)
        {
            TovinDrumGridButton button;
            button.setSize (24, 30);
            button.setOnColour (juce::Colour (colour));
            // Switches on steps 0, 3, 6, 9, 12 and 15. Step 0 has to stay on, because the check at
            // the end reads the on colour from it.
            button.setToggleState (step % 3 == 0, juce::dontSendNotification);
            steps.push_back (page.pictureOf (button));
        }

        grid.emplace_back (caption, steps);
    }

    juce::StringArray stepNumbers;

    // Headings count from 1 while the steps count from 0, so the lit steps appear under 1, 4, 7,
    // 10, 13 and 16.
    for (int step = 1; step <= 16; ++step)
        stepNumbers.add (juce::String (step));

    // Sample slots: empty, filled, dragged over, showing "+", toggled on.
    juce::Component source;
    // A made-up drag, handed straight to itemDragEnter so that no real mouse drag is needed. The
    // source component and these details stay alive until the end of the test, which the lambda
    // capturing them by reference relies on.
    const juce::DragAndDropTarget::SourceDetails drag ("kick.wav", &source, {});
    // The order sets the columns of the slot table, and the colour check expects "filled" at index
    // 1.
    const std::pair<const char*, std::function<void (TovinDragAndDropTextButton&)>> slotStates[] = {
        { "empty", {} },
        { "filled", [] (TovinDragAndDropTextButton& s) { s.setFilled (true); } },
        { "dragged over", [&drag] (TovinDragAndDropTextButton& s) { s.itemDragEnter (drag); } },
        { "plus", [] (TovinDragAndDropTextButton& s) { s.setShowPlus (true); } },
        { "toggled on",
          [] (TovinDragAndDropTextButton& s)
          {
              s.setToggleable (true);
              // The toggle state is set on the slot's inner button, which the accessor hands out
              // as const, hence the cast. No notification is sent, so only the drawing is
              // affected.
              const_cast<juce::TextButton&> (s.getInnerButton()).setToggleState (true, juce::dontSendNotification);
          } },
    };
    PictureRows slots { { "slot 12", {} } };
    juce::StringArray slotCaptions;

    for (const auto& [caption, setUp] : slotStates)
    {
        // A new slot for each state, so that being filled, for instance, doesn't show through in
        // the drag picture.
        TovinDragAndDropTextButton slot ("12");
        slot.setSize (72, 36);

        // The "empty" entry has no set-up, and calling an empty std::function throws.
        if (setUp)
            setUp (slot);

        slots.front().second.push_back (page.pictureOf (slot));
        slotCaptions.add (caption);
    }

    // Reads the middle of the first step, which is 24 by 30. This check and the next use
    // coloursClose, so a slight difference from the named colour is accepted.
    EXPECT_TRUE (
        coloursClose (colourAt (grid[0].second[0], 12, 15), juce::Colour (TovinDrumGridButton::activeRowColour)));
    EXPECT_TRUE (coloursClose (colourAt (slots[0].second[1], 3, 16),
                               juce::Colour (TovinDragAndDropTextButton::filledColours.normal)));

    expectSheetWritten (
        writeContactSheet ("ButtonsRhythmMachine", { { "rhythm machine look", table },
                                                     { "pattern steps", pictureTable (stepNumbers, grid) },
                                                     { "sample slots", pictureTable (slotCaptions, slots) } }));
}
