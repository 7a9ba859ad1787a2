#include "editor/controls/TovinLivePageSlider.h"

#include <sstream>

namespace
{
constexpr float ringStart = juce::MathConstants<float>::pi * 1.25f;
constexpr float ringTravel = juce::MathConstants<float>::pi * 1.5f;
constexpr float outerThickness = 0.92f, innerThickness = 0.9f;

/** The stream's default writing: up to six significant digits, no point for whole numbers. */
juce::String asNumber (double value)
{
    std::ostringstream stream;
    stream << value;
    return stream.str();
}

void fillSegment (juce::Graphics& g, juce::Point<float> centre, float radius, float toAngle, float thickness)
{
    juce::Path segment;
    segment.addPieSegment (juce::Rectangle<float> (2.0f * radius, 2.0f * radius).withCentre (centre), ringStart,
                           toAngle, thickness);
    g.fillPath (segment);
}
} // namespace

TovinLivePageSlider::TovinLivePageSlider (juce::String primary, juce::String alternate, juce::Image primaryIcon,
                                          juce::Image alternateIcon)
    : primaryName (std::move (primary))
    , alternateName (std::move (alternate))
    , primaryImage (std::move (primaryIcon))
    , alternateImage (std::move (alternateIcon))
{
    for (auto* label : { &valueLabel, &nameLabel })
    {
        ControlInteraction::setUpShowingLabel (*label, juce::Colour (textColours.normal));
        addAndMakeVisible (*label);
    }

    valueLabel.setText (asNumber (primaryValue), juce::dontSendNotification);
    nameLabel.setText (primaryName, juce::dontSendNotification);

    setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    addListener (this);
}

TovinLivePageSlider::~TovinLivePageSlider() { removeListener (this); }

void TovinLivePageSlider::showValue (double value)
{
    valueLabel.setText (asNumber (value), juce::dontSendNotification);
}

void TovinLivePageSlider::setAlternateMode (bool alternate)
{
    alternateMode = alternate;
    nameLabel.setText (alternate ? alternateName : primaryName, juce::dontSendNotification);
    showValue (editedValue());
    setValue (editedValue(), juce::dontSendNotification);
    repaint();
}

void TovinLivePageSlider::setPrimaryValue (double value)
{
    primaryValue = value;

    if (!alternateMode)
        setValue (value, juce::dontSendNotification);

    showValue (getValue());
}

void TovinLivePageSlider::setAlternateValue (double value)
{
    alternateValue = value;

    if (alternateMode)
        setValue (value, juce::dontSendNotification);

    showValue (getValue());
}

void TovinLivePageSlider::setPrimaryName (juce::String name)
{
    primaryName = std::move (name);

    if (!alternateMode)
        nameLabel.setText (primaryName, juce::dontSendNotification);

    repaint();
}

void TovinLivePageSlider::setImage (juce::Image image)
{
    primaryImage = std::move (image);
    repaint();
}

void TovinLivePageSlider::sliderValueChanged (juce::Slider*)
{
    flags.valueChanged();
    editedValue() = getValue();
    showValue (getValue());
}

void TovinLivePageSlider::mouseEnter (const juce::MouseEvent&)
{
    flags.enter();
    repaint();
}

void TovinLivePageSlider::mouseExit (const juce::MouseEvent&)
{
    flags.exit();
    repaint();
}

void TovinLivePageSlider::mouseDown (const juce::MouseEvent& e)
{
    flags.pressOrRelease();
    juce::Slider::mouseDown (e);
    repaint();
}

void TovinLivePageSlider::mouseUp (const juce::MouseEvent&)
{
    flags.pressOrRelease();
    repaint();
}

void TovinLivePageSlider::resized()
{
    const auto width = (double) getWidth(), height = (double) getHeight();
    valueLabel.setFont (juce::Font ((float) (height * valueTextHeight)));
    valueLabel.setBounds (getLocalBounds());
    nameLabel.setFont (juce::Font ((float) (height * 0.08)));
    nameLabel.setBounds (juce::roundToInt (width * 0.05), juce::roundToInt (height * 0.7),
                         juce::roundToInt (width * 0.9), juce::roundToInt (height * 0.3));
}

void TovinLivePageSlider::paint (juce::Graphics& g)
{
    const auto background = juce::Colour (backgroundColours.of (flags.look()));
    const auto text = juce::Colour (textColours.of (flags.look()));
    const auto width = (float) getWidth(), height = (float) getHeight();

    g.fillAll (background);
    valueLabel.setColour (juce::Label::backgroundColourId, juce::Colours::transparentBlack);

    for (auto* label : { &valueLabel, &nameLabel })
        label->setColour (juce::Label::textColourId, text);

    const juce::Point<float> centre (width / 2.0f, height / 2.0f);
    const auto outerRadius = juce::jmin (width, height) / 3.5f - 2.0f;
    const auto innerRadius = juce::jmin (width, height) / 4.1f - 2.0f;
    const auto angleOf = [this] (double value)
    { return ringStart + ringTravel * (float) valueToProportionOfLength (value); };

    g.setColour (text.withAlpha ((juce::uint8) 26));
    fillSegment (g, centre, outerRadius, ringStart + ringTravel, outerThickness);
    fillSegment (g, centre, innerRadius, ringStart + ringTravel, innerThickness);

    g.setColour (alternateMode ? juce::Colour (inactiveRingColour) : text);
    fillSegment (g, centre, outerRadius, angleOf (primaryValue), outerThickness);
    g.setColour (alternateMode ? text : juce::Colour (inactiveRingColour));
    fillSegment (g, centre, innerRadius, angleOf (alternateValue), innerThickness);

    g.setColour (text);
    g.drawEllipse (juce::Rectangle<float> (0.36f * height, 0.36f * height).withCentre (centre), 1.0f);

    if (const auto& icon = alternateMode ? alternateImage : primaryImage; icon.isValid())
        g.drawImage (
            icon,
            juce::Rectangle<int> (juce::roundToInt (width / 2.0f - height / 2.0f), 0, (int) height, (int) height)
                .toFloat(),
            juce::RectanglePlacement::centred, true);

    g.setColour (juce::Colour (frameColour));
    g.drawRect (getLocalBounds(), 1);
}
