/*
 * Builds a grey look around one accent colour chosen by the caller, with a second shade of it for
 * text. The constructor writes both into a colour table that later lookups by id read, and keeps
 * the accent because buttonFillColour compares against it. Button painting runs from
 * drawButtonBackground through buttonFillColour to the shared square-button painter, and captions
 * take their font from getTextButtonFont. Combo boxes rest on arrowStripOf, which both the
 * painting and the text placement use, so the two agree on where the arrow's space begins. Sliders
 * go to one of two shared drawers by style.
 */
#include "editor/lookandfeel/TovinSynth2LookAndFeel.h"

#include "editor/colours/AppColourIds.h"
#include "editor/layout/SmallestText.h"
#include "editor/lookandfeel/ButtonCaption.h"
#include "editor/lookandfeel/FlatSquareButton.h"
#include "editor/lookandfeel/LookAndFeelResources.h"

namespace
{
using namespace juce;
using namespace AppColourIds;

// The three panel greys darken in the order resting, mouse over, pressed (0x37, 0x2a, 0x1a in each
// channel). buttonFillColour tells them apart by exact value, so they must stay distinct.
constexpr uint32 synth2Panel = 0xff373737, synth2PanelOver = 0xff2a2a2a, synth2PanelDown = 0xff1a1a1a,
                 synth2Frame = 0xff474747, synth2White = 0xffffffff, synth2Black = 0xff000000;

/** The accent fills and draws lines; text takes `accentInk`, a lighter shade of the accent that
    reads at 5:1 on the grey panels (small text's strokes fall a little short of their colour), and
    text on an accent fill black. */
void applyAccentColours (LookAndFeel& laf, uint32 accent, uint32 accentInk)
{
    const auto inkOnAccent = synth2Black;
    // Clears the accent's alpha before setting the new one, since OR alone would leave an opaque
    // accent at 0xff. For example 0xff3399cc becomes 0x003399cc and then 0x303399cc.
    const auto translucentAccent = (accent & 0x00ffffffu) | 0x30000000u;

    // Only the entries that name the accent, its ink or the translucent accent vary between looks;
    // the rest are the same whatever the accent. TextButton::buttonColourId must remain the panel
    // grey, as buttonFillColour looks for that value to choose the panel's shades.
    applyColourTable (laf, {
                               { TreeView::selectedItemBackgroundColourId, 0xfff0f0f0 },
                               { TextButton::buttonColourId, synth2Panel },
                               { TextButton::buttonOnColourId, accent },
                               { TextButton::textColourOffId, synth2White },
                               { TextButton::textColourOnId, inkOnAccent },
                               { ComboBox::buttonColourId, synth2Panel },
                               { TextEditor::outlineColourId, synth2Frame },
                               { TabbedButtonBar::tabOutlineColourId, 0x66000000 },
                               { TabbedComponent::outlineColourId, 0x66000000 },
                               { Slider::backgroundColourId, synth2Panel },
                               { Slider::trackColourId, translucentAccent },
                               { Slider::thumbColourId, synth2White },
                               { Slider::rotarySliderOutlineColourId, 0xff666666 },
                               { Slider::rotarySliderFillColourId, accent },
                               { Slider::textBoxOutlineColourId, synth2Frame },
                               { Slider::textBoxTextColourId, synth2Black },
                               { Slider::textBoxBackgroundColourId, synth2Black },
                               { Slider::textBoxHighlightColourId, 0xff404040 },
                               { BubbleComponent::backgroundColourId, 0xeeeeeedd },
                               { PopupMenu::backgroundColourId, synth2Panel },
                               { PopupMenu::textColourId, synth2White },
                               { PopupMenu::headerTextColourId, synth2White },
                               { PopupMenu::highlightedTextColourId, synth2White },
                               { PopupMenu::highlightedBackgroundColourId, synth2PanelOver },
                               { ComboBox::outlineColourId, synth2Frame },
                               { ComboBox::backgroundColourId, synth2Panel },
                               { ComboBox::textColourId, synth2White },
                               { ComboBox::arrowColourId, synth2White },
                               { DirectoryContentsDisplayComponent::highlightColourId, accent },
                               { DirectoryContentsDisplayComponent::textColourId, synth2White },
                               { ListBox::backgroundColourId, synth2Black },
                               { ListBox::outlineColourId, synth2Frame },
                               { ListBox::textColourId, synth2White },
                               { Label::backgroundColourId, synth2Panel },
                               { Label::textColourId, synth2White },
                               { Label::textWhenEditingColourId, synth2White },
                               { Label::backgroundWhenEditingColourId, accent },
                               { Label::outlineColourId, synth2Frame },
                               { Label::outlineWhenEditingColourId, synth2Frame },
                               { TextEditor::highlightColourId, synth2Frame },
                               { TextEditor::highlightedTextColourId, synth2White },
                               { TextEditor::textColourId, synth2White },
                               { TextEditor::backgroundColourId, accent },
                               { buttonOffColourId, synth2Panel },
                               { buttonOffOverColourId, synth2PanelOver },
                               { buttonOnColourId, accent },
                               { buttonOnOverColourId, accent },
                               { buttonOffInkColourId, synth2White },
                               { buttonOffOverInkColourId, synth2White },
                               { buttonOnInkColourId, inkOnAccent },
                               { buttonOnOverInkColourId, inkOnAccent },
                               { frameLineColourId, synth2Frame },
                               { boxColourId, synth2Panel },
                               { boxOverColourId, synth2PanelOver },
                               { boxActiveColourId, synth2PanelDown },
                               { boxTextColourId, accentInk },
                               { boxOverTextColourId, accentInk },
                               { boxActiveTextColourId, accentInk },
                               { boxNameTextColourId, synth2White },
                               { extraTextColourId, synth2White },
                               { extraTextAltColourId, synth2White },
                               { editorBackgroundColourId, synth2White },
                               { ScrollBar::backgroundColourId, synth2White },
                               { ScrollBar::trackColourId, synth2Panel },
                               { ScrollBar::thumbColourId, 0x50666666 },
                               { AlertWindow::backgroundColourId, synth2Black },
                           });
}
} // namespace

