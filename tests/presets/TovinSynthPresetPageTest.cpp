// The first Tovin synthesizer's preset page in its frame, on a legacy device with its simulated
// instrument: the messages of each choice and command, the name reports in their order, storing,
// sending a local bank to the instrument and fetching the instrument's presets into a local bank,
// local-only mode, the lists and the four layouts.

#include "app/popups/PopupTestSupport.h"
#include "app/popups/QVT_Info_Popup.h"
#include "instruments/decoding/QVT_Tovin_Synth_Patch_Table.h"
#include "library/device/LocalPatchManager.h"
#include "pages/live/TovinSynthLiveSection.h"
#include "presets/tovin_synth/TovinSynthPresetSection.h"
#include "presets/tovin_synth/device/TovinSynthPresetMessages.h"
#include "support/LogCapture.h"
#include "support/gui/ControlGestures.h"
#include "support/gui/MouseEvents.h"
#include "support/gui/Pictures.h"
#include "support/gui/SmallScreen.h"
#include "support/gui/TovinSynthRig.h"
#include "support/models/SimulatedWendraTovinDumps.h"

using Sent = RecordingTovinSynthFrame::Sent;
using MessageBytes = std::vector<std::vector<int>>;
namespace Presets = SimulatedTovinSynthPresets;

namespace
{
constexpr int presetSource = 128;

std::vector<int> sysEx (std::initializer_list<int> body)
{
    std::vector<int> bytes { 0xF0, 0x00, 0x51, 0x56, 100 };
    bytes.insert (bytes.end(), body);
    bytes.push_back (0xF7);
    return bytes;
}

std::vector<int> store (int slot, const std::string& name)
{
    auto bytes = sysEx ({ 0x08, 0x01, slot });
    bytes.pop_back();
    for (size_t i = 0; i < 16; ++i)
        bytes.push_back (i < name.size() ? name[i] : 0);
    bytes.push_back (0xF7);
    return bytes;
}

const auto choiceFlash = sysEx ({ 0x06, 0x06, 0x20 });

std::vector<int> valuesOf (const juce::Array<juce::int16>& values) { return { values.begin(), values.end() }; }
} // namespace

/** The page over a silent instrument: nothing answers but what a test sends itself. */
struct TovinSynthPresets : testing::Test, TovinSynthRig
{
    explicit TovinSynthPresets (bool withPresets = false, Presets::Faults faults = {})
        : TovinSynthRig (withPresets, std::move (faults))
    {
        library->loadPatchFile();
    }

    void openList() { clickOn (page.getPresetButton()); }

    /** Whether the instrument has received `times` program changes to `preset`. A question reaches
        it through the output's own thread, some time after the click or answer that asked it (a
        fetch asks for a preset only once it has taken the one before); a hold of its replies begun
        from it catches nothing until then. */
    bool theInstrumentWasAskedFor (int preset, std::ptrdiff_t times = 1)
    {
        const std::vector<int> programChange { 0xC0, preset };
        return pumpMessagesUntil (
            [&]
            {
                const auto received = DeviceProbe::receivedBytes (state.instrument);
                return std::count (received.begin(), received.end(), programChange) >= times;
            });
    }

    /** A message of the instrument, through the handle, its state object and the page: what the page
        asks on it (e.g. the names) is asked and answered before the next message comes. */
    void fromInstrument (const juce::MidiMessage& message, const std::function<bool()>& until)
    {
        state.instrument.sendToHost (message);
        EXPECT_TRUE (state.instrument.waitUntilExchangesRest());
        EXPECT_TRUE (until()) << message.getDescription();
    }

    void nameReport (int slot, const std::string& name, const std::function<bool()>& until)
    {
        fromInstrument (SimulatedWendraTovinDumps::tovinName (slot, name), until);
    }

    /** The bank's names in slot order, "N0" to "N15", each shown in its row before the next comes. */
    void listArrives()
    {
        for (int slot = 0; slot < 16; ++slot)
            nameReport (slot, "N" + std::to_string (slot),
                        [&] { return page.getTovinList().getPresetName (slot) == "N" + juce::String (slot); });
    }

    /** The 32 patch control changes of a local preset, in table order. */
    std::vector<Sent> patchOf (int bank, int preset)
    {
        const auto values = library->getPatch (bank, preset);
        std::vector<Sent> sent;
        for (size_t i = 0; i < 32; ++i)
            sent.push_back (
                { presetSource, ccBytes (QVT_Tovin_Synth_Patch_Table::patchControllers[i], values[(int) i]) });
        return sent;
    }

    static MessageBytes bytesOf (const std::vector<Sent>& sent)
    {
        MessageBytes bytes;
        for (const auto& s : sent)
            bytes.push_back (s.bytes);
        return bytes;
    }

    TovinSynthPresetSection& page = frame.getPresetPage();
    std::shared_ptr<LocalPatchManager> library = LocalPatchManager::open (PresetLibraryLocation::get());
};

/** The page over an instrument that answers as `SimulatedTovinSynthPresets` says, preset 9's dump lost. */
struct TovinSynthPresetTransfers : TovinSynthPresets
{
    TovinSynthPresetTransfers()
        : TovinSynthPresets (true, { { 9 } })
    {
    }
};

/** The page over an instrument that answers six program changes or stores and then falls silent. */
struct TovinSynthPresetTransfersCutShort : TovinSynthPresets
{
    explicit TovinSynthPresetTransfersCutShort (Presets::Faults faults = { {}, 6 })
        : TovinSynthPresets (true, std::move (faults))
    {
        editor.page.addAndMakeVisible (frame);
    }
    ~TovinSynthPresetTransfersCutShort() override { editor.page.removeChildComponent (&frame); }

    /** The transfer's requests have gone unanswered for 1999 ms, then for 2000. */
    void letTheInstrumentStaySilent()
    {
        clock().advance (TovinSynthPresetSection::bankAnswerTimeoutMs - 1);
        EXPECT_EQ (openWindow (editor), nullptr) << "the wait is not over yet";
        clock().advance (1);
    }

    /** The page ended the transfer, told the user and works as before. */
    void expectEndedAndUsable()
    {
        auto* window = openWindow (editor);
        ASSERT_NE (window, nullptr);
        EXPECT_EQ (window->getTitleLabel().getText(), "Transfer Failed");
        EXPECT_EQ (window->getMessageLabel().getText(), "Operation timed out");
        window->reportResult (0, true);
        EXPECT_FALSE (page.isBankSendPending() || page.isBankFetchPending());
        EXPECT_FALSE (handle().presetTransfer.active);

        takeReceived();
        clock().advance (5000);
        EXPECT_TRUE (takeReceived().empty()) << "nothing more is asked or sent";

        clickOn (page.getSaveMoveButton());
        EXPECT_TRUE (page.getBankSendButton().isEnabled());
        EXPECT_TRUE (page.getBankFetchButton().isEnabled());
        clickOn (page.getExitButton());
    }

    /** Whether a send of bank 3 has sent its seventh store, the first the instrument leaves unanswered. */
    bool theSeventhStoreWentOut() { return storeWentOut (6); }

    /** Whether a send of bank 3 has sent its store of `slot`. */
    bool storeWentOut (int slot)
    {
        const auto sent = store (slot, library->getPatchName (3, slot).toStdString());
        return pumpMessagesUntil (
            [&]
            {
                const auto received = DeviceProbe::receivedBytes (state.instrument);
                return std::find (received.begin(), received.end(), sent) != received.end();
            });
    }

    /** SAVE/MOVE, then `target` (the bank send's or the bank fetch's button), then SAVE. */
    void startTransfer (juce::Button& target)
    {
        clickOn (page.getSaveMoveButton());
        clickOn (target);
        clickOn (page.getSaveButton());
    }

    ManualClock& clock() { return state.rig.clock; }

    popup_test::EditorStandIn editor;
};

/** The instrument leaves one program change or store unanswered (the cable was out for it), after
    six answered ones or from the first, and answers again after it. */
struct TovinSynthPresetTransfersSilentOnce : TovinSynthPresetTransfersCutShort
{
    TovinSynthPresetTransfersSilentOnce()
        : TovinSynthPresetTransfersCutShort ({ {}, 6, false, 1 })
    {
    }
};

struct TovinSynthPresetTransfersFirstUnanswered : TovinSynthPresetTransfersCutShort
{
    TovinSynthPresetTransfersFirstUnanswered()
        : TovinSynthPresetTransfersCutShort ({ {}, 0, false, 1 })
    {
    }

