/*
 * Links controller numbers with the children of one tree in both directions: a value written to a
 * child goes out through the callback, and a control change is written into the matching child.
 * Incoming writes leave this object's own listener out, which stops them from being reported back.
 */
#include "core/values/QVT_Value_IO.h"

#include "core/trees/QVT_Tree_Ids.h"

namespace
{
const juce::Identifier messageIdId ("MessageID");
const juce::Identifier gestureCountId ("S-GestCount");
} // namespace

QVT_Value_IO::QVT_Value_IO (juce::ValueTree t, juce::UndoManager* um, const QVT_Clock& clock)
    : tree (std::move (t))
    , undoManager (um)
    , gestures (clock)
{
    tree.addListener (this);
}

QVT_Value_IO::~QVT_Value_IO() { tree.removeListener (this); }

void QVT_Value_IO::valueTreePropertyChanged (juce::ValueTree& child, const juce::Identifier& property)
{
    if (property == QVT_Tree_Ids::value && onValueChanged)
        onValueChanged ((int) child[messageIdId], (int) child[QVT_Tree_Ids::value]);
}

void QVT_Value_IO::processIncomingMessage (const juce::MidiMessage& message)
{
    if (!message.isController())
        return;

    for (auto child : tree)
    {
        // A child without a controller number is not controller 0.
        if (!child.hasProperty (messageIdId) || (int) child[messageIdId] != message.getControllerNumber())
            continue;

        // Must come before the value is written: the new transaction then takes in the gesture's
        // first value, and the later ones join it as one undo step.
        countGesture (child);
        child.setPropertyExcludingListener (this, QVT_Tree_Ids::value, message.getControllerValue(), undoManager);
        return;
    }
}

void QVT_Value_IO::countGesture (juce::ValueTree child)
{
    // Gestures only delimit undo steps, so without an undo manager there is nothing to count.
    if (undoManager == nullptr || !gestures.beginsGesture())
        return;

    // Bypasses the undo manager, so undoing a gesture leaves its count alone.
    child.setPropertyExcludingListener (this, gestureCountId, (int) child[gestureCountId] + 1, nullptr);
    undoManager->beginNewTransaction();
}
