// The Wendra and Tovin synthesizer 2.0 envelope, LFO and voice pages in their real frames on
// simulated instruments: tabled edits and received values both ways, the signed depths and the
// inverted graph, the rate texts that follow the frame's SYNC switches, the trigger and voice modes,
// the spread's chord steps, and the maker's SysEx lines.

#include "TovinWendraPageBench.h"

#include "core/shared/QVT_Sysex_Constants.h"
#include "support/LogCapture.h"
#include "support/gui/ControlGestures.h"

using namespace TovinWendraPageBench;

namespace
{
// The rows below give each page its controllers: the filter envelope's stages are CC 22 to 25 with
// its depth on 32, the amp envelope's run from 26 to 29 with depth on 51, and the mod envelope's
// are 43 to 46 with depth on 49.
const auto feg = Control::filterEnvelopePage, aeg = Control::ampEnvelopePage, meg = Control::modEnvelopePage;
const auto lfo1 = Control::lfo1Page, lfo2 = Control::lfo2Page, voice = Control::voicePage;

// The cast is to a reference, so a page of another type throws std::bad_cast and ends the test
// there, rather than handing back a null to be dereferenced.
TovinWendraEnvelopePage& envelope (Bench& bench, Control page)
{
    return dynamic_cast<TovinWendraEnvelopePage&> (bench.page (page));
}

TovinWendraLfoPage& lfo (Bench& bench, Control page) { return dynamic_cast<TovinWendraLfoPage&> (bench.page (page)); }

/** A click on the right half of a control, as a user steps it up. */
void clickRightHalf (juce::Component& control)
{
    // The point is worked out from the control's present size, so the control must be laid out
    // first; at zero width and height it would be the corner, not the right half.
    ControlGestures::click (control, { (float) control.getWidth() * 0.75f, (float) control.getHeight() * 0.5f });
}
} // namespace

//==============================================================================
TEST (TovinWendraEnvelopePages, EditsSendTheStagesAndTheDepthAsValuePlus63)
{
    // Depths go out as value + 63: -63 gives 0, 10 gives 73 and 63 gives 126, so an edit never
    // sends 127. The rows for one model share a bench and run in order, and each must change its
    // control, because a JUCE slider gives no notice when set to the value it already has; DEPTH 0
    // therefore follows 63.
    checkEdits ({
        { On::both, feg, "ATTACK", 10, ccBytes (22, 10) },
        { On::both, feg, "DECAY", 11, ccBytes (23, 11) },
        { On::both, feg, "SUSTAIN", 12, ccBytes (24, 12) },
        { On::both, feg, "RELEASE", 13, ccBytes (25, 13) },
        { On::both, feg, "DEPTH", -63, ccBytes (32, 0) },
        { On::both, feg, "DEPTH", 63, ccBytes (32, 126) },
        { On::both, feg, "DEPTH", 0, ccBytes (32, 63) },
        { On::both, aeg, "ATTACK", 1, ccBytes (26, 1) },
        { On::both, aeg, "RELEASE", 127, ccBytes (29, 127) },
        { On::both, aeg, "DEPTH", 10, ccBytes (51, 73) },
        { On::both, meg, "ATTACK", 5, ccBytes (43, 5) },
        { On::both, meg, "DECAY", 6, ccBytes (44, 6) },
        { On::both, meg, "SUSTAIN", 7, ccBytes (45, 7) },
        { On::both, meg, "RELEASE", 8, ccBytes (46, 8) },
        { On::wendra, meg, "DEPTH", -1, ccBytes (49, 62) },
    });
}

