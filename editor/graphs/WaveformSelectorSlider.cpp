/*
 * Joins a slider to a live drawing of its wave and to two labels that share one band. Value
 * changes reach the label text and the drawing either through the slider's callback or through
 * setValueAndDrawing, while setWaveform swaps the drawn shape and leaves the value alone. A press
 * hides the name, and may show the value, until the release. Painting draws nothing itself: it
 * colours the labels and tells the drawing which text to avoid before the children paint.
 */
#include "editor/graphs/WaveformSelectorSlider.h"

#include "app/layout/TovinAppLayoutHelper.h"

WaveformSelectorSlider::WaveformSelectorSlider (int initialWaveNumber, juce::Colour curveColour,
                                                const Rules& memberRules)
    : LabelledSlider ("Cutoff")
    , waveNumber (initialWaveNumber)
    , rules (memberRules)
{
    // With these elements transparent only the curve is seen, over whatever lies behind the knob.
    for (auto element :
         { QVT_Path_Drawer::backgroundElement, QVT_Path_Drawer::frameElement, QVT_Path_Drawer::centreLinesElement })
        waveDisplay.setDrawColour (element, juce::Colours::transparentBlack);

    waveDisplay.setDrawColour (QVT_Path_Drawer::curveElement, curveColour);
    waveDisplay.setMargins (2, 2);
    waveDisplay.rebuildPath();
    waveDisplay.setPointStride (8);
    waveDisplay.update();
    // The drawing covers much of the slider, so the mouse has to pass through it for dragging to
    // work.
    waveDisplay.setInterceptsMouseClicks (false, false);

    // Behind the labels, so the name lies on top.
    addAndMakeVisible (waveDisplay, 0);
    valueLabel.setVisible (false);
}

WaveformSelectorSlider::~WaveformSelectorSlider() = default;

void WaveformSelectorSlider::setWaveform (int newWaveNumber, int drawerMode)
{
    waveNumber = newWaveNumber;
    waveDisplay.setModeAndShape (drawerMode, newWaveNumber);
}

void WaveformSelectorSlider::setValueAndDrawing (double value, juce::NotificationType notification)
{
    // The slider's callback may already refresh both, but it does not run for a silent change or
    // an unchanged value, so the text and drawing are updated here regardless.
    setValue (value, notification);
    refreshValueText();
    // The drawing gets the value as passed in, not as the slider limited it, so callers should
    // keep to the slider's range. Fractions are cut off.
    waveDisplay.setParameter ((int) value, 0);
}

void WaveformSelectorSlider::refreshValueText() { valueLabel.setText (valueText(), juce::dontSendNotification); }

void WaveformSelectorSlider::placeLabelsToSide()
{
    labelsToSide = true;
    // Called directly because the bounds have not changed, so nothing else would lay the parts out
    // again. The same holds for setLabelsAbove.
    resized();
}

void WaveformSelectorSlider::setLabelsAbove()
{
    labelsAbove = true;
    resized();
}

void WaveformSelectorSlider::sliderValueChanged (juce::Slider*)
{
    flags.valueChanged();
    refreshValueText();
    waveDisplay.setParameter ((int) getValue(), 0);
}

