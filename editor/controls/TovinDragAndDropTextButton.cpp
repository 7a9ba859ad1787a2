/*
 * Combines a text button with a drop target. The inner button covers the whole slot and handles
 * clicks, but its own backgrounds are transparent; this component paints the background behind it.
 * Mouse and drag events set currentColour through showColour, and paint lets the toggled state and
 * the plus display override it. The slot text stays fixed while the button's text switches to a
 * plus sign and back.
 */
#include "editor/controls/TovinDragAndDropTextButton.h"

TovinDragAndDropTextButton::TovinDragAndDropTextButton (const juce::String& text)
    : innerButton (text)
    , slotText (text)
{
    addAndMakeVisible (innerButton);
    innerButton.setTriggeredOnMouseDown (true);
    // The inner button takes the mouse events, as it fills the slot; listening to it is what
    // brings them to the mouse handlers below.
    innerButton.addMouseListener (this, true);
    innerButton.addListener (this);
    innerButton.setColour (juce::TextButton::buttonColourId, juce::Colours::transparentBlack);
    innerButton.setColour (juce::TextButton::buttonOnColourId, juce::Colours::transparentBlack);
    innerButton.setColour (juce::TextButton::textColourOnId, juce::Colour (filledTextColour));
    innerButton.setColour (juce::TextButton::textColourOffId, juce::Colour (emptyTextColour));
}

TovinDragAndDropTextButton::~TovinDragAndDropTextButton()
{
    innerButton.removeListener (this);
    innerButton.removeMouseListener (this);
}

void TovinDragAndDropTextButton::addListener (Listener* listener) { listeners.add (listener); }

// A null listener is ignored. This class offers no way to remove one, so the listener must live as
// long as the slot can be clicked.
void TovinDragAndDropTextButton::addButtonListener (juce::Button::Listener* listener)
{
    if (listener != nullptr)
        innerButton.addListener (listener);
}

// Replaces the colour being shown, so a highlight set earlier is lost; set the highlight after
// this call, as itemDropped does.
void TovinDragAndDropTextButton::setFilled (bool shouldBeFilled)
{
    colours = shouldBeFilled ? filledColours : emptyColours;
    innerButton.setColour (juce::TextButton::textColourOffId,
                           juce::Colour (shouldBeFilled ? filledTextColour : emptyTextColour));
    showColour (juce::Colour (isMouseOver (false) ? colours.over : colours.normal));
}

void TovinDragAndDropTextButton::setToggleable (bool shouldToggle)
{
    // Turned off first, because paint puts the toggled state above the other colours and later
    // clicks could no longer clear it.
    if (!shouldToggle && innerButton.getToggleState())
        innerButton.setToggleState (false, juce::dontSendNotification);

    innerButton.setClickingTogglesState (shouldToggle);
    repaint();
}

void TovinDragAndDropTextButton::setShowPlus (bool shouldShowPlus)
{
    showPlus = shouldShowPlus;
    innerButton.setButtonText (showPlus ? "+" : slotText);
    repaint();
}

void TovinDragAndDropTextButton::setHighlighted (bool shouldHighlight)
{
    showColour (juce::Colour (shouldHighlight ? downColour : colours.normal));
}

// Reads the fixed slot text, not the button's text, so the index holds while a plus sign is
// showing: slot "5" gives 4.
int TovinDragAndDropTextButton::getIndex() const { return (juce::uint8) (slotText.getIntValue() - 1); }

void TovinDragAndDropTextButton::showColour (juce::Colour colour)
{
    currentColour = colour;
    repaint();
}

void TovinDragAndDropTextButton::paint (juce::Graphics& g)
{
    // The drag-over colour is only about a quarter opaque, so it needs the opaque normal colour
    // beneath it to blend with.
    g.fillAll (juce::Colour (colours.normal));

    if (innerButton.getToggleState())
        g.fillAll (juce::Colour (downColour));
    else if (showPlus)
        g.fillAll (juce::Colour (dragOverColour));
    else
        g.fillAll (currentColour);
}

void TovinDragAndDropTextButton::resized() { innerButton.setBounds (getLocalBounds()); }

// While the slot is toggled on or shows the plus, these four change the stored colour but not what
// is painted.
void TovinDragAndDropTextButton::mouseEnter (const juce::MouseEvent&) { showColour (juce::Colour (colours.over)); }
void TovinDragAndDropTextButton::mouseExit (const juce::MouseEvent&) { showColour (juce::Colour (colours.normal)); }
void TovinDragAndDropTextButton::mouseDown (const juce::MouseEvent&) { showColour (juce::Colour (downColour)); }
void TovinDragAndDropTextButton::mouseUp (const juce::MouseEvent&) { showColour (juce::Colour (colours.over)); }

void TovinDragAndDropTextButton::itemDragEnter (const SourceDetails&)
{
    showColour (juce::Colour (dragOverColour));
    innerButton.setButtonText ("+");
    listeners.call ([index = getIndex()] (Listener& l) { l.dragOverSlotChanged (index, true); });
}

void TovinDragAndDropTextButton::itemDragExit (const SourceDetails&)
{
    showColour (juce::Colour (colours.normal));
    innerButton.setButtonText (slotText);
    listeners.call ([index = getIndex()] (Listener& l) { l.dragOverSlotChanged (index, false); });
}

void TovinDragAndDropTextButton::itemDropped (const SourceDetails& details)
{
    innerButton.setButtonText (slotText);
    const auto description = details.description.toString();
    // The call is synchronous, so the description can be captured by reference. Listeners are not
    // sent a dragOverSlotChanged with false here, so one that tracks the drag must also end it on
    // a drop.
    listeners.call ([index = getIndex(), &description] (Listener& l) { l.descriptionDropped (index, description); });
    // Runs after the listeners and whatever they did with the description, so a setFilled (false)
    // made by one of them is overridden.
    setFilled (true);
    showColour (juce::Colour (downColour));
}
