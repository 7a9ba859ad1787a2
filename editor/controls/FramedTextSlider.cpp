#include "editor/controls/FramedTextSlider.h"

#include "editor/controls/BoxDrawing.h"
#include "editor/layout/SmallestText.h"

FramedTextSlider::FramedTextSlider (const Rules& memberRules, double valueHeight, double nameHeight)
    : TextPerValueSlider (memberRules)
    , valueTextHeight (valueHeight)
    , nameTextHeight (nameHeight)
{
}

void FramedTextSlider::setValueTextHeight (double proportion)
{
    valueTextHeight = proportion;
    resized(); // a member may size the value its own way
    repaint();
}

juce::Font FramedTextSlider::fontOfHeight (double proportion) const
{
    // Texts shrink with their box down to the smallest text, which the bands of a box in the
    // smallest window still hold.
    return juce::Font (juce::jmax (smallestTextHeight, (float) (getHeight() * proportion)));
}

void FramedTextSlider::hideNameLabel()
{
    nameHidden = true;
    resized();
}

void FramedTextSlider::resized()
{
    const auto bounds = getLocalBounds();

    BoxDrawing::setWholeAndHalves (hitArea, decrementArea, incrementArea, bounds);

    nameLabel.setVisible (!nameHidden);
    valueLabel.setFont (fontOfHeight (valueTextHeight));

    if (nameHidden)
    {
        valueLabel.setBounds (bounds);
        return;
    }

    const auto [value, name] = valueAndNameBounds();
    nameLabel.setFont (fontOfHeight (nameTextHeight));
    valueLabel.setBounds (value);
    nameLabel.setBounds (name);
}
