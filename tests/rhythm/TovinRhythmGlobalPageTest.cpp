// The rhythm machine's global page on the rhythm frame, with the simulated instrument at the other
// end of the virtual ports: tempo, taps, division, swing and grooves, the clock source and the
// step row.

#include "rhythm/TovinRhythmRhythmSection.h"

#include "support/gui/CaptionsFit.h"
#include "support/gui/ControlGestures.h"
#include "support/gui/SmallScreen.h"
#include "support/gui/TovinRhythmPageRig.h"
#include "support/models/InstrumentControllers.h"

#include <gtest/gtest.h>

namespace
{
using Rig =
    TovinRhythmShownPageRig<TovinRhythmRhythmSection, &TovinRhythmPages::global, TovinRhythmSection::Section::global>;
using Received = std::vector<std::vector<int>>;

void mouseClick (juce::Button& button)
{
    ControlGestures::click (button, button.getLocalBounds().getCentre().toFloat());
}

// The instrument's tempo is 40 + 2 x coarse, plus the fine part. A fine value below 64 adds fine /
// 40, and from 64 on it adds 1 + (fine - 64) / 40. For example (40, 84) is 40 + 80 + 1 + 20 / 40 =
// 121.5, and (37, 12) is 40 + 74 + 12 / 40 = 114.3.
Received tempoCodes (int coarse, int fine) { return { ccBytes (93, coarse), ccBytes (94, fine) }; }

/** Every visible bar of the page has a caption with text on the edge above it or left of it. */
void expectEveryBarCaptioned (juce::Component& page, const juce::String& where)
{
    // Captions are looked for among the page's direct children, so their bounds and the bar's
    // share one coordinate system and can be compared without conversion.
    const auto captionAt = [&page] (juce::Rectangle<int> bar)
    {
        for (auto* child : page.getChildren())
            if (auto* label = dynamic_cast<juce::Label*> (child);
                label != nullptr && label->isVisible() && label->getText().isNotEmpty())
            {
                const auto box = label->getBounds();
                // The caption's bottom edge has to lie exactly on the bar's top edge, and the two
                // must overlap horizontally. The strict comparisons reject a label that only
                // touches the bar at a corner. The test for the left side does the same with the
                // axes swapped.
                const bool above =
                    box.getBottom() == bar.getY() && box.getX() < bar.getRight() && bar.getX() < box.getRight();
                const bool left =
                    box.getRight() == bar.getX() && box.getY() < bar.getBottom() && bar.getY() < box.getBottom();
                if (above || left)
                    return true;
            }
        return false;
    };
    for (auto* child : page.getChildren())
    {
        if (auto* bar = dynamic_cast<juce::Slider*> (child); bar != nullptr && bar->isVisible())
        {
            EXPECT_TRUE (captionAt (bar->getBounds())) << where << ": the bar at " << bar->getBounds().toString();
        }
    }
}
} // namespace

TEST (TovinRhythmGlobalPage, TempoBarsShowAndSendTheTempo)
{
    struct Case
    {
        bool coarse;
        double value;
        const char* shown;
        Received sent;
    };
    // The values cover both ends of the fine part and the top of the range: 121 needs the 64 that
    // stands for one more BPM, 120.6 stays below it with 0.6 x 40 = 24, and 294 is 40 + 2 x 127,
    // the highest coarse value.
    const Case cases[] = {
        { true, 121, "121", tempoCodes (40, 64) },      { false, 121.5, "121.5", tempoCodes (40, 84) },
        { false, 120.6, "120.6", tempoCodes (40, 24) }, { false, 294, "294", tempoCodes (127, 0) },
        { false, 40.5, "40.5", tempoCodes (0, 20) },
    };
    for (const auto& c : cases)
    {
        Rig rig;
        auto& bar = c.coarse ? rig.page.getCoarseTempoSlider() : rig.page.getFineTempoSlider();
        // The synchronous notification runs the page's handler before setValue returns, so the
        // messages are already on their way when they are collected.
        bar.setValue (c.value, juce::sendNotificationSync);

        EXPECT_EQ (rig.takeReceived(), c.sent) << c.value;
        EXPECT_EQ (rig.page.getTempoLabel().getText(), c.shown);
        // The fine bar carries the complete tempo and not just the fraction, so it has to follow
        // when the coarse bar is moved as well.
        EXPECT_DOUBLE_EQ (rig.page.getFineTempoSlider().getValue(), c.value);
    }
}

