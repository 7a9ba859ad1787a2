// The first Tovin synthesizer's sound pages in their frame, on a legacy device with its simulated
// instrument: what each control sends (through the frame's route, with the page's bit, to the
// instrument) and how each page shows what the instrument reports, without sending anything back.

#include "pages/effects/TovinSynthFxSection.h"
#include "pages/envelopes/TovinSynthEnvelopeSections.h"
#include "pages/filter/TovinSynthFilterSection.h"
#include "pages/lfo/TovinSynthLfoSection.h"
#include "pages/live/TovinSynthLiveSection.h"
#include "pages/oscillator/TovinSynthOscSection.h"
#include "support/LogCapture.h"
#include "support/gui/ControlGestures.h"
#include "support/gui/SmallScreen.h"
#include "support/gui/TovinSynthRig.h"

using Messages = std::vector<std::vector<int>>;

// Drives the synthesizer's sound pages inside their frame and checks both directions of traffic: a
// gesture on a control must produce the expected control change at the instrument, and a value
// from the instrument must move the controls without any message going back. The fixture joins the
// rig, which holds the frame and the simulated instrument, with short names for the pages. Most
// tests walk a table whose rows build on the state left by the rows before, so their order
// matters. Tests that expect silence end by checking that nothing was received.
struct TovinSynthPages : testing::Test, TovinSynthRig
{
    // The synchronous notification runs the slider's listeners before this returns, so the message
    // is already on its way when the caller checks for it. JUCE notifies only when the value
    // really changes, so a move to the value already shown would send nothing.
    static void move (juce::Slider& slider, double value) { slider.setValue (value, juce::sendNotificationSync); }

    // These references point into the frame of the rig. The rig is a base class and so is built
    // before them, which the initialisers rely on.
    TovinSynthOscSection& osc = frame.getOscillatorPage();
    TovinSynthLfoSection& lfo = frame.getLfoPage();
    TovinSynthFxSection& fx = frame.getEffectsPage();
    TovinSynthFilterSection& filter = frame.getFilterPage();
    TovinSynthAegSection& aeg = frame.getAmpEnvelopePage();
    TovinSynthFegSection& feg = frame.getFilterEnvelopePage();
};

//==============================================================================
TEST_F (TovinSynthPages, OscillatorControlsSendTheirCodesOnlyForTheButtonLeftOn)
{
    // clang-format off
    const struct { const char* what; std::function<void()> action; Messages sent; } cases[] = {
        { "osc 1 triangle", [&] { clickOn (osc.getOscillator1Button (1)); }, { ccBytes (16, 30) } },
        { "osc 1 saw", [&] { clickOn (osc.getOscillator1Button (2)); }, { ccBytes (16, 50) } },
        { "osc 1 sine", [&] { clickOn (osc.getOscillator1Button (0)); }, { ccBytes (16, 10) } },
        { "osc 1 square, pulse width 127", [&] { clickOn (osc.getOscillator1Button (3)); }, { ccBytes (16, 77) } },
        { "pulse width 77", [&] { move (osc.getPulseWidthSlider(), 77); }, { ccBytes (16, 127) } },
        { "pulse width 100", [&] { move (osc.getPulseWidthSlider(), 100); }, { ccBytes (16, 104) } },
        { "osc 2 sine again", [&] { clickOn (osc.getOscillator2Button (0)); }, { ccBytes (17, 10) } },
        { "osc 2 triangle", [&] { clickOn (osc.getOscillator2Button (1)); }, { ccBytes (17, 30) } },
        { "osc 2 saw", [&] { clickOn (osc.getOscillator2Button (2)); }, { ccBytes (17, 50) } },
        { "osc 2 square", [&] { clickOn (osc.getOscillator2Button (3)); }, { ccBytes (17, 65) } },
        { "osc 2 noise", [&] { clickOn (osc.getOscillator2Button (4)); }, { ccBytes (17, 110) } },
        { "mix", [&] { move (osc.getMixBox(), 12); }, { ccBytes (18, 12) } },
        { "FM", [&] { move (osc.getFmBox(), 13); }, { ccBytes (19, 13) } },
        { "fine -50", [&] { move (osc.getFineBox(), -50); }, { ccBytes (31, 0) } },
        { "fine 0", [&] { move (osc.getFineBox(), 0); }, { ccBytes (31, 63) } },
        { "fine +50", [&] { move (osc.getFineBox(), 50); }, { ccBytes (31, 127) } },
        { "noise filter", [&] { move (osc.getNoiseFilterBox(), 20); }, { ccBytes (30, 20) } },
        { "detune", [&] { move (osc.getDetuneSlider(), 100); }, { ccBytes (30, 100) } },
    };
    // clang-format on

    for (const auto& c : cases)
        expectSends (c.what, c.action, 1, c.sent);

    // Detune and the noise filter share CC 30: each shows what the other sent.
    EXPECT_EQ (osc.getNoiseFilterBox().getValue(), 100);
    // The same check in the other direction: 20 differs from the 100 both controls hold, so a
    // detune slider that failed to follow would show.
    move (osc.getNoiseFilterBox(), 20);
    EXPECT_EQ (osc.getDetuneSlider().getValue(), 20);
}

