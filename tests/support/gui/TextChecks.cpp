#include "TextChecks.h"

#include "GlyphContrast.h"
#include "editor/controls/InsideTextSpace.h"

#include <algorithm>
#include <cstring>
#include <optional>

namespace
{
juce::String hexOf (juce::Colour colour) { return "#" + colour.toDisplayString (false).toLowerCase(); }

/** The software renderer, with glyphs left out when `withText` is false: what lies behind the
    text. */
class Renderer final : public juce::LowLevelGraphicsSoftwareRenderer
{
public:
    Renderer (const juce::Image& image, bool drawsText)
        : LowLevelGraphicsSoftwareRenderer (image)
        , withText (drawsText)
    {
    }

    void drawGlyph (int glyph, const juce::AffineTransform& t) override
    {
        if (withText)
            LowLevelGraphicsSoftwareRenderer::drawGlyph (glyph, t);
    }

private:
    const bool withText;
};

/** The glyphs drawn one after another in one colour and size: one text, measured as a whole so
    that a narrow letter's few pixels do not stand for it. */
std::vector<std::vector<TextChecks::InkedGlyph>> runsOf (const std::vector<TextChecks::InkedGlyph>& glyphs)
{
    std::vector<std::vector<TextChecks::InkedGlyph>> runs;
    for (const auto& glyph : glyphs)
    {
        if (runs.empty() || runs.back().back().colour != glyph.colour ||
            runs.back().back().textHeight != glyph.textHeight)
            runs.emplace_back();
        runs.back().push_back (glyph);
    }
    return runs;
}

/** How opaque the component is drawn: its own alpha and that of each parent below `root`. */
float opacityIn (juce::Component& component, juce::Component& root)
{
    auto opacity = 1.0f;
    for (auto* c = &component; c != nullptr && c != &root; c = c->getParentComponent())
        opacity *= c->getAlpha();
    return opacity;
}

/** The sheets the checker draws its pictures on, kept from one picture to the next: a fresh
    page-sized picture cost more than drawing it (the first touch of its memory, and the sanitizer's
    bookkeeping of each large block). A picture is the top left of a sheet that no other picture
    holds, cleared. Message thread only; they go with the framework's shutdown, before its count of
    the pictures left alive. */
class Sheets final : public juce::DeletedAtShutdown
{
public:
    Sheets() = default;
    ~Sheets() override { clearSingletonInstance(); }

    JUCE_DECLARE_SINGLETON_SINGLETHREADED_MINIMAL (Sheets)

    juce::Image blank (int width, int height)
    {
        auto found = std::find_if (sheets.begin(), sheets.end(),
                                   [=] (const juce::Image& sheet) {
                                       return sheet.getReferenceCount() == 1 && sheet.getWidth() >= width &&
                                              sheet.getHeight() >= height;
                                   });
        if (found == sheets.end())
        {
            // The free sheets the new one holds are of no more use.
            sheets.erase (std::remove_if (sheets.begin(), sheets.end(),
                                          [=] (const juce::Image& sheet) {
                                              return sheet.getReferenceCount() == 1 && sheet.getWidth() <= width &&
                                                     sheet.getHeight() <= height;
                                          }),
                          sheets.end());
            sheets.emplace_back (juce::Image::ARGB, width, height, true, juce::SoftwareImageType());
            return sheets.back();
        }
        auto picture = found->getClippedImage ({ width, height });
        const juce::Image::BitmapData pixels (picture, juce::Image::BitmapData::writeOnly);
        for (int y = 0; y < pixels.height; ++y)
            std::memset (pixels.getLinePointer (y), 0, (size_t) (pixels.width * pixels.pixelStride));
        return picture;
    }

private:
    std::vector<juce::Image> sheets;
};

JUCE_IMPLEMENT_SINGLETON (Sheets)
} // namespace

