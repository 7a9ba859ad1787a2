#pragma once

#include "editor/controls/BoxSlider.h"
#include "editor/graphs/GraphKnobs.h"

/** What the two knob-bound filter pictures (the Zelka 8 response graph and the Tovin schematic
    graph) do alike: they follow the page's cutoff, resonance and morph knobs, turn a press or
    drag into new cutoff (across) and resonance (up) values that they send themselves, and step
    morph by one per wheel event. A value sent here then goes into its knob without a notice, so
    the page does not send it a second time. */
class KnobFilterGraph : public juce::Component, public juce::Slider::Listener, public juce::Timer
{
public:
    ~KnobFilterGraph() override;

    void setCutoffSlider (BoxSlider* slider);
    void setResonanceSlider (BoxSlider* slider);
    void setMorphSlider (BoxSlider* slider);

    /** Reads the attached knobs (truncated) after the page applied an incoming value and
        repaints; the picture is rebuilt once, when next painted or read, however many values came
        in between. */
    void refreshFromSliders();

    /** Rebuilds the picture from the values; nothing happens (the old picture stays) until both
        the cutoff and the resonance knob are attached. */
    virtual void updateCurve() = 0;

    void sliderValueChanged (juce::Slider* slider) override;
    bool hitTest (int x, int y) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails& wheel) override;
    /** Never started: nothing waits on it. */
    void timerCallback() override {}

    /** The cutoff and resonance of a press at (x, y): each that changes as an integer is sent,
        put into its knob without a notice, and redrawn. A missing knob skips its half. */
    void applyDragPosition (int x, int y);

    int getCutoff() const { return cutoff; }
    int getResonance() const { return resonance; }
    juce::Rectangle<float> getGraphArea() const { return graphArea; }

protected:
    KnobFilterGraph() = default;

    enum class Parameter
    {
        cutoff,
        resonance
    };

    /** Where across and up a press lies, as 0..1 before holding. */
    virtual double cutoffProportionAt (int x) const = 0;
    virtual double resonanceProportionAt (int y) const = 0;
    /** Sends one changed value the owner's way. */
    virtual void sendParameter (Parameter, int value) = 0;

    bool hasCurveKnobs() const { return cutoffKnob && resonanceKnob; }

    /** Rebuilds the picture if values came in since it was last built; the members call it before
        they paint or hand out the picture. */
    void bringCurveUpToDate();

    GraphKnob<BoxSlider> cutoffKnob, resonanceKnob, morphKnob;
    juce::Rectangle<float> graphArea;
    int cutoff = 0, resonance = 0, morph = 0;

private:
    void attach (GraphKnob<BoxSlider>& role, BoxSlider* slider);
    bool curveOutOfDate = false;

    /** One half of a drag: true when the value changed. */
    bool applyProportion (GraphKnob<BoxSlider>& knob, int& stored, double proportion, Parameter);

    JUCE_DECLARE_NON_COPYABLE (KnobFilterGraph)
};
