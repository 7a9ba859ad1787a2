#pragma once

#include "app/VaziruraV3AudioProcessor.h"
#include "app/VaziruraV3AudioProcessorEditor.h"

/** The main window's content: the processor and its editor, in that order (so the editor and its
    tabs go before the device manager). No audio device plays the processor in the standalone
    application. */
class MainComponent : public juce::Component
{
public:
    /** On the system's MIDI ports and settings folder. */
    MainComponent();
    /** On the environment's ports, clock and folders (tests hand in virtual ones). */
    explicit MainComponent (VaziruraV3AudioProcessor::Environment environment);

    void resized() override;

    VaziruraV3AudioProcessor& getProcessor() noexcept { return processor; }
    VaziruraV3AudioProcessorEditor& getEditor() noexcept { return editor; }

private:
    VaziruraV3AudioProcessor processor;
    VaziruraV3AudioProcessorEditor editor { processor };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MainComponent)
};
