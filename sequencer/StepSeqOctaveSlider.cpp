/*
 * Turns a slider position and a span into the range of note rows to show. The slider value is the
 * lowest note, and adding the span gives the highest. Slider moves and zoom clicks meet in report,
 * which refreshes both labels and tells the listener. The slider's maximum depends on the span, so
 * the two have to change together.
 */
#include "sequencer/StepSeqOctaveSlider.h"

#include "editor/layout/ProportionalLayout.h"
#include "sequencer/SequencerColours.h"
#include "sequencer/device/NoteNames.h"

namespace
{
constexpr int highestNote = 127;
/** Before the first zoom the slider stops where 24 rows end at note 120. */
constexpr int initialMaximum = 97;
// A button told that it is joined on all four sides can be drawn by the look and feel without
// rounded corners.
constexpr int allEdges = juce::Button::ConnectedOnLeft | juce::Button::ConnectedOnRight | juce::Button::ConnectedOnTop |
                         juce::Button::ConnectedOnBottom;
} // namespace

StepSeqOctaveSlider::StepSeqOctaveSlider()
{
    for (auto* label : { &topLabel, &bottomLabel })
    {
        label->setBorderSize ({});
        label->setJustificationType (juce::Justification::centred);
    }

    addAndMakeVisible (topLabel);

    slider.setRange (0.0, initialMaximum, 1.0);
    slider.setSliderStyle (juce::Slider::LinearVertical);
    slider.setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
    slider.addListener (this);
    // A synchronous notice would find no listener yet. The value also differs from the slider's
    // starting 0, and a slider notifies only on a change.
    slider.setValue (initialLowestNote, juce::sendNotificationAsync);
    addAndMakeVisible (slider);

    addAndMakeVisible (bottomLabel);

    for (auto* button : { &plusButton, &minusButton })
    {
        button->setConnectedEdges (allEdges);
        button->addListener (this);
        addAndMakeVisible (*button);
    }
}

StepSeqOctaveSlider::~StepSeqOctaveSlider()
{
    slider.removeListener (this);
    plusButton.removeListener (this);
    minusButton.removeListener (this);
}

void StepSeqOctaveSlider::moveLowestNote (int delta)
{
    // At an end of the range the clamped value stays the same, so nothing is reported.
    slider.setValue (slider.getValue() + delta, juce::sendNotificationAsync);
}

void StepSeqOctaveSlider::buttonClicked (juce::Button* button)
{
    // The limits cut a step short: "+" takes the span from 23 to 17, 11 and 6, and "-" then gives
    // 12, 18, 24, 30 and 35, so the way back passes other values.
    span = button == &plusButton ? juce::jmax (minSpan, span - spanStep) : juce::jmin (maxSpan, span + spanStep);
    // Keeps the top row at note 127 or below. With the lowest note at 110 and a span of 17, "-"
    // makes the span 23 and the maximum 104, which pulls the lowest note down to 104.
    slider.setRange (0.0, highestNote - span, 1.0);
    slider.setValue (slider.getValue(), juce::sendNotificationAsync);
    // Called directly because the row count can change while the lowest note stays the same, and
    // the slider is then silent.
    report();
}

void StepSeqOctaveSlider::report()
{
    const auto lowest = (int) slider.getValue();
    topLabel.setText (noteName (lowest + span), juce::dontSendNotification);
    bottomLabel.setText (noteName (lowest), juce::dontSendNotification);

    if (listener != nullptr)
        listener->visibleNotesChanged (lowest, span + 1);
}

void StepSeqOctaveSlider::resized()
{
    const juce::Font font (getLookAndFeel().getLabelFont (topLabel).getHeight());
    topLabel.setFont (font);
    bottomLabel.setFont (font);

    ProportionalLayout layout (10, 1);
    layout.addItem (topLabel, 0.0, 0.0, 1.0, 1.0);
    layout.addItem (slider, 0.0, 1.0, 1.0, 6.0);
    layout.addItem (bottomLabel, 0.0, 7.0, 1.0, 1.0);
    layout.addItem (plusButton, 0.0, 8.0, 1.0, 1.0);
    layout.addItem (minusButton, 0.0, 9.0, 1.0, 1.0);
    layout.performLayout (getLocalBounds());
}

void StepSeqOctaveSlider::paint (juce::Graphics& g)
{
    // One pixel taller than the control, so its bottom edge lies just outside.
    g.setColour (SequencerColours::of (*this, SequencerColours::panelOutline));
    g.drawRect (juce::Rectangle<float> (0.0f, 0.0f, (float) getWidth(), (float) getHeight() + 1.0f), 1.0f);
}
