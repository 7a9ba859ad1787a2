/*
 * Shows one text per whole value in a box, with a name under it unless it is hidden, and turns a
 * click on either half into a step. The text is held in a label apart from the slider's value, and
 * showTextOf brings the two together: setValueAndText calls it directly, and drags and steps reach
 * it because the slider listens to itself. The mouse methods keep hover and changedInGesture, from
 * which mouseUp tells a click from a drag and paint picks its colours. hitTest, mouseUp and paint
 * rely on areas set by resized.
 */
#include "editor/controls/ZelkaTextSlider.h"

#include "editor/colours/AppColourIds.h"
#include "editor/controls/ControlInteraction.h"

#include <cmath>

ZelkaTextSlider::ZelkaTextSlider()
    : nameLabel (std::make_unique<juce::Label>())
    , valueLabel (std::make_unique<juce::Label>())
{
    setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);

    const auto textColour = AppColourIds::find (getLookAndFeel(), AppColourIds::boxTextColourId);

    for (auto* label : { nameLabel.get(), valueLabel.get() })
    {
        addAndMakeVisible (*label);
        ControlInteraction::setUpShowingLabel (*label, textColour);
    }

    nameLabel->setText ("CutOff", juce::dontSendNotification);
    // The bare number stands here until showTextOf first runs.
    valueLabel->setText (juce::String (getValue()), juce::dontSendNotification);
    addListener (this);
}

ZelkaTextSlider::~ZelkaTextSlider() { removeListener (this); }

void ZelkaTextSlider::setItemText (int index, const juce::String& text)
{
    if (index < 0)
        return;

    // Fills the gap with empty texts so that the new one lands on its own index: with 2 texts and
    // index 5, blanks go to 2, 3 and 4, and set then appends at 5.
    while (texts.size() < index)
        texts.add ({});

    texts.set (index, text);
    repaint();
}

void ZelkaTextSlider::setValueAndText (double newValue, juce::NotificationType notification)
{
    setValue (newValue, notification);
    // Called here because a change without notification never reaches sliderValueChanged. It reads
    // the value back, as setValue may have limited or snapped it to the range.
    showTextOf (getValue());
}

void ZelkaTextSlider::setValueOnly()
{
    valueOnly = true;
    // Lays out again by hand, since the bounds stay the same. The class has no way back to showing
    // the name.
    resized();
}

void ZelkaTextSlider::setBoxColour (juce::Colour colour)
{
    boxColour = colour;
    hasBoxColour = true;
    repaint();
}

void ZelkaTextSlider::setUnderline (bool shouldUnderline)
{
    underline = shouldUnderline;
    repaint();
}

void ZelkaTextSlider::setValueTextColour (juce::Colour colour)
{
    valueTextColour = colour;
    hasValueTextColour = true;
    repaint();
}

void ZelkaTextSlider::clearValueTextColour()
{
    hasValueTextColour = false;
    repaint();
}

void ZelkaTextSlider::setBoxWidthProportion (float proportion)
{
    boxWidthProportion = proportion;
    repaint();
}

void ZelkaTextSlider::showTextOf (double value)
{
    // Rounds to the nearest index, so 2.6 shows text 3. An index below 0 or past the last text
    // shows an empty label.
    const auto index = (int) std::lround (value);
    valueLabel->setText (juce::isPositiveAndBelow (index, texts.size()) ? texts[index] : juce::String(),
                         juce::dontSendNotification);
}

//==============================================================================
void ZelkaTextSlider::resized()
{
    // These paths collect shapes, so without clearing them the areas of earlier sizes would still
    // count.
    valueArea.clear();
    leftHalf.clear();
    rightHalf.clear();

    const auto bounds = getLocalBounds();

    if (valueOnly)
    {
        nameLabel->setVisible (false);
        valueLabel->setBounds (bounds);
    }
    else
    {
        // The value gets all but one part in nameDivisor: a divisor of 4 would give it 60 of 80
        // pixels. The name takes the remainder rather than its own rounded share, so the two meet
        // without a gap.
        const auto valueHeight = juce::roundToInt ((float) getHeight() / nameDivisor * (nameDivisor - 1.0f));
        valueLabel->setBounds (0, 0, getWidth(), valueHeight);
        nameLabel->setVisible (true);
        nameLabel->setBounds (0, valueHeight, getWidth(), getHeight() - valueHeight);
    }

    // Only the value's area answers hitTest, so a press on the name does not reach the slider.
    valueArea.addRectangle (valueLabel->getBounds());

    const juce::Font font (getLookAndFeel().getLabelFont (*valueLabel).getHeight());
    valueLabel->setFont (font);

    if (nameLabel->isVisible())
        nameLabel->setFont (font);

    // The halves cover the full height, name included, but a press can only begin in the value's
    // area. They matter at release: a click let go outside both halves does not step.
    const auto halfWidth = (float) getWidth() * 0.5f;
    leftHalf.addRectangle (0.0f, 0.0f, halfWidth, (float) getHeight());
    rightHalf.addRectangle (halfWidth, 0.0f, halfWidth, (float) getHeight());
}

