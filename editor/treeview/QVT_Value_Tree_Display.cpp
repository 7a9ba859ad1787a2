/*
 * Builds and lays out the view of a single tree node, and rebuilds it from scratch whenever
 * another node is chosen or the node's children change. Clicks on the child and parent buttons and
 * the tree's callbacks meet in setValueTreeToObserve(), which clears the old rows, moves the
 * listener to the new node's root, creates the new components and ends with a layout. The layout
 * nests proportional grids and is put off while the view is hidden.
 */
#include "editor/treeview/QVT_Value_Tree_Display.h"

#include "editor/layout/ProportionalGrid.h"

namespace
{
// The view is divided into 16 by 16 units: 3 columns for the navigation, the other 13 for the
// properties, whose own grid has 10 columns, 5 for each of the two properties in a row.
constexpr int gridUnits = 16;
constexpr int pathColumns = 3;
constexpr int propertyColumns = 10;
constexpr int childButtonsPerView = 14;

// Climbs until a node has no parent. A lone node is its own root, and an invalid tree comes back
// unchanged.
juce::ValueTree rootOf (juce::ValueTree tree)
{
    while (tree.getParent().isValid())
        tree = tree.getParent();

    return tree;
}

// Walks upwards and puts each type in front of those already found, so a node b below a gives
// "a/b". An invalid tree gives an empty path.
juce::String pathOf (const juce::ValueTree& tree)
{
    juce::StringArray types;

    for (auto node = tree; node.isValid(); node = node.getParent())
        types.insert (0, node.getType().toString());

    return types.joinIntoString ("/");
}
} // namespace

QVT_Value_Tree_Display::QVT_Value_Tree_Display()
{
    // False leaves the ownership here: content is a member, so the viewport must not delete it.
    viewport.setViewedComponent (&content, false);
    addAndMakeVisible (pathLabel);
    addAndMakeVisible (parentButton);
    addAndMakeVisible (viewport);
}

QVT_Value_Tree_Display::~QVT_Value_Tree_Display()
{
    // The listener goes first, so no tree change can start a rebuild while the view is being taken
    // down.
    rootTree.removeListener (this);
    clearView();
}

// Adding 1 before halving gives an odd last property its own row: 33 properties need 17 rows,
// while 5 would need 3 and get the minimum of 16.
int QVT_Value_Tree_Display::propertyRowsFor (int count) { return juce::jmax (gridUnits, (count + 1) / 2); }

void QVT_Value_Tree_Display::clearView()
{
    // Only detaches the buttons; childButtons owns them and deletes them below.
    content.removeAllChildren();

    for (auto* label : propertyLabels)
        removeChildComponent (label);

    for (auto* editor : propertyEditors)
        removeChildComponent (editor);

    childButtons.clear();
    propertyEditors.clear();
    propertyLabels.clear();
}

// The node is taken by value on purpose: a child button's handler passes the copy it captured, and
// clearView() destroys that button together with the capture.
void QVT_Value_Tree_Display::setValueTreeToObserve (juce::ValueTree tree)
{
    clearView();

    // Taken off the old root before rootTree is reassigned. When the root stays the same, removing
    // and adding again still leaves a single registration.
    rootTree.removeListener (this);
    rootTree = rootOf (tree);
    rootTree.addListener (this);

    observedTree = tree;
    pathLabel.setText (pathOf (observedTree), juce::dontSendNotification);

    // Each value sits in a text field bound straight to the property: no firmware-version check,
    // no conversion, the value kept as text.
    QVTV2_Component::Settings binding;
    binding.root = observedTree;
    binding.pathNamesNodesOnly = false;
    binding.directWrite = true;

    propertyCount = observedTree.getNumProperties();

    for (int i = 0; i < propertyCount; ++i)
    {
        const auto name = observedTree.getPropertyName (i).toString();

        auto* label = propertyLabels.add (new juce::Label ({}, name));
        addAndMakeVisible (label);

        // The binding is shared by the rows; only the property's name changes from one editor to
        // the next.
        binding.path = name;
        auto* editor = propertyEditors.add (new QVTV2_Text_Editor (binding));
        editor->refreshAll();
        addAndMakeVisible (editor);
    }

    childCount = observedTree.getNumChildren();

    for (int i = 0; i < childCount; ++i)
    {
        const auto child = observedTree.getChild (i);
        auto* button = childButtons.add (new juce::TextButton (child.getType().toString()));

        // The click replaces this very button; nothing of it is touched after the call.
        button->onClick = [this, child] { setValueTreeToObserve (child); };
        content.addAndMakeVisible (button);
    }

    const auto parent = observedTree.getParent();
    parentButton.setEnabled (parent.isValid());
    parentButton.setButtonText (parent.isValid() ? parent.getType().toString() : juce::String ("Root"));
    parentButton.onClick = [this, parent]
    {
        if (parent.isValid())
            setValueTreeToObserve (parent);
    };

    // The view's size has not changed, so JUCE would not ask for a layout; without this call the
    // new components would have no bounds.
    resized();
}