// The font name given to the base is spelled out again in getTextButtonFont and getLabelFont, so
// the three should change together. The colours are applied in the body, after the bases have set
// theirs, so this table has the last word.
AccentLookAndFeel::AccentLookAndFeel (juce::uint32 accentColour, juce::uint32 accentInkColour)
    : FamilyLookAndFeelBase (LookAndFeelResources::condensedBoldTypeface, "WendraFont")
    , accent (accentColour)
    , accentInk (accentInkColour)
{
    applyAccentColours (*this, accentColour, accentInkColour);
}

juce::Font AccentLookAndFeel::getTextButtonFont (juce::TextButton&, int buttonHeight)
{
    // Takes 30% of the button's height, held between the smallest readable size and 20: a
    // 100-pixel button would give 30 and is cut to 20. The lower limit must not exceed 20, because
    // jlimit expects its limits in order.
    return juce::Font ("WendraFont", juce::jlimit (smallestTextHeight, 20.0f, 0.3f * (float) buttonHeight),
                       juce::Font::plain);
}

juce::Font AccentLookAndFeel::getLabelFont (juce::Label& label)
{
    // Keeps only the height of the label's own font; its typeface and any bold or italic style are
    // replaced. positionComboBoxText measures with this font for that reason.
    return juce::Font ("WendraFont", label.getFont().getHeight(), juce::Font::plain);
}

// Derived from the look's own font, so file rows keep its typeface and style; a 24-pixel row gives
// a height of 12.
juce::Font AccentLookAndFeel::fileRowFont (int rowHeight) const { return font.withHeight ((float) rowHeight * 0.5f); }