juce::Image TextChecks::pictureOf (juce::Rectangle<int> area, bool withText,
                                   const std::function<void (juce::Graphics&)>& paint)
{
    auto image = Sheets::getInstance()->blank (juce::jmax (1, area.getWidth()), juce::jmax (1, area.getHeight()));
    Renderer renderer (image, withText);
    juce::Graphics g (renderer);
    paint (g);
    return image;
}

double TextChecks::contrastOf (juce::Colour a, juce::Colour b) { return GlyphContrast::ratioOf (a, b); }

juce::String TextChecks::spaceFault (juce::Component& painter, juce::Rectangle<float> ink)
{
    for (auto* holder : { &painter, painter.getParentComponent() })
    {
        auto* control = dynamic_cast<InsideTextSpace*> (holder);
        if (control == nullptr)
            continue;
        const auto space = control->textSpaceFor (painter);
        if (!space.has_value())
            continue;
        const auto spaceOnPainter = painter.getLocalArea (holder, *space);
        // Half a pixel of slack for anti-aliased glyph edges.
        if (!spaceOnPainter.expanded (0.5f).contains (ink))
            return "text wider than its space " + spaceOnPainter.toNearestInt().toString() + " (its text reaches " +
                   ink.getSmallestIntegerContainer().toString() + ")";
    }
    return {};
}

bool TextChecks::carriesInformationWhenDisabled (juce::Component& painter)
{
    for (auto* c = &painter; c != nullptr; c = c->getParentComponent())
        if (dynamic_cast<juce::Slider*> (c) != nullptr || dynamic_cast<juce::ComboBox*> (c) != nullptr ||
            dynamic_cast<juce::TextEditor*> (c) != nullptr)
            return true;
    return false;
}

TextChecks::Contrast::Contrast (juce::Component& rootToMeasure, PagePictures& picturesOfRoot)
    : root (rootToMeasure)
    , pictures (picturesOfRoot)
{
}

std::optional<TextChecks::Contrast::Lowest>
TextChecks::Contrast::lowestOf (juce::Component& painter, const std::vector<InkedGlyph>& glyphs, const Veil* veil)
{
    const auto opacity = opacityIn (painter, root);
    // Read as the screen shows the page: scaled down, a glyph's thin strokes cover less of their pixels.
    const auto scale = pictures.drawnScale();
    std::optional<Lowest> lowest;
    for (const auto& run : runsOf (glyphs))
    {
        std::vector<juce::Rectangle<int>> areas;
        for (const auto& glyph : run)
            areas.push_back ((root.getLocalArea (&painter, glyph.ink) * scale).getSmallestIntegerContainer());
        const auto ink = run.front().colour.withMultipliedAlpha (opacity);
        const auto inkAt = [ink, veil, scale] (juce::Point<int> pixel)
        { return veil == nullptr ? ink : veil->seen (ink, (pixel.toFloat() / scale).roundToInt()); };
        const auto found =
            GlyphContrast::measure (pictures.textlessAsDrawn(), pictures.withTextAsDrawn(), areas, inkAt);
        if (found.has_value() && (!lowest.has_value() || found->ratio < lowest->measure.ratio))
            lowest = Lowest { *found, found->ground.overlaidWith (inkAt (areas.front().getCentre())),
                              run.front().textHeight };
    }
    return lowest;
}

juce::String TextChecks::Contrast::faultOf (juce::Component& painter, const std::vector<InkedGlyph>& glyphs,
                                            const Veil* veil)
{
    if (!painter.isEnabled() && !carriesInformationWhenDisabled (painter))
        return {};
    const auto lowest = lowestOf (painter, glyphs, veil);
    if (!lowest.has_value() || lowest->measure.ratio >= smallestContrast)
        return {};
    const auto& measure = lowest->measure;
    return "text contrast " + juce::String (measure.ratio, 2) + ":1 (glyphs " + hexOf (measure.glyphs) + " on " +
           hexOf (measure.ground) + ", ink " + hexOf (lowest->ink) + ", " + juce::String (lowest->textHeight, 1) +
           " px)";
}
