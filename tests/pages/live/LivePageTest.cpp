// The live pages of the four Zelka and Dravik editors on their real frames and simulated
// instruments: what each control sends, what the instrument's controllers show, the direction's
// octave range, chord set, the firmware gate and the keys and pitch bend in and out of MPE.

#include "pages/live/LivePageRig.h"
#include "support/gui/ControlGestures.h"
#include "support/models/SimulatedDumps.h"

using namespace LivePageTest;

namespace
{
using Action = std::function<void (ZelkaDravikLivePage&)>;

// One user gesture and the exact messages, in order, that the instrument must receive for it. The
// status bytes have a zero channel, as sentWithoutChannel() leaves them, and an empty list means
// that nothing may be sent.
struct Outgoing
{
    const char* what;
    Action act;
    Messages expected;
};
} // namespace

TEST (LivePage, EveryControlSendsItsMessageOnEveryModel)
{
    // Slider values are list positions or percentages, not controller values. Octave position n
    // sends 8 + 15n, so 7 gives 113; transpose position n sends 2n, so 60 gives 120; gate 50%
    // sends 50 * 127 / 100, cut to 63. Bend 100 is sent as 8192 + 100 = 8292, low seven bits
    // first: 100, then 64.
    const Outgoing rows[] {
        { "octave -3", [] (auto& p) { setAsUser (p.getOctaveSlider(), 0); }, { ccBytes (40, 8) } },
        { "octave 4", [] (auto& p) { setAsUser (p.getOctaveSlider(), 7); }, { ccBytes (40, 113) } },
        { "division 3/16", [] (auto& p) { setAsUser (p.getDivisionSlider(), 7); }, { ccBytes (61, 7) } },
        { "gate 50%", [] (auto& p) { setAsUser (p.getGateSlider(), 50); }, { ccBytes (53, 63) } },
        { "gate 1%", [] (auto& p) { setAsUser (p.getGateSlider(), 1); }, { ccBytes (53, 1) } },
        { "swing", [] (auto& p) { setAsUser (p.getSwingSlider(), 10); }, { ccBytes (78, 10) } },
        { "transpose -24, 0",
          [] (auto& p)
          {
              // Position 0 is -24 semitones and position 24 is no transposition, so the second
              // step sends 48, not 0.
              setAsUser (p.getTransposeSlider(), 0);
              setAsUser (p.getTransposeSlider(), 24);
          },
          { ccBytes (75, 0), ccBytes (75, 48) } },
        { "transpose 36", [] (auto& p) { setAsUser (p.getTransposeSlider(), 60); }, { ccBytes (75, 120) } },
        { "chord invert", [] (auto& p) { setAsUser (p.getChordInvertSlider(), 5); }, nrpnBytes (36, 7, 5) },
        { "arp pattern on, off",
          [] (auto& p)
          {
              // A toggle: the first click sends 127 and the second 0. Controllers 99 and 98 select
              // the parameter, then the value travels in 38, the low data byte, with 6 closing the
              // sequence at 0.
              clickOn (p.getArpPatternButton());
              clickOn (p.getArpPatternButton());
          },
          { ccBytes (99, 36), ccBytes (98, 5), ccBytes (38, 127), ccBytes (6, 0), ccBytes (99, 36), ccBytes (98, 5),
            ccBytes (38, 0), ccBytes (6, 0) } },
        { "arp rest twice",
          [] (auto& p)
          {
              // Unlike the pattern button this one has no off state to send: both clicks send 127.
              clickOn (p.getArpRestButton());
              clickOn (p.getArpRestButton());
          },
          { ccBytes (99, 36), ccBytes (98, 6), ccBytes (38, 127), ccBytes (6, 0), ccBytes (99, 36), ccBytes (98, 6),
            ccBytes (38, 127), ccBytes (6, 0) } },
        { "chord latch", [] (auto& p) { clickOn (p.getChordLatchButton()); }, { ccBytes (96, 127) } },
        { "sustain on, off",
          [] (auto& p)
          {
              clickOn (p.getSustainButton());
              clickOn (p.getSustainButton());
          },
          { ccBytes (64, 127), ccBytes (64, 0) } },
        { "arpeggiator", [] (auto& p) { clickOn (p.getArpButton()); }, { ccBytes (58, 127) } },
        { "mod wheel", [] (auto& p) { setAsUser (p.getModWheel(), 100); }, { ccBytes (1, 100) } },
        { "pitch bend",
          [] (auto& p) { setAsUser (p.getPitchBendWheel(), 100); },
          { { 0xe0, 8292 & 0x7f, 8292 >> 7 } } },
        { "pitch bend down", [] (auto& p) { setAsUser (p.getPitchBendWheel(), -8192); }, { { 0xe0, 0, 0 } } },
        { "zoom", [] (auto& p) { clickOn (p.getZoomButton (1)); }, {} },
    };

    for (const auto model : allModels)
    {
        LivePageRig rig (model);
        for (const auto& row : rows)
        {
            // The rows share one editor, so a row starts from what the rows before it left set.
            // Reading the sent messages also empties the record, which keeps one row's messages
            // out of the next row's comparison.
            row.act (rig.live());
            EXPECT_EQ (rig.sentWithoutChannel(), row.expected)
                << model << " " << row.what << ": " << describe (rig.sentWithoutChannel());
        }
    }
}

