/*
 * Draws the computed response of the chosen filter mode and sends cutoff and resonance while the
 * pointer is dragged. A new type, size or knob value leads to updateCurve, which turns squared
 * magnitudes into heights and those into one path for paint to stroke.
 */
#include "editor/graphs/ZelkaFilterGraph.h"

#include "editor/colours/AppColourIds.h"
#include "editor/graphs/ShapePaths.h"
#include "frames/ZelkaDravikFrames.h"

ZelkaFilterGraph::ZelkaFilterGraph (ZelkaDravikFrame& editorToUse)
    : editor (editorToUse)
{
}

void ZelkaFilterGraph::setFilterType (int type)
{
    // A type without a mode leaves the present mode and curve untouched.
    if (const auto newMode = FilterResponse::zelkaModeForType (type))
    {
        mode = *newMode;
        updateCurve();
        repaint();
    }
}

void ZelkaFilterGraph::updateCurve()
{
    if (!hasCurveKnobs())
        return;

    const auto magnitudes = FilterResponse::zelkaSquaredMagnitudes (mode, cutoff, resonance, morph);
    // The mode decides which logarithm shapes the heights. The path is scaled to the whole
    // component, not to the inset area.
    curve = ShapePaths::responsePath (
        FilterResponse::curveHeights (magnitudes, FilterResponse::zelkaModeUsesNaturalLog (mode)), (float) getWidth(),
        (float) getHeight());
}

void ZelkaFilterGraph::resized()
{
    // This inset also puts the area's x and y at 2, which both proportion formulas below rely on.
    graphArea = getLocalBounds().toFloat().reduced (2.0f);
    updateCurve();
}

double ZelkaFilterGraph::cutoffProportionAt (int x) const
{
    // Over the area's right edge rather than its width, as the graph always measured it.
    return ((float) x - graphArea.getX()) / (graphArea.getX() + graphArea.getWidth());
}

double ZelkaFilterGraph::resonanceProportionAt (int y) const
{
    // Full at the top of the area, none from four pixels below the middle down.
    return 1.0 - ((float) y - graphArea.getY()) / (graphArea.getHeight() / 2.0 + 2.0 * graphArea.getY());
}

void ZelkaFilterGraph::sendParameter (Parameter parameter, int value)
{
    const auto controller = parameter == Parameter::cutoff ? 34 : 35;
    // Masked to the seven bits of a controller value, so anything above 127 would wrap round.
    editor.sendMidi (0, juce::MidiMessage::controllerEvent (1, controller, value & 0x7f));
}

void ZelkaFilterGraph::mouseDown (const juce::MouseEvent& e)
{
    applyDragPosition (e.getPosition().x, e.getPosition().y);
    // Follows the new position, so that the repaint shows the curve as the press left it.
    updateCurve();
    repaint();
}

void ZelkaFilterGraph::mouseDrag (const juce::MouseEvent& e)
{
    applyDragPosition (e.getPosition().x, e.getPosition().y);
    updateCurve();
}

void ZelkaFilterGraph::paint (juce::Graphics& g)
{
    bringCurveUpToDate();
    // Colours are looked up at every paint, so a changed look shows at the next one.
    const auto& look = getLookAndFeel();
    g.setColour (AppColourIds::find (look, AppColourIds::boxColourId));
    g.fillRect (graphArea);

    const auto middle = graphArea.getCentreY();
    g.setColour (AppColourIds::find (look, AppColourIds::frameLineColourId));
    g.drawLine (graphArea.getX(), middle, graphArea.getRight(), middle, 2.0f);

    g.setColour (AppColourIds::find (look, AppColourIds::boxTextColourId));
    // Stroked last, so the curve lies over the middle line.
    g.strokePath (curve, ShapePaths::plainStroke (1.5f));
}
