#pragma once

#include "app/layout/TovinAppLayoutHelper.h"
#include "editor/layout/EditorWidgets.h"
#include "presets/PresetButtonListeners.h"
#include "presets/PresetItem.h"
#include "presets/tovin_wendra/DragDropTile.h"

/** One preset slot of a Wendra or Tovin synthesizer 2.0 preset page: its number and its name over
    an inner button that reports the slot's clicks to the page. It is clicked, right-clicked for the
    page's menu, double-clicked to rename, dragged (the page starts the drag) and dropped on.

    The labels and the inner button take no mouse clicks, so every mouse event over the slot
    arrives here; the inner button is clicked only by a release that was no drag. `Self` is the
    model's class, which its listeners are told about. */
template <typename Self>
class DragDropPresetButton : public DragDropTile<Self, DragDropPresetButtonListener<Self>>,
                             private juce::Label::Listener
{
    using Tile = DragDropTile<Self, DragDropPresetButtonListener<Self>>;
    using Tile::listeners;

public:
    using typename Tile::Listener;

    static constexpr juce::uint32 restArgb = 0xff373737, emptyArgb = 0xff666666, hoverArgb = 0xff2a2a2a;
    /** The inner button's name: it lies under the slot's name, which is its caption. */
    static constexpr const char* innerButtonName = "PRESET SLOT";

    DragDropPresetButton (int index, const juce::String& name, PresetDragOwner& dragOwner, PresetButtonAccent accent)
        : Tile (dragOwner, accent, PresetDropRules::slotAccepts, restArgb, hoverArgb)
        , presetIndex (index)
        , presetName (name)
    {
        for (const auto id : { juce::TextButton::buttonColourId, juce::TextButton::buttonOnColourId,
                               juce::TextButton::textColourOnId, juce::TextButton::textColourOffId })
            innerButton.setColour (id, juce::Colours::transparentBlack);
        innerButton.setInterceptsMouseClicks (false, false);
        innerButton.setName (innerButtonName);
        innerButton.onAnyStateChange = [this] { inkLabels(); };

        this->addAndMakeVisible (numberLabel);
        numberLabel.setText (toZeroPaddedString (index, 3), juce::dontSendNotification);
        numberLabel.setFont (juce::Font (8.0f));
        numberLabel.setJustificationType (juce::Justification::centred);
        numberLabel.setInterceptsMouseClicks (false, false);

        this->addAndMakeVisible (nameLabel);
        nameLabel.setText (name, juce::dontSendNotification);
        nameLabel.setFont (juce::Font (8.0f));
        nameLabel.setJustificationType (juce::Justification::centredLeft);
        nameLabel.setColour (juce::Label::backgroundColourId, juce::Colours::transparentBlack);
        nameLabel.setColour (juce::Label::outlineColourId, juce::Colours::transparentBlack);
        nameLabel.setEditable (false, false, false);
        nameLabel.setInterceptsMouseClicks (false, false);
        nameLabel.addListener (this);
        inkLabels();
    }

    void lookAndFeelChanged() override { inkLabels(); }

    /** With renaming on, a double-click opens the name's editor. */
    void setRenameEnabled (bool enabled) { renameEnabled = enabled; }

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
        this->repaint();
    }

    /** An empty slot is a grey tile without number or name. */
    void setEmpty (bool empty)
    {
        this->normalColour = juce::Colour (empty ? emptyArgb : restArgb);
        numberLabel.setVisible (!empty);
        nameLabel.setVisible (!empty);
        this->currentColour = this->isMouseOver (true) ? this->hoverColour : this->normalColour;
        this->repaint();
    }

    void mouseDoubleClick (const juce::MouseEvent&) override
    {
        listeners.call ([this] (Listener& l) { l.doubleClicked (innerButton); });
        if (renameEnabled && this->isEnabled())
        {
            restoreText = nameLabel.getText();
            nameLabel.showEditor();
            this->cancelPress();
        }
    }

    void resized() override
    {
        const auto* layout = TovinAppLayoutHelper::getInstance();
        const auto small = layout->isSmallLayout();
        const auto w = this->getWidth(), h = this->getHeight();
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
        // A small slot's rounded end takes in most of its height: the number keeps clear of it.
        const auto numberBorder = small ? juce::BorderSize<int> (0, side, 0, 0) : labelBorder;
        if (numberLabel.getBorderSize() != numberBorder)
            numberLabel.setBorderSize (numberBorder);
    }

    /** The slot's clicks: the page compares reported buttons with it and sets its on state. */
    using Tile::innerButton;

private:
    /** The name lies on the accent while the slot is lit and takes the look's ink for text there;
        the number stays on the grey tile in the accent's text shade. */
    void inkLabels()
    {
        numberLabel.setColour (juce::Label::textColourId, this->colours.ink());
        if (innerButton.getToggleState())
            nameLabel.setColour (juce::Label::textColourId, this->findColour (juce::TextButton::textColourOnId));
        else
            nameLabel.removeColour (juce::Label::textColourId);
    }

    void tellRightClick() override
    {
        listeners.call ([this] (Listener& l) { l.rightClicked (this->self(), presetIndex, presetName); });
    }

    /** The inner button is clicked here, by a release that ended a press, and shows no colour of its
        own again after a drag. */
    void released (bool wasPressed) override
    {
        innerButton.setColour (juce::TextButton::buttonColourId, juce::Colours::transparentBlack);
        innerButton.setColour (juce::TextButton::buttonOnColourId, juce::Colours::transparentBlack);
        if (wasPressed)
            innerButton.triggerClick();
    }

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
        listeners.call ([this, &text] (Listener& l) { l.nameChanged (this->self(), text); });
    }

    int presetIndex;
    juce::String presetName;
    juce::String restoreText;
    bool renameEnabled = false;
    juce::Label numberLabel, nameLabel;
    /** The number's border outside the small layout: a label's own. */
    const juce::BorderSize<int> labelBorder = numberLabel.getBorderSize();
};
