/*
 * A two-state button drawn as a box with a child label on it and a caption label below.
 * boxRowHeight is the shared measure: resized places the labels and the hit area by it, and
 * getBoxArea derives the painted box from it. The label texts and colours are brought up to date
 * in paintButton, so a change of state or look shows at the next repaint.
 */
#include "editor/controls/ZelkaToggleButton.h"

#include "app/layout/TovinAppLayoutHelper.h"
#include "editor/controls/ButtonLooks.h"
#include "editor/controls/ControlInteraction.h"

ZelkaToggleButton::ZelkaToggleButton (const juce::String& caption, const juce::String& offTextToUse,
                                      const juce::String& onTextToUse)
    : ShapedHit ("ZelkaToggleButton")
    , offText (offTextToUse)
    , onText (onTextToUse)
{
    // The family's shared looks exist before the first toggle is drawn.
    TovinAppLayoutHelper::getInstance();
    setClickingTogglesState (true);

    for (auto* label : { &stateLabel, &captionLabel })
    {
        ControlInteraction::setUpShowingLabel (*label, ButtonLooks::colourOf (*this, AppColourIds::boxTextColourId));
        label->setMinimumHorizontalScale (0.2f);
        addAndMakeVisible (*label);
    }

    stateLabel.setText (offText, juce::dontSendNotification);
    captionLabel.setText (caption, juce::dontSendNotification);
}

void ZelkaToggleButton::setBoxWidthProportion (float proportion)
{
    // Only the painted box narrows; the state label and the hit area keep the full row width, so a
    // repaint is enough.
    boxWidthProportion = proportion;
    repaint();
}

void ZelkaToggleButton::setSingleRow (bool shouldBeSingleRow)
{
    singleRow = shouldBeSingleRow;
    // Called directly, because the button's own bounds have not changed and JUCE would not lay it
    // out again.
    resized();
    repaint();
}

int ZelkaToggleButton::boxRowHeight() const { return singleRow ? getHeight() : juce::roundToInt (getHeight() / 2.0); }

juce::Rectangle<int> ZelkaToggleButton::getBoxArea() const
{
    const auto inner = juce::Rectangle<int> (getWidth(), boxRowHeight()).reduced (2);
    // A button of 100 by 40 with two rows has an inner area of 96 by 16 at (2, 2); a proportion of
    // 0.5 gives a box 48 wide starting at 2 + 24 = 26.
    const auto boxWidth = (int) ((float) inner.getWidth() * boxWidthProportion);
    return { inner.getX() + (inner.getWidth() - boxWidth) / 2, inner.getY(), boxWidth, inner.getHeight() };
}

void ZelkaToggleButton::paintButton (juce::Graphics& g, bool isHighlighted, bool isDown)
{
    using namespace ButtonLooks;
    const auto row = rowOf (*this, isHighlighted, isDown);
    // JUCE ignores a text equal to the label's current one, so setting it in each paint does not
    // start an endless chain of repaints.
    stateLabel.setText (showsOnText.of (row) ? onText : offText, juce::dontSendNotification);
    stateLabel.setColour (juce::Label::textColourId, colourOf (*this, boxTextColourId));
    captionLabel.setColour (juce::Label::textColourId, colourOf (*this, boxNameTextColourId));

    const auto box = getBoxArea();
    g.setColour (colourOf (*this, zelkaBoxFills.of (row)));
    g.fillRect (box);

    g.setColour (colourOf (*this, juce::Slider::rotarySliderOutlineColourId));
    g.drawLine ((float) box.getX(), (float) box.getBottom(), (float) box.getRight(), (float) box.getBottom(), 2.0f);
}

void ZelkaToggleButton::resized()
{
    const auto font = getLookAndFeel().getLabelFont (captionLabel);
    const auto rowHeight = boxRowHeight();
    stateLabel.setFont (font);
    captionLabel.setFont (font);
    captionLabel.setVisible (!singleRow);
    // The caption gets whatever the box row leaves, so the rounding of an odd height neither opens
    // a gap nor overlaps the rows.
    captionLabel.setBounds (0, rowHeight, getWidth(), juce::jmax (0, getHeight() - rowHeight));
    stateLabel.setBounds (0, 0, getWidth(), rowHeight);

    // A path collects shapes, so without the clear the rectangles of earlier sizes would still
    // take clicks.
    hitArea.clear();
    hitArea.addRectangle (stateLabel.getBounds().toFloat());
}

std::unique_ptr<ZelkaToggleButton> makeZelkaToggleButton (const char* caption, const char* offText, const char* onText)
{
    return std::make_unique<ZelkaToggleButton> (caption, offText, onText);
}
