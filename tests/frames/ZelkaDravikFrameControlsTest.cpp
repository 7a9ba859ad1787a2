// The Zelka and Dravik frames' own controls through the real frame of each model's tab, on a device
// manager with the simulated instrument: what each control sends arrives at the instrument, and what
// the instrument reports shows on the patch bar and tempo without being sent back.

#include "frames/ZelkaDravikControlActions.h"
#include "support/gui/OnScreen.h"
#include "support/gui/ZelkaDravikTabRig.h"

namespace
{
using Bytes = ZelkaDravikTabRig::Bytes;

/** A settings dump (type 0x2E) that also carries the tempo codes and the volume. */
juce::MidiMessage settingsWith (int modelId, int coarse, int fine, int volume)
{
    // Starts from the regular simulated dump and overwrites three bytes, so all else in the
    // message stays as the simulation makes it.
    const auto dump = SimulatedDumps::zelkaDravikSettings (modelId, 0, 0, 0, 1, 1);
    // Works on a copy, because the message gives out its bytes read only.
    std::vector<juce::uint8> bytes (dump.getRawData(), dump.getRawData() + dump.getRawDataSize());
    // The indexes count from F0 as 0. The fine code comes before the coarse one here, the reverse
    // of the order of the parameters.
    bytes[17] = (juce::uint8) fine;
    bytes[18] = (juce::uint8) coarse;
    bytes[19] = (juce::uint8) volume;
    return juce::MidiMessage (bytes.data(), (int) bytes.size());
}

juce::MidiMessage patchName (int modelId, int bank, int slot, const juce::String& name)
{
    return SimulatedDumps::zelkaDravikName (modelId, 0x03, bank, slot, name);
}

// A component's bounds are relative to its parent, so the parent is the space to convert from. The
// result is a point in the coordinates of the outer component.
juce::Point<int> centreOf (juce::Component& control, juce::Component& within)
{
    return within.getLocalArea (control.getParentComponent(), control.getBounds()).getCentre();
}

/** The name bytes of a save message, padded with zeros to 16. */
Bytes nameBytes (const juce::String& name)
{
    // Anything past the 16th character is left out. "Lead" gives its four letters and twelve
    // zeros.
    Bytes bytes;
    for (int i = 0; i < 16; ++i)
        bytes.push_back (i < name.length() ? (int) name[i] : 0);
    return bytes;
}

// The head is taken by value and extended, so the caller's bytes stay as they were.
Bytes concat (Bytes head, const Bytes& tail)
{
    head.insert (head.end(), tail.begin(), tail.end());
    return head;
}

// Joins whole lists of messages, for an action that sends two tempos in a row.
std::vector<Bytes> concat_all (std::initializer_list<std::vector<Bytes>> parts)
{
    std::vector<Bytes> all;
    for (const auto& part : parts)
        all.insert (all.end(), part.begin(), part.end());
    return all;
}
} // namespace

struct ZelkaDravikFrameEndToEnd : ZelkaDravikTabRig, testing::WithParamInterface<ZelkaDravikModelRow>
{
};

