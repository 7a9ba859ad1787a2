/*
 * Holds one step's value and draws that step's share of the lane's line. A changed value is told
 * to the listeners, except the one named in setValue(), which is how a source avoids hearing its
 * own value. The bar does not know its neighbours, so their points must be handed in before the
 * line can join up.
 */
#include "sequencer/AnimationLaneSlider.h"

#include "sequencer/SequencerColours.h"

namespace
{
constexpr int laneSliderMaxValue = 127;
constexpr float valueLineThickness = 2.0f;
constexpr float outsideLengthTint = 0.5f;
} // namespace

AnimationLaneSlider::AnimationLaneSlider (int stepIndex)
    : step (stepIndex)
{
}

void AnimationLaneSlider::setValue (int newValue, Listener* excluded)
{
    newValue = juce::jlimit (0, laneSliderMaxValue, newValue);

    // An unchanged value tells nobody, so setting a bar to what it already holds sends nothing.
    if (newValue == value)
        return;

    value = newValue;

    for (auto* listener : listeners)
        if (listener != excluded)
            listener->valueChanged (this, step, value);

    repaint();
}

juce::Point<float> AnimationLaneSlider::valuePoint() const
{
    const auto h = (double) getHeight();
    // Here y runs downwards, so the value counts up from the bottom edge: in a bar 254 pixels
    // tall, 0 gives 254, 64 gives 126 and 127 gives 0.
    return { (float) (getWidth() * 0.5), (float) (h - value / (double) laneSliderMaxValue * h) };
}

void AnimationLaneSlider::setPreviousPoint (juce::Point<float> point)
{
    previousPoint = point;
    repaint();
}

void AnimationLaneSlider::setOwnPoint (juce::Point<float> point)
{
    ownPoint = point;
    repaint();
}

void AnimationLaneSlider::setNextPoint (juce::Point<float> point)
{
    nextPoint = point;
    repaint();
}

void AnimationLaneSlider::setStepMode (bool shouldDrawSteps)
{
    stepMode = shouldDrawSteps;
    repaint();
}

void AnimationLaneSlider::setFrameShown (bool shouldShowFrame)
{
    frameShown = shouldShowFrame;
    repaint();
}

void AnimationLaneSlider::setInsideLength (bool isInside)
{
    if (std::exchange (insideLength, isInside) != isInside)
        repaint();
}

void AnimationLaneSlider::paint (juce::Graphics& g)
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();
    const auto colour = [this] (int id)
    {
        // Beyond the sequence length, colours move halfway to the out-of-sequence one.
        const auto c = SequencerColours::of (*this, id);
        return insideLength ? c
                            : c.interpolatedWith (SequencerColours::of (*this, SequencerColours::outOfSequence),
                                                  outsideLengthTint);
    };

    auto inner = getLocalBounds().toFloat();

    if (frameShown)
    {
        // A one-pixel outline whose top and bottom edges the fill then covers.
        g.setColour (colour (SequencerColours::panelOutline));
        g.drawRect (inner, 1.0f);
        // The fill leaves a pixel at each side for the frame; the limit keeps a bar narrower than
        // 2 pixels from a negative width.
        inner = { 1.0f, 0.0f, juce::jmax (0.0f, w - 2.0f), h };
    }

    g.setColour (colour (SequencerColours::background));
    g.fillRect (inner);

    const auto barHeight = juce::jmin (h, (float) value / (float) laneSliderMaxValue * h);
    const auto thickness = juce::jmin (1.5f, 0.1f * w);
    g.setColour (colour (SequencerColours::barCentreLine));
    g.fillRect (juce::Rectangle<float> (inner.getCentreX() - thickness / 2.0f, h - barHeight, thickness, barHeight));

    g.setColour (colour (SequencerColours::panelOutline));
    paintValueLines (g);
}

void AnimationLaneSlider::paintValueLines (juce::Graphics& g) const
{
    const auto w = (float) getWidth();

    if (stepMode)
    {
        // This line is centred on the bar's edge, so half its thickness is cut off here and the
        // neighbour draws the other half.
        if ((edgeLines & leftEdge) != 0)
            g.drawLine (0.0f, previousPoint.y, 0.0f, ownPoint.y, valueLineThickness);
        g.drawLine (0.0f, ownPoint.y, w, ownPoint.y, valueLineThickness);
        if ((edgeLines & rightEdge) != 0)
            g.drawLine (w, ownPoint.y, w, nextPoint.y, valueLineThickness);
        return;
    }

    // The line meets the neighbour's at the shared edge, at the mean of both heights: an own y of
    // 100 and a next y of 40 give 70, and the next bar starts from 70 too.
    g.drawLine (0.0f, (previousPoint.y + ownPoint.y) / 2.0f, ownPoint.x, ownPoint.y, valueLineThickness);
    g.drawLine (ownPoint.x, ownPoint.y, w, (ownPoint.y + nextPoint.y) / 2.0f, valueLineThickness);
}