TEST (TovinRhythmGlobalPage, InstrumentsTempoMovesTheBarsWithoutAnEcho)
{
    Rig rig;
    // The two halves of the tempo arrive as separate messages and each is shown at once: coarse 40
    // alone gives 120, and fine 84 then adds 1.5.
    rig.fromInstrument (cc (93, 40), [&] { return rig.page.getTempoLabel().getText() == "120"; });
    rig.fromInstrument (cc (94, 84), [&] { return rig.page.getTempoLabel().getText() == "121.5"; });

    // The coarse bar shows the whole BPM only, here 121 of 121.5.
    EXPECT_DOUBLE_EQ (rig.page.getCoarseTempoSlider().getValue(), 121);
    EXPECT_DOUBLE_EQ (rig.page.getFineTempoSlider().getValue(), 121.5);
    EXPECT_EQ (rig.takeReceived(), Received {});
}

TEST (TovinRhythmGlobalPage, TapsOnTheDrivenClockSetTheTempo)
{
    Rig rig;
    auto& tap = rig.page.getTapButton();
    // Moves the driven clock on by the given gap, taps once and returns what that single tap sent,
    // so each expectation below belongs to one tap.
    const auto tapAfter = [&] (double ms)
    {
        rig.clock().advance (ms);
        mouseClick (tap);
        return rig.takeReceived();
    };

    rig.clock().advance (10000);
    EXPECT_EQ (tapAfter (0), Received {});
    EXPECT_EQ (tapAfter (500), Received {});
    EXPECT_EQ (tapAfter (500), Received {});
    // A series sends nothing before its fourth tap. Three gaps of 500 ms average 500 ms, and 60000
    // / 500 = 120.
    EXPECT_EQ (tapAfter (500), tempoCodes (40, 0)); // sent although 120 shows already
    EXPECT_EQ (rig.page.getTempoLabel().getText(), "120");

    // The tempo comes from the average gap and not from the last one: (500 + 500 + 500 + 600) / 4
    // = 525 ms, and 60000 / 525 = 114.29, shown and sent as 114.3. The last gap alone would give
    // 100.
    EXPECT_EQ (tapAfter (600), tempoCodes (37, 12));
    EXPECT_EQ (rig.page.getTempoLabel().getText(), "114.3");
    EXPECT_DOUBLE_EQ (rig.page.getCoarseTempoSlider().getValue(), 114);

    // After a pause the series starts again.
    EXPECT_EQ (tapAfter (3001), Received {});
    EXPECT_EQ (tapAfter (400), Received {});
    EXPECT_EQ (tapAfter (400), Received {});
    // Four taps are needed again, and the gaps from before the pause no longer count: 60000 / 400
    // = 150, which is coarse 55.
    EXPECT_EQ (tapAfter (400), tempoCodes (55, 0));
    EXPECT_EQ (rig.page.getTempoLabel().getText(), "150");
}

TEST (TovinRhythmGlobalPage, TypedTempoIsLimitedShownAndSent)
{
    // Typed text is brought into 40 to 294 and rounded to one decimal before it is shown and sent.
    // 99.95 therefore becomes 100, shown without a decimal and sent as coarse 30 with fine 0.
    const std::tuple<const char*, const char*, Received> cases[] = {
        { "300", "294", tempoCodes (127, 0) },
        { "12", "40", tempoCodes (0, 0) },
        { "", "40", tempoCodes (0, 0) },
        { "99.95", "100", tempoCodes (30, 0) },
    };
    for (const auto& [typed, shown, sent] : cases)
    {
        Rig rig;
        rig.page.getTempoLabel().setText (typed, juce::sendNotificationSync);
        EXPECT_EQ (rig.page.getTempoLabel().getText(), shown) << typed;
        EXPECT_EQ (rig.takeReceived(), sent) << typed;
    }
}

