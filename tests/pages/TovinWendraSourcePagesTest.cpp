// The Wendra and Tovin synthesizer 2.0 oscillator, filter and effects pages in their real frames on
// simulated instruments: each edit sends its control change with the tabled value and nothing
// else, the live page hears it, and the instrument's values show without anything going back.

#include "TovinWendraPageBench.h"

#include "editor/controls/WendraDetuneSlider.h"
#include "editor/graphs/TovinSynth2WaveformSlider.h"
#include "pages/device/TovinWendraSoundCodes.h"
#include "support/gui/OnScreen.h"
#include "support/gui/SmallScreen.h"

using namespace TovinWendraPageBench;

// Checks the pages in two ways. Plain cases are rows of a table: checkEdits takes an edit and the
// message it must send, checkShown a received value and what the control must then show. Cases
// with a history build a bench, feed it with receive, edit its controls and compare what went out
// with sentAre. A sentAre check covers the messages since the one before it, so a list that
// matches also proves that the steps in between sent nothing else, and an empty list that they
// were silent.
TEST (TovinWendraOscillatorPages, EditsSendTheTabledControlChanges)
{
    const auto osc = Control::oscillatorPage;
    // The rows pin the ends and the steps of each scale. DETUNE has 49 positions, with 24 going
    // out as 63 but 25 as 67. FINE runs from -100 to 100 over 0 to 127, with 0 at 63. A bank goes
    // out as its index times 16, so 7 gives 112, but BANK 2's index 8 gives 127, as 128 would not
    // fit a data byte. OSC-MODE goes out as its index times 8, so 15 gives 120.
    checkEdits ({
        { On::both, osc, "WAVE 1", 40, ccBytes (16, 40) },
        { On::both, osc, "WAVE 2", 100, ccBytes (17, 100) },
        { On::both, osc, "MIX BAR", 90, ccBytes (18, 90) },
        { On::tovinSynth2, osc, "MIX", 20, ccBytes (18, 20) },
        { On::tovinSynth2, osc, "OSCMOD", 5, ccBytes (19, 5) },
        { On::wendra, osc, "FM", 5, ccBytes (19, 5) },
        { On::both, osc, "DETUNE", 0, ccBytes (30, 0) },
        { On::both, osc, "DETUNE", 24, ccBytes (30, 63) },
        { On::both, osc, "DETUNE", 25, ccBytes (30, 67) },
        { On::both, osc, "DETUNE", 48, ccBytes (30, 127) },
        { On::both, osc, "FINE", 100, ccBytes (31, 127) },
        { On::both, osc, "FINE", -100, ccBytes (31, 0) },
        { On::both, osc, "FINE", 0, ccBytes (31, 63) },
        { On::both, osc, "FINE", 2, ccBytes (31, 64) },
        { On::tovinSynth2, osc, "BANK 1", 7, ccBytes (37, 112) },
        { On::tovinSynth2, osc, "BANK 2", 8, ccBytes (48, 127) },
        { On::tovinSynth2, osc, "BANK 2", 7, ccBytes (48, 112) },
        { On::tovinSynth2, osc, "OSC-MODE", 15, ccBytes (41, 120) },
        { On::tovinSynth2, osc, "OSC-MODE", 1, ccBytes (41, 8) },
    });
}

