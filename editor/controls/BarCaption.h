#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** A caption that lies over a bar slider and lets clicks through to it. Its text is drawn over a
    narrow halo in the bar's background colour, so the bar's value line passes behind the letters
    instead of striking through them, and stays visible above and below them. */
class BarCaption : public juce::Label
{
public:
    BarCaption (const juce::String& text, const juce::Slider& bar);

    void paint (juce::Graphics& g) override;

    /** Stamps a halo in `colour` around the text the look draws for `label`, in the label's
        coordinates; the text itself goes over it afterwards. */
    static void drawHalo (juce::Graphics& g, juce::Label& label, juce::Colour colour);

    /** How far the halo reaches beyond the letters, in pixels. */
    static constexpr int haloRadius = 2;

private:
    const juce::Slider& bar;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BarCaption)
};

/** A bar slider that shows its value over itself in its own text box: the text is drawn over the
    header bar captions' halo in the bar's background colour, so the value line passes behind the
    letters and never reads as one of them ("1|20"). */
class ValueBar : public juce::Slider
{
public:
    ValueBar();

    void paint (juce::Graphics& g) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ValueBar)
};