    /** A plug-in editor on preset 4 fetched the bank and closed while its first preset was on its
        way (and lost: the instrument left that program change unanswered). */
    void aClosedEditorsFetchLostItsFirstPreset()
    {
        RecordingTovinSynthFrame closed { handle(), state.device->getState() };
        handle().setUiListener (&closed);
        auto& closedPage = closed.getPresetPage();
        state.instrument.sendToHost (SimulatedWendraTovinDumps::tovinPatchDump (4, std::vector<int> (32, 70)));
        nameReport (4, "Brass", [&] { return closedPage.getPreset() == 4; });
        clickOn (closedPage.getPresetButton());
        clickOn (closedPage.getSaveMoveButton());
        clickOn (closedPage.getBankFetchButton());
        clickOn (closedPage.getSaveButton());
        ASSERT_TRUE (closedPage.isBankFetchPending());
        handle().setUiListener (&frame);
    }
};

/** The page over an instrument that answers its presets and names in full. */
struct TovinSynthPresetsAnswered : TovinSynthPresets
{
    TovinSynthPresetsAnswered()
        : TovinSynthPresets (true)
    {
    }
};

/** The page over an instrument that answers its presets but leaves its list of names unanswered:
    the list's question stays open beside a bank fetch. */
struct TovinSynthPresetsBesideAnOpenList : TovinSynthPresets
{
    TovinSynthPresetsBesideAnOpenList()
        : TovinSynthPresets (true, { {}, -1, true })
    {
    }

    /** The musician fetches the instrument's presets into local bank 5: each arrives whole. */
    void expectTheFetchTakesEveryPreset()
    {
        ASSERT_TRUE (synth().owedAnswers()->owes (OwedAnswers::Kind::patchNames));
        openList();
        page.getBankSlider().setValue (5, juce::sendNotificationSync);
        clickOn (page.getSaveMoveButton());
        clickOn (page.getBankFetchButton());
        clickOn (page.getSaveButton());
        ASSERT_TRUE (pumpMessagesUntil ([&] { return !page.isBankFetchPending(); })) << "the fetch went on to its end";

        for (int slot = 0; slot < 16; ++slot)
        {
            EXPECT_EQ (valuesOf (library->getPatch (5, slot)), Presets::valuesOf (slot)) << slot;
            EXPECT_EQ (library->getPatchName (5, slot), juce::String (Presets::nameOf (slot))) << slot;
        }
    }
};

//==============================================================================
TEST (TovinSynthPresetMessages, TheStoreMessageCarriesOnlyDataBytesAndSixteenCharacters)
{
    // clang-format off
    const struct { const char* what; juce::String name; std::string sent; } cases[] = {
        { "short, padded",           "Bass",                                 "Bass" },
        { "long, cut",               "A name of twenty chs",                 "A name of twenty" },
        { "accents left out",        juce::String::fromUTF8 ("Caf\xc3\xa9 L\xc3\xa4rm"),   "Caf Lrm" },
        { "left out before the cut", juce::String::fromUTF8 ("\xc3\xa9\xc3\xa9" "0123456789ABCDEFG"), "0123456789ABCDEF" },
        { "empty",                   "",                                     "" },
    };
    // clang-format on
    for (const auto& c : cases)
    {
        const auto message = TovinSynthPresetMessages::store (5, c.name);
        EXPECT_EQ (DeviceProbe::bytesOf (message), store (5, c.sent)) << c.what;
        EXPECT_EQ (message.getRawDataSize(), 25) << c.what;
    }
}

//==============================================================================
TEST_F (TovinSynthPresets, ChoicesAndCommandsSendTheirMessages)
{
    openList();
    const auto test = [&] (bool down)
    {
        auto& pad = page.getTestPad();
        const auto event = mouseEventAt (pad, pad.getLocalBounds().getCentre().toFloat());
        down ? page.mouseDown (event) : page.mouseUp (event);
    };
    auto userRow2 = patchOf (0, 2);
    userRow2.push_back ({ presetSource, choiceFlash });

    // clang-format off
    const struct { const char* what; std::function<void()> action; std::vector<Sent> sent; } cases[] = {
        { "instrument preset 3", [&] { clickOn (page.getTovinList().getRowButton (3)); },
          { { presetSource, { 0xC0, 3 } }, { presetSource, choiceFlash } } },
        { "step up",             [&] { page.stepPreset (true); }, { { presetSource, { 0xC0, 4 } }, { presetSource, choiceFlash } } },
        { "reload",              [&] { clickOn (page.getReloadButton()); }, { { presetSource, { 0xC0, 4 } }, { presetSource, choiceFlash } } },
        { "pad +",               [&] { clickOn (page.getStepUpPad()); }, { { presetSource, ccBytes (40, 22) } } },
        { "pad -",               [&] { clickOn (page.getStepDownPad()); }, { { presetSource, ccBytes (40, 0) } } },
        { "pad - at 0",          [&] { clickOn (page.getStepDownPad()); }, {} },
        { "test note on",        [&] { test (true); }, { { presetSource, { 0x90, 48, 127 } } } },
        { "test note off",       [&] { test (false); }, { { presetSource, { 0x80, 48, 127 } } } },
        { "local preset 2",      [&] { clickOn (page.getUserList().getRowButton (2)); }, userRow2 },
    };
    // clang-format on
    for (const auto& c : cases)
    {
        frame.takeSent();
        c.action();
        EXPECT_EQ (frame.takeSent(), c.sent) << c.what;
        EXPECT_EQ (takeReceived(), bytesOf (c.sent)) << c.what;
    }
    EXPECT_TRUE (page.isCurrentLocal());
    EXPECT_TRUE (page.getPresetButton().isShowingName());
    EXPECT_TRUE (page.getPresetButton().getNumberLabel().getText().endsWith (" - 2"));

    frame.receiveMidi (controlChange (40, 110), 3);
    frame.takeSent();
    clickOn (page.getStepUpPad());
    EXPECT_TRUE (frame.takeSent().empty()) << "132 is beyond a controller's range";
    page.setUiVal (controlChange (40, 0), 2);
    EXPECT_EQ (page.getStepValue(), 110) << "only the instrument's CC 40 counts";
}

TEST_F (TovinSynthPresets, NameReportsAreReadInTheirOrder)
{
    const auto namesRequested = [&] (const std::vector<Sent>& sent) {
        return std::count (sent.begin(), sent.end(), Sent { presetSource, sysEx ({ 0x07, 0x7F }) });
    };

    frame.takeSent();
    nameReport (4, "Brass", [&] { return page.getPreset() == 4; });
    EXPECT_TRUE (page.getTovinList().getRowButton (4).getToggleState());
    EXPECT_EQ (page.getPresetButton().getCaptionLabel().getText(), "Brass");
    EXPECT_EQ (page.getPresetName(), "Brass");
    EXPECT_EQ (frame.getLivePage().getPresetLeds().getLedBits(), 4);
    EXPECT_EQ (namesRequested (frame.takeSent()), 1) << "the first report asks for every name";

    listArrives();
    EXPECT_EQ (page.getPreset(), 4) << "the names do not change the current preset";
    EXPECT_TRUE (page.areNamesComplete());

    nameReport (2, "Pad", [&] { return page.getPreset() == 2; });
    EXPECT_EQ (namesRequested (frame.takeSent()), 0);

    // The instrument's identity reply: the names are fetched again after the next report.
    frame.receiveMidi (StateObjectRig::rawMessage (sysEx ({ 0x01, 0x02 })), 6);
    EXPECT_FALSE (page.areNamesComplete());
    nameReport (6, "Keys", [&] { return page.getPreset() == 6; });
    EXPECT_EQ (namesRequested (frame.takeSent()), 1);

    // Reports are read only within their length and for the 16 slots there are.
    for (const auto& bytes :
         { sysEx ({ 0x03 }), sysEx ({ 0x03, 16, 'X' }), std::vector<int> { 0xF0, 0x00, 0x51, 0x56, 100, 0x03, 7 } })
        frame.receiveMidi (StateObjectRig::rawMessage (bytes), 5);
    EXPECT_TRUE (page.isSaveMode() == false && page.areNamesRequested());
    EXPECT_EQ (page.getTovinList().getPresetName (7), "N7");
}

TEST_F (TovinSynthPresets, ThePresetTheInstrumentReportsWhileItsNamesAreAwaitedIsTheCurrentOne)
{
    nameReport (4, "Brass", [&] { return page.areNamesRequested(); });

    // The instrument moves to its preset 9 before it answers the request: its dump and then that
    // preset's name, which names the sound it plays, not row 9 of the list.
    state.instrument.sendToHost (SimulatedWendraTovinDumps::tovinPatchDump (9, std::vector<int> (32, 70)));
    nameReport (9, "Own", [&] { return page.getPreset() == 9; });
    EXPECT_EQ (page.getPresetName(), "Own");
    EXPECT_EQ (synth().patchName, "Own");
    EXPECT_EQ (synth().patchNumber, 9);
    EXPECT_TRUE (page.getTovinList().getRowButton (9).getToggleState());
    EXPECT_TRUE (page.areNamesRequested()) << "the list is still awaited";

    // The list follows, whole; its names do not move the current preset, its name of 9 included.
    listArrives();
    EXPECT_TRUE (page.areNamesComplete());
    EXPECT_EQ (page.getPreset(), 9);
    EXPECT_EQ (page.getPresetName(), "Own");
    EXPECT_EQ (synth().patchName, "Own");
    EXPECT_FALSE (synth().owedAnswers()->owesAnything());
}