bool ZelkaTextSlider::hitTest (int x, int y) { return valueArea.contains ((float) x, (float) y, 1.0f); }

void ZelkaTextSlider::mouseEnter (const juce::MouseEvent&)
{
    hover = 1.0f;
    changedInGesture = 0.0f;
    repaint();
}

void ZelkaTextSlider::mouseExit (const juce::MouseEvent&)
{
    hover = 0.0f;
    changedInGesture = 0.0f;
    repaint();
}

void ZelkaTextSlider::mouseDown (const juce::MouseEvent& e)
{
    if (e.mods.isAltDown())
        setValueAndText (0.0, juce::sendNotification);

    // Starts the gesture afresh, so that mouseUp sees only changes made after this press.
    changedInGesture = 0.0f;

    if (isEnabled())
    {
        juce::Slider::mouseDown (e);
        repaint();
    }
}

void ZelkaTextSlider::mouseUp (const juce::MouseEvent& e)
{
    if (isEnabled())
    {
        // A click (no value change since the press) steps; a drag has already set the value.
        if (changedInGesture == 0.0f)
        {
            const auto position = e.position;

            if (leftHalf.contains (position))
                setValue (juce::jmax (getMinimum(), getValue() - step), juce::sendNotification);
            else if (rightHalf.contains (position))
                setValue (juce::jmin (getMaximum(), getValue() + step), juce::sendNotification);
        }

        // The base class ends the gesture after the step, so a listener told of the drag's end
        // already reads the new value.
        juce::Slider::mouseUp (e);
        repaint();
    }

    changedInGesture = 0.0f;
}

void ZelkaTextSlider::sliderValueChanged (juce::Slider*)
{
    // Also set by changes from code that notify, not just by drags.
    changedInGesture = 1.0f;
    showTextOf (getValue());
    repaint();
}

//==============================================================================
int ZelkaTextSlider::stateColourId (int restingId, int overId, int activeId) const
{
    // The over and active colours show only while the mouse is over an enabled slider.
    if (!isEnabled() || hover != 1.0f)
        return restingId;

    // The active colour replaces the over colour once the value has changed, until the pointer
    // enters or leaves or a press or release clears the flag.
    return changedInGesture == 1.0f ? activeId : overId;
}

juce::Colour ZelkaTextSlider::getCurrentBoxColour() const
{
    using namespace AppColourIds;
    // A colour set by the owner stands for all three states, so the box then no longer reacts to
    // the mouse.
    return hasBoxColour ? boxColour
                        : find (getLookAndFeel(), stateColourId (boxColourId, boxOverColourId, boxActiveColourId));
}

juce::Colour ZelkaTextSlider::getCurrentValueTextColour() const
{
    using namespace AppColourIds;
    return hasValueTextColour
               ? valueTextColour
               : find (getLookAndFeel(), stateColourId (boxTextColourId, boxOverTextColourId, boxActiveTextColourId));
}

juce::Rectangle<float> ZelkaTextSlider::getBoxArea() const
{
    const auto area = valueLabel->getBounds(); // the whole bounds when the name is hidden
    const auto shrunk = juce::Rectangle<int> (area.getX() + 2, area.getY() + 2, juce::jmax (0, area.getWidth() - 4),
                                              juce::jmax (0, area.getHeight() - 4));
    // The box is narrowed about its middle: a label 100 wide leaves 96 after the margins, and a
    // proportion of 0.5 makes a box of 48 starting at x 26.
    const auto boxWidth = (int) ((float) shrunk.getWidth() * boxWidthProportion);
    return shrunk.withX (shrunk.getX() + (shrunk.getWidth() - boxWidth) / 2).withWidth (boxWidth).toFloat();
}

void ZelkaTextSlider::paint (juce::Graphics& g)
{
    const auto& lf = getLookAndFeel();
    nameLabel->setColour (juce::Label::textColourId, AppColourIds::find (lf, AppColourIds::boxNameTextColourId));
    // The label is painted over this component, so a background of its own would hide the box
    // filled below.
    valueLabel->setColour (juce::Label::backgroundColourId, juce::Colours::transparentBlack);
    valueLabel->setColour (juce::Label::textColourId, getCurrentValueTextColour());

    const auto box = getBoxArea();
    g.setColour (getCurrentBoxColour());
    g.fillRect (box);

    if (underline)
    {
        g.setColour (lf.findColour (juce::Slider::rotarySliderOutlineColourId));
        // The line is centred on the box's bottom edge, so 1 of its 2 pixels falls in the margin
        // that getBoxArea leaves.
        g.drawLine (box.getX(), box.getBottom(), box.getRight(), box.getBottom(), 2.0f);
    }
}
