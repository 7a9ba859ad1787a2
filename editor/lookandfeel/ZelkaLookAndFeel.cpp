/*
 * Gives the shared Zelka drawing code its slate palette and its rules for button states. The
 * constructor loads one colour table into the look-and-feel, covering both JUCE's own ids and the
 * application's. The drawing code then reads it back in two ways: through findColour, and through
 * the outline, track and value hooks at the end, which each name one application id. Button fills
 * work differently, since buttonFillColour starts from the colour it is handed and compares it
 * with the palette constants, so the table and those comparisons must stay in step.
 */
#include "editor/colours/AppColourIds.h"
#include "editor/lookandfeel/LookAndFeelResources.h"
#include "editor/lookandfeel/ZelkaFamilyLookAndFeel.h"

namespace
{
using namespace juce;
using namespace AppColourIds;

// The inks are the nearest shades of their hues that read at 4.5:1 on the slate; the slate is dark
// enough that small text, whose strokes stay short of their ink, still reads at 4.5:1 as drawn.
constexpr uint32 slate = 0xff50606e, slateOver = 0xff4d5c6a, slateDark = 0xff414d58, ink = 0xfff8efe8,
                 paleInk = 0xffeef1f3, charcoal = 0xff272727;
// Captions are small and thin: white keeps their drawn strokes at 4.5:1 or more on the slate panels.
constexpr uint32 zelkaCaptionInk = 0xffffffff;

// Buttons drawn in these colours keep them in every state.
constexpr uint32 fixedButtonColours[] = { 0x00000000, 0xff1b8ccc, 0x50000000 };

void applyZelkaColours (LookAndFeel& laf)
{
    // Values are ARGB with alpha in the first two digits: 0x66000000 is black at 40 percent (102
    // of 255), and 0x00000000 paints nothing, which is how the combo box loses its outline. The
    // rows for frameLineColourId, editorBackgroundColourId, buttonOffInkColourId and boxColourId
    // feed the button outline, slider track, slider value and wheel body. JUCE's look-and-feel
    // asserts and falls back to black for an id that was never set, so a row can't be dropped
    // while something still looks it up.
    applyColourTable (laf, {
                               { TreeView::selectedItemBackgroundColourId, 0xfff0f0f0 },
                               { TextButton::buttonColourId, slate },
                               { TextButton::buttonOnColourId, charcoal },
                               { TextButton::textColourOffId, paleInk },
                               { TextButton::textColourOnId, paleInk },
                               { ComboBox::buttonColourId, slate },
                               { TextEditor::outlineColourId, slateDark },
                               { TabbedButtonBar::tabOutlineColourId, 0x66000000 },
                               { TabbedComponent::outlineColourId, 0x66000000 },
                               { Slider::backgroundColourId, slate },
                               { Slider::trackColourId, 0x10f5e7dd },
                               { Slider::thumbColourId, ink },
                               { Slider::rotarySliderOutlineColourId, slateDark },
                               { Slider::rotarySliderFillColourId, ink },
                               { Slider::textBoxOutlineColourId, 0x00000000 },
                               { Slider::textBoxTextColourId, ink },
                               { Slider::textBoxBackgroundColourId, 0x00000000 },
                               { Slider::textBoxHighlightColourId, charcoal },
                               { BubbleComponent::backgroundColourId, 0xeeeeeedd },
                               { ScrollBar::thumbColourId, 0x505d7080 },
                               { PopupMenu::backgroundColourId, charcoal },
                               { PopupMenu::textColourId, ink },
                               { PopupMenu::headerTextColourId, paleInk },
                               { PopupMenu::highlightedTextColourId, ink },
                               { PopupMenu::highlightedBackgroundColourId, 0xff2a2a2a },
                               { ComboBox::outlineColourId, 0x00000000 },
                               { ComboBox::backgroundColourId, slate },
                               { ComboBox::textColourId, ink },
                               { ComboBox::arrowColourId, paleInk },
                               { DirectoryContentsDisplayComponent::highlightColourId, 0xff1b8ccc },
                               { DirectoryContentsDisplayComponent::textColourId, 0xffffffff },
                               { ListBox::backgroundColourId, 0xff000000 },
                               { ListBox::outlineColourId, 0xff474747 },
                               { ListBox::textColourId, 0xffffffff },
                               { Label::backgroundColourId, 0x00000000 },
                               { Label::textColourId, ink },
                               { Label::textWhenEditingColourId, ink },
                               { Label::backgroundWhenEditingColourId, 0x00000000 },
                               { Label::outlineColourId, 0x00000000 },
                               { Label::outlineWhenEditingColourId, 0x00000000 },
                               { TextEditor::highlightColourId, slateDark },
                               { TextEditor::highlightedTextColourId, 0xffffffff },
                               { TextEditor::backgroundColourId, 0x00000000 },
                               { TextEditor::textColourId, ink },
                               { ScrollBar::backgroundColourId, ink },
                               { ScrollBar::trackColourId, charcoal },
                               { AlertWindow::backgroundColourId, charcoal },

                               { buttonOffColourId, slate },
                               { buttonOffOverColourId, slateOver },
                               { buttonOnColourId, charcoal },
                               { buttonOnOverColourId, charcoal },
                               { buttonOffInkColourId, ink },
                               { buttonOffOverInkColourId, ink },
                               { buttonOnInkColourId, ink },
                               { buttonOnOverInkColourId, ink },
                               { frameLineColourId, slateDark },
                               { boxColourId, slate },
                               { boxOverColourId, slate },
                               { boxActiveColourId, slate },
                               { boxTextColourId, ink },
                               { boxOverTextColourId, ink },
                               { boxActiveTextColourId, ink },
                               { boxNameTextColourId, zelkaCaptionInk },
                               { extraTextColourId, paleInk },
                               { extraTextAltColourId, paleInk },
                               { editorBackgroundColourId, slateDark },

                               { noteSlot1ColourId, 0xff546574 },
                               { noteSlot2ColourId, 0xffa9aaad },
                               { noteSlot3ColourId, 0xfff6e7dd },
                               { noteSlot4ColourId, 0xff5b6d7d },
                               { noteSlot5ColourId, 0xff5d7081 },
                               { noteSlot6ColourId, 0xff546574 },
                               { noteSlot7ColourId, 0xfff5e7dd },
                               { noteSlot8ColourId, 0xff5b6d7d },
                               { noteSlot9ColourId, 0xff586978 },
                               { noteSlot10ColourId, 0xff576775 },
                               { noteSlot11ColourId, 0xff4b5a67 },
                               { noteSlot12ColourId, 0xff4e5864 },

                               { presetSlot1ColourId, ink },
                               { presetSlot2ColourId, ink },
                               { presetSlot3ColourId, ink },
                               { presetSlot4ColourId, ink },
                               { presetSlot5ColourId, slate },
                               { presetSlot6ColourId, slateOver },
                               { presetSlot7ColourId, 0xff8096a9 },
                               { presetSlot8ColourId, 0xff708699 },
                               { presetSlot9ColourId, 0xff708699 },
                               { presetSlot10ColourId, 0xff8096a9 },
                               { presetSlot11ColourId, charcoal },
                               { presetSlot12ColourId, 0xff2a2a2a },
                               { presetSlot13ColourId, 0xff373737 },
                               { presetSlot14ColourId, 0xff373737 },
                               { presetSlot15ColourId, 0xff373737 },
                               { presetSlot16ColourId, charcoal },
                           });
}
} // namespace

