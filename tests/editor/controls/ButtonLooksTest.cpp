// The look tables of the button families: which colour ids and which state text each button
// paints in each state (toggle state, pressed, under the mouse), read through the colour-id probe.

#include "editor/controls/TovinBoxButton.h"
#include "editor/controls/TovinCircleImageButton.h"
#include "editor/controls/TovinImageButton.h"
#include "editor/controls/TovinImageTextButton.h"
#include "editor/controls/WendraBoxButton.h"
#include "editor/controls/WendraCircleButton.h"
#include "editor/controls/ZelkaButton.h"
#include "editor/controls/ZelkaLedButton.h"
#include "editor/controls/ZelkaToggleButton.h"
#include "editor/lookandfeel/TovinGlobalLookAndFeel.h"
#include "editor/lookandfeel/TovinLookAndFeel.h"
#include "editor/lookandfeel/TovinRhythmLookAndFeel.h"
#include "editor/lookandfeel/TovinSynth2LookAndFeel.h"
#include "editor/lookandfeel/ZelkaFamilyLookAndFeel.h"
#include "support/gui/ControlGestures.h"
#include "support/gui/TextChecks.h"
#include "tests/editor/controls/ButtonTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace AppColourIds;

namespace
{
constexpr int ringOutline = juce::Slider::rotarySliderOutlineColourId;
} // namespace

TEST (ButtonLooks, ZelkaFamilyPreviewsTheOtherLookWhilePressed)
{
    struct Row
    {
        // `eitherHighlight` marks a row that holds with the mouse over or away, so that one row
        // can stand for both states. The unpressed off state has a row for each instead, because
        // there hovering changes the fill.
        bool on, down, highlighted, eitherHighlight;
        int ledFill, boxFill;
        const char* stateText;
    };

    // Pressing an on LED is the one place that differs from the three looks.
    const Row rows[] = {
        { false, false, false, false, boxColourId, buttonOffColourId, "Off" },
        { false, false, true, false, boxOverColourId, buttonOffOverColourId, "Off" },
        { false, true, false, true, boxTextColourId, buttonOnColourId, "On" },
        { true, false, false, true, boxTextColourId, buttonOnColourId, "On" },
        { true, true, false, true, boxActiveColourId, buttonOffColourId, "Off" },
    };

    // The same three buttons go through all the states, so each paint has to set the fill, the
    // state text and the text colours anew; anything left over from the state before would show up
    // as a wrong id or text.
    Probed<ZelkaLedButton> led (100, 30, "Retrig");
    Probed<ZelkaToggleButton> toggle (100, 60, "Arp", "Off", "On");
    Probed<ZelkaButton> push (100, 40, "Sustain");

    for (const auto& row : rows)
    {
        for (const auto& state : statesOf (row.on, row.down, row.highlighted, row.eitherHighlight))
        {
            SCOPED_TRACE (describe (state));
            EXPECT_EQ (idAt (paintedIn (*led, state), 50, 15), row.ledFill);
            EXPECT_EQ (textIdOf (led->getCaptionLabel()), boxNameTextColourId);

            // (4, 4) is just inside the box, whose edge starts at 2, and away from the middle
            // where the state text lies, so the pixel is plain fill.
            EXPECT_EQ (idAt (paintedIn (*toggle, state), 4, 4), row.boxFill);
            EXPECT_EQ (toggle->getStateLabel().getText(), row.stateText);
            EXPECT_EQ (textIdOf (toggle->getStateLabel()), boxTextColourId);
            EXPECT_EQ (textIdOf (toggle->getCaptionLabel()), boxNameTextColourId);

            EXPECT_EQ (idAt (paintedIn (*push, state), 50, 20), row.boxFill);
            EXPECT_EQ (textIdOf (push->getCaptionLabel()), buttonOffInkColourId);
        }
    }
}

