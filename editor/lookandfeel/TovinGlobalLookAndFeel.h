/*
 * Declares the overrides through which the framework asks for fonts and has widgets drawn. Drawing
 * reads its colours mainly from the IDs set in the constructor, and typeface requests are answered
 * from a member that lives as long as the look. Components can steer two details without
 * subclassing: a label through its name and a vertical bar slider through its component ID.
 */
#pragma once

#include "editor/lookandfeel/NamedTypefaces.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** The application-wide look-and-feel, installed as the framework's default in the standalone: a
    flat dark grey theme whose fonts find their embedded typeface by name through NamedTypefaces,
    so any component can ask for a family's face by naming it in a font. */
class TovinGlobalLookAndFeel : public juce::LookAndFeel_V4
{
public:
    TovinGlobalLookAndFeel();
    ~TovinGlobalLookAndFeel() override;

    juce::Typeface::Ptr getTypefaceForFont (const juce::Font& font) override;

    juce::Font getPopupMenuFont() override;
    juce::Font getComboBoxFont (juce::ComboBox& box) override;
    juce::Font getTextButtonFont (juce::TextButton& button, int buttonHeight) override;
    /* Picks the height by the label's name and disregards the font set on the label. */
    juce::Font getLabelFont (juce::Label& label) override;

    void drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& backgroundColour,
                               bool isMouseOver, bool isButtonDown) override;
    /* Takes its font from getTextButtonFont, so an override of that also changes the caption drawn
       here. */
    void drawButtonText (juce::Graphics& g, juce::TextButton& button, bool isMouseOver, bool isButtonDown) override;

    void drawComboBox (juce::Graphics& g, int width, int height, bool isButtonDown, int buttonX, int buttonY,
                       int buttonW, int buttonH, juce::ComboBox& box) override;

    void drawPopupMenuBackground (juce::Graphics& g, int width, int height) override;
    void drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area, bool isSeparator, bool isActive,
                            bool isHighlighted, bool isTicked, bool hasSubMenu, const juce::String& text,
                            const juce::String& shortcutKeyText, const juce::Drawable* icon,
                            const juce::Colour* textColour) override;

    /* Draws the bar styles itself and passes the others to drawLinearSliderBackground and the
       inherited thumb drawing. */
    void drawLinearSlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos, float minSliderPos,
                           float maxSliderPos, juce::Slider::SliderStyle style, juce::Slider& slider) override;
    void drawLinearSliderBackground (juce::Graphics& g, int x, int y, int width, int height, float sliderPos,
                                     float minSliderPos, float maxSliderPos, juce::Slider::SliderStyle style,
                                     juce::Slider& slider) override;

    void drawResizableFrame (juce::Graphics& g, int width, int height, const juce::BorderSize<int>& border) override;

    /* Equal width and height select the orbit animation; otherwise a negative progress leaves the
       bar empty. */
    void drawProgressBar (juce::Graphics& g, juce::ProgressBar& bar, int width, int height, double progress,
                          const juce::String& textToShow) override;

    /** The colour a text button paints for its state and given colour. */
    static juce::Colour buttonFillColour (juce::Colour given, bool toggledOn, bool isMouseOver, bool isButtonDown);

    /* In pixels, and used for popup, combo box, button and label text alike. */
    static constexpr float standardFontHeight = 16.0f;
    static constexpr float infoHeaderFontHeight = 19.0f;

private:
    /* Reads the clock at each call, so it moves only as often as the bar is repainted. */
    void drawOrbitAnimation (juce::Graphics& g, juce::ProgressBar& bar, int width, int height);

    NamedTypefaces typefaces;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TovinGlobalLookAndFeel)
};