TEST (TovinWendraEnvelopePages, ReceivedDepthsClampAndTurnTheGraphExactlyWhileBelowZero)
{
    struct Case
    {
        int value;
        double depth;
        bool inverted;
    };
    // The depth is value - 63, held at 63: 127 would give 64 and shows 63. The order takes the
    // graph from upright to inverted and back, so a graph that turned once and stuck would fail at
    // 127.
    const Case cases[] = { { 63, 0, false }, { 62, -1, true }, { 0, -63, true }, { 127, 63, false }, { 64, 1, false } };

    for (const auto modelId : bothModels)
    {
        auto bench = benchFor (modelId);
        // These two depths exist on both models; the mod envelope's differs between them and is
        // checked at the end.
        for (const auto& [page, controller] : { std::pair { feg, 32 }, std::pair { aeg, 51 } })
            for (const auto& c : cases)
            {
                bench->receive (controller, c.value);
                EXPECT_EQ (bench->control (page, "DEPTH").getValue(), c.depth) << modelId << " " << c.value;
                // The bar and the box are two controls for one depth, and a received value must
                // move both.
                EXPECT_EQ (bench->control (page, "DEPTH BAR").getValue(), c.depth);
                EXPECT_EQ (envelope (*bench, page).getGraph().isInverted(), c.inverted) << modelId << " " << c.value;
            }

        // A user's depth below zero turns the graph as well.
        edit (bench->control (feg, "DEPTH"), -5);
        EXPECT_TRUE (envelope (*bench, feg).getGraph().isInverted());
        edit (bench->control (feg, "DEPTH"), 0);
        EXPECT_FALSE (envelope (*bench, feg).getGraph().isInverted());
        // -5 goes out as 58 and 0 as 63. The list must match exactly, so it also proves that none
        // of the ten depths received above was echoed to the instrument.
        EXPECT_TRUE (sentAre (*bench, { ccBytes (32, 58), ccBytes (32, 63) }));

        // CC 84 to 87 set the stages of all three envelopes.
        bench->receive (84, 99);
        bench->receive (87, 5);
        // Attack and release, the first and last of the four shared controllers, stand for the
        // group; one message has to reach all three pages.
        for (const auto page : { feg, aeg, meg })
        {
            EXPECT_EQ (bench->control (page, "ATTACK").getValue(), 99.0) << (int) page;
            EXPECT_EQ (bench->control (page, "RELEASE").getValue(), 5.0) << (int) page;
        }
        // Both pages hold attack 99 and release 5 at this point, so those stages don't account for
        // the difference between the two graphs.
        EXPECT_TRUE (envelope (*bench, aeg).getGraph().isReleaseToBottom());
        EXPECT_FALSE (envelope (*bench, feg).getGraph().isReleaseToBottom());

        // Only the instrument's values (source 3) show.
        envelope (*bench, feg).setUiVal (ccMessage (22, 40), 0);
        // 99 is what CC 84 left. The 40 went straight to the page because the bench's receive()
        // fixes the source and can't pass 0.
        EXPECT_EQ (bench->control (feg, "ATTACK").getValue(), 99.0);

        EXPECT_TRUE (sentAre (*bench, {})) << modelId;
    }

    // The Tovin synthesizer 2.0's mod envelope has no depth; CC 49 only redraws it.
    auto synth2 = benchFor (tovinSynth2Id);
    // Absence is the expected result, so the lookup is one that can return null; the bench's
    // control() returns a reference and has no way to say that nothing was found.
    EXPECT_EQ (findChildNamed (synth2->page (meg), "DEPTH"), nullptr);
    synth2->receive (49, 0);
    // The same CC 49 = 0 means -63 on the Wendra just below, so a page that treated it as a depth
    // would show an inverted graph here.
    EXPECT_FALSE (envelope (*synth2, meg).getGraph().isInverted());
    auto wendra = benchFor (wendraId);
    wendra->receive (49, 0);
    EXPECT_EQ (wendra->control (meg, "DEPTH").getValue(), -63.0);
}

TEST (TovinWendraEnvelopePages, TheDepthBarSendsOnceThroughTheDepthBox)
{
    for (const auto modelId : bothModels)
    {
        auto bench = benchFor (modelId);
        edit (bench->control (aeg, "DEPTH BAR"), 10);
        // One message only: if bar and box each sent the edit, the list would hold 73 twice. The
        // bench waits for a quiet spell after the first message, so a late duplicate is caught
        // too.
        EXPECT_TRUE (sentAre (*bench, { ccBytes (51, 73) })) << modelId;
        EXPECT_EQ (bench->control (aeg, "DEPTH").getValue(), 10.0);
    }
}