TEST_F (TovinSynthPresets, ANameOfTheFirstSlotRightAfterAListIsTheCurrentPresetUnlessItIsTheListsAgain)
{
    nameReport (4, "Brass", [&] { return page.areNamesRequested(); });
    listArrives();
    ASSERT_TRUE (page.areNamesComplete());

    // The list's first name again opens its copy; another name of that slot is the instrument's own.
    nameReport (0, "Pad", [&] { return page.getPreset() == 0; });
    EXPECT_EQ (page.getPresetName(), "Pad");
}

TEST_F (TovinSynthPresets, TheNameOfThePresetTheInstrumentReportsNamesItsRow)
{
    // The list is whole; the musician then picks or renames a preset on the instrument, which
    // reports it by its name alone or by its dump and name: the name is that slot's now.
    nameReport (4, "Brass", [&] { return page.areNamesRequested(); });
    listArrives();
    ASSERT_TRUE (page.areNamesComplete());

    for (const auto& report : { std::pair { 2, false }, std::pair { 9, true } })
    {
        const auto slot = report.first;
        const auto withDump = report.second;
        const std::string name = withDump ? "PICKED WITH DUMP" : "PICKED ALONE";
        SCOPED_TRACE (name);
        if (withDump)
            state.instrument.sendToHost (SimulatedWendraTovinDumps::tovinPatchDump (slot, Presets::valuesOf (slot)));
        nameReport (slot, name, [&] { return page.getPreset() == slot; });
        EXPECT_EQ (page.getPresetName(), juce::String (name));
        EXPECT_EQ (page.getTovinList().getPresetName (slot), juce::String (name));
        EXPECT_TRUE (page.getTovinList().getRowButton (slot).getToggleState());
    }
}

TEST_F (TovinSynthPresets, AListOfNamesSentAgainNamesNoCurrentPreset)
{
    nameReport (4, "Brass", [&] { return page.areNamesRequested(); });
    listArrives();
    ASSERT_TRUE (page.areNamesComplete());
    const auto stateName = synth().patchName;

    // The instrument sends its list again a second later; a version report behind it shows when
    // the copy has passed.
    state.rig.clock.advance (1000);
    for (int slot = 0; slot < 16; ++slot)
        state.instrument.sendToHost (SimulatedWendraTovinDumps::tovinName (slot, "N" + std::to_string (slot)));
    fromInstrument (StateObjectRig::rawMessage (sysEx ({ 0x09, 2, 7 })),
                    [&] { return synth().firmwareVersion == "2.7"; });
    EXPECT_EQ (page.getPreset(), 4);
    EXPECT_EQ (page.getPresetName(), "Brass");
    EXPECT_EQ (synth().patchName, stateName);
    EXPECT_TRUE (page.getTovinList().getRowButton (4).getToggleState());

    // A lone name after it is the instrument's report of the preset it plays.
    nameReport (2, "Pad", [&] { return page.getPreset() == 2; });
    EXPECT_EQ (page.getPresetName(), "Pad");
}

TEST_F (TovinSynthPresets, StoringIntoTheLibraryAndIntoTheInstrument)
{
    // The instrument's edited sound.
    for (size_t i = 0; i < 32; ++i)
        frame.receiveMidi (controlChange (QVT_Tovin_Synth_Patch_Table::patchControllers[i], (int) i + 40), 3);
    openList();
    clickOn (page.getBankUpButton());
    clickOn (page.getSaveMoveButton());
    ASSERT_TRUE (page.isSaveMode());
    EXPECT_TRUE (page.getSaveButton().isVisible());
    EXPECT_FALSE (page.getSaveMoveButton().isVisible());

    clickOn (page.getPresetButton());
    EXPECT_TRUE (page.getPresetButton().getToggleState()) << "the list view stays while saving";

    clickOn (page.getUserList().getRowButton (5));
    clickOn (page.getRenameButton());
    page.getPresetNameLabel().setText (juce::String::fromUTF8 ("Warm \xc3\xa9 Pad"), juce::sendNotificationSync);
    clickOn (page.getSaveButton());

    std::vector<int> expected;
    for (int i = 0; i < 32; ++i)
        expected.push_back (i + 40);
    EXPECT_EQ (valuesOf (library->getPatch (1, 5)), expected);
    EXPECT_EQ (library->getPatchName (1, 5), juce::String::fromUTF8 ("Warm \xc3\xa9 Pad"));
    EXPECT_EQ (page.getUserList().getPresetName (5), juce::String::fromUTF8 ("Warm \xc3\xa9 Pad"));
    EXPECT_TRUE (page.isCurrentLocal());
    EXPECT_FALSE (page.isSaveMode());

    // The same name into the instrument's slot 7: no byte above 7F on the wire.
    clickOn (page.getSaveMoveButton());
    clickOn (page.getTovinList().getRowButton (7));
    frame.takeSent();
    clickOn (page.getSaveButton());
    EXPECT_EQ (frame.takeSent(), (std::vector<Sent> { { presetSource, store (7, "Warm  Pad") } }));
    EXPECT_FALSE (page.isCurrentLocal());
    EXPECT_EQ (page.getPreset(), 7);

    // The instrument's echo names the slot stored.
    nameReport (7, "Echo", [&] { return page.getTovinList().getPresetName (7) == "Echo"; });
    EXPECT_EQ (page.getPreset(), 7);
}

TEST_F (TovinSynthPresets, ALoneNameOfAnotherSlotWhileAStoresEchoIsAwaitedIsTheMusiciansPick)
{
    // The musician picks preset 3 on the instrument, which reports its name alone, before the
    // instrument sends back the name of the slot 7 just stored (or instead of it): the stored row
    // keeps its name, and the echo that comes after still names its row.
    openList();
    for (const auto echoAfter : { false, true })
    {
        SCOPED_TRACE (echoAfter ? "the echo after the pick" : "no echo");
        clickOn (page.getSaveMoveButton());
        clickOn (page.getTovinList().getRowButton (7));
        clickOn (page.getRenameButton());
        page.getPresetNameLabel().setText ("Warm Pad", juce::sendNotificationSync);
        clickOn (page.getSaveButton());
        ASSERT_TRUE (synth().owedAnswers()->owes (OwedAnswers::Kind::storedName));

        nameReport (3, "Bright", [&] { return page.getPreset() == 3; });
        EXPECT_EQ (page.getPresetName(), "Bright");
        EXPECT_EQ (page.getTovinList().getPresetName (3), "Bright");
        EXPECT_EQ (page.getTovinList().getPresetName (7), "Warm Pad");
        if (echoAfter)
            nameReport (7, "WARM PAD", [&] { return page.getTovinList().getPresetName (7) == "WARM PAD"; });
        state.rig.clock.advance (TovinSynthPresetSection::bankAnswerTimeoutMs * 2);
    }
}

TEST_F (TovinSynthPresets, ThePresetTheMusicianPicksAfterAStoreLeavesTheStoredRowItsName)
{
    openList();
    clickOn (page.getSaveMoveButton());
    clickOn (page.getTovinList().getRowButton (7));
    clickOn (page.getRenameButton());
    page.getPresetNameLabel().setText ("Warm Pad", juce::sendNotificationSync);
    clickOn (page.getSaveButton());
    ASSERT_EQ (page.getTovinList().getPresetName (7), "Warm Pad");

    // No echo of the store comes; the instrument reports the preset the musician picks: its dump,
    // then its name.
    state.instrument.sendToHost (SimulatedWendraTovinDumps::tovinPatchDump (3, std::vector<int> (32, 70)));
    nameReport (3, "Bright", [&] { return page.getPreset() == 3; });
    EXPECT_EQ (page.getPresetName(), "Bright");
    EXPECT_EQ (page.getTovinList().getPresetName (7), "Warm Pad");
}

