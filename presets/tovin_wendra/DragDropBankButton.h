#pragma once

#include "presets/PresetButtonListeners.h"
#include "presets/tovin_wendra/DragDropTile.h"

/** One bank of a Wendra or Tovin synthesizer 2.0 preset page: a caption on an inner button that
    fires on press. The page names the inner button as the bank button, since a drag of the bank
    starts on it and carries its name; it takes banks of another group. `Self` is the model's class. */
template <typename Self>
class DragDropBankButton : public DragDropTile<Self, DragDropBankButtonListener<Self>>
{
    using Tile = DragDropTile<Self, DragDropBankButtonListener<Self>>;

public:
    static constexpr juce::uint32 restArgb = 0xff666666, hoverArgb = 0xff474747;

    DragDropBankButton (const juce::String& text, PresetDragOwner& dragOwner, PresetButtonAccent accent)
        : Tile (dragOwner, accent, PresetDropRules::bankAccepts, restArgb, hoverArgb)
    {
        auto& button = this->innerButton;
        button.setName (text);
        button.setButtonText (text);
        button.setTriggeredOnMouseDown (true);
        button.addMouseListener (this, true);
        button.setColour (juce::TextButton::buttonColourId, juce::Colours::transparentBlack);
        button.setColour (juce::TextButton::buttonOnColourId, accent.accent());
        button.setColour (juce::TextButton::textColourOffId, juce::Colours::white);
    }

    ~DragDropBankButton() override { this->innerButton.removeMouseListener (this); }

    juce::TextButton& getButton() { return this->innerButton; }

    /** The bank button and its inner button carry the same name. */
    void setBankName (const juce::String& name)
    {
        this->setName (name);
        this->innerButton.setName (name);
    }

    void resized() override { this->innerButton.setBounds (this->getLocalBounds()); }

private:
    void tellRightClick() override
    {
        this->listeners.call ([this] (typename Tile::Listener& l) { l.rightClicked (this->self()); });
    }
};
