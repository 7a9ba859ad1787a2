/*
 * Joins a slider, its value label and a typed-entry field that is built on first use. A
 * double-click inside the entry area opens the field; a value change or the start of a drag
 * discards what is being typed, and a value change then rewrites the label. Until the field
 * exists, its place and font height are only remembered.
 */
#include "editor/controls/EntrySlider.h"

#include "editor/colours/AppColourIds.h"
#include "editor/controls/BoxSlider.h"
#include "editor/controls/QVT_Slider.h"

using ControlInteraction::numberText;

template <typename SliderBase>
ValueEntryField& EntrySlider<SliderBase>::getEntryField()
{
    // Callers that must not build the field test the pointer themselves, as discardEntry and
    // placeEntryField do.
    if (entryField == nullptr)
    {
        entryField = std::make_unique<ValueEntryField> (*this, this->valueLabel, entryRules);
        entryField->setFont (juce::Font (entryFontHeight));
        entryField->setBounds (entryBounds);
        // Added without being made visible, so building the field alone does not cover the label.
        this->addChildComponent (*entryField);
    }
    return *entryField;
}

template <typename SliderBase>
void EntrySlider<SliderBase>::placeEntryField (juce::Rectangle<int> bounds, float fontHeight)
{
    entryBounds = bounds;
    entryFontHeight = fontHeight;
    if (entryField != nullptr)
    {
        entryField->setFont (juce::Font (fontHeight));
        entryField->setBounds (bounds);
    }
}

template <typename SliderBase>
void EntrySlider<SliderBase>::discardEntry()
{
    if (entryField != nullptr)
        entryField->discard();
}

template <typename SliderBase>
bool EntrySlider<SliderBase>::refreshValue (double newValue, juce::NotificationType notification)
{
    if (newValue == this->getValue())
        return false;

    this->setValue (newValue, notification);
    // Reads the value back, since the slider may have limited or snapped it, and writes a plain
    // number, bypassing any value-to-text function.
    this->valueLabel.setText (numberText (this->getValue()), juce::dontSendNotification);
    return true;
}

template <typename SliderBase>
void EntrySlider<SliderBase>::resetOnAltPress (const juce::MouseEvent& press)
{
    if (ControlInteraction::wantsAltReset (*this, press))
        refreshValue (0.0, juce::sendNotification);
}

template <typename SliderBase>
std::pair<int, int> EntrySlider<SliderBase>::stateColourIds (int editingTextId) const
{
    // An open entry takes precedence over the look the flags would give.
    if (isEntryOpen())
        return { AppColourIds::boxActiveColourId, editingTextId };

    const auto look = this->flags.look();
    return { ControlInteraction::bodyColourIds.of (look), ControlInteraction::valueTextColourIds.of (look) };
}

template <typename SliderBase>
void EntrySlider<SliderBase>::mouseDoubleClick (const juce::MouseEvent& e)
{
    if (entryArea().contains (e.position))
        getEntryField().open();
}

template <typename SliderBase>
void EntrySlider<SliderBase>::sliderValueChanged (juce::Slider*)
{
    discardEntry();
    this->flags.valueChanged();
    showValueText();
}

template <typename SliderBase>
void EntrySlider<SliderBase>::showValueText()
{
    this->valueLabel.setText (valueTextOf (this->getValue()), juce::dontSendNotification);
    this->repaint();
}

template <typename SliderBase>
juce::String EntrySlider<SliderBase>::valueTextOf (double value) const
{
    return this->textFromValueFunction != nullptr ? this->textFromValueFunction (value) : numberText (value);
}

template <typename SliderBase>
void EntrySlider<SliderBase>::sliderDragStarted (juce::Slider*)
{
    discardEntry();
}

// The member definitions are in this source file, so another slider base needs its own line here
// to link.
template class EntrySlider<BoxSlider>;
template class EntrySlider<QVT_Slider>;
