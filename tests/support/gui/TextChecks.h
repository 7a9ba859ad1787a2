#pragma once

#include "GlyphContrast.h"
#include "PagePictures.h"
#include "Veils.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <optional>
#include <vector>

/** The layout checker's rules on how a painted text reads:
    - a text stays inside the space its control draws it in (a value inside its dial's ring), where
      the control names that space (`InsideTextSpace`);
    - a text stands out from the fill behind it by a contrast of at least 4.5:1, the ratio of the
      two colours' relative luminances (each plus 0.05) as accessibility guidance measures it,
      taken on the glyphs' pixels as drawn (GlyphContrast.h). */
namespace TextChecks
{
constexpr double smallestContrast = 4.5;

/** A glyph's ink in the painting component's coordinates, the colour it was drawn in with the
    opacity in force, and the height of its font on the screen. */
struct InkedGlyph
{
    juce::Rectangle<float> ink;
    juce::Colour colour;
    float textHeight = 0.0f;
};

/** What `paint` draws on a transparent picture the size of `area`, its glyphs left out when
    `withText` is false. */
juce::Image pictureOf (juce::Rectangle<int> area, bool withText, const std::function<void (juce::Graphics&)>& paint);

/** The contrast ratio of two colours, each taken as opaque: 1 (the same) to 21 (black on white). */
double contrastOf (juce::Colour a, juce::Colour b);

/** "text wider than its space <space>" when `ink` (in `painter`'s coordinates) leaves the space
    that `painter` or its parent keeps for it; empty otherwise. */
juce::String spaceFault (juce::Component& painter, juce::Rectangle<float> ink);

/** Whether a text still tells the musician something while its control is out of use: a value
    (a slider's, a combo box's choice, an editor's text) reads whatever the control's state; a
    button's or a caption's text only names what cannot be used now, and may dim. */
bool carriesInformationWhenDisabled (juce::Component& painter);

/** Measures painted text against what lies behind it in the root's `pictures`, read where each
    text's glyphs lie; a pixel the text does not change toward its own colour (something covers
    it, or another text drawn over it changes it) is not measured. */
class Contrast
{
public:
    Contrast (juce::Component& root, PagePictures& pictures);

    /** "text contrast 3.62:1 (glyphs #c9d0d6 on #5d7080, ink #f4f6f8, 11.0 px)" for the text of `painter`
        that stands out least as drawn, when under the smallest contrast; empty otherwise. The text
        of a disabled control is left out where it carries nothing while dimmed
        (`carriesInformationWhenDisabled`), and so is text over a ground the root does not paint.
        A text under `veil` is read as it shows through it. */
    juce::String faultOf (juce::Component& painter, const std::vector<InkedGlyph>& glyphs, const Veil* veil = nullptr);

    /** The run of `glyphs` (one colour and size) that stands out least as drawn, whether or not
        the painter is in use: its measure, its ink over its ground, its height. */
    struct Lowest
    {
        GlyphContrast::Measure measure;
        juce::Colour ink;
        float textHeight = 0.0f;
    };
    std::optional<Lowest> lowestOf (juce::Component& painter, const std::vector<InkedGlyph>& glyphs,
                                    const Veil* veil = nullptr);

private:
    juce::Component& root;
    PagePictures& pictures;
};
} // namespace TextChecks