// Follows one session on each model, with clicks placed by position on the tab. Each step starts
// from the patch, tempo and mode the last one left, and takeSent empties the record so that a
// check sees only its own step.
TEST_P (ZelkaDravikFrameEndToEnd, PatchBarTempoAndSaveReachTheInstrumentAndItsReportsShowWithoutEcho)
{
    const auto& model = GetParam();
    open (model.modelId);
    auto& c = controls();
    EXPECT_EQ (frame().getName(), model.frameName);

    // The instrument reports its patch (the last of its last bank) and its settings (121 bpm).
    fromInstrument (patchName (model.modelId, model.lastBank, 99, "Deep Pad"));
    // Coarse 40 and fine 64 stand for 40 + 80 + 1 = 121 bpm.
    fromInstrument (settingsWith (model.modelId, 40, 64, 90));
    // Slot 99 of the last bank, written as the bar shows it: bank 2 gives 299.
    const auto lastPatch = juce::String (model.lastBank) + "99";
    // Name and settings come as two messages, so the wait ends only when the number, tempo and
    // volume have all changed.
    ASSERT_TRUE (pumpMessagesUntil (
        [&]
        {
            return c.presetNumberLabel->getText() == lastPatch && c.tempoLabel->getText() == "121 bpm" &&
                   c.volumeSlider->getValue() == 90.0;
        }));
    EXPECT_EQ (c.presetNameLabel->getText(), "Deep Pad");
    EXPECT_EQ (c.tempoSlider->getValue(), 121.0);
    EXPECT_TRUE (takeSent().empty()) << "what the instrument reports is not sent back";

    OnScreen screen (*tab);
    // The click goes to a place on the tab and not to the control itself, so a control covered by
    // another would not get it.
    const auto clickOnScreen = [&] (juce::Component& control) { screen.click (centreOf (control, *tab)); };
    // Types into the editor the clicks opened, through its input filter, and closes it as the
    // return key does.
    const auto typeAndReturn = [] (juce::Label& label, const juce::String& text, const std::function<void()>& whileOpen)
    {
        auto* editor = label.getCurrentTextEditor();
        // In a lambda a failed ASSERT leaves only the lambda, and it needs one that returns void.
        // The test itself goes on after it.
        ASSERT_NE (editor, nullptr);
        editor->insertTextAtCaret (text);
        whileOpen();
        // Passing false keeps the typed text; true would throw it away.
        label.hideEditor (false);
    };

    // "+" wraps past the last patch to the first; "-" steps back from the patch the instrument is
    // on, which has not changed: the labels wait for its report.
    clickOnScreen (*c.plusButton);
    // The bank select goes out before the program change, so the program is looked up in the new
    // bank.
    EXPECT_EQ (takeSent(), (std::vector<Bytes> { onChannel ({ 0xB0, 0, 0 }), onChannel ({ 0xC0, 0 }) }));
    clickOnScreen (*c.minusButton);
    // The step back starts at 99 of the last bank and gives 98. Had the "+" before it moved the
    // known patch to the first, this would have wrapped to 99.
    EXPECT_EQ (takeSent(), (std::vector<Bytes> { onChannel ({ 0xB0, 0, model.lastBank }), onChannel ({ 0xC0, 98 }) }));
    EXPECT_EQ (c.presetNumberLabel->getText(), lastPatch);

    clickOnScreen (*c.initButton);
    EXPECT_EQ (takeSent(), (std::vector<Bytes> { sysEx ({ 0x1C, 0x00 }) }));

    // A double-click on the tempo opens its editor, which takes three digits: 5000 is 500, and the
    // slider keeps it at 295.
    screen.doubleClick (centreOf (*c.tempoSlider, *tab));
    ASSERT_TRUE (c.tempoLabel->isBeingEdited());
    takeSent(); // the press itself sets the tempo where it lands, as on any bar slider
    typeAndReturn (*c.tempoLabel, "5000", [&] { EXPECT_EQ (c.tempoLabel->getText (true), "500"); });
    EXPECT_EQ (c.tempoLabel->getText(), "295 bpm");
    // 295 is 40 + 254 + 1, which makes coarse 127 and fine 64.
    EXPECT_EQ (takeSent(), (std::vector<Bytes> { onChannel ({ 0xB0, 76, 127 }), onChannel ({ 0xB0, 77, 64 }) }));

    // Saving "Lead" to bank 1, slot 5: the instrument is on 104, "+" in save mode moves only the
    // number, the name is typed over the old one.
    fromInstrument (patchName (model.modelId, 1, 4, "Bass"));
    // The save mode has to start from the reported patch, so the bar must show 104 before the
    // click.
    ASSERT_TRUE (pumpMessagesUntil ([&] { return c.presetNumberLabel->getText() == "104"; }));
    clickOnScreen (*c.saveButton);
    EXPECT_TRUE (c.exitButton->isVisible());
    // The preset page is closed to input while saving, and the last check of this test sees it
    // opened again.
    EXPECT_FALSE (frame().getPage (ZelkaDravikFrameTables::Role::preset)->isEnabled());
    clickOnScreen (*c.plusButton);
    EXPECT_EQ (c.presetNumberLabel->getText(), "105");
    clickOnScreen (*c.presetNameLabel); // reaches the name button beneath it
    ASSERT_TRUE (c.presetNameLabel->isBeingEdited());
    typeAndReturn (*c.presetNameLabel, "Lead", [] {});
    EXPECT_TRUE (takeSent().empty()) << "nothing goes out before the save";

    // The second click on the same button ends the save mode and sends the patch.
    clickOnScreen (*c.saveButton);
    const auto sent = takeSent();
    ASSERT_EQ (sent.size(), 1u);
    EXPECT_EQ (sent[0], sysEx ({ 0x08, 0x41, 1, 5, 'L', 'e', 'a', 'd', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 }));
    // The 20 bytes listed above, which are command, bank, slot and 16 name bytes, plus six bytes
    // of framing.
    EXPECT_EQ (sent[0].size(), 26u);
    // The bar shows the saved slot and name at once, with no report from the instrument in
    // between.
    EXPECT_EQ (c.presetNumberLabel->getText(), "105");
    EXPECT_EQ (c.presetNameLabel->getText(), "Lead");
    EXPECT_FALSE (c.exitButton->isVisible());
    EXPECT_TRUE (frame().getPage (ZelkaDravikFrameTables::Role::preset)->isEnabled());
}

