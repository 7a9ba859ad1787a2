// The modulation matrix pages of the four models on their real frames: what each edit sends,
// the refusals and warnings with their 2000 ms on the driven clock, and what the instrument's
// messages set without anything going back.

#include "ModulationPageRig.h"
#include "support/LogCapture.h"

#include <map>
#include <random>
#include <tuple>

using namespace ModulationTest;

namespace
{
int idOf (const std::vector<ModRoutingTable::Option>& options, const juce::String& text)
{
    for (const auto& option : options)
        if (text == option.text)
            return option.itemId;
    ADD_FAILURE() << "no option " << text;
    return 0;
}

struct MatrixRig : ModulationPageRig
{
    using ModulationPageRig::ModulationPageRig;

    ZelkaDravikModPage& page = matrix();
    const ModRoutingTable& table = page.getRoutingTable();

    int source (const char* text) const { return idOf (table.getSources(), text); }
    int destination (const char* text) const { return idOf (table.getDestinations(), text); }
    int sourceWire (const char* text) const { return table.sourceWireValue (source (text)); }
    int destinationWire (const char* text) const { return table.destinationWireValue (destination (text)); }

    void chooseSource (int slot, const char* text)
    {
        page.getSourceMenu (slot).setSelectedId (source (text), juce::sendNotificationSync);
    }
    void chooseDestination (int slot, const char* text)
    {
        page.getDestinationMenu (slot).setSelectedId (destination (text), juce::sendNotificationSync);
    }
    void receive (const juce::MidiMessage& message) { page.setUiVal (message, 3); }
    void receiveNrpn (int msb, int lsb, int dataMsb, int dataLsb)
    {
        for (const auto& message : nrpn (msb, lsb, dataLsb, dataMsb))
            receive (message);
    }
    /** The instrument reports slot `slot` routing `from` to `to`. */
    void receiveRoute (int slot, const char* from, const char* to)
    {
        receive (cc (100 + slot, sourceWire (from)));
        receive (cc (108 + slot, to[0] == '-' ? table.getNoDestination().row : destinationWire (to)));
    }
    bool errorShows (const juce::String& text) const
    {
        return page.getErrorLabel().isVisible() && page.getErrorLabel().getText() == text;
    }
};

class EveryMatrix : public testing::TestWithParam<int>
{
};

const juce::String duplicate ("DUPLICATE MODULATION ASSIGNMENT");
} // namespace

TEST_P (EveryMatrix, EditsSendTheSlotControllersDepthsAndSwitchesOfTheModel)
{
    MatrixRig rig (GetParam());
    rig.handle.midiChannel = 5;
    auto& page = rig.page;

    rig.chooseSource (2, "LFO-1");
    rig.chooseDestination (2, "Reso");
    rig.chooseDestination (2, "-");
    page.getDepthKnob (2).setValue (-63.0, juce::sendNotificationSync);
    page.getDepthKnob (2).setValue (0.0, juce::sendNotificationSync);
    page.getDepthKnob (2).setValue (64.0, juce::sendNotificationSync);
    page.getSlotButton (2).setToggleState (false, juce::sendNotificationSync);
    page.getSlotButton (2).setToggleState (true, juce::sendNotificationSync);
    page.getPresetKnob (0).setValue (-63.0, juce::sendNotificationSync);
    page.getPresetKnob (1).setValue (127.0, juce::sendNotificationSync);
    page.getPresetKnob (2).setValue (64.0, juce::sendNotificationSync);
    rig.chooseSource (2, "-");

    const auto noDestination =
        std::map<int, int> { { zelka8, 127 }, { dravik8, 55 }, { dravik5S, 41 }, { zelka5S, 42 } };
    const auto reso = std::map<int, int> { { zelka8, 13 }, { dravik8, 17 }, { dravik5S, 14 }, { zelka5S, 14 } };
    const auto expected = joined ({
        { ccBytes (102, 0, 5), ccBytes (110, reso.at (rig.modelId), 5),
          ccBytes (110, noDestination.at (rig.modelId), 5) },
        { ccBytes (90, 0, 5), ccBytes (90, 63, 5), ccBytes (90, 127, 5) },
        nrpnBytes (32, 0, 0x00, 2, 5),
        nrpnBytes (32, 0, 0x7f, 2, 5),
        nrpnBytes (32, 13, 0, 0, 5),
        nrpnBytes (32, 13, 127, 1, 5),
        nrpnBytes (32, 13, 127, 2, 5),
        { ccBytes (102, 127, 5) },
    });
    const auto sent = rig.takeSent();
    EXPECT_EQ (sent, expected) << describe (sent);

    // No source: the destination menu shows the slot's number, greyed, and the depth is off.
    EXPECT_EQ (page.getDestinationMenu (2).getText(), "3");
    EXPECT_FALSE (page.getDestinationMenu (2).isEnabled());
    EXPECT_FALSE (page.getDepthKnob (2).isEnabled());
}

