/*
 * Drives a QVT_Value_IO from both sides: property writes on a small tree must come out of its
 * callback, and MIDI messages put in must end up in the tree. FilterPage ties the tree, the clock
 * and the callback log together. Time moves only when a test advances the clock, which makes the
 * gesture limits exact.
 */
#include "core/values/QVT_Value_IO.h"

#include "support/ManualClock.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
juce::ValueTree makeChild (const char* type, int messageId)
{
    return juce::ValueTree (type)
        .setProperty ("MessageID", messageId, nullptr)
        .setProperty ("Value", 0, nullptr)
        .setProperty ("S-GestCount", 0, nullptr);
}

/** A filter page's tree: cutoff on CC 74, resonance on CC 71, and a second child on CC 74. */
struct FilterPage
{
    // Members are initialised in declaration order, so the clock and the tree must stay declared
    // above valueIO, which receives both. The children are appended after valueIO exists, so it
    // has to cope with nodes that arrive later. The callback captures `this`, which ties it to
    // this one object.
    explicit FilterPage (juce::UndoManager* undo = nullptr)
        : valueIO (tree, undo, clock)
    {
        for (auto child : { makeChild ("Cutoff", 74), makeChild ("Resonance", 71), makeChild ("CutoffShadow", 74) })
            tree.appendChild (child, nullptr);

        valueIO.onValueChanged = [this] (int id, int value) { sent.push_back ({ id, value }); };
    }

    juce::ValueTree child (const char* type) { return tree.getChildWithName (type); }

    ManualClock clock;
    juce::ValueTree tree { "Filter" };
    QVT_Value_IO valueIO;
    std::vector<std::pair<int, int>> sent;
};
} // namespace

TEST (FilterValueIO, WrittenValuesAreReportedOnceWithTheirController)
{
    FilterPage page;
    page.child ("Cutoff").setProperty ("Value", 90, nullptr);
    page.child ("Cutoff").setProperty ("Value", 90, nullptr); // no change, no report
    page.child ("CutoffShadow").setProperty ("Value", 12, nullptr);
    page.child ("Resonance").setProperty ("Name", "Reso", nullptr); // not a value

    EXPECT_EQ (page.sent, (std::vector<std::pair<int, int>> { { 74, 90 }, { 74, 12 } }));
}

TEST (FilterValueIO, IncomingControlChangesSetTheFirstMatchingChildOnly)
{
    FilterPage page;
    // Channel 9 is stored just like channel 1 below: the controller number alone picks the child.
    page.valueIO.processIncomingMessage (juce::MidiMessage::controllerEvent (9, 74, 33));
    page.valueIO.processIncomingMessage (juce::MidiMessage::controllerEvent (1, 71, 5));
    page.valueIO.processIncomingMessage (juce::MidiMessage::controllerEvent (1, 20, 7)); // no child
    // Note 74 has the number of the cutoff controller, so a lookup that ignored the kind of
    // message would store 100 here.
    page.valueIO.processIncomingMessage (juce::MidiMessage::noteOn (1, 74, (juce::uint8) 100));

    EXPECT_EQ ((int) page.child ("Cutoff")["Value"], 33);
    EXPECT_EQ ((int) page.child ("CutoffShadow")["Value"], 0);
    EXPECT_EQ ((int) page.child ("Resonance")["Value"], 5);
    EXPECT_TRUE (page.sent.empty()); // stored, never reported back
}

TEST (FilterValueIO, GesturesAreCountedOnlyWithAnUndoManager)
{
    const auto cutoff74 = juce::MidiMessage::controllerEvent (1, 74, 1);

    FilterPage withoutUndo;
    withoutUndo.valueIO.processIncomingMessage (cutoff74);
    withoutUndo.clock.advance (1000);
    withoutUndo.valueIO.processIncomingMessage (cutoff74);
    EXPECT_EQ ((int) withoutUndo.child ("Cutoff")["S-GestCount"], 0);

    juce::UndoManager undo;
    FilterPage withUndo (&undo);
    // Each step is the time to advance and the count expected afterwards. A pause of 333 ms still
    // belongs to the running gesture, 334 ms begins the second, and 100 ms later it is still the
    // second.
    const std::pair<double, int> steps[] = { { 0, 1 }, { 333, 1 }, { 334, 2 }, { 100, 2 } };
    int value = 0;
    for (const auto& [advanceMs, gestures] : steps)
    {
        withUndo.clock.advance (advanceMs);
        withUndo.valueIO.processIncomingMessage (juce::MidiMessage::controllerEvent (1, 74, ++value));
        EXPECT_EQ ((int) withUndo.child ("Cutoff")["S-GestCount"], gestures);
    }

    ASSERT_TRUE (undo.undo()); // the second gesture (values 3 and 4) is one step
    EXPECT_EQ ((int) withUndo.child ("Cutoff")["Value"], 2);
}
