#include "LayoutCheck.h"

#include "ClickCheck.h"
#include "CoveredText.h"
#include "CrampedText.h"
#include "CrossedText.h"
#include "DialValueSizes.h"
#include "GlyphContrast.h"
#include "HangingBox.h"
#include "Pictures.h"
#include "RunTogetherText.h"
#include "ScrollSign.h"
#include "TextChecks.h"
#include "TextInRoundedShape.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cxxabi.h>
#include <map>
#include <memory>
#include <optional>
#include <typeinfo>

namespace
{
/** A glyph a component painted: its ink and the clip it was drawn into, in the component's
    coordinates, the height of its font on the screen and its colour. */
struct PaintedGlyph
{
    juce::Rectangle<float> ink, clip;
    float textHeight;
    bool isDot;
    juce::Colour colour;
    /** Where it was drawn and how far its font moves on after it and after a space, on the screen. */
    juce::Point<float> origin;
    float advance, space;
    /** How far its font is squeezed (below 1) or stretched sideways, on the screen. */
    float horizontalScale;
};

/** What the checker learns of each typeface it meets: a glyph's outline bounds, its dot, how far
    it moves on after each glyph. Kept for one check, as every component's paint asks again and the
    learning cost more than the recording; it holds the typefaces, so no address it knows is taken
    by another meanwhile. */
class GlyphMeasures
{
public:
    /** The glyph's outline bounds at a font height of 1. */
    juce::Rectangle<float> inkOf (const juce::Font& font, int glyph)
    {
        auto typeface = font.getTypefacePtr();
        if (typeface == nullptr)
            return {};
        auto& known = inks[{ typeface.get(), glyph }];
        if (!known.has_value())
        {
            juce::Path path;
            typeface->getOutlineForGlyph (glyph, path);
            known = path.getBounds();
            typefaces.add (typeface);
        }
        return *known;
    }

    /** The glyph of "." in the font's typeface, which the framework repeats three times where it
        shortens a text. */
    int dotGlyphOf (const juce::Font& font)
    {
        auto typeface = font.getTypefacePtr();
        const auto known = dots.find (typeface.get());
        if (known != dots.end())
            return known->second;
        juce::Array<int> dot;
        juce::Array<float> offsets;
        font.getGlyphPositions (".", dot, offsets);
        typefaces.add (typeface);
        return dots[typeface.get()] = dot.isEmpty() ? -1 : dot.getFirst();
    }

    /** How far the font's typeface moves on after `glyph` and after a space, at a height of 1:
        learnt once per typeface from the printable characters. */
    std::pair<float, float> advanceOf (const juce::Font& font, int glyph)
    {
        auto typeface = font.getTypefacePtr();
        auto& known = advances[typeface.get()];
        if (known.empty())
        {
            auto unscaled = font.withHeight (1.0f);
            unscaled.setHorizontalScale (1.0f);
            juce::String printable;
            for (juce::juce_wchar c = 32; c < 127; ++c)
                printable << juce::String::charToString (c);
            juce::Array<int> ids;
            juce::Array<float> offsets;
            unscaled.getGlyphPositions (printable, ids, offsets);
            for (int i = 0; i + 1 < offsets.size() && i < ids.size(); ++i)
                known.emplace (ids[i], offsets[i + 1] - offsets[i]);
            known.emplace (-1, unscaled.getStringWidthFloat (" "));
            typefaces.add (typeface);
        }
        const auto found = known.find (glyph);
        return { found == known.end() ? 0.0f : found->second, known[-1] };
    }

private:
    std::map<juce::Typeface*, std::map<int, float>> advances;
    std::map<std::pair<juce::Typeface*, int>, std::optional<juce::Rectangle<float>>> inks;
    std::map<juce::Typeface*, int> dots;
    juce::ReferenceCountedArray<juce::Typeface> typefaces;
};

/** A graphics context that draws nothing and keeps the glyphs drawn into it: it follows origin,
    transform, clip and font as the software renderer does, so a glyph's place is where the screen
    would show it. The clip is kept as a rectangle around the real region (enough to tell text cut
    at an edge). */
class GlyphRecordingContext final : public juce::LowLevelGraphicsContext
{
public:
    GlyphRecordingContext (juce::Rectangle<int> area, GlyphMeasures& glyphMeasures)
        : measures (glyphMeasures)
    {
        state.clip = area.toFloat();
    }

