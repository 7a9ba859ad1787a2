/*
 * Turns mouse positions into bar values and keeps the line through the bars joined up. A press or
 * drag finds the bar under the pointer and sets it. The bar then calls back valueChanged(), which
 * hands its new point to the bar itself and to its neighbours, as each bar paints its own piece of
 * the line. The window and the step mode are shared state that decides which bars are visible,
 * laid out and joined.
 */
#include "sequencer/AnimationLaneDisplay.h"

#include "editor/layout/ProportionalLayout.h"

namespace
{
constexpr double laneDisplayMaxValue = 127.0;
const juce::Colour labelBackground { 0xff272727 };
const juce::Colour labelOutline { 0xff4b5966 };
} // namespace

AnimationLaneDisplay::AnimationLaneDisplay (juce::OwnedArray<AnimationLaneSlider>& barsToShow)
    : bars (barsToShow)
{
    for (auto* bar : bars)
    {
        bar->addMouseListener (this, false);
        bar->addListener (this);
        addChildComponent (bar);
    }

    for (auto* bar : bars)
    {
        bar->setVisible (isInWindow (bar->getStep()));
        bar->setFrameShown (true);
    }

    setStepMode (false);

    valueLabel.setJustificationType (juce::Justification::centred);
    valueLabel.setInterceptsMouseClicks (false, false);
    valueLabel.setColour (juce::Label::backgroundColourId, labelBackground);
    valueLabel.setColour (juce::Label::outlineColourId, labelOutline);
    addChildComponent (valueLabel);
}

AnimationLaneDisplay::~AnimationLaneDisplay()
{
    for (auto* bar : bars)
        bar->removeMouseListener (this);
}

void AnimationLaneDisplay::setVisibleSteps (int first, int number)
{
    number = number < 0 ? 0 : juce::jmin (number, stepMode ? maxStepModeWindow : maxBars);

    // Only a window of all 128 bars drops the frames, which cost each bar two pixels of width.
    for (auto* bar : bars)
        bar->setFrameShown (number < maxBars);

    firstVisibleStep = first;
    numVisibleSteps = number;

    for (auto* bar : bars)
        bar->setVisible (isInWindow (bar->getStep()));

    updateEdgeLines();
    // A new window leaves the display's own size alone, so the layout has to be run by hand.
    resized();
}

void AnimationLaneDisplay::setNumSteps (int steps)
{
    sequenceLength = juce::jlimit (0, bars.size(), steps);

    // In Step Seq the window stays put when the length changes; only the dimming follows.
    if (!stepMode)
        setVisibleSteps (0, sequenceLength);

    for (auto* bar : bars)
        bar->setInsideLength (bar->getStep() < sequenceLength);
}

void AnimationLaneDisplay::setStepMode (bool shouldDrawSteps)
{
    stepMode = shouldDrawSteps;

    for (auto* bar : bars)
        bar->setStepMode (stepMode);

    updateEdgeLines();
}

void AnimationLaneDisplay::updateEdgeLines()
{
    using Edge = AnimationLaneSlider::EdgeLines;

    for (auto* bar : bars)
    {
        auto edges = Edge::leftEdge | Edge::rightEdge;

        // The outer bars have no visible neighbour on that side, so the upright line towards it is
        // left out.
        if (stepMode && bar->getStep() == firstVisibleStep)
            edges &= ~Edge::leftEdge;
        if (stepMode && bar->getStep() == lastVisibleStep())
            edges &= ~Edge::rightEdge;

        bar->setEdgeLines (edges);
    }
}

void AnimationLaneDisplay::resized()
{
    if (numVisibleSteps <= 0)
        return;

    if (!getLocalBounds().isEmpty())
    {
        ProportionalLayout layout (1, numVisibleSteps);

        for (int column = 0; column < numVisibleSteps; ++column)
            if (auto* bar = bars[firstVisibleStep + column])
                layout.addItem (*bar, column, 0.0, 1.0, 1.0);

        layout.performLayout (getLocalBounds());
    }

    // A value's point depends on the bar's size, so the points are taken again after the layout.
    for (int step = firstVisibleStep; step <= lastVisibleStep(); ++step)
        updateValuePoints (step);
}

void AnimationLaneDisplay::valueChanged (AnimationLaneSlider*, int step, int) { updateValuePoints (step); }

