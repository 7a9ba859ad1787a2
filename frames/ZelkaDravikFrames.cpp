#include "frames/ZelkaDravikFrames.h"

#include "app/layout/TovinAppLayoutHelper.h"

ZelkaDravikFrame::ZelkaDravikFrame (const Model& m, juce::ValueTree tree, ZelkaFamilyLookAndFeel& look)
    : SharedLookEditorFrame (m, std::move (tree), look)
    , familyLook (look)
{
}

void ZelkaDravikFrame::resized()
{
    // Every size the family's look-and-feel derives from its font follows the frame: half a unit.
    const auto smallLayout = TovinAppLayoutHelper::getInstance()->isSmallLayout();
    const auto unit =
        smallLayout ? (float) getWidth() / (float) unitsPerWidthSmall : (float) getHeight() / (float) unitsPerHeight;

    if (unit > 0.0f)
        familyLook.font.setHeight (unit * 0.5f);
}

// The device is handed to the frame again, as a weak reference, when the tab registers it.
ZelkaSection::ZelkaSection (MidiDevice&, juce::ValueTree tree)
    : ZelkaDravikFrame (EditorFrameModels::zelka8, std::move (tree),
                        TovinAppLayoutHelper::getInstance()->zelkaLookAndFeel)
{
}

DravikSection::DravikSection (MidiDevice&, juce::ValueTree tree)
    : ZelkaDravikFrame (EditorFrameModels::dravik8, std::move (tree),
                        TovinAppLayoutHelper::getInstance()->dravikLookAndFeel)
{
}

Zelka5SSection::Zelka5SSection (MidiDevice&, juce::ValueTree tree)
    : ZelkaDravikFrame (EditorFrameModels::zelka5S, std::move (tree),
                        TovinAppLayoutHelper::getInstance()->zelkaLookAndFeel)
{
}

Dravik5SSection::Dravik5SSection (MidiDevice&, juce::ValueTree tree)
    : ZelkaDravikFrame (EditorFrameModels::dravik5S, std::move (tree),
                        TovinAppLayoutHelper::getInstance()->dravikLookAndFeel)
{
}