// Square is the last button of oscillator 1 (3) and noise the last of oscillator 2 (4). The pulse
// width slider lies over the square button, so it may take clicks only while square is on;
// otherwise square could not be chosen with the mouse.
TEST_F (TovinSynthPages, TheSquareButtonAloneLetsThePulseWidthTakeClicksAndNoiseReplacesDetune)
{
    // Asks the slider itself on each call, so the same lambda serves before and after every click.
    const auto takesClicks = [&]
    {
        // JUCE writes both answers through references. Only the first, for the slider's own area,
        // matters here; the one for its child components is fetched because the call demands it.
        bool self = false, children = false;
        osc.getPulseWidthSlider().getInterceptsMouseClicks (self, children);
        return self;
    };
    // No button has been clicked yet and the oscillator is not on square, so the slider must start
    // out letting clicks through.
    EXPECT_FALSE (takesClicks()) << "clicks reach the square button beneath";
    clickOn (osc.getOscillator1Button (3));
    EXPECT_TRUE (takesClicks());
    // Going back to sine must withdraw the clicks again, or the square button could be chosen only
    // once.
    clickOn (osc.getOscillator1Button (0));
    EXPECT_FALSE (takesClicks());

    // Checked before the noise click, so that the hidden slider below is known to be the effect of
    // that click.
    EXPECT_TRUE (osc.getDetuneSlider().isVisible());
    clickOn (osc.getOscillator2Button (4));
    EXPECT_FALSE (osc.getDetuneSlider().isVisible());
    EXPECT_TRUE (osc.getNoiseFilterBox().isVisible());
    // Both controls send CC 30 and occupy one place on the page, so equal bounds show that the box
    // stands exactly where the slider was.
    EXPECT_EQ (osc.getNoiseFilterBox().getBounds(), osc.getDetuneSlider().getBounds());
    // The clicks above did send their codes, which this test does not compare, so they are taken
    // here without a check.
    takeReceived();
}