TEST_F (TovinSynthPresets, ExitLeavesSaveModeWithoutStoringAndBringsTheNamesBack)
{
    openList();
    const auto tovinNames = page.getTovinList().getPresetNames();
    clickOn (page.getSaveMoveButton());
    clickOn (page.getBankSendButton());
    EXPECT_FALSE (page.getBankFetchButton().isEnabled());
    EXPECT_EQ (page.getTovinList().getPresetNames(), page.getUserList().getPresetNames());

    frame.takeSent();
    clickOn (page.getExitButton());
    EXPECT_TRUE (frame.takeSent().empty());
    EXPECT_EQ (page.getTovinList().getPresetNames(), tovinNames);
    EXPECT_TRUE (page.getBankFetchButton().isEnabled());
    EXPECT_FALSE (page.isBankSendPending() || page.isSaveMode());
}

TEST_F (TovinSynthPresets, TheInstrumentsPresetsCloseAndOpenWithControllerOneNineteen)
{
    openList();
    clickOn (page.getBankUpButton());
    for (const auto& [value, enabled] : { std::pair { 0, false }, std::pair { 5, true } })
    {
        frame.receiveMidi (controlChange (119, value), 3);
        EXPECT_EQ (page.isLocalOnly(), !enabled) << value;
        for (auto* button : { &page.getCompareButton(), &page.getBankSendButton(), &page.getBankFetchButton() })
            EXPECT_EQ (button->isEnabled(), enabled) << value << " " << button->getButtonText();
        EXPECT_EQ (page.getBankSlider().getValue(), 0) << value;
        EXPECT_EQ (page.getOverlay().isVisible(), !enabled) << value;
    }
    // Local-only mode sounds and shows the preset it highlights.
    EXPECT_TRUE (page.isCurrentLocal());
    EXPECT_EQ (page.getUserList().getSelectedIndex(), page.getPreset());
    EXPECT_EQ (page.getPresetName(), page.getUserList().getPresetName (page.getPreset()));
    page.setUiVal (controlChange (119, 0), 2);
    EXPECT_FALSE (page.isLocalOnly()) << "only the instrument's CC 119 counts";
}

//==============================================================================
TEST_F (TovinSynthPresetTransfers, ABankSendStoresSixteenLocalPresetsOnTheAcknowledgements)
{
    openList();
    page.getBankSlider().setValue (3, juce::sendNotificationSync);
    clickOn (page.getSaveMoveButton());
    clickOn (page.getBankSendButton());
    takeReceived();
    clickOn (page.getSaveButton());
    ASSERT_TRUE (pumpMessagesUntil ([&] { return !page.isBankSendPending(); }));

    MessageBytes stores;
    bool flashed = false;
    for (const auto& bytes : takeReceived())
    {
        if (bytes.size() == 25)
            stores.push_back (bytes);
        flashed = flashed || bytes == sysEx ({ 0x06, 0x08, 0x64 });
    }
    MessageBytes expected;
    for (int slot = 0; slot < 16; ++slot)
        expected.push_back (store (slot, library->getPatchName (3, slot).toStdString()));
    EXPECT_EQ (stores, expected);
    EXPECT_TRUE (flashed);
}

TEST_F (TovinSynthPresetTransfers, APresetPickedWhileTheFetchWaitsForAnotherIsTheCurrentSoundAndTheFetchTakesItsOwn)
{
    state.instrument.holdRepliesFrom ([] (const juce::MidiMessage& m)
                                      { return m.isProgramChange() && m.getProgramChangeNumber() == 5; });
    openList();
    page.getBankSlider().setValue (5, juce::sendNotificationSync);
    clickOn (page.getSaveMoveButton());
    clickOn (page.getBankFetchButton());
    clickOn (page.getSaveButton());
    ASSERT_TRUE (
        pumpMessagesUntil ([&] { return page.getUserList().getPresetName (4) == juce::String (Presets::nameOf (4)); }));
    ASSERT_TRUE (theInstrumentWasAskedFor (5)) << "its answer held";

    // While the fetch waits for a preset, the musician picks preset 12 on the instrument: its dump,
    // then its name, as a fetched preset's answer comes. It names no preset the fetch waits for.
    state.instrument.sendToHost (SimulatedWendraTovinDumps::tovinPatchDump (12, Presets::valuesOf (12)));
    state.instrument.sendToHost (SimulatedWendraTovinDumps::tovinName (12, Presets::nameOf (12)));
    state.instrument.holdReplies (false);
    ASSERT_TRUE (pumpMessagesUntil ([&] { return !page.isBankFetchPending(); }));
    EXPECT_EQ (synth().patchName, juce::String (Presets::nameOf (12)));
    EXPECT_EQ (synth().patchNumber, 12);
    EXPECT_EQ (valuesOf (synth().imageA), Presets::valuesOf (12));
    for (int slot = 0; slot < 16; ++slot)
        if (slot != 9) // its dump is lost
            EXPECT_EQ (library->getPatchName (5, slot), juce::String (Presets::nameOf (slot))) << slot;
    EXPECT_EQ (valuesOf (library->getPatch (5, 12)), Presets::valuesOf (12));
}

TEST_F (TovinSynthPresetTransfers, ThePresetThePagePickedBeforeABankFetchAskedForItFillsNoSlot)
{
    // The page picks preset 0 and the instrument holds its answer back; the musician stores into
    // preset 0 meanwhile, so the pick is answered with what the slot held before. The fetch begun
    // at once asks for preset 0 after the pick: only an answer after its own question is its.
    const std::vector<int> before (32, 70);
    state.instrument.filterReplies (
        [&, first = true] (const juce::MidiMessage& request, std::vector<juce::MidiMessage> replies,
                           const SimulatedInstrument::Responder&) mutable
        {
            if (!first || !request.isProgramChange() || request.getProgramChangeNumber() != 0)
                return replies;
            first = false;
            return std::vector<juce::MidiMessage> { SimulatedWendraTovinDumps::tovinPatchDump (0, before),
                                                    SimulatedWendraTovinDumps::tovinName (0, "BEFORE") };
        });
    state.instrument.holdRepliesFrom ([] (const juce::MidiMessage& m)
                                      { return m.isProgramChange() && m.getProgramChangeNumber() == 0; });
    openList();
    clickOn (page.getTovinList().getRowButton (0));
    page.getBankSlider().setValue (5, juce::sendNotificationSync);
    clickOn (page.getSaveMoveButton());
    clickOn (page.getBankFetchButton());
    clickOn (page.getSaveButton());
    ASSERT_TRUE (theInstrumentWasAskedFor (0, 2)) << "the pick's question, its answer held, then the fetch's";
    state.instrument.holdReplies (false);
    ASSERT_TRUE (pumpMessagesUntil ([&] { return !page.isBankFetchPending(); }));

    EXPECT_EQ (valuesOf (library->getPatch (5, 0)), Presets::valuesOf (0)) << "the pick's answer filled the slot";
    EXPECT_EQ (library->getPatchName (5, 0), juce::String (Presets::nameOf (0)));
    EXPECT_EQ (library->getPatchName (5, 1), juce::String (Presets::nameOf (1)));
    EXPECT_EQ (synth().patchName, juce::String (Presets::nameOf (0))) << "the page's preset sounds again";
}

TEST_F (TovinSynthPresetTransfers, ASlotTwoInstancesFetchAtOnceKeepsTheAnswerTheInstrumentGaveLast)
{
    // Another instance fetches bank 5 too, and the instrument answers its question for preset 0
    // with the dump alone at first. The musician stores over preset 0, and this page's fetch asks
    // for it: the rest of the first answer comes right before the second. Whichever instance reads
    // them first and completes the slot last, the slot keeps the stored preset.
    const std::vector<int> before (32, 70), stored (32, 122);
    state.instrument.filterReplies (
        [&, asked = 0] (const juce::MidiMessage& request, std::vector<juce::MidiMessage> replies,
                        const SimulatedInstrument::Responder&) mutable
        {
            if (!request.isProgramChange() || request.getProgramChangeNumber() != 0 || ++asked > 2)
                return replies;
            if (asked == 1)
                return std::vector<juce::MidiMessage> { SimulatedWendraTovinDumps::tovinPatchDump (0, before) };
            return std::vector<juce::MidiMessage> { SimulatedWendraTovinDumps::tovinName (0, "BEFORE"),
                                                    SimulatedWendraTovinDumps::tovinPatchDump (0, stored),
                                                    SimulatedWendraTovinDumps::tovinName (0, "STORED") };
        });
    auto& other = state.openAnotherInstance();
    RecordingTovinSynthFrame otherFrame { *other.handle, other.device->getState() };
    other.handle->setUiListener (&otherFrame);
    auto& otherPage = otherFrame.getPresetPage();
    const auto fetchBankFive = [] (TovinSynthPresetSection& fetching)
    {
        clickOn (fetching.getPresetButton());
        fetching.getBankSlider().setValue (5, juce::sendNotificationSync);
        clickOn (fetching.getSaveMoveButton());
        clickOn (fetching.getBankFetchButton());
        clickOn (fetching.getSaveButton());
    };
    fetchBankFive (otherPage);
    ASSERT_TRUE (pumpMessagesUntil ([&] { return valuesOf (other.state->getTransferDump (0)) == before; }));
    fetchBankFive (page);
    ASSERT_TRUE (pumpMessagesUntil ([&] { return !page.isBankFetchPending() && !otherPage.isBankFetchPending(); }));

    EXPECT_EQ (valuesOf (library->getPatch (5, 0)), stored);
    EXPECT_EQ (library->getPatchName (5, 0), juce::String ("STORED"));
    EXPECT_EQ (page.getUserList().getPresetName (0), juce::String ("STORED"));
    EXPECT_EQ (otherPage.getUserList().getPresetName (0), juce::String ("STORED"));
    EXPECT_EQ (valuesOf (library->getPatch (5, 1)), Presets::valuesOf (1));
    other.handle->setUiListener (nullptr);
}

