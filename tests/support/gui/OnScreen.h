#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** A component shown in a window of its own on the (virtual) screen, which takes pointer and key
    events through that window as the system would deliver them, from a mouse or a pen (the
    framework has no touch input on Linux). For the behaviours that depend on the framework's whole
    input path (drags between components, which component gets the pointer, keyboard focus); the
    tests run under Xvfb. */
class OnScreen
{
public:
    explicit OnScreen (juce::Component& content);
    ~OnScreen();

    using Source = juce::MouseInputSource::InputSourceType;

    // Positions are in the content's coordinates; each event's messages are delivered before the
    // call returns.
    void press (juce::Point<int> position, Source source = Source::mouse,
                juce::ModifierKeys button = juce::ModifierKeys::leftButtonModifier);
    void dragTo (juce::Point<int> position, Source source = Source::mouse);
    void release (juce::Point<int> position, Source source = Source::mouse);
    /** A quick click: press and release with no turn of the message loop between them, so no timer
        sees the button held (an auto-repeating button would otherwise repeat on a slow machine, or,
        asking the display where the real pointer is, let go of its press). */
    void click (juce::Point<int> position, Source source = Source::mouse);
    /** Two quick clicks, well within the double-click time however slow the machine. */
    void doubleClick (juce::Point<int> position, Source source = Source::mouse);
    /** The mouse moves to `position` without a button held. */
    void hover (juce::Point<int> position);
    bool key (const juce::KeyPress& key);
    /** The keyboard's modifier keys become `keys` (the mouse buttons stay as they are), and the
        component under the pointer hears of it. */
    void setModifierKeys (juce::ModifierKeys keys);

    juce::ComponentPeer& peer() const;

private:
    void send (Source source, juce::Point<int> position, juce::ModifierKeys buttons);
    void deliver (Source source, juce::Point<int> position, juce::ModifierKeys buttons);

    juce::Component& content;
    /** The keys `setModifierKeys` holds down. The display may clear the framework's modifiers when
        another test's window takes the focus, so every event states them again. */
    juce::ModifierKeys heldKeys;
};
