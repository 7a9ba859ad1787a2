/*
 * Gives a JUCE look-and-feel the Dravik palette and picks the button and slider colours that
 * depend on state or role. The constructor writes one table of colour ids into the object, and
 * from then on the hooks below name an id and look it up. They ask the button or slider being
 * painted, so a colour set on that one component wins over the table. Most rows of the table draw
 * on a handful of shared tones, which keeps JUCE's own widgets and the application's custom ids in
 * step.
 */
#include "editor/colours/AppColourIds.h"
#include "editor/lookandfeel/LookAndFeelResources.h"
#include "editor/lookandfeel/ZelkaFamilyLookAndFeel.h"

namespace
{
using namespace juce;
using namespace AppColourIds;

// Short names for the tones that the table repeats. A change to one of the class constants reaches
// every row that uses it, mixes included. They share one `auto` declaration, so the constants must
// all have the same type or this does not compile.
constexpr auto dravikText = DravikLookAndFeel::baseTextColour, dravikFill = DravikLookAndFeel::baseFillColour,
               dark = DravikLookAndFeel::baseDarkColour, grey = DravikLookAndFeel::baseGreyColour,
               black = DravikLookAndFeel::baseBlackColour, fillAlt = DravikLookAndFeel::baseFillAltColour;
// Shared by the two extra text ids and three of the note slots, so changing it for the text also
// recolours those slots.
constexpr uint32 paleInk = 0xffc2ccd3;
// Captions are small: this lighter ink keeps them at 4.5:1 or more against the blue panels.
constexpr uint32 dravikCaptionInk = 0xffedf1f3;

// Blends two ARGB values and returns ARGB again, so that a blend can sit in the table beside plain
// constants. The proportion counts towards `to`: 0 gives `from`, 1 gives `to`, and a channel going
// from 0x00 to 0xff at 0.25 lands near 0x40. Swapping the two colours therefore changes the result
// unless the proportion is 0.5.
uint32 mix (uint32 from, uint32 to, float proportionOfTo)
{
    return Colour (from).interpolatedWith (Colour (to), proportionOfTo).getARGB();
}

// Takes the plain JUCE base type because it needs nothing of the class but its colour table. An id
// that has no row here is not touched by this function.
void applyDravikColours (LookAndFeel& laf)
{
    // JUCE's ids come first, then the application's own. Values are ARGB: 0x00000000 is fully
    // transparent, so code that strokes or fills with it leaves no mark, as when
    // FamilyLookAndFeelBase borders a menu in the combo box outline colour. 0x66000000 is black at
    // 40 % (0x66 is 102 of 255). The inks of a button are the same in all four states, so its fill
    // alone tells them apart, and a new fill must stay readable under that one ink.
    applyColourTable (laf, {
                               { TreeView::selectedItemBackgroundColourId, 0xfff0f0f0 },
                               { TextButton::buttonColourId, dravikFill },
                               { TextButton::buttonOnColourId, grey },
                               { TextButton::textColourOffId, dravikText },
                               { TextButton::textColourOnId, dravikText },
                               { ComboBox::buttonColourId, dravikFill },
                               { TextEditor::outlineColourId, black },
                               { TabbedButtonBar::tabOutlineColourId, 0x66000000 },
                               { TabbedComponent::outlineColourId, 0x66000000 },
                               { Slider::backgroundColourId, dravikFill },
                               { Slider::trackColourId, dark },
                               { Slider::thumbColourId, dravikText },
                               { Slider::rotarySliderOutlineColourId, dark },
                               { Slider::rotarySliderFillColourId, dravikText },
                               { Slider::textBoxOutlineColourId, 0x00000000 },
                               { Slider::textBoxTextColourId, black },
                               { Slider::textBoxBackgroundColourId, 0x00000000 },
                               { Slider::textBoxHighlightColourId, black },
                               { BubbleComponent::backgroundColourId, 0xeeeeeedd },
                               { ScrollBar::thumbColourId, 0x505d7080 },
                               { PopupMenu::backgroundColourId, black },
                               { PopupMenu::textColourId, dravikText },
                               { PopupMenu::headerTextColourId, grey },
                               { PopupMenu::highlightedTextColourId, dravikText },
                               { PopupMenu::highlightedBackgroundColourId, grey },
                               { ComboBox::outlineColourId, 0x00000000 },
                               { ComboBox::backgroundColourId, dravikFill },
                               { ComboBox::textColourId, dravikText },
                               { ComboBox::arrowColourId, dravikText },
                               { DirectoryContentsDisplayComponent::highlightColourId, 0xff1b8ccc },
                               { DirectoryContentsDisplayComponent::textColourId, 0xffffffff },
                               { ListBox::backgroundColourId, black },
                               { ListBox::outlineColourId, 0xff474747 },
                               { ListBox::textColourId, 0xffffffff },
                               { Label::backgroundColourId, 0x00000000 },
                               { Label::textColourId, dravikText },
                               { Label::textWhenEditingColourId, dravikText },
                               { Label::backgroundWhenEditingColourId, 0x00000000 },
                               { Label::outlineColourId, 0x00000000 },
                               { Label::outlineWhenEditingColourId, 0x00000000 },
                               { TextEditor::highlightColourId, dark },
                               { TextEditor::highlightedTextColourId, 0xffffffff },
                               { TextEditor::backgroundColourId, 0x00000000 },
                               { TextEditor::textColourId, dravikText },
                               { ScrollBar::backgroundColourId, dark },
                               { ScrollBar::trackColourId, grey },
                               { AlertWindow::backgroundColourId, grey },

                               { buttonOffColourId, dravikFill },
                               { buttonOffOverColourId, fillAlt },
                               { buttonOnColourId, grey },
                               { buttonOnOverColourId, black },
                               { buttonOffInkColourId, dravikText },
                               { buttonOffOverInkColourId, dravikText },
                               { buttonOnInkColourId, dravikText },
                               { buttonOnOverInkColourId, dravikText },
                               { frameLineColourId, dark },
                               { boxColourId, dravikFill },
                               { boxOverColourId, fillAlt },
                               { boxActiveColourId, dravikFill },
                               { boxTextColourId, dravikText },
                               { boxOverTextColourId, dravikText },
                               { boxActiveTextColourId, dravikText },
                               { boxNameTextColourId, dravikCaptionInk },
                               { extraTextColourId, paleInk },
                               { extraTextAltColourId, paleInk },
                               { editorBackgroundColourId, black },

                               { noteSlot1ColourId, dark },
                               { noteSlot2ColourId, 0xff748aa0 },
                               { noteSlot3ColourId, paleInk },
                               { noteSlot4ColourId, fillAlt },
                               { noteSlot5ColourId, dravikFill },
                               { noteSlot6ColourId, dark },
                               { noteSlot7ColourId, paleInk },
                               { noteSlot8ColourId, paleInk },
                               { noteSlot9ColourId, 0xff1b4d7a },
                               { noteSlot10ColourId, 0xff18446b },
                               { noteSlot11ColourId, 0xff174167 },
                               { noteSlot12ColourId, 0xff174167 },

                               { presetSlot1ColourId, dravikText },
                               { presetSlot2ColourId, dravikText },
                               { presetSlot3ColourId, dravikText },
                               { presetSlot4ColourId, dravikText },
                               { presetSlot5ColourId, dravikFill },
                               { presetSlot6ColourId, fillAlt },
                               { presetSlot7ColourId, black },
                               { presetSlot8ColourId, mix (dark, dravikFill, 0.25f) },
                               { presetSlot9ColourId, mix (dark, grey, 0.5f) },
                               { presetSlot10ColourId, black },
                               { presetSlot11ColourId, mix (grey, black, 0.25f) },
                               { presetSlot12ColourId, grey },
                               { presetSlot13ColourId, black },
                               { presetSlot14ColourId, mix (black, dark, 0.5f) },
                               { presetSlot15ColourId, mix (dark, grey, 0.5f) },
                               { presetSlot16ColourId, black },
                           });
}
} // namespace