TEST (TovinRhythmGlobalPage, RadioButtonsSendForTheButtonSwitchedOffToo)
{
    struct Case
    {
        const char* what;
        // The lambdas below spell out their return type because a plain `auto` would drop the
        // reference and try to return a button by value.
        std::function<juce::Button&(TovinRhythmRhythmSection&)> button;
        Received sent;
    };
    // A fresh page stands at 1/8 and groove OFF. Choosing another button first sends the value of
    // the one that goes off and then that of the new one, so the new setting is the last to reach
    // the instrument. Clicking the button that is already on switches nothing off and sends one
    // message. Groove n is sent as 56 + 8 x n, so groove 3 is 80 and groove 8 is 120.
    const Case cases[] = {
        { "1/4 from 1/8",
          [] (auto& p) -> juce::Button& { return p.getDivisionButton (2); },
          { ccBytes (91, 64), ccBytes (91, 127) } },
        { "1/16 from 1/8",
          [] (auto& p) -> juce::Button& { return p.getDivisionButton (0); },
          { ccBytes (91, 64), ccBytes (91, 0) } },
        { "1/8 again", [] (auto& p) -> juce::Button& { return p.getDivisionButton (1); }, { ccBytes (91, 64) } },
        { "groove 3 from OFF",
          [] (auto& p) -> juce::Button& { return p.getGrooveButton (3); },
          { ccBytes (92, 0), ccBytes (92, 80) } },
        { "groove 8 from OFF",
          [] (auto& p) -> juce::Button& { return p.getGrooveButton (8); },
          { ccBytes (92, 0), ccBytes (92, 120) } },
        { "OFF again", [] (auto& p) -> juce::Button& { return p.getGrooveOffButton(); }, { ccBytes (92, 0) } },
        { "RESTART", [] (auto& p) -> juce::Button& { return p.getRestartButton(); }, { { 0xFA } } },
    };
    for (const auto& c : cases)
    {
        Rig rig;
        mouseClick (c.button (rig.page));
        EXPECT_EQ (rig.takeReceived(), c.sent) << c.what;
    }
}

TEST (TovinRhythmGlobalPage, GrooveAndSwingReplaceEachOther)
{
    Rig rig;
    rig.fromInstrument (cc (92, 30), [&] { return rig.page.getSwingSlider().getValue() == 30; });

    // Swing and groove share controller 92, so only one of them can hold. The 0 comes from the OFF
    // button going off, and 72 is 56 + 8 x 2. The swing bar drops to 0 without a message of its
    // own.
    mouseClick (rig.page.getGrooveButton (2));
    EXPECT_EQ (rig.takeReceived(), (Received { ccBytes (92, 0), ccBytes (92, 72) }));
    EXPECT_EQ (rig.page.getSwingSlider().getValue(), 0);

    rig.page.getSwingSlider().setValue (12, juce::sendNotificationSync);
    // OFF is selected here as a consequence of the swing and must stay silent: its 0 on the same
    // controller would contradict the 12 just sent.
    EXPECT_EQ (rig.takeReceived(), (Received { ccBytes (92, 12) }));
    EXPECT_TRUE (rig.page.getGrooveOffButton().getToggleState());

    rig.page.getVolumeSlider().setValue (90, juce::sendNotificationSync);
    EXPECT_EQ (rig.takeReceived(), (Received { ccBytes (7, 90) }));
}

TEST (TovinRhythmGlobalPage, InstrumentsSettingsSelectByBand)
{
    Rig rig;
    auto& page = rig.page;
    const auto selectedDivision = [&]
    {
        for (int i = 0; i < 3; ++i)
            if (page.getDivisionButton (i).getToggleState())
                return i;
        return -1;
    };
    // The pairs test the edges of the three bands: 0 to 41 selects button 0, 42 to 83 button 1,
    // and 84 to 127 button 2.
    const std::pair<int, int> divisionBands[] = { { 127, 2 }, { 41, 0 }, { 42, 1 }, { 83, 1 }, { 84, 2 }, { 0, 0 } };
    for (const auto& [value, division] : divisionBands)
    {
        // `division` is captured by a copy of its own because before C++20 a lambda cannot capture
        // a structured binding directly.
        rig.fromInstrument (cc (91, value), [&, division = division] { return selectedDivision() == division; });
        EXPECT_EQ (selectedDivision(), division) << value;
    }

    // Received values need not be the exact ones the page sends. Groove 5 is sent as 96, and 100
    // still selects it, just as 127 selects groove 8, sent as 120. A low value such as 30 is an
    // amount of swing and turns the grooves off.
    rig.fromInstrument (cc (92, 100), [&] { return page.getGrooveButton (5).getToggleState(); });
    EXPECT_EQ (page.getSwingSlider().getValue(), 0);
    rig.fromInstrument (cc (92, 127), [&] { return page.getGrooveButton (8).getToggleState(); });
    rig.fromInstrument (cc (92, 30), [&] { return page.getGrooveOffButton().getToggleState(); });
    EXPECT_EQ (page.getSwingSlider().getValue(), 30);
    rig.fromInstrument (cc (7, 55), [&] { return page.getVolumeSlider().getValue() == 55; });
    // Checked once at the end, so it covers all the messages above: none of them may be sent back.
    EXPECT_EQ (rig.takeReceived(), Received {});
}