void AnimationLaneDisplay::updateValuePoints (int step)
{
    auto* bar = bars[step];

    if (bar == nullptr)
        return;

    const auto point = bar->valuePoint();
    bar->setOwnPoint (point);

    // The line wraps around the window, so its end joins its start. A bar past the window's end
    // has no neighbour in it: it would otherwise bend the line of the window's first bar.
    if (step > lastVisibleStep())
        return;

    const auto last = lastVisibleStep();

    // Points are in each bar's own coordinates, but the line uses only the neighbours' heights,
    // which fit because the bars are equally tall. In a window of steps 0 to 15, a change at 15
    // goes to bars 14 and 0.
    if (auto* previous = bars[step == 0 ? last : step - 1])
        previous->setNextPoint (point);
    if (auto* next = bars[step + 1 <= last ? step + 1 : 0])
        next->setPreviousPoint (point);
}

void AnimationLaneDisplay::mouseDown (const juce::MouseEvent& event)
{
    placeValueLabel (drawAt (event));
    valueLabel.setVisible (true);
}

void AnimationLaneDisplay::mouseDrag (const juce::MouseEvent& event) { placeValueLabel (drawAt (event)); }

void AnimationLaneDisplay::mouseUp (const juce::MouseEvent&)
{
    // Without this the next press would be joined to the end of the last stroke.
    lastDrawnBar = nullptr;
    valueLabel.setVisible (false);
}

juce::Point<float> AnimationLaneDisplay::drawAt (const juce::MouseEvent& event)
{
    const auto position = event.getEventRelativeTo (this).position;
    const auto height = (double) getHeight();
    const juce::Point<float> clamped { juce::jlimit (0.0f, (float) getWidth() - 1.0f, position.x),
                                       juce::jlimit (0.0f, (float) getHeight() - 1.0f, position.y) };

    AnimationLaneSlider* bar = nullptr;
    for (int step = firstVisibleStep; step <= lastVisibleStep() && bar == nullptr; ++step)
        if (auto* candidate = bars[step];
            candidate != nullptr && candidate->isVisible() && candidate->getBounds().toFloat().contains (clamped))
            bar = candidate;

    if (bar == nullptr)
        return clamped;

    // The unclamped y is used, as the bar limits the value itself: at height 100 the clamped y of
    // 99 would give 1, so 0 could not be reached. A y of 25 gives 95. No listener is excluded, so
    // the value also goes out.
    bar->setValue ((int) ((height - position.y) / height * laneDisplayMaxValue), nullptr);
    valueLabel.setText (juce::String (bar->getValue()), juce::dontSendNotification);

    if (lastDrawnBar != nullptr)
        fillSkippedSteps (*lastDrawnBar, *bar);

    lastDrawnBar = bar;
    return clamped;
}

void AnimationLaneDisplay::fillSkippedSteps (const AnimationLaneSlider& from, const AnimationLaneSlider& to)
{
    // Neighbouring bars give 0 and the same bar gives -1; the second would also divide by 0 below.
    const auto skipped = std::abs (to.getStep() - from.getStep()) - 1;

    if (skipped <= 0)
        return;

    const auto direction = to.getStep() > from.getStep() ? 1 : -1;
    // From step 4 at 10 to step 8 at 50, three steps are skipped and the rise is 10, so steps 5, 6
    // and 7 get 20, 30 and 40.
    const auto stepSize = (double) (to.getValue() - from.getValue()) / (skipped + 1);

    for (int k = 1; k <= skipped; ++k)
        if (auto* bar = bars[from.getStep() + direction * k])
            bar->setValue ((int) (from.getValue() + k * stepSize), nullptr);
}

void AnimationLaneDisplay::placeValueLabel (juce::Point<float> pointer)
{
    const juce::Font font (getLookAndFeel().getLabelFont (valueLabel).getHeight());
    valueLabel.setFont (font);

    const auto w = 2 * (int) std::ceil (font.getStringWidthFloat ("127"));
    const auto h = (int) (1.5f * font.getHeight());
    // The label flips at the middle so that it stays inside: in a display 200 wide with w = 40, a
    // pointer at 30 puts it at 50 and one at 150 puts it at 110.
    const auto x =
        pointer.x < (float) getWidth() / 2.0f ? (int) pointer.x + w / 2 : (int) (pointer.x - (float) (w / 2)) - w / 2;
    const auto y = pointer.y < (float) getHeight() / 2.0f ? (int) pointer.y + h / 2 : (int) pointer.y - h - h / 2;
    valueLabel.setBounds (x, y, w, h);
}