TEST (LivePage, ReleasingThePitchBendStripSendsTheCentre)
{
    for (const auto model : { dravik8, zelka5S })
    {
        LivePageRig rig (model);
        auto& wheel = rig.live().getPitchBendWheel();
        setAsUser (wheel, 4000);
        // Drops the bend to 4000 itself, so that what is read below comes from the release alone.
        rig.takeSent();

        // The release is handed straight to the wheel, with no press before it; its position does
        // not matter here.
        wheel.mouseUp (juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), {}, juce::ModifierKeys(),
                                         0.0f, 0.0f, 0.0f, 0.0f, 0.0f, &wheel, &wheel, juce::Time::getCurrentTime(), {},
                                         juce::Time::getCurrentTime(), 1, false));
        // The centre is 8192, which splits into a low byte of 0 and a high byte of 64, or 0x40.
        EXPECT_EQ (rig.sentWithoutChannel(), (Messages { { 0xe0, 0x00, 0x40 } })) << model;
    }
}

TEST (LivePage, DirectionSendsTheOctaveRangeOnlyWhenItChanges)
{
    struct Row
    {
        int model;
        int from, to;
        Messages expected;
    };
    // A direction is range * names + pattern; controller 59 carries the range and 60 the pattern.
    // With 8 names, 7 to 8 leaves range 0 for range 1, so both are sent, the range first. With 15
    // names, 59 and 45 are both in range 3, so the pattern 0 goes alone.
    const Row rows[] {
        // 8 names per range on the 5S models.
        { zelka5S, 1, 2, { ccBytes (60, 2) } },
        { zelka5S, 3, 4, { ccBytes (60, 4) } },
        { dravik5S, 7, 8, { ccBytes (59, 1), ccBytes (60, 0) } },
        { dravik5S, 31, 0, { ccBytes (59, 0), ccBytes (60, 0) } },
        // 15 on the 8-voice models until the firmware says otherwise.
        { zelka8, 7, 8, { ccBytes (60, 8) } },
        { zelka8, 14, 15, { ccBytes (59, 1), ccBytes (60, 0) } },
        { dravik8, 59, 45, { ccBytes (60, 0) } },
    };

    for (const auto& row : rows)
    {
        // A new editor for each row, so that no range remembered from an earlier row decides
        // whether controller 59 is sent.
        LivePageRig rig (row.model);
        auto& direction = rig.live().getDirectionSlider();
        // Puts the slider and its remembered range at the starting point; the messages this causes
        // are dropped before the move under test.
        setAsUser (direction, row.from);
        rig.takeSent();
        setAsUser (direction, row.to);
        EXPECT_EQ (rig.sentWithoutChannel(), row.expected) << row.model << " " << row.from << " -> " << row.to;
    }
}