// Rows sit on both edges of each band: for CC 16, 21 is still sine, 22 to 42 triangle, 43 to 63
// saw, and 64 upwards square. Within square the value also carries the pulse width, as 204 minus
// the value, held to at most 127: 100 gives 104, 127 gives 77, and 70 would give 134 and so shows
// 127. For CC 17 the square band ends at 85 and noise begins at 86.
TEST_F (TovinSynthPages, TheOscillatorPageShowsTheInstrumentsBands)
{
    // clang-format off
    const struct { int controller, value, oscillator1, pulseWidth, oscillator2, fine; } cases[] = {
        { 16, 21, 0, 127, 0, 0 }, { 16, 22, 1, 127, 0, 0 }, { 16, 42, 1, 127, 0, 0 }, { 16, 43, 2, 127, 0, 0 },
        { 16, 63, 2, 127, 0, 0 }, { 16, 64, 3, 127, 0, 0 }, { 16, 70, 3, 127, 0, 0 }, { 16, 100, 3, 104, 0, 0 },
        { 16, 127, 3, 77, 0, 0 },
        { 17, 21, 3, 77, 0, 0 }, { 17, 22, 3, 77, 1, 0 }, { 17, 63, 3, 77, 2, 0 }, { 17, 64, 3, 77, 3, 0 },
        { 17, 85, 3, 77, 3, 0 }, { 17, 86, 3, 77, 4, 0 }, { 17, 127, 3, 77, 4, 0 },
        { 31, 0, 3, 77, 4, -50 }, { 31, 63, 3, 77, 4, 0 }, { 31, 64, 3, 77, 4, 0 }, { 31, 127, 3, 77, 4, 50 },
    };
    // clang-format on

    for (const auto& c : cases)
    {
        // Every row checks all the controls, not only the one its controller moves. The CC 17 rows
        // therefore still expect square and pulse width 77 from the last CC 16 row, and the CC 31
        // rows expect noise from the last CC 17 row; a row put in between must carry that state
        // on.
        fromInstrument (c.controller, c.value);
        const auto what = std::to_string (c.controller) + " = " + std::to_string (c.value);
        EXPECT_TRUE (osc.getOscillator1Button (c.oscillator1).getToggleState()) << what;
        EXPECT_EQ (osc.getPulseWidthSlider().getValue(), c.pulseWidth) << what;
        EXPECT_TRUE (osc.getOscillator2Button (c.oscillator2).getToggleState()) << what;
        // The 128 controller values are spread over -50 to 50 with two of them in the middle, so
        // 63 and 64 both show 0.
        EXPECT_EQ (osc.getFineBox().getValue(), c.fine) << what;
        // Noise (button 4) is the one choice that hides the detune slider, whether it comes from a
        // click or, as here, from the instrument.
        EXPECT_EQ (osc.getDetuneSlider().isVisible(), c.oscillator2 != 4) << what;
    }

    fromInstrument (30, 90);
    EXPECT_EQ (osc.getDetuneSlider().getValue(), 90);
    EXPECT_EQ (osc.getNoiseFilterBox().getValue(), 90);
    // The second argument tells where the message came from. This one is handed straight to the
    // page as source 1, so the 5 must leave the 90 in place.
    osc.setUiVal (controlChange (30, 5), 1);
    EXPECT_EQ (osc.getDetuneSlider().getValue(), 90) << "only values from the instrument show";

    // Looks at both ends of the route: nothing left the frame, and nothing reached the instrument.
    EXPECT_TRUE (frame.takeSent().empty());
    EXPECT_TRUE (takeReceived().empty());
}

//==============================================================================
TEST_F (TovinSynthPages, TheLfoShapeBandsKeepInvertOnExactlyForOddShapes)
{
    // clang-format off
    const struct { int value, button, shape; } cases[] = {
        { 14, 0, 0 }, { 15, 0, 1 }, { 31, 0, 1 }, { 32, 1, 2 }, { 47, 1, 2 }, { 48, 1, 3 }, { 63, 1, 3 },
        { 64, 2, 4 }, { 79, 2, 4 }, { 80, 2, 5 }, { 95, 2, 5 }, { 96, 3, 6 }, { 120, 3, 6 }, { 121, 3, 7 },
    };
    // clang-format on
    for (const auto& c : cases)
    {
        // The shape number packs two controls: its half, rounded down, is the button and its
        // remainder the invert switch. The value 85 lies in the band 80 to 95, which is shape 5:
        // button 2, the saw, inverted. The bands are not equally wide; the first ends at 14 and
        // the last begins at 121.
        fromInstrument (39, c.value);
        EXPECT_TRUE (lfo.getShapeButton (c.button).getToggleState()) << c.value;
        EXPECT_EQ (lfo.currentShape(), c.shape) << c.value;
    }

    // Goes through all 128 controller values, so no value between the tested band edges can leave
    // the switch and the shape disagreeing.
    for (int value = 0; value < 128; ++value)
    {
        fromInstrument (39, value);
        const auto inverted = lfo.getInvertButton().getToggleState();
        // Shapes 1, 3, 5 and 7 are the inverted ones. At 85 the switch is on, so the sine,
        // triangle and pulse pictures are flipped and the saw's is not; at 70 it is the saw's
        // alone that is flipped.
        EXPECT_EQ (inverted, lfo.currentShape() % 2 == 1) << value;
        // Sine, triangle and pulse turn with the switch; the saw picture the other way.
        for (int button = 0; button < 4; ++button)
            EXPECT_EQ (lfo.getShapeButton (button).isFlipped(), button == 2 ? !inverted : inverted) << value;
    }
    // Setting the invert switch from a report must not count as a click, or each of these values
    // would have been answered with a shape code.
    EXPECT_TRUE (takeReceived().empty());
}