TEST_F (TovinSynthPresetTransfers, ABankFetchStoresTheInstrumentsPresetsInTheTargetBank)
{
    const auto keptName = library->getPatchName (5, 9);
    const auto keptValues = valuesOf (library->getPatch (5, 9));
    openList();
    page.getBankSlider().setValue (5, juce::sendNotificationSync);
    clickOn (page.getSaveMoveButton());
    clickOn (page.getBankFetchButton());
    const LogCapture log;
    clickOn (page.getSaveButton());
    ASSERT_TRUE (pumpMessagesUntil ([&] { return !page.isBankFetchPending(); }));

    for (int slot = 0; slot < 16; ++slot)
    {
        if (slot == 9)
            continue;
        EXPECT_EQ (valuesOf (library->getPatch (5, slot)), Presets::valuesOf (slot)) << slot;
        EXPECT_EQ (library->getPatchName (5, slot), juce::String (Presets::nameOf (slot))) << slot;
        EXPECT_EQ (page.getUserList().getPresetName (slot), juce::String (Presets::nameOf (slot))) << slot;
    }
    EXPECT_EQ (valuesOf (library->getPatch (5, 9)), keptValues)
        << "a preset whose values did not arrive is not written";
    EXPECT_EQ (library->getPatchName (5, 9), keptName);
    EXPECT_EQ (page.getUserList().getPresetName (9), keptName);
    EXPECT_EQ (log.linesStartingWith ("[TovinSynthPresetSection] No values"),
               juce::StringArray (
                   "[TovinSynthPresetSection] No values arrived for preset 9; local bank 5 keeps its preset there."));

    const auto& transfer = handle().presetTransfer;
    EXPECT_FALSE (transfer.active);
    EXPECT_EQ (transfer.model, 0);
    EXPECT_EQ (transfer.source, -1);
    EXPECT_EQ (transfer.bank, -1);

    // The next bank change reads the stored names back.
    page.getBankSlider().setValue (0, juce::sendNotificationSync);
    page.getBankSlider().setValue (5, juce::sendNotificationSync);
    EXPECT_EQ (page.getUserList().getPresetName (15), juce::String (Presets::nameOf (15)));

    // The fetch is over: the next SAVE stores one preset.
    clickOn (page.getSaveMoveButton());
    clickOn (page.getUserList().getRowButton (1));
    clickOn (page.getSaveButton());
    EXPECT_FALSE (handle().presetTransfer.active);
}

TEST_F (TovinSynthPresetsBesideAnOpenList, ABankFetchTakesTheNamesOfItsPresetsBeforeThisPagesOpenList)
{
    nameReport (4, "Brass", [&] { return page.areNamesRequested(); });
    expectTheFetchTakesEveryPreset();
}

TEST_F (TovinSynthPresetsBesideAnOpenList, ABankFetchTakesTheNamesOfItsPresetsBeforeAClosedEditorsOpenList)
{
    // The plug-in editor that asked for the names closed before they came; this one fetches.
    {
        RecordingTovinSynthFrame closed { handle(), state.device->getState() };
        handle().setUiListener (&closed);
        nameReport (4, "Brass", [&] { return closed.getPresetPage().areNamesRequested(); });
        handle().setUiListener (&frame);
    }
    expectTheFetchTakesEveryPreset();
}

TEST_F (TovinSynthPresetsBesideAnOpenList, ANameAClosedEditorsListAwaitsNamesItsRowAndPicksNothing)
{
    // The plug-in editor that asked for the names closed before they came. The musician then picks
    // preset 0, reported by its name alone or by its dump and name: that name cannot be told from
    // the closed list's first, so it picks nothing, but it is the slot's name on the instrument.
    for (const auto withDump : { false, true })
    {
        SCOPED_TRACE (withDump ? "dump and name" : "name alone");
        {
            RecordingTovinSynthFrame closed { handle(), state.device->getState() };
            handle().setUiListener (&closed);
            nameReport (4, "Brass", [&] { return closed.getPresetPage().areNamesRequested(); });
            handle().setUiListener (&frame);
        }
        const auto preset = page.getPreset();
        const auto name = synth().patchName;

        if (withDump)
            state.instrument.sendToHost (SimulatedWendraTovinDumps::tovinPatchDump (0, Presets::valuesOf (0)));
        const std::string picked = withDump ? "PICKED WITH DUMP" : "PICKED ALONE";
        nameReport (0, picked, [&] { return page.getTovinList().getPresetName (0) == juce::String (picked); });
        EXPECT_EQ (page.getPreset(), preset);
        EXPECT_EQ (synth().patchName, name);
        state.rig.clock.advance (TovinSynthPresetSection::bankAnswerTimeoutMs);
    }
}

TEST_F (TovinSynthPresetsBesideAnOpenList, ANameListLeftUnansweredIsAskedForAgainOnceItsWaitHasEnded)
{
    nameReport (4, "Brass", [&] { return page.areNamesRequested(); });
    takeReceived();
    state.rig.clock.advance (TovinSynthPresetSection::bankAnswerTimeoutMs);

    // The musician picks preset 2 on the instrument: its dump, then its name.
    state.instrument.sendToHost (SimulatedWendraTovinDumps::tovinPatchDump (2, Presets::valuesOf (2)));
    nameReport (2, Presets::nameOf (2), [&] { return page.getPreset() == 2; });
    const auto asked = takeReceived();
    EXPECT_EQ (std::count (asked.begin(), asked.end(), sysEx ({ 0x07, 0x7F })), 1);
    EXPECT_TRUE (page.areNamesRequested());
}

TEST_F (TovinSynthPresetsBesideAnOpenList, ALoneNameOfAnotherSlotThanTheListsNextIsThePresetTheMusicianPicked)
{
    nameReport (0, "Pad", [&] { return page.areNamesRequested(); });

    // The list comes from its first slot on: a name of slot 4 while it waits for slot 0 is the
    // instrument's report of the preset it now plays, not a row of the list.
    nameReport (4, "RUN 107", [&] { return page.getPreset() == 4; });
    EXPECT_EQ (page.getPresetName(), "RUN 107");
    EXPECT_TRUE (page.getTovinList().getRowButton (4).getToggleState());
    EXPECT_TRUE (page.areNamesRequested()) << "the list is still awaited";

    // A name of slot 0, even right after a dump of preset 0, cannot be told from the list's first:
    // the list takes it, and its next slot's name is the list's too.
    state.instrument.sendToHost (SimulatedWendraTovinDumps::tovinPatchDump (0, Presets::valuesOf (0)));
    nameReport (0, "N0", [&] { return page.getTovinList().getPresetName (0) == "N0"; });
    nameReport (1, "N1", [&] { return page.getTovinList().getPresetName (1) == "N1"; });
    EXPECT_EQ (page.getPreset(), 4);
    EXPECT_EQ (page.getPresetName(), "RUN 107");
}

/** A list of names is asked and left waiting; then the instrument reports its preset 0, the name
    held back until this page's fetch has asked for that preset: that name and the list's first come
    one after the other. The instrument answers in the order it was asked, so the fetch's answer
    comes after the list's last name, and neither name is the fetch's. */