juce::PathStrokeType AccentLookAndFeel::rotaryArcStroke (float lineWidth) const
{
    return { lineWidth, juce::PathStrokeType::curved, juce::PathStrokeType::rounded };
}

// Shades the given colour for the mouse, by exact ARGB match. The panel 0xff373737 turns
// 0xff2a2a2a under the mouse and 0xff1a1a1a when pressed; 0xff666666 turns 0xff373737 and then
// 0xff2a2a2a; other colours turn 0xff1a1a1a and then 0xff2a2a2a.
juce::Colour AccentLookAndFeel::buttonFillColour (const juce::Button& button, juce::Colour given, bool isHighlighted,
                                                  bool isDown) const
{
    // These cases must come before the shading: a toggled button, a clear one or one already in
    // the accent would otherwise turn grey as soon as the mouse reached it.
    if (given == juce::Colour (0x00000000) || given == accent || given == juce::Colour (0x50000000) ||
        button.getToggleState())
        return given;

    // Pressed outranks highlighted, since both flags are usually set while the mouse button is
    // held.
    if (isDown)
        return juce::Colour (given == juce::Colour (synth2Panel) ? synth2PanelDown : synth2PanelOver);
    if (isHighlighted)
    {
        if (given == juce::Colour (synth2Panel))
            return juce::Colour (synth2PanelOver);
        return juce::Colour (given == juce::Colour (0xff666666) ? synth2Panel : synth2PanelDown);
    }
    return given;
}

