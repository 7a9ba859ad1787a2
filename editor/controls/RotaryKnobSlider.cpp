/*
 * Lays out and paints a rotary knob with its value inside and an optional name beneath, on top of
 * either slider base instantiated at the end. The layout, the painting, the hit area and the
 * narrowed repaints all take their measure from knobArea, so they stay aligned when the name is
 * hidden or the divisor changes. The mouse handlers add press state and the Alt reset around those
 * of the base.
 */
#include "editor/controls/RotaryKnobSlider.h"

#include "editor/colours/AppColourIds.h"
#include "editor/controls/BoxSlider.h"
#include "editor/controls/DialPainter.h"
#include "editor/controls/QVT_Slider.h"
#include "editor/controls/ValueAreaRepaint.h"

template <typename SliderBase>
RotaryKnobSlider<SliderBase>::~RotaryKnobSlider()
{
    // The narrowing asks this knob for its area: it goes first.
    this->setCachedComponentImage (nullptr);
}

template <typename SliderBase>
void RotaryKnobSlider<SliderBase>::narrowRepaintsToTheKnob()
{
    ValueAreaRepaint::install (*this, [this] { return knobArea(); });
}

template <typename SliderBase>
void RotaryKnobSlider<SliderBase>::setNameColour (juce::Colour colour)
{
    nameColour = colour;
    // The name lies below the knob, where a narrowed plain repaint would not reach, so the bounds
    // are passed explicitly.
    this->repaint (this->getLocalBounds());
}

template <typename SliderBase>
void RotaryKnobSlider<SliderBase>::setKnobColour (juce::Colour colour)
{
    knobColour = colour;
    this->repaint();
}

template <typename SliderBase>
void RotaryKnobSlider<SliderBase>::hideNameLabel()
{
    nameHidden = true;
    // The component's size has not changed, so nothing else would run the layout again.
    resized();
}

template <typename SliderBase>
void RotaryKnobSlider<SliderBase>::setLayoutDivisor (double divisor)
{
    layoutDivisor = divisor;
    resized();
}

template <typename SliderBase>
juce::Rectangle<int> RotaryKnobSlider<SliderBase>::knobArea() const
{
    if (nameHidden)
        return this->getLocalBounds();

    // The name gets one part in layoutDivisor of the height: at 100 high with a divisor of 5, the
    // knob takes 80 and the name 20. A divisor of 1 or a positive one below it leaves the knob no
    // height; it must not be 0.
    const auto height = juce::roundToInt (this->getHeight() / layoutDivisor * (layoutDivisor - 1.0));
    return { 0, 0, this->getWidth(), juce::jmax (0, height) };
}

template <typename SliderBase>
double RotaryKnobSlider<SliderBase>::getKnobRadius() const
{
    const auto area = knobArea();
    // Four pixels come off each dimension first, so an area of 60 by 80 gives a radius of 28, and
    // one smaller than four pixels gives 0.
    return 0.5f * (float) juce::jmin (juce::jmax (0, area.getHeight() - 4), juce::jmax (0, area.getWidth() - 4));
}

template <typename SliderBase>
void RotaryKnobSlider<SliderBase>::resized()
{
    const auto knob = knobArea();
    const auto diameter = (float) juce::jmin (knob.getWidth(), knob.getHeight());

    // The path would otherwise keep the circles of earlier layouts.
    this->hitArea.clear();
    this->hitArea.addEllipse (juce::Rectangle<float> (diameter, diameter).withCentre (knob.getCentre().toFloat()));
    this->nameLabel.setVisible (!nameHidden);

    const juce::Font font (this->getLookAndFeel().getLabelFont (this->valueLabel).getHeight());

    for (auto* label : { &this->valueLabel, &this->nameLabel })
        label->setFont (font);

    this->valueLabel.setBounds (knob);
    this->placeEntryField (knob, font.getHeight());

    // Takes whatever the rounded knob height left over, so the two areas meet without a gap.
    if (!nameHidden)
        this->nameLabel.setBounds (0, knob.getBottom(), this->getWidth(),
                                   juce::jmax (0, this->getHeight() - knob.getBottom()));

    // The framework repaints a resized control through the narrowed whole repaint.
    this->repaint (this->getLocalBounds());
}

template <typename SliderBase>
void RotaryKnobSlider<SliderBase>::visibilityChanged()
{
    // Shown again: the framework repaints through the narrowed whole repaint.
    if (this->isVisible())
        this->repaint (this->getLocalBounds());
}

template <typename SliderBase>
void RotaryKnobSlider<SliderBase>::paint (juce::Graphics& g)
{
    using ControlInteraction::controlColour;
    const auto [bodyId, textId] = this->stateColourIds (AppColourIds::boxNameTextColourId);
    // A colour from setKnobColour replaces the body colour of whatever state the knob is in.
    const auto body = knobColour.value_or (controlColour (*this, bodyId));

    // Child components paint after their parent, so the labels show these colours in the same
    // pass.
    this->valueLabel.setColour (juce::Label::backgroundColourId, juce::Colours::transparentBlack);
    this->valueLabel.setColour (juce::Label::textColourId, controlColour (*this, textId));
    this->nameLabel.setColour (juce::Label::textColourId,
                               nameColour.value_or (controlColour (*this, AppColourIds::boxNameTextColourId)));

    Dial::paint (g, *this, Dial::knobIn (knobArea()), Dial::sliderColours (*this, controlColour, body),
                 Dial::arcAnchorOf (*this));
}

template <typename SliderBase>
void RotaryKnobSlider<SliderBase>::mouseDown (const juce::MouseEvent& e)
{
    this->resetOnAltPress (e);
    this->flags.pressOrRelease();
    SliderBase::mouseDown (e);
    this->repaint();
}

template <typename SliderBase>
void RotaryKnobSlider<SliderBase>::mouseUp (const juce::MouseEvent& e)
{
    // Comes before the enabled check, so a knob disabled during a press still registers the
    // release.
    this->flags.pressOrRelease();

    if (this->isEnabled())
    {
        SliderBase::mouseUp (e);
        this->repaint();
    }
}

// The member templates are defined in this source file, so a further slider base needs its own
// line here to link.
template class RotaryKnobSlider<BoxSlider>;
template class RotaryKnobSlider<QVT_Slider>;
