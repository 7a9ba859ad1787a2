#pragma once

// What the user and the owning page do to a value control in the tests: pointer gestures and
// button clicks, with the asynchronous notices they cause delivered, and a page-side listener that
// counts notices.

#include "support/MessagePump.h"
#include "support/gui/MouseEvents.h"
#include "support/gui/Pictures.h"

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

/** Stands for the owning page: hears the slider's value notices and keeps the values. */
struct NoticeCounter : juce::Slider::Listener
{
    explicit NoticeCounter (juce::Slider& sliderToHear)
        : slider (sliderToHear)
    {
        slider.addListener (this);
    }

    ~NoticeCounter() override { slider.removeListener (this); }

    void sliderValueChanged (juce::Slider* s) override { values.push_back (s->getValue()); }

    int count() const { return (int) values.size(); }

    juce::Slider& slider;
    std::vector<double> values;
};

namespace ControlGestures
{
/** The pointer comes over the control, presses and releases at `position` without moving. The
    messages that the press posted are delivered before the release, as between a user's press and
    release. */
inline void click (juce::Component& control, juce::Point<float> position, juce::ModifierKeys modifiers = {})
{
    control.mouseEnter (mouseEventAt (control, position));
    control.mouseDown (mouseEventAt (control, position, modifiers));
    pumpPendingMessages();
    control.mouseUp (mouseEventAt (control, position, modifiers));
    pumpPendingMessages();
}

/** The pointer comes over the control, presses at `from`, drags to `to` and releases there. */
inline void drag (juce::Component& control, juce::Point<float> from, juce::Point<float> to)
{
    control.mouseEnter (mouseEventAt (control, from));
    control.mouseDown (mouseEventAt (control, from));
    control.mouseDrag (mouseEventAt (control, to, {}, {}, true));
    control.mouseUp (mouseEventAt (control, to, {}, {}, true));
    pumpPendingMessages();
}

/** Two clicks in quick succession: the framework reports the double-click on the second press. */
inline void doubleClick (juce::Component& control, juce::Point<float> position)
{
    click (control, position);
    control.mouseDown (mouseEventAt (control, position));
    control.mouseDoubleClick (mouseEventAt (control, position));
    control.mouseUp (mouseEventAt (control, position));
    pumpPendingMessages();
}
} // namespace ControlGestures

/** A user's edit of a slider: the value set with a synchronous notice, as a drag or a typed entry
    ends. */
inline void setAsUser (juce::Slider& slider, double value) { slider.setValue (value, juce::sendNotificationSync); }

/** A button clicked as the framework delivers a click (radio partners told first, toggling buttons
    toggled): the click is posted, so the messages posted before it are run, and then the few it
    posted in turn. */
inline void clickOn (juce::Button& button)
{
    button.triggerClick();
    EXPECT_TRUE (pumpPostedMessages());
    pumpPendingMessages();
}

/** How a control is disabled: its own flag, or that of a page it sits on. The framework still
    delivers presses and releases to it either way. */
enum class Disabling
{
    itself,
    parent
};

/** A page holding the control, with the control disabled as asked. */
struct DisabledPage : juce::Component
{
    DisabledPage (juce::Component& control, Disabling how)
    {
        setBounds (control.getBounds());
        addAndMakeVisible (control);
        (how == Disabling::itself ? control : static_cast<juce::Component&> (*this)).setEnabled (false);
    }

    ~DisabledPage() override { removeAllChildren(); }
};