void AccentLookAndFeel::drawButtonBackground (juce::Graphics& g, juce::Button& button,
                                              const juce::Colour& backgroundColour, bool isHighlighted, bool isDown)
{
    // For a text button the framework passes in the button's "on" or "off" colour according to its
    // toggle state, which is the value buttonFillColour compares. Mitred joints keep the frame's
    // corners square.
    FlatSquareButton::draw (g, button, buttonFillColour (button, backgroundColour, isHighlighted, isDown),
                            findColour (AppColourIds::frameLineColourId),
                            juce::PathStrokeType (3.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
}

void AccentLookAndFeel::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    const auto buttonFont = getTextButtonFont (button, button.getHeight());
    // The font is fetched through the virtual getter, so a subclass that changes it changes the
    // caption too. The margin-like integer follows the font: a height of 20 gives 11.76, rounded
    // to 12.
    ButtonCaption::draw (g, button, buttonFont, juce::roundToInt (buttonFont.getHeight() / 1.7f), narrowButtonWidth);
}

// The strip at the right edge is as wide as the box is high, but at most a quarter of the box's
// width. A 200 by 24 box gets 24 pixels, starting at x = 176; a 60 by 24 box gets 15, starting at
// 45, which leaves the text the larger share.
juce::Rectangle<float> AccentLookAndFeel::arrowStripOf (const juce::ComboBox& box)
{
    const auto bounds = box.getLocalBounds().toFloat();
    return bounds.withLeft (bounds.getRight() - juce::jmin (bounds.getHeight(), 0.25f * bounds.getWidth()));
}

// Reads the size from the box itself; the unnamed size, pressed-state and button-area arguments
// are ignored, so the arrow always sits in the strip from arrowStripOf.
void AccentLookAndFeel::drawComboBox (juce::Graphics& g, int, int, bool, int, int, int, int, juce::ComboBox& box)
{
    g.fillAll (box.findColour (juce::ComboBox::backgroundColourId));

    const auto strip = arrowStripOf (box);
    const auto f = (double) font.getHeight();
    // The arrow is half the font height wide unless the strip is too narrow. With a font height of
    // 15, a 24-pixel strip allows 14.4 and the width stays 7.5; a 10-pixel strip cuts it to 6, and
    // the height to about 4.
    const auto aw = juce::jmin ((float) (0.5 * f), 0.6f * strip.getWidth()), ah = aw * 0.6666f;
    // Centred in the strip, then moved left by a tenth of the font height and, on the next line,
    // up by a fortieth: 1.5 and 0.375 pixels at a height of 15.
    const auto ax = strip.getCentreX() - 0.5f * aw - (float) (0.1 * f);
    const auto ay = strip.getCentreY() - 0.5f * ah - (float) (0.025 * f);

    juce::Path chevron;
    // Each segment is added as a thin closed outline 0.5 wide, not as a bare line; stroking that
    // outline by another 0.5 makes the visible arms about one pixel thick.
    chevron.addLineSegment ({ ax, ay, ax + aw * 0.5f, ay + ah }, 0.5f);
    chevron.addLineSegment ({ ax + aw * 0.5f, ay + ah, ax + aw, ay }, 0.5f);
    g.setColour (box.findColour (juce::ComboBox::arrowColourId));
    g.strokePath (chevron, juce::PathStrokeType (0.5f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));

    // Drawn after the background fill, which would otherwise cover it.
    g.setColour (box.findColour (juce::ComboBox::outlineColourId));
    g.drawRect (juce::Rectangle<int> (box.getWidth(), box.getHeight()).toFloat(), 1.0f);
}

// Places the label beside the arrow and fits its font to the longest choice present at the time of
// the call.
void AccentLookAndFeel::positionComboBoxText (juce::ComboBox& box, juce::Label& label)
{
    // Runs first because the bounds, scale and border set below have to replace whatever the base
    // chose.
    FamilyLookAndFeelBase::positionComboBoxText (box, label);
    label.setBounds (box.getLocalBounds().withRight (juce::roundToInt (arrowStripOf (box).getX())).reduced (1));
    // A long name narrows a little rather than lose its end to "...", and takes all but two pixels
    // of each side: the arrow's strip keeps it clear of the arrow. Where the box's longest choice
    // would not fit so, its texts are set smaller, all alike.
    constexpr auto squeeze = 0.7f, smallestHeight = 8.0f;
    label.setMinimumHorizontalScale (squeeze);
    // Must be set before the room is worked out, which subtracts this border. In a 200 by 24 box
    // the label is 174 wide after its one-pixel inset, leaving 170 for text.
    label.setBorderSize ({ 1, 2, 1, 2 });
    const auto room = (float) (label.getWidth() - label.getBorderSize().getLeftAndRight());
    const auto shown = getLabelFont (label);
    // Starts from the placeholder text, so that fits too, and a box without choices is still
    // measured.
    auto widest = shown.getStringWidthFloat (box.getTextWhenNothingSelected());
    for (int i = 0; i < box.getNumItems(); ++i)
        widest = juce::jmax (widest, shown.getStringWidthFloat (box.getItemText (i)));
    const auto height = label.getFont().getHeight();
    // Shrinks only when the text is too wide even at 0.7 scale. With 170 of room and a height of
    // 15, a width of 240 needs 168 and stays; 300 needs 210 and gives 15 * 170 / 210, about 12.1;
    // 500 would give 7.3 and is held at 8. The inner jmin stops a font already below 8 from being
    // enlarged, and the test on room keeps a tiny box from producing a zero or negative height.
    if (room > 0.0f && widest * squeeze > room)
        label.setFont (label.getFont().withHeight (
            juce::jmax (juce::jmin (smallestHeight, height), height * room / (widest * squeeze))));
}

void AccentLookAndFeel::drawLinearSlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos,
                                          float minSliderPos, float maxSliderPos, juce::Slider::SliderStyle style,
                                          juce::Slider& slider)
{
    // Bars show a single value, so the minimum and maximum positions are used only by the track
    // drawer below, which serves the remaining styles.
    if (isBarStyle (style))
    {
        drawBarSlider (g, x, y, width, height, sliderPos, style == juce::Slider::LinearBarVertical, slider, 2.0f);
        return;
    }

    drawWideThumbTrackSlider (g, x, y, width, height, sliderPos, minSliderPos, maxSliderPos, style, slider);
}
