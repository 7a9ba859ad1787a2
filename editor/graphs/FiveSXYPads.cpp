/*
 * Joins a pad to a two-property state tree and draws the captions around it. A drag travels from
 * the pad through padMoved into the tree, and this object is left out of that notice. A value
 * written by another holder of the tree travels the other way, through valueTreePropertyChanged
 * into the pad. Layout and painting use the same grid proportions, so the captions follow the pad
 * when the component is resized.
 */
#include "editor/graphs/FiveSXYPads.h"

#include "app/layout/TovinAppLayoutHelper.h"
#include "editor/layout/ProportionalGrid.h"

namespace
{
constexpr int padGridColumns = 8, padGridRows = 10;
}

// The look-and-feel is kept by reference and read at each paint, so it must outlive the pad.
FiveSXYPad::FiveSXYPad (FamilyLookAndFeelBase& look)
    : captionLook (look)
{
    pad.setListener (this);
    addAndMakeVisible (pad);
    setXLabel ("Chorus Dry:Wet");
    setYLabel ("Delay Dry:Wet");

    state = juce::ValueTree ("XYPad");
    state.addListener (this);
    // The listener is already registered, so adding these properties also puts the pad itself at
    // 0, 0.
    state.setProperty (xName, 0, nullptr);
    state.setProperty (yName, 0, nullptr);
}

FiveSXYPad::~FiveSXYPad()
{
    state.removeListener (this);
    pad.setListener (nullptr);
}

void FiveSXYPad::setXLabel (const juce::String& caption)
{
    xCaption = caption;
    repaint();
}

void FiveSXYPad::setYLabel (const juce::String& caption)
{
    yCaption = caption;
    repaint();
}

// X is written first, so a listener called for X still finds the old Y in the tree.
void FiveSXYPad::padMoved (float x, float y)
{
    // The pad already shows the position; only the page hears it, and only what changed.
    state.setPropertyExcludingListener (this, xName, (double) x, nullptr);
    state.setPropertyExcludingListener (this, yName, (double) y, nullptr);
    repaint();
}

void FiveSXYPad::valueTreePropertyChanged (juce::ValueTree& changed, const juce::Identifier& property)
{
    const auto value = (float) (double) changed.getProperty (property);
    if (property == xName)
        pad.setX (value);
    else if (property == yName)
        pad.setY (value);
    repaint();
}

void FiveSXYPad::resized()
{
    ProportionalGrid grid (padGridColumns, padGridRows);
    grid.addComponent (pad, 1.0f, 2.0f, 6.0f, 6.0f);
    auto bounds = getLocalBounds();
    grid.performLayout (bounds);
}

void FiveSXYPad::paint (juce::Graphics& g)
{
    juce::Rectangle<int> captionBox, unused;
    ProportionalGrid grid (padGridColumns, padGridRows);
    grid.addRectangle (captionBox, 0.0f, 0.0f, 2.0f, 2.0f);
    grid.addRectangle (unused, 0.0f, 0.0f, 2.0f, 2.0f);
    auto bounds = getLocalBounds();
    grid.performLayout (bounds);

    // Both captions start from the pad's bottom-left corner, which is also the pivot of the
    // rotation below.
    const auto corner = pad.getBounds().getBottomLeft();
    const auto strip = captionBox.getWidth() / 2;

    g.setFont (captionLook.font);
    g.setColour (findColour (juce::ComboBox::textColourId));
    g.drawFittedText (xCaption, { corner.x, corner.y, pad.getWidth(), captionBox.getHeight() },
                      juce::Justification::centredLeft, 1);

    // Up the pad's left edge, reading from its bottom-left corner.
    g.addTransform (
        juce::AffineTransform::rotation (-juce::MathConstants<float>::halfPi, (float) corner.x, (float) corner.y));
    // The quarter turn anticlockwise maps the space above the corner to the space left of it. With
    // a strip of 20 and a pad 120 high, the text box ends up 20 wide just left of the pad and
    // reaches 120 up. The transform stays on the context, so unrotated drawing has to come before
    // it.
    g.drawFittedText (yCaption, { corner.x, corner.y - strip, pad.getHeight(), strip },
                      juce::Justification::centredLeft, 1);
}

void FiveSXYPad::paintOverChildren (juce::Graphics& g)
{
    // The pad clips its handle at its edges; drawn again here, the handle shows whole at the ends of
    // its travel.
    g.setColour (pad.findColour (juce::Slider::rotarySliderFillColourId));
    // Adding the pad's position turns the handle's area from pad coordinates into this
    // component's.
    g.fillEllipse (pad.getHandleArea() + pad.getPosition().toFloat());
}

Dravik5SXYPad::Dravik5SXYPad()
    : FiveSXYPad (TovinAppLayoutHelper::getInstance()->dravikLookAndFeel)
{
}

Zelka5SXYPad::Zelka5SXYPad()
    : FiveSXYPad (TovinAppLayoutHelper::getInstance()->zelkaLookAndFeel)
{
}
