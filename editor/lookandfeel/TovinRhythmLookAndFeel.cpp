/*
 * Gives the shared flat look its orange and dark-grey palette and settles, operation by operation,
 * whose drawing is used. The constructor hands the style, typeface and font name to the base and
 * then writes one colour table. Buttons depend on the same constants: buttonFillColour recognises
 * the panel grey and the orange by exact value and shades for the mouse, while buttonFrameColour
 * looks its line up by id. The remaining overrides either name the framework class directly,
 * passing over the bases in between, or hand their arguments to shared helpers with this look's
 * own settings.
 */
#include "editor/lookandfeel/TovinRhythmLookAndFeel.h"

#include "editor/colours/AppColourIds.h"
#include "editor/lookandfeel/LookAndFeelResources.h"

namespace
{
using namespace juce;
using namespace AppColourIds;

// Short names for the class's public colours, all written as 0xAARRGGBB. Taking them from the
// class keeps the table and the comparisons in buttonFillColour on the same values.
constexpr uint32 rhythmOrange = TovinRhythmLookAndFeel::orange, rhythmPanel = TovinRhythmLookAndFeel::panel,
                 rhythmPanelOver = TovinRhythmLookAndFeel::panelOver, rhythmFrame = TovinRhythmLookAndFeel::frame,
                 rhythmWhite = 0xffffffff, rhythmBlack = 0xff000000;
// White reads at under 3:1 on the orange; text on an orange fill takes the darkest panel grey.
constexpr uint32 inkOnOrange = rhythmPanel;

// A compile-time constant, so it is ready before any constructor passes it to the base, even for a
// look created during static initialisation.
constexpr TovinFlatStyle rhythmStyle { 15.0f, 1.7f, 0.2f, 0.25f, true };

// Pairs each colour id with its value for this look. The "on" and "on, mouse over" ids share the
// orange, which matches buttonFillColour leaving toggled buttons unshaded.
void applyRhythmColours (LookAndFeel& laf)
{
    // Slider::trackColourId spells the orange out with alpha 0x30 (48 of 255, about 19%), so it
    // does not follow a change to the orange constant and has to be edited with it.
    // TextButton::buttonColourId has to stay equal to the panel grey for buttonFillColour to take
    // its panel branch.
    applyColourTable (laf, {
                               { TreeView::selectedItemBackgroundColourId, 0xfff0f0f0 },
                               { TextButton::buttonColourId, rhythmPanel },
                               { TextButton::buttonOnColourId, rhythmOrange },
                               { TextButton::textColourOffId, rhythmWhite },
                               { TextButton::textColourOnId, inkOnOrange },
                               { ComboBox::buttonColourId, rhythmPanel },
                               { TextEditor::outlineColourId, rhythmFrame },
                               { TabbedButtonBar::tabOutlineColourId, 0x66000000 },
                               { TabbedComponent::outlineColourId, 0x66000000 },
                               { Slider::backgroundColourId, rhythmPanel },
                               { Slider::trackColourId, 0x30f47b20 },
                               { Slider::thumbColourId, rhythmWhite },
                               { Slider::rotarySliderOutlineColourId, rhythmFrame },
                               { Slider::rotarySliderFillColourId, rhythmOrange },
                               { Slider::textBoxOutlineColourId, 0x00000000 },
                               { Slider::textBoxTextColourId, rhythmBlack },
                               { Slider::textBoxBackgroundColourId, rhythmBlack },
                               { Slider::textBoxHighlightColourId, rhythmFrame },
                               { BubbleComponent::backgroundColourId, 0xeeeeeedd },
                               { ScrollBar::thumbColourId, rhythmPanel },
                               { PopupMenu::backgroundColourId, rhythmPanel },
                               { PopupMenu::textColourId, rhythmWhite },
                               { PopupMenu::headerTextColourId, rhythmWhite },
                               { PopupMenu::highlightedTextColourId, rhythmWhite },
                               { PopupMenu::highlightedBackgroundColourId, rhythmPanelOver },
                               { ComboBox::outlineColourId, rhythmFrame },
                               { ComboBox::backgroundColourId, rhythmPanel },
                               { ComboBox::textColourId, rhythmWhite },
                               { ComboBox::arrowColourId, rhythmWhite },
                               { DirectoryContentsDisplayComponent::highlightColourId, rhythmOrange },
                               { DirectoryContentsDisplayComponent::textColourId, rhythmWhite },
                               { ListBox::backgroundColourId, rhythmBlack },
                               { ListBox::outlineColourId, rhythmFrame },
                               { ListBox::textColourId, rhythmWhite },
                               { Label::backgroundColourId, rhythmBlack },
                               { Label::textColourId, rhythmWhite },
                               { Label::textWhenEditingColourId, rhythmWhite },
                               { Label::backgroundWhenEditingColourId, rhythmPanel },
                               { Label::outlineColourId, rhythmFrame },
                               { Label::outlineWhenEditingColourId, rhythmFrame },
                               { TextEditor::highlightColourId, rhythmFrame },
                               { TextEditor::highlightedTextColourId, 0xfff0f0f0 },
                               { TextEditor::backgroundColourId, rhythmBlack },
                               { TextEditor::textColourId, rhythmWhite },
                               { buttonOffColourId, rhythmPanel },
                               { buttonOffOverColourId, rhythmPanelOver },
                               { buttonOnColourId, rhythmOrange },
                               { buttonOnOverColourId, rhythmOrange },
                               { buttonOffInkColourId, rhythmWhite },
                               { buttonOffOverInkColourId, rhythmWhite },
                               { buttonOnInkColourId, inkOnOrange },
                               { buttonOnOverInkColourId, inkOnOrange },
                               { frameLineColourId, rhythmFrame },
                               { boxColourId, rhythmPanel },
                               { boxOverColourId, rhythmPanelOver },
                               { boxActiveColourId, rhythmOrange },
                               { boxTextColourId, rhythmWhite },
                               { boxOverTextColourId, rhythmWhite },
                               { boxActiveTextColourId, inkOnOrange },
                               { boxNameTextColourId, rhythmWhite },
                               { editorBackgroundColourId, rhythmWhite },
                               { ScrollBar::backgroundColourId, 0x00000000 },
                               { ScrollBar::trackColourId, rhythmPanel },
                               { AlertWindow::backgroundColourId, rhythmBlack },
                           });
}
} // namespace