TEST (TovinWendraEnvelopePages, TheMakersSysExLogsOnTheFilterAndModPagesOnly)
{
    const auto& id = QVT_Sysex::manufacturerId;
    // Only the body is given, since createSysExMessage adds the F0 in front and the F7 behind.
    const juce::uint8 body[] = { id[0], id[1], id[2], 0x68, 0x30 };
    const auto makers = juce::MidiMessage::createSysExMessage (body, (int) sizeof (body));
    // F0 and two of the three ID bytes: the message ends before the ID is complete, so a page has
    // to cope with a length too short for the comparison.
    const juce::uint8 threeBytes[] = { 0xF0, id[0], id[1] };
    const juce::MidiMessage shortMessage (threeBytes, 3);

    for (const auto modelId : bothModels)
    {
        auto bench = benchFor (modelId);
        LogCapture log;
        for (const auto page : { feg, aeg, meg })
            envelope (*bench, page).setUiVal (makers, 3);
        // All three pages got the message, yet the amp page adds no line; the two others appear in
        // the order they were called.
        EXPECT_EQ (log.linesStartingWith ("[TovinSynth"),
                   (juce::StringArray { "[TovinSynthFegSection] Got Sysex.", "[TovinSynthMegSection] Got Sysex." }));

        for (const auto page : { feg, aeg, meg })
            envelope (*bench, page).setUiVal (shortMessage, 3);
        // The capture still holds the two lines from above, so a count of 2 means the short
        // message added none on any page.
        EXPECT_EQ (log.linesStartingWith ("[TovinSynth").size(), 2) << modelId;
    }
}

//==============================================================================
TEST (TovinWendraLfoPages, EditsSendRateShapeModeAndDepth)
{
    // The Wendra's mode goes out as mode * 43, so 0, 1 and 2 become 0, 43 and 86. The mode rows
    // are for the Wendra alone because the other model chooses its mode with buttons, which have
    // their own test.
    checkEdits ({
        { On::both, lfo1, "RATE", 90, ccBytes (36, 90) },
        { On::both, lfo1, "SHAPE", 30, ccBytes (39, 30) },
        { On::both, lfo2, "RATE", 70, ccBytes (47, 70) },
        { On::both, lfo2, "SHAPE", 127, ccBytes (50, 127) },
        { On::wendra, lfo1, "MODE", 1, ccBytes (56, 43) },
        { On::wendra, lfo1, "MODE", 2, ccBytes (56, 86) },
        { On::wendra, lfo2, "MODE", 2, ccBytes (57, 86) },
        { On::wendra, lfo2, "MODE", 0, ccBytes (57, 0) },
        // The Wendra's depths also reach its modulation page, which shows them.
        { On::wendra, lfo1, "DEPTH", 63, ccBytes (37, 126), { RoutePage::modulation } },
        { On::wendra, lfo2, "DEPTH", -63, ccBytes (48, 0), { RoutePage::modulation } },
    });
}