// The shape rows depend on each other because one code carries both shape and inversion: saw sends
// 70, inverting it 85, and choosing triangle then sends 50, the inverted triangle, not 40. The
// sync codes work the same way with the delay's switch: 20 and 50 while the delay is unsynced, 80
// and 110 while it is synced.
TEST_F (TovinSynthPages, LfoEditsSendShapeDestinationAndSyncCodes)
{
    // clang-format off
    const struct { const char* what; std::function<void()> action; Messages sent; } cases[] = {
        { "saw", [&] { clickOn (lfo.getShapeButton (2)); }, { ccBytes (39, 70) } },
        { "invert the saw", [&] { clickOn (lfo.getInvertButton()); }, { ccBytes (39, 85) } },
        { "triangle while inverted", [&] { clickOn (lfo.getShapeButton (1)); }, { ccBytes (39, 50) } },
        { "invert back", [&] { clickOn (lfo.getInvertButton()); }, { ccBytes (39, 40) } },
        { "pulse", [&] { clickOn (lfo.getShapeButton (3)); }, { ccBytes (39, 100) } },
        { "FRQ", [&] { clickOn (lfo.getDestinationButton (1)); }, { ccBytes (38, 30) } },
        { "PWM", [&] { clickOn (lfo.getDestinationButton (5)); }, { ccBytes (38, 110) } },
        { "AMP", [&] { clickOn (lfo.getDestinationButton (0)); }, { ccBytes (38, 10) } },
        { "depth", [&] { move (lfo.getDepthBox(), 99); }, { ccBytes (37, 99) } },
        { "rate", [&] { move (lfo.getRateSlider(), 70); }, { ccBytes (36, 70) } },
        { "sync on", [&] { clickOn (lfo.getSyncButton()); }, { ccBytes (86, 50) } },
        { "sync off", [&] { clickOn (lfo.getSyncButton()); }, { ccBytes (86, 20) } },
        { "sync on, delay synced", [&] { fromInstrument (86, 80); clickOn (lfo.getSyncButton()); }, { ccBytes (86, 110) } },
        { "sync off, delay synced", [&] { clickOn (lfo.getSyncButton()); }, { ccBytes (86, 80) } },
    };
    // clang-format on
    for (const auto& c : cases)
        expectSends (c.what, c.action, 2, c.sent);

    // The table ends on the pulse with invert off, so this click gives shape 4. The invert clicks
    // then move only between 4 and 5 and leave the chosen button alone.
    clickOn (lfo.getShapeButton (2));
    clickOn (lfo.getInvertButton());
    EXPECT_EQ (lfo.currentShape(), 5);
    clickOn (lfo.getInvertButton());
    EXPECT_EQ (lfo.currentShape(), 4);
    takeReceived();
}

