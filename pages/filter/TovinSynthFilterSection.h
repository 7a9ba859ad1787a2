#pragma once

#include "editor/controls/TovinBoxSlider.h"
#include "editor/graphs/TovinFilterGraph.h"
#include "pages/TovinSynthPage.h"

/** The filter page of the first Tovin synthesizer: cutoff (CC 34), resonance (CC 35) and morph
    (CC 33), drawn by a filter graph that also sends cutoff and resonance when dragged. */
class TovinSynthFilterSection : public TovinSynthPage, private juce::Slider::Listener
{
public:
    TovinSynthFilterSection (TovinSynthSection& frame, int deviceNumber);
    ~TovinSynthFilterSection() override;

    void setUiVal (const juce::MidiMessage& message, int source) override;

    TovinBoxSlider& getCutoffBox() { return cutoff; }
    TovinBoxSlider& getResonanceBox() { return resonance; }
    TovinBoxSlider& getMorphBox() { return morph; }
    TovinFilterGraph& getGraph() { return graph; }

    void resized() override;

private:
    void sliderValueChanged (juce::Slider*) override;
    TovinBoxSlider* boxOf (int controller);

    juce::Label titleLabel;
    TovinFilterGraph graph;
    TovinBoxSlider cutoff, resonance, morph;
};
