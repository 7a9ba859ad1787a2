#pragma once

#include "frames/EditorFrameModels.h"

class ZelkaFamilyLookAndFeel;

/** The four Zelka and Dravik frames share their family's look-and-feel from the layout singleton
    and size its font from their own height as they lay out. */
class ZelkaDravikFrame : public SharedLookEditorFrame
{
public:
    void resized() override;

    /** Layout units per frame height in the normal layout, per frame width in the small one. */
    static constexpr int unitsPerHeight = 26;
    static constexpr int unitsPerWidthSmall = 30;

protected:
    ZelkaDravikFrame (const Model& frameModel, juce::ValueTree tree, ZelkaFamilyLookAndFeel& look);

private:
    ZelkaFamilyLookAndFeel& familyLook;
};

class ZelkaSection : public ZelkaDravikFrame
{
public:
    ZelkaSection (MidiDevice& device, juce::ValueTree tree);
};

class DravikSection : public ZelkaDravikFrame
{
public:
    DravikSection (MidiDevice& device, juce::ValueTree tree);
};

class Zelka5SSection : public ZelkaDravikFrame
{
public:
    Zelka5SSection (MidiDevice& device, juce::ValueTree tree);
};

class Dravik5SSection : public ZelkaDravikFrame
{
public:
    Dravik5SSection (MidiDevice& device, juce::ValueTree tree);
};
