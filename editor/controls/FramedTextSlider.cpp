#include "editor/controls/FramedTextSlider.h"

#include "editor/controls/BoxDrawing.h"

FramedTextSlider::FramedTextSlider (const Rules& memberRules, double nameHeight)
    : TextPerValueSlider (memberRules)
    , nameTextHeight (nameHeight)
{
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