TEST (ButtonLooks, ZelkaFramesAndOutlines)
{
    Probed<ZelkaLedButton> led (100, 30, "Retrig");
    const ButtonState off { false, false, false };
    // The LED's outline, on its left edge: the frame-line colour unless the page sets its own.
    const auto outlineAt = [&led, &off] { return paintedIn (*led, off).getPixelAt (43, 15); };

    EXPECT_EQ (ColourIdProbe::idOf (outlineAt()), frameLineColourId);
    led->setOutlineColour (juce::Colour (0xff505050));
    EXPECT_EQ (outlineAt(), juce::Colour (0xff505050));
    // A default juce::Colour is fully transparent and here stands for no colour of the page's own,
    // so the outline goes back to the look's frame-line colour.
    led->setOutlineColour (juce::Colour());
    EXPECT_EQ (ColourIdProbe::idOf (outlineAt()), frameLineColourId);

    // At this size the box covers rows 2 to 27, so row 28 is the first one below it.
    Probed<ZelkaToggleButton> toggle (100, 60, "Arp", "Off", "On");
    // The underline below the box, in the rotary outline colour.
    EXPECT_EQ (idAt (paintedIn (*toggle, off), 50, 28), ringOutline);

    Probed<ZelkaButton> push (100, 40, "Load");
    EXPECT_EQ (idAt (paintedIn (*push, off), 50, 2), frameLineColourId);
    push->setHighlightOutline (true);
    EXPECT_EQ (paintedIn (*push, off).getPixelAt (50, 2), juce::Colour (ZelkaButton::highlightOutlineColour));
}

TEST (ButtonLooks, ZelkaTogglePreviewsItsStateTextDuringAPressAndKeepsItAfterTheClick)
{
    Probed<ZelkaToggleButton> toggle (100, 60, "Chord Latch", "Off", "On");
    toggle->setVisible (true);
    // juce::Button declares its mouse handlers protected, while they are public in
    // juce::Component, so the test calls them through the base class.
    juce::Component& pointed = *toggle; // the framework's way in
    const juce::Point<float> box (50.0f, 10.0f);
    const auto shown = [&toggle]
    {
        // Painting is what updates the state label, so the picture is taken before the text is
        // read. Unlike `paintedIn`, which is handed a state, the snapshot uses the state the mouse
        // events have left the button in.
        const auto picture = snapshotOf (*toggle);
        return std::make_pair (idAt (picture, 4, 4), toggle->getStateLabel().getText());
    };

    EXPECT_EQ (shown(), std::make_pair ((int) buttonOffColourId, juce::String ("Off")));
    pointed.mouseEnter (mouseEventAt (pointed, box));
    EXPECT_EQ (shown(), std::make_pair ((int) buttonOffOverColourId, juce::String ("Off")));
    pointed.mouseDown (mouseEventAt (pointed, box));
    EXPECT_EQ (shown(), std::make_pair ((int) buttonOnColourId, juce::String ("On")));
    EXPECT_FALSE (toggle->getToggleState()) << "the press only previews";
    // The release is what flips the toggle state. The look stays the same across it, because a
    // pressed off button and a resting on button share their fill and state text.
    pointed.mouseUp (mouseEventAt (pointed, box));
    EXPECT_TRUE (toggle->getToggleState());
    EXPECT_EQ (shown(), std::make_pair ((int) buttonOnColourId, juce::String ("On")));

    pointed.mouseDown (mouseEventAt (pointed, box));
    EXPECT_EQ (shown(), std::make_pair ((int) buttonOffColourId, juce::String ("Off")));
    pointed.mouseUp (mouseEventAt (pointed, box));
    EXPECT_FALSE (toggle->getToggleState());
}