TEST (LivePage, DirectionNamesFollowTheListAndTheReceivedRange)
{
    LivePageRig rig (zelka8);
    auto& page = rig.live();
    auto& direction = page.getDirectionSlider();

    // 59 is 3 * 15 + 14: the last of the 15 names in the fourth range.
    EXPECT_EQ (direction.getItemTexts()[59], "N-RvPend2 4");
    // List 1 has 8 names in four ranges, so positions run from 0 to 31, and position 8 is the
    // first name again in the second range.
    page.setPatternList (1);
    EXPECT_EQ (direction.getMaximum(), 31.0);
    EXPECT_EQ (direction.getItemTexts()[8], "Fwd 2");
    EXPECT_EQ (direction.getItemTexts()[31], "N-Pend 4");

    // "Back 1" and the instrument's range 3: "Back 3"; then a move inside it sends only the pattern.
    setAsUser (direction, 1);
    rig.takeSent();
    // The range arrives counted from 0, so 2 is shown as 3. The pattern is kept: 2 * 8 + 1 = 17.
    // The received range is also remembered, which is why the move to 18 below sends no controller
    // 59.
    rig.instrumentSends ({ { 59, 2 } });
    EXPECT_EQ (direction.getValue(), 17.0);
    setAsUser (direction, 18);
    EXPECT_EQ (rig.sentWithoutChannel(), (Messages { ccBytes (60, 2) }));

    // A range past the last shows the last, whatever range came before it.
    rig.instrumentSends ({ { 59, 4 } });
    EXPECT_EQ (direction.getValue(), 26.0) << "a range past the list shows the last";
    // Passing through range 0 first shows that the limit works on the received value and not on
    // the range shown before.
    rig.instrumentSends ({ { 59, 0 }, { 60, 2 }, { 59, 100 } });
    EXPECT_EQ (direction.getValue(), 26.0);
    // Pattern 20 is held at 7, the last of the 8 names, in range 1: 8 + 7 = 15.
    rig.instrumentSends ({ { 59, 1 }, { 60, 20 } });
    EXPECT_EQ (direction.getValue(), 15.0) << "a pattern past the list shows the range's last";
    EXPECT_EQ (rig.sentWithoutChannel(), Messages {});

    page.setPatternList (2);
    // With list 2 the same kind of sequence counts in fifteens: 2 * 15 + 3 = 33.
    rig.instrumentSends ({ { 59, 0 }, { 60, 3 }, { 59, 2 } });
    EXPECT_EQ (direction.getValue(), 33.0) << "two ranges of 15 up";
}

TEST (LivePage, FirmwareChoosesTheDirectionListOnVersionChangesOnly)
{
    struct Row
    {
        int model;
        const char* version;
        int patternCount;
    };
    // The long list starts at 3.0 on one 8-voice model and at 2.0 on the other. "10" has to count
    // as a number above 2, which a comparison of text would get wrong, and "-" holds no number and
    // gives the short list. The 5S models keep 8 names whatever the version.
    const Row rows[] {
        { zelka8, "2.9", 8 },  { zelka8, "3.0", 15 }, { zelka8, "3.1", 15 },
        { zelka8, "-", 8 },    { dravik8, "1.9", 8 }, { dravik8, "2.0", 15 },
        { dravik8, "10", 15 }, { zelka5S, "9.9", 8 }, { dravik5S, "1.0", 8 },
    };

    for (const auto model : allModels)
    {
        LivePageRig rig (model);
        const auto eightVoice = model == zelka8 || model == dravik8;
        // The rig has already reported a full firmware for the 8-voice models, so the rows start
        // from the long list and the first one has to shorten it.
        EXPECT_EQ (rig.live().getPatternCount(), eightVoice ? 15 : 8) << model << " before any change";

        for (const auto& row : rows)
        {
            if (row.model != model)
                continue;
            // Tree listeners run inside this call, so the count can be read at once, without
            // pumping messages.
            rig.discovery().setProperty ("Version", row.version, nullptr);
            EXPECT_EQ (rig.live().getPatternCount(), row.patternCount) << model << " " << row.version;
            // This number would pass either gate if it were taken for the installed version.
            rig.discovery().setProperty ("LatestVersion", "11.0", nullptr);
            EXPECT_EQ (rig.live().getPatternCount(), row.patternCount) << "another property changes nothing";
        }
        EXPECT_EQ (rig.sentWithoutChannel(), Messages {}) << model;
    }
}

