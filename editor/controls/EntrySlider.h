#pragma once

#include "editor/controls/LabelledSlider.h"
#include "editor/controls/ValueEntryField.h"

/** What the box-slider family adds to a labelled slider: the typed-entry field over the value
    label, opened by a double-click in the member's entry area, and the value label that follows
    every value notice. The members add their layout, drawing and press and release rules. */
template <typename SliderBase>
class EntrySlider : public LabelledSlider<SliderBase>
{
public:
    ValueEntryField& getEntryField() { return entryField; }

    void mouseDoubleClick (const juce::MouseEvent&) override;

protected:
    template <typename... BaseArguments>
    explicit EntrySlider (ValueEntryField::Rules entryRules, const BaseArguments&... baseArguments)
        : LabelledSlider<SliderBase> ("CutOff", baseArguments...)
        , entryField (*this, this->valueLabel, entryRules)
    {
        this->addChildComponent (entryField);
    }

    /** Sets the value when it differs and shows it in the value label whatever the notification;
        returns whether it changed. */
    bool refreshValue (double newValue, juce::NotificationType notification);

    /** Writes the value into the value label through the slider's value-to-text function, or as a
        plain number without one; for an owner that changed what the function returns. */
    void showValueText();

    /** An Alt press on an enabled control resets the value to 0, notifying the listeners. */
    void resetOnAltPress (const juce::MouseEvent& press);

    /** Where a double-click opens the entry field. */
    virtual const juce::Path& entryArea() const { return this->hitArea; }

    /** The body and value-text colour ids of the current state; while typing, the body is the
        changed colour and the text `editingTextId`. */
    std::pair<int, int> stateColourIds (int editingTextId) const;

    void sliderValueChanged (juce::Slider*) override;
    void sliderDragStarted (juce::Slider*) override;

    ValueEntryField entryField;
};
