/*
 * Shows a component in its own desktop window and feeds it synthetic pointer and key events
 * through that window's peer. The pointer gestures are built from `deliver`, which hands the peer
 * one event, and `send`, which also runs the pending messages. Modifier keys set through
 * `setModifierKeys` stay held and are merged into each later pointer event. The content must stay
 * on the desktop while events are sent, since `peer` dereferences its window.
 */
#include "OnScreen.h"

#include "support/MessagePump.h"

#include <gtest/gtest.h>

OnScreen::OnScreen (juce::Component& contentToShow)
    : content (contentToShow)
{
    content.setTopLeftPosition (40, 40);
    content.addToDesktop (0);
    content.setVisible (true);
    content.toFront (true);
    // Showing may need messages to run first, hence the wait. A timeout fails the test, but
    // construction still completes.
    EXPECT_TRUE (pumpMessagesUntil ([this] { return content.isShowing(); })) << "the window did not show";
}

OnScreen::~OnScreen()
{
    // The framework's modifiers are global, so a button or key still held here would carry over
    // into the next test.
    juce::ModifierKeys::currentModifiers = {};
    if (content.isOnDesktop())
        content.removeFromDesktop();
}

juce::ComponentPeer& OnScreen::peer() const
{
    auto* windowPeer = content.getPeer();
    jassert (windowPeer != nullptr);
    return *windowPeer;
}

void OnScreen::send (Source source, juce::Point<int> position, juce::ModifierKeys buttons)
{
    deliver (source, position, buttons);
    pumpPendingMessages();
}

void OnScreen::deliver (Source source, juce::Point<int> position, juce::ModifierKeys buttons)
{
    // The buttons held are part of the framework's modifiers, as after a real press: the display's
    // own report of the pointer entering the window (sent whenever it likes) then cannot release a
    // button the test holds, for the framework ignores that report while a button is down.
    juce::ModifierKeys::currentModifiers = juce::ModifierKeys (heldKeys.getRawFlags() | buttons.getRawFlags());
    // A mouse event carries the framework's default pressure; a pen event carries full pressure,
    // 1.0, even while it only hovers.
    peer().handleMouseEvent (source, position.toFloat(), buttons.withFlags (heldKeys.getRawFlags()),
                             source == Source::mouse ? juce::MouseInputSource::defaultPressure : 1.0f, 0.0f,
                             juce::Time::currentTimeMillis());
}

void OnScreen::press (juce::Point<int> position, Source source, juce::ModifierKeys button)
{
    // The pointer arrives before it presses.
    send (source, position, {});
    send (source, position, button);
}

void OnScreen::click (juce::Point<int> position, Source source)
{
    send (source, position, {});
    deliver (source, position, juce::ModifierKeys::leftButtonModifier);
    send (source, position, {});
}

void OnScreen::doubleClick (juce::Point<int> position, Source source)
{
    send (source, position, {});
    for (int press = 0; press < 2; ++press)
    {
        deliver (source, position, juce::ModifierKeys::leftButtonModifier);
        deliver (source, position, {});
    }
    pumpPendingMessages();
}

void OnScreen::dragTo (juce::Point<int> position, Source source)
{
    // The left button is stated as held, so this continues a press made with the default button.
    send (source, position, juce::ModifierKeys::leftButtonModifier);
}

void OnScreen::release (juce::Point<int> position, Source source) { send (source, position, {}); }

void OnScreen::hover (juce::Point<int> position) { send (Source::mouse, position, {}); }

void OnScreen::setModifierKeys (juce::ModifierKeys keys)
{
    // Mouse buttons passed in `keys` are dropped, so later events cannot gain a button from here.
    heldKeys = keys.withoutMouseButtons();
    // Keeps the buttons and replaces the keys: with the left button and shift held, passing no
    // keys leaves the left button alone.
    juce::ModifierKeys::currentModifiers =
        juce::ModifierKeys::currentModifiers.withOnlyMouseButtons().withFlags (keys.getRawFlags());
    peer().handleModifierKeysChange();
    pumpPendingMessages();
}

bool OnScreen::key (const juce::KeyPress& keyPress)
{
    const auto used = peer().handleKeyPress (keyPress);
    pumpPendingMessages();
    return used;
}