struct TovinSynthPresetsFetchingBehindAList : TovinSynthPresets
{
    void expectTheFetchTakesItsOwnAnswers()
    {
        const std::vector<int> ownValues (32, 70);
        state.instrument.sendToHost (SimulatedWendraTovinDumps::tovinPatchDump (0, ownValues));
        ASSERT_TRUE (pumpMessagesUntil ([&] { return synth().patchNumber == 0; }));

        openList();
        page.getBankSlider().setValue (5, juce::sendNotificationSync);
        clickOn (page.getSaveMoveButton());
        clickOn (page.getBankFetchButton());
        clickOn (page.getSaveButton());
        ASSERT_TRUE (theInstrumentWasAskedFor (0));
        const LogCapture log;
        const auto nameOf = [] (int slot) { return slot == 0 ? std::string ("Own") : Presets::nameOf (slot); };
        state.instrument.sendToHost (SimulatedWendraTovinDumps::tovinName (0, nameOf (0)));
        for (int slot = 0; slot < 16; ++slot)
            state.instrument.sendToHost (SimulatedWendraTovinDumps::tovinName (slot, nameOf (slot)));
        ASSERT_TRUE (pumpMessagesUntil ([&] { return page.getTovinList().getPresetName (15) == "PRESET 15"; }));

        for (int slot = 0; slot < 16; ++slot)
        {
            ASSERT_TRUE (theInstrumentWasAskedFor (slot)) << slot;
            state.instrument.sendToHost (
                { SimulatedWendraTovinDumps::tovinPatchDump (slot, slot == 0 ? ownValues : Presets::valuesOf (slot)),
                  SimulatedWendraTovinDumps::tovinName (slot, nameOf (slot)) });
        }
        ASSERT_TRUE (pumpMessagesUntil ([&] { return !page.isBankFetchPending(); }));

        EXPECT_EQ (valuesOf (library->getPatch (5, 0)), ownValues);
        for (int slot = 1; slot < 16; ++slot)
            EXPECT_EQ (valuesOf (library->getPatch (5, slot)), Presets::valuesOf (slot)) << slot;
        for (int slot = 0; slot < 16; ++slot)
            EXPECT_EQ (library->getPatchName (5, slot), juce::String (nameOf (slot))) << slot;
        EXPECT_TRUE (log.linesStartingWith ("[TovinSynthPresetSection] No values").isEmpty());
    }
};

TEST_F (TovinSynthPresetsFetchingBehindAList, ANameWhileThisPagesListIsPartWayThroughIsNoAnswerOfTheFetch)
{
    nameReport (4, "Brass", [&] { return page.areNamesRequested(); });
    expectTheFetchTakesItsOwnAnswers();
}

TEST_F (TovinSynthPresetsFetchingBehindAList, ANameWhileAClosedEditorsListIsPartWayThroughIsNoAnswerOfTheFetch)
{
    {
        RecordingTovinSynthFrame closed { handle(), state.device->getState() };
        handle().setUiListener (&closed);
        nameReport (4, "Brass", [&] { return closed.getPresetPage().areNamesRequested(); });
        handle().setUiListener (&frame);
    }
    expectTheFetchTakesItsOwnAnswers();
}

TEST_F (TovinSynthPresets, AClosedEditorsStoreLeavesTheNextListEveryName)
{
    // The plug-in editor that stored the sound into slot 11 closed before the instrument sent the
    // name back; this one asks for the list, whose names all come before that echo's wait ends.
    {
        RecordingTovinSynthFrame closed { handle(), state.device->getState() };
        handle().setUiListener (&closed);
        auto& closedPage = closed.getPresetPage();
        clickOn (closedPage.getPresetButton());
        clickOn (closedPage.getSaveMoveButton());
        clickOn (closedPage.getTovinList().getRowButton (11));
        clickOn (closedPage.getSaveButton());
        ASSERT_TRUE (synth().owedAnswers()->owes (OwedAnswers::Kind::storedName));
        handle().setUiListener (&frame);
    }
    state.instrument.sendToHost (SimulatedWendraTovinDumps::tovinPatchDump (4, std::vector<int> (32, 70)));
    nameReport (4, "Brass", [&] { return page.areNamesRequested(); });

    listArrives();
    EXPECT_TRUE (page.areNamesComplete());
    EXPECT_EQ (page.getPreset(), 4);
    EXPECT_EQ (page.getPresetName(), "Brass");
}

TEST_F (TovinSynthPresets, ANameListOnItsWayWhenABankFetchStartsStaysTheLists)
{
    nameReport (4, "Brass", [&] { return page.areNamesRequested(); });
    openList();
    clickOn (page.getSaveMoveButton());
    clickOn (page.getBankFetchButton());
    clickOn (page.getSaveButton());
    takeReceived();

    // The instrument answers the list first, then the fetch's first preset, dump and name.
    for (int slot = 0; slot < 16; ++slot)
        state.instrument.sendToHost (SimulatedWendraTovinDumps::tovinName (slot, "N" + std::to_string (slot)));
    state.instrument.sendToHost (SimulatedWendraTovinDumps::tovinPatchDump (0, Presets::valuesOf (0)));
    nameReport (0, Presets::nameOf (0), [&] { return page.getUserList().getPresetName (0) == "PRESET 00"; });

    for (int slot = 0; slot < 16; ++slot)
        EXPECT_EQ (page.getTovinList().getPresetName (slot), "N" + juce::String (slot)) << slot;
    EXPECT_TRUE (page.areNamesComplete());
    const auto asked = takeReceived();
    EXPECT_NE (std::find (asked.begin(), asked.end(), std::vector<int> { 0xC0, 1 }), asked.end())
        << "the fetch asks for its second preset";
    EXPECT_EQ (page.getPreset(), 4);
}

TEST_F (TovinSynthPresetsAnswered, ABankFetchTakesNoNameOfAListsCopyForItsOwn)
{
    // The instrument answers the page's question for its names twice, and the fetch's first
    // preset right after the list: the list's copy comes while the fetch waits for its second.
    state.instrument.holdRepliesFrom ([] (const juce::MidiMessage& m)
                                      { return m.isSysEx() && m.getRawDataSize() > 6 && m.getRawData()[6] == 0x7F; });
    state.instrument.sendToHost ({ SimulatedWendraTovinDumps::tovinPatchDump (4, std::vector<int> (32, 70)),
                                   SimulatedWendraTovinDumps::tovinName (4, "Brass") });
    ASSERT_TRUE (pumpMessagesUntil ([&] { return page.areNamesRequested(); }));
    openList();
    page.getBankSlider().setValue (5, juce::sendNotificationSync);
    clickOn (page.getSaveMoveButton());
    clickOn (page.getBankFetchButton());
    clickOn (page.getSaveButton());
    const auto asked = takeReceived();
    ASSERT_NE (std::find (asked.begin(), asked.end(), std::vector<int> { 0xC0, 0 }), asked.end());
    for (int slot = 0; slot < 16; ++slot)
        state.instrument.sendToHost (SimulatedWendraTovinDumps::tovinName (slot, Presets::nameOf (slot)));
    const LogCapture log;
    state.instrument.holdReplies (false);
    ASSERT_TRUE (pumpMessagesUntil ([&] { return !page.isBankFetchPending(); }));

    for (int slot = 0; slot < 16; ++slot)
    {
        EXPECT_EQ (valuesOf (library->getPatch (5, slot)), Presets::valuesOf (slot)) << slot;
        EXPECT_EQ (library->getPatchName (5, slot), juce::String (Presets::nameOf (slot))) << slot;
    }
    EXPECT_TRUE (log.linesStartingWith ("[TovinSynthPresetSection] No values").isEmpty());
    EXPECT_TRUE (page.areNamesComplete());
}

TEST_F (TovinSynthPresetTransfersSilentOnce, ANameListAskedWhileAFetchedPresetIsLostKeepsEveryNameAndTheFetchTimesOut)
{
    openList();
    page.getBankSlider().setValue (5, juce::sendNotificationSync);
    startTransfer (page.getBankFetchButton());
    ASSERT_TRUE (pumpMessagesUntil ([&] { return page.getUserList().getPresetName (5) == "PRESET 05"; }));
    auto asked = takeReceived();
    ASSERT_NE (std::find (asked.begin(), asked.end(), std::vector<int> { 0xC0, 6 }), asked.end())
        << "the seventh preset, whose answer is lost, is asked for";

    // While the fetch waits for it, the musician picks preset 12 on the instrument, and the page
    // asks for the names: each of them comes with no dump before it, the seventh's too.
    const LogCapture log;
    state.instrument.sendToHost (SimulatedWendraTovinDumps::tovinPatchDump (12, Presets::valuesOf (12)));
    nameReport (12, Presets::nameOf (12), [&] { return page.areNamesComplete(); });
    for (int slot = 0; slot < 16; ++slot)
        EXPECT_EQ (page.getTovinList().getPresetName (slot), juce::String (Presets::nameOf (slot))) << slot;
    EXPECT_TRUE (log.linesStartingWith ("[TovinSynthPresetSection] No values").isEmpty());
    asked = takeReceived();
    EXPECT_EQ (std::find (asked.begin(), asked.end(), std::vector<int> { 0xC0, 7 }), asked.end())
        << "a name of the list moved the fetch on";

    letTheInstrumentStaySilent();
    expectEndedAndUsable();
}