TEST (ButtonLooks, TovinButtonsPreviewTheComingStateWhilePressed)
{
    struct Ids
    {
        int fill, ink;
        bool operator== (const Ids& other) const { return fill == other.fill && ink == other.ink; }
    };

    struct Row
    {
        bool on, down, highlighted, eitherHighlight;
        // The two columns differ in the last row alone: a pressed on button turns to fill 1 and
        // ink 5, the captioned one to 2 and 6. The numbers are offsets that `byNumber` adds to
        // `colourIdBase`.
        Ids plain, captioned;
        const char* stateText;
    };

    // A pressed on button shows the off look, but the captioned picture button the hovered off look.
    const Row rows[] = {
        { false, false, false, false, { 1, 5 }, { 1, 5 }, "OFF" },
        { false, false, true, false, { 2, 6 }, { 2, 6 }, "OFF" },
        { false, true, false, true, { 3, 7 }, { 3, 7 }, "ON" },
        { true, false, false, false, { 3, 7 }, { 3, 7 }, "ON" },
        { true, false, true, false, { 4, 8 }, { 4, 8 }, "ON" },
        { true, true, false, true, { 1, 5 }, { 2, 6 }, "OFF" },
    };

    Probed<TovinImageButton> picture (100, 100, solidPicture());
    Probed<TovinImageTextButton> captioned (100, 100, juce::String(), solidPicture());
    Probed<TovinBoxButton> box (100, 100, "OFF", "ON");
    // Ids 1 to 9 by the look's numbers.
    const auto byNumber = [] (const Ids& ids) { return Ids { colourIdBase + ids.fill, colourIdBase + ids.ink }; };

    for (const auto& row : rows)
    {
        for (const auto& state : statesOf (row.on, row.down, row.highlighted, row.eitherHighlight))
        {
            SCOPED_TRACE (describe (state));
            const auto fillAndInk = [] (const juce::Image& painted) {
                // With an empty caption the picture is placed at (20, 20, 60, 60), so (10, 10) is
                // bare ground and (50, 50) lies on the picture. The picture is solid, so that
                // pixel has the ink colour.
                return Ids { idAt (painted, 10, 10), idAt (painted, 50, 50) };
            };

            EXPECT_TRUE (fillAndInk (paintedIn (*picture, state)) == byNumber (row.plain));
            EXPECT_TRUE (fillAndInk (paintedIn (*captioned, state)) == byNumber (row.captioned));
            EXPECT_EQ (textIdOf (captioned->getCaptionLabel()), byNumber (row.captioned).ink);

            // The box button has no picture in the middle, so here (50, 50) is fill, and the ink
            // is read from its two labels instead.
            EXPECT_EQ (idAt (paintedIn (*box, state), 50, 50), byNumber (row.plain).fill);
            EXPECT_EQ (box->getValueLabel().getText(), row.stateText);
            EXPECT_EQ (textIdOf (box->getValueLabel()), byNumber (row.plain).ink);
            EXPECT_EQ (textIdOf (box->captionLabel), byNumber (row.plain).ink);
        }
    }

    // All three are framed in the frame-line colour.
    const ButtonState off { false, false, false };
    EXPECT_EQ (idAt (paintedIn (*picture, off), 0, 50), frameLineColourId);
    EXPECT_EQ (idAt (paintedIn (*captioned, off), 0, 50), frameLineColourId);
    EXPECT_EQ (idAt (paintedIn (*box, off), 50, 0), frameLineColourId);
}

TEST (ButtonLooks, WendraButtonsShowTheComingStateOnThePressedFill)
{
    struct Row
    {
        bool on, down, highlighted, eitherHighlight;
        int fill, ink, ring;
        const char* stateText;
    };

    // The fill goes by press and hover: pressed, it is `boxActiveColourId` whether the button is
    // on or off. Ink, ring and text go by the coming state, so a pressed off button has the ink,
    // ring and text of a resting on one, and a pressed on button those of a resting off one.
    const Row rows[] = {
        { false, false, false, false, buttonOffColourId, boxTextColourId, ringOutline, "OFF" },
        { false, false, true, false, buttonOffOverColourId, boxTextColourId, ringOutline, "OFF" },
        { false, true, false, true, boxActiveColourId, buttonOffInkColourId, buttonOnColourId, "ON" },
        { true, false, false, false, buttonOffColourId, buttonOffInkColourId, buttonOnColourId, "ON" },
        { true, false, true, false, buttonOffOverColourId, buttonOffInkColourId, buttonOnColourId, "ON" },
        { true, true, false, true, boxActiveColourId, boxTextColourId, ringOutline, "OFF" },
    };

    // 90 x 90: the ring's area is (11, 27, 68, 52), a ring of radius 24.5 around (45, 53) drawn 3
    // pixels wide, so its top crosses (45, 29).
    Probed<WendraBoxButton> box (90, 90, "OFF", "ON");
    // 60 x 40: a ring of radius 18.5 around (30, 20), its top crossing (30, 1).
    Probed<WendraCircleButton> circle (60, 40, "Saw");

    for (const auto& row : rows)
    {
        for (const auto& state : statesOf (row.on, row.down, row.highlighted, row.eitherHighlight))
        {
            SCOPED_TRACE (describe (state));
            const auto boxPicture = paintedIn (*box, state);
            // The ring's area starts at x = 11, so (5, 50) lies between the 2-pixel frame and the
            // ring, on plain fill.
            EXPECT_EQ (idAt (boxPicture, 5, 50), row.fill);
            EXPECT_EQ (idAt (boxPicture, 45, 29), row.ring);
            EXPECT_EQ (box->getValueLabel().getText(), row.stateText);
            EXPECT_EQ (textIdOf (box->getValueLabel()), row.ink);
            EXPECT_EQ (textIdOf (box->captionLabel), boxNameTextColourId)
                << "the caption lies on the box, never on the accent";

            const auto circlePicture = paintedIn (*circle, state);
            EXPECT_EQ (idAt (circlePicture, 30, 20), row.fill);
            EXPECT_EQ (idAt (circlePicture, 30, 1), row.ring);
            EXPECT_EQ (textIdOf (circle->getTextLabel()), row.ink);
            EXPECT_EQ (circle->getTextLabel().getText(), "Saw");
        }
    }

    // The box has a 2-pixel frame; the circle none.
    const ButtonState off { false, false, false };
    EXPECT_EQ (idAt (paintedIn (*box, off), 1, 50), frameLineColourId);
    // The circle button fills the ellipse of its bounds, so the corner pixel stays empty; a frame
    // round the rectangle would have painted it.
    EXPECT_EQ (paintedIn (*circle, off).getPixelAt (0, 0).getAlpha(), 0);
}