// The frame name becomes part of the test name, so it must be unique among the models and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P (Models, ZelkaDravikFrameEndToEnd, testing::ValuesIn (zelkaDravikModels()),
                          [] (const auto& model) { return juce::String (model.param.frameName).toStdString(); });

//==============================================================================
struct ZelkaDravikFrameControls : ZelkaDravikTabRig
{
    // The tests on this fixture run on model 26 alone, whose last bank is 2.
    ZelkaDravikFrameControls() { open (26); }

    /** Types `text` in the label's editor and closes it as the return key does. */
    static void type (juce::Label& label, const juce::String& text)
    {
        // Unlike typing, setText does not go through the editor's input filter. Text that is too
        // long or has other characters therefore reaches the label as it is, and the limits have
        // to hold when the editor closes.
        label.showEditor();
        ASSERT_NE (label.getCurrentTextEditor(), nullptr);
        label.getCurrentTextEditor()->setText (text, false);
        label.hideEditor (false);
    }

    // Waits for the state object and not for the bar. A test that needs the name on the label at
    // once sets it there itself.
    void reportPatch (int bank, int slot, const juce::String& name)
    {
        fromInstrument (patchName (26, bank, slot, name));
        ASSERT_TRUE (pumpMessagesUntil ([&] { return state().patchName == name && state().patchSlot == slot; }));
    }
};

// Each row reports a patch, enters save mode, edits and saves, and then compares the label with
// the bytes sent. Saving at the end also leaves save mode, which the next row's first click relies
// on.
TEST_F (ZelkaDravikFrameControls, SaveModeRenumbersFactoryNamesAndKeepsSixteenCharactersOnScreenAndOnTheWire)
{
    auto& c = controls();
    // The first literal has 19 characters, and its row adds an x to make 20. Cut to 16 it reads
    // "Twenty character".
    const juce::String twenty ("Twenty characters!!"), long200 = juce::String::repeatedString ("abcdefghij", 20);

    struct Row
    {
        const char* what;
        juce::String reported;
        int slot;
        // One entry for each press, above 0 for "+" and below for "-". An empty list leaves the
        // number alone.
        std::vector<int> steps;
        // No value means that the name editor is not opened at all, which differs from typing an
        // empty name.
        std::optional<juce::String> typed;
        juce::String number, name;
    };
    // The number wraps from 000 to 299, but a factory or user name takes only the slot, so it ends
    // in 099. The accented letter is two bytes in UTF-8 and is dropped whole. Its literal is split
    // because a hex escape would otherwise swallow the d that follows.
    const Row rows[] = {
        { "a factory name follows +", "Init Patch 000", 0, { 1 }, {}, "001", "Init Patch 001" },
        { "- wraps to the last bank", "Init Patch 000", 0, { -1 }, {}, "299", "Init Patch 099" },
        { "user names too", "User Patch 012", 12, { 1 }, {}, "013", "User Patch 013" },
        { "other names stay", "My Bass", 0, { 1 }, {}, "001", "My Bass" },
        { "characters over 127 go",
          "Old",
          0,
          {},
          juce::String (juce::CharPointer_UTF8 ("Bass P\xc3\xa4"
                                                "d")),
          "000",
          "Bass Pd" },
        { "twenty characters", "Old", 0, {}, twenty + "x", "000", twenty.substring (0, 16) },
        { "two hundred characters", "Old", 0, {}, long200, "000", long200.substring (0, 16) },
        { "typed factory name renumbered", "Old", 3, { 1 }, juce::String ("Init Patch 003"), "004", "Init Patch 004" },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.what);
        reportPatch (0, row.slot, row.reported);
        // reportPatch may return before the bar has caught up, so the label is set by hand to give
        // save mode a known starting name.
        c.presetNameLabel->setText (row.reported, juce::dontSendNotification);
        clickOn (*c.saveButton);
        ASSERT_TRUE (frame().getControlActions().isInSaveMode());
        // Typing comes before the steps, so that the typed factory name is the one renumbered.
        if (row.typed)
            type (*c.presetNameLabel, *row.typed);
        for (const auto step : row.steps)
            clickOn (step > 0 ? *c.plusButton : *c.minusButton);

        EXPECT_EQ (c.presetNumberLabel->getText(), row.number);
        EXPECT_EQ (c.presetNameLabel->getText(), row.name);
        // Neither typing nor stepping may send anything while save mode is on.
        EXPECT_TRUE (takeSent().empty());

        clickOn (*c.saveButton);
        // Splits the number shown into bank and slot: 299 gives 2 and 99.
        const auto number = row.number.getIntValue();
        EXPECT_EQ (takeSent(), (std::vector<Bytes> {
                                   sysEx (concat ({ 0x08, 0x41, number / 100, number % 100 }, nameBytes (row.name))) }))
            << "the instrument gets what the screen shows";
    }
}

