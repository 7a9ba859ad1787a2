/*
 * Draws and runs a rotary slider that holds two values but edits one at a time. alternateMode
 * picks the pair: the name and number labels, the bright ring and the icon follow it, and
 * editedValue() returns the matching stored value. The slider listens to itself, so a notified
 * change reaches sliderValueChanged, which copies it into that stored value; the setters change
 * the slider without notification and so bypass that path. Layout runs one way, from the name
 * strip to the dial and from the dial to the glyph circle, the value label and the rings.
 */
#include "editor/controls/TovinLivePageSlider.h"

#include <sstream>

namespace
{
// Path angles run clockwise from twelve o'clock, so the rings start at 225 degrees, lower left,
// and travel 270 degrees to the lower right. The quarter left open at the bottom is where
// resized() puts the value.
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
    // The mode must change first, because editedValue() chooses the stored value by it.
    alternateMode = alternate;
    nameLabel.setText (alternate ? alternateName : primaryName, juce::dontSendNotification);
    showValue (editedValue());
    setValue (editedValue(), juce::dontSendNotification);
    repaint();
}

void TovinLivePageSlider::setPrimaryValue (double value)
{
    primaryValue = value;

    // While the alternate is edited, the new value is only stored: paint() reads it for the outer
    // ring, and setAlternateMode (false) loads it into the slider.
    if (!alternateMode)
        setValue (value, juce::dontSendNotification);

    // The label shows what the slider now holds, after its range and interval have been applied,
    // and in alternate mode that is still the alternate value.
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

    // In alternate mode the label keeps the alternate name; the stored one appears when the mode
    // switches back.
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
    // Keeps the stored value in step with the drag; otherwise the ring would stay behind and the
    // next mode switch would bring back the old value.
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
    // The base class starts the drag here; without this call, moving the mouse would not change
    // the value.
    juce::Slider::mouseDown (e);
    repaint();
}

void TovinLivePageSlider::mouseUp (const juce::MouseEvent&)
{
    flags.pressOrRelease();
    repaint();
}

juce::Rectangle<float> TovinLivePageSlider::getNameArea() const
{
    // The name and the dial under it form one block, centred in the control; a cell much taller
    // than wide keeps the name close above its dial.
    const auto bounds = getLocalBounds().toFloat();
    // The width limit takes over in tall cells. At 100 x 200 the strip is 21.6 high instead of 36,
    // the dial's side is 100, and the block starts at y = 39.2. At 200 x 100 the strip is 18, the
    // side 82, and the block starts at 0.
    const auto strip = juce::jmin (bounds.getHeight() * nameShare, bounds.getWidth() * nameShare * 1.2f);
    const auto side = juce::jmin (bounds.getWidth(), bounds.getHeight() - strip);
    return bounds.withHeight (strip).withY ((bounds.getHeight() - strip - side) / 2.0f);
}

juce::Rectangle<float> TovinLivePageSlider::getDialArea() const
{
    const auto name = getNameArea();
    // Must give the same side as getNameArea(), which centres the block by it.
    const auto side = juce::jmin ((float) getWidth(), (float) getHeight() - name.getHeight());
    return juce::Rectangle<float> ((float) getWidth() / 2.0f - side / 2.0f, name.getBottom(), side, side);
}

juce::Rectangle<float> TovinLivePageSlider::getGlyphArea() const
{
    const auto dial = getDialArea();
    const auto side = dial.getWidth() * glyphShare;
    return juce::Rectangle<float> (side, side).withCentre (dial.getCentre());
}

void TovinLivePageSlider::resized()
{
    // The name heads the dial as captions head the editor's other controls; the value sits in the
    // opening at the dial's foot, where neither the icon's glyph nor the rings are drawn.
    const auto name = getNameArea();
    const auto dial = getDialArea();
    const auto side = (double) dial.getWidth();
    // The strip's height normally sets the font; the dial's side caps it so that the name stays in
    // proportion to a small dial.
    nameLabel.setFont (juce::Font ((float) juce::jmin (name.getHeight() * 0.55, side * 0.14)));
    nameLabel.setBounds (name.reduced (name.getWidth() * 0.05f, 0.0f).toNearestInt());
    valueLabel.setFont (juce::Font ((float) (side * valueTextHeight)));
    valueLabel.setBounds (
        juce::Rectangle<double> (dial.getX() + side * 0.25, dial.getY() + side * 0.72, side * 0.5, side * 0.22)
            .toNearestInt());
}

void TovinLivePageSlider::paint (juce::Graphics& g)
{
    const auto background = juce::Colour (backgroundColours.of (flags.look()));
    const auto text = juce::Colour (textColours.of (flags.look()));
    g.fillAll (background);
    valueLabel.setColour (juce::Label::backgroundColourId, juce::Colours::transparentBlack);

    // Child components are painted after their parent, so colours set here already apply to the
    // labels in this pass.
    for (auto* label : { &valueLabel, &nameLabel })
        label->setColour (juce::Label::textColourId, text);

    const auto dial = getDialArea();
    const auto centre = dial.getCentre();
    // With a dial side of 100 the outer radius is about 26.6 and the inner about 22.4. Their bands
    // cover roughly 24.4 to 26.6 and 20.2 to 22.4, which leaves a gap of about two pixels between
    // the rings.
    const auto outerRadius = dial.getWidth() / 3.5f - 2.0f;
    const auto innerRadius = dial.getWidth() / 4.1f - 2.0f;
    // Both values are mapped through the slider's one range. A value halfway along it gives 1.25
    // pi + 0.75 pi = 2 pi, the top of the ring.
    const auto angleOf = [this] (double value)
    { return ringStart + ringTravel * (float) valueToProportionOfLength (value); };

    // The full travel of both rings is laid down faintly first, so the unfilled part stays visible
    // behind the values.
    g.setColour (text.withAlpha ((juce::uint8) 26));
    fillSegment (g, centre, outerRadius, ringStart + ringTravel, outerThickness);
    fillSegment (g, centre, innerRadius, ringStart + ringTravel, innerThickness);

    g.setColour (alternateMode ? juce::Colour (inactiveRingColour) : text);
    fillSegment (g, centre, outerRadius, angleOf (primaryValue), outerThickness);
    g.setColour (alternateMode ? text : juce::Colour (inactiveRingColour));
    fillSegment (g, centre, innerRadius, angleOf (alternateValue), innerThickness);

    g.setColour (text);
    g.drawEllipse (getGlyphArea(), 1.0f);

    // The last argument fills the icon's alpha channel with the current colour, so the icon takes
    // the text colour whatever its own. An invalid image simply leaves the glyph circle empty.
    if (const auto& icon = alternateMode ? alternateImage : primaryImage; icon.isValid())
        g.drawImage (icon, dial, juce::RectanglePlacement::centred, true);

    g.setColour (juce::Colour (frameColour));
    g.drawRect (getLocalBounds(), 1);
}