TEST (ButtonLooks, ARadioButtonThatIsOnKeepsItsOnLookWhilePressed)
{
    // A click leaves the shown page's button on, so neither its press nor the framework's flash
    // after a keyed click may show it off.
    const auto keepsItsLook = [] (auto& button, juce::Point<int> onTheFill)
    {
        // Membership of a radio group is what makes the difference: the tables above show that the
        // same buttons outside a group change their look when pressed while on.
        button.setRadioGroupId (7, juce::dontSendNotification);
        const auto fillWhen = [&] (bool down) {
            return paintedIn (button, { true, true, down }).getPixelAt (onTheFill.x, onTheFill.y);
        };
        // Pressed is compared with unpressed, both on and under the mouse, and not with a named
        // colour, so one check serves button families whose on fills differ.
        EXPECT_EQ (fillWhen (true), fillWhen (false));
    };

    Probed<ZelkaButton> zelka (100, 40, "Page 1");
    Probed<ZelkaToggleButton> toggle (100, 60, "Arp", "Off", "On");
    Probed<TovinBoxButton> tovin (100, 100, "OFF", "ON");
    Probed<WendraBoxButton> wendra (90, 90, "OFF", "ON");
    keepsItsLook (*zelka, { 50, 20 });
    keepsItsLook (*toggle, { 4, 4 });
    EXPECT_EQ (toggle->getStateLabel().getText(), "On");
    keepsItsLook (*tovin, { 50, 50 });
    keepsItsLook (*wendra, { 5, 50 });
}

TEST (ButtonLooks, TovinCircleImageButtonByState)
{
    using Look = TovinCircleImageButton::Look;
    struct Row
    {
        bool on, down, highlighted, eitherHighlight;
        // The look holds the colour values themselves, not ids, so the pixels are compared with
        // colours and no colour-id probe is set on the button.
        Look look;
    };

    // Unlike the other Tovin buttons, this one does not preview the off look: an on button keeps
    // `onLook` while pressed, and hovering over it changes nothing either.
    const Row rows[] = {
        { false, false, false, false, TovinCircleImageButton::offLook },
        { false, false, true, false, TovinCircleImageButton::offOverLook },
        { false, true, false, true, { 0xff001c2d, 0xffffffff } }, // the over background, the off ink
        { true, false, false, true, TovinCircleImageButton::onLook },
        { true, true, false, true, TovinCircleImageButton::onLook },
    };

    // 60 x 40: the ring of diameter 24 around (30, 20), its top crossing (30, 8); the picture in the
    // middle.
    TovinCircleImageButton button (solidPicture());
    button.setSize (60, 40);

    for (const auto& row : rows)
    {
        for (const auto& state : statesOf (row.on, row.down, row.highlighted, row.eitherHighlight))
        {
            SCOPED_TRACE (describe (state));
            const auto picture = paintedIn (button, state);
            // The ring reaches from column 18 to column 42, so (4, 20) is background between the
            // outline at column 0 and the ring, and (30, 20) is the solid picture, which takes the
            // same ink as the ring.
            EXPECT_EQ (picture.getPixelAt (4, 20), juce::Colour (row.look.background));
            EXPECT_EQ (picture.getPixelAt (30, 8), juce::Colour (row.look.ink));
            EXPECT_EQ (picture.getPixelAt (30, 20), juce::Colour (row.look.ink));
            EXPECT_EQ (picture.getPixelAt (0, 20), juce::Colour (TovinCircleImageButton::outlineColour));
        }
    }
}

