#pragma once

#include "editor/controls/TovinBoxSlider.h"
#include "editor/graphs/EnvelopeGraphs.h"
#include "pages/TovinSynthPage.h"

#include <array>
#include <optional>

/** The envelope pages of the first Tovin synthesizer: four stage boxes, one control change each,
    over an envelope graph that follows them. The frame has one of each and the live page a copy
    of each; the copies keep in step through the frame's echoes. */
class TovinSynthEnvelopeSection : public TovinSynthPage, private juce::Slider::Listener, private juce::Button::Listener
{
public:
    /** What the amplitude and the filter page do differently. */
    struct Kind
    {
        const char* className;
        const char* title;
        int sendSource;
        std::array<int, 4> stageControllers; // attack, decay, sustain, release
        std::optional<int> invertController; // 127 on, 0 off
    };

    ~TovinSynthEnvelopeSection() override;

    void setUiVal (const juce::MidiMessage& message, int source) override;

    /** Attack, decay, sustain, release. */
    TovinBoxSlider& getStageBox (int stage) { return stageBoxes[(size_t) stage]; }
    TovinEnvelopeGraph& getGraph() { return *graph; }

    void resized() override;

protected:
    TovinSynthEnvelopeSection (TovinSynthSection& frame, int deviceNumber, const Kind& kind);

    juce::TextButton invertButton { "INV" };

private:
    void sliderValueChanged (juce::Slider*) override;
    void buttonClicked (juce::Button*) override;

    const Kind& kind;
    juce::Label titleLabel;
    std::array<TovinBoxSlider, 4> stageBoxes;
    std::unique_ptr<TovinEnvelopeGraph> graph;
};

/** The amplitude envelope: CC 26 to 29. */
class TovinSynthAegSection : public TovinSynthEnvelopeSection
{
public:
    TovinSynthAegSection (TovinSynthSection& frame, int deviceNumber);
};

/** The filter envelope: CC 22 to 25, and CC 32 turns it upside down. */
class TovinSynthFegSection : public TovinSynthEnvelopeSection
{
public:
    TovinSynthFegSection (TovinSynthSection& frame, int deviceNumber);

    juce::TextButton& getInvertButton() { return invertButton; }
};