TEST (TovinWendraLfoPages, RateTextsAndCaptionsFollowTheSyncAndTheUpperHalf)
{
    // Steps build on each other: a sync step keeps the last rate and a rate step keeps the last
    // sync. With LFO 2 at 20 and synced the text is "1/2"; switching sync off turns the same 20
    // into plain "20". From 64 up LFO 2 shows a frequency ratio whether synced or not, which is
    // why 63 and 64 are both tried.
    struct Step
    {
        int controller, value;
        const char* caption;
        const char* text;
    };
    // LFO 2: sync on CC 54; LFO 1: sync on CC 52.
    const Step lfo2Steps[] = {
        { 47, 10, "RATE", "10" },        { 47, 70, "FREQ DIV", "f/64" },   { 54, 127, "FREQ DIV", "f/64" },
        { 47, 20, "CLOCK DIV", "1/2" },  { 54, 0, "RATE", "20" },          { 47, 92, "FREQ DIV", "3f/8" },
        { 54, 127, "FREQ DIV", "3f/8" }, { 47, 0, "CLOCK DIV", "4BAR" },   { 47, 63, "CLOCK DIV", "1/64" },
        { 47, 64, "FREQ DIV", "f/128" }, { 47, 127, "FREQ DIV", "f*2.5" },
    };
    // LFO 1 has no ratio half: 120 reads "1/64" when synced and "120" when not. 7 and 8 lie on
    // either side of the border between "4BAR" and "2BAR".
    const Step lfo1Steps[] = {
        { 36, 7, "RATE", "7" },           { 52, 127, "CLOCK DIV", "4BAR" }, { 36, 8, "CLOCK DIV", "2BAR" },
        { 36, 127, "CLOCK DIV", "1/64" }, { 36, 120, "CLOCK DIV", "1/64" }, { 52, 0, "RATE", "120" },
    };

    for (const auto modelId : bothModels)
    {
        auto bench = benchFor (modelId);
        EXPECT_EQ (shownText (bench->control (lfo1, "RATE")), "0") << modelId;

        for (const auto& [page, steps] :
             { std::pair { lfo2, std::vector<Step> (std::begin (lfo2Steps), std::end (lfo2Steps)) },
               std::pair { lfo1, std::vector<Step> (std::begin (lfo1Steps), std::end (lfo1Steps)) } })
            for (const auto& step : steps)
            {
                bench->receive (step.controller, step.value);
                EXPECT_EQ (lfo (*bench, page).getRateCaption(), step.caption)
                    << modelId << " CC " << step.controller << " = " << step.value;
                EXPECT_EQ (shownText (bench->control (page, "RATE")), step.text)
                    << modelId << " CC " << step.controller << " = " << step.value;
            }

        // The user's rate crosses into the ratios and back.
        edit (bench->control (lfo2, "RATE"), 30);
        // The steps left LFO 2's sync on, so 30 reads as a clock division; unsynced it would be a
        // plain rate.
        EXPECT_EQ (lfo (*bench, lfo2).getRateCaption(), "CLOCK DIV");
        edit (bench->control (lfo2, "RATE"), 100);
        EXPECT_EQ (lfo (*bench, lfo2).getRateCaption(), "FREQ DIV");
        // Just the two edits: the seventeen received steps before them sent nothing.
        EXPECT_TRUE (sentAre (*bench, { ccBytes (47, 30), ccBytes (47, 100) })) << modelId;

        // The SYNC switch is the frame's: it sends, the page only shows.
        click (bench->frame(), Control::lfo1Sync);
        // The last LFO 1 step switched sync off, so this click turns it on and sends 127.
        EXPECT_TRUE (lfo (*bench, lfo1).isClockSynced());
        EXPECT_TRUE (sentAre (*bench, { ccBytes (52, 127) }));
        lfo (*bench, lfo1).setClockSync (false);
        EXPECT_TRUE (sentAre (*bench, {}));
    }
}

