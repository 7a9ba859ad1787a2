#include "editor/lookandfeel/TovinSynth2LookAndFeel.h"

#include "editor/colours/AppColourIds.h"
#include "editor/lookandfeel/ButtonCaption.h"
#include "editor/lookandfeel/FlatSquareButton.h"
#include "editor/lookandfeel/LookAndFeelResources.h"

namespace
{
using namespace juce;
using namespace AppColourIds;

constexpr uint32 panel = 0xff373737, panelOver = 0xff2a2a2a, panelDown = 0xff1a1a1a, frame = 0xff474747,
                 white = 0xffffffff, black = 0xff000000;

void applyAccentColours (LookAndFeel& laf, uint32 accent)
{
    const auto translucentAccent = (accent & 0x00ffffffu) | 0x30000000u;

    applyColourTable (laf, {
                               { TreeView::selectedItemBackgroundColourId, 0xfff0f0f0 },
                               { TextButton::buttonColourId, panel },
                               { TextButton::buttonOnColourId, accent },
                               { TextButton::textColourOffId, white },
                               { TextButton::textColourOnId, white },
                               { ComboBox::buttonColourId, panel },
                               { TextEditor::outlineColourId, frame },
                               { TabbedButtonBar::tabOutlineColourId, 0x66000000 },
                               { TabbedComponent::outlineColourId, 0x66000000 },
                               { Slider::backgroundColourId, panel },
                               { Slider::trackColourId, translucentAccent },
                               { Slider::thumbColourId, white },
                               { Slider::rotarySliderOutlineColourId, 0xff666666 },
                               { Slider::rotarySliderFillColourId, accent },
                               { Slider::textBoxOutlineColourId, frame },
                               { Slider::textBoxTextColourId, black },
                               { Slider::textBoxBackgroundColourId, black },
                               { Slider::textBoxHighlightColourId, 0xff404040 },
                               { BubbleComponent::backgroundColourId, 0xeeeeeedd },
                               { PopupMenu::backgroundColourId, panel },
                               { PopupMenu::textColourId, white },
                               { PopupMenu::headerTextColourId, white },
                               { PopupMenu::highlightedTextColourId, white },
                               { PopupMenu::highlightedBackgroundColourId, panelOver },
                               { ComboBox::outlineColourId, frame },
                               { ComboBox::backgroundColourId, panel },
                               { ComboBox::textColourId, white },
                               { ComboBox::arrowColourId, white },
                               { DirectoryContentsDisplayComponent::highlightColourId, accent },
                               { DirectoryContentsDisplayComponent::textColourId, white },
                               { ListBox::backgroundColourId, black },
                               { ListBox::outlineColourId, frame },
                               { ListBox::textColourId, white },
                               { Label::backgroundColourId, panel },
                               { Label::textColourId, white },
                               { Label::textWhenEditingColourId, white },
                               { Label::backgroundWhenEditingColourId, accent },
                               { Label::outlineColourId, frame },
                               { Label::outlineWhenEditingColourId, frame },
                               { TextEditor::highlightColourId, frame },
                               { TextEditor::highlightedTextColourId, white },
                               { TextEditor::textColourId, white },
                               { TextEditor::backgroundColourId, accent },
                               { buttonOffColourId, panel },
                               { buttonOffOverColourId, panelOver },
                               { buttonOnColourId, accent },
                               { buttonOnOverColourId, accent },
                               { buttonOffInkColourId, white },
                               { buttonOffOverInkColourId, white },
                               { buttonOnInkColourId, white },
                               { buttonOnOverInkColourId, white },
                               { frameLineColourId, frame },
                               { boxColourId, panel },
                               { boxOverColourId, panelOver },
                               { boxActiveColourId, panelDown },
                               { boxTextColourId, accent },
                               { boxOverTextColourId, accent },
                               { boxActiveTextColourId, accent },
                               { boxNameTextColourId, white },
                               { extraTextColourId, white },
                               { extraTextAltColourId, white },
                               { editorBackgroundColourId, white },
                               { ScrollBar::backgroundColourId, white },
                               { ScrollBar::trackColourId, panel },
                               { ScrollBar::thumbColourId, 0x50666666 },
                               { AlertWindow::backgroundColourId, black },
                           });
}
} // namespace

