#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Counts the repaints a visible component asks for, on screen or off: the framework hands each to
    the component's cached image, which this becomes (the component owns it from then on). While
    attached the component paints nothing: it is for counting, not for pictures. */
class RepaintRecorder final : public juce::CachedComponentImage
{
public:
    static RepaintRecorder& attachTo (juce::Component& component)
    {
        auto* recorder = new RepaintRecorder();
        component.setCachedComponentImage (recorder);
        recorder->repaints = 0; // the repaint that taking it asks for
        return *recorder;
    }

    bool invalidateAll() override
    {
        ++repaints;
        return true;
    }

    bool invalidate (const juce::Rectangle<int>&) override
    {
        ++repaints;
        return true;
    }

    void paint (juce::Graphics&) override {}
    void releaseResources() override {}

    int repaints = 0;

private:
    RepaintRecorder() = default;
};