    std::vector<PaintedGlyph> glyphs;
    /** The paths filled in a colour that shows, and the rectangles filled opaque, in the
        component's coordinates. */
    std::vector<juce::Path> paths;
    std::vector<juce::Rectangle<float>> grounds;

    bool isVectorDevice() const override { return false; }
    void setOrigin (juce::Point<int> o) override
    {
        state.transform = juce::AffineTransform::translation (o.toFloat()).followedBy (state.transform);
    }
    void addTransform (const juce::AffineTransform& t) override { state.transform = t.followedBy (state.transform); }
    float getPhysicalPixelScaleFactor() override { return std::sqrt (std::abs (state.transform.getDeterminant())); }

    bool clipToRectangle (const juce::Rectangle<int>& r) override { return clipTo (r.toFloat(), {}); }
    bool clipToRectangleList (const juce::RectangleList<int>& list) override
    {
        return clipTo (list.getBounds().toFloat(), {});
    }
    void excludeClipRectangle (const juce::Rectangle<int>&) override {}
    void clipToPath (const juce::Path& path, const juce::AffineTransform& t) override { clipTo (path.getBounds(), t); }
    void clipToImageAlpha (const juce::Image& image, const juce::AffineTransform& t) override
    {
        clipTo (image.getBounds().toFloat(), t);
    }
    bool clipRegionIntersects (const juce::Rectangle<int>& r) override
    {
        return state.clip.intersects (r.toFloat().transformedBy (state.transform));
    }
    juce::Rectangle<int> getClipBounds() const override
    {
        return state.clip.transformedBy (state.transform.inverted()).getSmallestIntegerContainer();
    }
    bool isClipEmpty() const override { return state.clip.isEmpty(); }

    void saveState() override { saved.push_back (state); }
    void restoreState() override
    {
        if (!saved.empty())
        {
            state = saved.back();
            saved.pop_back();
        }
    }
    void beginTransparencyLayer (float) override { saveState(); }
    void endTransparencyLayer() override { restoreState(); }

    void setFill (const juce::FillType& fill) override { state.fill = fill; }
    void setOpacity (float opacity) override { state.fill.setOpacity (opacity); }
    void setInterpolationQuality (juce::Graphics::ResamplingQuality) override {}
    void fillRect (const juce::Rectangle<int>& r, bool) override { fillRect (r.toFloat()); }
    void fillRect (const juce::Rectangle<float>& r) override
    {
        if (state.fill.isColour() && state.fill.colour.isOpaque())
            grounds.push_back (r.transformedBy (state.transform).getIntersection (state.clip));
    }
    void fillRectList (const juce::RectangleList<float>&) override {}
    void fillPath (const juce::Path& path, const juce::AffineTransform& t) override
    {
        if (state.fill.isInvisible())
            return;
        paths.push_back (path);
        paths.back().applyTransform (t.followedBy (state.transform));
    }
    void drawImage (const juce::Image&, const juce::AffineTransform&) override {}
    void drawLine (const juce::Line<float>&) override {}

    void setFont (const juce::Font& font) override { state.font = font; }
    const juce::Font& getFont() override { return state.font; }

