/*
 * Fills the component with the editor of a processor it owns, starting at the editor's default
 * size and following each later resize.
 */
#include "app/MainComponent.h"

MainComponent::MainComponent()
    : MainComponent (VaziruraV3AudioProcessor::Environment {})
{
}

MainComponent::MainComponent (VaziruraV3AudioProcessor::Environment environment)
    : processor (std::move (environment))
{
    addAndMakeVisible (editor);
    setSize (VaziruraV3AudioProcessorEditor::defaultWidth, VaziruraV3AudioProcessorEditor::defaultHeight);
}

void MainComponent::resized() { editor.setBounds (getLocalBounds()); }
