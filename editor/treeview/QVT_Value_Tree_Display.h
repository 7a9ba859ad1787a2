#pragma once

#include "editor/controls/QVTV2_Text_Editor.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** A diagnostic view of one node of a property tree at a time: the node's path from the root, one
    row per property (its name and a text field bound to it, so values follow the tree and edits go
    straight into it), one button per child to descend and a button up to the parent. Children
    added to or removed from the node rebuild the view; the viewer listens to the root, so it also
    hears when the node itself or one of its ancestors leaves the tree. */
class QVT_Value_Tree_Display : public juce::Component, private juce::ValueTree::Listener
{
public:
    QVT_Value_Tree_Display();
    ~QVT_Value_Tree_Display() override;

    /** Shows that node; any tree, valid or not, is accepted. */
    void setValueTreeToObserve (juce::ValueTree tree);

    juce::ValueTree getObservedTree() const { return observedTree; }
    juce::String getPathText() const { return pathLabel.getText(); }
    juce::TextButton& getParentButton() { return parentButton; }
    int getNumPropertyRows() const { return propertyEditors.size(); }
    juce::Label* getPropertyLabel (int index) const { return propertyLabels[index]; }
    QVTV2_Text_Editor* getPropertyEditor (int index) const { return propertyEditors[index]; }
    int getNumChildButtons() const { return childButtons.size(); }
    juce::TextButton* getChildButton (int index) const { return childButtons[index]; }

    /** Rows of the property grid for this many properties: two properties a row, at least 16. */
    static int propertyRowsFor (int propertyCount);

    void visibilityChanged() override;
    void resized() override;

private:
    void valueTreeChildAdded (juce::ValueTree& parent, juce::ValueTree& child) override;
    void valueTreeChildRemoved (juce::ValueTree& parent, juce::ValueTree& child, int index) override;

    void clearView();
    bool observedNodeIsOrDescendsFrom (const juce::ValueTree& node) const;

    juce::ValueTree rootTree;
    juce::ValueTree observedTree;
    int propertyCount = 0;
    int childCount = 0;
    juce::Label pathLabel;
    juce::OwnedArray<juce::Label> propertyLabels;
    juce::TextButton parentButton;
    juce::OwnedArray<juce::TextButton> childButtons;
    juce::OwnedArray<QVTV2_Text_Editor> propertyEditors;
    juce::Component content;
    juce::Viewport viewport;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QVT_Value_Tree_Display)
};
