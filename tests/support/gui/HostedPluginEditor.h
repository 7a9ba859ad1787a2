#pragma once

#include "app/VaziruraV3AudioProcessorEditor.h"
#include "app/tabs/Velto_Tab.h"

#include <juce_audio_processors/juce_audio_processors.h>

/** The processor's editor in a host's window, which the test closes and opens again as a host does:
    closing deletes the editor with its tabs, frames and pages, while the processor, its devices and
    their state objects stay; opening builds a new editor. */
class HostedPluginEditor
{
public:
    explicit HostedPluginEditor (juce::AudioProcessor& processorToHost);
    ~HostedPluginEditor();

    /** Builds a new editor and shows it in the window on screen (its tabs are built there). */
    VaziruraV3AudioProcessorEditor& open();

    /** Builds a new editor, not yet in the window: what a host holds before it shows the editor. */
    VaziruraV3AudioProcessorEditor& build();

    /** Puts the built editor in the window and shows it. */
    void show();

    /** Takes the editor out of the window, tells the processor and deletes it; nothing when closed. */
    void close();

    VaziruraV3AudioProcessorEditor* getEditor() const { return editor.get(); }

    /** The open editor's tab of the device tree; null when there is none or the editor is closed. */
    Velto_Tab* tabOf (const juce::ValueTree& deviceTree) const;

    /** The open editor's shown tab; null when none is shown or the editor is closed. */
    Velto_Tab* shownTab() const;

private:
    juce::AudioProcessor& processor;
    juce::DocumentWindow window { "Host", juce::Colours::black, 0 };
    std::unique_ptr<VaziruraV3AudioProcessorEditor> editor;
};