TovinRhythmLookAndFeel::TovinRhythmLookAndFeel()
    : TovinFlatLook (rhythmStyle, LookAndFeelResources::displayTypeface, fontName)
{
    // Has to run after the base constructors: the framework look fills in its own default colours
    // while it is constructed, and the later value for an id wins.
    applyRhythmColours (*this);
}

// Picks the fill from the given colour and the mouse state, comparing whole ARGB values, so a
// panel grey with another alpha does not count as the panel. For the panel 0xff1a1a1a, mouse over
// gives 0xff2a2a2a and pressed gives black; for any other colour that reaches the shading, mouse
// over gives 0xff1a1a1a and pressed 0xff2a2a2a.
juce::Colour TovinRhythmLookAndFeel::buttonFillColour (const juce::Button& button, juce::Colour given,
                                                       bool isHighlighted, bool isDown) const
{
    // Transparent and orange buttons are drawn as given, like any toggled-on button.
    if (button.getToggleState() || given == juce::Colour (0x00000000) || given == juce::Colour (rhythmOrange))
        return given;

    const auto isPanel = given == juce::Colour (rhythmPanel);
    // Tested before the highlight because a pressed button normally has the mouse over it as well;
    // the other way round, the pressed shade would hardly ever show.
    if (isDown)
        return juce::Colour (isPanel ? rhythmBlack : rhythmPanelOver);
    if (isHighlighted)
        return juce::Colour (isPanel ? rhythmPanelOver : rhythmPanel);
    return given;
}

