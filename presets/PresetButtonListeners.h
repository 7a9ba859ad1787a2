#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** What the draggable bank and preset buttons of the Tovin synthesizer 2.0 and Wendra preset pages
    tell their pages. The twins of the two editors have the same shape and share these bodies;
    each button class names its instantiation `Listener`. A listener is registered with the button
    that calls it and is never owned by it. */

/** A bank button's listener. */
template <typename BankButton>
class DragDropBankButtonListener
{
public:
    // Holds no state, so a copy is as good as the original.
    DragDropBankButtonListener() = default;
    DragDropBankButtonListener (const DragDropBankButtonListener&) = default;
    DragDropBankButtonListener& operator= (const DragDropBankButtonListener&) = default;
    virtual ~DragDropBankButtonListener() = default;

    /** Something the button accepts was dropped on it, with the drag source's description. */
    virtual void itemDropped (BankButton& button, const juce::String& description) = 0;

    /** A right press while the button's popup menu is on. */
    virtual void rightClicked (BankButton&) {}
};

/** A preset button's listener. */
template <typename PresetButton>
class DragDropPresetButtonListener
{
public:
    // Holds no state, so a copy is as good as the original.
    DragDropPresetButtonListener() = default;
    DragDropPresetButtonListener (const DragDropPresetButtonListener&) = default;
    DragDropPresetButtonListener& operator= (const DragDropPresetButtonListener&) = default;
    virtual ~DragDropPresetButtonListener() = default;

    virtual void itemDropped (PresetButton& button, const juce::String& description) = 0;

    /** A right press while the popup menu is on: the button, its slot index and its name. */
    virtual void rightClicked (PresetButton&, int, const juce::String&) {}

    /** Every double-click, with the preset button's inner text button. */
    virtual void doubleClicked (juce::TextButton&) {}

    /** An edited name that passed the button's name check, cut to 16 characters. */
    virtual void nameChanged (PresetButton&, const juce::String&) {}
};

class TovinSynth2DragDropBankButton;
class TovinSynth2DragDropPresetButton;
class WendraDragDropBankButton;
class WendraDragDropPresetButton;

using TovinSynth2DragDropBankButtonListener = DragDropBankButtonListener<TovinSynth2DragDropBankButton>;
using TovinSynth2DragDropPresetButtonListener = DragDropPresetButtonListener<TovinSynth2DragDropPresetButton>;
using WendraDragDropBankButtonListener = DragDropBankButtonListener<WendraDragDropBankButton>;
using WendraDragDropPresetButtonListener = DragDropPresetButtonListener<WendraDragDropPresetButton>;