    void drawGlyph (int glyph, const juce::AffineTransform& t) override
    {
        const auto onScreen = t.followedBy (state.transform);
        const auto height = state.font.getHeight();
        const auto outline =
            juce::AffineTransform::scale (height * state.font.getHorizontalScale(), height).followedBy (onScreen);
        const auto ink = measures.inkOf (state.font, glyph).transformedBy (outline);
        const auto scale = std::hypot (onScreen.mat01, onScreen.mat11);
        if (!ink.isEmpty())
        {
            const auto width = height * state.font.getHorizontalScale() * std::hypot (onScreen.mat00, onScreen.mat10);
            const auto [advance, space] = measures.advanceOf (state.font, glyph);
            glyphs.push_back ({ ink, state.clip, height * scale, glyph == measures.dotGlyphOf (state.font),
                                colourOfFill(), juce::Point<float>().transformedBy (onScreen), advance * width,
                                space * width, width / juce::jmax (1.0e-6f, height * scale) });
        }
    }

private:
    struct State
    {
        juce::AffineTransform transform;
        juce::Rectangle<float> clip;
        juce::Font font;
        juce::FillType fill;
    };

    /** The fill's colour at its opacity (a colour fill carries it in its alpha); a gradient's
        colour halfway. */
    juce::Colour colourOfFill() const
    {
        const auto& fill = state.fill;
        return fill.isGradient() ? fill.gradient->getColourAtPosition (0.5).withMultipliedAlpha (fill.getOpacity())
                                 : fill.colour;
    }

    bool clipTo (juce::Rectangle<float> area, const juce::AffineTransform& t)
    {
        state.clip = state.clip.getIntersection (area.transformedBy (t.followedBy (state.transform)));
        return !state.clip.isEmpty();
    }

    GlyphMeasures& measures;
    State state;
    std::vector<State> saved;
};

/** The glyphs `painter` paints itself, in its own coordinates. */
std::vector<PaintedGlyph> glyphsPaintedBy (juce::Component& painter)
{
    GlyphMeasures measures;
    GlyphRecordingContext context (painter.getLocalBounds(), measures);
    {
        juce::Graphics g (context);
        painter.paint (g);
        painter.paintOverChildren (g);
    }
    return context.glyphs;
}

juce::String unqualifiedClassName (const juce::Component& component)
{
    int status = 0;
    std::unique_ptr<char, void (*) (void*)> demangled (
        abi::__cxa_demangle (typeid (component).name(), nullptr, nullptr, &status), std::free);
    juce::String name (status == 0 && demangled != nullptr ? demangled.get() : typeid (component).name());
    name = name.upToFirstOccurrenceOf ("<", false, false);
    return name.fromLastOccurrenceOf ("::", false, false);
}

/** The text a component shows of its own, where the framework's class tells it. */
juce::String ownTextOf (juce::Component& component)
{
    if (auto* label = dynamic_cast<juce::Label*> (&component))
        return label->getText();
    if (auto* button = dynamic_cast<juce::Button*> (&component))
        return button->getButtonText();
    if (auto* box = dynamic_cast<juce::ComboBox*> (&component))
        return box->getText();
    if (auto* slider = dynamic_cast<juce::Slider*> (&component))
        return slider->getTextFromValue (slider->getValue());
    return {};
}

bool isControl (juce::Component& component)
{
    return dynamic_cast<juce::Button*> (&component) != nullptr || dynamic_cast<juce::Slider*> (&component) != nullptr ||
           dynamic_cast<juce::ComboBox*> (&component) != nullptr ||
           dynamic_cast<juce::TextEditor*> (&component) != nullptr ||
           (dynamic_cast<juce::Label*> (&component) != nullptr &&
            static_cast<juce::Label&> (component).getText().isNotEmpty());
}

/** A component inside one of the framework's own controls, placed by it (a slider's text box, a
    combo box's label, a text editor's viewport): only its text is the page's. */
bool placedByTheFramework (juce::Component& component)
{
    for (auto* parent = component.getParentComponent(); parent != nullptr; parent = parent->getParentComponent())
        if (dynamic_cast<juce::Slider*> (parent) != nullptr || dynamic_cast<juce::ComboBox*> (parent) != nullptr ||
            dynamic_cast<juce::TextEditor*> (parent) != nullptr || dynamic_cast<juce::ScrollBar*> (parent) != nullptr)
            return true;
    return false;
}

/** A viewport's content, or a child of a text editor's scrolled text: larger than its parent by
    design. */
bool scrolls (juce::Component& component)
{
    auto* holder = component.getParentComponent();
    return holder != nullptr && dynamic_cast<juce::Viewport*> (holder->getParentComponent()) != nullptr;
}

/** A marker its parent places and draws around (a graph's point): it takes no clicks and holds
    nothing, so a place past the parent's edge hides nothing the user needs. */
bool isMarker (juce::Component& component)
{
    bool clicksOnIt = false, clicksOnChildren = false;
    component.getInterceptsMouseClicks (clicksOnIt, clicksOnChildren);
    return !clicksOnIt && component.getNumChildComponents() == 0 && !isControl (component);
}

/** Whether the framework shortened the component's own text where it had room for one or two of
    its three dots only ("RT*."): it painted more dots than the text holds. */
bool endsShortened (juce::Component& component, const std::vector<PaintedGlyph>& glyphs)
{
    const auto text = ownTextOf (component);
    if (text.isEmpty())
        return false;
    const auto dots = std::count_if (glyphs.begin(), glyphs.end(), [] (const PaintedGlyph& g) { return g.isDot; });
    return dots > text.length() - text.removeCharacters (".").length();
}

class LayoutWalk
{
public:
    LayoutWalk (juce::Component& rootToCheck, const LayoutCheck::Rules& rulesToApply)
        : root (rootToCheck)
        , rules (rulesToApply)
    {
    }