TEST_F (TovinSynthPages, TheLfoShowsDestinationBandsSyncCodesAndRateTexts)
{
    // Pairs of neighbouring values on either side of a band edge: 21 and 22, 64 and 65, 106 and
    // 107. The codes the page sends lie well inside these bands, such as 30 for button 1 and 110
    // for button 5.
    const std::pair<int, int> destinations[] = { { 21, 0 }, { 22, 1 }, { 64, 2 }, { 65, 3 }, { 106, 4 }, { 107, 5 } };
    for (const auto& [value, button] : destinations)
    {
        fromInstrument (38, value);
        EXPECT_TRUE (lfo.getDestinationButton (button).getToggleState()) << value;
    }

    // clang-format off
    const struct { int value; bool on; const char* text; bool delay; } syncs[] = {
        { 110, true, "AUTO", true }, { 51, true, "AUTO", true }, { 20, false, "OFF", false },
        { 50, true, "AUTO", false }, { 70, true, "AUTO", false }, { 80, false, "OFF", true },
    };
    // clang-format on
    for (const auto& s : syncs)
    {
        // CC 86 holds the LFO's and the delay's sync together. The LFO page shows the first on its
        // button but must also remember the second, because its next click has to send a code for
        // both.
        fromInstrument (86, s.value);
        EXPECT_EQ (lfo.getSyncButton().getToggleState(), s.on) << s.value;
        EXPECT_EQ (lfo.getSyncButton().getButtonText(), s.text) << s.value;
        EXPECT_EQ (lfo.isDelaySyncOn(), s.delay) << s.value;
    }

    // The rate slider has two ranges. Below 64 it shows the plain number and a click steps by 1;
    // from 64 it shows ratios such as RT/8, and a click steps by 8.
    auto& rate = lfo.getRateSlider();
    // The click below is given in pixels, so the size is fixed first: at a width of 100, x = 90 is
    // in the right half whatever layout the frame gave the slider.
    rate.setSize (100, 80);
    const struct
    {
        int value;
        const char* text;
        // The value after one step up: 63 goes to 64 and crosses into the ratios, 64 goes to 72,
        // and 120 would go to 128 but stops at 127.
        int afterClick;
    } rates[] = {
        { 0, "0", 1 }, { 63, "63", 64 }, { 64, "RT/8", 72 }, { 95, "ROOT", 103 }, { 120, "RT*3", 127 },
    };
    for (const auto& r : rates)
    {
        fromInstrument (36, r.value);
        EXPECT_EQ (rate.getValueLabel().getText(), r.text) << r.value;
        ControlGestures::click (rate, { 90.0f, 40.0f }); // the right half steps up
        EXPECT_EQ (rate.getValue(), r.afterClick) << r.value;
    }
    // The last click left 127, so a page that accepted this message would show 5.
    lfo.setUiVal (controlChange (36, 5), 1);
    EXPECT_EQ (rate.getValue(), 127) << "a value from another source changes nothing";
    takeReceived();
}

//==============================================================================
TEST_F (TovinSynthPages, EffectsBoxesAndBarsMoveTogetherAndTheDelaySyncKeepsTheLfosHalf)
{
    // Box and bar number i share controller 12 + i. Each expected list holds a single message: the
    // partner that follows must not send the value again. The bar gets 60 + i after the box's 30 +
    // i, so a partner that stayed behind is noticed.
    for (int i = 0; i < 4; ++i)
    {
        expectSends ("box", [&] { move (fx.getBox (i), 30 + i); }, 64, { ccBytes (12 + i, 30 + i) });
        EXPECT_EQ (fx.getBar (i).getValue(), 30 + i);
        expectSends ("bar", [&] { move (fx.getBar (i), 60 + i); }, 64, { ccBytes (12 + i, 60 + i) });
        EXPECT_EQ (fx.getBox (i).getValue(), 60 + i);
    }

    // Four codes cover the two switches on CC 86: 20 for none, 50 for the LFO alone, 80 for the
    // delay alone and 110 for both. With the LFO unsynced, this switch goes between 80 and 20.
    expectSends ("delay sync on", [&] { clickOn (fx.getSyncSwitch()); }, 64, { ccBytes (86, 80) });
    EXPECT_EQ (fx.getSyncSwitch().getButtonText(), "AUTO");
    expectSends ("delay sync off", [&] { clickOn (fx.getSyncSwitch()); }, 64, { ccBytes (86, 20) });
    fromInstrument (86, 50); // the LFO synced, the delay not
    EXPECT_TRUE (fx.isLfoSyncOn());
    // The page remembers the LFO's half from the report of 50. Sending 80 here instead of 110
    // would switch the LFO's sync off.
    expectSends ("delay sync on beside the LFO's", [&] { clickOn (fx.getSyncSwitch()); }, 64, { ccBytes (86, 110) });
    expectSends ("delay sync off beside the LFO's", [&] { clickOn (fx.getSyncSwitch()); }, 64, { ccBytes (86, 50) });

    // Here on is the delay's sync, which this page's switch shows, and lfoSync the half it only
    // keeps for its next message.
    const struct
    {
        int value;
        bool on;
        bool lfoSync;
    } reports[] = {
        { 110, true, true }, { 20, false, false }, { 80, true, false }, { 70, true, false }, { 50, false, true }
    };
    for (const auto& r : reports)
    {
        fromInstrument (86, r.value);
        EXPECT_EQ (fx.getSyncSwitch().getToggleState(), r.on) << r.value;
        EXPECT_EQ (fx.isLfoSyncOn(), r.lfoSync) << r.value;
    }
    // CC 14 is 12 + 2, so box and bar 2 must both move, and the check after them shows that
    // neither sent anything.
    fromInstrument (14, 77);
    EXPECT_EQ (fx.getBox (2).getValue(), 77);
    EXPECT_EQ (fx.getBar (2).getValue(), 77);
    EXPECT_TRUE (takeReceived().empty());
}