TEST (TovinWendraOscillatorPages, ReceivedValuesShowWithTheirTextsAndSendNothing)
{
    const auto osc = Control::oscillatorPage;
    // Received values need not be ones the page would send, so the rows also try values between
    // the steps. DETUNE stays at 24 from 63 up to 66 and moves to 25 at 67; OSC-MODE 7 is still
    // index 0. At 127 the two banks part: BANK 1 stays at 7, BANK 2 goes to 8, which 126 does not
    // reach yet.
    checkShown ({
        { On::both, osc, 16, 100, "WAVE 1", 100, "PW" },
        { On::both, osc, 17, 100, "WAVE 2", 100, "NOISE" },
        { On::both, osc, 17, 64, "WAVE 2", 64, "SQUARE" },
        { On::wendra, osc, 19, 77, "FM", 77 },
        { On::tovinSynth2, osc, 19, 77, "OSCMOD", 77 },
        { On::both, osc, 30, 0, "DETUNE", 0 },
        { On::both, osc, 30, 1, "DETUNE", 0 },
        { On::both, osc, 30, 63, "DETUNE", 24 },
        { On::both, osc, 30, 66, "DETUNE", 24 },
        { On::both, osc, 30, 67, "DETUNE", 25 },
        { On::both, osc, 30, 127, "DETUNE", 48 },
        // Received fine values round to the box's steps of 2.
        { On::both, osc, 31, 63, "FINE", 0 },
        { On::both, osc, 31, 64, "FINE", 2 },
        { On::both, osc, 31, 0, "FINE", -100 },
        { On::both, osc, 31, 127, "FINE", 100 },
        { On::tovinSynth2, osc, 37, 112, "BANK 1", 7, "8 - VELTO 2" },
        { On::tovinSynth2, osc, 37, 127, "BANK 1", 7 },
        { On::tovinSynth2, osc, 48, 127, "BANK 2", 8, "MOD-SINE/NOISE" },
        { On::tovinSynth2, osc, 48, 126, "BANK 2", 7, "8 - VELTO 2" },
        { On::tovinSynth2, osc, 41, 120, "OSC-MODE", 15, "16 - VOCAL SYNC" },
        { On::tovinSynth2, osc, 41, 127, "OSC-MODE", 15 },
        { On::tovinSynth2, osc, 41, 7, "OSC-MODE", 0, "1 - PHASE MOD" },
    });
}

TEST (TovinWendraOscillatorPages, TheDetuneTablesAgreeForEveryValue)
{
    namespace Codes = TovinWendraSoundCodes;
    // Going to the code and back must return the same index, so no two of the 49 positions may
    // share a code.
    for (int index = 0; index <= 48; ++index)
        EXPECT_EQ (Codes::detuneIndexOf (Codes::detuneCode (index)), index);
    for (int code = 0; code < 128; ++code)
    {
        // A code belongs to the highest index whose own code does not exceed it. Code 66, for
        // example, gives index 24, because 63 is not above it and the next index starts at 67.
        const auto index = Codes::detuneIndexOf (code);
        EXPECT_LE (Codes::detuneCode (index), code);
        // Index 48 is the last, so there is no next code to compare with.
        if (index < 48)
        {
            EXPECT_GT (Codes::detuneCode (index + 1), code);
        }
    }
}

TEST (TovinWendraOscillatorPages, BanksChooseTheirWavePicturesAndRingOnlyExistsOnTheWendra)
{
    auto synth2 = benchFor (tovinSynth2Id);
    const auto osc = Control::oscillatorPage;
    auto& wave1 = synth2->control<TovinSynth2WaveformSlider> (osc, "WAVE 1");
    auto& wave2 = synth2->control<TovinSynth2WaveformSlider> (osc, "WAVE 2");
    // 48 is three steps of 16 and picks bank 3; the 127 on controller 48 picks bank 8. The
    // pictures must follow received banks as well as the edit below.
    synth2->receive (37, 48);
    synth2->receive (48, 127);
    EXPECT_EQ (wave1.getWaveBank(), 3);
    EXPECT_EQ (wave2.getWaveBank(), 8);
    edit (synth2->control (osc, "BANK 2"), 2);
    EXPECT_EQ (wave2.getWaveBank(), 2);
    EXPECT_EQ (findChildNamed (synth2->page (osc), "RING"), nullptr);
    // The ring controller reaches a model that has no RING button. It must pass without an answer,
    // so the bank edit, 2 times 16, is the one message expected next.
    synth2->receive (53, 127);
    EXPECT_TRUE (sentAre (*synth2, { ccBytes (48, 32) }));

    auto wendra = benchFor (wendraId);
    auto& ring = wendra->control<juce::Button> (osc, "RING");
    for (const auto name : { "BANK 1", "BANK 2", "OSC-MODE", "MIX" })
        EXPECT_EQ (findChildNamed (wendra->page (osc), name), nullptr) << name;
    // The switch point lies between 63 and 64. Ending on 63 leaves the button off, so the first
    // click below sends 127 and the second 0.
    wendra->receive (53, 64);
    EXPECT_TRUE (ring.getToggleState());
    wendra->receive (53, 63);
    EXPECT_FALSE (ring.getToggleState());
    EXPECT_TRUE (sentAre (*wendra, {}));
    ring.triggerClick();
    ring.triggerClick();
    // triggerClick only posts the click, so both have to be delivered before the sent messages are
    // looked at.
    pumpPendingMessages();
    EXPECT_TRUE (sentAre (*wendra, { ccBytes (53, 127), ccBytes (53, 0) }));
}

