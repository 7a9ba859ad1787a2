#include "app/VaziruraV3AudioProcessorEditor.h"

#include "app/VaziruraV3AudioProcessor.h"
#include "app/layout/TovinAppLayoutHelper.h"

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

    // It fills itself in the opaque background colour, so the window behind it paints nothing.
    setOpaque (true);
    addAndMakeVisible (tabManager);
    if (standalone)
        tabManager.getPopupOverlay().setMainWindowOverlay();

    // The application's look on this editor alone: in a plug-in host the process-wide default
    // belongs to every plug-in the host runs. Set last, so every child hears of it.
    setLookAndFeel (&TovinAppLayoutHelper::getInstance()->globalLookAndFeel);
}

VaziruraV3AudioProcessorEditor::~VaziruraV3AudioProcessorEditor() = default;

void VaziruraV3AudioProcessorEditor::paint (juce::Graphics& g)
{
    g.fillAll (getLookAndFeel().findColour (juce::ResizableWindow::backgroundColourId));
}

void VaziruraV3AudioProcessorEditor::resized() { tabManager.setBounds (getLocalBounds()); }
