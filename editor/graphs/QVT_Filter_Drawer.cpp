/*
 * Turns the filter page's tree values into a curve and mouse positions back into values. A press
 * or drag only writes to the tree; the redraw comes from the listener callback which that write
 * sets off, so changes from the mouse and from elsewhere take the same path. The base keeps and
 * paints the curve, and each subclass fills it in updatePath, one by joining a few placed control
 * points, the other by plotting a computed response. For the control points the order matters:
 * patterns first, then points, then the path.
 */
#include "editor/graphs/QVT_Filter_Drawer.h"

#include "editor/graphs/ShapePaths.h"
#include "editor/graphs/device/FilterResponse.h"

namespace
{
const juce::Identifier valueProperty ("Value");
}

QVT_Filter_Drawer_Base::QVT_Filter_Drawer_Base (juce::ValueTree& filterTree)
    : tree (filterTree)
{
    tree.addListener (this);
}

QVT_Filter_Drawer_Base::~QVT_Filter_Drawer_Base() { tree.removeListener (this); }

int QVT_Filter_Drawer_Base::readValue (Child child) const
{
    return (int) tree.getChild (child).getProperty (valueProperty);
}

void QVT_Filter_Drawer_Base::editFromMouse (int x, int y)
{
    const auto w = getWidth(), h = getHeight();
    if (w <= 0 || h <= 0)
        return;

    // The limits include the full width, so the right edge reaches cutoff 127. The doubles keep
    // the divisions below from being cut to whole numbers.
    const auto px = (double) juce::jlimit (0, w, x), py = (double) juce::jlimit (0, h, y);
    const auto newCutoff = (int) (px / w * 127.0);
    // With h = 200, y = 0 gives 127, y = 50 gives 63 and y = 100 or more gives 0.
    const auto newResonance = py < h / 2.0 ? (int) ((1.0 - 2.0 * py / h) * 127.0) : 0;

    // The tree tells its listeners only of a real change, so a repeated spot redraws nothing.
    for (auto [child, value] : { std::pair { cutoffChild, newCutoff }, { resonanceChild, newResonance } })
        if (auto node = tree.getChild (child); node.isValid())
            node.setProperty (valueProperty, value, nullptr);
}

void QVT_Filter_Drawer_Base::valueTreePropertyChanged (juce::ValueTree& changed, const juce::Identifier&)
{
    // A new type may select a pattern with another point count, so the points are remade before
    // the path places them.
    if (changed.hasType ("FilterType"))
        createPoints();
    updatePath();
}

void QVT_Filter_Drawer_Base::paint (juce::Graphics& g)
{
    g.fillAll (findColour (juce::Label::backgroundColourId));

    const auto middle = (float) getHeight() / 2.0f;
    g.setColour (findColour (juce::Label::outlineColourId));
    g.drawLine (0.0f, middle, (float) getWidth(), middle, strokeWidth);

    g.setColour (findColour (juce::Label::textColourId));
    g.strokePath (curve, ShapePaths::plainStroke (strokeWidth));
}

//==============================================================================
QVT_Filter_Patterns::QVT_Filter_Point::QVT_Filter_Point() { setInterceptsMouseClicks (false, false); }

QVT_Filter_Drawer::QVT_Filter_Drawer (juce::ValueTree& filterTree)
    : QVT_Filter_Drawer_Base (filterTree)
{
    createPatterns();
    createPoints();
}

void QVT_Filter_Drawer::createPatterns()
{
    patterns.clear();
    for (const auto& shape : FilterOutline::patterns())
        patterns.add (new QVT_Filter_Patterns::QVT_Filter_Pattern { shape.id, shape.pointCount, shape.generate });
}

const QVT_Filter_Patterns::QVT_Filter_Pattern& QVT_Filter_Drawer::currentPattern() const
{
    // Held twice: a stored type of 9 counts as 3, and an index from patternIndexForType outside
    // the list falls on the nearest entry. The list must not be empty.
    const auto type = juce::jlimit (0, 3, readValue (typeChild));
    return *patterns.getUnchecked (juce::jlimit (0, patterns.size() - 1, patternIndexForType (type)));
}

FilterOutlinePoints QVT_Filter_Drawer::pointList() const { return FilterOutlinePoints (points.begin(), points.end()); }

// The count is that of the pattern chosen at the moment of the call. Replacing patternIndexForType
// does not remake the points, so this has to run again afterwards.
void QVT_Filter_Drawer::createPoints()
{
    points.clear();
    for (int i = 0; i < currentPattern().pointCount; ++i)
        addAndMakeVisible (points.add (new QVT_Filter_Patterns::QVT_Filter_Point()));
}

void QVT_Filter_Drawer::updatePoints()
{
    const auto value = [this] (Child child) { return readValue (child) / 127.0; };
    currentPattern().generator (pointList(), value (cutoffChild), value (resonanceChild), value (morphChild));
}

void QVT_Filter_Drawer::updatePath()
{
    updatePoints();

    const auto w = (float) getWidth(), h = (float) getHeight();
    const auto side = (int) (0.025f * h);
    std::vector<FilterOutlinePoint> places;
    for (auto* point : points)
    {
        // Points are proportions with y upwards, bounds are pixels from the top left. For w = 200,
        // x = 0.5 and side = 5 the left edge is 100 - 2.5, cut to 97.
        const auto left = (int) ((float) (int) (point->x * w) - (float) side / 2.0f);
        const auto top = (int) ((float) (int) ((1.0f - point->y) * h) - (float) side / 2.0f);
        point->setBounds (left, top, side, side);
        places.push_back (*point);
    }

    curve = ShapePaths::pathOf (FilterOutline::drawerOutline (places, w, h, strokeWidth));
    repaint();
}

//==============================================================================
QVT_Filter_Plotter::QVT_Filter_Plotter (juce::ValueTree& filterTree)
    : QVT_Filter_Drawer_Base (filterTree)
{
}

void QVT_Filter_Plotter::updatePath()
{
    curve.clear();
    // Only the low byte counts for these three, so 256 reads as 0; the type goes in unmasked.
    const auto lowByte = [this] (Child child) { return readValue (child) & 0xff; };
    if (const auto magnitudes = FilterResponse::plotterSquaredMagnitudes (
            readValue (typeChild), lowByte (cutoffChild), lowByte (resonanceChild), lowByte (morphChild)))
        curve = ShapePaths::responsePath (FilterResponse::curveHeights (*magnitudes, false), (float) getWidth(),
                                          (float) getHeight());
    repaint();
}

std::unique_ptr<QVT_Filter_Drawer> createFilterDrawer (juce::ValueTree& filterTree)
{
    return std::make_unique<QVT_Filter_Drawer> (filterTree);
}
