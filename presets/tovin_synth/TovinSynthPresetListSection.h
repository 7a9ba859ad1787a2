#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

class TovinSynthPresetSection;

/** A scrolling list of 16 preset slots of the first Tovin synthesizer's preset page: a number and a
    toggle button with the preset's name per row, at most one row on. The page fills the names,
    selects and colours rows, and hears which row the user turned on. */
class TovinSynthPresetListSection : public juce::Component, private juce::Button::Listener
{
public:
    static constexpr int rowCount = 16;

    explicit TovinSynthPresetListSection (TovinSynthPresetSection& page);
    ~TovinSynthPresetListSection() override;

    void setPresetName (int index, const juce::String& name);
    juce::String getPresetName (int index) const;
    juce::StringArray getPresetNames() const;
    void setPresetNames (const juce::StringArray& names);

    /** Turns the row on without telling the page; the others go off. */
    void selectIndex (int index);
    void clearSelection();
    /** The row that is on, or -1. */
    int getSelectedIndex() const;

    void setButtonColour (int index, juce::Colour colour);
    juce::TextButton& getRowButton (int index) { return buttons[(size_t) index]; }

    void paint (juce::Graphics&) override;
    void resized() override;

private:
    void buttonClicked (juce::Button*) override;

    TovinSynthPresetSection& page;
    std::array<juce::TextButton, rowCount> buttons;
    std::array<juce::Label, rowCount> labels;
};
