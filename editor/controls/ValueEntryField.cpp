#include "editor/controls/ValueEntryField.h"

#include "editor/controls/ControlInteraction.h"

namespace
{
/** The leading number of a text (0 when there is none), at the precision the field keeps. */
double numberIn (const juce::String& text) { return (double) (float) text.getDoubleValue(); }
} // namespace

ValueEntryField::ValueEntryField (juce::Slider& sliderToSet, juce::Label& label, Rules entryRules)
    : slider (sliderToSet)
    , valueLabel (label)
    , rules (entryRules)
{
    setInputRestrictions (3, "1234567890.-");
    setVisible (false);

    // The field shows nothing of its own: the typed text shows through the value label.
    for (auto colourId : { backgroundColourId, textColourId, highlightColourId, highlightedTextColourId,
                           outlineColourId, focusedOutlineColourId, shadowColourId })
        setColour (colourId, juce::Colours::transparentBlack);

    setColour (juce::CaretComponent::caretColourId, juce::Colours::transparentBlack);
    setCaretVisible (false);
    setSelectAllWhenFocused (true);
    setTabKeyUsedAsCharacter (false);
    setPopupMenuEnabled (rules.hasContextMenu);
    addListener (this);
}

ValueEntryField::~ValueEntryField() { removeListener (this); }

void ValueEntryField::open()
{
    setVisible (true);
    setText (valueLabel.getText(), true);

    if (isShowing()) // the framework gives focus only to what is on the screen
        grabKeyboardFocus();

    if (auto* control = getParentComponent())
        control->repaint();
}

void ValueEntryField::discard()
{
    if (!isEditing())
        return;

    close();
    showInLabel (ControlInteraction::numberText (slider.getValue()));
}

void ValueEntryField::close()
{
    // Hiding takes the keyboard focus from the field; the framework's notice of that loss finds
    // the field closed and leaves the value alone.
    setVisible (false);

    if (auto* control = getParentComponent())
        control->repaint();
}

void ValueEntryField::showInLabel (const juce::String& text) { valueLabel.setText (text, juce::dontSendNotification); }

void ValueEntryField::textEditorTextChanged (juce::TextEditor&)
{
    if (!isEditing())
        return; // a keystroke queued before the field closed

    showInLabel (getText());

    // A number above the range is replaced by the maximum at once; one below the minimum stays
    // as typed until the commit, or numbers with more digits than the minimum could not be typed.
    if (numberIn (getText()) > slider.getMaximum())
    {
        const auto maximumText = ControlInteraction::numberText (slider.getMaximum());
        showInLabel (maximumText);
        setText (maximumText, false);
    }
}

void ValueEntryField::textEditorReturnKeyPressed (juce::TextEditor&)
{
    if (isEditing())
        commit (true);
}

void ValueEntryField::textEditorEscapeKeyPressed (juce::TextEditor&) { discard(); }

void ValueEntryField::textEditorFocusLost (juce::TextEditor&)
{
    // Only a loss of focus while the field is still open is the user's; one that the field
    // regains before the notice arrives is not a loss.
    if (isEditing() && !hasKeyboardFocus (false))
        commit (false);
}

void ValueEntryField::commit (bool byReturn)
{
    const auto text = getText();
    close();

    if (text.isEmpty() && rules.emptyKeepsValue)
    {
        showInLabel (ControlInteraction::numberText (slider.getValue()));
        return;
    }

    auto number = numberIn (text);
    showInLabel (text);

    const auto bounded = juce::jlimit (slider.getMinimum(), slider.getMaximum(), number);

    if (byReturn && rules.clampsLabelAtReturn && bounded != number)
    {
        number = bounded;
        showInLabel (ControlInteraction::numberText (number));
    }

    slider.setValue (number, juce::sendNotification);
}
