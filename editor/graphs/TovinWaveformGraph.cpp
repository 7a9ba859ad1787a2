/*
 * Draws an audio file's first channel through a thumbnail that loads in the background and
 * triggers a repaint through its change messages.
 */
#include "editor/graphs/TovinWaveformGraph.h"

TovinWaveformGraph::TovinWaveformGraph()
{
    formatManager.registerBasicFormats();
    thumbnail.addChangeListener (this);
}

TovinWaveformGraph::~TovinWaveformGraph() { thumbnail.removeChangeListener (this); }

void TovinWaveformGraph::setFile (const juce::File& file)
{
    // The thumbnail takes ownership of the source.
    thumbnail.setSource (new juce::FileInputSource (file, true));
    startTime = 0.0;
    endTime = thumbnail.getTotalLength();
}

void TovinWaveformGraph::paint (juce::Graphics& g)
{
    g.setColour (juce::Colour (0xffffffff));
    if (thumbnail.getTotalLength() <= 0.0)
        return;

    // The size is held at 0 or more, so a component under 4 pixels draws nothing.
    const auto area = juce::Rectangle<int> (2, 2, juce::jmax (getWidth() - 4, 0), juce::jmax (getHeight() - 4, 0));
    if (!area.isEmpty())
        thumbnail.drawChannel (g, area, startTime, endTime, 0, 1.0f);
}