// The base constructor has finished by now, so these entries replace any it set under the same
// ids.
ZelkaLookAndFeel::ZelkaLookAndFeel() { applyZelkaColours (*this); }

// The first rule that applies wins: fixed colour, toggled on, pressed, hovered, then the given
// colour unchanged. A slate button thus goes to slateOver under the mouse and to charcoal when
// pressed.
juce::Colour ZelkaLookAndFeel::buttonFillColour (const juce::Button& button, juce::Colour given, bool isHighlighted,
                                                 bool isDown) const
{
    // The whole ARGB value has to match. The listed blue at another alpha is not fixed and goes on
    // to the state rules below.
    for (auto fixed : fixedButtonColours)
        if (given == juce::Colour (fixed))
            return given;

    // JUCE's TextButton already hands over its "on" colour when toggled, so the given colour shows
    // the state by itself. A toggled button therefore doesn't react to hovering or pressing.
    if (button.getToggleState())
        return given;

    // Charcoal buttons need their own answers, since charcoal is also the pressed colour of the
    // others: without the swap to slate, pressing one would change nothing.
    const auto givenIsCharcoal = given == juce::Colour (charcoal);
    // Pressed is tested before hovered because JUCE also reports a held button as being over; in
    // the other order the pressed colour would never show.
    if (isDown)
        return juce::Colour (givenIsCharcoal ? slate : charcoal);
    if (isHighlighted)
    {
        // Charcoal lightens only slightly on hover, from 0x27 to 0x2a in each channel, the same
        // shade the table uses for a highlighted popup menu row.
        if (givenIsCharcoal)
            return juce::Colour (0xff2a2a2a);
        // One mid grey has a dark grey hover colour of its own. Every other colour that gets this
        // far hovers to slateOver, whatever its own hue, so a button with a custom colour loses
        // that hue under the mouse unless it is listed in fixedButtonColours.
        return juce::Colour (given == juce::Colour (0xff666666) ? 0xff373737 : slateOver);
    }
    return given;
}

juce::Colour ZelkaLookAndFeel::buttonOutlineColour (const juce::Button&) const
{
    // This asks the look-and-feel itself, not the button, so a frame colour set on a single button
    // has no effect and all outlines under this look match.
    return findColour (AppColourIds::frameLineColourId);
}

juce::Colour ZelkaLookAndFeel::sliderTrackColour (const juce::Slider& slider) const
{
    // Asking the slider lets a colour set on that one slider win; otherwise the lookup ends at the
    // table's slateDark. The track then has the editor background's colour and stands out only
    // where the panel behind it is lighter.
    return slider.findColour (AppColourIds::editorBackgroundColourId);
}

juce::Colour ZelkaLookAndFeel::sliderValueColour (const juce::Slider& slider) const
{
    // The shared slider code uses this colour for the wheel's marker and notches, and passes it
    // twice to the track slider, so one override on a slider recolours those parts together. The
    // table's default is ink, the same off-white as the text on an unpressed button.
    return slider.findColour (AppColourIds::buttonOffInkColourId);
}
