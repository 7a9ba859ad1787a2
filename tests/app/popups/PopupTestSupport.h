#pragma once

// What the popup tests share: a stand-in for an editor window that hosts an overlay, a minimal
// popup class, a listener that records what it hears, and real clicks and mouse events.

#include "app/layout/TovinAppLayoutHelper.h"
#include "app/popups/QVT_Info_Popup.h"
#include "app/popups/QVT_Popup.h"
#include "support/MessagePump.h"
#include "support/gui/AppLookAndFeel.h"
#include "support/gui/MouseEvents.h"
#include "support/gui/Pictures.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <string>
#include <vector>

namespace popup_test
{
/** An editor window's content as the tab manager will hold it: a page, and the overlay over all. */
struct EditorStandIn : juce::Component
{
    explicit EditorStandIn (int width = 1440, int height = 810)
    {
        addAndMakeVisible (page);
        addChildComponent (overlay);
        setSize (width, height);
    }

    void paint (juce::Graphics& g) override { g.fillAll (juce::Colour (0xff3a4a5a)); }

    void resized() override
    {
        page.setBounds (getLocalBounds());
        overlay.setBounds (getLocalBounds());
    }

    juce::Component page;
    QVT_Popup_Manager overlay;
};

/** The information window open over the editor, or nullptr. */
inline QVT_Info_Popup* openWindow (EditorStandIn& editor)
{
    for (int i = editor.overlay.getNumChildComponents(); --i >= 0;)
        if (auto* popup = dynamic_cast<QVT_Info_Popup*> (editor.overlay.getChildComponent (i)))
            return popup;
    return nullptr;
}

/** The smallest popup: the base with an empty content area, optionally of its own size. */
struct TestPopup : QVT_Popup
{
    TestPopup (juce::Component* opener, bool closesOnReturn = true, juce::Point<int> size = {}, int tagToUse = 7)
        : QVT_Popup (opener, tagToUse, closesOnReturn)
    {
        if (!size.isOrigin())
            setSize (size.x, size.y);

        openOnOverlay();
    }

    void layoutContent (juce::Graphics&, juce::Rectangle<int> area) override { laidOutIn = area; }

    juce::Rectangle<int> laidOutIn;
};

/** Records "<name> clicked <index>" and "<name> closed <tag>" in the order heard. */
struct RecordingListener : QVT_Popup::Listener
{
    RecordingListener (std::vector<std::string>& logToUse, std::string nameToUse)
        : log (logToUse)
        , name (std::move (nameToUse))
    {
    }

    void buttonClicked (QVT_Popup*, int index) override { log.push_back (name + " clicked " + std::to_string (index)); }
    void popupClosed (QVT_Popup* popup) override
    {
        log.push_back (name + " closed " + std::to_string (popup->getTag()));
    }

    std::vector<std::string>& log;
    std::string name;
};

inline void pumpMessages() { pumpMessagesFor (20); }

/** A click as the user makes it: the button's own click message, delivered by the message loop. */
inline void click (juce::Button& button)
{
    button.triggerClick();
    pumpMessages();
}

inline void pressOn (juce::Component& target, juce::Point<int> position,
                     juce::ModifierKeys mods = juce::ModifierKeys::leftButtonModifier)
{
    target.mouseDown (mouseEventAt (target, position.toFloat(), mods));
}

/** Presses at from and drags to to, both in target's coordinates at the time of the press. */
inline void drag (juce::Component& target, juce::Point<int> from, juce::Point<int> to)
{
    target.mouseDown (mouseEventAt (target, from.toFloat()));
    target.mouseDrag (mouseEventAt (target, to.toFloat(), juce::ModifierKeys::leftButtonModifier, from.toFloat()));
}

using ::ScopedGlobalLookAndFeel;
} // namespace popup_test
