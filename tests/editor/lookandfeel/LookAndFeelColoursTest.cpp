/*
 * Compares the colours the look-and-feels answer with against fixed ARGB values: first their
 * colour tables, then the fill a button gets in its different states. The table tests ask a newly
 * built look for a selection of ids. The button tests give a starting colour with toggled,
 * mouse-over and pressed flags and expect one resulting colour. The rows are the specification, so
 * a deliberate palette change has to be made here as well. The looks are local to the test that
 * builds them, so the order of the tests does not matter.
 */
#include "editor/colours/AppColourIds.h"
#include "editor/lookandfeel/TovinGlobalLookAndFeel.h"
#include "editor/lookandfeel/TovinSynth2LookAndFeel.h"
#include "editor/lookandfeel/ZelkaFamilyLookAndFeel.h"
#include "support/gui/FrameworkLook.h"
#include "tests/editor/lookandfeel/LookAndFeelChecks.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
using namespace AppColourIds;
using namespace LookAndFeelChecks;
using juce::Colour;

TEST (LookAndFeelColours, GlobalTableIncludingLaterEntriesAndUntouchedDefaults)
{
    TovinGlobalLookAndFeel laf;
    // Alpha is the top byte, so the progress bar's 0x00000000 is a fully transparent background,
    // while boxActiveColourId's 0xff000000 is opaque black.
    expectColours (laf, { { juce::ComboBox::backgroundColourId, 0xff1a1a1a },
                          { juce::ComboBox::outlineColourId, 0xff505050 },
                          { juce::ProgressBar::backgroundColourId, 0x00000000 },
                          { juce::TextEditor::shadowColourId, 0xff008000 },
                          { buttonOnOverColourId, 0xff1a1a1a },
                          { buttonOffOverColourId, 0xff2a2a2a },
                          { boxActiveColourId, 0xff000000 },
                          { editorBackgroundColourId, 0xffffffff } });

    // Ids the table leaves alone keep the framework look's value.
    FrameworkLook<> plain;
    // Both sides are looked up at run time, so no literal here has to follow the framework's own
    // default.
    EXPECT_EQ (laf.findColour (juce::Slider::rotarySliderFillColourId),
               plain.findColour (juce::Slider::rotarySliderFillColourId));
    // The note and preset slots belong to the Zelka and Dravik looks only.
    EXPECT_FALSE (laf.isColourSpecified (noteSlot1ColourId));
}

TEST (LookAndFeelColours, ZelkaAndDravikTablesSideBySide)
{
    ZelkaLookAndFeel zelka;
    DravikLookAndFeel dravik;

    // Close values are not interchangeable: the track's f5e7dd, at alpha 0x10, and note slot 3's
    // f6e7dd differ by one step of red. The frame line and the editor background do share one
    // value.
    expectColours (zelka, { { juce::TextButton::buttonColourId, 0xff50606e },
                            { juce::Slider::trackColourId, 0x10f5e7dd },
                            { juce::ScrollBar::thumbColourId, 0x505d7080 },
                            { juce::PopupMenu::headerTextColourId, 0xffeef1f3 },
                            { frameLineColourId, 0xff414d58 },
                            { editorBackgroundColourId, 0xff414d58 },
                            { noteSlot3ColourId, 0xfff6e7dd },
                            { noteSlot12ColourId, 0xff4e5864 },
                            { presetSlot7ColourId, 0xff8096a9 },
                            { presetSlot16ColourId, 0xff272727 } });

    // The scroll bar thumb has the same value as in Zelka. The two blues, the charcoal 272727 and
    // the black are also the colours from which the next test mixes its expected preset slots.
    expectColours (dravik, { { juce::TextButton::buttonColourId, 0xff205a8d },
                             { juce::Slider::textBoxTextColourId, 0xff000000 },
                             { juce::ScrollBar::thumbColourId, 0x505d7080 },
                             { juce::ScrollBar::backgroundColourId, 0xff1c3f88 },
                             { buttonOnOverColourId, 0xff000000 },
                             { boxNameTextColourId, 0xffedf1f3 },
                             { noteSlot2ColourId, 0xff748aa0 },
                             { presetSlot12ColourId, 0xff272727 } });
}