// Runs after the base class constructors, so the rows of the table replace whatever colours those
// have set for the same ids.
DravikLookAndFeel::DravikLookAndFeel() { applyDravikColours (*this); }

// Replaces the given fill in one case: a button that is toggled off while the pointer is over it
// or holds it down. Hovering over a button that is on returns `given`, so the caller has to pass
// the fill that suits the on state.
juce::Colour DravikLookAndFeel::buttonFillColour (const juce::Button& button, juce::Colour given, bool isHighlighted,
                                                  bool isDown) const
{
    if ((isHighlighted || isDown) && !button.getToggleState())
        return button.findColour (AppColourIds::buttonOffOverColourId);
    return given;
}

// The outline ignores toggle, hover and press, and follows the same id as the application's other
// frame lines.
juce::Colour DravikLookAndFeel::buttonOutlineColour (const juce::Button& button) const
{
    return button.findColour (AppColourIds::frameLineColourId);
}

// Uses JUCE's own slider id, so setting the track colour on a single slider works here. The table
// gives it the same tone as the frame lines.
juce::Colour DravikLookAndFeel::sliderTrackColour (const juce::Slider& slider) const
{
    return slider.findColour (juce::Slider::trackColourId);
}

// Follows the text colour of the boxes, not one of JUCE's slider ids. The table gives this id, the
// slider thumb and the rotary fill the same tone, so the difference shows once one of them is
// changed: a new thumb or rotary fill colour does not reach what is painted with this one.
juce::Colour DravikLookAndFeel::sliderValueColour (const juce::Slider& slider) const
{
    return slider.findColour (AppColourIds::boxTextColourId);
}