TEST_P (EveryMatrix, ADuplicateRouteIsRefusedAndShownForTwoSecondsAfterTheLastError)
{
    MatrixRig rig (GetParam());
    auto& page = rig.page;
    rig.receiveRoute (2, "LFO-2", "Cutoff");
    rig.receiveRoute (5, "LFO-1", "Cutoff");
    ASSERT_TRUE (rig.takeSent().empty());

    // Slot 5 to LFO-2, the route slot 2 has: back to LFO-1, the message over the page, nothing sent.
    rig.chooseSource (5, "LFO-2");
    EXPECT_EQ (page.getSourceMenu (5).getSelectedId(), rig.source ("LFO-1"));
    EXPECT_TRUE (rig.errorShows (duplicate));

    // A source refused once its destination, out of the new source's reach, fell to "-": the slot
    // is left as the instrument has it, route and menu.
    rig.receiveRoute (0, "LFO-1", "-");
    rig.receiveRoute (4, "AftT", "LFO1-Depth");
    rig.chooseSource (4, "LFO-1");
    EXPECT_EQ (page.getSourceMenu (4).getSelectedId(), rig.source ("AftT"));
    EXPECT_EQ (page.getDestinationMenu (4).getSelectedId(), rig.destination ("LFO1-Depth"));
    EXPECT_TRUE (page.getDestinationMenu (4).isItemEnabled (rig.destination ("LFO1-Depth")));

    // The same destination chosen in a slot with the same source.
    rig.receiveRoute (1, "LFO-2", "Reso");
    rig.rig.clock.advance (1500);
    rig.chooseDestination (1, "Cutoff");
    EXPECT_EQ (page.getDestinationMenu (1).getSelectedId(), rig.destination ("Reso"));
    EXPECT_TRUE (rig.takeSent().empty());

    // The second refusal restarted the 2000 ms.
    rig.rig.clock.advance (1999);
    EXPECT_TRUE (rig.errorShows (duplicate));
    rig.rig.clock.advance (1);
    EXPECT_FALSE (page.getErrorLabel().isVisible());
    EXPECT_EQ (page.getErrorLabel().getText(), "");

    // Two slots on one source with both destinations "-" are duplicates; "-" never is.
    rig.chooseSource (6, "MEG");
    rig.chooseSource (7, "MEG");
    EXPECT_TRUE (rig.errorShows (duplicate));
    rig.chooseSource (3, "-");
    rig.chooseSource (4, "-");
    EXPECT_EQ (rig.takeSent(),
               (Messages { ccBytes (106, rig.sourceWire ("MEG")), ccBytes (103, 127), ccBytes (104, 127) }));
    // Slot 7 remembered no source: it is reset.
    EXPECT_EQ (page.getSourceMenu (7).getSelectedId(), rig.table.getNoSource().itemId);
}

