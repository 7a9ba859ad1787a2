#pragma once

#include "presets/PresetButtonListeners.h"
#include "presets/device/PresetListenerList.h"
#include "presets/tovin_wendra/DragDropPresetButton.h"

/** One bank of a Wendra or Tovin synthesizer 2.0 preset page: a caption on an inner button that
    fires on press. The page names the inner button as the bank button, since a drag of the bank
    starts on it and carries its name; it takes banks of another group. `Self` is the model's class. */
template <typename Self>
class DragDropBankButton : public juce::Component, public juce::DragAndDropTarget, private juce::Button::Listener
{
public:
    using Listener = DragDropBankButtonListener<Self>;

    static constexpr juce::uint32 restArgb = 0xff666666, hoverArgb = 0xff474747;

    DragDropBankButton (const juce::String& text, PresetDragOwner& dragOwner, PresetButtonAccent accent)
        : colours (accent)
        , owner (dragOwner)
    {
        innerButton.setName (text);
        innerButton.setButtonText (text);
        addAndMakeVisible (innerButton);
        innerButton.setTriggeredOnMouseDown (true);
        innerButton.addMouseListener (this, true);
        innerButton.addListener (this);
        innerButton.setColour (juce::TextButton::buttonColourId, juce::Colours::transparentBlack);
        innerButton.setColour (juce::TextButton::buttonOnColourId, colours.accent());
        innerButton.setColour (juce::TextButton::textColourOnId, juce::Colours::white);
        innerButton.setColour (juce::TextButton::textColourOffId, juce::Colours::white);
    }

    ~DragDropBankButton() override { innerButton.removeMouseListener (this); }

    juce::TextButton& getButton() { return innerButton; }

    void addButtonListener (juce::Button::Listener* listener)
    {
        if (listener != nullptr)
            innerButton.addListener (listener);
    }

    /** Null and repeated registrations are ignored. */
    void addListener (Listener* listener) { listeners.add (listener); }
    /** Safe during a notice: no other listener is skipped or told twice. */
    void removeListener (Listener* listener) { listeners.remove (listener); }
    void setPopupMenuEnabled (bool enabled) { popupMenuEnabled = enabled; }

    /** The bank button and its inner button carry the same name. */
    void setBankName (const juce::String& name)
    {
        setName (name);
        innerButton.setName (name);
    }

    juce::Colour getBackground() const { return innerButton.getToggleState() ? colours.accent() : currentColour; }

    bool isInterestedInDragSource (const SourceDetails& details) override
    {
        return PresetDropRules::bankAccepts (getName(), PresetDropRules::sourceNameOf (details));
    }
    void itemDragEnter (const SourceDetails&) override { paintWith (colours.dropHighlight()); }
    void itemDragExit (const SourceDetails&) override { paintWith (juce::Colour (restArgb)); }
    void itemDropped (const SourceDetails& details) override
    {
        currentColour = juce::Colour (restArgb);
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
        if (isEnabled())
            paintWith (juce::Colour (restArgb));
    }

    // The inner button has already fired its click on this press.
    void mouseDown (const juce::MouseEvent& event) override
    {
        if (!isEnabled())
            return;
        if (event.mods.isRightButtonDown() && popupMenuEnabled)
        {
            rightClickPending = true;
            paintWith (juce::Colour (restArgb));
            listeners.call ([this] (Listener& l) { l.rightClicked (self()); });
            return;
        }
        paintWith (colours.accent());
    }

    void mouseUp (const juce::MouseEvent&) override
    {
        if (!isEnabled())
            return;
        if (rightClickPending)
            rightClickPending = false;
        else
            paintWith (juce::Colour (hoverArgb));
    }

    void mouseDrag (const juce::MouseEvent& event) override
    {
        if (!PresetDropRules::isDragGesture (event))
            return;
        innerButton.setColour (juce::TextButton::buttonColourId, juce::Colour (restArgb));
        owner.buttonDragged (event);
    }

    void paint (juce::Graphics& g) override
    {
        g.fillAll (juce::Colour (restArgb));
        g.fillAll (getBackground());
    }

    void resized() override { innerButton.setBounds (getLocalBounds()); }

private:
    Self& self() { return static_cast<Self&> (*this); }

    void paintWith (juce::Colour colour)
    {
        currentColour = colour;
        repaint();
    }

    void buttonClicked (juce::Button*) override {}

    const PresetButtonAccent colours;
    bool popupMenuEnabled = false;
    bool rightClickPending = false;
    juce::Colour currentColour { restArgb };
    juce::TextButton innerButton;
    PresetDragOwner& owner;
    PresetListenerList<Listener> listeners;

    JUCE_DECLARE_NON_COPYABLE (DragDropBankButton)
};
