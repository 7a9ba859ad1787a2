#include "sequencer/SequencerComponent.h"

#include "editor/controls/PageView.h"

namespace
{
/** Adds `delta` to the sum; once the sum passes 1 either way, starts it again at 0 and returns
    which way it went (+1 or -1), else 0. */
int accumulate (double& sum, double delta)
{
    sum += delta;

    if (std::abs (sum) <= 1.0)
        return 0;

    const auto direction = sum > 0.0 ? 1 : -1;
    sum = 0.0;
    return direction;
}
} // namespace

void SequencerComponent::mouseWheelMove (const juce::MouseEvent& event, const juce::MouseWheelDetails& wheel)
{
    if (PageView::isThePagesWheel (*this, event))
        return juce::Component::mouseWheelMove (event, wheel);

    if (const auto octave = accumulate (verticalWheel, 2.0 * wheel.deltaY))
        changeOctave (octave);

    if (const auto direction = accumulate (horizontalWheel, 2.0 * wheel.deltaX))
        moveVisibleSteps (-direction);
}

void SequencerComponent::mouseMagnify (const juce::MouseEvent&, float scaleFactor)
{
    zoom *= std::pow ((double) scaleFactor, 5.0);

    if (zoom > 2.0)
    {
        zoom = 1.0;
        zoomSteps (1);
    }
    else if (zoom < 0.5)
    {
        zoom = 1.0;
        zoomSteps (-1);
    }
}
