/*
 * Carries typed text into the bound property and the property's value back into the field. The
 * callbacks set at construction lead Return and focus loss to commitText and Escape to revertText.
 * A commit goes through the base's setValueFromDisplay, which then shows what the tree holds, so a
 * value changed on the way replaces the typed one.
 */
#include "editor/controls/QVTV2_Text_Editor.h"

#include <limits>

QVTV2_Text_Editor::QVTV2_Text_Editor (const Settings& bindingSettings)
    : QVTV2_Component (bindingSettings)
{
    instantiateDefaultDefinitions();
    setWantsKeyboardFocus (false);
    setMultiLine (true, true);
    setReturnKeyStartsNewLine (false);
}

void QVTV2_Text_Editor::instantiateDefaultDefinitions()
{
    onReturnKey = [this] { commitText(); };
    onFocusLost = [this] { commitText(); };
    onEscapeKey = [this] { revertText(); };
}

int QVTV2_Text_Editor::parseInteger (const juce::String& text)
{
    auto p = text.getCharPointer().findEndOfWhitespace();
    const auto negative = *p == '-';

    if (*p == '-' || *p == '+')
        ++p;

    // One past int's maximum is the magnitude of int's minimum, so "-2147483648" is read exactly
    // while "2147483648" ends as 2147483647.
    constexpr auto limit = (juce::int64) std::numeric_limits<int>::max() + 1;
    juce::int64 magnitude = 0;

    // Capping after each digit keeps the 64-bit product from overflowing, however many digits
    // follow.
    for (; *p >= '0' && *p <= '9'; ++p)
        magnitude = juce::jmin (limit, magnitude * 10 + (*p - '0'));

    const auto signedValue = negative ? -magnitude : magnitude;
    return (int) juce::jlimit ((juce::int64) std::numeric_limits<int>::min(),
                               (juce::int64) std::numeric_limits<int>::max(), signedValue);
}

void QVTV2_Text_Editor::commitText()
{
    const auto text = getText();

    // With a range of 1 to 16, "200" commits 16, and text without digits reads as 0 and commits 1.
    if (mode == Mode::integer)
        setValueFromDisplay (juce::jmin (maximum, juce::jmax (minimum, parseInteger (text))));
    else
        setValueFromDisplay (text);

    juce::Component::unfocusAllComponents();
}

void QVTV2_Text_Editor::revertText()
{
    // Losing focus commits whatever the field holds, so the tree's text has to be back in it by
    // then.
    refreshFromTree();
    juce::Component::unfocusAllComponents();
}

void QVTV2_Text_Editor::mouseDown (const juce::MouseEvent& e)
{
    // A component that does not want keyboard focus cannot grab it, so the wish is raised just for
    // this click.
    setWantsKeyboardFocus (true);
    grabKeyboardFocus();
    juce::TextEditor::mouseDown (e);
    repaint();
    setWantsKeyboardFocus (false);
}

void QVTV2_Text_Editor::focusGained (FocusChangeType cause)
{
    // Focus given by program (the click above) leaves the caret where the click put it.
    if (cause != focusChangedDirectly)
        juce::TextEditor::focusGained (cause);
}

void QVTV2_Text_Editor::lookAndFeelChanged()
{
    juce::TextEditor::lookAndFeelChanged();

    auto& lf = getLookAndFeel();
    // Text already in the editor keeps the font and colour it was inserted with until both are
    // applied again.
    applyFontToAllText (lf.getPopupMenuFont(), true);
    applyColourToAllText (lf.findColour (juce::TextEditor::textColourId), true);
}

void QVTV2_Text_Editor::setAvailable (bool available) { setEnabled (available); }

void QVTV2_Text_Editor::rangeChanged (const juce::var& newMinimum, const juce::var& newMaximum)
{
    minimum = (int) newMinimum;
    maximum = (int) newMaximum;
}

void QVTV2_Text_Editor::showValue (const juce::var& value) { setText (value.toString(), false); }