// A plug-in host builds a new editor each time it opens the window, after the instrument has
// reported its firmware: the pages built then offer only what that firmware has.
TEST (LivePage, AnEditorReopenedOnOlderFirmwareIsGatedFromTheStart)
{
    for (const auto model : { zelka8, dravik8 })
    {
        LivePageRig rig (model, LivePageRig::Firmware::simulated);
        for (const auto opening : { 1, 2 })
        {
            // The instrument stays connected while the tab is replaced, so its version is known
            // before the new pages are built and no version change follows to correct them. The
            // page is fetched after the reopening because the old one went with its tab.
            rig.tab.reset();
            rig.openTab();
            auto& page = rig.live();
            EXPECT_EQ (page.getPatternCount(), 8) << model << " opening " << opening;
            setAsUser (page.getDirectionSlider(), page.getDirectionSlider().getMaximum());
            const auto sent = rig.sentWithoutChannel();
            // The last of 32 positions is 31, or range 3 with pattern 7; the long list would end
            // in pattern 14. The message is searched for because the range is sent as well.
            EXPECT_NE (std::find (sent.begin(), sent.end(), ccBytes (60, 7)), sent.end())
                << model << " opening " << opening << ": the last direction is pattern 7, " << describe (sent);

            auto& vintage = *rig.voice().findKnob ("Vintage");
            // The gate shows differently on the two models: one greys the knob out, the other
            // hides it.
            EXPECT_FALSE (model == zelka8 ? vintage.isEnabled() : vintage.isVisible())
                << model << " opening " << opening;
        }
    }
}

TEST (LivePage, ChordSetMovesLatchAndSustainTogetherOnce)
{
    for (const auto model : { zelka8, zelka5S })
    {
        LivePageRig rig (model);
        auto& page = rig.live();
        // The latch starts on, so that switching chord set on has something to turn off.
        clickOn (page.getChordLatchButton());
        rig.takeSent();

        clickOn (page.getChordSetButton());
        EXPECT_EQ (rig.sentWithoutChannel(), (Messages { ccBytes (96, 0), ccBytes (64, 127) })) << model;
        EXPECT_FALSE (page.getChordLatchButton().getToggleState());
        EXPECT_TRUE (page.getSustainButton().getToggleState());

        // The mode is already on from the click. Acting on it again would send the latch and
        // sustain messages a second time.
        page.setChordSetMode (true);
        EXPECT_EQ (rig.sentWithoutChannel(), Messages {}) << "a repeated state does nothing";

        // Leaving the mode swaps both switches back, again with the latch sent before the sustain.
        clickOn (page.getChordSetButton());
        EXPECT_EQ (rig.sentWithoutChannel(), (Messages { ccBytes (96, 127), ccBytes (64, 0) })) << model;
        EXPECT_TRUE (page.getChordLatchButton().getToggleState());
        EXPECT_FALSE (page.getSustainButton().getToggleState());
    }
}

TEST (LivePage, InstrumentValuesShowWithoutBeingSentBack)
{
    struct Row
    {
        int controller, value;
        std::function<juce::String (ZelkaDravikLivePage&)> shown;
        juce::String expected;
    };
    // Takes a slider's getter as a member pointer and returns a function that reads the text shown
    // at the slider's current position, so each row can name its control without a lambda of its
    // own.
    const auto text = [] (ZelkaTextSlider& (ZelkaDravikLivePage::*slider)())
    {
        return [slider] (ZelkaDravikLivePage& page)
        {
            auto& s = (page.*slider)();
            return s.getItemTexts()[(int) s.getValue()];
        };
    };
    // Received values are sorted into steps. Octaves are 16 values wide, so 15 is still the first
    // and 16 the second. Gate 64 is 64 * 100 / 127, about 50%, and 0 is lifted to the lowest
    // entry, 1%. Transpose 49 belongs to the step above 48.
    const Row rows[] {
        { 40, 15, text (&ZelkaDravikLivePage::getOctaveSlider), "-3" },
        { 40, 16, text (&ZelkaDravikLivePage::getOctaveSlider), "-2" },
        { 40, 127, text (&ZelkaDravikLivePage::getOctaveSlider), "4" },
        { 53, 64, text (&ZelkaDravikLivePage::getGateSlider), "50%" },
        { 53, 0, text (&ZelkaDravikLivePage::getGateSlider), "1%" },
        { 75, 49, text (&ZelkaDravikLivePage::getTransposeSlider), "1" },
        { 75, 48, text (&ZelkaDravikLivePage::getTransposeSlider), "0" },
        { 61, 15, text (&ZelkaDravikLivePage::getDivisionSlider), "1/1" },
        { 78, 0, text (&ZelkaDravikLivePage::getSwingSlider), "-63" },
    };

    for (const auto model : allModels)
    {
        LivePageRig rig (model);
        for (const auto& row : rows)
        {
            rig.instrumentSends ({ { row.controller, row.value } });
            EXPECT_EQ (row.shown (rig.live()), row.expected) << model << " CC " << row.controller << " = " << row.value;
        }

        // The chord pattern, with and without a data LSB.
        rig.instrumentSends ({ { 99, 36 }, { 98, 7 }, { 38, 5 }, { 6, 0 } });
        EXPECT_EQ (rig.live().getChordInvertSlider().getValue(), 5.0) << model;
        // Without a 38 the value is that of controller 6 itself; the 5 from the sequence before
        // must not linger.
        rig.instrumentSends ({ { 99, 36 }, { 98, 7 }, { 6, 9 } });
        EXPECT_EQ (rig.live().getChordInvertSlider().getValue(), 9.0) << model;

        EXPECT_EQ (rig.sentWithoutChannel(), Messages {}) << model;
    }
}