// Both the name and the number are changed first, so that leaving has two things to put back.
TEST_F (ZelkaDravikFrameControls, ExitSendsNothingAndShowsTheInstrumentsPatchAgain)
{
    auto& c = controls();
    reportPatch (1, 7, "Warm Keys");
    c.presetNameLabel->setText ("Warm Keys", juce::dontSendNotification);

    clickOn (*c.saveButton);
    type (*c.presetNameLabel, "Something Else");
    clickOn (*c.plusButton);
    clickOn (*c.plusButton);
    // Two steps on from 107.
    EXPECT_EQ (c.presetNumberLabel->getText(), "109");

    clickOn (*c.exitButton);
    EXPECT_FALSE (frame().getControlActions().isInSaveMode());
    EXPECT_FALSE (c.saveButton->getToggleState());
    EXPECT_FALSE (c.exitButton->isVisible());
    EXPECT_TRUE (frame().getPage (ZelkaDravikFrameTables::Role::preset)->isEnabled());
    // Both values come back from what the instrument last reported, without asking it again: the
    // list of sent messages stays empty.
    EXPECT_EQ (c.presetNumberLabel->getText(), "107");
    EXPECT_EQ (c.presetNameLabel->getText(), "Warm Keys");
    EXPECT_TRUE (takeSent().empty());
}

