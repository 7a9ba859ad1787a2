/*
 * Turns step lengths into running end positions, scales these to the component's width and draws
 * them as vertical lines. setGaps rebuilds the positions and calls resized, which refreshes both
 * sets of x values and repaints; paint only reads them.
 */
#include "rhythm/TovinRhythmGrooveRowSection.h"

using TovinRhythmTempo::stepsPerBar;
using TovinRhythmTempo::unitsPerBar;

TovinRhythmGrooveRowSection::TovinRhythmGrooveRowSection()
{
    setInterceptsMouseClicks (false, false);
    // Even steps until a template is set: 96 / 16 gives 6 units each, so the ends run 6, 12 and on
    // to 96.
    setGaps (std::vector<int> (stepsPerBar, unitsPerBar / stepsPerBar));
}

void TovinRhythmGrooveRowSection::setGaps (const std::vector<int>& gaps)
{
    int sum = 0;
    for (size_t step = 0; step < positions.size(); ++step)
    {
        // With a short list the remaining ends repeat the last sum; gaps past the last step are
        // ignored.
        sum += step < gaps.size() ? gaps[step] : 0;
        positions[step] = sum;
    }
    resized();
}

void TovinRhythmGrooveRowSection::resized()
{
    const auto width = (float) getWidth();
    for (size_t step = 0; step < positions.size(); ++step)
        markerX[step] = width / (float) unitsPerBar * (float) positions[step];
    for (size_t quarter = 0; quarter < beatX.size(); ++quarter)
        beatX[quarter] = (float) quarter * (width * 0.25f);
    repaint();
}

void TovinRhythmGrooveRowSection::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (background));

    g.setColour (juce::Colour (markerColour));
    g.drawRect (getLocalBounds(), 1);
    const auto height = (float) getHeight();
    // The last step ends at the right edge, which the outline already draws.
    for (size_t step = 0; step + 1 < markerX.size(); ++step)
        g.drawLine (markerX[step], 0.0f, markerX[step], height, 2.0f);

    g.setColour (juce::Colour (quarterColour));
    for (const auto x : beatX)
        g.drawLine (x, 0.0f, x, height, 2.0f);
}