TEST (LivePage, SwitchThresholdsDifferBetweenTheModels)
{
    struct Row
    {
        int controller, value;
        bool zelka8On, dravik8On, dravik5SOn, zelka5SOn;
    };
    // Arpeggiator value 1 is on for one model and off for the other three. For sustain and latch
    // the last column stays off at values the others take as on, and turns on at 127.
    const Row rows[] {
        { 58, 1, true, false, false, false },   { 58, 127, true, true, true, true },
        { 64, 100, true, true, true, false },   { 64, 127, true, true, true, true },
        { 64, 63, false, false, false, false }, { 96, 64, true, true, true, false },
    };

    for (const auto model : allModels)
    {
        LivePageRig rig (model);
        auto& page = rig.live();
        for (const auto& row : rows)
        {
            // The 0 first turns the switch off, so a button left on by an earlier row cannot pass
            // for this row's result.
            rig.instrumentSends ({ { row.controller, 0 }, { row.controller, row.value } });
            auto& button = row.controller == 58   ? (juce::Button&) page.getArpButton()
                           : row.controller == 64 ? page.getSustainButton()
                                                  : (juce::Button&) page.getChordLatchButton();
            // The order of the columns is the order of the model numbers: the index below relies
            // on the four being consecutive from zelka8.
            const bool expected[] = { row.zelka8On, row.dravik8On, row.dravik5SOn, row.zelka5SOn };
            EXPECT_EQ (button.getToggleState(), expected[model - zelka8])
                << model << " CC " << row.controller << " = " << row.value;
        }
        EXPECT_EQ (rig.sentWithoutChannel(), Messages {}) << model;
    }
}

TEST (LivePage, TheZelka5SLivePageFollowsTheOtherPagesThroughTheFrame)
{
    LivePageRig rig (zelka5S);
    auto& live = rig.live();

    // The click is made on the voice page and the live page is read, so the change can only have
    // come across through the frame.
    clickOn (rig.voice().getArpButton());
    EXPECT_TRUE (live.getArpButton().getToggleState()) << "the voice page's CC 58 reached the live page";
    // One message in total: the live page took the value over without sending it again.
    EXPECT_EQ (rig.sentWithoutChannel(), (Messages { ccBytes (58, 127) })) << "and nothing went back";

    // The live page's own controllers are not handed back to it.
    setAsUser (live.getOctaveSlider(), 5);
    EXPECT_EQ (live.getOctaveSlider().getValue(), 5.0);
    // Position 5 sends 8 + 15 * 5 = 83, and once.
    EXPECT_EQ (rig.sentWithoutChannel(), (Messages { ccBytes (40, 83) }));

    // The Dravik 5S frame hands nothing across.
    LivePageRig dravik (dravik5S);
    // The same click as above, on a second editor with its own instrument, must leave the live
    // page's button off.
    clickOn (dravik.voice().getArpButton());
    EXPECT_FALSE (dravik.live().getArpButton().getToggleState());
}
