/*
 * Breaks captions between words and places them as glyph lines that can be drawn later. layOut()
 * first shrinks the font until the widest word fits or a floor is reached, then breaks the text
 * with that fitted font, because line widths depend on its size. draw() only paints the finished
 * lines, while fitsWhole() tests whether a caption fits with neither shrinking nor squeezing.
 */
#include "editor/lookandfeel/CaptionLines.h"

namespace
{
constexpr float smallestShare = 0.6f;

float squeezedWidthOf (const juce::Font& font, const juce::String& text, float squeeze)
{
    return font.getStringWidthFloat (text) * squeeze;
}
} // namespace

namespace CaptionLines
{
juce::Font fontFitting (const juce::Font& font, const juce::String& caption, float width, float squeeze)
{
    float widestWord = 0.0f;

    for (const auto& word : juce::StringArray::fromTokens (caption, false))
        widestWord = juce::jmax (widestWord, squeezedWidthOf (font, word, squeeze));

    if (widestWord <= width)
        return font;

    // A widest word of 100 in a width of 80 scales the font by 0.8. In a width of 50 the floor of
    // 0.6 holds, so that word still measures about 60 and overflows.
    return font.withHeight (font.getHeight() * juce::jmax (smallestShare, width / widestWord));
}

juce::StringArray linesOf (const juce::Font& font, const juce::String& caption, float width, int maxLines,
                           float squeeze)
{
    juce::StringArray lines;

    for (const auto& word : juce::StringArray::fromTokens (caption.trim(), false))
    {
        // Consecutive spaces produce empty tokens, which would otherwise add extra spaces to a
        // line.
        if (word.isEmpty())
            continue;

        // With no line yet the index is -1, for which StringArray returns an empty string; joined
        // is then not used.
        const auto joined = lines[lines.size() - 1] + " " + word;
        // Once maxLines is reached, the remaining words join the last line however wide it grows,
        // so no word is dropped.
        const auto startsALine =
            lines.isEmpty() || (lines.size() < maxLines && squeezedWidthOf (font, joined, squeeze) > width);

        if (startsALine)
            lines.add (word);
        else
            lines.set (lines.size() - 1, joined);
    }

    return lines;
}

bool fitsWhole (const juce::Font& font, const juce::String& caption, juce::Rectangle<int> area, int maxLines)
{
    const auto width = (float) area.getWidth();
    const auto linesThatFit =
        juce::jmin (maxLines, area.getHeight() / juce::jmax (1, juce::roundToInt (font.getHeight())));
    // A smaller height from fontFitting() means that some word is wider than the area at full
    // size.
    if (linesThatFit < 1 || fontFitting (font, caption, width, 1.0f).getHeight() < font.getHeight())
        return false;
    for (const auto& line : linesOf (font, caption, width, linesThatFit, 1.0f))
        if (squeezedWidthOf (font, line, 1.0f) > width)
            return false;
    return true;
}

std::vector<PlacedLine> layOut (const juce::String& caption, juce::Rectangle<int> area, const juce::Font& font,
                                juce::Justification justification, int maxLines, float squeeze)
{
    if (squeeze <= 0.0f)
        squeeze = defaultSqueeze;

    std::vector<PlacedLine> placed;
    const auto place = [&] (const juce::Font& lineFont, const juce::String& text, juce::Rectangle<int> box,
                            juce::Justification placement, int lines)
    {
        if (text.isEmpty() || box.isEmpty())
            return;

        // Empty text or boxes are skipped above, so the result can hold fewer entries than there
        // are lines, or none.
        auto& line = placed.emplace_back();
        line.box = box;
        line.glyphs.addFittedText (lineFont, text, (float) box.getX(), (float) box.getY(), (float) box.getWidth(),
                                   (float) box.getHeight(), placement, lines, squeeze);
    };

    // Lines the caption breaks itself are the framework's to lay out.
    if (caption.containsAnyOf ("\r\n"))
    {
        place (font, caption, area, justification, maxLines);
        return placed;
    }

    const auto width = (float) area.getWidth();
    const auto fitted = fontFitting (font, caption, width, squeeze);
    const auto lineHeight = juce::roundToInt (fitted.getHeight());
    // At least one line is laid out, even when the area is lower than the font.
    const auto linesThatFit = juce::jmax (1, juce::jmin (maxLines, area.getHeight() / juce::jmax (1, lineHeight)));
    const auto lines = linesOf (fitted, caption, width, linesThatFit, squeeze);

    // The lines move as one block: two lines of 12 in a centred area 30 high form a block of 24
    // that starts 3 pixels down.
    const auto block = justification.appliedToRectangle (
        juce::Rectangle<int> (area.getWidth(), juce::jmin (area.getHeight(), lines.size() * lineHeight)), area);
    // The block already settles the vertical position, so each line keeps only the horizontal part
    // of the justification.
    const auto horizontal =
        juce::Justification (justification.getOnlyHorizontalFlags() | juce::Justification::verticallyCentred);

    for (int i = 0; i < lines.size(); ++i)
        place (fitted, lines[i], block.withY (block.getY() + i * lineHeight).withHeight (lineHeight), horizontal, 1);

    return placed;
}

void draw (juce::Graphics& g, const std::vector<PlacedLine>& lines)
{
    for (const auto& line : lines)
        if (g.clipRegionIntersects (line.box))
            line.glyphs.draw (g);
}
} // namespace CaptionLines
