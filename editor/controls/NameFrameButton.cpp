/*
 * Fits a borrowed label inside a button, less an inset that follows the button's height.
 */
#include "editor/controls/NameFrameButton.h"

NameFrameButton::NameFrameButton (juce::Label& nameLabel)
    : name (nameLabel)
{
    addAndMakeVisible (name);
}

void NameFrameButton::setInsetProportion (float proportion)
{
    insetProportion = proportion;
    resized();
}

void NameFrameButton::resized()
{
    // The cast truncates: height 25 at 0.1 gives 2.
    const auto inset = (int) ((float) getHeight() * insetProportion);
    name.setBounds (getLocalBounds().reduced (inset));
}
