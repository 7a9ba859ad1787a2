#pragma once

#include "app/VaziruraV3AudioProcessor.h"
#include "app/VaziruraV3AudioProcessorEditor.h"

/** The main window's content: the processor and its editor, in that order. No audio device plays
    the processor in the standalone application. */
class MainComponent : public juce::Component
{
public:
    MainComponent();

    void resized() override;

private:
    VaziruraV3AudioProcessor processor;
    VaziruraV3AudioProcessorEditor editor { processor };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MainComponent)
};
