/*
 * Draws an attack, decay, sustain and release curve from four knobs and lets the pointer drag its
 * points to set them. geometry is worked out afresh from the knobs at each call, while curve is a
 * stored path, so a change of shape needs updatePath before the repaint. The hover flags of the
 * last mouse move choose both what a drag changes and what paint highlights. The two concrete
 * graphs share all of this and differ in margin, hit area, hover tolerance and painting.
 */
#include "editor/graphs/EnvelopeGraphs.h"

#include "editor/colours/AppColourIds.h"
#include "editor/graphs/GraphPainting.h"

using namespace EnvelopeGeometry;

AdsrEnvelopeGraph::AdsrEnvelopeGraph (Layout graphLayout, float hoverTolerance)
    : EnvelopeGraphBase (graphLayout)
    , tolerance (hoverTolerance)
{
}

AdsrEnvelopeGraph::~AdsrEnvelopeGraph()
{
    for (auto* knob : { &attackKnob, &decayKnob, &sustainKnob, &releaseKnob })
        knob->detach (*this);
}

void AdsrEnvelopeGraph::setAttackSlider (juce::Slider* knob) { attach (attackKnob, knob); }
void AdsrEnvelopeGraph::setDecaySlider (juce::Slider* knob) { attach (decayKnob, knob); }
void AdsrEnvelopeGraph::setSustainSlider (juce::Slider* knob) { attach (sustainKnob, knob); }
void AdsrEnvelopeGraph::setReleaseSlider (juce::Slider* knob) { attach (releaseKnob, knob); }

void AdsrEnvelopeGraph::setInverted (bool shouldBeInverted)
{
    // A streamed bipolar depth sets it with every value.
    if (inverted == shouldBeInverted)
        return;

    inverted = shouldBeInverted;
    updatePath();
    repaint();
}

void AdsrEnvelopeGraph::setReleaseToBottom()
{
    releaseToBottom = true;
    updatePath();
    repaint();
}

Adsr AdsrEnvelopeGraph::geometry() const
{
    return adsr (
        area, { attackKnob.proportion(), decayKnob.proportion(), sustainKnob.proportion(), releaseKnob.proportion() },
        inverted, releaseToBottom);
}

// The base class calls this from resized too, once area is set, so the path follows the size as
// well as the knobs.
void AdsrEnvelopeGraph::updatePath() { curve = ShapePaths::pathOf (adsrCurve (area, geometry())); }

// Each stage is measured from the end of the one before it. With area.x at 20 and a stage of 100,
// x = 70 gives an attack of 0.5.
void AdsrEnvelopeGraph::setAttackFromX (double x) { attackKnob.setProportion ((x - area.x) / stage()); }
void AdsrEnvelopeGraph::setDecayFromX (double x) { decayKnob.setProportion ((x - getAttackEndX()) / stage()); }
void AdsrEnvelopeGraph::setReleaseFromX (double x) { releaseKnob.setProportion ((x - getSustainEndX()) / stage()); }

void AdsrEnvelopeGraph::setSustainFromY (double y)
{
    // y grows downwards: with the area's top at 20 and a height of 100, y = 45 is 0.25 from the
    // top, so sustain becomes 0.75, or 0.25 when inverted.
    const auto fromTop = (y - area.y) / area.height;
    sustainKnob.setProportion (inverted ? fromTop : 1.0 - fromTop);
}

void AdsrEnvelopeGraph::mouseDrag (const juce::MouseEvent& e)
{
    // The hover flags of the last move choose what moves; each position is read from the knobs
    // as they stand, so a knob set in one step counts in the next.
    const auto mx = (double) e.getPosition().x, my = (double) e.getPosition().y;

    if (hover.attackPeak)
    {
        // The peak follows the pointer while the decay end stays put.
        const auto x = juce::jlimit ((double) area.x, area.x + stage(), mx);
        // Decay has to be set first, since getDecayEndX still depends on the old attack. With
        // area.x 0, a stage of 100, attack 0.4 and decay 0.5, the decay end is at 90; dragging the
        // peak to 60 gives decay 0.3 and attack 0.6, and the end stays at 90.
        decayKnob.setProportion ((getDecayEndX() - x) / stage());
        attackKnob.setProportion ((x - area.x) / stage());
    }

    // A peak drag has already set attack and decay, so their handles are passed over; otherwise
    // decay or attack would be set twice from one position.
    if (hover.attackHandle && !hover.attackPeak)
        setAttackFromX (mx);
    else if (hover.decayHandle && !hover.attackPeak)
        setDecayFromX (mx);
    else if (hover.releaseHandle)
        setReleaseFromX (mx);

    // Independent of the horizontal choice above, so one drag can move a stage sideways and the
    // sustain level up or down.
    if (hover.decayEnd || hover.sustainLevel || hover.sustainEnd)
        setSustainFromY (my);

    if (hover.any())
    {
        updatePath();
        repaint();
    }
}

AdsrHover AdsrEnvelopeGraph::hoverAt (juce::Point<float> position) const
{
    return adsrHover (hover, geometry(), area, position.x, position.y, tolerance, inverted);
}