TEST_F (TovinSynthPages, TheFilterPageSendsItsBoxesAndShowsValuesFromAnySource)
{
    expectSends ("cutoff", [&] { move (filter.getCutoffBox(), 100); }, 4, { ccBytes (34, 100) });
    expectSends ("resonance", [&] { move (filter.getResonanceBox(), 50); }, 4, { ccBytes (35, 50) });
    expectSends ("morph", [&] { move (filter.getMorphBox(), 3); }, 4, { ccBytes (33, 3) });

    // Source 1, which the oscillator and LFO pages ignore, is accepted here. A source check copied
    // from those pages would break this.
    filter.setUiVal (controlChange (34, 20), 1);
    EXPECT_EQ (filter.getCutoffBox().getValue(), 20);
    fromInstrument (35, 127);
    EXPECT_EQ (filter.getResonanceBox().getValue(), 127);
    EXPECT_TRUE (takeReceived().empty());
}

//==============================================================================
TEST_F (TovinSynthPages, EnvelopeStagesSendTheirControllersAndTheFilterEnvelopeTurnsOver)
{
    // The two envelopes sit next to each other in the controller numbers: 22 to 25 for the filter,
    // 26 to 29 for the amplifier. The values differ by envelope and by stage, so a stage wired to
    // the wrong controller or the wrong page bit is caught.
    for (int stage = 0; stage < 4; ++stage)
    {
        expectSends ("amp stage", [&] { move (aeg.getStageBox (stage), 10 + stage); }, 32,
                     { ccBytes (26 + stage, 10 + stage) });
        expectSends ("filter stage", [&] { move (feg.getStageBox (stage), 20 + stage); }, 16,
                     { ccBytes (22 + stage, 20 + stage) });
    }

    // The switch sends only the two end values, 127 and 0, while the graph must turn over at once
    // on the click, without waiting for a report.
    expectSends ("invert on", [&] { clickOn (feg.getInvertButton()); }, 16, { ccBytes (32, 127) });
    EXPECT_TRUE (feg.getGraph().isInverted());
    expectSends ("invert off", [&] { clickOn (feg.getInvertButton()); }, 16, { ccBytes (32, 0) });
    EXPECT_FALSE (feg.getGraph().isInverted());

    // Reports are split at the middle: 63 is off and 64 on. The closing 0 shows that a report can
    // also switch it off again.
    for (const auto& [value, on] : { std::pair { 63, false }, std::pair { 64, true }, std::pair { 0, false } })
    {
        fromInstrument (32, value);
        EXPECT_EQ (feg.getInvertButton().getToggleState(), on) << value;
        EXPECT_EQ (feg.getGraph().isInverted(), on) << value;
    }

    // Stage 0 still holds the 10 sent in the loop above. Source 2 must leave it there, while the
    // same message from the instrument then sets 127.
    aeg.setUiVal (controlChange (26, 127), 2);
    EXPECT_EQ (aeg.getStageBox (0).getValue(), 10) << "only values from the instrument show";
    fromInstrument (26, 127);
    EXPECT_EQ (aeg.getStageBox (0).getValue(), 127);
    EXPECT_TRUE (takeReceived().empty());
}

