#include "app/VaziruraV3AudioProcessorEditor.h"

#include "app/VaziruraV3AudioProcessor.h"

VaziruraV3AudioProcessorEditor::VaziruraV3AudioProcessorEditor (VaziruraV3AudioProcessor& p)
    : juce::AudioProcessorEditor (p)
    , audioProcessor (p)
    , tabManager (p.getDeviceManager())
{
    const auto standalone = VaziruraV3AudioProcessor::isStandaloneApplication();

    // The standalone window has its own corner resizer; a plug-in host gets ours.
    setResizable (standalone, !standalone);
    setResizeLimits (minimumWidth, minimumHeight, maximumWidth, maximumHeight);
    getConstrainer()->setFixedAspectRatio (aspectRatio);
    setSize (defaultWidth, defaultHeight);

    addAndMakeVisible (tabManager);
    if (standalone)
        tabManager.getPopupOverlay().setMainWindowOverlay();
}

VaziruraV3AudioProcessorEditor::~VaziruraV3AudioProcessorEditor() = default;

void VaziruraV3AudioProcessorEditor::paint (juce::Graphics& g)
{
    g.fillAll (getLookAndFeel().findColour (juce::ResizableWindow::backgroundColourId));
}

void VaziruraV3AudioProcessorEditor::resized() { tabManager.setBounds (getLocalBounds()); }
