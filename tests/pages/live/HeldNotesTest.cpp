// A note held on a page's key or pad ends when the page goes away before the release: each row
// opens a model's real tab on a running device with its simulated instrument, holds a note as the
// user does, closes the tab with the note still held and reads what the instrument received.

#include "editor/tabs/Velto_Device_Tabs.h"
#include "frames/TovinSynthFrame.h"
#include "frames/TovinWendraFrames.h"
#include "frames/ZelkaDravikFrames.h"
#include "instruments/legacy/Legacy_Velto_Device_Factory.h"
#include "instruments/legacy/Velto_Device_Legacy.h"
#include "pages/live/TovinSynth2LiveSection.h"
#include "pages/live/TovinSynthKeybSection.h"
#include "pages/live/TovinSynthLiveSection.h"
#include "pages/live/WendraLiveSection.h"
#include "pages/live/ZelkaDravikLivePages.h"
#include "presets/tovin_synth/TovinSynthPresetSection.h"
#include "support/ManagerRig.h"
#include "support/MessagePump.h"
#include "support/gui/MouseEvents.h"
#include "support/gui/OnScreen.h"
#include "support/gui/PluginEditorRig.h"

#include <map>

namespace
{
using Control = TovinWendraFrame::Control;

template <typename Tab>
Tab& as (Velto_Tab& tab)
{
    return static_cast<Tab&> (tab);
}

/** A press on `target` as the mouse makes it, handed to `page`, which listens to its pads. */
void pressOn (juce::Component& page, juce::Component& target)
{
    page.mouseDown (mouseEventAt (target, target.getLocalBounds().getCentre().toFloat()));
}

struct HeldNoteRow
{
    const char* page;
    int modelId;
    std::function<std::unique_ptr<Velto_Tab> (MidiDevice&, juce::ValueTree, QVT_Velto_Device_Manager&)> makeTab;
    /** Holds the note; the tab is open and laid out. */
    std::function<void (Velto_Tab&)> hold;
    int note;
};

void PrintTo (const HeldNoteRow& row, std::ostream* out) { *out << row.page; }

std::string rowName (const testing::TestParamInfo<HeldNoteRow>& row)
{
    const auto name = juce::String (row.param.page).replaceCharacter ('.', ' ');
    return juce::StringArray::fromTokens (name, false).joinIntoString ("_").toStdString();
}

template <typename Tab>
auto tabOf()
{
    return [] (MidiDevice& device, juce::ValueTree tree, QVT_Velto_Device_Manager&)
    { return std::unique_ptr<Velto_Tab> (std::make_unique<Tab> (device, tree)); };
}

template <typename Tab, typename Page>
auto wendraKey (int note)
{
    return [note] (Velto_Tab& tab)
    { as<Tab> (tab).getFrame()->template get<Page> (Control::livePage).getKeyboardState().noteOn (1, note, 1.0f); };
}

const std::vector<HeldNoteRow>& heldNoteRows()
{
    static const std::vector<HeldNoteRow> rows {
        { "Tovin synthesizer keyboard pad", 100, tabOf<Velto_TS1_Tab_Legacy>(),
          [] (Velto_Tab& tab)
          {
              auto& page = as<Velto_TS1_Tab_Legacy> (tab).getFrame()->getKeyboardPage();
              pressOn (page, page.getPad (0));
          },
          48 },
        { "Tovin synthesizer test pad", 100, tabOf<Velto_TS1_Tab_Legacy>(),
          [] (Velto_Tab& tab)
          {
              auto& page = as<Velto_TS1_Tab_Legacy> (tab).getFrame()->getPresetPage();
              pressOn (page, page.getTestPad());
          },
          48 },
        { "Tovin synthesizer live keys", 100, tabOf<Velto_TS1_Tab_Legacy>(),
          [] (Velto_Tab& tab)
          { as<Velto_TS1_Tab_Legacy> (tab).getFrame()->getLivePage().getKeyboardState().noteOn (1, 62, 1.0f); },
          62 },
        { "Tovin synthesizer 2.0 live keys", 104, tabOf<Velto_TS2_Tab_Legacy>(),
          wendraKey<Velto_TS2_Tab_Legacy, TovinSynth2LiveSection> (64), 64 },
        { "Wendra live keys", 120, tabOf<Velto_Wendra_Tab_Legacy>(),
          wendraKey<Velto_Wendra_Tab_Legacy, WendraLiveSection> (65), 65 },
        { "Zelka live keys", 24, tabOf<Velto_Z8_Tab_Legacy>(),
          [] (Velto_Tab& tab)
          {
              auto* page = as<Velto_Z8_Tab_Legacy> (tab).getFrame()->getPage (ZelkaDravikFrameTables::Role::live);
              dynamic_cast<ZelkaDravikLivePage&> (*page).getKeyboardState().noteOn (1, 67, 1.0f);
          },
          67 },
        { "Tovin rhythm pattern pad", 102,
          [] (MidiDevice& device, juce::ValueTree tree, QVT_Velto_Device_Manager& manager)
          {
              return std::unique_ptr<Velto_Tab> (
                  std::make_unique<Velto_TR1_Tab_Legacy> (device, tree, manager.getAudioDeviceManager()));
          },
          [] (Velto_Tab& tab)
          {
              auto& page = as<Velto_TR1_Tab_Legacy> (tab).getFrame()->getPages().pattern;
              pressOn (page, page.getPad (2));
          },
          38 },
    };
    return rows;
}

/** Whether the last note message for `note` the instrument received is, or soon becomes, a note-on
    (`on`) or a note-off. */
bool lastNoteBecomes (const SimulatedInstrument& instrument, int note, bool on)
{
    return pumpMessagesUntil (
        [&]
        {
            std::optional<juce::MidiMessage> last;
            for (const auto& received : instrument.getReceived())
                if (received.message.isNoteOnOrOff() && received.message.getNoteNumber() == note)
                    last = received.message;
            return last && last->isNoteOn() == on;
        });
}
} // namespace