TEST_F (TovinSynthPresetTransfersCutShort, ABankFetchKeepsWhatArrivedWhenTheInstrumentFallsSilent)
{
    openList();
    page.getBankSlider().setValue (5, juce::sendNotificationSync);
    std::vector<juce::Array<juce::int16>> valuesBefore;
    for (int slot = 0; slot < 16; ++slot)
        valuesBefore.push_back (library->getPatch (5, slot));
    const auto namesBefore = library->getPatchNames (5);
    clickOn (page.getSaveMoveButton());
    clickOn (page.getBankFetchButton());
    clickOn (page.getSaveButton());
    ASSERT_TRUE (pumpMessagesUntil ([&] { return page.getUserList().getPresetName (5) == "PRESET 05"; }));
    const auto asked = takeReceived();
    EXPECT_NE (std::find (asked.begin(), asked.end(), std::vector<int> { 0xC0, 6 }), asked.end())
        << "the seventh preset is asked for";

    letTheInstrumentStaySilent();
    expectEndedAndUsable();

    // The library file holds the six presets that arrived; the other ten are as they were.
    for (int slot = 0; slot < 16; ++slot)
    {
        const auto arrived = slot < 6;
        EXPECT_EQ (valuesOf (library->getPatch (5, slot)),
                   arrived ? Presets::valuesOf (slot) : valuesOf (valuesBefore[(size_t) slot]))
            << slot;
        const auto name = arrived ? juce::String (Presets::nameOf (slot)) : namesBefore[slot];
        EXPECT_EQ (library->getPatchName (5, slot), name) << slot;
        EXPECT_EQ (page.getUserList().getPresetName (slot), name) << slot;
    }
    auto reread = juce::parseXML (juce::File (library->getFilePath()));
    ASSERT_NE (reread, nullptr);
    EXPECT_EQ (reread->getChildElement (5)->getChildElement (5)->getStringAttribute ("name"), "PRESET 05")
        << "what arrived is saved";
}

TEST_F (TovinSynthPresetTransfers, AfterABankFetchThePresetChosenAgainIsTheCurrentSound)
{
    openList();
    const auto current = page.getPreset();
    state.instrument.sendToHost (SimulatedWendraTovinDumps::tovinPatchDump (current, std::vector<int> (32, 70)));
    nameReport (current, "Edited", [&] { return synth().patchName == "Edited"; });

    // The fetch moves the instrument through its presets; the page then chooses its preset
    // again, and the instrument answers with it as stored, right after the fetch asked for it.
    clickOn (page.getSaveMoveButton());
    clickOn (page.getBankFetchButton());
    clickOn (page.getSaveButton());
    ASSERT_TRUE (pumpMessagesUntil ([&] { return synth().patchName == juce::String (Presets::nameOf (current)); }));
    EXPECT_EQ (synth().patchNumber, current);
    EXPECT_EQ (valuesOf (synth().imageA), Presets::valuesOf (current));
    EXPECT_FALSE (page.isBankFetchPending());
}

TEST_F (TovinSynthPresetTransfersCutShort, AnswersPastABankFetchsWaitLeaveTheInstrumentsOwnPreset)
{
    openList();
    clickOn (page.getSaveMoveButton());
    clickOn (page.getBankFetchButton());
    clickOn (page.getSaveButton());
    ASSERT_TRUE (pumpMessagesUntil ([&] { return page.getUserList().getPresetName (5) == "PRESET 05"; }));
    letTheInstrumentStaySilent();

    // The instrument reports the preset the page chose again as it ended the fetch, and only then
    // answers the fetch's question for preset 6.
    const auto current = page.getPreset();
    state.instrument.sendToHost (SimulatedWendraTovinDumps::tovinPatchDump (current, std::vector<int> (32, 70)));
    nameReport (current, "Own", [&] { return synth().patchName == "Own"; });
    const LogCapture log;
    state.instrument.sendToHost (SimulatedWendraTovinDumps::tovinPatchDump (6, Presets::valuesOf (6)));
    nameReport (6, Presets::nameOf (6),
                [&] { return log.linesStartingWith ("[TovinSynth] dropped the answer of type 3").size() == 1; });

    EXPECT_EQ (synth().patchNumber, current);
    EXPECT_EQ (synth().patchName, "Own");
    EXPECT_EQ (valuesOf (synth().imageA), std::vector<int> (32, 70));
    EXPECT_EQ (page.getPreset(), current);
    EXPECT_EQ (page.getPresetName(), "Own");
}

TEST_F (TovinSynthPresetTransfersCutShort, ABankSendKeepsWhatTheInstrumentTookWhenItFallsSilent)
{
    openList();
    const auto instrumentNames = page.getTovinList().getPresetNames();
    page.getBankSlider().setValue (3, juce::sendNotificationSync);
    clickOn (page.getSaveMoveButton());
    clickOn (page.getBankSendButton());
    takeReceived();
    clickOn (page.getSaveButton());

    // Six stores were taken; the seventh went out unanswered.
    ASSERT_TRUE (theSeventhStoreWentOut());

    letTheInstrumentStaySilent();
    for (int slot = 0; slot < 16; ++slot)
        EXPECT_EQ (page.getTovinList().getPresetName (slot),
                   slot < 6 ? library->getPatchName (3, slot) : instrumentNames[slot])
            << slot;
    expectEndedAndUsable();
}

//==============================================================================
TEST (TovinSynthPresetList, RowsShareTheListByTheirShape)
{
    TovinSynthRig rig;
    auto& list = rig.frame.getPresetPage().getUserList();
    // clang-format off
    const struct { int width, height; juce::Rectangle<int> label, button; } cases[] = {
        { 300, 640, { 0, 40, 50, 40 },  { 50, 40, 250, 40 } },
        { 640, 300, { 0, 18, 80, 18 },  { 80, 18, 560, 18 } },
    };
    // clang-format on
    for (const auto& c : cases)
    {
        list.setSize (c.width, c.height);
        EXPECT_EQ (list.getRowButton (1).getBounds(), c.button) << c.width;
        EXPECT_EQ (list.getChildComponent (2)->getBounds(), c.label) << c.width;
    }

    list.selectIndex (5);
    list.selectIndex (6);
    EXPECT_EQ (list.getSelectedIndex(), 6);
}

TEST_F (TovinSynthPresets, TheFourLayoutsPlaceTheViewsAsDrawn)
{
    page.setSize (1100, 660);
    // The lists end under their last whole row: twelve rows of 40 in the 500 pixels drawn.
    EXPECT_EQ (page.getUserViewport().getBounds(), juce::Rectangle<int> (0, 160, 450, 480));
    EXPECT_EQ (page.getTovinViewport().getBounds(), juce::Rectangle<int> (650, 160, 450, 480));
    EXPECT_EQ (page.getOverlay().getBounds(), juce::Rectangle<int> (650, 160, 450, 480));
    EXPECT_EQ (page.getTovinList().getRowButton (1).getHeight(), 40);
    EXPECT_EQ (page.getPresetButton().getBounds(), juce::Rectangle<int> (450, 300, 200, 140));
    EXPECT_EQ (page.getPresetDownButton().getBounds(), juce::Rectangle<int> (400, 300, 50, 140));
    EXPECT_EQ (page.getPresetUpButton().getBounds(), juce::Rectangle<int> (650, 300, 50, 140));
    EXPECT_EQ (page.getReloadButton().getBounds(), juce::Rectangle<int> (450, 135, 200, 55));
    EXPECT_EQ (page.getStepUpPad().getBounds(), juce::Rectangle<int> (570, 567, 81, 81));
    EXPECT_EQ (page.getTestPad().getBounds(), juce::Rectangle<int> (490, 441, 121, 121));
    EXPECT_EQ (page.getStepDownPad().getBounds(), juce::Rectangle<int> (450, 567, 81, 81));

    page.setSize (1100, 700);
    EXPECT_EQ (page.getUserViewport().getY(), 170);
    EXPECT_EQ (page.getTovinViewport().getY(), 168) << "8 times the rounded unit";

    // A tall window of any shape stacks the three pads apart and inside the page.
    for (const auto& [width, height] : { std::pair { 640, 1000 }, std::pair { 700, 720 }, std::pair { 810, 1440 } })
    {
        page.setSize (width, height);
        const auto up = page.getStepUpPad().getBounds(), test = page.getTestPad().getBounds(),
                   down = page.getStepDownPad().getBounds();
        EXPECT_TRUE (up.getBottom() < test.getY() && test.getBottom() < down.getY()) << width << "x" << height;
        EXPECT_TRUE (page.getLocalBounds().contains (up.getUnion (down))) << width << "x" << height;
    }

    const SmallScreen small;
    page.setSize (400, 780);
    EXPECT_EQ (page.getUserListButton().getBounds(), juce::Rectangle<int> (0, 720, 150, 60));
    EXPECT_EQ (page.getKeyboardViewButton().getBounds(), juce::Rectangle<int> (150, 720, 100, 60));
    EXPECT_EQ (page.getTovinListButton().getBounds(), juce::Rectangle<int> (250, 720, 150, 60));
    EXPECT_EQ (page.getPresetButton().getBounds(), juce::Rectangle<int> (0, 240, 400, 270));

    // The preset button opens the selectors, commands and pads; the lists wait behind "USER LIST".
    openList();
    EXPECT_TRUE (page.getUserListButton().isVisible());
    EXPECT_TRUE (page.getInitButton().isVisible());
    EXPECT_FALSE (page.getUserViewport().isVisible());
    clickOn (page.getUserListButton());
    EXPECT_TRUE (page.getUserViewport().isVisible());
    EXPECT_FALSE (page.getPresetButton().isVisible());
    frame.receiveMidi (controlChange (119, 0), 3);
    EXPECT_FALSE (page.getTovinListButton().isEnabled());
}

