// The names of the rhythm machine's slots: the list a librarian asks for, told from the musician's
// own picks (a pattern with its lanes, or a kit, then its name) and from a bank read's names.

#include "core/midi/QVT_Midi_Receiver.h"
#include "support/MessagePump.h"
#include "support/gui/MouseEvents.h"
#include "support/gui/TovinRhythmRig.h"

#include <gtest/gtest.h>

namespace RhythmNameLists
{
namespace
{
using Kind = TovinRhythmPresetSection::Kind;

struct SlotKind
{
    const char* what;
    Kind kind;
    int nameType, requestType, storeType, slots;
};

const SlotKind patterns { "patterns", Kind::patterns, 0x0C, 0x0F, 0x11, 16 };
const SlotKind kits { "kits", Kind::kits, 0x0E, 0x10, 0x12, 8 };

struct NamesRig : TovinRhythmRig
{
    explicit NamesRig (const SlotKind& slotKind)
        : of (slotKind)
    {
    }

    TovinRhythmPresetSection& librarian()
    {
        auto& manager = pages().manager;
        return of.kind == Kind::patterns ? manager.getPatternSection() : manager.getKitSection();
    }

    /** The musician picks `slot` on the instrument, which reports it as its own: the pattern and
        its lanes, or the kit, then the name. */
    void musicianPicks (int slot, const juce::String& name)
    {
        for (const auto& message : pickOf (slot, name))
            fromInstrument (message);
    }

    /** The messages the instrument reports a pick of `slot` with. */
    std::vector<juce::MidiMessage> pickOf (int slot, const juce::String& name) const
    {
        std::vector<juce::MidiMessage> messages;
        if (of.kind == Kind::patterns)
        {
            messages.push_back (SimulatedDumps::rhythmPattern (slot, {}));
            messages.push_back (SimulatedDumps::rhythmAllLanes ([] (int i) { return i & 0x7F; }));
        }
        else
        {
            messages.push_back (SimulatedDumps::rhythmKit (slot, [] (int i) { return i % 100; }));
        }
        messages.push_back (SimulatedDumps::rhythmName (of.nameType, slot, name));
        return messages;
    }

    /** The name the instrument lists for `slot`, as it reports a pick of that slot by name alone. */
    juce::MidiMessage listedName (int slot) const
    {
        return SimulatedDumps::rhythmName (of.nameType, slot, "LISTED " + juce::String (slot));
    }

    /** The instrument answers a name list, from slot `first` up to the last. */
    void listsNames (int first = 0)
    {
        for (int slot = first; slot < of.slots; ++slot)
            fromInstrument (listedName (slot));
    }

    /** The musician's pick (slot 3, "FIRST") and the list it asks for, answered whole; then a
        second instance opens, half a second before what comes next. */
    auto& listsBeforeASecondInstanceOpens()
    {
        musicianPicks (3, "FIRST");
        listsNames();
        EXPECT_EQ (listsAsked(), 1);
        auto& other = state.openAnotherInstance();
        advance (500);
        return other;
    }

    /** Two whole name lists, one right behind the other. */
    std::vector<juce::MidiMessage> twoLists() const
    {
        std::vector<juce::MidiMessage> lists;
        for (int list = 0; list < 2; ++list)
            for (int slot = 0; slot < of.slots; ++slot)
                lists.push_back (listedName (slot));
        return lists;
    }

    /** A librarian's question for the names, asked of `ledger` in slot order. */
    void asksForNames (OwedAnswers::Asker& ledger) const
    {
        const auto names = of.kind == Kind::patterns ? OwedAnswers::Kind::sequenceNames : OwedAnswers::Kind::patchNames;
        ledger.askInOrder ({ names, OwedAnswers::any, 0 }, of.slots - 1, TovinRhythm::transferStallMs);
    }

    /** How many name lists were asked for since the last call. */
    int listsAsked()
    {
        const auto request = rhythmCommandBytes (of.requestType, { 0x7F });
        const auto sent = takeReceived();
        return (int) std::count (sent.begin(), sent.end(), request);
    }

    void expectCurrent (int slot, const juce::String& name)
    {
        EXPECT_EQ (librarian().getInstrumentList().getSelectedEntry(), slot) << of.what;
        EXPECT_EQ (librarian().getPresetLabel().getText(), name) << of.what;
    }