void WaveformSelectorSlider::resized()
{
    const auto width = getWidth(), height = getHeight();
    juce::Rectangle<int> wave, labels;

    if (labelsAbove)
    {
        // The drawing takes three quarters, rounded down here but to the nearest below: a height
        // of 53 gives 39.75, so 39 with the labels above and 40 with them beneath. The labels take
        // the rest, leaving no gap.
        const auto waveHeight = juce::jmin ((int) (height * (1.0 - 1.0 / heightRatio)), height);
        wave = { 0, height - waveHeight, width, waveHeight };
        labels = { 0, 0, width, height - waveHeight };
    }
    else
    {
        const auto waveHeight = juce::roundToInt (height / heightRatio * (heightRatio - 1.0));
        wave = { 0, 0, width, waveHeight };
        labels = { 0, waveHeight, width, juce::jmax (0, height - waveHeight) };
    }

    if (labelsToSide && !TovinAppLayoutHelper::getInstance()->isSmallLayout())
    {
        // With the labels above and a height of 100, the drawing starts at y 25. If the side band
        // keeps y 0 and height 25, the drawing moves up to y 12 and stays 75 high.
        labels = sideLabelBand (labels);

        // The drawing rises into the band beside the labels, keeping its height.
        if (labelsAbove)
            wave.setY (labels.getY() + (int) (labels.getHeight() * 0.5));
    }

    // Taken after the move above, so that the area matches where the drawing ends up; the label
    // band is left out.
    hitArea.clear();
    hitArea.addRectangle (wave.toFloat());

    const juce::Font font (getLookAndFeel().getLabelFont (nameLabel).getHeight());

    // Both labels can have the same place because presses and releases never leave the two visible
    // together.
    for (auto* label : { &valueLabel, &nameLabel })
    {
        label->setFont (font);
        label->setBounds (labels);
    }

    // Two pixels are left free on every side, and the size cannot turn negative on a tiny knob.
    waveDisplay.setBounds (wave.getX() + 2, wave.getY() + 2, juce::jmax (wave.getWidth() - 4, 0),
                           juce::jmax (wave.getHeight() - 4, 0));
}

namespace
{
/** Where the label writes its text, with a little air around it, in its parent's coordinates;
    empty while it shows nothing. */
juce::Rectangle<int> writtenTextArea (const juce::Label& label)
{
    // An empty result drops out of the union in paint, so only the visible label keeps the curve
    // away.
    if (!label.isVisible() || label.getText().isEmpty())
        return {};

    const auto font = label.getFont();
    const auto space = label.getBorderSize().subtractedFrom (label.getLocalBounds());
    const juce::Rectangle<int> text (juce::roundToInt (font.getStringWidthFloat (label.getText())) + 1,
                                     (int) std::ceil (font.getHeight()));
    // The text is placed as the label justifies it, cut to the space inside the label's border,
    // widened by 2 pixels and only then moved into the parent's coordinates.
    return label.getJustificationType()
        .appliedToRectangle (text, space)
        .getIntersection (space)
        .expanded (2)
        .translated (label.getX(), label.getY());
}
} // namespace

void WaveformSelectorSlider::paint (juce::Graphics&)
{
    using namespace ControlInteraction;
    // A disabled knob takes the normal look whatever the flags hold.
    const auto look = isEnabled() ? flags.look() : Look::normal;

    valueLabel.setColour (juce::Label::textColourId, lookAndFeelColour (*this, valueTextColourIds.of (look)));
    nameLabel.setColour (juce::Label::textColourId, lookAndFeelColour (*this, AppColourIds::boxNameTextColourId));

    // The drawing may rise beside the labels, and a random shape can rise anywhere: its curve stops
    // short of the text, read here as it is about to be drawn (the children paint after this).
    const auto text = writtenTextArea (nameLabel).getUnion (writtenTextArea (valueLabel));
    // The text area is in the slider's coordinates and the drawing needs its own: text at x 10
    // over a drawing at x 2 becomes x 8.
    waveDisplay.keepCurveClearOf (text.translated (-waveDisplay.getX(), -waveDisplay.getY()));
}

void WaveformSelectorSlider::mouseDown (const juce::MouseEvent& e)
{
    // The reset comes before the base class sees the press, so any drag that follows starts from
    // 0.
    if (ControlInteraction::wantsAltReset (*this, e))
        setValueAndDrawing (0.0, juce::sendNotification);

    if (rules.showsValueWhilePressed)
        valueLabel.setVisible (true);

    flags.pressOrRelease();
    // Hidden whatever the rules say, so a twin that does not show its value has an empty band
    // during the press.
    nameLabel.setVisible (false);
    juce::Slider::mouseDown (e);
    repaint();
}

void WaveformSelectorSlider::mouseUp (const juce::MouseEvent& e)
{
    flags.pressOrRelease();
    // Restores the resting state for both labels, whether or not the press had shown the value.
    valueLabel.setVisible (false);
    nameLabel.setVisible (true);

    if (rules.releasesToFramework)
        juce::Slider::mouseUp (e);

    repaint();
}