TEST (ButtonLooks, FlippedCircleImageButtonTurnsOnlyThePictureUpsideDown)
{
    // A picture whose top half is solid: the stencil covers the top of its area, or, flipped, the
    // bottom.
    juce::Image topHalf (juce::Image::ARGB, 14, 14, true);
    // The picture starts transparent and its rows 0 to 6 become white. With its area starting at y
    // = 13 these are the button's rows 13 to 19, which include 15; turned over, they become rows
    // 20 to 26, which include 24.
    topHalf.clear ({ 0, 0, 14, 7 }, juce::Colours::white);
    TovinCircleImageButton button (topHalf);
    button.setSize (60, 40);
    const ButtonState off { false, false, false };
    const auto ink = juce::Colour (TovinCircleImageButton::offLook.ink);

    // The picture's area is (23, 13, 14, 14).
    const auto upright = paintedIn (button, off);
    // The same button is painted again after the switch, so the flip has to show at the next paint
    // without a new size or picture.
    button.setFlipped (true);
    const auto flipped = paintedIn (button, off);

    EXPECT_EQ (upright.getPixelAt (30, 15), ink);
    EXPECT_NE (upright.getPixelAt (30, 24), ink);
    EXPECT_NE (flipped.getPixelAt (30, 15), ink);
    EXPECT_EQ (flipped.getPixelAt (30, 24), ink);

    // Ring and frame are symmetric: everything outside the picture's area is the same.
    for (auto point : { juce::Point<int> (30, 8), juce::Point<int> (30, 31), juce::Point<int> (0, 0),
                        juce::Point<int> (59, 39), juce::Point<int> (18, 20) })
        EXPECT_EQ (upright.getPixelAt (point.x, point.y), flipped.getPixelAt (point.x, point.y)) << point.toString();
}

namespace
{
using FillAndInkOf = std::function<std::pair<juce::Colour, juce::Colour> (juce::LookAndFeel&, const ButtonState&)>;

/** A `Control` painted under a look in a state: the fill at a point of its ground, and the ink of
    its text that `inkOf (button, picture)` reads. */
template <typename Control, typename InkOf, typename... Arguments>
FillAndInkOf paintedUnder (juce::Point<int> fillPoint, InkOf inkOf, Arguments... arguments)
{
    // The lambda copies the constructor arguments, since the function returned is kept in a table
    // and called after the parameters of `paintedUnder` are gone. Each call builds a fresh button,
    // so no state passes from one look to the next.
    return [=] (juce::LookAndFeel& look, const ButtonState& state)
    {
        Control button (arguments...);
        button.setLookAndFeel (&look);
        button.setSize (100, 100);
        const auto painted = paintedIn (button, state);
        // Both colours are taken while the look is still set, because a label without a colour of
        // its own asks the look it is under. The look is taken off after that, before the button
        // goes out of scope.
        const auto colours = std::make_pair (painted.getPixelAt (fillPoint.x, fillPoint.y), inkOf (button, painted));
        button.setLookAndFeel (nullptr);
        return colours;
    };
}

juce::Colour textOf (const juce::Label& label) { return label.findColour (juce::Label::textColourId); }
} // namespace