    void expectListed()
    {
        for (int slot = 0; slot < of.slots; ++slot)
            EXPECT_EQ (librarian().getInstrumentList().getEntryName (slot), "LISTED " + juce::String (slot))
                << of.what << " " << slot;
    }

    /** The librarian reads the instrument's bank into user bank 4, and the instrument answers it
        whole: each item, then the names. */
    void readsBank()
    {
        auto& l = librarian();
        l.getBankSelector().setValue (4, juce::sendNotificationSync);
        clickOn (l.getButton ("SAVE/MOVE"));
        clickOn (l.getButton ("<<BANK"));
        clickOn (l.getButton ("SAVE"));
        for (int slot = 0; slot < of.slots; ++slot)
        {
            if (of.kind == Kind::patterns)
            {
                fromInstrument (SimulatedDumps::rhythmPattern (slot, {}));
                fromInstrument (SimulatedDumps::rhythmAllLanes ([slot] (int i) { return (slot + i) & 0x7F; }));
            }
            else
            {
                fromInstrument (SimulatedDumps::rhythmKit (slot, [slot] (int i) { return (slot + i) % 100; }));
            }
        }
        for (int slot = 0; slot < of.slots; ++slot)
            fromInstrument (SimulatedDumps::rhythmName (of.nameType, slot, "READ " + juce::String (slot)));
        ASSERT_FALSE (state.handle->presetTransfer.active) << of.what;
    }

