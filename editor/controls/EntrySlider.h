#pragma once

#include "editor/controls/LabelledSlider.h"
#include "editor/controls/ValueEntryField.h"

#include <memory>

/** What the box-slider family adds to a labelled slider: the typed-entry field over the value
    label, opened by a double-click in the member's entry area, and the value label that follows
    every value notice. The members add their layout, drawing and press and release rules.

    The field is built when first asked for: few controls are ever typed into, and a field (a text
    editor with its viewport and scroll bars) weighs more than the rest of its control. */
template <typename SliderBase>
class EntrySlider : public LabelledSlider<SliderBase>
{
public:
    /** The field, built now when it was not yet, placed where the member last put it. */
    ValueEntryField& getEntryField();
    bool isEntryOpen() const { return entryField != nullptr && entryField->isEditing(); }

    void mouseDoubleClick (const juce::MouseEvent&) override;

protected:
    template <typename... BaseArguments>
    explicit EntrySlider (ValueEntryField::Rules rulesOfEntry, const BaseArguments&... baseArguments)
        : LabelledSlider<SliderBase> ("CutOff", baseArguments...)
        , entryRules (rulesOfEntry)
    {
    }

    /** Where the field lies and the height of the font it types in, now and once it is built. */
    void placeEntryField (juce::Rectangle<int> bounds, float fontHeight);

    /** Sets the value when it differs and shows it in the value label whatever the notification;
        returns whether it changed. */
    bool refreshValue (double newValue, juce::NotificationType notification);

    /** Writes the value into the value label through the slider's value-to-text function, or as a
        plain number without one; for an owner that changed what the function returns. */
    void showValueText();
    /** The text the value label shows for `value`. */
    juce::String valueTextOf (double value) const;

    /** An Alt press on an enabled control resets the value to 0, notifying the listeners. */
    void resetOnAltPress (const juce::MouseEvent& press);

    /** Where a double-click opens the entry field. */
    virtual const juce::Path& entryArea() const { return this->hitArea; }

    /** The body and value-text colour ids of the current state; while typing, the body is the
        changed colour and the text `editingTextId`. */
    std::pair<int, int> stateColourIds (int editingTextId) const;

    void sliderValueChanged (juce::Slider*) override;
    void sliderDragStarted (juce::Slider*) override;

private:
    void discardEntry();

    const ValueEntryField::Rules entryRules;
    juce::Rectangle<int> entryBounds;
    float entryFontHeight = 14.0f;
    std::unique_ptr<ValueEntryField> entryField;
};