TEST_P (EveryMatrix, ASourceRebuildsItsDestinationsAndAReceivedOneIsNeverSentBack)
{
    MatrixRig rig (GetParam());
    auto& page = rig.page;

    // A destination the new source may not reach becomes "-" on screen, silently.
    rig.receiveRoute (0, "X+", "LFO1-Rate");
    rig.chooseSource (0, "LFO-2");
    EXPECT_EQ (page.getDestinationMenu (0).getSelectedId(), rig.table.getNoDestination().itemId);
    EXPECT_EQ (rig.takeSent(), (Messages { ccBytes (100, rig.sourceWire ("LFO-2")) }));

    // The menu follows the routing table of the model.
    const auto menuHolds = [&] (const char* text)
    { return page.getDestinationMenu (0).indexOfItemId (rig.destination (text)) >= 0; };
    EXPECT_FALSE (menuHolds ("LFO2-Depth"));
    EXPECT_TRUE (menuHolds ("Reso"));

    // A depth for a slot without any source yet is ignored; with one it is shown.
    rig.receive (cc (91, 10));
    EXPECT_EQ (page.getDepthKnob (3).getValue(), 0.0);
    rig.receive (cc (88, 10));
    EXPECT_EQ (page.getDepthKnob (0).getValue(), -53.0);

    // A reset from the instrument zeroes the depth but keeps the remembered source, to which a
    // later refused choice returns.
    rig.receiveRoute (1, "LFO-1", "-");
    rig.receive (cc (100, 127));
    EXPECT_EQ (page.getDepthKnob (0).getValue(), 0.0);
    EXPECT_EQ (page.getDestinationMenu (0).getText(), "1");
    rig.chooseSource (0, "LFO-1");
    EXPECT_EQ (page.getSourceMenu (0).getSelectedId(), rig.source ("LFO-2"));
    EXPECT_TRUE (rig.errorShows (duplicate));

    // A destination 127 changes nothing.
    rig.receive (cc (109, 127));
    EXPECT_EQ (page.getDestinationMenu (1).getSelectedId(), rig.table.getNoDestination().itemId);
    EXPECT_TRUE (rig.takeSent().empty());
}

TEST_P (EveryMatrix, AfterAResetADestinationReadsNoPermissionAndASourceOutsideTheTableShowsNone)
{
    MatrixRig rig (GetParam());
    auto& page = rig.page;
    const auto rows = rig.table.getNumDestinationRows();

    // The source menu shows "-" after the reset: no column to read, so no preset-only warning.
    rig.receive (cc (100, rig.sourceWire ("Note")));
    rig.receive (cc (100, 127));
    rig.receive (cc (108, rig.destinationWire ("Cutoff")));
    EXPECT_FALSE (page.getErrorLabel().isVisible());

    // Destinations the table does not cover change nothing.
    rig.receiveRoute (4, "AftT", "Reso");
    rig.receive (cc (92, 100));
    rig.receive (cc (112, rows));
    rig.receive (cc (112, 126));
    EXPECT_EQ (page.getSourceMenu (4).getSelectedId(), rig.source ("AftT"));
    EXPECT_EQ (page.getDestinationMenu (4).getSelectedId(), rig.destination ("Reso"));
    EXPECT_FALSE (page.getErrorLabel().isVisible());

    // A source it does not cover shows no source, as "-" does, and not the last patch's route and
    // depth: a patch shows the same whatever patch came before it.
    rig.receive (cc (104, rig.table.getNumSourceColumns()));
    EXPECT_EQ (page.getSourceMenu (4).getSelectedId(), rig.table.getNoSource().itemId);
    EXPECT_FALSE (page.getDestinationMenu (4).isEnabled());
    EXPECT_EQ (page.getDepthKnob (4).getValue(), 0.0);
    rig.receive (cc (92, 70));
    EXPECT_EQ (page.getDepthKnob (4).getValue(), 7.0);
    EXPECT_TRUE (rig.takeSent().empty());
}

