#pragma once

#include "editor/controls/BoxSlider.h"
#include "editor/controls/EntrySlider.h"

/** A value box of the Tovin and Wendra looks: the name in the top band, the value below it. A
    click without a value change steps the value down by 1 in the top band's left half and up by 1
    in its right half; a double-click below the band opens the entry field. With the name hidden
    the halves cover the whole box and there is no entry field. */
class ZonedBoxSlider : public EntrySlider<BoxSlider>
{
public:
    bool setValueAndRefresh (double newValue, juce::NotificationType notification) override
    {
        return refreshValue (newValue, notification);
    }

    /** Hides the name for good; the value takes the whole box. */
    void hideNameLabel();

    void mouseDown (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void resized() override;

protected:
    /** What the twins do differently. */
    struct Rules
    {
        ValueEntryField::Rules entry;
        bool altResets;
        bool releasesToFramework; // a release also ends the framework's drag (else the next press does)
        double valueTextHeight;   // of the box height
        double nameTextHeight;
    };

    struct LabelBounds
    {
        juce::Rectangle<int> value, entry, name;
    };

    explicit ZonedBoxSlider (const Rules& rules);

    /** Where the labels and the entry field go while the name shows. */
    virtual LabelBounds labelBoundsWithName() const = 0;
    /** The name's font height while it shows: the rules' share of the box height. */
    virtual float nameFontHeight() const { return (float) (getHeight() * rules.nameTextHeight); }

    const juce::Path& entryArea() const override { return editArea; }
    float valueFontHeight() const { return (float) (getHeight() * valueTextHeight); }

    /** The state's body, value-text colour; the look-and-feel's colours. */
    std::pair<juce::Colour, juce::Colour> stateColours() const;

    const Rules rules;
    double valueTextHeight;
    bool nameHidden = false;

private:
    juce::Path incrementArea, decrementArea, editArea;
};
