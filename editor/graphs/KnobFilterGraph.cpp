/*
 * Keeps integer copies of three knob values in step with the knobs and turns mouse input into new
 * values. A knob's own change arrives in sliderValueChanged and rebuilds the curve at once, while
 * refreshFromSliders just marks it out of date for bringCurveUpToDate. A drag runs through
 * applyDragPosition and applyProportion, which send the value and then move the knob silently. The
 * wheel instead moves the morph knob with a notice.
 */
#include "editor/graphs/KnobFilterGraph.h"

#include "editor/controls/PageView.h"

KnobFilterGraph::~KnobFilterGraph()
{
    stopTimer();
    for (auto* knob : { &cutoffKnob, &resonanceKnob, &morphKnob })
        knob->detach (*this);
}

// Attaching does not read the knob; the stored value changes with the next notice or
// refreshFromSliders.
void KnobFilterGraph::attach (GraphKnob<BoxSlider>& role, BoxSlider* slider)
{
    role.attach (*this, slider);
    updateCurve();
}

void KnobFilterGraph::setCutoffSlider (BoxSlider* slider) { attach (cutoffKnob, slider); }
void KnobFilterGraph::setResonanceSlider (BoxSlider* slider) { attach (resonanceKnob, slider); }
void KnobFilterGraph::setMorphSlider (BoxSlider* slider) { attach (morphKnob, slider); }

void KnobFilterGraph::refreshFromSliders()
{
    for (auto [knob, stored] :
         { std::pair { &cutoffKnob, &cutoff }, { &resonanceKnob, &resonance }, { &morphKnob, &morph } })
        if (*knob)
            *stored = (int) (*knob)->getValue();
    curveOutOfDate = true;
    repaint();
}

// The flag is cleared even if the rebuild finds a knob missing; attaching one calls updateCurve
// again anyway.
void KnobFilterGraph::bringCurveUpToDate()
{
    if (std::exchange (curveOutOfDate, false))
        updateCurve();
}

void KnobFilterGraph::sliderValueChanged (juce::Slider* slider)
{
    for (auto [knob, stored] :
         { std::pair { &cutoffKnob, &cutoff }, { &resonanceKnob, &resonance }, { &morphKnob, &morph } })
        if (knob->is (slider))
            *stored = (int) slider->getValue();
    updateCurve();
    repaint();
}

// Points outside the graph area do not hit this component, and with an empty area no point does.
bool KnobFilterGraph::hitTest (int x, int y) { return graphArea.contains ((float) x, (float) y); }

bool KnobFilterGraph::applyProportion (GraphKnob<BoxSlider>& knob, int& stored, double proportion, Parameter parameter)
{
    if (!knob)
        return false;

    // On a linear 0 to 127 knob, proportion 0.3 gives 38.1 and so 38. Further drag positions that
    // also round to 38 stop at the next check, so nothing is sent twice.
    const auto value =
        juce::jlimit (0, 127, juce::roundToInt (knob->proportionOfLengthToValue (juce::jlimit (0.0, 1.0, proportion))));
    if (value == stored)
        return false;

    stored = value;
    sendParameter (parameter, value);
    knob->setValueAndRefresh (value, juce::dontSendNotification);
    updateCurve();
    repaint();
    return true;
}

void KnobFilterGraph::applyDragPosition (int x, int y)
{
    if (cutoffKnob)
        applyProportion (cutoffKnob, cutoff, cutoffProportionAt (x), Parameter::cutoff);
    if (resonanceKnob)
        applyProportion (resonanceKnob, resonance, resonanceProportionAt (y), Parameter::resonance);
}

void KnobFilterGraph::mouseWheelMove (const juce::MouseEvent& event, const juce::MouseWheelDetails& wheel)
{
    if (PageView::isThePagesWheel (*this, event))
        return juce::Component::mouseWheelMove (event, wheel);

    auto* knob = morphKnob.get();
    if (knob == nullptr)
        return;

    // The axis with the larger movement decides: deltaX 0.3 with deltaY 0.1 gives -0.3.
    auto amount = std::abs (wheel.deltaX) > std::abs (wheel.deltaY) ? -wheel.deltaX : wheel.deltaY;
    if (wheel.isReversed)
        amount = -amount;

    const auto value = knob->getValue();
    // The target serves just for its direction and to detect the end of the range. On a linear 0
    // to 127 knob at 64, an amount of 0.1 gives about 65.9, and morph goes to 65; at 127 an upward
    // turn gives 127 again and nothing happens.
    const auto target = knob->proportionOfLengthToValue (
        juce::jlimit (0.0, 1.0, knob->valueToProportionOfLength (value) + 0.15 * amount));
    if (target == value)
        return;

    // Whatever the wheel's size, one event moves morph by exactly one step.
    knob->setValueAndRefresh (value + (target > value ? 1.0 : -1.0), juce::sendNotification);
    updateCurve();
    repaint();
}