TEST_P (EveryMatrix, TheInstrumentsSwitchesDepthsAndErrorsSetThePageSilently)
{
    MatrixRig rig (GetParam());
    auto& page = rig.page;

    rig.receiveNrpn (32, 0, 3, 0x00);
    rig.receiveNrpn (32, 0, 4, 0x00);
    rig.receiveNrpn (32, 0, 4, 0x7f);
    rig.receiveNrpn (32, 0, 9, 0x00); // no such switch
    rig.receiveNrpn (32, 13, 2, 70);
    rig.receiveNrpn (32, 13, 3, 100);
    rig.receiveNrpn (32, 13, 4, 10); // no such assignment
    EXPECT_FALSE (page.getSlotButton (3).getToggleState());
    EXPECT_TRUE (page.getSlotButton (4).getToggleState());
    EXPECT_EQ (page.getPresetKnob (2).getValue(), 7.0);
    EXPECT_EQ (page.getPresetKnob (3).getValue(), 100.0);

    // A 7-bit value names no slot.
    for (const auto& message : { cc (99, 32), cc (98, 0), cc (6, 5) })
        rig.receive (message);
    EXPECT_TRUE (page.getSlotButton (5).getToggleState());

    page.enableAllSlots();
    for (int slot = 0; slot < ZelkaDravikModPage::numSlots; ++slot)
        EXPECT_TRUE (page.getSlotButton (slot).getToggleState()) << slot;

    struct ErrorCase
    {
        int code;
        const char* text;
    };
    for (const auto& c :
         { ErrorCase { 5, "MOD ERROR" }, ErrorCase { 1, "INVALID MODULATION ASSIGNMENT" },
           ErrorCase { 0, "DUPLICATE MODULATION ASSIGNMENT" }, ErrorCase { 64, "DUPLICATE MODULATION ASSIGNMENT" } })
    {
        rig.receive (cc (99, 32));
        rig.receive (cc (98, 1));
        rig.receive (cc (6, c.code));
        EXPECT_TRUE (rig.errorShows (c.text)) << c.code;
    }
    rig.rig.clock.advance (2000);
    EXPECT_FALSE (page.getErrorLabel().isVisible());

    // An earlier message timed out: a code of its own shows the empty label.
    rig.receiveNrpn (32, 1, 0, 7);
    EXPECT_TRUE (rig.errorShows (""));
    EXPECT_TRUE (rig.takeSent().empty());
}

TEST_P (EveryMatrix, TheSourceControllers100And101AlsoSelectARegisteredParameterWhichOnlyLogs)
{
    MatrixRig rig (GetParam());
    LogCapture log;

    rig.receiveNrpn (32, 0, 2, 0x00);
    rig.receive (cc (101, rig.sourceWire ("Velo")));
    rig.receive (cc (100, rig.sourceWire ("MEG")));
    rig.receive (cc (6, 3));

    EXPECT_TRUE (log.contains ("NOT VALID NRPN"));
    EXPECT_FALSE (rig.page.getSlotButton (2).getToggleState());
    EXPECT_TRUE (rig.page.getSlotButton (3).getToggleState());
    EXPECT_TRUE (rig.takeSent().empty());
}

TEST_P (EveryMatrix, EveryDestinationMenuListsWhatItsShownSourceReachesWhateverCameBefore)
{
    // Routes received and chosen at random, refused duplicates among them: after each, every
    // slot given a source holds in its destination menu what the table gives the source its menu
    // shows (the slot number alone, greyed, for none), as a menu built afresh would.
    MatrixRig rig (GetParam());
    auto& page = rig.page;
    const auto& sources = rig.table.getSources();

    const auto describeMenu = [] (const juce::ComboBox& menu)
    {
        std::vector<std::tuple<int, juce::String, bool>> items;
        for (int index = 0; index < menu.getNumItems(); ++index)
            items.emplace_back (menu.getItemId (index), menu.getItemText (index),
                                menu.isItemEnabled (menu.getItemId (index)));
        return items;
    };
    const auto freshMenu = [&] (int slot)
    {
        std::vector<std::tuple<int, juce::String, bool>> items;
        if (!page.getDestinationMenu (slot).isEnabled())
            items.emplace_back (rig.table.getNoDestination().itemId, juce::String (slot + 1), true);
        else
            for (const auto& entry :
                 rig.table.destinationMenuFor (rig.table.sourceWireValue (page.getSourceMenu (slot).getSelectedId())))
                items.emplace_back (entry.option->itemId, entry.option->text, entry.enabled);
        return items;
    };

    for (const auto seed : { 1u, 2u, 3u, 4u })
    {
        std::mt19937 random (seed);
        const auto below = [&] (int n) { return (int) (random() % (unsigned) n); };
        std::array<bool, ZelkaDravikModPage::numSlots> given {};

        for (int step = 0; step < 200; ++step)
        {
            const auto slot = below (ZelkaDravikModPage::numSlots);
            auto& destinations = page.getDestinationMenu (slot);
            switch (below (4))
            {
                case 0:
                    rig.receive (cc (100 + slot, below (128)));
                    given[(size_t) slot] = true;
                    break;
                case 1:
                    rig.receive (cc (108 + slot, below (rig.table.getNumDestinationRows())));
                    break;
                case 2:
                    page.getSourceMenu (slot).setSelectedId (sources[(size_t) below ((int) sources.size())].itemId,
                                                             juce::sendNotificationSync);
                    given[(size_t) slot] = true;
                    break;
                default:
                    if (destinations.isEnabled() && destinations.getNumItems() > 0)
                        destinations.setSelectedId (destinations.getItemId (below (destinations.getNumItems())),
                                                    juce::sendNotificationSync);
            }

            for (int each = 0; each < ZelkaDravikModPage::numSlots; ++each)
                if (given[(size_t) each])
                    ASSERT_EQ (describeMenu (page.getDestinationMenu (each)), freshMenu (each))
                        << "seed " << seed << ", step " << step << ", slot " << each;
        }
    }
}