void QVT_Value_Tree_Display::valueTreeChildAdded (juce::ValueTree& parent, juce::ValueTree&)
{
    // Listening at the root brings in additions from the whole tree. Only a direct child of the
    // shown node changes its buttons.
    if (parent == observedTree)
        setValueTreeToObserve (observedTree);
}

bool QVT_Value_Tree_Display::observedNodeIsOrDescendsFrom (const juce::ValueTree& node) const
{
    for (auto walk = observedTree; walk.isValid(); walk = walk.getParent())
        if (walk == node)
            return true;

    return false;
}

// When the shown node was cut off with the removed branch, the view moves to the nearest node
// still in the tree. With root/a/b showing b, removing a shows root.
void QVT_Value_Tree_Display::valueTreeChildRemoved (juce::ValueTree& parent, juce::ValueTree& child, int)
{
    // The removed child has already left its parent, so walking up from the observed node stops at
    // the child when the observed node went with it.
    if (parent == observedTree || observedNodeIsOrDescendsFrom (child))
        setValueTreeToObserve (parent);
}

void QVT_Value_Tree_Display::visibilityChanged()
{
    // Catches up on the layout that resized() skipped while the view was hidden.
    if (isVisible())
        resized();
}

void QVT_Value_Tree_Display::resized()
{
    if (!isVisible())
        return;

    ProportionalGrid whole (gridUnits, gridUnits);

    ProportionalGrid navigation (1, gridUnits);
    navigation.addComponent (pathLabel, 0, 0, 1, 1);
    navigation.addComponent (parentButton, 0, 1, 1, 1);
    navigation.addComponent (viewport, 0, 2, 1, gridUnits - 2);
    whole.addGrid (navigation, 0, 0, pathColumns, gridUnits);

    // Two properties a row: name in one column, value in the next four.
    ProportionalGrid propertyGrid (propertyColumns, propertyRowsFor (propertyCount));

    // Property 3 lands in row 1: its name in column 5, its value in columns 6 to 9.
    for (int i = 0; i < propertyEditors.size(); ++i)
    {
        const auto row = (float) (i / 2);
        const auto column = (float) (i % 2 == 0 ? 0 : propertyColumns / 2);
        propertyGrid.addComponent (*propertyLabels[i], column, row, 1, 1);
        propertyGrid.addComponent (*propertyEditors[i], column + 1, row, 4, 1);
    }

    whole.addGrid (propertyGrid, pathColumns, 0, gridUnits - pathColumns, gridUnits);

    auto area = getLocalBounds();
    // Has to come before the child buttons are placed, since their height is taken from the
    // viewport's new bounds.
    whole.performLayout (area);

    // The child buttons: one column, each a fourteenth of the viewport high, scrolling beyond that.
    const auto buttonHeight = viewport.getHeight() / childButtonsPerView;
    // A viewport 700 pixels high gives buttons of 50, so 20 of them make the content 1000 high and
    // it scrolls. The width leaves room for the scroll bar and 2 pixels more.
    content.setSize (juce::jmax (0, viewport.getWidth() - (viewport.getScrollBarThickness() + 2)),
                     juce::jmax (0, buttonHeight * childButtons.size()));

    // Without children there would be a grid of zero rows.
    if (childButtons.isEmpty())
        return;

    ProportionalGrid column (1, childButtons.size());

    for (int i = 0; i < childButtons.size(); ++i)
        column.addComponent (*childButtons[i], 0, (float) i, 1, 1);

    auto contentArea = content.getLocalBounds();
    column.performLayout (contentArea);
}
