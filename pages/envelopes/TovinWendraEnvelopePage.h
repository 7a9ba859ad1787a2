#pragma once

#include "editor/controls/BarCaption.h"
#include "editor/controls/WendraBoxSlider.h"
#include "editor/controls/WendraCircleLabel.h"
#include "editor/graphs/EnvelopeGraphs.h"
#include "pages/TovinWendraSoundPage.h"

#include <array>

/** An envelope page of the Wendra and Tovin synthesizer 2.0 editors: attack, decay, sustain and
    release boxes, a signed depth (a box, or a bar on small screens; not on every page) and the
    envelope graph, drawn upside down while the depth is below zero. CC 84 to 87 set the stages of
    every envelope. Controls are named by their captions, the bar "DEPTH BAR". */
class TovinWendraEnvelopePage : public TovinWendraSoundPage, private juce::Slider::Listener
{
public:
    /** One envelope page of one model. */
    struct Rules
    {
        const char* title;
        std::array<int, 4> stageControllers;
        /** -1: the page has no depth. */
        int depthController;
        int sendSource;
        /** The release ends on the bottom edge also while inverted (the amp envelopes). */
        bool releaseToBottom;
        /** The tag of the line logged for the maker's SysEx; null logs nothing. */
        const char* sysExLogTag;
        /** Rows of the small layout's unit (the page without depth is laid out in tenths). */
        float smallUnitDivisor;
    };

    ~TovinWendraEnvelopePage() override;

    void setUiVal (const juce::MidiMessage& message, int source) override;
    void resized() override;

    TovinEnvelopeGraph& getGraph() { return *graph; }

protected:
    TovinWendraEnvelopePage (TovinWendraFrame& frame, int deviceNumber, const Rules& rules, juce::Colour accent);

private:
    void sliderValueChanged (juce::Slider*) override;

    bool hasDepth() const { return rules.depthController >= 0; }
    void showInverted (bool inverted);

    const Rules& rules;
    WendraCircleLabel titleLabel;
    std::array<WendraBoxSlider, 4> stages;
    WendraBoxSlider depthSlider;
    juce::Slider depthBar;
    BarCaption depthBarLabel { {}, depthBar };
    std::unique_ptr<TovinEnvelopeGraph> graph;
};