TEST (TovinWendraLfoPages, ReceivedModesAndDepthsFallIntoTheirBands)
{
    // The values sit on the edges of the bands: 0 to 41 is mode 0, 42 to 83 is mode 1, and 84 to
    // 127 is mode 2. The 43 and 86 that the Wendra sends fall inside the bands of their own modes.
    const std::pair<int, int> modes[] = { { 41, 0 }, { 42, 1 }, { 83, 1 }, { 84, 2 }, { 0, 0 }, { 127, 2 } };
    // Two tables, because the first mode is spelt differently: the Wendra's value text says
    // "RTRG", the other model's button "RETRIG".
    const char* const modeTexts[] = { "RTRG", "FREE", "SNGL" };
    const char* const buttons[] = { "RETRIG", "FREE", "SNGL" };

    for (const auto modelId : bothModels)
    {
        auto bench = benchFor (modelId);
        for (const auto& [page, controller] : { std::pair { lfo1, 56 }, std::pair { lfo2, 57 } })
            for (const auto& [value, mode] : modes)
            {
                bench->receive (controller, value);
                if (modelId == wendraId)
                {
                    EXPECT_EQ (bench->control (page, "MODE").getValue(), mode) << value;
                    EXPECT_EQ (shownText (bench->control (page, "MODE")), modeTexts[mode]) << value;
                }
                else
                    for (int i = 0; i < 3; ++i)
                        EXPECT_EQ (bench->control<juce::Button> (page, buttons[i]).getToggleState(), i == mode)
                            << value;
            }

        // 126 and 127 both show 63, since the top value is clamped as it is for the envelope
        // depths.
        if (modelId == wendraId)
            for (const auto& [value, depth] :
                 { std::pair { 0, -63 }, std::pair { 63, 0 }, std::pair { 126, 63 }, std::pair { 127, 63 } })
            {
                bench->receive (48, value);
                EXPECT_EQ (bench->control (lfo2, "DEPTH").getValue(), depth) << value;
            }
        EXPECT_TRUE (sentAre (*bench, {})) << modelId;
    }
}

// The radio group also reports the button it switches off; only the mode now on goes out, so the
// instrument never passes through the old mode again.
TEST (TovinWendraLfoPages, ModeButtonsSendTheModeTheyChoose)
{
    auto bench = benchFor (tovinSynth2Id);
    // The buttons send 0, 64 and 127, not the Wendra's 0, 43 and 86. FREE is clicked twice on
    // purpose: choosing the mode already on sends it again.
    const std::tuple<Control, const char*, Bytes> clicks[] = {
        { lfo2, "FREE", ccBytes (57, 64) },  { lfo2, "FREE", ccBytes (57, 64) },  { lfo2, "SNGL", ccBytes (57, 127) },
        { lfo2, "RETRIG", ccBytes (57, 0) }, { lfo1, "SNGL", ccBytes (56, 127) }, { lfo1, "RETRIG", ccBytes (56, 0) },
    };
    for (const auto& [page, name, sent] : clicks)
    {
        bench->control<juce::Button> (page, name).triggerClick();
        // triggerClick only posts the click to the message queue, so the queue has to run before
        // there is anything to read.
        pumpPendingMessages();
        EXPECT_TRUE (sentAre (*bench, { sent })) << name;
    }
}

//==============================================================================
TEST (TovinWendraVoicePages, EditsSendSpreadGlideOctaveAndVoiceMode)
{
    // Octaves go out as (octave + 2) * 18: -2 gives 0, 0 gives 36, 1 gives 54 and 4 gives 108.
    // Glide is offset by 63 like the depths, and spread goes out unchanged.
    checkEdits ({
        { On::both, voice, "SPREAD", 63, ccBytes (20, 63) },
        { On::both, voice, "GLIDE", -63, ccBytes (5, 0) },
        { On::both, voice, "GLIDE", 63, ccBytes (5, 126) },
        { On::both, voice, "OCTAVE", -2, ccBytes (40, 0) },
        { On::both, voice, "OCTAVE", 4, ccBytes (40, 108) },
        { On::both, voice, "OCTAVE", 0, ccBytes (40, 36) },
        { On::both, voice, "OCTAVE", 1, ccBytes (40, 54) },
    });

    auto bench = benchFor (wendraId);
    // Discards whatever was handed over before the click, so that the exact comparison below sees
    // the click alone.
    bench->takeHanded();
    bench->control<juce::Button> (voice, "DUO").triggerClick();
    pumpPendingMessages();
    EXPECT_TRUE (sentAre (*bench, { ccBytes (9, 63) }));
    EXPECT_EQ (bench->takeHanded(), (std::vector<Handed> { { RoutePage::live, ccBytes (9, 63), 3 } }));
    EXPECT_FALSE (bench->control<juce::Button> (voice, "MONO").getToggleState());
    EXPECT_FALSE (bench->control<juce::Button> (voice, "POLY").getToggleState());
}

