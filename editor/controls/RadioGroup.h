#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** A row or column of toggle buttons of which one is on. The group lays the buttons out edge to edge
    (a column when it is at least as tall as wide) and tells its listeners when the user turns
    another button on. Buttons and listeners are not owned; listeners must outlive the group, while
    buttons may go first (the group then leaves them alone). */
class RadioGroup : public juce::Component, private juce::Button::Listener
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;
        /** `index` is the position of the button now on, -1 when it is not in the group. */
        virtual void selectionChanged (RadioGroup* group, int index) = 0;
    };

    RadioGroup();
    ~RadioGroup() override;

    void addButton (juce::Button* button);
    /** Listeners are told in the order added; one added twice is told twice. */
    void addListener (Listener* listener);

    /** The first button that is on, -1 when none is. */
    int getSelectedIndex() const;
    /** Turns on the button at `index`, clamped to the group; does nothing in an empty group. */
    void setSelectedIndex (int index, juce::NotificationType notification);

    void setForceVertical (bool shouldBeVertical) { forceVertical = shouldBeVertical; }
    void setConnectEdges (bool shouldConnect) { connectEdges = shouldConnect; }
    void setAllEdgesConnected (bool shouldConnectAll) { allEdgesConnected = shouldConnectAll; }

    void resized() override;

private:
    void buttonClicked (juce::Button* button) override;
    bool isVertical() const;
    int indexOf (const juce::Button* button) const;
    void updateConnectedEdges (bool vertical);

    bool allEdgesConnected = false;
    bool forceVertical = false;
    bool connectEdges = true;
    juce::Array<juce::Component::SafePointer<juce::Button>> buttons;
    juce::Array<Listener*> listeners;
    juce::Button* lastClicked = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RadioGroup)
};
