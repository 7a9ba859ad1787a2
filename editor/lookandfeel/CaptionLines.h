#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

/** Captions laid out in whole words. The framework's fitted text breaks a caption that does not
    fit one line at even widths, inside words when the column is narrow ("SET / TINGS"), and cuts a
    word too long for its button to an ellipsis. Here a line may be squeezed as far as the framework
    squeezes, words stay whole, and a word that fits no line even squeezed makes the font smaller. */
namespace CaptionLines
{
/** How far a line's letters may be squeezed, unless a caption says otherwise (as the framework's
    labels do with their minimum horizontal scale). */
inline constexpr float defaultSqueeze = 0.7f;

/** The font, smaller where the caption's widest word would not fit the width even squeezed, but
    no smaller than 60 % of it (past that, the word is squeezed further or cut). */
juce::Font fontFitting (const juce::Font& font, const juce::String& caption, float width,
                        float squeeze = defaultSqueeze);

/** The caption's words packed into lines that fit the width squeezed, in at most maxLines lines
    (the last one takes what is left). */
juce::StringArray linesOf (const juce::Font& font, const juce::String& caption, float width, int maxLines,
                           float squeeze = defaultSqueeze);

/** Whether the caption lies in the area at the font itself, in whole words and at most maxLines
    lines that each fit its width unsqueezed: `layOut` then neither makes it smaller nor squeezes
    or shortens a line. */
bool fitsWhole (const juce::Font& font, const juce::String& caption, juce::Rectangle<int> area, int maxLines);

/** A line of a laid-out caption: its glyphs and the box they were fitted in. */
struct PlacedLine
{
    juce::Rectangle<int> box;
    juce::GlyphArrangement glyphs;
};

/** The caption laid out in the area in at most maxLines lines (fewer where the height holds fewer
    at the fitted font), the lines together placed by the justification. A squeeze of 0 is the
    default. */
std::vector<PlacedLine> layOut (const juce::String& caption, juce::Rectangle<int> area, const juce::Font& font,
                                juce::Justification justification, int maxLines, float squeeze = defaultSqueeze);

/** Draws laid-out lines in the current colour, each where the clip reaches its box, as the
    framework's fitted text does. */
void draw (juce::Graphics& g, const std::vector<PlacedLine>& lines);
} // namespace CaptionLines
