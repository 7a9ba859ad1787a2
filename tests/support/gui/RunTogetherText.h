#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

/** The layout checker's rule on texts one component draws side by side (a lane's step values, a
    graph's captions): two texts on one line whose letters come closer than a space reads as one
    word ("112127115103" for "112", "127", "115", "103"). */
namespace RunTogetherText
{
/** A glyph as drawn: its ink, the point it was drawn at, and how far the font moves on after it
    and after a space, in the same coordinates; its font's height there. */
struct SetGlyph
{
    juce::Rectangle<float> ink;
    juce::Point<float> origin;
    float advance, space, height;
};

/** "texts run together (n px apart)" for the closest two texts drawn one after the other on one
    line less than a third of their height apart; empty otherwise. Glyphs that follow each other
    at the font's advance (and any spaces) are one text. */
juce::String faultOf (const std::vector<SetGlyph>& glyphs);

/** "texts of neighbouring controls run together (n px apart)" when the texts of two controls side
    by side (each its ink and the height of its font, in one coordinate space) lie on one line and
    come closer than a third of their height: "SYNC" and "AUTO" in a strip of switches read as
    "SYNCAUTO". Empty otherwise. */
juce::String faultBetween (juce::Rectangle<float> oneInk, float oneHeight, juce::Rectangle<float> otherInk,
                           float otherHeight);
} // namespace RunTogetherText
