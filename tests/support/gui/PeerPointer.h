#pragma once

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <utility>

/** Brings the window system up as the standalone application does, with the framework's X error
    handlers: without a window manager (Xvfb) some window properties are missing, which Xlib's own
    handler treats as fatal. The handlers are installed only when the window system starts, so a
    suite that opens windows registers this before any test touches the desktop:
    `::testing::AddGlobalTestEnvironment (new WindowSystemAsApplication)` at namespace scope. */
class WindowSystemAsApplication final : public ::testing::Environment
{
public:
    void SetUp() override
    {
        // The framework unloads Xlib at shutdown; what Xlib still holds then would look leaked to
        // the leak checker, which no longer sees Xlib's own memory. Kept loaded, it stays visible.
        dlopen ("libX11.so.6", RTLD_LAZY | RTLD_NODELETE);

        const auto saved = std::exchange (juce::JUCEApplicationBase::createInstance, &createNothing);
        juce::Desktop::getInstance().getDisplays();
        juce::JUCEApplicationBase::createInstance = saved;
    }

private:
    static juce::JUCEApplicationBase* createNothing() { return nullptr; }
};

/** Puts a component on the desktop (a window of its own under Xvfb) and moves the main mouse over
    it through its peer, as the windowing system does: the framework then finds the component
    under the pointer, sends the press, drags and release to it and to its mouse listeners, and
    tells the component under the pointer of changed modifier keys. Positions are in the
    component's own coordinates. The suite registers `WindowSystemAsApplication`. */
class PeerPointer
{
public:
    explicit PeerPointer (juce::Component& componentToUse)
        : component (componentToUse)
    {
        component.setVisible (true);
        component.addToDesktop (0);
    }

    ~PeerPointer()
    {
        juce::ModifierKeys::currentModifiers = {};
        component.removeFromDesktop();
    }

    /** The pointer goes to `position` with `buttons` held: a change of buttons presses or releases,
        a move with a button held drags. */
    void moveTo (juce::Point<float> position, juce::ModifierKeys buttons = {})
    {
        component.getPeer()->handleMouseEvent (
            juce::MouseInputSource::InputSourceType::mouse, position, buttons, juce::MouseInputSource::defaultPressure,
            juce::MouseInputSource::defaultOrientation, juce::Time::currentTimeMillis() + ++eventCount * 10);
    }

    void press (juce::Point<float> position)
    {
        moveTo (position);
        moveTo (position, juce::ModifierKeys::leftButtonModifier);
    }

    void dragTo (juce::Point<float> position) { moveTo (position, juce::ModifierKeys::leftButtonModifier); }
    void releaseAt (juce::Point<float> position) { moveTo (position); }

    /** The keyboard's modifier keys change to `keys`; the mouse buttons stay as they are. */
    void setModifierKeys (juce::ModifierKeys keys)
    {
        juce::ModifierKeys::currentModifiers =
            juce::ModifierKeys::currentModifiers.withOnlyMouseButtons().withFlags (keys.getRawFlags());
        component.getPeer()->handleModifierKeysChange();
    }

private:
    juce::Component& component;
    juce::int64 eventCount = 0;
};
