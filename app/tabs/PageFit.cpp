#include "app/tabs/PageFit.h"

#include <algorithm>
#include <cmath>

PageFit PageFit::of (juce::Rectangle<int> pageArea, juce::Rectangle<int> floor, float smallestScale)
{
    const auto width = (double) pageArea.getWidth(), height = (double) pageArea.getHeight();
    const auto fits =
        std::min ({ 1.0, width / juce::jmax (1, floor.getWidth()), height / juce::jmax (1, floor.getHeight()) });
    const auto scale = juce::jlimit ((double) smallestScale, 1.0, fits);

    // Rounded down: laid out no larger than the scale fits into the page area.
    const auto laidOut = [scale] (double shown, int least)
    { return juce::jmax (least, (int) std::floor (shown / scale)); };
    PageFit fit;
    fit.layout = { laidOut (width, floor.getWidth()), laidOut (height, floor.getHeight()) };
    fit.scale = (float) scale;
    fit.scrolls = fits < scale;
    return fit;
}