TEST (TovinWendraOscillatorPages, TheMixBarAndBoxMoveTogether)
{
    auto bench = benchFor (tovinSynth2Id);
    const auto osc = Control::oscillatorPage;
    auto& bar = bench->control (osc, "MIX BAR");
    auto& box = bench->control (osc, "MIX");

    // Bar and box stand for the same controller, so a change to one must move the other without a
    // message of its own. The closing check proves it: two edits, two messages, and nothing for
    // the received 40.
    bench->receive (18, 40);
    EXPECT_EQ (bar.getValue(), 40.0);
    EXPECT_EQ (box.getValue(), 40.0);
    edit (bar, 90);
    EXPECT_EQ (box.getValue(), 90.0);
    edit (box, 10);
    EXPECT_EQ (bar.getValue(), 10.0);
    EXPECT_TRUE (sentAre (*bench, { ccBytes (18, 90), ccBytes (18, 10) }));
}

// The mend: the reset sends the centre itself. Waiting for a change notice left a flag set when
// the mix already was at the centre, and the user's next mix edit then went out as 63.
TEST (TovinWendraOscillatorPages, AnAltClickOnTheMixSendsTheCentreOnceAlsoFromTheCentre)
{
    struct Case
    {
        int modelId;
        const char* control;
        bool smallScreen;
    };
    const Case cases[] = {
        { wendraId, "MIX BAR", false },
        { tovinSynth2Id, "MIX BAR", false },
        { tovinSynth2Id, "MIX", true },
    };

    for (const auto& c : cases)
    {
        // Declared before the bench, so the small screen is in force while the pages are built and
        // outlasts them.
        std::optional<SmallScreen> small;
        if (c.smallScreen)
            small.emplace();
        auto bench = benchFor (c.modelId);
        auto& frame = bench->frame();
        // A small screen in portrait shows one page at a time.
        frame.setSize (c.smallScreen ? 400 : 1440, c.smallScreen ? 700 : 810);
        if (c.smallScreen)
            frame.showSynthPage (0);
        OnScreen screen (frame);
        auto& mix = bench->control (Control::oscillatorPage, c.control);
        ASSERT_TRUE (mix.isShowing()) << c.control;
        // Off the bar's middle, where a press that moved it would not land on the centre.
        const auto at = frame.getLocalPoint (&mix, juce::Point<int> (mix.getWidth() / 4, mix.getHeight() / 2));
        // The alt key is let go again after the click, so that it does not colour the mouse and
        // edit steps that follow.
        const auto altClick = [&]
        {
            screen.setModifierKeys (juce::ModifierKeys::altModifier);
            screen.press (at);
            screen.release (at);
            screen.setModifierKeys ({});
        };

        // 90 makes the reset a real change. With 63 the mix is already at the centre, where
        // setting it changes nothing and yet the message must go out.
        for (const auto from : { 90, 63 })
        {
            bench->receive (18, from);
            altClick();
            const auto sent = bench->sent (1);
            ASSERT_FALSE (sent.empty()) << c.modelId << " " << c.control << " from " << from;
            EXPECT_EQ (sent.back(), ccBytes (18, 63)) << c.modelId << " " << c.control << " from " << from;
            // The press itself may send another value first, so the list may be longer than one.
            // What counts is that the centre goes out exactly once and comes last.
            EXPECT_EQ (std::count (sent.begin(), sent.end(), ccBytes (18, 63)), 1)
                << c.control << " from " << from << " " << ::testing::PrintToString (sent);
            EXPECT_EQ (mix.getValue(), 63.0);
            EXPECT_EQ (bench->control (Control::oscillatorPage, "MIX BAR").getValue(), 63.0);
        }

        // The next edit sends its own value.
        edit (mix, 30);
        EXPECT_TRUE (sentAre (*bench, { ccBytes (18, 30) })) << c.modelId << " " << c.control;
    }
}