// The live page has its own copies of both envelopes, on the same controllers but under bit 256,
// where the frame's pages use 32 and 16. An edit on either side must reach the other as a display
// change only; if the follower sent as well, the instrument would get the value twice.
TEST_F (TovinSynthPages, TheLivePagesEnvelopeCopiesAndTheFramesFollowEachOtherWithOneMessageEach)
{
    auto& liveAmp = frame.getLivePage().getAmpEnvelope();
    auto& liveFilter = frame.getLivePage().getFilterEnvelope();

    expectSends ("the live copy's decay", [&] { move (liveAmp.getStageBox (1), 90); }, 256, { ccBytes (27, 90) });
    EXPECT_EQ (aeg.getStageBox (1).getValue(), 90);

    expectSends ("the frame's decay", [&] { move (aeg.getStageBox (1), 40); }, 32, { ccBytes (27, 40) });
    EXPECT_EQ (liveAmp.getStageBox (1).getValue(), 40);

    // The inversion is shared in the same way as the stage values: the live copy's click turns the
    // switch on the frame's filter envelope page.
    expectSends ("the live copy's invert", [&] { clickOn (liveFilter.getInvertButton()); }, 256, { ccBytes (32, 127) });
    EXPECT_TRUE (feg.getInvertButton().getToggleState());
    expectSends ("the frame's release", [&] { move (feg.getStageBox (3), 7); }, 16, { ccBytes (25, 7) });
    EXPECT_EQ (liveFilter.getStageBox (3).getValue(), 7);
}

//==============================================================================
TEST_F (TovinSynthPages, OnlyTheMakersSysExCountsAsSysExAndItChangesNothing)
{
    // The maker is recognised by 00 51 56 straight after the F0 that starts a SysEx message.
    const auto makersSysEx = StateObjectRig::rawMessage ({ 0xF0, 0x00, 0x51, 0x56, 100, 0x08, 0xF7 });
    // Holds the same three bytes, but one place later behind 7E, so a search for them anywhere in
    // the message would accept it wrongly.
    const auto foreignSysEx = StateObjectRig::rawMessage ({ 0xF0, 0x7E, 0x00, 0x51, 0x56, 0xF7 });
    // A control change for controller 0 with value 0x51: its second and third bytes match the
    // maker's, but its first is not F0.
    const auto lookAlike = StateObjectRig::rawMessage ({ 0xB0, 0x00, 0x51 });
    // A message of a single byte: a page that compared the maker's bytes without looking at the
    // length would read past its end.
    const auto oneByte = juce::MidiMessage::midiClock();

    std::vector<std::pair<TovinSynthPage*, juce::String>> pages { { &lfo, "[TovinSynthLfoSection] Got Sysex." },
                                                                  { &aeg, "[TovinSynthAegSection] Got Sysex." },
                                                                  { &feg, "[TovinSynthFegSection] Got Sysex." },
                                                                  { &osc, "[TovinSynthOscSection] Got Sysex." },
                                                                  { &filter, "[TovinSynthFilterSection] Got Sysex." } };
    for (auto [page, line] : pages)
    {
        // A fresh capture for each message ties any logged line to the message that caused it.
        for (const auto* message : { &lookAlike, &oneByte, &foreignSysEx })
        {
            const LogCapture log;
            page->setUiVal (*message, 3);
            EXPECT_TRUE (log.getLines().isEmpty()) << line << " " << message->getDescription();
        }

        // The whole list is compared, so the page must log its own line once and nothing else.
        const LogCapture log;
        page->setUiVal (makersSysEx, 3);
        EXPECT_EQ (log.getLines(), juce::StringArray (line));
    }

    // The look-alike is a control change like any other: a page that shows CC 0 would show it.
    EXPECT_EQ (lfo.currentShape(), 0);
    // Recognising the maker's message must not lead to an answer, neither from the frame nor at
    // the instrument.
    EXPECT_TRUE (frame.takeSent().empty());
    EXPECT_TRUE (takeReceived().empty());
}