    juce::StringArray run()
    {
        visit (root);
        checkDialValueSizes();
        checkRoundedEnds();
        return faults;
    }

private:
    juce::String rectangleOf (juce::Component& component) const
    {
        return root.getLocalArea (&component, component.getLocalBounds()).toString();
    }

    juce::String placed (juce::Component& component) const
    {
        return LayoutCheck::describe (component) + " at " + rectangleOf (component);
    }

    void fault (const juce::String& what)
    {
        const auto line = rules.where + ": " + what;
        if (LayoutCheck::allowanceFor (line, rules.meant) == nullptr)
            faults.add (line);
    }

    static bool shows (juce::Component& c) { return c.isVisible() && !c.getBounds().isEmpty(); }

    void visit (juce::Component& parent)
    {
        checkText (parent);
        if (!placedByTheFramework (parent) && !isControl (parent))
            checkBoxesOnTheirCard (parent);
        if (auto* view = dynamic_cast<juce::Viewport*> (&parent))
            checkScrollSign (*view);
        std::vector<juce::Component*> controls;
        for (auto* child : parent.getChildren())
        {
            if (!shows (*child))
            {
                checkRoomForText (*child);
                continue;
            }
            if (!placedByTheFramework (*child) && !scrolls (*child))
            {
                // One pixel of slack for the rounding of proportional cells.
                if (!isMarker (*child) && !parent.getLocalBounds().expanded (1).contains (child->getBounds()))
                    fault ("outside its parent: " + placed (*child) + " in " + placed (parent));
                if (isControl (*child))
                {
                    controls.push_back (child);
                    checkShownWhole (*child);
                }
            }
            visit (*child);
        }
        checkOverlaps (controls);
        checkNeighbourTexts (controls);
    }

    /** A showing label laid out a line high but no room wide (or the other way round) holds a text
        the page means to show and draws none of it. One given no place at all, 0 by 0, is a text
        kept but never drawn. */
    void checkRoomForText (juce::Component& child)
    {
        const auto givenAPlace = child.getWidth() > 0 || child.getHeight() > 0;
        if (givenAPlace && child.isVisible() && dynamic_cast<juce::Label*> (&child) != nullptr &&
            ownTextOf (child).isNotEmpty())
            fault ("text with no room to draw it: " + placed (child));
    }

