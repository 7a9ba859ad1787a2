/*
 * Paints a panel's background; the fill has to come first, as it covers the whole clip region and
 * would hide the frame.
 */
#include "editor/layout/JoystickSettingsBackground.h"

#include "editor/colours/AppColourIds.h"

void paintJoystickSettingsBackground (juce::Graphics& g, const juce::Component& panel)
{
    const auto& lf = panel.getLookAndFeel();
    g.fillAll (AppColourIds::find (lf, AppColourIds::boxColourId));
    g.setColour (AppColourIds::find (lf, AppColourIds::frameLineColourId));
    g.drawRect (panel.getLocalBounds(), 1);
}
