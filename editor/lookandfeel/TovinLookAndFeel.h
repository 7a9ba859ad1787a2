#pragma once

#include "editor/lookandfeel/LookAndFeelResources.h"
#include "editor/lookandfeel/TovinFlatLook.h"

/** A title-bar button of the Tovin look: a ring in the button's colour, made to stand out from
    the window's background, around a scaled shape (another shape while toggled on). */
class TovinLookAndFeel_DocumentWindowButton : public juce::Button
{
public:
    TovinLookAndFeel_DocumentWindowButton (const juce::String& name, juce::Colour colour, juce::Path normalShape,
                                           juce::Path toggledShape);

    void paintButton (juce::Graphics&, bool isHighlighted, bool isDown) override;

    const juce::Colour colour;
    const juce::Path normalShape, toggledShape;

    /** The disc's fill when the button sits in no resizable window. */
    static constexpr juce::uint32 fallbackBackground = 0xff808080;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TovinLookAndFeel_DocumentWindowButton)
};

/** The first Tovin synthesizer's editor look: navy on white, flat square buttons with a blue
    frame, a keyboard picture behind the scroll bars, bar sliders with a centred ("MID") mode, and
    the framework's older drawing for the menu bar, concertina headers, resizer bars and crosses. */
class TovinLookAndFeel : public TovinFlatLook<juce::LookAndFeel_V4>
{
public:
    TovinLookAndFeel();
    ~TovinLookAndFeel() override;

    void drawScrollbar (juce::Graphics&, juce::ScrollBar&, int x, int y, int width, int height, bool isVertical,
                        int thumbStart, int thumbSize, bool isMouseOver, bool isMouseDown) override;
    int getMinimumScrollbarThumbSize (juce::ScrollBar&) override { return 5; }
    juce::Typeface::Ptr getTypefaceForFont (const juce::Font&) override { return typeface(); }
    juce::Path getCrossShape (float height) override;

    void drawTextEditorOutline (juce::Graphics&, int width, int height, juce::TextEditor&) override;

    void drawPopupMenuBackground (juce::Graphics&, int width, int height) override;
    void drawMenuBarBackground (juce::Graphics&, int width, int height, bool isMouseOverBar,
                                juce::MenuBarComponent&) override;

    void drawLinearSlider (juce::Graphics&, int x, int y, int width, int height, float sliderPos, float minSliderPos,
                           float maxSliderPos, juce::Slider::SliderStyle, juce::Slider&) override;

    juce::Button* createDocumentWindowButton (int buttonType) override;

    void drawTableHeaderBackground (juce::Graphics&, juce::TableHeaderComponent&) override;
    void drawConcertinaPanelHeader (juce::Graphics&, const juce::Rectangle<int>& area, bool isMouseOver,
                                    bool isMouseDown, juce::ConcertinaPanel&, juce::Component& panel) override;
    void drawStretchableLayoutResizerBar (juce::Graphics&, int width, int height, bool isVerticalBar, bool isMouseOver,
                                          bool isMouseDragging) override;

    juce::Colour buttonFillColour (const juce::Button&, juce::Colour given, bool isHighlighted,
                                   bool isDown) const override;

    // The palette the colour table and the drawing are made from.
    static constexpr juce::uint32 navy = 0xff001c2d, darkNavy = 0xff04283d, blue = 0xff005586;

protected:
    juce::Colour buttonFrameColour() const override { return juce::Colour (blue); }

private:
    const LookAndFeelResources::TypefaceSource typeface;
    // The older framework look whose drawing some operations keep.
    juce::LookAndFeel_V3 classic;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TovinLookAndFeel)
};
