#pragma once

#include "editor/controls/DetuneTexts.h"
#include "editor/controls/LabelledSlider.h"

/** A coarse pitch offset shown as text: the value text, a second row under it and a caption (the
    name label, "DETUNE" until the page names it), all from a text table. The centre value is the
    unshifted pitch. The family's members, one per instrument look, add their layout, drawing and
    the rules that differ: an Alt reset to the centre and a click step on the halves. A disabled
    control ignores both. */
class DetuneSlider : public LabelledSlider<juce::Slider>
{
public:
    const juce::Label& getSecondLabel() const { return secondLabel; }

    void mouseDown (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;

protected:
    struct Rules
    {
        double centre;
        bool resetsOnAlt;         // an Alt press sets the centre
        double clickStep;         // 0: clicks do not step
        bool releasesToFramework; // a release also ends the framework's drag (else the next press does)
    };

    DetuneSlider (const DetuneTexts& texts, const Rules& rules);

    /** Sets the value, shows its texts and lays the labels out for them. */
    void setValueAndText (double newValue, juce::NotificationType notification);

    struct StateColours
    {
        juce::Colour fill, text, caption;
    };

    /** The colours of the current state, also given to the labels. */
    StateColours applyStateColours();
    /** The colours of a look: the look-and-feel's program colours unless a member keeps its own. */
    virtual StateColours coloursOf (ControlInteraction::Look look) const;

    bool hasSecondText() const { return secondLabel.getText().isNotEmpty(); }

    void sliderValueChanged (juce::Slider*) override;

    juce::Label secondLabel;
    juce::Path incrementArea, decrementArea;
    const DetuneTexts& texts;
    const Rules rules;

private:
    void showTexts();
};
