#pragma once

/** The smallest text any layout draws, in pixels: what a phone shows the small layouts at,
    unscaled. A window drawn smaller than the default one keeps it too, so text that shrinks with
    its window stops here. */
constexpr float smallestTextHeight = 9.0f;

/** The smallest text a page drawn scaled down to fit a window under its readable floor keeps, in
    pixels as drawn: below it, the page scrolls rather than shrinking further. */
constexpr float smallestScaledText = 8.0f;
