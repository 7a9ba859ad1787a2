#include "editor/lookandfeel/TovinRhythmLookAndFeel.h"

#include "editor/colours/AppColourIds.h"
#include "editor/lookandfeel/LookAndFeelResources.h"

namespace
{
using namespace juce;
using namespace AppColourIds;

constexpr uint32 orange = TovinRhythmLookAndFeel::orange, panel = TovinRhythmLookAndFeel::panel,
                 panelOver = TovinRhythmLookAndFeel::panelOver, frame = TovinRhythmLookAndFeel::frame,
                 white = 0xffffffff, black = 0xff000000;

constexpr TovinFlatStyle rhythmStyle { 15.0f, 1.7f, 0.2f, 0.25f, true };

void applyRhythmColours (LookAndFeel& laf)
{
    applyColourTable (laf, {
                               { TreeView::selectedItemBackgroundColourId, 0xfff0f0f0 },
                               { TextButton::buttonColourId, panel },
                               { TextButton::buttonOnColourId, orange },
                               { TextButton::textColourOffId, white },
                               { TextButton::textColourOnId, white },
                               { ComboBox::buttonColourId, panel },
                               { TextEditor::outlineColourId, frame },
                               { TabbedButtonBar::tabOutlineColourId, 0x66000000 },
                               { TabbedComponent::outlineColourId, 0x66000000 },
                               { Slider::backgroundColourId, panel },
                               { Slider::trackColourId, 0x30f47b20 },
                               { Slider::thumbColourId, white },
                               { Slider::rotarySliderOutlineColourId, frame },
                               { Slider::rotarySliderFillColourId, orange },
                               { Slider::textBoxOutlineColourId, 0x00000000 },
                               { Slider::textBoxTextColourId, black },
                               { Slider::textBoxBackgroundColourId, black },
                               { Slider::textBoxHighlightColourId, frame },
                               { BubbleComponent::backgroundColourId, 0xeeeeeedd },
                               { ScrollBar::thumbColourId, panel },
                               { PopupMenu::backgroundColourId, panel },
                               { PopupMenu::textColourId, white },
                               { PopupMenu::headerTextColourId, white },
                               { PopupMenu::highlightedTextColourId, white },
                               { PopupMenu::highlightedBackgroundColourId, panelOver },
                               { ComboBox::outlineColourId, frame },
                               { ComboBox::backgroundColourId, panel },
                               { ComboBox::textColourId, white },
                               { ComboBox::arrowColourId, white },
                               { DirectoryContentsDisplayComponent::highlightColourId, orange },
                               { DirectoryContentsDisplayComponent::textColourId, white },
                               { ListBox::backgroundColourId, black },
                               { ListBox::outlineColourId, frame },
                               { ListBox::textColourId, white },
                               { Label::backgroundColourId, black },
                               { Label::textColourId, white },
                               { Label::textWhenEditingColourId, white },
                               { Label::backgroundWhenEditingColourId, panel },
                               { Label::outlineColourId, frame },
                               { Label::outlineWhenEditingColourId, frame },
                               { TextEditor::highlightColourId, frame },
                               { TextEditor::highlightedTextColourId, 0xfff0f0f0 },
                               { TextEditor::backgroundColourId, black },
                               { TextEditor::textColourId, white },
                               { buttonOffColourId, panel },
                               { buttonOffOverColourId, panelOver },
                               { buttonOnColourId, orange },
                               { buttonOnOverColourId, orange },
                               { buttonOffInkColourId, white },
                               { buttonOffOverInkColourId, white },
                               { buttonOnInkColourId, white },
                               { buttonOnOverInkColourId, white },
                               { frameLineColourId, frame },
                               { boxColourId, panel },
                               { boxOverColourId, panelOver },
                               { boxActiveColourId, orange },
                               { boxTextColourId, white },
                               { boxOverTextColourId, white },
                               { boxActiveTextColourId, white },
                               { boxNameTextColourId, white },
                               { editorBackgroundColourId, white },
                               { ScrollBar::backgroundColourId, 0x00000000 },
                               { ScrollBar::trackColourId, panel },
                               { AlertWindow::backgroundColourId, black },
                           });
}
} // namespace

