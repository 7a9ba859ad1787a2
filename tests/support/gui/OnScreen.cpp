#include "OnScreen.h"

#include "support/MessagePump.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

namespace
{
/** A bare virtual display runs no window manager, so nobody has made the window-manager atoms that
    the framework only looks up when it starts, and opening a window then fails on the missing
    "WM_PROTOCOLS". This makes them before main, on a connection kept open for the whole run (the
    display would forget them when its last client left). */
struct WindowManagerAtoms
{
    WindowManagerAtoms()
    {
        auto* x11 = dlopen ("libX11.so.6", RTLD_LAZY | RTLD_LOCAL);

        if (x11 == nullptr)
            return;

        using OpenDisplay = void* (*) (const char*);
        using InternAtom = unsigned long (*) (void*, const char*, int);
        auto openDisplay = reinterpret_cast<OpenDisplay> (dlsym (x11, "XOpenDisplay"));
        auto internAtom = reinterpret_cast<InternAtom> (dlsym (x11, "XInternAtom"));

        if (openDisplay == nullptr || internAtom == nullptr || (display = openDisplay (nullptr)) == nullptr)
            return;

        for (const auto* name : { "WM_PROTOCOLS", "WM_TAKE_FOCUS", "WM_DELETE_WINDOW", "WM_STATE", "WM_CHANGE_STATE" })
            internAtom (display, name, 0);
    }

    void* display = nullptr;
};

// Before every other static object: one of them may open the framework's display connection,
// which looks the atoms up once.
const WindowManagerAtoms windowManagerAtoms __attribute__ ((init_priority (101)));
} // namespace

OnScreen::OnScreen (juce::Component& contentToShow)
    : content (contentToShow)
{
    content.setTopLeftPosition (40, 40);
    content.addToDesktop (0);
    content.setVisible (true);
    content.toFront (true);
    EXPECT_TRUE (pumpMessagesUntil ([this] { return content.isShowing(); })) << "the window did not show";
}

OnScreen::~OnScreen()
{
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
    juce::ModifierKeys::currentModifiers =
        juce::ModifierKeys::currentModifiers.withOnlyMouseButtons().withFlags (heldKeys.getRawFlags());
    peer().handleMouseEvent (source, position.toFloat(), buttons.withFlags (heldKeys.getRawFlags()),
                             source == Source::mouse ? juce::MouseInputSource::defaultPressure : 1.0f, 0.0f,
                             juce::Time::currentTimeMillis());
    pumpPendingMessages();
}

void OnScreen::press (juce::Point<int> position, Source source, juce::ModifierKeys button)
{
    // The pointer arrives before it presses.
    send (source, position, {});
    send (source, position, button);
}

void OnScreen::dragTo (juce::Point<int> position, Source source)
{
    send (source, position, juce::ModifierKeys::leftButtonModifier);
}

void OnScreen::release (juce::Point<int> position, Source source) { send (source, position, {}); }

void OnScreen::hover (juce::Point<int> position) { send (Source::mouse, position, {}); }

void OnScreen::setModifierKeys (juce::ModifierKeys keys)
{
    heldKeys = keys.withoutMouseButtons();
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
