#pragma once

#include "presets/device/PresetListenerList.h"
#include "presets/tovin_wendra/PresetDragOwner.h"

#include <functional>
#include <utility>

/** The colours that tell the twins' buttons apart: the accent of the pressed or chosen button, and
    its shade that reads as text on the grey tiles (the slot number); a drop target shows the accent
    at a quarter of its strength. */
struct PresetButtonAccent
{
    juce::uint32 argb, inkArgb;

    juce::Colour accent() const { return juce::Colour (argb); }
    juce::Colour ink() const { return juce::Colour (inkArgb); }
    juce::Colour dropHighlight() const { return accent().withAlpha ((juce::uint8) 0x40); }
};

/** A tile's inner button, which tells its tile of every change of its state: its toggle state
    too, however it was set. */
struct TileButton final : juce::TextButton
{
    std::function<void()> onAnyStateChange;

    void buttonStateChanged() override
    {
        if (onAnyStateChange)
            onAnyStateChange();
    }
};

/** What the slot and bank buttons of the Wendra and Tovin synthesizer 2.0 preset pages share: an
    inner button the page hears, a drop target whose rule compares component names, the hover,
    press and highlight colours, the right press that opens the page's menu, and the drag gesture
    handed to the page. `Self` is the model's class, which the listeners are told about. */
template <typename Self, typename ListenerType>
class DragDropTile : public juce::Component, public juce::DragAndDropTarget
{
public:
    using Listener = ListenerType;
    /** Whether a button named `own` takes a drag whose source is named `source`. */
    using DropRule = bool (*) (const juce::String& own, const juce::String& source);

    /** The page hears the button's clicks on the inner button through this. */
    void addButtonListener (juce::Button::Listener* listener)
    {
        if (listener != nullptr)
            innerButton.addListener (listener);
    }

    /** Null and repeated registrations are ignored. */
    void addListener (Listener* listener) { listeners.add (listener); }
    /** Safe during a notice: no other listener is skipped or told twice. */
    void removeListener (Listener* listener) { listeners.remove (listener); }

    /** With the menu on, a right press tells the listeners and is no press. */
    void setPopupMenuEnabled (bool enabled) { popupMenuEnabled = enabled; }

    juce::Colour getBackground() const { return innerButton.getToggleState() ? colours.accent() : currentColour; }

    // Drops: the source's component name decides.
    bool isInterestedInDragSource (const SourceDetails& details) override
    {
        return accepts (getName(), PresetDropRules::sourceNameOf (details));
    }
    void itemDragEnter (const SourceDetails&) override { paintWith (colours.dropHighlight()); }
    void itemDragExit (const SourceDetails&) override { paintWith (normalColour); }
    void itemDropped (const SourceDetails& details) override
    {
        currentColour = normalColour;
        const auto description = details.description.toString();
        listeners.call ([this, &description] (Listener& l) { l.itemDropped (self(), description); });
        repaint();
    }
    bool shouldDrawDragImageWhenOver() override { return true; }

    void mouseEnter (const juce::MouseEvent&) override
    {
        if (isEnabled())
            paintWith (hoverColour);
    }

    void mouseExit (const juce::MouseEvent&) override
    {
        if (!isEnabled())
            return;
        pressed = false;
        paintWith (normalColour);
    }

    void mouseDown (const juce::MouseEvent& event) override
    {
        if (!isEnabled())
            return;

        if (event.mods.isRightButtonDown() && popupMenuEnabled)
        {
            rightClickPending = true;
            paintWith (normalColour);
            tellRightClick();
            return;
        }

        pressed = true;
        paintWith (colours.accent());
    }

    void mouseUp (const juce::MouseEvent&) override
    {
        if (!isEnabled())
            return;

        if (rightClickPending)
            rightClickPending = false;
        else
            currentColour = hoverColour;
        repaint();
        released (std::exchange (pressed, false));
    }

    void mouseDrag (const juce::MouseEvent& event) override
    {
        if (!PresetDropRules::isDragGesture (event))
            return;
        innerButton.setColour (juce::TextButton::buttonColourId, normalColour);
        owner.buttonDragged (event);
        pressed = false;
    }

    void paint (juce::Graphics& g) override
    {
        g.fillAll (normalColour);
        g.fillAll (getBackground());
    }

protected:
    DragDropTile (PresetDragOwner& dragOwner, PresetButtonAccent accent, DropRule rule, juce::uint32 restArgb,
                  juce::uint32 hoverArgb)
        : colours (accent)
        , normalColour (restArgb)
        , currentColour (restArgb)
        , hoverColour (hoverArgb)
        , accepts (rule)
        , owner (dragOwner)
    {
        addAndMakeVisible (innerButton);
    }

    Self& self() { return static_cast<Self&> (*this); }

    void paintWith (juce::Colour colour)
    {
        currentColour = colour;
        repaint();
    }

    /** A press that opened something else clicks nothing on its release. */
    void cancelPress() { pressed = false; }

    /** The listeners hear of a right press while the menu is on. */
    virtual void tellRightClick() = 0;

    /** After a release that was no right press for the menu; `wasPressed` when a left press ended
        here without becoming a drag or leaving the button. */
    virtual void released (bool wasPressed) { juce::ignoreUnused (wasPressed); }

    const PresetButtonAccent colours;
    /** The resting colour: a slot turns it grey when empty. */
    juce::Colour normalColour;
    juce::Colour currentColour;
    const juce::Colour hoverColour;
    TileButton innerButton;
    PresetListenerList<Listener> listeners;

private:
    const DropRule accepts;
    bool popupMenuEnabled = false;
    bool rightClickPending = false;
    bool pressed = false;
    PresetDragOwner& owner;

    JUCE_DECLARE_NON_COPYABLE (DragDropTile)
};