/** A model's tab on a running device of a device manager, with its instrument. */
struct HeldNotesOnTab : ManagerRig
{
    HeldNotesOnTab() { manager->setFactory (std::make_unique<Legacy_Velto_Device_Factory> (rig.context())); }

    void open (const HeldNoteRow& row)
    {
        instrument = plugIn (row.modelId);
        ASSERT_TRUE (scanUntilRunning (*manager, 1));
        auto& device = *manager->getDevices().back();
        tab = row.makeTab (*Velto_Device_Legacy::findMidiDevice (device), device.getState(), *manager);
        tab->setSize (1440, 810);
        tab->updateVisibility();
        pumpPendingMessages();
    }

    std::unique_ptr<QVT_Velto_Device_Manager> manager = makeManager();
    std::unique_ptr<SimulatedInstrument> instrument;
    std::unique_ptr<Velto_Tab> tab;
};

struct HeldNotesOnPages : HeldNotesOnTab, testing::WithParamInterface<HeldNoteRow>
{
};

TEST_P (HeldNotesOnPages, EndWhenTheTabClosesWithTheNoteHeld)
{
    const auto& row = GetParam();
    ASSERT_NO_FATAL_FAILURE (open (row));

    row.hold (*tab);
    ASSERT_TRUE (lastNoteBecomes (*instrument, row.note, true)) << "the note sounds";

    tab.reset();
    EXPECT_TRUE (lastNoteBecomes (*instrument, row.note, false)) << "the note ends";
}

INSTANTIATE_TEST_SUITE_P (Pages, HeldNotesOnPages, testing::ValuesIn (heldNoteRows()), rowName);

// The framework hands the release to the key that took the press, shown or not: a live page closed
// while its key is held still ends the note when the button comes up.
TEST_F (HeldNotesOnTab, EndWhenTheButtonComesUpOnAPageClosedMeanwhile)
{
    ASSERT_NO_FATAL_FAILURE (open (heldNoteRows().front()));
    auto& frame = *as<Velto_TS1_Tab_Legacy> (*tab).getFrame();
    frame.getLiveButton().triggerClick();
    pumpPendingMessages();
    auto& keyboard = frame.getLivePage().getKeyboard();
    OnScreen screen (*tab);
    ASSERT_TRUE (keyboard.isShowing());
    const auto at = tab->getLocalPoint (&keyboard, keyboard.getLocalBounds().getCentre());
    ASSERT_EQ (tab->getComponentAt (at), &keyboard);
    const auto note = keyboard.getNoteAndVelocityAtPosition (keyboard.getLocalBounds().getCentre().toFloat()).note;
    screen.press (at);
    ASSERT_TRUE (lastNoteBecomes (*instrument, note, true)) << "the note sounds";

    frame.closeLivePage();
    screen.release (at);
    EXPECT_TRUE (lastNoteBecomes (*instrument, note, false)) << "the note ends";
}