juce::Point<float> AdsrEnvelopeGraph::guidePosition (float none) const
{
    // Each axis is chosen on its own, and `none` stands in for an axis without a hovered part.
    // Where several flags are set, the first match in this order wins.
    const auto g = geometry();
    const auto x = hover.attackPeak || hover.attackHandle ? g.attackEndX
                   : hover.decayHandle                    ? g.decayEndX
                   : hover.releaseHandle                  ? g.releaseEndX
                   : hover.sustainEnd                     ? g.sustainEndX
                                                          : none;
    const auto y = hover.sustainLevel || hover.decayEnd ? g.sustainY : none;
    return { x, y };
}

//==============================================================================
ZelkaEnvelopeGraph::ZelkaEnvelopeGraph()
    : AdsrEnvelopeGraph ({ 2, false }, 10.0f)
{
}

void ZelkaEnvelopeGraph::paint (juce::Graphics& g)
{
    const auto& look = getLookAndFeel();
    const auto background = AppColourIds::find (look, AppColourIds::boxColourId);
    const auto grid = AppColourIds::find (look, AppColourIds::frameLineColourId);
    const auto curveColour = AppColourIds::find (look, AppColourIds::boxTextColourId);
    const auto fill = grid.withAlpha ((juce::uint8) 0x80);

    g.fillAll (background);

    // At -10 a guide 2 wide covers -11 to -9, outside the component, so an axis without hover
    // shows no line.
    const auto guide = guidePosition (-10.0f);
    g.setColour (mouseIsDown ? grid : fill);
    g.fillRect (juce::Rectangle<float> (guide.x - 1.0f, area.y, 2.0f, area.height));
    g.fillRect (juce::Rectangle<float> (area.x, guide.y - 1.0f, area.width, 2.0f));

    g.setColour (curveColour);
    g.strokePath (curve, ShapePaths::plainStroke (1.5f));

    const auto s = geometry();
    const juce::Point<float> peak (s.attackEndX, s.peakY), decayEnd (s.decayEndX, s.sustainY);
    // The hovered point gets a larger marker under the small ones drawn for all four points; the
    // decay end wins if the peak is flagged too.
    if (hover.decayEnd)
        GraphPainting::drawMarkers (g, { decayEnd }, 4.0f);
    else if (hover.attackPeak)
        GraphPainting::drawMarkers (g, { peak }, 4.0f);

    GraphPainting::drawMarkers (g, { peak, { s.releaseEndX, s.releaseEndY }, decayEnd, { s.sustainEndX, s.sustainY } },
                                2.0f);
}

//==============================================================================
TovinEnvelopeGraph::TovinEnvelopeGraph()
    : AdsrEnvelopeGraph ({ 20, true }, 16.0f)
{
}

void TovinEnvelopeGraph::paint (juce::Graphics& g)
{
    const auto s = geometry();
    const auto drawn = drawingArea();
    const auto top = drawn.getY(), bottom = drawn.getBottom();

    GraphPainting::drawFrame (g, drawn, colours, { s.sustainEndX, s.attackEndX, s.decayEndX });
    g.drawLine (drawn.getX(), s.sustainY, drawn.getRight(), s.sustainY, 1.0f);
    g.drawLine (s.releaseEndX, top, s.releaseEndX, bottom, 1.0f);

    g.setColour (colours.fill);
    // Works on a copy, because the extra line to the bottom left corner is for the fill only and
    // must not appear when curve is stroked below.
    auto filled = curve;
    if (releaseToBottom)
        filled.lineTo (drawn.getX(), bottom);
    GraphPainting::fillUnder (g, filled);

    g.setColour (colours.curve);
    g.strokePath (curve, ShapePaths::roundedStroke (1.5f));

    // The value must clear the wide glow bands below as well: at -16 a band 16 wide covers -24 to
    // -8, still outside the component.
    const auto guide = guidePosition (-16.0f);
    g.fillRect (juce::Rectangle<float> (guide.x - 0.5f, top, 1.0f, drawn.getHeight()));
    g.fillRect (juce::Rectangle<float> (drawn.getX(), guide.y - 0.5f, drawn.getWidth(), 1.0f));

    const juce::Point<float> peak (s.attackEndX, s.peakY), decayEnd (s.decayEndX, s.sustainY);
    if (hover.decayEnd)
        GraphPainting::drawGlowAt (g, decayEnd, colours, mouseIsDown);
    else if (hover.attackPeak)
        GraphPainting::drawGlowAt (g, peak, colours, mouseIsDown);
    else
    {
        // With no point hovered, the glow runs along the guides instead, which marks a hovered
        // handle or level.
        g.setColour (GraphPainting::glowColour (colours, mouseIsDown));
        g.fillRect (juce::Rectangle<float> (guide.x - 8.0f, top, 16.0f, drawn.getHeight()));
        g.fillRect (juce::Rectangle<float> (drawn.getX(), guide.y - 8.0f, drawn.getWidth(), 16.0f));
    }

    // Set again because the glow drawing above may have left another colour in the graphics
    // context.
    g.setColour (colours.curve);
    GraphPainting::drawMarkers (g, { peak, { s.releaseEndX, s.releaseEndY }, decayEnd, { s.sustainEndX, s.sustainY } },
                                8.0f);
}

std::unique_ptr<ZelkaEnvelopeGraph> createZelkaEnvelopeGraph() { return std::make_unique<ZelkaEnvelopeGraph>(); }
std::unique_ptr<TovinEnvelopeGraph> createTovinEnvelopeGraph() { return std::make_unique<TovinEnvelopeGraph>(); }
