#pragma once

#include "editor/controls/QVTV2_Component.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** A text field bound to a tree property through the second-generation binding. Return and focus
    loss commit the text (in integer mode read as a number and clamped to the node's range),
    Escape restores the tree's text. It takes keyboard focus only when clicked. */
class QVTV2_Text_Editor : public juce::TextEditor, public QVTV2_Component
{
public:
    enum class Mode
    {
        integer = 0,
        string = 1
    };

    explicit QVTV2_Text_Editor (const Settings& settings);

    void setMode (Mode newMode) { mode = newMode; }
    Mode getMode() const { return mode; }
    int getMinimum() const { return minimum; }
    int getMaximum() const { return maximum; }

    void commitText();
    void revertText();

    /** Reads a decimal integer the way a user types it: leading white space and a sign allowed,
        reading stops at the first other character, 0 when there are no digits. Values beyond the
        int range saturate. */
    static int parseInteger (const juce::String& text);

    void mouseDown (const juce::MouseEvent& e) override;
    void focusGained (FocusChangeType cause) override;
    void lookAndFeelChanged() override;

protected:
    void setAvailable (bool available) override;
    void rangeChanged (const juce::var& minimum, const juce::var& maximum) override;
    void showValue (const juce::var& value) override;

private:
    void instantiateDefaultDefinitions();

    Mode mode = Mode::string;
    juce::int32 minimum = 0;
    juce::int32 maximum = 1;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QVTV2_Text_Editor)
};