    const SlotKind& of;
};
} // namespace

TEST (TovinRhythmPresetNames, ANameTheInstrumentSendsAloneAfterABankReadIsTheMusiciansPick)
{
    for (const auto& slotKind : { patterns, kits })
    {
        for (const int slot : { 0, 3, slotKind.slots - 1 })
        {
            NamesRig rig (slotKind);
            rig.musicianPicks (1, "FIRST");
            rig.listsNames();
            rig.readsBank();

            // The musician steps to another slot on the instrument half a second on, and again a
            // second later.
            rig.advance (500);
            rig.fromInstrument (SimulatedDumps::rhythmName (slotKind.nameType, slot, "PICKED"));
            rig.expectCurrent (slot, "PICKED");
            EXPECT_EQ (rig.librarian().getInstrumentList().getEntryName (slot), "PICKED") << slotKind.what;
            rig.advance (1000);
            rig.fromInstrument (SimulatedDumps::rhythmName (slotKind.nameType, 2, "NEXT"));
            rig.expectCurrent (2, "NEXT");
        }
    }
}

TEST (TovinRhythmPresetNames, AnOwnReportsNameComesAfterItsItemWhateverComesBetween)
{
    for (const auto& slotKind : { patterns, kits })
    {
        NamesRig rig (slotKind);
        rig.musicianPicks (3, "FIRST");
        rig.takeReceived();
        for (int slot = 0; slot < 5; ++slot)
            rig.fromInstrument (SimulatedDumps::rhythmName (slotKind.nameType, slot, "LISTED " + juce::String (slot)));

        // The musician picks the very slot the list goes on with; the instrument's channel and version
        // replies come between the item and its name.
        if (slotKind.kind == Kind::patterns)
        {
            rig.fromInstrument (SimulatedDumps::rhythmPattern (5, {}));
            rig.fromInstrument (TovinRhythmMessages::command (0x0A, { 4 }));
            rig.fromInstrument (SimulatedDumps::rhythmAllLanes ([] (int i) { return i & 0x7F; }));
        }
        else
        {
            rig.fromInstrument (SimulatedDumps::rhythmKit (5, [] (int i) { return i % 100; }));
            rig.fromInstrument (TovinRhythmMessages::command (0x0A, { 4 }));
        }
        rig.fromInstrument (TovinRhythmMessages::command (0x09, { 1, 2 }));
        rig.fromInstrument (SimulatedDumps::rhythmName (slotKind.nameType, 5, "PICKED"));
        rig.expectCurrent (5, "PICKED");

        rig.listsNames (5);
        rig.expectListed();
        rig.expectCurrent (5, "PICKED");
        EXPECT_EQ (rig.listsAsked(), 0) << slotKind.what;
    }
}

TEST (TovinRhythmPresetNames, TheNameAfterAStoreRightBehindTheListIsTheStoresAndTheNextLoneNameIsThePick)
{
    for (const auto& slotKind : { patterns, kits })
    {
        NamesRig rig (slotKind);
        rig.musicianPicks (3, "FIRST");
        rig.listsNames();

        // The librarian stores the current item in slot 0, which the instrument acknowledges at once
        // with the stored name; then the musician steps to slot 1, which it reports by name alone.
        auto& l = rig.librarian();
        clickOn (l.getButton ("SAVE/MOVE"));
        clickOn (*l.getInstrumentList().getEntryButton (0));
        clickOn (l.getButton ("SAVE"));
        rig.fromInstrument (TovinRhythmMessages::command (slotKind.storeType, { 2 }));
        rig.fromInstrument (TovinRhythmMessages::command (slotKind.storeType, { 3, 0 }));
        rig.fromInstrument (SimulatedDumps::rhythmName (slotKind.nameType, 0, "FIRST"));
        rig.expectCurrent (0, "FIRST");
        rig.fromInstrument (SimulatedDumps::rhythmName (slotKind.nameType, 1, "PICKED"));
        rig.expectCurrent (1, "PICKED");
    }
}

TEST (TovinRhythmPresetNames, ANameListLeftUnansweredIsAskedForAgainOnceItsWaitHasEnded)
{
    for (const auto& slotKind : { patterns, kits })
    {
        NamesRig rig (slotKind);
        rig.musicianPicks (3, "FIRST");
        EXPECT_EQ (rig.listsAsked(), 1) << slotKind.what;

        // The instrument never answers that list.
        rig.advance (TovinRhythm::transferStallMs);
        rig.musicianPicks (2, "SECOND");
        rig.expectCurrent (2, "SECOND");
        EXPECT_EQ (rig.listsAsked(), 1) << slotKind.what;

        rig.listsNames();
        rig.expectListed();
        rig.expectCurrent (2, "SECOND");

        // The list is whole: a later pick asks for none.
        rig.musicianPicks (1, "THIRD");
        rig.expectCurrent (1, "THIRD");
        EXPECT_EQ (rig.listsAsked(), 0) << slotKind.what;
    }
}

TEST (TovinRhythmPresetNames, TheMusiciansPickWhileTheListIsOwedIsCurrentAndTheWholeListFollows)
{
    for (const auto& slotKind : { patterns, kits })
    {
        for (const int pickedAt : { 0, 5 })
        {
            NamesRig rig (slotKind);
            rig.musicianPicks (3, "FIRST");
            rig.takeReceived();

            // The pick comes at the very slot the list goes on with, before or among its names.
            for (int slot = 0; slot < pickedAt; ++slot)
                rig.fromInstrument (
                    SimulatedDumps::rhythmName (slotKind.nameType, slot, "LISTED " + juce::String (slot)));
            rig.musicianPicks (pickedAt, "PICKED");
            rig.expectCurrent (pickedAt, "PICKED");

            rig.listsNames (pickedAt);
            rig.expectListed();
            rig.expectCurrent (pickedAt, "PICKED");
            EXPECT_EQ (rig.listsAsked(), 0) << slotKind.what << " " << pickedAt;
        }
    }
}

TEST (TovinRhythmPresetNames, ABankReadTakesItsNamesBesideAListTheInstrumentPassedOver)
{
    NamesRig rig (patterns);
    rig.frame.showSection (TovinRhythmSection::Section::manager); // asks for the list, never answered
    ASSERT_EQ (rig.listsAsked(), 1);
    auto& librarian = rig.librarian();
    const auto instrumentNames = [&]
    {
        juce::StringArray names;
        for (int slot = 0; slot < patterns.slots; ++slot)
            names.add (librarian.getInstrumentList().getEntryName (slot));
        return names;
    };
    const auto namesBefore = instrumentNames();

    librarian.getBankSelector().setValue (4, juce::sendNotificationSync);
    clickOn (librarian.getButton ("SAVE/MOVE"));
    clickOn (librarian.getButton ("<<BANK"));
    clickOn (librarian.getButton ("SAVE"));
    for (int slot = 0; slot < patterns.slots; ++slot)
    {
        rig.fromInstrument (SimulatedDumps::rhythmPattern (slot, {}));
        rig.fromInstrument (SimulatedDumps::rhythmAllLanes ([slot] (int i) { return (slot + i) & 0x7F; }));
    }
    for (int slot = 0; slot < patterns.slots; ++slot)
        rig.fromInstrument (SimulatedDumps::rhythmName (0x0C, slot, "READ " + juce::String (slot)));

    EXPECT_FALSE (rig.state.handle->presetTransfer.active);
    for (int slot = 0; slot < patterns.slots; ++slot)
    {
        EXPECT_EQ (rig.frame.getLibrary().getPatternName (4, slot), "READ " + juce::String (slot)) << slot;
        EXPECT_EQ (librarian.getUserList().getEntryName (slot), "READ " + juce::String (slot)) << slot;
    }
    EXPECT_EQ (instrumentNames(), namesBefore);
}
TEST (TovinRhythmPresetNames, AnotherInstancesListReadThereFirstIsNoPickHere)
{
    // A second instance's librarian asks for the list a second after this one's list; that
    // instance reads the whole list, or its first name only, before this one reads any of it.
    for (const auto& slotKind : { patterns, kits })
    {
        for (const int readThereFirst : { slotKind.slots, 1 })
        {
            SCOPED_TRACE (juce::String (slotKind.what) + ", read there first: " + juce::String (readThereFirst));
            NamesRig rig (slotKind);
            rig.musicianPicks (3, "FIRST");
            rig.listsNames();
            ASSERT_EQ (rig.listsAsked(), 1);
            // Opened now: an instance open before would have heard the pick and the list too.
            auto& other = rig.state.openAnotherInstance();
            rig.advance (1000);

            OwedAnswers::Asker otherLibrarian (*other.state->owedAnswers());
            otherLibrarian.askInOrder (
                { slotKind.kind == Kind::patterns ? OwedAnswers::Kind::sequenceNames : OwedAnswers::Kind::patchNames,
                  OwedAnswers::any, 0 },
                slotKind.slots - 1, TovinRhythm::transferStallMs);
            std::vector<juce::MidiMessage> list;
            std::vector<long> numbers;
            for (int slot = 0; slot < slotKind.slots; ++slot)
            {
                list.push_back (SimulatedDumps::rhythmName (slotKind.nameType, slot, "LISTED " + juce::String (slot)));
                numbers.push_back (QVT_Message_Numbers::next());
            }
            for (size_t slot = 0; slot < (size_t) readThereFirst; ++slot)
                rig.readThere (other, list[slot], numbers[slot]);
            for (size_t slot = 0; slot < list.size(); ++slot)
            {
                rig.fromInstrument (list[slot], numbers[slot]);
                if (slot >= (size_t) readThereFirst)
                    rig.readThere (other, list[slot], numbers[slot]);
            }
            EXPECT_FALSE (otherLibrarian.awaits (OwedAnswers::Kind::sequenceNames) ||
                          otherLibrarian.awaits (OwedAnswers::Kind::patchNames))
                << "the list there is whole";
            rig.expectListed();
            rig.expectCurrent (3, "FIRST");
        }
    }
}
TEST (TovinRhythmPresetNames, ANameOfAListThatCameBeforeAnInstanceOpenedIsThePickThere)
{
    // A second instance opens right after this one's list; the musician then picks a slot on the
    // instrument, which reports it by the name it listed. The second instance never heard the list.
    for (const auto& slotKind : { patterns, kits })
    {
        for (const int picked : { 0, 5 })
        {
            SCOPED_TRACE (juce::String (slotKind.what) + ", picked " + juce::String (picked));
            NamesRig rig (slotKind);
            auto& other = rig.listsBeforeASecondInstanceOpens();

            const auto pick = SimulatedDumps::rhythmName (slotKind.nameType, picked, "LISTED " + juce::String (picked));
            const auto number = QVT_Message_Numbers::next();
            rig.readThere (other, pick, number);
            rig.fromInstrument (pick, number);
            rig.expectCurrent (picked, "LISTED " + juce::String (picked));
            EXPECT_EQ (other.tab.relays, std::vector<StateObjectRig::Relay> { StateObjectRig::forwarded (pick) })
                << "the second instance takes it as the pick";
        }
    }
}
TEST (TovinRhythmPresetNames, ANameOfAListThatCameBeforeAnInstanceOpenedIsThePickThereAsTheFirstMessageItReads)
{
    // Through the ports: this instance's list reached its port before a second instance opened, and
    // is read here only after that (the messages waited their turn). The musician then picks a
    // listed slot, which the instrument reports by its name alone: the first message the second
    // instance ever reads, byte for byte a name it never received. The pick in both instances.
    for (const auto& slotKind : { patterns, kits })
    {
        for (const int picked : { 0, 5 })
        {
            SCOPED_TRACE (juce::String (slotKind.what) + ", picked " + juce::String (picked));
            NamesRig rig (slotKind);
            rig.musicianPicks (3, "FIRST");
            ASSERT_EQ (rig.listsAsked(), 1);
            for (int slot = 0; slot < slotKind.slots; ++slot)
                rig.state.instrument.sendToHost (rig.listedName (slot));
            ASSERT_TRUE (rig.state.instrument.waitUntilRepliesSent());
            auto& other = rig.state.openAnotherInstance();
            ASSERT_TRUE (pumpMessagesUntil ([] { return !QVT_Midi_Receiver::anyHoldsUndelivered(); }));
            rig.expectListed();
            rig.advance (500);

            const auto pick = rig.listedName (picked);
            rig.state.instrument.sendToHost (pick);
            ASSERT_TRUE (rig.state.instrument.waitUntilRepliesSent());
            ASSERT_TRUE (pumpMessagesUntil ([] { return !QVT_Midi_Receiver::anyHoldsUndelivered(); }));
            rig.expectCurrent (picked, "LISTED " + juce::String (picked));
            EXPECT_EQ (other.tab.relays, std::vector<StateObjectRig::Relay> { StateObjectRig::forwarded (pick) })
                << "the second instance takes it as the pick";
        }
    }
}
TEST (TovinRhythmPresetNames, ANameOfAListReadHereOnlyAfterAnInstanceOpenedIsThePickThere)
{
    // This instance's list came before a second instance opened, but is read here only after it
    // opened (the messages waited their turn): the second instance never reads it. The musician
    // picks another slot, then a listed one, which the instrument reports by its name alone: the
    // pick in both instances, whichever reads each message first.
    for (const auto& slotKind : { patterns, kits })
    {
        for (const auto readHereFirst : { true, false })
        {
            SCOPED_TRACE (juce::String (slotKind.what) + (readHereFirst ? ", read here first" : ", read there first"));
            NamesRig rig (slotKind);
            rig.musicianPicks (3, "FIRST");
            ASSERT_EQ (rig.listsAsked(), 1);
            auto& other = rig.state.openAnotherInstance();
            rig.listsNames();
            rig.advance (500);

            const auto bothRead = [&] (const juce::MidiMessage& message)
            {
                const auto number = QVT_Message_Numbers::next();
                if (readHereFirst)
                    rig.fromInstrument (message, number);
                rig.readThere (other, message, number);
                if (!readHereFirst)
                    rig.fromInstrument (message, number);
            };
            for (const auto& message : rig.pickOf (1, "SECOND"))
                bothRead (message);
            const int picked = 5;
            const auto pick = rig.listedName (picked);
            bothRead (pick);
            rig.expectCurrent (picked, "LISTED " + juce::String (picked));
            ASSERT_FALSE (other.tab.relays.empty());
            EXPECT_EQ (other.tab.relays.back(), StateObjectRig::forwarded (pick)) << "the second instance's pick";
        }
    }
}

TEST (TovinRhythmPresetNames, ANameBothInstancesListsTookIsNoUnreadNameThereAndTheNextLoneNameIsThePick)
{
    // This instance's librarian read a list before the second instance opened; then both ask for
    // the list, the instrument answers both, and this instance reads both lists before the second
    // one does. The second one's own list takes the first of them: the names this instance's list
    // took there too are read there, and the musician's pick half a second on is the pick in both.
    for (const auto& slotKind : { patterns, kits })
    {
        for (const int picked : { 0, 5 })
        {
            SCOPED_TRACE (juce::String (slotKind.what) + ", picked " + juce::String (picked));
            NamesRig rig (slotKind);
            auto& other = rig.listsBeforeASecondInstanceOpens();

            OwedAnswers::Asker hereAgain (*rig.state.handle->getState()->owedAnswers());
            OwedAnswers::Asker otherLibrarian (*other.state->owedAnswers());
            rig.asksForNames (hereAgain);
            rig.asksForNames (otherLibrarian);
            const auto lists = rig.twoLists();
            std::vector<long> numbers;
            for (const auto& name : lists)
                rig.fromInstrument (name, numbers.emplace_back (QVT_Message_Numbers::next()));
            for (size_t i = 0; i < lists.size(); ++i)
                rig.readThere (other, lists[i], numbers[i]);
            rig.advance (500); // past where a copy of the lists may begin

            const auto pick = rig.listedName (picked);
            const auto number = QVT_Message_Numbers::next();
            rig.fromInstrument (pick, number);
            rig.readThere (other, pick, number);
            rig.expectCurrent (picked, "LISTED " + juce::String (picked));
            ASSERT_FALSE (other.tab.relays.empty());
            EXPECT_EQ (other.tab.relays.back(), StateObjectRig::forwarded (pick)) << "the second instance's pick";
        }
    }
}
TEST (TovinRhythmPresetNames, TwoListsAnotherInstanceReadFirstAreReadHereAsItsListsAndTheNextLoneNameIsThePick)
{
    // The second instance asks for the list twice, the instrument answers both, and that instance
    // reads both before this one does: each name is one of its lists' here too, and the musician's
    // pick half a second on is the pick.
    for (const auto& slotKind : { patterns, kits })
    {
        for (const int picked : { 0, 5 })
        {
            SCOPED_TRACE (juce::String (slotKind.what) + ", picked " + juce::String (picked));
            NamesRig rig (slotKind);
            auto& other = rig.state.openAnotherInstance();
            rig.musicianPicks (3, "FIRST");
            rig.listsNames();
            rig.advance (500);

            OwedAnswers::Asker otherLibrarian (*other.state->owedAnswers());
            rig.asksForNames (otherLibrarian);
            rig.asksForNames (otherLibrarian);
            const auto lists = rig.twoLists();
            std::vector<long> numbers;
            for (const auto& name : lists)
                rig.readThere (other, name, numbers.emplace_back (QVT_Message_Numbers::next()));
            for (size_t i = 0; i < lists.size(); ++i)
                rig.fromInstrument (lists[i], numbers[i]);
            rig.expectCurrent (3, "FIRST");
            rig.advance (500); // past where a copy of the lists may begin

            rig.fromInstrument (rig.listedName (picked));
            rig.expectCurrent (picked, "LISTED " + juce::String (picked));
        }
    }
}
TEST (TovinRhythmPresetNames, AListAskedOnReadingALonePickIsNoListOfThatPickWhereItIsReadAfter)
{
    // The musician picks slot 0 by its name alone. Whichever instance reads it first asks for the
    // names at once (this one's librarian is short of them; there, a librarian like it), and that
    // list awaits slot 0 when the other instance reads the same message: it came before the list
    // was asked, so it is the pick in both, in either reading order.
    for (const auto& slotKind : { patterns, kits })
    {
        for (const auto readHereFirst : { true, false })
        {
            SCOPED_TRACE (juce::String (slotKind.what) + (readHereFirst ? ", read here first" : ", read there first"));
            NamesRig rig (slotKind);
            auto& other = rig.state.openAnotherInstance();
            OwedAnswers::Asker otherLibrarian (*other.state->owedAnswers());
            rig.advance (500);

            const auto pick = SimulatedDumps::rhythmName (slotKind.nameType, 0, "PICKED");
            const auto number = QVT_Message_Numbers::next();
            const auto readThere = [&]
            {
                rig.readThere (other, pick, number);
                rig.asksForNames (otherLibrarian);
            };
            if (!readHereFirst)
                readThere();
            rig.fromInstrument (pick, number);
            EXPECT_EQ (rig.listsAsked(), 1) << "short of names, the librarian asks for them";
            if (readHereFirst)
                readThere();

            rig.expectCurrent (0, "PICKED");
            EXPECT_EQ (other.tab.relays, std::vector<StateObjectRig::Relay> { StateObjectRig::forwarded (pick) })
                << "the second instance takes it as the pick";

            // Both lists then come whole, each instance reading them in the same order: no pick.
            for (int list = 0; list < 2; ++list)
            {
                for (int slot = 0; slot < slotKind.slots; ++slot)
                {
                    const auto number = QVT_Message_Numbers::next();
                    rig.fromInstrument (rig.listedName (slot), number);
                    rig.readThere (other, rig.listedName (slot), number);
                }
            }
            rig.expectListed();
            rig.expectCurrent (0, "PICKED");
            for (int slot = 0; slot < slotKind.slots; ++slot)
                EXPECT_EQ (std::count (other.tab.relays.begin(), other.tab.relays.end(),
                                       StateObjectRig::forwarded (rig.listedName (slot))),
                           0)
                    << "the lists' name of " << slot << " is no pick there";
        }
    }
}
} // namespace RhythmNameLists
