#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

/** A scrollable list of a preset section's slots: one row per slot with its number and a button
    that carries the slot's name; at most one button is on. It reports a selection and otherwise
    does what its section tells it; a slot beyond the list is ignored. */
class TovinRhythmPresetListSection : public juce::Component, private juce::Button::Listener
{
public:
    /** (slot, name) of the button a click turned on; also for a click on the one already on. */
    using SelectionHandler = std::function<void (int slot, const juce::String& name)>;

    TovinRhythmPresetListSection (int slotCount, SelectionHandler onSelected);
    ~TovinRhythmPresetListSection() override;

    int getSlotCount() const { return buttons.size(); }

    void setEntryColour (int slot, juce::Colour colour);
    void clearSelection();
    void selectEntry (int slot);
    void setEntryName (int slot, const juce::String& name);
    juce::String getEntryName (int slot) const;
    /** The slot whose button is on, -1 while none is. */
    int getSelectedEntry() const;
    juce::TextButton* getEntryButton (int slot) const { return buttons[slot]; }

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    void buttonClicked (juce::Button* button) override;

    SelectionHandler onSelected;
    juce::OwnedArray<juce::TextButton> buttons;
    juce::OwnedArray<juce::Label> numbers;
};