TEST (TovinWendraVoicePages, ReceivedValuesShowAndClampToTheirRanges)
{
    // An octave is value / 18 rounded down, less 2, and at most 4: 53 gives 0, 54 gives 1, and 127
    // would give 5 but shows 4. Spread shows a number up to 63 and a chord name from 64, with
    // borders that depend on the model: 78 is still "MINOR" on one and already "MAJ 6TH" on the
    // other.
    checkShown ({
        { On::both, voice, 20, 63, "SPREAD", 63, "63" },
        { On::both, voice, 20, 64, "SPREAD", 64, "MAJOR" },
        { On::tovinSynth2, voice, 20, 78, "SPREAD", 78, "MINOR" },
        { On::tovinSynth2, voice, 20, 79, "SPREAD", 79, "MAJ 6TH" },
        { On::wendra, voice, 20, 78, "SPREAD", 78, "MAJ 6TH" },
        { On::both, voice, 20, 100, "SPREAD", 100, "5TH OCT" },
        { On::both, voice, 20, 127, "SPREAD", 127, "OCT--" },
        { On::both, voice, 5, 0, "GLIDE", -63 },
        { On::both, voice, 5, 127, "GLIDE", 63 },
        { On::both, voice, 40, 17, "OCTAVE", -2 },
        { On::both, voice, 40, 35, "OCTAVE", -1 },
        { On::both, voice, 40, 53, "OCTAVE", 0 },
        { On::both, voice, 40, 54, "OCTAVE", 1 },
        { On::both, voice, 40, 127, "OCTAVE", 4 },
    });

    auto bench = benchFor (wendraId);
    // MONO ends at 42, DUO runs from 43 to 85 and POLY starts at 86, so these borders are not
    // those of the LFO modes, which change at 42 and 84.
    for (const auto& [value, lit] :
         { std::pair { 42, "MONO" }, std::pair { 43, "DUO" }, std::pair { 85, "DUO" }, std::pair { 86, "POLY" } })
    {
        bench->receive (9, value);
        // All three buttons are checked for each value, so exactly one may be lit. The name is
        // wrapped in a juce::String to compare the text rather than two pointers.
        for (const auto name : { "MONO", "DUO", "POLY" })
            EXPECT_EQ (bench->control<juce::Button> (voice, name).getToggleState(), juce::String (name) == lit)
                << value;
    }
    EXPECT_TRUE (sentAre (*bench, {}));
}

TEST (TovinWendraVoicePages, AboveTheAmountsAClickStepsAWholeChord)
{
    struct Case
    {
        int modelId, from;
        std::vector<int> clicksReach;
        const char* lastText;
    };
    // From 64 a click adds 7, so 64 reaches 71 and then 78; below that it adds 1, so 62 passes 63
    // to arrive at 64. From 120 the first click reaches the top and the second stays at 127.
    const Case cases[] = {
        { tovinSynth2Id, 64, { 71, 78 }, "MINOR" },
        { wendraId, 64, { 71, 78 }, "MAJ 6TH" },
        { wendraId, 120, { 127, 127 }, "OCT--" },
        { wendraId, 62, { 63, 64 }, "MAJOR" },
    };

    for (const auto& c : cases)
    {
        auto bench = benchFor (c.modelId);
        // The frame needs a size before the clicks, because their position comes from the laid-out
        // control.
        bench->frame().setSize (1440, 810);
        auto& spread = bench->control (voice, "SPREAD");
        bench->receive (20, c.from);
        std::vector<Bytes> expected;
        for (const auto value : c.clicksReach)
        {
            clickRightHalf (spread);
            EXPECT_EQ (spread.getValue(), value) << c.modelId << " from " << c.from;
            // A click that leaves the value where it was sends nothing, so a repeat is not
            // expected twice: 120 with two clicks at 127 gives a single message.
            if (expected.empty() || expected.back() != ccBytes (20, value))
                expected.push_back (ccBytes (20, value));
        }
        EXPECT_EQ (shownText (spread), c.lastText);
        EXPECT_TRUE (sentAre (*bench, expected)) << c.modelId << " from " << c.from;
    }
}