    void checkBoxesOnTheirCard (juce::Component& parent)
    {
        for (const auto& hanging : HangingBox::of (parent))
            fault ("box outside its card: " + root.getLocalArea (&parent, hanging.box).toString() + " holding " +
                   placed (*hanging.holding) + ", the card at " + root.getLocalArea (&parent, hanging.card).toString() +
                   " in " + placed (parent));
    }

    void checkScrollSign (juce::Viewport& view)
    {
        if (const auto hidden = ScrollSign::rowsHiddenWithoutABar (view); hidden > 0)
            fault ("list cut with no sign it scrolls (" + juce::String (hidden) +
                   " rows below its edge, no scroll bar): " + placed (view));
    }

    /** A list shows its rows whole where it starts: a row cut by the list's edge reads as half a
        word or half a switch. Past its edge a row shows nothing, which is no fault. */
    void checkShownWhole (juce::Component& control)
    {
        auto* view = control.findParentComponentOfClass<juce::Viewport>();
        if (view == nullptr || !root.isParentOf (view))
            return;
        const auto area = root.getLocalArea (&control, control.getLocalBounds());
        auto shown = area;
        for (; view != nullptr && root.isParentOf (view); view = view->findParentComponentOfClass<juce::Viewport>())
            shown = shown.getIntersection (
                root.getLocalArea (view, juce::Rectangle<int> (view->getViewWidth(), view->getViewHeight())));
        // One pixel of slack for the rounding of proportional rows.
        if (shown.getHeight() > 0 && shown.getHeight() < area.getHeight() - 1)
            cutRows[&control] = { shown, area };
    }

    /** A row its list's edge cuts is a fault where the edge cuts its text: the next row's top
        showing under the last whole one reads as a list that scrolls. A row without text holds a
        switch or a graph: more than a sliver of it, an eighth, shows half of it. */
    void checkCutRow (juce::Component& row, std::optional<juce::Rectangle<int>> inkOnRoot)
    {
        const auto cut = cutRows.find (&row);
        if (cut == cutRows.end())
            return;
        const auto [shown, area] = cut->second;
        const auto textCut =
            inkOnRoot.has_value() && inkOnRoot->intersects (shown) && !shown.expanded (0, 1).contains (*inkOnRoot);
        const auto halfShown = !inkOnRoot.has_value() && shown.getHeight() > juce::jmax (2, area.getHeight() / 8);
        if (textCut || halfShown)
            fault ("cut by its list's edge: " + placed (row) + ", " + juce::String (shown.getHeight()) + " of " +
                   juce::String (area.getHeight()) + " pixels shown");
    }

    void checkOverlaps (const std::vector<juce::Component*>& controls)
    {
        for (size_t i = 0; i < controls.size(); ++i)
            for (size_t j = i + 1; j < controls.size(); ++j)
            {
                const auto common = controls[i]->getBounds().getIntersection (controls[j]->getBounds());
                if (common.getWidth() <= 1 || common.getHeight() <= 1)
                    continue;
                fault ("overlap: " + placed (*controls[i]) + " and " + placed (*controls[j]));
            }
    }

    /** Sibling controls side by side whose texts come so close they read as one word. Controls
        laid over each other are the overlap rule's. */
    void checkNeighbourTexts (const std::vector<juce::Component*>& controls)
    {
        for (size_t i = 0; i < controls.size(); ++i)
            for (size_t j = i + 1; j < controls.size(); ++j)
            {
                const auto one = textsOf.find (controls[i]), other = textsOf.find (controls[j]);
                if (one == textsOf.end() || other == textsOf.end() ||
                    controls[i]->getBounds().getIntersection (controls[j]->getBounds()).getWidth() > 1)
                    continue;
                const auto found = RunTogetherText::faultBetween (one->second.first, one->second.second,
                                                                  other->second.first, other->second.second);
                if (found.isNotEmpty())
                    fault (found + ": " + placed (*controls[i]) + " and " + placed (*controls[j]));
            }
    }