//==============================================================================
TEST_F (TovinSynthPages, PagesLayOutOnTheirOwnRoundedUnits)
{
    // At 400 x 260 the destination buttons fill two columns from x = 200, three rows between y =
    // 40 and the bottom. Those 220 pixels do not divide by 3, so the first row is 73 high and the
    // last, from 186, is 74 and ends exactly at 260.
    lfo.setSize (400, 260);
    EXPECT_EQ (lfo.getSyncButton().getBounds(), juce::Rectangle<int> (350, 0, 50, 20));
    EXPECT_EQ (lfo.getShapeButton (3).getBounds(), juce::Rectangle<int> (100, 110, 100, 70));
    EXPECT_EQ (lfo.getRateSlider().getBounds(), juce::Rectangle<int> (0, 180, 100, 80));
    EXPECT_EQ (lfo.getDepthBox().getBounds(), juce::Rectangle<int> (100, 180, 100, 80));
    EXPECT_EQ (lfo.getDestinationButton (1).getBounds(), juce::Rectangle<int> (300, 40, 100, 73));  // FRQ
    EXPECT_EQ (lfo.getDestinationButton (4).getBounds(), juce::Rectangle<int> (200, 186, 100, 74)); // MIX

    aeg.setSize (400, 260);
    // The graph ends at 188 and the stage boxes begin at 168, so the boxes overlap its lowest 20
    // pixels. The same overlap shows in the filter page and in the small layout below.
    EXPECT_EQ (aeg.getGraph().getBounds(), juce::Rectangle<int> (0, 4, 400, 184));
    EXPECT_EQ (aeg.getStageBox (3).getBounds(), juce::Rectangle<int> (300, 168, 100, 92));
    // A width that 4 does not divide: the edges fall at 83.25, 166.5 and 249.75 and are rounded to
    // 83, 166 and 250. Because the edges are rounded and not the widths, the third box becomes 84
    // wide and the boxes meet without gaps up to 333.
    aeg.setSize (333, 200);
    std::vector<juce::Rectangle<int>> stages;
    // Top and height are replaced by 0 and 1, so the comparison covers only how the width is
    // divided.
    for (int stage = 0; stage < 4; ++stage)
        stages.push_back (aeg.getStageBox (stage).getBounds().withY (0).withHeight (1));
    EXPECT_EQ (stages, (std::vector<juce::Rectangle<int>> {
                           { 0, 0, 83, 1 }, { 83, 0, 83, 1 }, { 166, 0, 84, 1 }, { 250, 0, 83, 1 } }));

    filter.setSize (300, 650);
    // Starts at 413 and is 237 high, which reaches the page's bottom edge at 650.
    EXPECT_EQ (filter.getCutoffBox().getBounds(), juce::Rectangle<int> (0, 413, 100, 237));
    EXPECT_EQ (filter.getGraph().getBounds(), juce::Rectangle<int> (0, 39, 300, 394));

    // In force from here to the end of the test, and created before the page is sized, so that the
    // layout that follows is the small one. The graph now starts at 0 instead of 4, and the boxes
    // are 80 high instead of 92.
    const SmallScreen small;
    feg.setSize (400, 260);
    EXPECT_EQ (feg.getGraph().getBounds(), juce::Rectangle<int> (0, 0, 400, 200));
    EXPECT_EQ (feg.getStageBox (0).getBounds(), juce::Rectangle<int> (0, 180, 100, 80));
    EXPECT_EQ (feg.getInvertButton().getBounds(), juce::Rectangle<int> (350, 0, 50, 20));
}