TEST_F (ZelkaDravikFrameControls, EachControlSendsItsMessage)
{
    auto& c = controls();
    // Parameter 36/3 with the value in the low data byte, the same number by which the instrument
    // reports its linked sequence.
    const auto nrpn = [this] (int value)
    {
        return std::vector<Bytes> { onChannel ({ 0xB0, 99, 36 }), onChannel ({ 0xB0, 98, 3 }),
                                    onChannel ({ 0xB0, 38, value }), onChannel ({ 0xB0, 6, 0 }) };
    };
    // The coarse code goes first. The receiving side forms the tempo when the fine code arrives,
    // so the other order would pair it with an old coarse code.
    const auto tempo = [this] (int coarse, int fine) {
        return std::vector<Bytes> { onChannel ({ 0xB0, 76, coarse }), onChannel ({ 0xB0, 77, fine }) };
    };

    struct Row
    {
        const char* what;
        std::function<void()> act;
        std::vector<Bytes> sent;
        // An extra look at the screen; rows that leave it empty check only what was sent.
        std::function<bool()> shown;
    };
    // The rows run in order on one tab. A slider reports only a change, so each value has to
    // differ from the one before it. "Typed 500" sets 120 first and so sends two tempos, the
    // second held at 295. Empty text counts as 0 and is raised to 40. Sequence positions are one
    // above the number sent, and position 0 sends 127. The second click on Play or Record undoes
    // the first.
    const Row rows[] = {
        { "tempo 40", [&] { c.tempoSlider->setValue (40, juce::sendNotificationSync); }, tempo (0, 0),
          [&] { return c.tempoLabel->getText() == "40 bpm"; } },
        { "tempo 120", [&] { c.tempoSlider->setValue (120, juce::sendNotificationSync); }, tempo (40, 0), {} },
        { "tempo 121", [&] { c.tempoSlider->setValue (121, juce::sendNotificationSync); }, tempo (40, 64), {} },
        { "tempo 295", [&] { c.tempoSlider->setValue (295, juce::sendNotificationSync); }, tempo (127, 64), {} },
        { "typed 500",
          [&]
          {
              c.tempoSlider->setValue (120, juce::sendNotificationSync);
              type (*c.tempoLabel, "500");
          },
          concat_all ({ tempo (40, 0), tempo (127, 64) }), [&] { return c.tempoLabel->getText() == "295 bpm"; } },
        { "typed nothing", [&] { type (*c.tempoLabel, ""); }, tempo (0, 0),
          [&] { return c.tempoLabel->getText() == "40 bpm"; } },
        { "volume 0",
          [&] { c.volumeSlider->setValue (0, juce::sendNotificationSync); },
          { onChannel ({ 0xB0, 7, 0 }) },
          [&] { return c.volumeLabel->getText() == "Muted"; } },
        { "volume 1",
          [&] { c.volumeSlider->setValue (1, juce::sendNotificationSync); },
          { onChannel ({ 0xB0, 7, 1 }) },
          [&] { return c.volumeLabel->getText() == "Volume"; } },
        { "patch gain",
          [&] { c.patchGainSlider->setValue (77, juce::sendNotificationSync); },
          { onChannel ({ 0xB0, 119, 77 }) },
          {} },
        { "sequence 0", [&] { c.linkedSeqSlider->setValue (1, juce::sendNotificationSync); }, nrpn (0), {} },
        { "sequence 99", [&] { c.linkedSeqSlider->setValue (100, juce::sendNotificationSync); }, nrpn (99), {} },
        { "SeqLink: Off", [&] { c.linkedSeqSlider->setValue (0, juce::sendNotificationSync); }, nrpn (127), {} },
        { "Init", [&] { clickOn (*c.initButton); }, { sysEx ({ 0x1C, 0 }) }, {} },
        { "Rand",
          [&] { clickOn (*c.randButton); },
          { sysEx ({ 0x64, 0 }) },
          [&] { return !c.randButton->getToggleState(); } },
        { "Play on", [&] { clickOn (*c.playButton); }, { sysEx ({ 0x24, 1 }) }, {} },
        { "Play off", [&] { clickOn (*c.playButton); }, { sysEx ({ 0x24, 0 }) }, {} },
        { "Record on", [&] { clickOn (*c.recordButton); }, { onChannel ({ 0xB0, 72, 127 }) }, {} },
        { "Record off", [&] { clickOn (*c.recordButton); }, { onChannel ({ 0xB0, 72, 0 }) }, {} },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.what);
        row.act();
        // Reading the messages also clears them, so the next row starts with none.
        EXPECT_EQ (takeSent(), row.sent);
        if (row.shown)
        {
            EXPECT_TRUE (row.shown());
        }
    }
}

