/*
 * Keeps a set of buttons exclusive by giving them one JUCE radio group id, and reports the user's
 * choice by index. Clicks arrive in buttonClicked, which uses lastClicked to tell a new choice
 * from a repeated one; setSelectedIndex updates the same field. The resized method picks the axis,
 * joins the edges and gives each button one cell.
 */
#include "editor/controls/RadioGroup.h"

#include "editor/layout/ProportionalLayout.h"

namespace
{
// JUCE applies radio ids among the children of one parent, so several groups can share this
// number.
constexpr int radioGroupId = 1;
}

RadioGroup::RadioGroup() = default;

RadioGroup::~RadioGroup()
{
    for (auto& button : buttons)
        if (button != nullptr)
            button->removeListener (this);
}

void RadioGroup::addButton (juce::Button* button)
{
    // The button becomes a child before it gets its id, so one that is already on can turn its new
    // siblings off. It gets its bounds at the next resized.
    addAndMakeVisible (button);
    button->setRadioGroupId (radioGroupId);
    button->setClickingTogglesState (true);
    button->addListener (this);
    buttons.add (button);
}

void RadioGroup::addListener (Listener* listener) { listeners.add (listener); }

int RadioGroup::getSelectedIndex() const
{
    for (int i = 0; i < buttons.size(); ++i)
        if (auto* button = buttons.getReference (i).getComponent(); button != nullptr && button->getToggleState())
            return i;

    return -1;
}

int RadioGroup::indexOf (const juce::Button* button) const
{
    for (int i = 0; i < buttons.size(); ++i)
        if (buttons.getReference (i).getComponent() == button)
            return i;

    return -1;
}

void RadioGroup::setSelectedIndex (int index, juce::NotificationType notification)
{
    if (buttons.isEmpty())
        return;

    // With three buttons, 7 selects the last and -1 the first. The empty group has returned
    // already, as its limits would be 0 and -1.
    auto* button = buttons.getReference (juce::jlimit (0, buttons.size() - 1, index)).getComponent();

    if (button == nullptr)
        return;

    button->setToggleState (true, notification);
    // Set after the toggle, so a click message sent by it still finds the previous button here and
    // reaches the listeners.
    lastClicked = button;
}

// A button that the radio group switches off can report here too; the toggle state check keeps it
// from being announced.
void RadioGroup::buttonClicked (juce::Button* button)
{
    // A second click on the button that is already on tells nobody.
    if (button != lastClicked && button->getToggleState())
        for (auto* listener : listeners)
            listener->selectionChanged (this, indexOf (button));

    lastClicked = button;
}

//==============================================================================
bool RadioGroup::isVertical() const { return forceVertical || getHeight() >= getWidth(); }

void RadioGroup::resized()
{
    const auto vertical = isVertical();

    if (connectEdges)
        updateConnectedEdges (vertical);

    const auto count = buttons.size();

    if (count == 0)
        return;

    ProportionalLayout layout (vertical ? count : 1, vertical ? 1 : count);

    // A deleted button keeps its index and leaves its cell empty, so the others do not shift.
    for (int i = 0; i < count; ++i)
        if (auto* button = buttons.getReference (i).getComponent())
            layout.addItem (*button, vertical ? 0 : i, vertical ? i : 0, 1, 1);

    layout.performLayout (getLocalBounds());
}

void RadioGroup::updateConnectedEdges (bool vertical)
{
    const auto leadingEdge = vertical ? juce::Button::ConnectedOnTop : juce::Button::ConnectedOnLeft;
    const auto trailingEdge = vertical ? juce::Button::ConnectedOnBottom : juce::Button::ConnectedOnRight;
    const auto allEdges = juce::Button::ConnectedOnLeft | juce::Button::ConnectedOnRight |
                          juce::Button::ConnectedOnTop | juce::Button::ConnectedOnBottom;

    // In a column of three, the first button joins at its bottom, the middle one at both ends and
    // the last at its top. A single button joins nowhere unless all edges are connected.
    for (int i = 0; i < buttons.size(); ++i)
    {
        auto edgeFlags = 0;

        if (allEdgesConnected)
            edgeFlags = allEdges;
        else
        {
            if (i > 0)
                edgeFlags |= leadingEdge;

            if (i < buttons.size() - 1)
                edgeFlags |= trailingEdge;
        }

        if (auto* button = buttons.getReference (i).getComponent())
            button->setConnectedEdges (edgeFlags);
    }
}
