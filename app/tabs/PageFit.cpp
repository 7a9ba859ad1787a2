#include "app/tabs/PageFit.h"

#include <algorithm>
#include <cmath>

PageFit PageFit::of (juce::Rectangle<int> pageArea, juce::Rectangle<int> floor, float smallestScale, int barThickness)
{
    const auto width = (double) pageArea.getWidth(), height = (double) pageArea.getHeight();
    const auto fits =
        std::min ({ 1.0, width / juce::jmax (1, floor.getWidth()), height / juce::jmax (1, floor.getHeight()) });
    const auto scale = juce::jlimit ((double) smallestScale, 1.0, fits);

    // The floor drawn at the scale, against the room the bar of the other way leaves; a hundredth
    // of a pixel over is the scale's rounding.
    const auto over = [scale] (int extent, double room) { return extent * scale > room + 0.01; };
    PageFit fit;
    fit.scale = (float) scale;
    fit.scrollsAcross = over (floor.getWidth(), width);
    fit.scrollsDown = over (floor.getHeight(), height);
    for (int i = 0; i < 2; ++i)
    {
        fit.scrollsDown = fit.scrollsDown || (fit.scrollsAcross && over (floor.getHeight(), height - barThickness));
        fit.scrollsAcross = fit.scrollsAcross || (fit.scrollsDown && over (floor.getWidth(), width - barThickness));
    }

    // Rounded down: laid out no larger than the scale fits into the room the bars leave.
    const auto laidOut = [scale] (double shown, int least)
    { return juce::jmax (least, (int) std::floor (shown / scale)); };
    fit.layout = { laidOut (width - (fit.scrollsDown ? barThickness : 0), floor.getWidth()),
                   laidOut (height - (fit.scrollsAcross ? barThickness : 0), floor.getHeight()) };
    return fit;
}
