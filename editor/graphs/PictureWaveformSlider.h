#pragma once

#include "editor/controls/FramedTextSlider.h"

/** A knob of the Tovin synthesizer 2.0 and Wendra oscillator and LFO pages that selects a wave
    or an LFO shape (0 to 127) and shows it as an embedded picture in the middle of a ring: the
    picture, a mask drawn in its colour, fills the circle inside the ring. A click on the left or
    right half steps the value down or up, dragging turns it, an Alt press resets it to 0 (neither
    while it or a parent is disabled); it never sends anything. The value's name is kept but given
    no place: the picture and the name label identify the wave. The twins name the pictures. */
class PictureWaveformSlider : public FramedTextSlider
{
public:
    /** The value name's font height as a share of the knob's height. */
    void setLabelFontScale (double scale) { setValueTextHeight (scale); }
    /** Puts the name of value `index` at that index (a gap fills with empty names; negative
        indexes are ignored). */
    void setValueName (int index, const juce::String& name) { setTextForValue (index, name); }
    /** Sets the value with the notification and the value label to the rounded value's name. */
    void setValueShowingName (double value, juce::NotificationType notification)
    {
        setValueAndText (value, notification);
    }

    /** The resource name of the picture that the current value shows. */
    virtual juce::String pictureName() const = 0;

    void paint (juce::Graphics&) override;

protected:
    /** Where the knob and the name label go, as shares of the width and height. */
    struct Layout
    {
        float knobSideMargin, knobTop;
        double nameFontHeight;
        double nameX, nameY, nameWidth, nameHeight;
        bool nameAreaTruncated; // the name area's edges cut to whole pixels (else rounded)
    };

    static constexpr Layout standardLayout { 0.07f, 0.2f, 0.1, 0.05, 0.04, 0.9, 0.15, false };
    static constexpr Layout lfoLayout { 0.13f, 0.3f, 0.15, 0.05, 0.07, 0.9, 0.2, true };

    PictureWaveformSlider (const Layout& layout, juce::RectanglePlacement picturePlacement);

private:
    using FramedTextSlider::hideNameLabel;
    using FramedTextSlider::setValueTextHeight;

    std::pair<juce::Rectangle<int>, juce::Rectangle<int>> valueAndNameBounds() const override;

    const Layout layout;
    const juce::RectanglePlacement placement;
};
