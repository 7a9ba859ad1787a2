#pragma once

#include "editor/lookandfeel/FamilyLookAndFeelBase.h"

/** The drawing the Zelka and Dravik look-and-feels share beyond the family base: rounded
    buttons that square off on connected edges, labels at their own height, a chevron combo box and
    thin track sliders. The twins supply their colour table and the few colour rules that differ. */
class ZelkaFamilyLookAndFeel : public FamilyLookAndFeelBase
{
public:
    /** The family font; a caption of one letter ("X", "+") takes the heavy face at any height: a
        lone glyph has no neighbours to read by, and the light face's strokes read fainter than its
        ink. */
    juce::Font getTextButtonFont (juce::TextButton&, int) override;
    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour, bool isHighlighted,
                               bool isDown) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool isHighlighted, bool isDown) override;

    void drawComboBox (juce::Graphics&, int width, int height, bool isButtonDown, int buttonX, int buttonY, int buttonW,
                       int buttonH, juce::ComboBox&) override;
    void positionComboBoxText (juce::ComboBox&, juce::Label&) override;

    juce::Font getLabelFont (juce::Label&) override { return textFont (font.getHeight()); }

    void drawLinearSlider (juce::Graphics&, int x, int y, int width, int height, float sliderPos, float minSliderPos,
                           float maxSliderPos, juce::Slider::SliderStyle, juce::Slider&) override;
    int getSliderThumbRadius (juce::Slider&) override { return 5; }

    /** The colour a button paints for its state and given colour. */
    virtual juce::Colour buttonFillColour (const juce::Button&, juce::Colour given, bool isHighlighted,
                                           bool isDown) const = 0;

protected:
    ZelkaFamilyLookAndFeel();

    juce::Font labelTextFont (juce::Label& label) override;
    /** The family font at `height`; small text takes the heavy face, whose strokes still reach
        their ink where the light face's cover no pixel whole and read far fainter. */
    juce::Font textFont (float height) const;
    juce::Font fileRowFont (int rowHeight) const override;
    juce::PathStrokeType rotaryArcStroke (float lineWidth) const override;

    virtual juce::Colour buttonOutlineColour (const juce::Button&) const = 0;
    virtual juce::Colour sliderTrackColour (const juce::Slider&) const = 0;
    virtual juce::Colour sliderValueColour (const juce::Slider&) const = 0;
};

/** The look of the Zelka editors: slate blue-grey on a warm off-white ink. */
class ZelkaLookAndFeel : public ZelkaFamilyLookAndFeel
{
public:
    ZelkaLookAndFeel();

    juce::Colour buttonFillColour (const juce::Button&, juce::Colour given, bool isHighlighted,
                                   bool isDown) const override;

protected:
    juce::Colour buttonOutlineColour (const juce::Button&) const override;
    juce::Colour sliderTrackColour (const juce::Slider&) const override;
    juce::Colour sliderValueColour (const juce::Slider&) const override;
};

/** The look of the Dravik editors: deep blue on black. */
class DravikLookAndFeel : public ZelkaFamilyLookAndFeel
{
public:
    DravikLookAndFeel();

    juce::Colour buttonFillColour (const juce::Button&, juce::Colour given, bool isHighlighted,
                                   bool isDown) const override;

    // The palette the table and the mixed preset-slot colours are made from.
    static constexpr juce::uint32 baseTextColour = 0xfff7e7dd, baseFillColour = 0xff205a8d, baseDarkColour = 0xff1c3f88,
                                  baseGreyColour = 0xff272727, baseBlackColour = 0xff000000,
                                  baseFillAltColour = 0xff1f548c;

protected:
    juce::Colour buttonOutlineColour (const juce::Button&) const override;
    juce::Colour sliderTrackColour (const juce::Slider&) const override;
    juce::Colour sliderValueColour (const juce::Slider&) const override;
};

/** A live page's look: its base with a label font of a fixed height under the given face name. */
template <typename Base>
class LiveSectionLookAndFeel : public Base
{
public:
    explicit LiveSectionLookAndFeel (const char* fontName)
        : labelFontName (fontName)
    {
    }

    juce::Font getLabelFont (juce::Label&) override
    {
        return juce::Font (labelFontName, labelFontHeight, juce::Font::plain);
    }

    const float labelFontHeight = 15.0f;

private:
    const juce::String labelFontName;
};

class ZelkaLiveSectionLookAndFeel : public LiveSectionLookAndFeel<ZelkaLookAndFeel>
{
public:
    ZelkaLiveSectionLookAndFeel()
        : LiveSectionLookAndFeel ("ZelkaFont")
    {
    }
};

class DravikLiveSectionLookAndFeel : public LiveSectionLookAndFeel<DravikLookAndFeel>
{
public:
    DravikLiveSectionLookAndFeel()
        : LiveSectionLookAndFeel ("DravikFont")
    {
    }
};

class Dravik5SLiveSectionLookAndFeel : public LiveSectionLookAndFeel<DravikLookAndFeel>
{
public:
    Dravik5SLiveSectionLookAndFeel()
        : LiveSectionLookAndFeel ("DravikFont")
    {
    }
};

class Zelka5SLiveSectionLookAndFeel : public LiveSectionLookAndFeel<DravikLookAndFeel>
{
public:
    Zelka5SLiveSectionLookAndFeel()
        : LiveSectionLookAndFeel ("DravikFont")
    {
    }
};