INSTANTIATE_TEST_SUITE_P (ModMatrix, EveryMatrix, testing::ValuesIn (allModels),
                          [] (const auto& model) { return std::string (nameOf (model.param)); });

TEST (ModMatrix, APresetOnlyRouteFromTheInstrumentIsShownWithAWarningOnThe8Models)
{
    struct Case
    {
        int modelId;
        const char* source;
        const char* destination;
        bool warns;
    };
    for (const auto& c : { Case { zelka8, "Note", "Cutoff", true }, Case { dravik8, "Velo", "AEG-Depth", true },
                           Case { zelka8, "Y+", "LFO1-Depth", true }, Case { zelka8, "LFO-1", "Cutoff", false },
                           Case { zelka5S, "Note", "Cutoff", false }, Case { dravik5S, "AftT", "Cutoff", false } })
    {
        MatrixRig rig (c.modelId);
        rig.receiveRoute (6, c.source, c.destination);
        EXPECT_EQ (rig.errorShows ("PLEASE USE THE PRESET MOD ASSIGNMENTS"), c.warns) << c.source << c.destination;
        // Offered greyed, or not offered: the destination is kept all the same.
        if (c.warns)
        {
            EXPECT_EQ (rig.page.getDestinationMenu (6).getSelectedId(), rig.destination (c.destination));
        }
        EXPECT_TRUE (rig.takeSent().empty());
    }
}

TEST (ModMatrix, TheZelka8ListsEveryDestinationAtStartTheOthersNone)
{
    for (const auto modelId : allModels)
    {
        MatrixRig rig (modelId);
        EXPECT_EQ (rig.page.getDestinationMenu (0).getNumItems(), modelId == zelka8 ? 54 : 0) << nameOf (modelId);
        EXPECT_EQ (rig.page.getSourceMenu (0).getSelectedId(), 0);
        EXPECT_TRUE (rig.page.getSlotButton (0).getToggleState());
    }
}

TEST (ModMatrix, TheFiveSPagesFollowTheirTwinsPermissionExceptions)
{
    for (const auto modelId : { zelka5S, dravik5S })
    {
        MatrixRig rig (modelId);
        rig.chooseSource (0, "Velo");
        const auto holds = [&] (const char* text)
        { return rig.page.getDestinationMenu (0).indexOfItemId (rig.destination (text)) >= 0; };
        EXPECT_EQ (holds ("AEG-Release"), modelId == dravik5S);
        EXPECT_EQ (holds ("AEG-Depth"), modelId == zelka5S);
        rig.chooseSource (1, "Y+");
        EXPECT_EQ (rig.page.getDestinationMenu (1).indexOfItemId (rig.destination ("LFO1-Depth")), -1);
    }
}

TEST (ModMatrix, TheZelka5SHearsItsNrpnsTwiceAndEndsAsAfterOne)
{
    // The Zelka 5S frame hands the page the raw controllers and the regenerated NRPN.
    for (const auto modelId : { zelka5S, dravik5S })
    {
        ModulationPageRig rig (modelId);
        auto& page = rig.matrix();
        for (const auto& message : nrpn (32, 0, 0x00, 3))
            rig.fromInstrument (message);
        for (const auto& message : nrpn (32, 13, 13, 0))
            rig.fromInstrument (message);
        EXPECT_FALSE (page.getSlotButton (3).getToggleState()) << nameOf (modelId);
        EXPECT_EQ (page.getPresetKnob (0).getValue(), -50.0) << nameOf (modelId);
        EXPECT_TRUE (rig.takeSent().empty()) << nameOf (modelId);
    }
}