//==============================================================================
TEST (TovinWendraFilterPages, BoxesSendOnceAndTheGraphRedrawsOnlyForAChange)
{
    for (const auto modelId : bothModels)
    {
        auto bench = benchFor (modelId);
        const auto filter = Control::filterPage;
        auto& page = dynamic_cast<TovinWendraFilterPage&> (bench->page (filter));
        auto& graph = page.getGraph();

        // The three boxes use neighbouring controllers, so a mix-up between them would show in the
        // message's second byte.
        const std::pair<const char*, int> boxes[] = { { "MORPH", 33 }, { "CUTOFF", 34 }, { "RESO", 35 } };
        for (const auto& [name, controller] : boxes)
        {
            edit (bench->control (filter, name), 50);
            EXPECT_TRUE (sentAre (*bench, { ccBytes (controller, 50) })) << modelId << " " << name;
        }

        // Received: the box moves, the graph follows once; the same value again changes nothing.
        bench->receive (34, 90);
        EXPECT_EQ (bench->control (filter, "CUTOFF").getValue(), 90.0);
        EXPECT_EQ (graph.getCutoff(), 90);
        // A received MORPH must leave CUTOFF at the 90 that came before it.
        bench->receive (33, 12);
        EXPECT_EQ (bench->control (filter, "MORPH").getValue(), 12.0);
        EXPECT_EQ (bench->control (filter, "CUTOFF").getValue(), 90.0);
        EXPECT_TRUE (sentAre (*bench, {})) << modelId;

        // A drag in the graph sends through the frame once per changed value, with the filter's bit;
        // the box follows without a second message.
        graph.setBounds (0, 0, 400, 200);
        // Throws away what the edits above handed on, so the last comparison holds just the drag's
        // two messages.
        bench->takeHanded();
        // The top right corner differs from the present cutoff of 90 and resonance of 50, so the
        // one drag has to send both, cutoff first.
        graph.applyDragPosition ((int) graph.getGraphArea().getRight(), (int) graph.getGraphArea().getY());
        const auto sent = bench->sent (2);
        // Stops the test here if the count is wrong, as the lines below index both messages. In
        // each, byte 1 is the controller and byte 2 the value, which the box must show too.
        ASSERT_EQ (sent.size(), 2u) << modelId;
        EXPECT_EQ (sent[0][1], 34);
        EXPECT_EQ (sent[1][1], 35);
        EXPECT_EQ (bench->control (filter, "CUTOFF").getValue(), sent[0][2]);
        EXPECT_EQ (bench->control (filter, "RESO").getValue(), sent[1][2]);
        EXPECT_EQ (bench->takeHanded(),
                   (std::vector<Handed> { { RoutePage::live, sent[0], 3 }, { RoutePage::live, sent[1], 3 } }));
    }
}

