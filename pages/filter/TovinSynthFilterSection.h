#pragma once

#include "editor/controls/TovinBoxSlider.h"
#include "editor/graphs/TovinFilterGraph.h"
#include "pages/TovinSynthPage.h"
#include "pages/device/TovinSynthPageCodes.h"
#include "pages/filter/TovinFilterBoxes.h"

/** The filter page of the first Tovin synthesizer: cutoff (CC 34), resonance (CC 35) and morph
    (CC 33), drawn by a filter graph that also sends cutoff and resonance when dragged. */
class TovinSynthFilterSection : public TovinSynthPage, private juce::Slider::Listener
{
public:
    TovinSynthFilterSection (TovinSynthSection& frame, int deviceNumber);
    ~TovinSynthFilterSection() override;

    void setUiVal (const juce::MidiMessage& message, int source) override;

    TovinBoxSlider& getCutoffBox() { return boxes.cutoff; }
    TovinBoxSlider& getResonanceBox() { return boxes.resonance; }
    TovinBoxSlider& getMorphBox() { return boxes.morph; }
    TovinFilterGraph& getGraph() { return graph; }

    void resized() override;

private:
    void sliderValueChanged (juce::Slider*) override;

    juce::Label titleLabel;
    TovinFilterGraph graph;
    TovinFilterBoxes<TovinBoxSlider, TovinSynthPageCodes::Cc::filterCutoff, TovinSynthPageCodes::Cc::filterResonance,
                     TovinSynthPageCodes::Cc::filterMorph>
        boxes;
};