TEST (ButtonLooks, TextReadsOnItsFillInEveryStateOfEveryLook)
{
    // The Tovin buttons appear under every look; the Wendra and Zelka buttons under their families'.
    enum Buttons
    {
        // Powers of two, so a look can name several families at once: `tovin | zelka` is 5, and 5
        // & 2 is 0, which leaves the Wendra buttons out under that look.
        tovin = 1,
        wendra = 2,
        zelka = 4
    };
    struct Look
    {
        const char* name;
        std::function<std::unique_ptr<juce::LookAndFeel>()> make;
        int buttons;
    };
    const Look looks[] = {
        { "Tovin global", [] { return std::make_unique<TovinGlobalLookAndFeel>(); }, tovin },
        { "Tovin synth", [] { return std::make_unique<TovinLookAndFeel>(); }, tovin },
        { "Tovin rhythm", [] { return std::make_unique<TovinRhythmLookAndFeel>(); }, tovin },
        { "Tovin synth 2.0", [] { return std::make_unique<TovinSynth2LookAndFeel>(); }, tovin | wendra },
        { "Wendra", [] { return std::make_unique<WendraLookAndFeel>(); }, tovin | wendra },
        { "Zelka", [] { return std::make_unique<ZelkaLookAndFeel>(); }, tovin | zelka },
        { "Dravik", [] { return std::make_unique<DravikLookAndFeel>(); }, tovin | zelka },
    };

    struct Kind
    {
        const char* name;
        Buttons family;
        FillAndInkOf fillAndInk;
    };
    // The plain picture button has no text, so its ink is read from the pixel at the centre of the
    // solid picture. For the others the label's text colour is read instead of a pixel, because
    // the edges of drawn letters blend with the fill.
    const auto stencil = [] (auto&, const juce::Image& painted) { return painted.getPixelAt (50, 50); };
    const auto caption = [] (auto& button, const juce::Image&) { return textOf (button.getCaptionLabel()); };
    const auto value = [] (auto& button, const juce::Image&) { return textOf (button.getValueLabel()); };
    const auto text = [] (auto& button, const juce::Image&) { return textOf (button.getTextLabel()); };
    const auto stateText = [] (auto& button, const juce::Image&) { return textOf (button.getStateLabel()); };
    const juce::String offText ("OFF"), onText ("ON");
    // The points belong to the 100 x 100 size set in `paintedUnder` and have to hit plain fill.
    // With a caption the picture's area covers rows 20 to 59, so (10, 10) is above it; the Wendra
    // box is read at x = 5, left of its ring.
    const Kind kinds[] = {
        { "picture button", tovin, paintedUnder<TovinImageButton> ({ 10, 10 }, stencil, solidPicture()) },
        { "captioned picture button", tovin,
          paintedUnder<TovinImageTextButton> ({ 10, 10 }, caption, juce::String ("PLAY"), solidPicture()) },
        { "Tovin box button", tovin, paintedUnder<TovinBoxButton> ({ 50, 50 }, value, offText, onText) },
        { "Wendra box button", wendra, paintedUnder<WendraBoxButton> ({ 5, 50 }, value, offText, onText) },
        { "Wendra circle button", wendra, paintedUnder<WendraCircleButton> ({ 50, 50 }, text, juce::String ("Saw")) },
        { "Zelka button", zelka, paintedUnder<ZelkaButton> ({ 50, 20 }, caption, juce::String ("Sustain")) },
        { "Zelka toggle", zelka,
          paintedUnder<ZelkaToggleButton> ({ 4, 4 }, stateText, juce::String ("Arp"), juce::String ("Off"),
                                           juce::String ("On")) },
    };

    for (const auto& look : looks)
    {
        // One look serves all the kinds in this round. It outlives the buttons, as each is made
        // and destroyed inside the call to `fillAndInk`.
        const auto lookAndFeel = look.make();
        for (const auto& kind : kinds)
            if ((look.buttons & kind.family) != 0)
                for (const auto on : { false, true })
                    for (const auto over : { false, true })
                        for (const auto down : { false, true })
                        {
                            const ButtonState state { on, over, down };
                            const auto [fill, ink] = kind.fillAndInk (*lookAndFeel, state);
                            // An `EXPECT` and not an `ASSERT`, so that one run lists each pair
                            // whose contrast is too low instead of stopping at the first.
                            EXPECT_GE (TextChecks::contrastOf (fill, ink), TextChecks::smallestContrast)
                                << look.name << ", " << kind.name << ", " << describe (state) << ": "
                                << ink.toDisplayString (false) << " on " << fill.toDisplayString (false);
                        }
    }
}
