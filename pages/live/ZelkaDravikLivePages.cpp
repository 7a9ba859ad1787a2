/*
 * Adds the sustain button to the live page and keeps it, 90 by 24 pixels, in the bottom left
 * corner inside a 6 pixel margin.
 */
#include "pages/live/ZelkaDravikLivePages.h"

ZelkaDravikLivePage::ZelkaDravikLivePage (ZelkaDravikFrame& frame, int deviceIndex, juce::ValueTree tree)
    : ZelkaDravikViewedPage (frame, deviceIndex, std::move (tree), "Live")
{
    addAndMakeVisible (sustainButton);
}

void ZelkaDravikLivePage::resized()
{
    sustainButton.setBounds (getLocalBounds().reduced (6).removeFromBottom (24).removeFromLeft (90));
}
