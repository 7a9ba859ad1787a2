#pragma once

/** The smallest text any layout draws, in pixels: what a phone shows the small layouts at,
    unscaled. A window drawn smaller than the default one keeps it too, so text that shrinks with
    its window stops here. */
constexpr float smallestTextHeight = 9.0f;