TEST_F (TovinSynthPresets, PicturesOfEveryView)
{
    for (int slot = 0; slot < 16; ++slot)
        page.getTovinList().setPresetName (slot, Presets::nameOf (slot));
    frame.setSize (1100, 660);

    ContactSheet sheet;
    sheet.push_back ({ "frame, preset view", snapshotOf (frame) });
    openList();
    clickOn (page.getTovinList().getRowButton (2));
    sheet.push_back ({ "list view 1100 x 660", snapshotOf (page) });
    clickOn (page.getSaveMoveButton());
    sheet.push_back ({ "save mode", snapshotOf (page) });
    clickOn (page.getExitButton());
    page.setSize (640, 1000);
    sheet.push_back ({ "list view tall", snapshotOf (page) });
    frame.receiveMidi (controlChange (119, 0), 3);
    page.setSize (1100, 700);
    sheet.push_back ({ "local only", snapshotOf (page) });
    {
        const SmallScreen small;
        for (const auto& [name, width, height] :
             { std::tuple { "small tall", 400, 780 }, std::tuple { "small wide", 780, 400 } })
        {
            page.setSize (width, height);
            clickOn (page.getKeyboardViewButton());
            sheet.push_back ({ juce::String (name) + " commands", snapshotOf (page) });
            clickOn (page.getUserListButton());
            sheet.push_back ({ juce::String (name) + " USER LIST", snapshotOf (page) });
        }
    }
    for (const auto& [name, picture] : sheet)
        EXPECT_TRUE (picture.isValid()) << name;
    writeContactSheet ("tovin_synth_presets", sheet, 3);
}

TEST_F (TovinSynthPresetTransfersCutShort, AStoreAcknowledgedOutsideASendAfterOneTimedOutIsTheMusiciansOwn)
{
    openList();
    page.getBankSlider().setValue (3, juce::sendNotificationSync);
    clickOn (page.getSaveMoveButton());
    clickOn (page.getBankSendButton());
    clickOn (page.getSaveButton());
    ASSERT_TRUE (theSeventhStoreWentOut());
    letTheInstrumentStaySilent();
    expectEndedAndUsable();

    // The timed-out store's acknowledgement never came; the musician stores a preset on the
    // instrument, which acknowledges it: the page flashes the store as it does outside a send.
    takeReceived();
    fromInstrument (StateObjectRig::rawMessage (sysEx ({ 0x08, 0x02 })), [] { return true; });
    const auto received = takeReceived();
    EXPECT_EQ (std::count (received.begin(), received.end(), sysEx ({ 0x06, 0x08, 0x20 })), 1);
}

TEST_F (TovinSynthPresetTransfersCutShort, AfterABankSendTimedOutLateAnswersChangeNoRowAndTheNextSendTakesItsOwn)
{
    openList();
    page.getBankSlider().setValue (3, juce::sendNotificationSync);
    const auto startBankSend = [this]
    {
        clickOn (page.getSaveMoveButton());
        clickOn (page.getBankSendButton());
        clickOn (page.getSaveButton());
    };
    startBankSend();
    ASSERT_TRUE (theSeventhStoreWentOut());
    letTheInstrumentStaySilent();
    expectEndedAndUsable();

    // A name report for another preset renames no row (the instrument's list of names, which the
    // page may ask for next, does).
    const auto other = (page.getPreset() + 5) % 16;
    nameReport (other, "Other Preset", [&] { return page.getPreset() == other; });
    EXPECT_FALSE (page.getTovinList().getPresetNames().contains ("Other Preset"));

    // An acknowledgement that arrives during the next send is that send's, the timed-out store's
    // or not: the send that left it unacknowledged ended, and took it along.
    startBankSend();
    takeReceived();
    fromInstrument (StateObjectRig::rawMessage (sysEx ({ 0x08, 0x02 })), [&] { return storeWentOut (1); });
    EXPECT_TRUE (page.isBankSendPending());
}

TEST_F (TovinSynthPresetTransfersSilentOnce, ABankSentAgainAfterOneTimedOutStoresEveryPreset)
{
    openList();
    page.getBankSlider().setValue (3, juce::sendNotificationSync);
    startTransfer (page.getBankSendButton());
    ASSERT_TRUE (theSeventhStoreWentOut());
    letTheInstrumentStaySilent();
    auto* failed = openWindow (editor);
    ASSERT_NE (failed, nullptr);
    failed->reportResult (0, true);
    EXPECT_FALSE (page.isBankSendPending());

    // A minute later, the cable back in, the musician sends the bank again: the instrument
    // acknowledges each store, and the send goes on to its end.
    clock().advance (60'000);
    EXPECT_TRUE (state.instrument.waitUntilExchangesRest());
    takeReceived();
    startTransfer (page.getBankSendButton());
    ASSERT_TRUE (pumpMessagesUntil ([&] { return !page.isBankSendPending(); }));
    EXPECT_EQ (openWindow (editor), nullptr) << "the send failed";
    MessageBytes stores, expected;
    for (const auto& bytes : takeReceived())
        if (bytes.size() == 25)
            stores.push_back (bytes);
    for (int slot = 0; slot < 16; ++slot)
        expected.push_back (store (slot, library->getPatchName (3, slot).toStdString()));
    EXPECT_EQ (stores, expected);
}

TEST_F (TovinSynthPresetTransfersFirstUnanswered, AFetchStartedAsAClosedEditorsFetchStillWaitsTakesEveryPreset)
{
    // This editor fetches the bank a second after the closed one, which went back to its preset 4
    // as it closed and has had the instrument's answer.
    aClosedEditorsFetchLostItsFirstPreset();
    EXPECT_TRUE (state.instrument.waitUntilExchangesRest());
    clock().advance (1000);
    state.instrument.holdRepliesFrom ([] (const juce::MidiMessage& m)
                                      { return m.isProgramChange() && m.getProgramChangeNumber() == 5; });
    openList();
    page.getBankSlider().setValue (5, juce::sendNotificationSync);
    startTransfer (page.getBankFetchButton());
    ASSERT_TRUE (theInstrumentWasAskedFor (5)) << "the first presets came to this fetch";
    EXPECT_EQ (page.getUserList().getPresetName (4), juce::String (Presets::nameOf (4)));

    // The closed editor's question ends unanswered while this fetch waits for its sixth preset.
    clock().advance (1000);
    EXPECT_TRUE (page.isBankFetchPending());
    EXPECT_EQ (openWindow (editor), nullptr);
    state.instrument.holdReplies (false);
    ASSERT_TRUE (pumpMessagesUntil ([&] { return !page.isBankFetchPending(); }));
    EXPECT_EQ (openWindow (editor), nullptr) << "the fetch failed";
    for (int slot = 0; slot < 16; ++slot)
    {
        EXPECT_EQ (valuesOf (library->getPatch (5, slot)), Presets::valuesOf (slot)) << slot;
        EXPECT_EQ (library->getPatchName (5, slot), juce::String (Presets::nameOf (slot))) << slot;
    }
}

TEST_F (TovinSynthPresetTransfersFirstUnanswered, ThePresetPickedAsAClosedEditorsFetchStillWaitsIsTheCurrentSound)
{
    // The musician picks preset 0, the one the closed editor's fetch still waits for: whichever
    // program change the instrument answers, it now plays preset 0.
    aClosedEditorsFetchLostItsFirstPreset();
    ASSERT_TRUE (pumpMessagesUntil ([&] { return synth().patchName == "Brass"; }));
    openList();
    clickOn (page.getTovinList().getRowButton (0));
    ASSERT_TRUE (pumpMessagesUntil ([&] { return synth().patchName == juce::String (Presets::nameOf (0)); }));
    EXPECT_EQ (synth().patchNumber, 0);
    EXPECT_EQ (valuesOf (synth().imageA), Presets::valuesOf (0));
}
