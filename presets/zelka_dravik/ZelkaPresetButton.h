#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** One slot of a Zelka or Dravik preset list: the preset's three-digit number and its name, the
    marks the list puts on it (the instrument's current preset, a drop target, a refused drop
    target) and the rename the user types into its name label, handed on to `renameListener` as
    the slot in two digits followed by the name ("07Pad").

    The list writes the marks and repaints; the button never changes them. Message thread only. */
class ZelkaPresetButton : public juce::Button, public juce::Label::Listener, public juce::DragAndDropTarget
{
public:
    ZelkaPresetButton (int slotIndex, const juce::String& name);
    ~ZelkaPresetButton() override;

    /** Shows `number` with at least three digits ("007"); the slot index stays. */
    void setNumber (int number);
    void setPresetName (const juce::String& name);

    const juce::String& getPresetName() const noexcept { return presetName; }
    int getIndex() const noexcept { return index; }
    juce::Label& getNameLabel() noexcept { return nameLabel; }
    const juce::Label& getNumberLabel() const noexcept { return numberLabel; }

    void labelTextChanged (juce::Label* label) override;
    /** A rename of a slot whose name has not come yet starts from nothing, not the placeholder. */
    void editorShown (juce::Label* label, juce::TextEditor& editor) override;

    bool isInterestedInDragSource (const SourceDetails&) override { return true; }
    void itemDropped (const SourceDetails&) override {}
    bool shouldDrawDragImageWhenOver() override { return true; }

    void paintButton (juce::Graphics& g, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void resized() override;

    static constexpr int maxNameLength = 16;
    static constexpr juce::uint32 refusedWash = 0x30ff0000;
    static constexpr juce::uint32 targetWash = 0x20f5e7dd;

    juce::Label::Listener* renameListener = nullptr;
    int fontHeight = 10;
    bool isCurrent = false;
    bool isHighlighted = false;
    bool isDropAllowed = true;

private:
    int backgroundColourId (bool highlighted, bool down) const;
    void showName();

    const int index;
    juce::String presetName;
    juce::Label numberLabel;
    juce::Label nameLabel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZelkaPresetButton)
};
