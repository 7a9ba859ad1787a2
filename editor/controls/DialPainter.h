#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The dial of the rotary value controls: a ring, the value arc and a thumb on the ring. The
    travel runs clockwise from 216 degrees (measured from twelve o'clock) over 288 degrees. */
namespace Dial
{
/** The angle of a value on the slider's travel, in radians clockwise from twelve o'clock. */
float angleOf (juce::Slider& slider, double value);

/** Where the value arc starts: the minimum, or zero on a range that goes below zero. */
double arcAnchorOf (const juce::Slider& slider);

struct Geometry
{
    juce::Point<float> centre;
    float radius;
    float lineWidth;
    float thumbDiameter;
    juce::PathStrokeType arcStroke;
};

/** The knob of the Zelka look in `area`: inset by 2 pixels, radius half the inset's smaller side
    less 1, lines 2 pixels wide with mitred joints and butt ends, a 3-pixel thumb. */
Geometry knobIn (juce::Rectangle<int> area);

/** The ring of the Wendra look in `area`: the line half the outer radius but at most 3 pixels,
    the ring on the middle of the line, curved joints and round ends, the thumb one and a half
    lines wide. */
Geometry ringIn (juce::Rectangle<int> area);

/** The widest band inside the ring's line that holds one line of `label`'s font centred on the
    label's middle (the label a child of the dial's control): where its text keeps clear of the
    ring. Zero wide when the line reaches past the ring. */
juce::Rectangle<float> textSpaceFor (const Geometry& ring, const juce::Label& label);

/** The square the ring's line fills, its outer edge included. */
juce::Rectangle<float> outlineOf (const Geometry& ring);

/** How far a value too wide for its ring is narrowed at most: narrower, capitals stop reading as
    letters. */
constexpr float narrowestValueScale = 0.7f;

/** The height of one line of value text in a ring whose outline is `ringSize` pixels: its share
    of the ring, never under the smallest text. */
float valueHeightIn (float ringSize);

/** The largest height, from `height` down by half pixels to the smallest text, at which a text
    `widestPerPixel` wide per pixel of its height, narrowed no further than `narrowestValueScale`,
    fits the band across the ring's middle; the smallest text where none fits there
    (`WidestValueText` measures the texts). */
float heightFitting (const Geometry& ring, float widestPerPixel, float height);

/** Puts `label` on its band inside the ring, without a border, narrowing a text too wide for the
    band (to `narrowestValueScale` at most) instead of drawing it across the ring. */
void placeInRing (juce::Label& label, const Geometry& ring);

/** Gives `label` a font of `height` and puts it, one line high, on the band across the ring's
    middle. */
void showInRing (juce::Label& label, const Geometry& ring, float height);

struct Colours
{
    juce::Colour disc; // transparent: the inside is not filled
    juce::Colour ring, arc, thumb;
};

/** How a control reads a colour id: its own colour first, or its look-and-feel's only. */
using ColourLookup = juce::Colour (*) (const juce::Component&, int colourId);

/** The framework's rotary outline, fill and thumb colours for ring, arc and thumb, with a disc
    fill. */
Colours sliderColours (const juce::Slider& slider, ColourLookup lookup, juce::Colour disc);

/** Fills the disc, draws the ring, the arc from `anchorValue` to the value (only on an enabled
    slider) and the thumb at the value. */
void paint (juce::Graphics& g, juce::Slider& slider, const Geometry& geometry, const Colours& colours,
            double anchorValue);
} // namespace Dial
