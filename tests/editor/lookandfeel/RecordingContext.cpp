/*
 * Draws into an in-memory image while keeping a list of what was drawn. The overridden drawing
 * calls first append an entry through note(), then hand the same arguments to the software
 * renderer, so the pixels come out as usual. setFill() adds no entry but stores the colour that
 * later entries carry, so it has to precede the drawing it colours. The two queries read the list
 * in drawing order.
 */
#include "tests/editor/lookandfeel/RecordingContext.h"

namespace
{
// The last argument clears the image, so the canvas starts fully transparent.
juce::Image makeCanvas (int width, int height) { return juce::Image (juce::Image::ARGB, width, height, true); }
} // namespace

// Delegates because the base class is initialised before the members: the image has to exist
// first, so that the renderer and canvas can share its pixels.
RecordingContext::RecordingContext (int width, int height)
    : RecordingContext (makeCanvas (width, height))
{
}

RecordingContext::RecordingContext (const juce::Image& image)
    : juce::LowLevelGraphicsSoftwareRenderer (image)
    , canvas (image)
{
}

void RecordingContext::setFill (const juce::FillType& fillType)
{
    current = fillType.colour;
    LowLevelGraphicsSoftwareRenderer::setFill (fillType);
}

void RecordingContext::fillRect (const juce::Rectangle<int>& r, bool replace)
{
    // Bounds are noted as the caller passed them, before the context's own origin and clip apply.
    note (Kind::rect, r.toFloat());
    LowLevelGraphicsSoftwareRenderer::fillRect (r, replace);
}

void RecordingContext::fillRect (const juce::Rectangle<float>& r)
{
    note (Kind::rect, r);
    LowLevelGraphicsSoftwareRenderer::fillRect (r);
}

void RecordingContext::fillRectList (const juce::RectangleList<float>& list)
{
    // One entry per rectangle: an outline from Graphics::drawRect arrives here as its four edges
    // and counts as four.
    for (const auto& r : list)
        note (Kind::rect, r);
    LowLevelGraphicsSoftwareRenderer::fillRectList (list);
}

void RecordingContext::fillPath (const juce::Path& path, const juce::AffineTransform& t)
{
    note (Kind::path, path.getBoundsTransformed (t));
    LowLevelGraphicsSoftwareRenderer::fillPath (path, t);
}

void RecordingContext::drawImage (const juce::Image& image, const juce::AffineTransform& t)
{
    note (Kind::image, image.getBounds().toFloat().transformedBy (t));
    LowLevelGraphicsSoftwareRenderer::drawImage (image, t);
}

// A picture drawn as a mask in the current colour arrives as a clip to its alpha, then a fill.
void RecordingContext::clipToImageAlpha (const juce::Image& image, const juce::AffineTransform& t)
{
    // The entry takes the colour in force at the clip; the fill that follows adds an entry of its
    // own.
    note (Kind::image, image.getBounds().toFloat().transformedBy (t));
    LowLevelGraphicsSoftwareRenderer::clipToImageAlpha (image, t);
}

void RecordingContext::drawGlyph (int glyphNumber, const juce::AffineTransform& t)
{
    // Glyph entries carry empty bounds, so they tell colour and order but not position.
    note (Kind::glyph, {});
    LowLevelGraphicsSoftwareRenderer::drawGlyph (glyphNumber, t);
}

void RecordingContext::note (Kind kind, juce::Rectangle<float> bounds) { fills.push_back ({ kind, current, bounds }); }

std::vector<RecordingContext::Fill> RecordingContext::fillsIn (juce::Colour colour, Kind kind) const
{
    std::vector<Fill> found;
    // Colours must match exactly, alpha included: a half-transparent red is not found when asking
    // for opaque red.
    for (const auto& fill : fills)
        if (fill.kind == kind && fill.colour == colour)
            found.push_back (fill);
    return found;
}

juce::Colour RecordingContext::firstColour (Kind kind) const
{
    for (const auto& fill : fills)
        if (fill.kind == kind)
            return fill.colour;
    return {};
}
