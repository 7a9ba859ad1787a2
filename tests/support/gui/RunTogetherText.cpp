#include "RunTogetherText.h"

#include <cmath>

namespace
{
/** Whether `next` is the letter after `previous` in the same text: drawn where the font's advance
    puts it, past up to a few spaces (spaces draw no glyph). */
bool continues (const RunTogetherText::SetGlyph& previous, const RunTogetherText::SetGlyph& next)
{
    // Kerning draws a pair of letters closer (the advances are learnt without it); a text of its
    // own starts further on than the font's advance, by more than a rounding.
    const auto slack = 0.06f * previous.height;
    const auto expected = previous.origin.x + previous.advance;
    if (next.origin.x <= expected + slack)
        return true;
    for (int spaces = 1; spaces <= 3; ++spaces)
        if (std::abs (next.origin.x - (expected + (float) spaces * previous.space)) <= slack)
            return true;
    return false;
}
} // namespace

juce::String RunTogetherText::faultOf (const std::vector<SetGlyph>& glyphs)
{
    auto closest = -1.0f;
    for (size_t i = 1; i < glyphs.size(); ++i)
    {
        const auto& a = glyphs[i - 1];
        const auto& b = glyphs[i];
        const auto oneLine =
            std::abs (a.origin.y - b.origin.y) < 0.1f * a.height && std::abs (a.height - b.height) < 0.1f * a.height;
        if (!oneLine || b.origin.x <= a.origin.x || continues (a, b))
            continue;
        const auto gap = b.ink.getX() - a.ink.getRight();
        if (gap < a.height / 3.0f && (closest < 0.0f || gap < closest))
            closest = juce::jmax (0.0f, gap);
    }
    if (closest < 0.0f)
        return {};
    return "texts run together (" + juce::String (closest, 1) + " px apart)";
}

juce::String RunTogetherText::faultBetween (juce::Rectangle<float> oneInk, float oneHeight,
                                            juce::Rectangle<float> otherInk, float otherHeight)
{
    const auto height = juce::jmin (oneHeight, otherHeight);
    const auto oneLine = std::abs (oneInk.getCentreY() - otherInk.getCentreY()) < 0.25f * height;
    const auto& left = oneInk.getCentreX() <= otherInk.getCentreX() ? oneInk : otherInk;
    const auto& right = &left == &oneInk ? otherInk : oneInk;
    const auto gap = right.getX() - left.getRight();
    if (!oneLine || gap >= height / 3.0f)
        return {};
    return "texts of neighbouring controls run together (" + juce::String (juce::jmax (0.0f, gap), 1) + " px apart)";
}