TovinRhythmLookAndFeel::TovinRhythmLookAndFeel()
    : TovinFlatLook (rhythmStyle, LookAndFeelResources::displayTypeface(), fontName)
{
    applyRhythmColours (*this);
}

juce::Colour TovinRhythmLookAndFeel::buttonFillColour (const juce::Button& button, juce::Colour given,
                                                       bool isHighlighted, bool isDown) const
{
    // Transparent and orange buttons are drawn as given, like any toggled-on button.
    if (button.getToggleState() || given == juce::Colour (0x00000000) || given == juce::Colour (orange))
        return given;

    const auto isPanel = given == juce::Colour (panel);
    if (isDown)
        return juce::Colour (isPanel ? black : panelOver);
    if (isHighlighted)
        return juce::Colour (isPanel ? panelOver : panel);
    return given;
}

juce::Colour TovinRhythmLookAndFeel::buttonFrameColour() const { return findColour (frameLineColourId); }

void TovinRhythmLookAndFeel::drawScrollbar (juce::Graphics& g, juce::ScrollBar& bar, int x, int y, int width,
                                            int height, bool isVertical, int thumbStart, int thumbSize,
                                            bool isMouseOver, bool isMouseDown)
{
    juce::LookAndFeel_V4::drawScrollbar (g, bar, x, y, width, height, isVertical, thumbStart, thumbSize, isMouseOver,
                                         isMouseDown);
}

juce::Font TovinRhythmLookAndFeel::getPopupMenuFont() { return juce::LookAndFeel_V4::getPopupMenuFont(); }

void TovinRhythmLookAndFeel::getIdealPopupMenuItemSize (const juce::String& text, bool isSeparator, int standardHeight,
                                                        int& idealWidth, int& idealHeight)
{
    juce::LookAndFeel_V4::getIdealPopupMenuItemSize (text, isSeparator, standardHeight, idealWidth, idealHeight);
}

void TovinRhythmLookAndFeel::positionComboBoxText (juce::ComboBox& box, juce::Label& label)
{
    juce::LookAndFeel_V4::positionComboBoxText (box, label);
}

void TovinRhythmLookAndFeel::layoutFileBrowserComponent (juce::FileBrowserComponent& browser,
                                                         juce::DirectoryContentsDisplayComponent* list,
                                                         juce::FilePreviewComponent* preview,
                                                         juce::ComboBox* currentPathBox, juce::TextEditor* filenameBox,
                                                         juce::Button* goUpButton)
{
    layoutFileBrowserStrips (browser, list, preview, currentPathBox, filenameBox, goUpButton, 6);
}

void TovinRhythmLookAndFeel::drawLinearSlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos,
                                               float minSliderPos, float maxSliderPos,
                                               juce::Slider::SliderStyle sliderStyle, juce::Slider& slider)
{
    if (isBarStyle (sliderStyle))
        drawBarSlider (g, x, y, width, height, sliderPos, sliderStyle == juce::Slider::LinearBarVertical, slider,
                       BarFrame { juce::Slider::rotarySliderOutlineColourId, 1.0f, 2.0f, false });
    else
        drawWideThumbTrackSlider (g, x, y, width, height, sliderPos, minSliderPos, maxSliderPos, sliderStyle, slider);
}

juce::Font TovinRhythmLookAndFeel::fileRowFont (int rowHeight) const
{
    return juce::Font ((float) rowHeight * 0.5f, juce::Font::plain);
}

juce::PathStrokeType TovinRhythmLookAndFeel::rotaryArcStroke (float lineWidth) const
{
    return { lineWidth, juce::PathStrokeType::curved, juce::PathStrokeType::rounded };
}
