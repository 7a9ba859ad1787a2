#include "app/MainComponent.h"

MainComponent::MainComponent()
{
    addAndMakeVisible (editor);
    setSize (VaziruraV3AudioProcessorEditor::defaultWidth, VaziruraV3AudioProcessorEditor::defaultHeight);
}

void MainComponent::resized() { editor.setBounds (getLocalBounds()); }
