#pragma once

#include "editor/lookandfeel/FamilyLookAndFeelBase.h"
#include "editor/lookandfeel/TovinFlatLook.h"

/** The rhythm machine's editor look: orange on near-black greys, the Tovin look's flat buttons,
    combo box and popup rows, the program's file-browser rows, a framed dial with a bipolar value
    arc, and bar sliders with a centred ("MID") mode. Scroll bars, the popup-menu font and the
    combo-box text placement stay the framework's. */
class TovinRhythmLookAndFeel : public TovinFlatLook<FamilyLookAndFeelBase>
{
public:
    TovinRhythmLookAndFeel();

    juce::Colour buttonFillColour (const juce::Button&, juce::Colour given, bool isHighlighted,
                                   bool isDown) const override;

    void drawScrollbar (juce::Graphics&, juce::ScrollBar&, int x, int y, int width, int height, bool isVertical,
                        int thumbStart, int thumbSize, bool isMouseOver, bool isMouseDown) override;
    juce::Font getPopupMenuFont() override;
    void getIdealPopupMenuItemSize (const juce::String& text, bool isSeparator, int standardHeight, int& idealWidth,
                                    int& idealHeight) override;
    void positionComboBoxText (juce::ComboBox&, juce::Label&) override;

    void layoutFileBrowserComponent (juce::FileBrowserComponent&, juce::DirectoryContentsDisplayComponent*,
                                     juce::FilePreviewComponent*, juce::ComboBox* currentPathBox,
                                     juce::TextEditor* filenameBox, juce::Button* goUpButton) override;

    void drawLinearSlider (juce::Graphics&, int x, int y, int width, int height, float sliderPos, float minSliderPos,
                           float maxSliderPos, juce::Slider::SliderStyle, juce::Slider&) override;

    static constexpr juce::uint32 orange = 0xfff47b20, panel = 0xff1a1a1a, panelOver = 0xff2a2a2a, frame = 0xff404040;

protected:
    juce::Colour buttonFrameColour() const override;
    juce::Font fileRowFont (int rowHeight) const override;
    juce::PathStrokeType rotaryArcStroke (float lineWidth) const override;
};