    void checkText (juce::Component& component)
    {
        if (&component != &root && !shows (component))
            return;
        GlyphRecordingContext context (component.getLocalBounds(), glyphMeasures);
        {
            juce::Graphics g (context);
            component.paint (g);
            component.paintOverChildren (g);
        }
        roundedShapes.addShapesOf (component, root, context.paths, context.grounds);
        if (context.glyphs.empty())
        {
            checkCutRow (component, std::nullopt);
            checkTextDrawnAsGlyphs (component);
            return;
        }

        juce::Rectangle<float> ink;
        std::vector<TextChecks::InkedGlyph> inked;
        auto cut = false, shortened = false;
        auto smallest = context.glyphs.front().textHeight;
        auto dotsInARow = 0;
        for (const auto& glyph : context.glyphs)
        {
            ink = ink.isEmpty() ? glyph.ink : ink.getUnion (glyph.ink);
            cut = cut || !glyph.clip.expanded (1.0f).contains (glyph.ink);
            dotsInARow = glyph.isDot ? dotsInARow + 1 : 0;
            shortened = shortened || dotsInARow >= 3;
            smallest = juce::jmin (smallest, glyph.textHeight);
            inked.push_back ({ glyph.ink, glyph.colour, glyph.textHeight });
        }
        shortened = (shortened && !ownTextOf (component).contains ("...")) || endsShortened (component, context.glyphs);
        // As drawn on the screen: a page shown scaled down draws its text smaller than it lays it out.
        smallest *= juce::Component::getApproximateScaleFactorForComponent (&component);

        const auto inkArea = root.getLocalArea (&component, ink.getSmallestIntegerContainer());
        const auto inkOnRoot = inkArea.toString();
        checkCutRow (component, inkArea);
        if (cut)
            fault ("text cut: " + placed (component) + ", its text reaches " + inkOnRoot);
        if (shortened)
            fault ("text shortened to \"...\": " + placed (component));
        if (smallest < rules.smallestText - 0.05f)
            fault ("text of " + juce::String (smallest, 1) + " px: " + placed (component));
        if (rules.smallestDrawn != nullptr)
            *rules.smallestDrawn = juce::jmin (*rules.smallestDrawn, smallest);
        checkTextReads (component, ink, inked);
        checkTextsApart (component, context.glyphs);
        dialValueSizes.note (component, smallest);
        textsOf[&component] = { root.getLocalArea (&component, ink), smallest };
    }

    /** A label shows its text as glyphs, which the rules on how a text reads measure; one stamped
        on as a picture (a layer drawn aside) would escape them all. */
    void checkTextDrawnAsGlyphs (juce::Component& component)
    {
        const auto* label = dynamic_cast<juce::Label*> (&component);
        if (label != nullptr && !label->isBeingEdited() && label->getText().trim().isNotEmpty() &&
            !label->findColour (juce::Label::textColourId).isTransparent())
            fault ("text drawn as no glyphs to measure: " + placed (component));
    }

    /** The dials of one ring size show their values at one height (DialValueSizes.h). */
    void checkDialValueSizes()
    {
        for (const auto& size : dialValueSizes.mismatches())
            fault ("dial values in rings of " + juce::String (size.ring, 1) + " px at " +
                   juce::String (size.smallest, 1) + " and " + juce::String (size.largest, 1) +
                   " px: " + placed (*size.smaller) + " and " + placed (*size.larger));
    }

    void checkTextsApart (juce::Component& component, const std::vector<PaintedGlyph>& painted)
    {
        std::vector<RunTogetherText::SetGlyph> set;
        for (const auto& glyph : painted)
            set.push_back ({ glyph.ink, glyph.origin, glyph.advance, glyph.space, glyph.textHeight });
        if (const auto found = RunTogetherText::faultOf (set); found.isNotEmpty())
            fault (found + ": " + placed (component));
    }

