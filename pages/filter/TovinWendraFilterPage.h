#pragma once

#include "editor/controls/WendraBoxSlider.h"
#include "editor/graphs/TovinFilterGraph.h"
#include "pages/TovinWendraSoundPage.h"
#include "pages/device/TovinWendraSoundCodes.h"
#include "pages/filter/TovinFilterBoxes.h"

#include <memory>

/** The filter page of the Wendra and Tovin synthesizer 2.0 editors: cutoff (CC 34), resonance
    (CC 35) and morph (CC 33) boxes under a filter graph that draws them and sends its own drags
    through the frame. The twins differ in their frame and the curve's colours. */
class TovinWendraFilterPage : public TovinWendraSoundPage,
                              private juce::Slider::Listener,
                              private juce::Button::Listener
{
public:
    ~TovinWendraFilterPage() override;

    void setUiVal (const juce::MidiMessage& message, int source) override;
    void resized() override;

    TovinFilterGraph& getGraph() { return *graph; }

protected:
    /** `graph` sends through the same frame; `accent` colours its curve. */
    TovinWendraFilterPage (TovinWendraFrame& frame, int deviceNumber, std::unique_ptr<TovinFilterGraph> graph,
                           juce::Colour accent);

private:
    void sliderValueChanged (juce::Slider*) override;
    void buttonClicked (juce::Button*) override {}

    std::unique_ptr<TovinFilterGraph> graph;
    TovinFilterBoxes<WendraBoxSlider, TovinWendraSoundCodes::Cc::filterCutoff,
                     TovinWendraSoundCodes::Cc::filterResonance, TovinWendraSoundCodes::Cc::filterMorph>
        boxes;
};
