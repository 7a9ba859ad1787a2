#pragma once

#include "editor/controls/ControlInteraction.h"

/** The circular performance control of the first Tovin synthesizer's live page. It edits one of
    two parameters at a time, the primary or the alternate, and shows both values as concentric
    rings (outer primary, inner alternate), the edited one in full colour. The page pushes both
    values from the instrument and switches the pair from a button. */
class TovinLivePageSlider : public juce::Slider, private juce::Slider::Listener
{
public:
    TovinLivePageSlider (juce::String primaryName, juce::String alternateName, juce::Image primaryImage,
                         juce::Image alternateImage);
    ~TovinLivePageSlider() override;

    /** Chooses the pair to edit; the slider takes its stored value without notification. */
    void setAlternateMode (bool alternate);
    void setPrimaryValue (double value);
    void setAlternateValue (double value);
    void setPrimaryName (juce::String name);
    /** Replaces the primary icon. */
    void setImage (juce::Image image);

    bool isAlternateMode() const { return alternateMode; }
    double getPrimaryValue() const { return primaryValue; }
    double getAlternateValue() const { return alternateValue; }
    const juce::Label& getNameLabel() const { return nameLabel; }
    const juce::Label& getValueLabel() const { return valueLabel; }
    const ControlInteraction::PointerFlags& getPointerFlags() const { return flags; }
    /** The strip the name is drawn in, right above the dial. */
    juce::Rectangle<float> getNameArea() const;
    /** The square the icon and the rings are drawn in: under the name, as large as the control's
        width and the rest of its height allow. */
    juce::Rectangle<float> getDialArea() const;
    /** The circle at the dial's centre that frames the icon's glyph. */
    juce::Rectangle<float> getGlyphArea() const;

    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    void resized() override;

    /** Fixed colours: background and text (also the edited ring) per look, the frame and the ring
        of the pair not being edited. */
    static constexpr ControlInteraction::ByLook<juce::uint32> backgroundColours { 0xff04283d, 0xff001c2d, 0xff001c2d },
        textColours { 0xffffffff, 0xffffffff, 0xffffffff };
    static constexpr juce::uint32 frameColour = 0xff005586, inactiveRingColour = 0x50ffffff;

private:
    void sliderValueChanged (juce::Slider*) override;
    void showValue (double value);
    double& editedValue() { return alternateMode ? alternateValue : primaryValue; }

    juce::Label nameLabel, valueLabel;
    juce::String primaryName, alternateName;
    juce::Image primaryImage, alternateImage;
    double primaryValue = 0.0, alternateValue = 0.0;
    const double valueTextHeight = 0.15;                          // of the dial's side
    static constexpr float nameShare = 0.18f, glyphShare = 0.36f; // of the height; of the dial's side
    bool alternateMode = false;
    ControlInteraction::PointerFlags flags;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TovinLivePageSlider)
};
