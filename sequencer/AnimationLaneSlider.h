#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** One step of an animation lane as a vertical bar: the step's value 0-127 as a centre line, and
    the lane's curve through its value point, drawn as a staircase (Step Seq) or as a line that
    meets its neighbours half-way (Realtime). The display sets the neighbours' value points on it.
    A change of value is told to every listener but the one that made it. */
class AnimationLaneSlider : public juce::Component
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void valueChanged (AnimationLaneSlider* bar, int step, int value) = 0;
    };

    /** Which ends of a bar draw the staircase's riser in Step Seq mode. */
    enum EdgeLines
    {
        leftEdge = 1,
        rightEdge = 2
    };

    explicit AnimationLaneSlider (int step);

    /** Clamps to 0-127; a new value is told to every listener except `excluded` (null: none) in
        the order they were added, and repainted. */
    void setValue (int value, Listener* excluded);
    void addListener (Listener* listener) { listeners.add (listener); }

    int getStep() const { return step; }
    int getValue() const { return value; }

    /** Where a value stands in a bar of this size: its centre across, its height from the top. */
    juce::Point<float> valuePoint() const;

    void setPreviousPoint (juce::Point<float> point);
    void setOwnPoint (juce::Point<float> point);
    void setNextPoint (juce::Point<float> point);
    void setStepMode (bool shouldDrawSteps);
    void setFrameShown (bool shouldShowFrame);
    void setInsideLength (bool isInside);
    void setEdgeLines (int edges) { edgeLines = edges; }

    bool isFrameShown() const { return frameShown; }
    bool isInsideLength() const { return insideLength; }
    int getEdgeLines() const { return edgeLines; }
    juce::Point<float> getPreviousPoint() const { return previousPoint; }
    juce::Point<float> getOwnPoint() const { return ownPoint; }
    juce::Point<float> getNextPoint() const { return nextPoint; }

    void paint (juce::Graphics& g) override;

private:
    void paintValueLines (juce::Graphics& g) const;

    const int step;
    int value = 0;
    bool frameShown = true;
    bool stepMode = false;
    juce::Array<Listener*> listeners;
    juce::Point<float> previousPoint, ownPoint, nextPoint;
    int edgeLines = leftEdge | rightEdge;
    bool insideLength = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AnimationLaneSlider)
};