namespace
{
/** Whether every note-on of `note` the instrument received is, or soon is, followed by a note-off
    on its own channel. */
bool everyNoteOnEnds (const SimulatedInstrument& instrument, int note)
{
    return pumpMessagesUntil (
        [&]
        {
            std::map<int, bool> sounding; // by channel
            for (const auto& received : instrument.getReceived())
                if (received.message.isNoteOnOrOff() && received.message.getNoteNumber() == note)
                    sounding[received.message.getChannel()] = received.message.isNoteOn();
            return std::none_of (sounding.begin(), sounding.end(), [] (const auto& c) { return c.second; });
        });
}

/** A model's live keys. */
struct LiveKeysRow
{
    const char* page;
    int modelId;
    std::function<std::unique_ptr<Velto_Tab> (MidiDevice&, juce::ValueTree, QVT_Velto_Device_Manager&)> makeTab;
    std::function<juce::MidiKeyboardState&(Velto_Tab&)> keys;
};

void PrintTo (const LiveKeysRow& row, std::ostream* out) { *out << row.page; }

const LiveKeysRow liveKeysRows[] {
    { "Wendra", 120, tabOf<Velto_Wendra_Tab_Legacy>(),
      [] (Velto_Tab& tab) -> juce::MidiKeyboardState&
      {
          return as<Velto_Wendra_Tab_Legacy> (tab)
              .getFrame()
              ->get<WendraLiveSection> (Control::livePage)
              .getKeyboardState();
      } },
    { "Zelka", 24, tabOf<Velto_Z8_Tab_Legacy>(),
      [] (Velto_Tab& tab) -> juce::MidiKeyboardState&
      {
          auto* page = as<Velto_Z8_Tab_Legacy> (tab).getFrame()->getPage (ZelkaDravikFrameTables::Role::live);
          return dynamic_cast<ZelkaDravikLivePage&> (*page).getKeyboardState();
      } },
};

} // namespace

struct HeldNotesWhileMpeSwitches : HeldNotesOnTab, testing::WithParamInterface<LiveKeysRow>
{
};

// A key held while the instrument's MPE is switched on (from the settings page, or by another
// editor of the same instrument): the page's playing channel is then the MPE master channel, but
// the release ends the note on the channel it sounds on.
TEST_P (HeldNotesWhileMpeSwitches, EndOnTheChannelTheyStartedOn)
{
    const auto& row = GetParam();
    ASSERT_NO_FATAL_FAILURE (open ({ row.page, row.modelId, row.makeTab, {}, 60 }));
    auto& device = *Velto_Device_Legacy::findMidiDevice (*manager->getDevices().back());
    auto& keys = row.keys (*tab);

    keys.noteOn (1, 60, 1.0f);
    ASSERT_TRUE (lastNoteBecomes (*instrument, 60, true)) << "the note sounds";
    device.setMpe (true, 5, 4);
    keys.noteOff (1, 60, 0.5f);
    EXPECT_TRUE (everyNoteOnEnds (*instrument, 60)) << "the note ends where it sounds";
}

INSTANTIATE_TEST_SUITE_P (LivePages, HeldNotesWhileMpeSwitches, testing::ValuesIn (liveKeysRows),
                          [] (const testing::TestParamInfo<LiveKeysRow>& row) { return std::string (row.param.page); });

TEST (HeldNotesInPlugin, EndWhenTheHostClosesTheEditor)
{
    PluginEditorRig plugin;
    ASSERT_TRUE (plugin.start (100));
    auto& page = plugin.frame<TovinSynthSection>().getKeyboardPage();
    pressOn (page, page.getPad (0));
    ASSERT_TRUE (lastNoteBecomes (*plugin.instrument, 48, true)) << "the note sounds";

    plugin.closeEditor();
    EXPECT_TRUE (lastNoteBecomes (*plugin.instrument, 48, false)) << "the note ends";
}
