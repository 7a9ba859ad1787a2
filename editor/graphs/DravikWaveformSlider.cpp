#include "editor/graphs/DravikWaveformSlider.h"

#include "app/layout/TovinAppLayoutHelper.h"

namespace
{
const char* const shapeNameTexts[] = { "Sine", "Triangle", "Square", "Ramp Down", "Ramp Up", "S&H", "S&H Slew" };

/** The value as the knob reads it: truncated, its low eight bits unsigned. */
int readingOf (double value) { return (int) value & 0xff; }
} // namespace

DravikWaveformSlider::DravikWaveformSlider (int initialWaveNumber)
    : WaveformSelectorSlider (
          initialWaveNumber,
          AppColourIds::find (TovinAppLayoutHelper::getInstance()->dravikLookAndFeel, AppColourIds::boxTextColourId),
          Rules { false, false })
{
}

void DravikWaveformSlider::setParameter (double value, juce::NotificationType notification, int index)
{
    if (index == 0)
        setValue (value, notification);

    waveDisplay.setParameter ((int) value, index);
    refreshValueText();
}

void DravikWaveformSlider::showShapeNames()
{
    shapeNames = true;
    placeLabelsToSide();
}

juce::String DravikWaveformSlider::shapeNameOf (double value)
{
    return shapeNameTexts[QVT_Path_Drawer::lfoShapeOf (readingOf (value))];
}

juce::String DravikWaveformSlider::valueText() const
{
    return shapeNames ? shapeNameOf (getValue()) : juce::String (readingOf (getValue()));
}

juce::Rectangle<int> DravikWaveformSlider::sideLabelBand (juce::Rectangle<int> band) const
{
    // From half the way to the band's centre to 1.75 times the new band's centre: on a band 100
    // wide, 25 to 108, past the knob's right edge.
    band = band.withLeft ((int) ((band.getX() + band.getWidth() / 2) * 0.5));
    return band.withRight ((int) ((band.getX() + band.getWidth() / 2) * 1.75));
}