// Looked up at each call rather than taken from the constant, so a later setColour on this look
// for that id also changes the button frames.
juce::Colour TovinRhythmLookAndFeel::buttonFrameColour() const { return findColour (frameLineColourId); }

void TovinRhythmLookAndFeel::drawScrollbar (juce::Graphics& g, juce::ScrollBar& bar, int x, int y, int width,
                                            int height, bool isVertical, int thumbStart, int thumbSize,
                                            bool isMouseOver, bool isMouseDown)
{
    // The qualified name makes this a direct call to the framework's version. Without it the call
    // would come straight back here and recurse without end.
    juce::LookAndFeel_V4::drawScrollbar (g, bar, x, y, width, height, isVertical, thumbStart, thumbSize, isMouseOver,
                                         isMouseDown);
}

// Belongs with getIdealPopupMenuItemSize below: the framework measures item text with this font,
// so the two should keep coming from the same place or rows may not fit their text.
juce::Font TovinRhythmLookAndFeel::getPopupMenuFont() { return juce::LookAndFeel_V4::getPopupMenuFont(); }

// The ideal width and height are outputs, filled in by the framework's version for both text rows
// and separators.
void TovinRhythmLookAndFeel::getIdealPopupMenuItemSize (const juce::String& text, bool isSeparator, int standardHeight,
                                                        int& idealWidth, int& idealHeight)
{
    juce::LookAndFeel_V4::getIdealPopupMenuItemSize (text, isSeparator, standardHeight, idealWidth, idealHeight);
}

void TovinRhythmLookAndFeel::positionComboBoxText (juce::ComboBox& box, juce::Label& label)
{
    // The framework's version sets the label's bounds and also its font, so both come from there
    // and any placement done by a base in between is skipped.
    juce::LookAndFeel_V4::positionComboBoxText (box, label);
}

void TovinRhythmLookAndFeel::layoutFileBrowserComponent (juce::FileBrowserComponent& browser,
                                                         juce::DirectoryContentsDisplayComponent* list,
                                                         juce::FilePreviewComponent* preview,
                                                         juce::ComboBox* currentPathBox, juce::TextEditor* filenameBox,
                                                         juce::Button* goUpButton)
{
    // The preview pointer is null when the browser was made without a preview component; the
    // pointers are passed on just as they come.
    layoutFileBrowserStrips (browser, list, preview, currentPathBox, filenameBox, goUpButton, 6);
}

void TovinRhythmLookAndFeel::drawLinearSlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos,
                                               float minSliderPos, float maxSliderPos,
                                               juce::Slider::SliderStyle sliderStyle, juce::Slider& slider)
{
    // Bar styles carry one value, so their drawer gets only sliderPos; the other drawer also needs
    // the minimum and maximum positions for two- and three-value sliders. The bar's frame is named
    // by colour id, here the rotary outline, which the table sets to the frame grey, whereas the
    // text-box outline id is fully transparent in this look.
    if (isBarStyle (sliderStyle))
        drawBarSlider (g, x, y, width, height, sliderPos, sliderStyle == juce::Slider::LinearBarVertical, slider,
                       BarFrame { juce::Slider::rotarySliderOutlineColourId, 1.0f, 2.0f, false });
    else
        drawWideThumbTrackSlider (g, x, y, width, height, sliderPos, minSliderPos, maxSliderPos, sliderStyle, slider);
}

juce::Font TovinRhythmLookAndFeel::fileRowFont (int rowHeight) const
{
    // Half the row height without rounding: a 25-pixel row gives 12.5. No typeface is named, so
    // the font asks for the default sans-serif face.
    return juce::Font ((float) rowHeight * 0.5f, juce::Font::plain);
}

juce::PathStrokeType TovinRhythmLookAndFeel::rotaryArcStroke (float lineWidth) const
{
    // Rounded caps reach half the line width past each end of the arc, so a width of 4 adds 2
    // pixels at both ends.
    return { lineWidth, juce::PathStrokeType::curved, juce::PathStrokeType::rounded };
}
