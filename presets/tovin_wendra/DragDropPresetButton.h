#pragma once

#include "app/layout/TovinAppLayoutHelper.h"
#include "editor/layout/EditorWidgets.h"
#include "presets/PresetButtonListeners.h"
#include "presets/PresetItem.h"
#include "presets/device/PresetListenerList.h"
#include "presets/tovin_wendra/PresetDragOwner.h"

/** The colours that tell the twins' buttons apart: the accent of the pressed or chosen button and
    of the slot number; a drop target shows it at a quarter of its strength. */
struct PresetButtonAccent
{
    juce::uint32 argb;

    juce::Colour accent() const { return juce::Colour (argb); }
    juce::Colour dropHighlight() const { return accent().withAlpha ((juce::uint8) 0x40); }
};

/** One preset slot of a Wendra or Tovin synthesizer 2.0 preset page: its number and its name over
    an inner button that reports the slot's clicks to the page. It is clicked, right-clicked for the
    page's menu, double-clicked to rename, dragged (the page starts the drag) and dropped on.

    The labels and the inner button take no mouse clicks, so every mouse event over the slot
    arrives here; the inner button is clicked only by a release that was no drag. `Self` is the
    model's class, which its listeners are told about. */
template <typename Self>
class DragDropPresetButton : public juce::Component,
                             public juce::DragAndDropTarget,
                             private juce::Button::Listener,
                             private juce::Label::Listener
{
public:
    using Listener = DragDropPresetButtonListener<Self>;

    static constexpr juce::uint32 restArgb = 0xff373737, emptyArgb = 0xff666666, hoverArgb = 0xff2a2a2a;

    DragDropPresetButton (int index, const juce::String& name, PresetDragOwner& dragOwner, PresetButtonAccent accent)
        : colours (accent)
        , presetIndex (index)
        , presetName (name)
        , owner (dragOwner)
    {
        addAndMakeVisible (innerButton);
        innerButton.addListener (this);
        for (const auto id : { juce::TextButton::buttonColourId, juce::TextButton::buttonOnColourId,
                               juce::TextButton::textColourOnId, juce::TextButton::textColourOffId })
            innerButton.setColour (id, juce::Colours::transparentBlack);
        innerButton.setInterceptsMouseClicks (false, false);

        addAndMakeVisible (numberLabel);
        numberLabel.setText (toZeroPaddedString (index, 3), juce::dontSendNotification);
        numberLabel.setFont (juce::Font (8.0f));
        numberLabel.setJustificationType (juce::Justification::centred);
        numberLabel.setColour (juce::Label::textColourId, colours.accent());
        numberLabel.setInterceptsMouseClicks (false, false);

        addAndMakeVisible (nameLabel);
        nameLabel.setText (name, juce::dontSendNotification);
        nameLabel.setFont (juce::Font (8.0f));
        nameLabel.setJustificationType (juce::Justification::centredLeft);
        nameLabel.setColour (juce::Label::backgroundColourId, juce::Colours::transparentBlack);
        nameLabel.setColour (juce::Label::outlineColourId, juce::Colours::transparentBlack);
        nameLabel.setEditable (false, false, false);
        nameLabel.setInterceptsMouseClicks (false, false);
        nameLabel.addListener (this);
    }

    /** The page hears the slot's clicks on `innerButton` through this. */
    void addButtonListener (juce::Button::Listener* listener)
    {
        if (listener != nullptr)
            innerButton.addListener (listener);
    }

    /** Null and repeated registrations are ignored. */
    void addListener (Listener* listener) { listeners.add (listener); }
    /** Safe during a notice: no other listener is skipped or told twice. */
    void removeListener (Listener* listener) { listeners.remove (listener); }

    void setPopupMenuEnabled (bool) { popupMenuEnabled = true; }
    void setRenameEnabled (bool) { renameEnabled = true; }

    /** Shows the name, unless it is being edited: then a refused edit brings this name back. */
    void setPresetName (const juce::String& name)
    {
        presetName = name;
        if (nameLabel.isBeingEdited())
            restoreText = name;
        else
            nameLabel.setText (name, juce::dontSendNotification);
    }

    const juce::String& getPresetName() const { return presetName; }
    int getPresetIndex() const { return presetIndex; }
    juce::String getNumberText() const { return numberLabel.getText(); }
    juce::String getShownName() const { return nameLabel.getText(); }
    bool isShownEmpty() const { return !nameLabel.isVisible(); }
    juce::Colour getBackground() const { return innerButton.getToggleState() ? colours.accent() : currentColour; }

    void setPresetNumber (int index, int digits)
    {
        presetIndex = index;
        numberLabel.setText (toZeroPaddedString (index, digits), juce::dontSendNotification);
    }

    /** A selectable slot toggles on each click: the page marks slots this way. */
    void setSelectable (bool selectable)
    {
        if (!selectable)
            innerButton.setToggleState (false, juce::dontSendNotification);
        innerButton.setClickingTogglesState (selectable);
        repaint();
    }

    /** An empty slot is a grey tile without number or name. */
    void setEmpty (bool empty)
    {
        normalColour = juce::Colour (empty ? emptyArgb : restArgb);
        numberLabel.setVisible (!empty);
        nameLabel.setVisible (!empty);
        currentColour = isMouseOver (true) ? juce::Colour (hoverArgb) : normalColour;
        repaint();
    }

    // Drops: the source's component name decides.
    bool isInterestedInDragSource (const SourceDetails& details) override
    {
        return PresetDropRules::slotAccepts (getName(), PresetDropRules::sourceNameOf (details));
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
            paintWith (juce::Colour (hoverArgb));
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
            listeners.call ([this] (Listener& l) { l.rightClicked (self(), presetIndex, presetName); });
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
            currentColour = juce::Colour (hoverArgb);

        innerButton.setColour (juce::TextButton::buttonColourId, juce::Colours::transparentBlack);
        innerButton.setColour (juce::TextButton::buttonOnColourId, juce::Colours::transparentBlack);
        repaint();

        if (pressed)
            innerButton.triggerClick();
        pressed = false;
    }

    void mouseDrag (const juce::MouseEvent& event) override
    {
        if (!PresetDropRules::isDragGesture (event))
            return;
        innerButton.setColour (juce::TextButton::buttonColourId, normalColour);
        owner.buttonDragged (event);
        pressed = false;
    }

    void mouseDoubleClick (const juce::MouseEvent&) override
    {
        listeners.call ([this] (Listener& l) { l.doubleClicked (innerButton); });
        if (renameEnabled && isEnabled())
        {
            restoreText = nameLabel.getText();
            nameLabel.showEditor();
            pressed = false;
        }
    }

    void paint (juce::Graphics& g) override
    {
        g.fillAll (normalColour);
        g.fillAll (getBackground());
    }

    void resized() override
    {
        const auto* layout = TovinAppLayoutHelper::getInstance();
        const auto small = layout->isSmallLayout();
        const auto w = getWidth(), h = getHeight();
        const auto q = juce::jmax (0, w / 4);
        numberLabel.setBounds (0, 0, q, h);
        nameLabel.setBounds (q, 0, w - q, h);
        innerButton.setBounds (q, 0, w - q, h);

        const auto font = juce::Font ((float) h * (small ? 0.3f : 0.4f));
        numberLabel.setFont (font);
        nameLabel.setFont (font);

        const auto side = juce::roundToInt (layout->getEdgeWidth() * (small ? 4.0f : 8.0f));
        const juce::BorderSize<int> border (0, side, 0, side);
        if (nameLabel.getBorderSize() != border)
            nameLabel.setBorderSize (border);
    }

    /** The slot's clicks: the page compares reported buttons with it and sets its on state. */
    juce::TextButton innerButton;

protected:
    Self& self() { return static_cast<Self&> (*this); }

private:
    void paintWith (juce::Colour colour)
    {
        currentColour = colour;
        repaint();
    }

    void buttonClicked (juce::Button*) override {}

    /** An edit is cut to 16 characters; a name the instrument would refuse brings the old one back. */
    void labelTextChanged (juce::Label* label) override
    {
        if (label != &nameLabel)
            return;

        const auto text = nameLabel.getText().substring (0, 16);
        nameLabel.setText (text, juce::dontSendNotification);

        if (!isValidPresetName (text))
        {
            nameLabel.setText (restoreText, juce::dontSendNotification);
            return;
        }

        presetName = text;
        listeners.call ([this, &text] (Listener& l) { l.nameChanged (self(), text); });
    }

    const PresetButtonAccent colours;
    juce::Colour normalColour { restArgb };
    juce::Colour currentColour { restArgb };
    bool pressed = false;
    int presetIndex;
    juce::String presetName;
    bool popupMenuEnabled = false;
    bool rightClickPending = false;
    juce::String restoreText;
    bool renameEnabled = false;
    juce::Label numberLabel, nameLabel;
    PresetDragOwner& owner;
    PresetListenerList<Listener> listeners;

    JUCE_DECLARE_NON_COPYABLE (DragDropPresetButton)
};
