#include "editor/controls/FramedTextSlider.h"

#include "editor/controls/BoxDrawing.h"

FramedTextSlider::FramedTextSlider (const Rules& memberRules, double valueHeight, double nameHeight)
    : TextPerValueSlider (memberRules)
    , valueTextHeight (valueHeight)
    , nameTextHeight (nameHeight)
{
}

void FramedTextSlider::setValueTextHeight (double proportion)
{
    valueTextHeight = proportion;
    valueLabel.setFont (juce::Font ((float) (getHeight() * proportion)));
    repaint();
}

void FramedTextSlider::hideNameLabel()
{
    nameHidden = true;
    resized();
}

void FramedTextSlider::resized()
{
    const auto bounds = getLocalBounds();
    const auto height = (double) getHeight();

    BoxDrawing::setWholeAndHalves (hitArea, decrementArea, incrementArea, bounds);

    nameLabel.setVisible (!nameHidden);
    valueLabel.setFont (juce::Font ((float) (height * valueTextHeight)));

    if (nameHidden)
    {
        valueLabel.setBounds (bounds);
        return;
    }

    const auto [value, name] = valueAndNameBounds();
    nameLabel.setFont (juce::Font ((float) (height * nameTextHeight)));
    valueLabel.setBounds (value);
    nameLabel.setBounds (name);
}
