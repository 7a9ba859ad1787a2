/*
 * Sets up the effects page, whose own content is a preset editor for effect presets in a strip
 * along the top.
 */
#include "pages/sound/ZelkaDravikSoundPages.h"

ZelkaDravikFxPage::ZelkaDravikFxPage (ZelkaDravikFrame& frame, int deviceIndex, int modelId, juce::ValueTree tree)
    : ZelkaDravikViewedPage (frame, deviceIndex, std::move (tree), "Effects")
{
    presetEditor.configure (PresetEditor::effectPresets, modelId);
    addAndMakeVisible (presetEditor);
}

void ZelkaDravikFxPage::resized()
{
    // An eighth of the page's height, at least 20 pixels: 400 gives 50, 100 gives 20.
    presetEditor.setBounds (getLocalBounds().reduced (4).removeFromTop (juce::jmax (20, getHeight() / 8)));
}
