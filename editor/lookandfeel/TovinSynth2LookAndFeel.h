#pragma once

#include "editor/lookandfeel/FamilyLookAndFeelBase.h"

/** The look shared by the Tovin synthesizer 2.0 and Wendra editors: a grey palette with one
    accent colour, flat square buttons with a thick grey frame, and a small chevron combo box.
    The twins differ only in the accent. */
class AccentLookAndFeel : public FamilyLookAndFeelBase
{
public:
    juce::Font getTextButtonFont (juce::TextButton&, int buttonHeight) override;
    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour, bool isHighlighted,
                               bool isDown) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool isHighlighted, bool isDown) override;

    void drawComboBox (juce::Graphics&, int width, int height, bool isButtonDown, int buttonX, int buttonY, int buttonW,
                       int buttonH, juce::ComboBox&) override;
    /** The box's text keeps left of its arrow's strip, so the chevron never crosses a letter. */
    void positionComboBoxText (juce::ComboBox&, juce::Label&) override;

    juce::Font getLabelFont (juce::Label&) override;

    void drawLinearSlider (juce::Graphics&, int x, int y, int width, int height, float sliderPos, float minSliderPos,
                           float maxSliderPos, juce::Slider::SliderStyle, juce::Slider&) override;

    /** The colour a button paints for its state and given colour. */
    juce::Colour buttonFillColour (const juce::Button&, juce::Colour given, bool isHighlighted, bool isDown) const;

    const juce::Colour accent;
    /** The accent as text on the grey panels: its nearest shade that reads there. */
    const juce::Colour accentInk;

    /** Buttons at least this wide indent their caption by their corner size. */
    static constexpr int narrowButtonWidth = 70;

protected:
    AccentLookAndFeel (juce::uint32 accentColour, juce::uint32 accentInkColour);

    /** The strip at a combo box's right end that holds its arrow: a square in a wide box, a
        quarter of a narrow one. */
    static juce::Rectangle<float> arrowStripOf (const juce::ComboBox&);

    juce::Font fileRowFont (int rowHeight) const override;
    juce::PathStrokeType rotaryArcStroke (float lineWidth) const override;
};

/** The Tovin synthesizer 2.0 editor's look: blue accent. */
class TovinSynth2LookAndFeel : public AccentLookAndFeel
{
public:
    TovinSynth2LookAndFeel()
        : AccentLookAndFeel (0xff1b8ccc, 0xff50b2e8)
    {
    }
};

/** The Wendra editor's look: orange accent. */
class WendraLookAndFeel : public AccentLookAndFeel
{
public:
    WendraLookAndFeel()
        : AccentLookAndFeel (0xfff47b20, 0xfff58d3e)
    {
    }
};
