/*
 * Draws a stylised filter curve from the cutoff, resonance and optional morph knobs, and turns
 * presses and drags on it into cutoff and resonance messages. updateCurve rebuilds the paths in
 * component coordinates; paint only brings them up to date and draws them. The mouse handlers pass
 * the pointer to the base class, for which the private overrides supply the mapping from position
 * to proportion and the sending. The pressed and hover flags affect the painting of the handle
 * alone.
 */
#include "editor/graphs/TovinFilterGraph.h"

#include "editor/graphs/GraphPainting.h"
#include "editor/graphs/device/FilterOutline.h"
#include "frames/TovinRhythmFrame.h"
#include "frames/TovinSynthFrame.h"
#include "frames/TovinWendraFrames.h"
#include "rhythm/TovinRhythmChannelSection.h"

namespace
{
/** The source code each owner's frame gets with the graph's sends. */
constexpr int filterSourceOf[] = { 4, 1, 8, 8 };

// Kept free above and below the drawing area only; across, the area takes the full width.
constexpr float areaMargin = 20.0f;
// Measured on each axis separately, so the sensitive zone is a square around the handle and not a
// circle.
constexpr float filterHandleReach = 16.0f;
} // namespace

// Neither pointer is owned, and both are used for sending later, so the owner has to outlive the
// graph. The page may be null; the frame may not when there is no page.
TovinFilterGraph::TovinFilterGraph (OwnerKind kind, EditorFrame* frameToUse, TovinRhythmChannelSection* page)
    : ownerKind (kind)
    , frame (frameToUse)
    , channel (page)
{
}

TovinFilterGraph::TovinFilterGraph (TovinSynthSection& owner)
    : TovinFilterGraph (tovinSynthOwner, &owner, nullptr)
{
}

TovinFilterGraph::TovinFilterGraph (TovinRhythmChannelSection& owner)
    : TovinFilterGraph (rhythmChannelOwner, &owner.getFrame(), &owner)
{
}

TovinFilterGraph::TovinFilterGraph (WendraSection& owner)
    : TovinFilterGraph (wendraOwner, &owner, nullptr)
{
}

TovinFilterGraph::TovinFilterGraph (TovinSynth2Section& owner)
    : TovinFilterGraph (tovinSynth2Owner, &owner, nullptr)
{
}

void TovinFilterGraph::sendParameter (Parameter parameter, int value)
{
    // A sound page sends under its track's controller, by its own rule for ALL mode.
    if (channel != nullptr)
    {
        if (parameter == Parameter::cutoff)
            channel->sendCutoff (value & 0x7f);
        else
            channel->sendResonance (value & 0x7f);
        return;
    }

    // The mask keeps the value in the seven bits a controller message can carry; 128 would wrap to
    // 0.
    const auto controller = parameter == Parameter::cutoff ? 34 : 35;
    // The owner kind is the index into filterSourceOf, so the enum and the table must keep the
    // same order: wendraOwner is 2 and picks 8.
    frame->sendMidi (filterSourceOf[ownerKind], juce::MidiMessage::controllerEvent (1, controller, value & 0x7f));
}

// No offset is taken off because the area starts at x 0. Positions outside it give results below 0
// or above 1; nothing is limited here.
double TovinFilterGraph::cutoffProportionAt (int x) const { return (float) x / graphArea.getWidth(); }

double TovinFilterGraph::resonanceProportionAt (int y) const
{
    // Only the upper half of the area is used. In a graph 240 high the area is 200 high, so y 20
    // gives 1, y 70 gives 0.5 and y 120 gives 0; further down the result is negative.
    return 1.0 - ((float) y - areaMargin) / (graphArea.getHeight() / 2.0);
}

void TovinFilterGraph::resized()
{
    graphArea = { 0.0f, areaMargin, (float) getWidth(), (float) getHeight() - 2.0f * areaMargin };
    // The paths hold absolute coordinates, so a new area makes the old ones useless.
    updateCurve();
}

