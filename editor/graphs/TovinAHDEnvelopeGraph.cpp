/*
 * Shows an attack, hold and decay envelope whose three values live in attached knobs, not in the
 * graph. The geometry turns the knob proportions into corner positions; a drag turns the pointer
 * position back into proportions, hands them to the knobs and rebuilds the curve from them. The
 * hover state decides which corner or handle a drag moves and what painting highlights.
 */
#include "editor/graphs/EnvelopeGraphs.h"
#include "editor/graphs/GraphPainting.h"

using namespace EnvelopeGeometry;

TovinAHDEnvelopeGraph::TovinAHDEnvelopeGraph()
    : EnvelopeGraphBase ({ 20, true })
{
}

TovinAHDEnvelopeGraph::~TovinAHDEnvelopeGraph()
{
    for (auto* knob : { &attackKnob, &holdKnob, &decayKnob })
        knob->detach (*this);
}

void TovinAHDEnvelopeGraph::setAttackSlider (juce::Slider* knob) { attach (attackKnob, knob); }
void TovinAHDEnvelopeGraph::setHoldSlider (juce::Slider* knob) { attach (holdKnob, knob); }
void TovinAHDEnvelopeGraph::setDecaySlider (juce::Slider* knob) { attach (decayKnob, knob); }

Ahd TovinAHDEnvelopeGraph::geometry() const
{
    return ahd (area, { attackKnob.proportion(), holdKnob.proportion(), decayKnob.proportion() });
}

void TovinAHDEnvelopeGraph::updatePath()
{
    // Until all three knobs are attached the curve stays as it was.
    if (attackKnob && holdKnob && decayKnob)
        curve = ShapePaths::pathOf (ahdCurve (area, geometry()));
}

// Each stage is measured from the end of the one before, with stage() as the width of a full
// proportion: 50 pixels into a stage of 200 is 0.25.
void TovinAHDEnvelopeGraph::setAttackFromX (double x) { attackKnob.setProportion ((x - area.x) / stage()); }
void TovinAHDEnvelopeGraph::setHoldFromX (double x) { holdKnob.setProportion ((x - getAttackEndX()) / stage()); }
void TovinAHDEnvelopeGraph::setDecayFromX (double x) { decayKnob.setProportion ((x - getHoldEndX()) / stage()); }

AhdHover TovinAHDEnvelopeGraph::hoverAt (juce::Point<float> position) const
{
    return ahdHover (hover, geometry(), area, position.x, position.y);
}

void TovinAHDEnvelopeGraph::mouseDrag (const juce::MouseEvent& e)
{
    const auto mx = (double) e.getPosition().x;

    // Dragging a corner moves it while the next corner keeps its place.
    if (hover.attackPeak)
    {
        const auto x = juce::jlimit ((double) area.x, area.x + (double) stage(), mx);
        // The hold is set first, while the old hold end can still be read. With a stage of 100
        // from x = 0, corners at 40 and 70 and a drag to 50, the hold becomes 0.2 and the attack
        // 0.5, so the hold end stays at 70.
        holdKnob.setProportion ((getHoldEndX() - x) / stage());
        attackKnob.setProportion ((x - area.x) / stage());
    }
    if (hover.holdEnd)
    {
        const auto x = juce::jlimit ((double) getAttackEndX(), getAttackEndX() + (double) stage(), mx);
        decayKnob.setProportion ((getDecayEndX() - x) / stage());
        holdKnob.setProportion ((x - getAttackEndX()) / stage());
    }

    // A corner has already set both of its knobs, so a handle that shares one of them is passed
    // over.
    if (hover.attackHandle && !hover.attackPeak)
        setAttackFromX (mx);
    else if (hover.holdHandle && !hover.attackPeak && !hover.holdEnd)
        setHoldFromX (mx);
    else if (hover.decayHandle && !hover.holdEnd)
        setDecayFromX (mx);

    if (hover.any())
    {
        updatePath();
        repaint();
    }
}

void TovinAHDEnvelopeGraph::paint (juce::Graphics& g)
{
    const auto s = geometry();
    const auto drawn = drawingArea();
    const auto top = drawn.getY(), bottom = drawn.getBottom();

    GraphPainting::drawFrame (g, drawn, colours, { s.attackEndX, s.holdEndX, s.decayEndX });

    g.setColour (colours.fill);
    GraphPainting::fillUnder (g, curve);
    g.setColour (colours.curve);
    g.strokePath (curve, ShapePaths::roundedStroke (1.5f));

    // With nothing hovered, -16 puts both the guide line and the glow band left of the component,
    // so neither needs a test of its own.
    auto guideX = hover.attackHandle  ? s.attackEndX
                  : hover.holdHandle  ? s.holdEndX
                  : hover.decayHandle ? s.decayEndX
                                      : -16.0f;
    if (hover.attackPeak)
        guideX = s.attackEndX;
    if (hover.holdEnd)
        guideX = s.holdEndX;
    g.fillRect (juce::Rectangle<float> (guideX - 0.5f, top, 1.0f, drawn.getHeight()));

    if (hover.attackPeak)
        GraphPainting::drawGlowAt (g, { s.attackEndX, top }, colours, mouseIsDown);
    else if (hover.holdEnd)
        GraphPainting::drawGlowAt (g, { s.holdEndX, top }, colours, mouseIsDown);
    else
    {
        g.setColour (GraphPainting::glowColour (colours, mouseIsDown));
        g.fillRect (juce::Rectangle<float> (guideX - 8.0f, top, 16.0f, drawn.getHeight()));
    }

    // The markers go last so that the glow does not cover them.
    g.setColour (colours.curve);
    GraphPainting::drawMarkers (g, { { s.attackEndX, top }, { s.holdEndX, top }, { s.decayEndX, bottom } }, 8.0f);
}

std::unique_ptr<TovinAHDEnvelopeGraph> createTovinAHDEnvelopeGraph()
{
    return std::make_unique<TovinAHDEnvelopeGraph>();
}