// The clock is simulated and moves only when told to, so the waits are exact and cost no real
// time.
TEST_F (ZelkaDravikFrameControls, TapTempoMeasuresOnTheDevicesClock)
{
    auto& c = controls();
    // Lies outside the 40 to 295 that the slider can show, so it cannot be confused with a tempo.
    constexpr int unchanged = -1;

    struct Row
    {
        const char* what;
        std::vector<int> waits;  // before each tap, in ms
        std::vector<int> tempos; // after each tap
    };
    // A tap counts as 60000 divided by the wait, and the slider shows the mean. Waits of 500, 500
    // and 600 ms are 120, 120 and 100, so 113. A wait of 203 ms comes to just over 295. After 500,
    // 1600 and 300 ms the long wait is left out, and 120 and 200 average 160. The list holds three
    // tempos: 120, 120 and 240 also give 160, where a fourth would have made it 150.
    const Row rows[] = {
        { "500, 500, 600 ms", { 0, 500, 500, 600 }, { unchanged, 120, 120, 113 } },
        { "1500 ms is the slowest", { 0, 1500 }, { unchanged, 40 } },
        { "a longer pause only starts", { 0, 1501, 500 }, { unchanged, unchanged, 120 } },
        { "under 204 ms is the fastest", { 0, 203 }, { unchanged, 295 } },
        { "two taps at one instant", { 0, 0 }, { unchanged, 295 } },
        { "a restart within 2000 ms still averages", { 0, 500, 1600, 300 }, { unchanged, 120, unchanged, 160 } },
        { "after 2000 ms the list is empty", { 0, 500, 2100, 600 }, { unchanged, 120, unchanged, 100 } },
        { "the fourth measured tap replaces the oldest",
          { 0, 500, 500, 500, 500, 250 },
          { unchanged, 120, 120, 120, 120, 160 } },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.what);
        // Longer than the 2000 ms after which the list empties, so no tempo of one row enters the
        // mean of the next.
        rig.clock.advance (3000); // the last row's measurement ends
        ASSERT_TRUE (c.tapBpms.isEmpty());
        // A known start for the taps that should change nothing, set without sending a message.
        c.tempoSlider->setValue (100, juce::dontSendNotification);

        for (size_t i = 0; i < row.waits.size(); ++i)
        {
            // Read before the tap, so that an unchanged row is compared with the tempo shown at
            // that moment.
            const auto before = c.tempoSlider->getValue();
            rig.clock.advance (row.waits[i]);
            clickOn (*c.tapButton);
            EXPECT_EQ (c.tempoSlider->getValue(), row.tempos[i] == unchanged ? before : row.tempos[i]) << "tap " << i;
        }
    }
    // The rows sent tempos that were not looked at; they are dropped before the messages are
    // checked below.
    takeSent();

    // A measured tap sends the mean tempo; 2000 ms after it the list empties.
    rig.clock.advance (3000);
    clickOn (*c.tapButton);
    rig.clock.advance (750);
    clickOn (*c.tapButton);
    // A wait of 750 ms is 80 bpm, and 80 less 40, halved, gives coarse 20 and fine 0. The first
    // tap has nothing to measure and sends nothing.
    EXPECT_EQ (takeSent(), (std::vector<Bytes> { onChannel ({ 0xB0, 76, 20 }), onChannel ({ 0xB0, 77, 0 }) }));
    EXPECT_EQ (c.tempoLabel->getText(), "80 bpm");
    EXPECT_TRUE (c.tapTempoTimer->isTimerRunning());
    // One millisecond short of the limit the tempo is still there, and the next advance reaches
    // 2000 exactly.
    rig.clock.advance (1999);
    EXPECT_EQ (c.tapBpms, juce::Array<int> { 80 });
    rig.clock.advance (1);
    EXPECT_TRUE (c.tapBpms.isEmpty());
    EXPECT_EQ (c.tapCounter, 0);
    EXPECT_FALSE (c.tapTempoTimer->isTimerRunning());
}

//==============================================================================
struct ZelkaDravikFrameTeardown : ZelkaDravikTabRig, testing::WithParamInterface<ZelkaDravikModelRow>
{
};

// The tab is closed in the middle of two things that could call back later, a running timer and an
// open editor. The device stays connected, and a new tab is opened for each editor.
TEST_P (ZelkaDravikFrameTeardown, TheTabGoesWithItsTapTimerPendingAndAnEditorOpen)
{
    connect (GetParam().modelId);
    for (const auto nameEditor : { false, true })
    {
        SCOPED_TRACE (nameEditor ? "name editor" : "tempo editor");
        openTab();
        auto& c = controls();
        clickOn (*c.tapButton);
        // Within the 1500 ms that still count as a tempo, so the second tap is measured and the
        // timer is running when the tab closes.
        rig.clock.advance (500);
        clickOn (*c.tapButton);
        ASSERT_TRUE (c.tapTempoTimer->isTimerRunning());
        // Other timers may run on the same clock, so the test compares counts and does not expect
        // zero.
        const auto runningWithTab = rig.clock.countRunningTimers();

        if (nameEditor)
        {
            // The name editor is opened from save mode, so this pass also closes the tab with a
            // save unfinished.
            clickOn (*c.saveButton);
            clickOn (*c.nameEditButton);
        }
        else
        {
            c.tempoLabel->showEditor();
        }
        ASSERT_TRUE ((nameEditor ? c.presetNameLabel : c.tempoLabel)->isBeingEdited());

        // The controls referred to by c go with the tab, so from here on only the clock is looked
        // at.
        tab.reset();
        EXPECT_LT (rig.clock.countRunningTimers(), runningWithTab) << "the tap timer stopped with its frame";
        // Moves past the moment the timer would have fired. A timer still registered would now
        // call into the destroyed frame.
        rig.clock.advance (TapTempoTimer::timeoutMs + 100);
        // Messages already queued when the tab closed are delivered here, where they must not
        // reach it either.
        pumpPendingMessages();
    }
}

// Runs the closing test on each model's frame, as the frames do not all have the same pages.
INSTANTIATE_TEST_SUITE_P (Models, ZelkaDravikFrameTeardown, testing::ValuesIn (zelkaDravikModels()),
                          [] (const auto& model) { return juce::String (model.param.frameName).toStdString(); });