void TovinFilterGraph::updateCurve()
{
    // The paths of the last successful update stay as they were.
    if (!hasCurveKnobs())
        return;

    const auto a = graphArea;
    // Morph is optional, and a graph without that knob draws as if it stood at 0.
    const auto morphValue = morphKnob ? morphKnob->getValue() : 0.0;
    const auto shape = FilterOutline::schematic ({ a.getX(), a.getY(), a.getWidth(), a.getHeight() },
                                                 (float) getHeight(), cutoff, resonance, morphValue);

    outline = ShapePaths::pathOf (shape.outline);
    // The fill follows the outline and takes in the extra corner when the shape has one; filling
    // then closes the path back to its start.
    fill = outline;
    if (shape.fillCorner)
        fill.lineTo (ShapePaths::pointOf (*shape.fillCorner));

    guides.clear();
    // Segments of no thickness enclose no area, so these guides show only when stroked.
    guides.addLineSegment ({ a.getX(), shape.peak.y, a.getRight(), shape.peak.y }, 0.0f);
    guides.addLineSegment ({ a.getX(), shape.passLevel, a.getRight(), shape.passLevel }, 0.0f);
    guides.addLineSegment ({ shape.peak.x, a.getY(), shape.peak.x, a.getBottom() }, 0.0f);

    const auto centre = ShapePaths::pointOf (shape.peak);
    // The ring and disc are moved along even while hidden, so a hover can show them without
    // another update.
    for (auto [path, diameter] : { std::pair { &dot, 8.0f }, { &hoverRing, 14.0f }, { &hoverDisc, 32.0f } })
    {
        path->clear();
        path->addEllipse (ShapePaths::circleAround (centre, diameter));
    }
}

void TovinFilterGraph::paint (juce::Graphics& g)
{
    // Must come before any path is used, or the picture could lag behind the knobs.
    bringCurveUpToDate();
    const auto a = graphArea;
    const auto stroke = ShapePaths::roundedStroke (1.0f);

    GraphPainting::drawFrame (g, a, colours);
    // Half the component's height is also the middle of the area, since the margins above and
    // below are equal.
    g.drawLine (a.getX(), (float) getHeight() / 2.0f, a.getRight(), (float) getHeight() / 2.0f, 1.0f);
    g.strokePath (guides, stroke);

    // Painted first so that the dot, the fill and the outline lie over the handle's disc.
    if (hover)
    {
        g.setColour (pressed ? colours.fill : colours.grid.withAlpha ((juce::uint8) 0x80));
        g.fillPath (hoverDisc);
        g.setColour (colours.curve);
        g.strokePath (hoverRing, stroke);
    }

    g.setColour (colours.curve);
    g.fillPath (dot);
    g.setColour (colours.fill);
    g.fillPath (fill);
    g.setColour (colours.curve);
    g.strokePath (outline, ShapePaths::roundedStroke (1.5f));
}

void TovinFilterGraph::mouseDown (const juce::MouseEvent& e)
{
    // Hover is set too, so the handle lights up even when the press lands away from it or no move
    // came first.
    pressed = hover = true;
    applyDragPosition (e.getPosition().x, e.getPosition().y);
    updateCurve();
    repaint();
}

void TovinFilterGraph::mouseDrag (const juce::MouseEvent& e)
{
    applyDragPosition (e.getPosition().x, e.getPosition().y);
    updateCurve();
}

void TovinFilterGraph::mouseUp (const juce::MouseEvent&)
{
    // Hover goes even if the pointer still rests on the handle; the next move within reach brings
    // it back.
    pressed = hover = false;
    repaint();
}

void TovinFilterGraph::mouseExit (const juce::MouseEvent&)
{
    hover = false;
    repaint();
}

void TovinFilterGraph::mouseMove (const juce::MouseEvent& e)
{
    // The handle as the knobs stand, which may differ from the stored values until refreshed.
    const auto handleX = cutoffKnob ? (float) cutoffKnob->getValue() / 127.0f * graphArea.getWidth() : 0.0f;
    // Inverse of resonanceProportionAt for a knob running to 127: a value of 127 lands on the top
    // of the area and 0 on its middle.
    const auto handleY =
        resonanceKnob ? (0.5f - (float) resonanceKnob->getValue() / 254.0f) * graphArea.getHeight() + areaMargin : 0.0f;
    const auto near = std::abs ((float) e.getPosition().x - handleX) < filterHandleReach &&
                      std::abs ((float) e.getPosition().y - handleY) < filterHandleReach;
    // Repainting only when the pointer crosses the zone's edge spares a redraw on every move.
    if (near != hover)
    {
        hover = near;
        repaint();
    }
}
