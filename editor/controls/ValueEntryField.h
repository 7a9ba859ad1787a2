#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The field in which the user types a value into a value control. It lies over the control's
    value label and shows nothing itself: what is typed appears in the label. Only Return and a
    real loss of focus set the slider; Escape, and every close that Return did not cause (a drag,
    a value arriving while typing), discard what was typed. */
class ValueEntryField : public juce::TextEditor, private juce::TextEditor::Listener
{
public:
    /** The rules in which the controls differ. */
    struct Rules
    {
        bool emptyKeepsValue;     // an empty field restores the current value (else it reads as 0)
        bool clampsLabelAtReturn; // Return shows a number outside the range as the bound it becomes
        bool hasContextMenu;
    };

    ValueEntryField (juce::Slider& slider, juce::Label& valueLabel, Rules rules);
    ~ValueEntryField() override;

    /** Shows the field with the label's text, all selected, and gives it the keyboard focus. */
    void open();

    /** Hides the field without setting anything; the label shows the current value again. */
    void discard();

    bool isEditing() const { return isVisible(); }

private:
    void textEditorTextChanged (juce::TextEditor&) override;
    void textEditorReturnKeyPressed (juce::TextEditor&) override;
    void textEditorEscapeKeyPressed (juce::TextEditor&) override;
    void textEditorFocusLost (juce::TextEditor&) override;

    void commit (bool byReturn);
    void close();
    void showInLabel (const juce::String& text);

    juce::Slider& slider;
    juce::Label& valueLabel;
    const Rules rules;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ValueEntryField)
};
