/*
 * Keeps the step window control at the right of the panel, draws the frames around it and hands
 * its changes on to the panel's listener. Whether the control is visible decides both the layout
 * and the frames. A switch must therefore set the visibility first, then lay out and repaint.
 */
#include "sequencer/AnimationControlPanel.h"

#include "app/layout/TovinAppLayoutHelper.h"
#include "editor/layout/ProportionalLayout.h"
#include "sequencer/SequencerColours.h"

namespace
{
/** The window control's share of the panel's width. */
constexpr float largeControlShare = 0.625f, smallControlShare = 0.390625f;
} // namespace

AnimationControlPanel::AnimationControlPanel()
{
    windowControl.setListener (this);
    addChildComponent (windowControl);
}

void AnimationControlPanel::showWindowControl (bool shouldShow)
{
    windowControl.setVisible (shouldShow);
    resized();
    repaint();
}

void AnimationControlPanel::windowChanged (int firstStep, int numSteps)
{
    if (listener != nullptr)
        listener->visibleStepsChanged (firstStep, numSteps);
}

void AnimationControlPanel::resized()
{
    if (!windowControl.isVisible())
        return;

    const auto small = isSmallLayout();
    ProportionalLayout layout (small ? 8 : 4, 32);

    if (small)
        layout.addItem (windowControl, 20.0, 5.0, 11.0, 2.0);
    else
        layout.addItem (windowControl, 21.0, 1.0, 10.0, 2.0);

    layout.performLayout (getLocalBounds());
}

void AnimationControlPanel::paint (juce::Graphics& g)
{
    const auto small = isSmallLayout();
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();
    // In the small layout the frames take only the lower half, where the control lies.
    const auto top = small ? juce::jmin (h, h / 2.0f) : 0.0f;
    const juce::Rectangle<float> area (0.0f, top, w, h - top);

    g.setColour (SequencerColours::of (*this, SequencerColours::panelOutline));

    if (!windowControl.isVisible())
    {
        g.drawRect (area, 1.0f);
        return;
    }

    // The two frames meet left of the control: in a small panel 320 pixels wide, the right one
    // takes 125 and starts at 195.
    const auto controlWidth = juce::jmin (w, (small ? smallControlShare : largeControlShare) * w);
    g.drawRect (area.withLeft (w - controlWidth), 1.0f);
    g.drawRect (area.withWidth (w - controlWidth), 1.0f);
}
