/*
 * Divides a value box into zones that step the value or open its entry field. resized works out
 * the zones together with the label positions, and the mouse handlers use the zones of the last
 * layout. The gesture flags are marked at both press and release, with the step decided in
 * between.
 */
#include "editor/controls/ZonedBoxSlider.h"

#include "editor/colours/AppColourIds.h"
#include "editor/controls/BoxDrawing.h"

ZonedBoxSlider::ZonedBoxSlider (const Rules& boxRules)
    : EntrySlider (boxRules.entry)
    , rules (boxRules)
    , valueTextHeight (boxRules.valueTextHeight)
{
}

void ZonedBoxSlider::hideNameLabel()
{
    nameHidden = true;
    resized();
}

void ZonedBoxSlider::resized()
{
    const auto bounds = getLocalBounds();
    const auto area = bounds.toFloat();

    hitArea.clear();
    hitArea.addRectangle (area);
    editArea.clear();
    nameLabel.setVisible (!nameHidden);
    valueLabel.setFont (juce::Font (valueFontHeight()));

    // editArea was cleared above and stays empty here, which is what keeps the entry field from
    // opening; the two halves share the whole box.
    if (nameHidden)
    {
        valueLabel.setBounds (bounds);
        placeEntryField (bounds, valueFontHeight());
        BoxDrawing::setHalves (decrementArea, incrementArea, area);
        return;
    }

    const auto [value, entry, name] = labelBoundsWithName();
    valueLabel.setBounds (value);
    placeEntryField (entry, valueFontHeight());
    nameLabel.setFont (juce::Font (nameFontHeight()));
    nameLabel.setBounds (name);

    // In a box 100 high the stepping band covers 0 to 30 and the entry area 30 to 100, so the two
    // do not overlap.
    const auto band = area.withHeight (area.getHeight() * 0.3f);
    BoxDrawing::setHalves (decrementArea, incrementArea, band);
    editArea.addRectangle (area.withTrimmedTop (band.getHeight()));
}

void ZonedBoxSlider::mouseDown (const juce::MouseEvent& e)
{
    if (rules.altResets)
        resetOnAltPress (e);

    flags.pressOrRelease();
    BoxSlider::mouseDown (e);
    repaint();
}

void ZonedBoxSlider::mouseUp (const juce::MouseEvent& e)
{
    // The step comes first because it needs the flags as the gesture left them, before this
    // release is marked.
    ControlInteraction::stepOnRelease (*this, flags, e.getPosition(), decrementArea, incrementArea, 1.0);
    flags.pressOrRelease();

    if (rules.releasesToFramework)
        BoxSlider::mouseUp (e);

    repaint();
}

std::pair<juce::Colour, juce::Colour> ZonedBoxSlider::stateColours() const
{
    const auto [bodyId, textId] = stateColourIds (AppColourIds::boxActiveTextColourId);
    return { ControlInteraction::lookAndFeelColour (*this, bodyId),
             ControlInteraction::lookAndFeelColour (*this, textId) };
}