TEST (LookAndFeelColours, DravikMixesFivePresetSlotsFromItsBaseColours)
{
    DravikLookAndFeel dravik;
    // The mix starts at a and moves by p towards b, so swapping the arguments changes the result
    // when p is 0.25. For slot 8, red goes a quarter of the way from 0x1c (28) to 0x20 (32), about
    // 29.
    const auto mix = [] (juce::uint32 a, juce::uint32 b, float p)
    { return Colour (a).interpolatedWith (Colour (b), p); };

    EXPECT_EQ (dravik.findColour (presetSlot8ColourId), mix (0xff1c3f88, 0xff205a8d, 0.25f));
    EXPECT_EQ (dravik.findColour (presetSlot9ColourId), mix (0xff1c3f88, 0xff272727, 0.5f));
    // Compared with slot 9 and not with a mix of its own; together with the line above, this pins
    // both slots halfway between dark blue and charcoal.
    EXPECT_EQ (dravik.findColour (presetSlot15ColourId), dravik.findColour (presetSlot9ColourId));
    EXPECT_EQ (dravik.findColour (presetSlot11ColourId), mix (0xff272727, 0xff000000, 0.25f));
    EXPECT_EQ (dravik.findColour (presetSlot14ColourId), mix (0xff000000, 0xff1c3f88, 0.5f));
    // A real mix, not one of its ends.
    EXPECT_NE (dravik.findColour (presetSlot14ColourId).getARGB(), 0xff000000u);
}

TEST (LookAndFeelColours, AccentTwinsDifferOnlyInTheAccent)
{
    TovinSynth2LookAndFeel synth2;
    WendraLookAndFeel wendra;

    // The accent is 1b8ccc in this look and f47b20 in Wendra. Slider tracks carry it at alpha
    // 0x30, and the text ids use a lighter tone of it.
    expectColours (synth2, { { juce::Slider::trackColourId, 0x301b8ccc },
                             { juce::TextEditor::backgroundColourId, 0xff1b8ccc },
                             { boxTextColourId, 0xff50b2e8 } });
    expectColours (wendra, { { juce::Slider::trackColourId, 0x30f47b20 },
                             { juce::Label::backgroundWhenEditingColourId, 0xfff47b20 },
                             { boxActiveTextColourId, 0xfff58d3e } });

    // The ids come from different enums, and a braced list in a range-for needs one common type,
    // hence the casts to int.
    for (auto id : { (int) juce::PopupMenu::backgroundColourId, (int) juce::ScrollBar::thumbColourId,
                     (int) frameLineColourId, (int) boxActiveColourId, (int) juce::AlertWindow::backgroundColourId })
        EXPECT_EQ (synth2.findColour (id), wendra.findColour (id));
}

TEST (LookAndFeelColours, GlobalButtonStates)
{
    // The look's dark grey 1a1a1a has hover and pressed colours of its own, 2a2a2a and black. The
    // foreign colour 123456 gets 1a1a1a and 2a2a2a instead. A toggled button comes out as 2a2a2a
    // whatever its given colour or the mouse state.
    const ButtonCase cases[] = {
        { 0xff1a1a1a, false, false, false, 0xff1a1a1a }, { 0xff1a1a1a, false, true, false, 0xff2a2a2a },
        { 0xff1a1a1a, false, true, true, 0xff000000 },   { 0xff123456, false, true, false, 0xff1a1a1a },
        { 0xff123456, false, false, true, 0xff2a2a2a },  { 0xff123456, true, true, true, 0xff2a2a2a },
        { 0xff1a1a1a, true, false, false, 0xff2a2a2a },
    };
    for (const auto& c : cases)
        EXPECT_EQ (TovinGlobalLookAndFeel::buttonFillColour (Colour (c.given), c.toggledOn, c.over, c.down).getARGB(),
                   c.expected)
            << juce::String::toHexString (c.given) << " on " << c.toggledOn << " over " << c.over << " down " << c.down;
}

