#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Chooses the note rows the note lane shows: a vertical slider sets the lowest visible note, "+"
    shows six rows fewer and "-" six more (7 to 36 rows), and two labels name the highest and the
    lowest visible note. The first report arrives asynchronously after construction, once the lane
    listens: notes 36-59. */
class StepSeqOctaveSlider : public juce::Component, private juce::Slider::Listener, private juce::Button::Listener
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void visibleNotesChanged (int firstNote, int numNotes) = 0;
    };

    static constexpr int initialSpan = 23, minSpan = 6, maxSpan = 35, spanStep = 6;
    static constexpr int initialLowestNote = 36;

    StepSeqOctaveSlider();
    ~StepSeqOctaveSlider() override;

    void setListener (Listener* newListener) { listener = newListener; }

    /** Moves the lowest visible note by `delta`, clamped to the range; reported asynchronously. */
    void moveLowestNote (int delta);

    juce::Slider& getSlider() { return slider; }
    juce::Button& getFewerNotesButton() { return plusButton; }
    juce::Button& getMoreNotesButton() { return minusButton; }
    juce::String getTopText() const { return topLabel.getText(); }
    juce::String getBottomText() const { return bottomLabel.getText(); }
    /** The number of visible notes less one. */
    int getSpan() const { return span; }

    void resized() override;
    void paint (juce::Graphics& g) override;

private:
    void sliderValueChanged (juce::Slider*) override { report(); }
    void buttonClicked (juce::Button* button) override;
    void report();

    int span = initialSpan;
    juce::Label topLabel;
    juce::Slider slider;
    juce::Label bottomLabel;
    juce::TextButton plusButton { "+" };
    juce::TextButton minusButton { "-" };
    Listener* listener = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StepSeqOctaveSlider)
};