TEST (TovinRhythmGlobalPage, ExternalClockLocksTheTempo)
{
    Rig rig;
    auto& page = rig.page;
    const auto tempoControlsEnabled = [&]
    {
        return std::vector<bool> { page.getCoarseTempoSlider().isEnabled(), page.getFineTempoSlider().isEnabled(),
                                   page.getTempoLabel().isEnabled(), page.getTapButton().isEnabled() };
    };

    // 64 and 83 are the edges of the external band and 70 lies inside it.
    for (const int external : { 64, 70, 83 })
    {
        rig.fromInstrument (cc (126, external), [&] { return page.getTempoLabel().getText() == "EXT"; });
        EXPECT_EQ (tempoControlsEnabled(), std::vector<bool> (4, false)) << external;
        EXPECT_TRUE (page.getRestartButton().isEnabled());

        // After 83 the next value up, 84, has to be internal again, which pins the upper edge. The
        // other rounds return with 0.
        const int internal = external == 83 ? 84 : 0;
        // The tempo from before comes back in place of EXT, so switching the clock source must not
        // lose it.
        rig.fromInstrument (cc (126, internal), [&] { return page.getTempoLabel().getText() == "120"; });
        EXPECT_EQ (tempoControlsEnabled(), std::vector<bool> (4, true)) << internal;
    }
}

TEST (TovinRhythmGlobalPage, StepRowFollowsTheInstrumentsStep)
{
    Rig rig;
    auto& page = rig.page;
    const auto orangeSteps = [&]
    {
        // Collecting every lit step, instead of stopping at the first, also catches a previous
        // step that was not switched off.
        std::vector<int> lit;
        for (int step = 0; step < 16; ++step)
            if (page.getStepLabel (step).findColour (juce::Label::backgroundColourId) == juce::Colour (0xFFF47B20))
                lit.push_back (step);
        return lit;
    };
    // Each report is followed by a volume change, so that a report that changes nothing is seen
    // to have arrived.
    int volume = 0;
    const auto step = [&] (int position, std::vector<int> expected)
    {
        rig.state.instrument.sendToHost (cc (119, position));
        // Messages arrive in order, so once the volume shows, the step report before it has been
        // handled. The volume rises with each call, because a repeated value would satisfy the
        // wait before anything had arrived.
        rig.fromInstrument (cc (7, ++volume), [&] { return page.getVolumeSlider().getValue() == volume; });
        EXPECT_EQ (orangeSteps(), expected) << "position " << position;
    };

    step (0, { 0 });
    step (1, { 1 });
    step (2, { 2 });
    step (15, { 15 });
    step (0, { 0 });
    step (16, { 0 }); // no label for it: nothing moves
    step (127, { 0 });
    step (3, { 3 });

    // A hidden page ignores position 5 and keeps step 3 lit, yet it still takes position 0, so the
    // row returns to its start even while it cannot be seen.
    page.setVisible (false);
    step (5, { 3 });
    step (0, { 0 });
}