TEST (LookAndFeelColours, ZelkaButtonStates)
{
    ZelkaLookAndFeel laf;
    // Pressing swaps 272727 and 50606e with each other, and hovering darkens 50606e only slightly,
    // to 4d5c6a. Translucent and fully transparent colours pass through unchanged, as does the
    // blue 1b8ccc under the mouse. Unlike in the global look, a toggled button keeps its given
    // colour even while hovered and pressed.
    expectButtonRules (laf, { { 0xff272727, false, false, true, 0xff50606e },
                              { 0xff50606e, false, false, true, 0xff272727 },
                              { 0xff272727, false, true, false, 0xff2a2a2a },
                              { 0xff666666, false, true, false, 0xff373737 },
                              { 0xff50606e, false, true, false, 0xff4d5c6a },
                              { 0x50000000, false, true, true, 0x50000000 },
                              { 0xff1b8ccc, false, true, false, 0xff1b8ccc },
                              { 0x00000000, false, false, true, 0x00000000 },
                              { 0xff272727, true, true, true, 0xff272727 } });
}

TEST (LookAndFeelColours, DravikButtonStatesFollowTheButtonsOwnOverColour)
{
    DravikLookAndFeel laf;
    expectButtonRules (laf, { { 0xff205a8d, false, false, false, 0xff205a8d },
                              { 0xff205a8d, false, true, false, 0xff1f548c },
                              { 0xff272727, false, false, true, 0xff1f548c },
                              { 0xff272727, true, true, true, 0xff272727 } });

    juce::TextButton button;
    button.setLookAndFeel (&laf);
    // A colour set on the component wins over the look's table, so this fails if the hover colour
    // is read from the look instead of through the button.
    button.setColour (buttonOffOverColourId, Colour (0xff112233));
    EXPECT_EQ (laf.buttonFillColour (button, Colour (0xff205a8d), true, false).getARGB(), 0xff112233u);
    // JUCE asserts when a look is destroyed while a component still refers to it, so the button
    // lets go of it first.
    button.setLookAndFeel (nullptr);
}

TEST (LookAndFeelColours, AccentButtonStates)
{
    // Both looks must follow the same rules; the accent is the only value that differs, so it
    // serves both to choose the look and as a row of the table.
    for (auto accent : { 0xff1b8ccc, 0xfff47b20 })
    {
        std::unique_ptr<AccentLookAndFeel> laf;
        if (accent == 0xff1b8ccc)
            laf = std::make_unique<TovinSynth2LookAndFeel>();
        else
            laf = std::make_unique<WendraLookAndFeel>();

        // The greys step darker: 666666 goes to 373737 on hover and to 2a2a2a when also pressed,
        // while 373737 goes to 2a2a2a and 1a1a1a. The accent, the translucent black and a toggled
        // button's colour stay as given.
        expectButtonRules (*laf, { { 0xff373737, false, true, false, 0xff2a2a2a },
                                   { 0xff373737, false, false, true, 0xff1a1a1a },
                                   { 0xff666666, false, true, false, 0xff373737 },
                                   { 0xff666666, false, true, true, 0xff2a2a2a },
                                   { 0xff123456, false, true, false, 0xff1a1a1a },
                                   { 0xff123456, false, false, true, 0xff2a2a2a },
                                   { accent, false, true, true, accent },
                                   { 0x50000000, false, true, true, 0x50000000 },
                                   { 0xff373737, true, true, true, 0xff373737 } });
    }
}
} // namespace