    void checkTextReads (juce::Component& component, juce::Rectangle<float> ink,
                         const std::vector<TextChecks::InkedGlyph>& glyphs)
    {
        // A text a page lies over whole is not read; the glyphs measured there would be another's.
        const auto unseen = covered.hidesWhole (component, glyphs);
        const auto contrastFault =
            unseen ? juce::String() : contrast.faultOf (component, glyphs, covered.veilOver (component));
        const auto crossedFault = unseen ? juce::String() : crossed.faultOf (component, glyphs);
        const auto coveredFault = covered.faultOf (component, glyphs);
        const auto crampedFault =
            unseen || coveredFault.isNotEmpty() ? juce::String() : cramped.faultOf (component, glyphs);
        for (const auto& found :
             { TextChecks::spaceFault (component, ink), contrastFault, coveredFault, crossedFault, crampedFault })
            if (found.isNotEmpty())
                fault (found + ": " + placed (component));
        if (!unseen && coveredFault.isEmpty())
            noteShownGlyphs (component, glyphs);
    }

    /** The glyphs of `painter` its lists show whole, in the root's coordinates, for the rule on
        rounded shapes, which reads them once it knows every shape the page draws. */
    void noteShownGlyphs (juce::Component& painter, const std::vector<TextChecks::InkedGlyph>& glyphs)
    {
        auto shown = root.getLocalBounds().toFloat();
        for (auto* view = painter.findParentComponentOfClass<juce::Viewport>();
             view != nullptr && root.isParentOf (view); view = view->findParentComponentOfClass<juce::Viewport>())
            shown = shown.getIntersection (root.getLocalArea (view, view->getLocalBounds()).toFloat());
        std::vector<juce::Rectangle<float>> inks;
        for (const auto& glyph : glyphs)
            if (const auto ink = root.getLocalArea (&painter, glyph.ink); shown.contains (ink))
                inks.push_back (ink);
        if (!inks.empty())
            shownGlyphs.emplace_back (&painter, std::move (inks));
    }

    void checkRoundedEnds()
    {
        for (const auto& [painter, inks] : shownGlyphs)
            if (const auto found = roundedShapes.faultOf (*painter, inks); found.isNotEmpty())
                fault (found + ": " + placed (*painter));
    }

    juce::Component& root;
    const LayoutCheck::Rules& rules;
    juce::StringArray faults;
    GlyphMeasures glyphMeasures;
    PagePictures pictures { root };
    TextChecks::Contrast contrast { root, pictures };
    CoveredText covered { root, pictures };
    CrossedText crossed { root, pictures };
    CrampedText cramped { root };
    TextInRoundedShape roundedShapes;
    std::vector<std::pair<juce::Component*, std::vector<juce::Rectangle<float>>>> shownGlyphs;
    DialValueSizes dialValueSizes { root };
    /** The ink of each text drawn, in the root's coordinates, and the height of its smallest font. */
    std::map<juce::Component*, std::pair<juce::Rectangle<float>, float>> textsOf;
    /** The rows a list's edge cuts: what shows of each, and all of it, in the root's coordinates. */
    std::map<juce::Component*, std::pair<juce::Rectangle<int>, juce::Rectangle<int>>> cutRows;
};
} // namespace

juce::String LayoutCheck::describe (juce::Component& component)
{
    auto description = unqualifiedClassName (component);
    const auto name = component.getName().isNotEmpty() ? component.getName() : component.getComponentID();
    if (name.isNotEmpty())
        description << " '" << name << "'";
    const auto text = ownTextOf (component);
    if (text.isNotEmpty() && text != name)
        description << " \"" << text << "\"";
    // A control's own label (a slider's value) is told by the control that holds it.
    if (placedByTheFramework (component))
        for (auto* holder = component.getParentComponent(); holder != nullptr; holder = holder->getParentComponent())
            if (isControl (*holder))
                return description + " in " + describe (*holder);
    return description;
}