TEST (TovinRhythmGrooveStrip, MarkersSitAtTheStepEndsInProportionToTheWidth)
{
    TovinRhythmGrooveRowSection strip;
    strip.setSize (960, 40);

    // Both lists are for a width of 960, where a beat is 240 wide. Even steps are 60 apart. In the
    // first beat of the groove the steps end at 120, 160, 200 and 240, so its first step is three
    // times as long as each of the others.
    std::vector<float> straight, third;
    for (int k = 1; k <= 15; ++k)
        straight.push_back (60.0f * (float) k);
    for (const int x : { 120, 160, 200, 240, 360, 400, 440, 480, 560, 640, 680, 720, 760, 800, 840 })
        third.push_back ((float) x);

    // Leaves out the sixteenth marker, which falls on the right edge of the strip and is checked
    // separately.
    const auto drawnMarkers = [&]
    { return std::vector<float> (strip.getMarkerX().begin(), strip.getMarkerX().end() - 1); };
    EXPECT_EQ (drawnMarkers(), straight);
    EXPECT_EQ (strip.getMarkerX().back(), 960.0f);
    EXPECT_EQ (std::vector<float> (strip.getBeatX().begin(), strip.getBeatX().end()),
               (std::vector<float> { 0.0f, 240.0f, 480.0f, 720.0f }));

    // The templates are indexed from 0, so this is groove 3.
    const auto& gaps = TovinRhythmTempo::grooveTemplates[2];
    strip.setGaps ({ gaps.begin(), gaps.end() });
    EXPECT_EQ (drawnMarkers(), third);

    // A new size alone has to move the markers, with the gaps kept: half the width turns 120 into
    // 60 and the last beat from 720 into 360.
    strip.setSize (480, 40);
    EXPECT_EQ (strip.getMarkerX()[0], 60.0f);
    EXPECT_EQ (strip.getBeatX()[3], 360.0f);

    // A gap of 48 reaches the middle of a strip 480 wide, so 96 units span the full width. The
    // scale is fixed and does not depend on the sum of the gaps, which would put this marker at
    // 480. The remaining markers stay on the same spot.
    strip.setGaps ({ 48 }); // missing gaps count as 0
    EXPECT_EQ (strip.getMarkerX()[0], 240.0f);
    EXPECT_EQ (strip.getMarkerX()[15], 240.0f);
}

TEST (TovinRhythmGrooveStrip, ClicksPassToThePageBeneath)
{
    Rig rig;
    auto& strip = rig.page.getGrooveRow (4);
    const auto stripCentre = strip.getBounds().getCentre();
    // getComponentAt returns the topmost component that accepts the mouse at that point. Getting
    // the page itself means that the strip lets clicks through, although it lies over that spot.
    EXPECT_EQ (rig.page.getComponentAt (stripCentre), &rig.page);
}

TEST (TovinRhythmGlobalPage, Pictures)
{
    ContactSheet sheet;
    inEachLayout (
        [&] (bool small)
        {
            Rig rig (small ? juce::Rectangle<int> { 0, 0, 480, 300 } : juce::Rectangle<int> { 0, 0, 1100, 620 });
            rig.page.resized();
            // Each wait makes sure that the page has taken the setting over before a picture is
            // made of it.
            rig.fromInstrument (cc (92, 80), [&] { return rig.page.getGrooveButton (3).getToggleState(); });
            // Sent without a wait of its own, because 121.5 in the next line can only appear once
            // both halves of the tempo have arrived.
            rig.state.instrument.sendToHost (cc (93, 40));
            rig.fromInstrument (cc (94, 84), [&] { return rig.page.getTempoLabel().getText() == "121.5"; });
            rig.fromInstrument (cc (119, 4),
                                [&] {
                                    return rig.page.getStepLabel (4).findColour (juce::Label::backgroundColourId) ==
                                           juce::Colour (0xFFF47B20);
                                });
            const juce::String layout = small ? "small" : "normal";
            sheet.push_back ({ layout + ", internal clock", snapshotOf (rig.page) });
            expectEveryBarCaptioned (rig.page, layout);
            expectCaptionsFit (rig.page, layout);

            rig.fromInstrument (cc (126, 70), [&] { return rig.page.getTempoLabel().getText() == "EXT"; });
            sheet.push_back ({ layout + ", external clock", snapshotOf (rig.page) });
        });
    {
        Rig rig ({ 0, 0, 650, 370 }); // the page in the smallest window of the normal layout
        rig.page.resized();
        sheet.push_back ({ "normal, 650 x 370", snapshotOf (rig.page) });
        expectEveryBarCaptioned (rig.page, "650 x 370");
    }
    writeContactSheet ("tovin_rhythm_global_page", sheet, 2);

    ContactSheet strips;
    // Grooves are numbered from 1 as on the buttons, hence the - 1 for the template index.
    for (int groove = 1; groove <= TovinRhythmTempo::grooveCount; ++groove)
    {
        TovinRhythmGrooveRowSection strip;
        strip.setSize (480, 24);
        const auto& gaps = TovinRhythmTempo::grooveTemplates[(size_t) groove - 1];
        strip.setGaps ({ gaps.begin(), gaps.end() });
        strips.push_back ({ "groove " + juce::String (groove), snapshotOf (strip) });
    }
    writeContactSheet ("tovin_rhythm_groove_strips", strips, 2);
}
