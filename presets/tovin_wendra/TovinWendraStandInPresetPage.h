#pragma once

#include "pages/tovin_wendra/TovinWendraStandInPage.h"

/** The place of a Wendra or Tovin synthesizer 2.0 preset page: it counts the frame's calls that
    ask it to mark the current patch or refresh its local names, and shows them. */
class TovinWendraStandInPresetPage : public TovinWendraStandInPage
{
public:
    using TovinWendraStandInPage::TovinWendraStandInPage;

    void updateCurrentPatchHighlight() { bump (patchHighlights); }
    void refreshLocalPatchNames() { bump (localPatchRefreshes); }

    int getPatchHighlights() const { return patchHighlights; }
    int getLocalPatchRefreshes() const { return localPatchRefreshes; }

protected:
    void bump (int& counter)
    {
        ++counter;
        repaint();
    }

    juce::String stateText() const override
    {
        return isEnabled() ? juce::String ("browsing") : juce::String ("locked while a name is edited");
    }

private:
    int patchHighlights = 0;
    int localPatchRefreshes = 0;
};