//==============================================================================
TEST (TovinWendraEffectsPages, BoxesAndBarsSendOnceAndTheDivisionSendsItsRawValue)
{
    SmallScreen small;
    for (const auto modelId : bothModels)
    {
        auto bench = benchFor (modelId);
        const auto fx = Control::effectsPage;
        bench->page (fx).setSize (400, 300);

        const std::tuple<const char*, const char*, int> pairs[] = { { "DISTORT", "DISTORT BAR", 12 },
                                                                    { "DELAY", "DELAY BAR", 13 },
                                                                    { "TIME", "TIME BAR", 14 },
                                                                    { "FEEDBACK", "FEEDBACK BAR", 15 } };
        // Box and bar are edited in turn, each with a new value, so the mirroring is tested both
        // ways. The two messages expected for each pair show that the mirrored control does not
        // send again.
        for (const auto& [box, bar, controller] : pairs)
        {
            edit (bench->control (fx, box), 20);
            EXPECT_EQ (bench->control (fx, bar).getValue(), 20.0) << box;
            edit (bench->control (fx, bar), 99);
            EXPECT_EQ (bench->control (fx, box).getValue(), 99.0) << box;
            EXPECT_TRUE (sentAre (*bench, { ccBytes (controller, 20), ccBytes (controller, 99) })) << modelId << box;
        }

        // "1/2" is a run of values; the division's own value goes out.
        edit (bench->control (fx, "TIME DIV"), 80);
        // 80 must go out as it is, not pulled back to 72, where "1/2" begins. TIME shares
        // controller 14 and so shows 80 as well.
        EXPECT_TRUE (sentAre (*bench, { ccBytes (14, 80) })) << modelId;
        EXPECT_EQ (shownText (bench->control (fx, "TIME DIV")), "1/2");
        EXPECT_EQ (bench->control (fx, "TIME").getValue(), 80.0);

        if (modelId == wendraId)
        {
            edit (bench->control (fx, "TIME DIV BAR"), 50);
            EXPECT_TRUE (sentAre (*bench, { ccBytes (14, 50) }));
        }
    }
}

TEST (TovinWendraEffectsPages, ReceivedTimesShowAsNumberAndDivisionAndSyncSwapsTheViews)
{
    // Most pairs sit on either side of a border: 14 is still "1/16" and 15 is "1/12", 71 is "1/4"
    // and 72 is "1/2", 113 is "4/4" and 114 is "6/4".
    const std::pair<int, const char*> divisions[] = { { 0, "1/16" }, { 14, "1/16" }, { 15, "1/12" }, { 50, "1/8D" },
                                                      { 71, "1/4" }, { 72, "1/2" },  { 113, "4/4" }, { 114, "6/4" } };
    for (const auto modelId : bothModels)
    {
        auto bench = benchFor (modelId);
        const auto fx = Control::effectsPage;
        auto& page = dynamic_cast<TovinWendraFxPage&> (bench->page (fx));
        auto& time = bench->control (fx, "TIME");
        auto& division = bench->control (fx, "TIME DIV");
        // Until the instrument says, the delay is free, as the frame's DELAY switch shows.
        EXPECT_TRUE (time.isVisible());
        EXPECT_FALSE (division.isVisible());

        // The division is hidden during this loop but must keep up with the time, so that its text
        // is right once sync brings it into view.
        for (const auto& [value, text] : divisions)
        {
            bench->receive (14, value);
            EXPECT_EQ (time.getValue(), value);
            EXPECT_EQ (bench->control (fx, "TIME BAR").getValue(), value);
            EXPECT_EQ (shownText (division), text) << value;
        }
        bench->receive (12, 33);
        EXPECT_EQ (bench->control (fx, "DISTORT BAR").getValue(), 33.0);
        EXPECT_TRUE (sentAre (*bench, {}));

        // The frame's DELAY switch and CC 55 choose the view; the page sends nothing for it.
        bench->receive (55, 127);
        EXPECT_TRUE (page.isDelaySynced());
        EXPECT_TRUE (division.isVisible());
        EXPECT_FALSE (time.isVisible());
        // The delay is synced at this point, so the click turns it off and sends 0. That this is
        // the one message also shows that the received 127 was not sent back.
        click (bench->frame(), Control::delaySync);
        EXPECT_FALSE (division.isVisible());
        EXPECT_TRUE (time.isVisible());
        EXPECT_TRUE (sentAre (*bench, { ccBytes (55, 0) }));
    }
}