AccentLookAndFeel::AccentLookAndFeel (juce::uint32 accentColour)
    : FamilyLookAndFeelBase (LookAndFeelResources::condensedBoldTypeface(), "WendraFont")
    , accent (accentColour)
{
    applyAccentColours (*this, accentColour);
}

juce::Font AccentLookAndFeel::getTextButtonFont (juce::TextButton&, int buttonHeight)
{
    return juce::Font ("WendraFont", juce::jmin (0.3f * (float) buttonHeight, 20.0f), juce::Font::plain);
}

juce::Font AccentLookAndFeel::getLabelFont (juce::Label& label)
{
    return juce::Font ("WendraFont", label.getFont().getHeight(), juce::Font::plain);
}

juce::Font AccentLookAndFeel::fileRowFont (int rowHeight) const { return font.withHeight ((float) rowHeight * 0.5f); }

juce::PathStrokeType AccentLookAndFeel::rotaryArcStroke (float lineWidth) const
{
    return { lineWidth, juce::PathStrokeType::curved, juce::PathStrokeType::rounded };
}

juce::Colour AccentLookAndFeel::buttonFillColour (const juce::Button& button, juce::Colour given, bool isHighlighted,
                                                  bool isDown) const
{
    if (given == juce::Colour (0x00000000) || given == accent || given == juce::Colour (0x50000000) ||
        button.getToggleState())
        return given;

    if (isDown)
        return juce::Colour (given == juce::Colour (panel) ? panelDown : panelOver);
    if (isHighlighted)
    {
        if (given == juce::Colour (panel))
            return juce::Colour (panelOver);
        return juce::Colour (given == juce::Colour (0xff666666) ? panel : panelDown);
    }
    return given;
}

void AccentLookAndFeel::drawButtonBackground (juce::Graphics& g, juce::Button& button,
                                              const juce::Colour& backgroundColour, bool isHighlighted, bool isDown)
{
    FlatSquareButton::draw (g, button, buttonFillColour (button, backgroundColour, isHighlighted, isDown),
                            findColour (AppColourIds::frameLineColourId),
                            juce::PathStrokeType (3.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
}

void AccentLookAndFeel::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    const auto buttonFont = getTextButtonFont (button, button.getHeight());
    ButtonCaption::draw (g, button, buttonFont, juce::roundToInt (buttonFont.getHeight() / 1.7f), narrowButtonWidth);
}

void AccentLookAndFeel::drawComboBox (juce::Graphics& g, int, int height, bool, int, int, int, int, juce::ComboBox& box)
{
    g.fillAll (box.findColour (juce::ComboBox::backgroundColourId));

    const auto f = (double) font.getHeight();
    const auto side = (float) juce::jmin (box.getWidth(), height);
    const auto aw = (float) (0.5 * f), ah = (float) (0.3333 * f);
    const auto ax = ((float) box.getWidth() - side) + (side - aw) * 0.5f - (float) (0.1 * f);
    const auto ay = ((float) box.getHeight() - ah) * 0.5f - (float) (0.025 * f);

    juce::Path chevron;
    chevron.addLineSegment ({ ax, ay, ax + aw * 0.5f, ay + ah }, 0.5f);
    chevron.addLineSegment ({ ax + aw * 0.5f, ay + ah, ax + aw, ay }, 0.5f);
    g.setColour (box.findColour (juce::ComboBox::arrowColourId));
    g.strokePath (chevron, juce::PathStrokeType (0.5f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));

    g.setColour (box.findColour (juce::ComboBox::outlineColourId));
    g.drawRect (juce::Rectangle<int> (box.getWidth(), box.getHeight()).toFloat(), 1.0f);
}

void AccentLookAndFeel::drawLinearSlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos,
                                          float minSliderPos, float maxSliderPos, juce::Slider::SliderStyle style,
                                          juce::Slider& slider)
{
    if (isBarStyle (style))
    {
        drawBarSlider (g, x, y, width, height, sliderPos, style == juce::Slider::LinearBarVertical, slider, 2.0f);
        return;
    }

    drawWideThumbTrackSlider (g, x, y, width, height, sliderPos, minSliderPos, maxSliderPos, style, slider);
}
