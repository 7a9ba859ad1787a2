// The parts of a box that the Tovin and Wendra controls place their labels in.

#include "editor/controls/BoxDrawing.h"

#include <gtest/gtest.h>

TEST (BoxDrawing, PartsCutOrRoundPositionAndSizeEach)
{
    const juce::Rectangle<int> box (0, 0, 100, 80);

    // 0.07 of 80 is 5.6: cut to 5 (not widened to cover the part's bottom edge at 21.6), or
    // rounded to 6.
    EXPECT_EQ (BoxDrawing::truncatedPart (box, 0.05, 0.07, 0.9, 0.2), juce::Rectangle<int> (5, 5, 90, 16));
    EXPECT_EQ (BoxDrawing::roundedPart (box, 0.05, 0.07, 0.9, 0.2), juce::Rectangle<int> (5, 6, 90, 16));
    EXPECT_EQ (BoxDrawing::truncatedPart (box, 0.1, 0.3, 0.8, 0.65), juce::Rectangle<int> (10, 24, 80, 52));
    EXPECT_EQ (BoxDrawing::truncatedPart ({ 0, 0, 33, 33 }, 0.1, 0.3, 0.8, 0.65), juce::Rectangle<int> (3, 9, 26, 21));
}