juce::StringArray LayoutCheck::faultsOf (juce::Component& root, const Rules& rules)
{
    auto faults = LayoutWalk (root, rules).run();
    faults.addArray (clickFaultsOf (root, rules));
    return faults;
}

const LayoutCheck::Allowance* LayoutCheck::allowanceFor (const juce::String& fault,
                                                         const std::vector<Allowance>& allowances)
{
    const auto found = std::find_if (allowances.begin(), allowances.end(),
                                     [&] (const Allowance& a) { return fault.matchesWildcard (a.fault, true); });
    return found == allowances.end() ? nullptr : &*found;
}

void LayoutCheck::expectSoundLayout (juce::Component& root, const Rules& rules)
{
    for (const auto& fault : faultsOf (root, rules))
        ADD_FAILURE() << fault;
}

void LayoutCheck::expectSoundLayout (juce::Component& root, const juce::String& where)
{
    Rules rules;
    rules.where = where;
    expectSoundLayout (root, rules);
}

void LayoutCheck::expectOneFaultOrNone (const juce::StringArray& faults, const juce::String& expected, const char* what)
{
    if (expected.isEmpty())
        EXPECT_TRUE (faults.isEmpty()) << what << ": " << faults.joinIntoString ("\n");
    else
        EXPECT_TRUE (faults.size() == 1 && faults[0].matchesWildcard (expected, false))
            << what << ": " << faults.joinIntoString ("\n");
}

std::optional<LayoutCheck::DrawnSize> LayoutCheck::drawnTextSizeOf (juce::Component& painter)
{
    const auto glyphs = glyphsPaintedBy (painter);
    if (glyphs.empty())
        return std::nullopt;
    const auto smallest =
        std::min_element (glyphs.begin(), glyphs.end(),
                          [] (const PaintedGlyph& a, const PaintedGlyph& b)
                          { return a.textHeight * a.horizontalScale < b.textHeight * b.horizontalScale; });
    return DrawnSize { smallest->textHeight, smallest->horizontalScale };
}

std::vector<double> LayoutCheck::strokeContrastsOf (juce::Component& root, juce::Component& painter)
{
    auto shown = root.getLocalBounds();
    for (auto* view = painter.findParentComponentOfClass<juce::Viewport>(); view != nullptr && root.isParentOf (view);
         view = view->findParentComponentOfClass<juce::Viewport>())
        shown = shown.getIntersection (root.getLocalArea (view, view->getLocalBounds()));
    PagePictures pictures (root);
    std::vector<double> contrasts;
    for (const auto& glyph : glyphsPaintedBy (painter))
    {
        const auto area = root.getLocalArea (&painter, glyph.ink).getSmallestIntegerContainer();
        if (!shown.contains (area))
            continue;
        const auto ink = glyph.colour;
        if (const auto found = GlyphContrast::measure (
                pictures.textless(), pictures.withText(), { area }, [ink] (juce::Point<int>) { return ink; }, 0.5))
            contrasts.push_back (found->ratio);
    }
    return contrasts;
}

std::optional<double> LayoutCheck::textContrastOf (juce::Component& root, juce::Component& painter)
{
    const auto glyphs = glyphsPaintedBy (painter);
    std::vector<TextChecks::InkedGlyph> inked;
    for (const auto& glyph : glyphs)
        inked.push_back ({ glyph.ink, glyph.colour, glyph.textHeight });
    PagePictures pictures (root);
    CoveredText covered (root, pictures);
    if (inked.empty() || covered.hidesWhole (painter, inked))
        return std::nullopt;
    const auto lowest = TextChecks::Contrast (root, pictures).lowestOf (painter, inked, covered.veilOver (painter));
    return lowest.has_value() ? std::optional<double> (lowest->measure.ratio) : std::nullopt;
}

juce::Image LayoutCheck::checkedSnapshotOf (juce::Component& component, const juce::String& where)
{
    expectSoundLayout (component, where);
    return snapshotOf (component);
}
