// The Zelka 8 and Zelka 5S oscillator pages in their frames over simulated instruments: the bytes
// every control sends, what the instrument's values show (and that nothing goes back), and the
// Zelka 8's firmware gates.

#include "pages/oscillator/ZelkaOscPages.h"
#include "pages/sound/SoundPageRig.h"
#include "support/gui/ControlGestures.h"
#include "support/gui/SmallScreen.h"

using namespace SoundPageTest;
using PageRole = ZelkaDravikFrameTables::Role;

namespace
{
using ZelkaControls = ZelkaWaveOscPage::Controls;

// The table is built before there is a page, so a row holds functions that are handed the controls
// later instead of references to them.
struct OscEdit
{
    const char* what;
    std::function<void (ZelkaControls&)> make;
    std::vector<Bytes> sent;
    // An empty function tests as false, which lets runEdits skip the check in rows that only
    // compare bytes.
    std::function<void (ZelkaControls&)> check = nullptr;
};

// Runs all rows on one page without a reset between them, so a row starts from what the earlier
// ones left. The tables rely on this: a second click on Free turns it off, and choosing a
// wavetable after Square Noise has to enable the modifier again.
void runEdits (int modelId, const std::vector<OscEdit>& edits)
{
    SoundPageRig rig (modelId);
    auto& controls = rig.page<ZelkaWaveOscPage> (PageRole::osc).getControls();

    for (const auto& edit : edits)
    {
        SCOPED_TRACE (edit.what);
        edit.make (controls);
        // Compared row by row, so each list must hold everything its edit sent and nothing from
        // the row before.
        EXPECT_EQ (rig.sent(), edit.sent);
        if (edit.check)
            edit.check (controls);
    }
}
} // namespace

TEST (ZelkaOscPage, EveryControlOfTheZelka8SendsItsControllerOrNrpn)
{
    // Several controls send something other than their position. Mode 7 goes out as 7 * 18 = 126,
    // glide and mix as the value plus 63, and Bank2 position 36, the first one after the 36
    // wavetables, as 123. Fine tune lands on the instrument's coarser steps, so +50 sends 94 and
    // the knob falls back to +49, the value that 94 stands for.
    const std::vector<OscEdit> edits {
        { "Mix -63", [] (ZelkaControls& c) { setAsUser (c.mix, -63); }, { ccBytes (18, 0) } },
        { "Mix +64", [] (ZelkaControls& c) { setAsUser (c.mix, 64); }, { ccBytes (18, 127) } },
        { "OscMod", [] (ZelkaControls& c) { setAsUser (c.oscMod, 10); }, { ccBytes (19, 10) } },
        { "Tune1 -24", [] (ZelkaControls& c) { setAsUser (c.tune1, 0); }, { ccBytes (14, 0) } },
        { "Tune2 +24", [] (ZelkaControls& c) { setAsUser (c.tune2, 48); }, { ccBytes (30, 124) } },
        { "Fine1 +50 snaps to +49",
          [] (ZelkaControls& c) { setAsUser (c.fine1, 50); },
          { ccBytes (15, 94) },
          [] (ZelkaControls& c) { EXPECT_EQ (c.fine1.getValue(), 49.0); } },
        { "Fine2 +1 snaps to 0",
          [] (ZelkaControls& c) { setAsUser (c.fine2, 1); },
          { ccBytes (31, 63) },
          [] (ZelkaControls& c) { EXPECT_EQ (c.fine2.getValue(), 0.0); } },
        { "Wave2", [] (ZelkaControls& c) { setAsUser (c.wave2, 100); }, { ccBytes (17, 100) } },
        { "Bank1 shows its wavetable",
          [] (ZelkaControls& c) { setAsUser (c.bank1, 5); },
          { ccBytes (62, 5) },
          [] (ZelkaControls& c) { EXPECT_EQ (c.wave1.getWaveDisplay().getShapeNumber(), 5); } },
        { "Bank2 PWM",
          [] (ZelkaControls& c) { setAsUser (c.bank2, 36); },
          { ccBytes (63, 123) },
          [] (ZelkaControls& c)
          {
              EXPECT_EQ (c.bank2.getValueLabel().getText(), "PWM");
              EXPECT_EQ (c.wave2.getWaveDisplay().getMode(), 2);
              // The modifier acts on a wavetable, so it is switched off while Bank2 holds one of
              // the further sources.
              EXPECT_FALSE (c.wavMod2.isEnabled());
          } },
        { "Bank2 Square Noise",
          [] (ZelkaControls& c) { setAsUser (c.bank2, 39); },
          { ccBytes (63, 126) },
          [] (ZelkaControls& c) { EXPECT_EQ (c.wave2.getWaveDisplay().getMode(), 5); } },
        { "Bank2 back to a wavetable",
          [] (ZelkaControls& c) { setAsUser (c.bank2, 35); },
          { ccBytes (63, 35) },
          [] (ZelkaControls& c) { EXPECT_TRUE (c.wavMod2.isEnabled()); } },
        { "Mode Sync RM", [] (ZelkaControls& c) { setAsUser (c.mode, 7); }, { ccBytes (21, 126) } },
        { "Glide", [] (ZelkaControls& c) { setAsUser (c.glide, 64); }, { ccBytes (5, 127) } },
        { "Spread",
          [] (ZelkaControls& c) { setAsUser (c.spread, 80); },
          { ccBytes (20, 80) },
          [] (ZelkaControls& c) { EXPECT_EQ (c.spread.getValueLabel().getText(), "5th"); } },
        { "WavMod1 modifies wave 1",
          [] (ZelkaControls& c) { setAsUser (c.wavMod1, 3); },
          { ccBytes (3, 3) },
          [] (ZelkaControls& c) { EXPECT_EQ (c.wave1.getWaveModAmount(), 3); } },
        { "WavMod2", [] (ZelkaControls& c) { setAsUser (c.wavMod2, 32); }, { ccBytes (13, 32) } },
        { "% on", [] (ZelkaControls& c) { c.percent->triggerClick(); }, nrpnBytes (36, 8, 1) },
        { "Free on", [] (ZelkaControls& c) { c.freeMode->triggerClick(); }, nrpnBytes (36, 9, 1) },
        { "Free off", [] (ZelkaControls& c) { c.freeMode->triggerClick(); }, nrpnBytes (36, 9, 0) },
    };
    runEdits (24, edits);
}

TEST (ZelkaOscPage, TheZelka5SSendsItsNarrowerRangesAndDriftThroughItsFrame)
{
    // The 5S knobs are narrower: a mix of 64 is held at 63 and sends 63 + 63 = 126, and Bank1
    // stops at 35 because the further sources belong to Bank2 alone. A fraction of fine tune is
    // dropped, not rounded, so 0.6 sends 63 and not 64. The control that is glide on the 8 sends
    // drift here, as an NRPN in place of controller 5, and the percent switch has a different NRPN
    // number from the 8's.
    const std::vector<OscEdit> edits {
        { "Mix +63", [] (ZelkaControls& c) { setAsUser (c.mix, 64); }, { ccBytes (18, 126) } },
        { "Fine1 -49", [] (ZelkaControls& c) { setAsUser (c.fine1, -49); }, { ccBytes (15, 14) } },
        { "Fine2 +50", [] (ZelkaControls& c) { setAsUser (c.fine2, 50); }, { ccBytes (31, 113) } },
        { "Fine2 +0.6 settles on 0",
          [] (ZelkaControls& c) { setAsUser (c.fine2, 0.6); },
          { ccBytes (31, 63) },
          [] (ZelkaControls& c) { EXPECT_EQ (c.fine2.getValue(), 0.0); } },
        { "Drift", [] (ZelkaControls& c) { setAsUser (c.glide, 100); }, nrpnBytes (36, 0, 100) },
        { "Bank2 Square Noise",
          [] (ZelkaControls& c) { setAsUser (c.bank2, 39); },
          { ccBytes (63, 126) },
          [] (ZelkaControls& c) { EXPECT_FALSE (c.wavMod2.isEnabled()); } },
        { "Bank1 offers the wavetables only",
          [] (ZelkaControls& c) { setAsUser (c.bank1, 39); },
          { ccBytes (62, 35) } },
        { "% on", [] (ZelkaControls& c) { c.percent->triggerClick(); }, nrpnBytes (36, 7, 1) },
    };
    runEdits (27, edits);
}

TEST (ZelkaOscPage, TheInstrumentsValuesShowAndNothingGoesBack)
{
    // The messages come from a function because the rig that makes them is created later, one for
    // each case.
    struct Case
    {
        int modelId;
        std::function<std::vector<juce::MidiMessage> (SoundPageRig&)> messages;
        std::function<void (ZelkaControls&)> check;
    };
    const Case cases[] {
        { 24,
          [] (SoundPageRig& rig) -> std::vector<juce::MidiMessage>
          {
              // The value 5 is deliberate: the switch has to read anything above 0 as on, though
              // it sends only 0 and 1 itself.
              auto messages = rig.instrumentNrpn (36, 9, 5);
              // Many of these values sit at an edge or are ones the page would not send itself,
              // such as 112 for the mode, where its own top value is 126. Reading has to accept
              // whole bands, not just the page's own numbers.
              for (const auto& [number, value] : { std::pair { 18, 0 },
                                                   { 15, 127 },
                                                   { 31, 1 },
                                                   { 14, 64 },
                                                   { 30, 3 },
                                                   { 21, 112 },
                                                   { 5, 0 },
                                                   { 20, 100 },
                                                   { 63, 127 },
                                                   { 62, 10 },
                                                   { 3, 4 },
                                                   { 16, 77 } })
                  messages.push_back (rig.controller (number, value));
              return messages;
          },
          [] (ZelkaControls& c)
          {
              EXPECT_TRUE (c.freeMode->getToggleState());
              EXPECT_EQ (c.mix.getValue(), -63.0);
              EXPECT_EQ (c.fine1.getValue(), 100.0); // 101 held at the end
              // One controller step is worth more than one on the knob, so 1 shows as -98 and -99
              // is skipped.
              EXPECT_EQ (c.fine2.getValue(), -98.0);
              // 64 is not the 62 that the knob sends for its centre, but lies in the same band, 62
              // to 65.
              EXPECT_EQ (c.tune1.getValue(), 24.0);
              // 3 is the last value that still belongs to the lowest step.
              EXPECT_EQ (c.tune2.getValue(), 0.0);
              EXPECT_EQ (c.mode.getValueLabel().getText(), "Sync RM");
              EXPECT_EQ (c.glide.getValue(), -63.0);
              EXPECT_EQ (c.spread.getValueLabel().getText(), "Oct 5th");
              // The page sends 126 for this source; 127 has to read as the same one.
              EXPECT_EQ (c.bank2.getValueLabel().getText(), "Square Noise");
              EXPECT_EQ (c.wave2.getWaveDisplay().getMode(), 5);
              EXPECT_FALSE (c.wavMod2.isEnabled());
              EXPECT_EQ (c.wave1.getWaveDisplay().getShapeNumber(), 10);
              EXPECT_EQ (c.wavMod1.getValueLabel().getText(), "Crush 1");
              // The modifier has to reach the picture of wave 1 as well as its own knob.
              EXPECT_EQ (c.wave1.getWaveModAmount(), 4);
              EXPECT_EQ (c.wave1.getValue(), 77.0);
          } },
        { 27,
          [] (SoundPageRig& rig) -> std::vector<juce::MidiMessage>
          {
              auto messages = rig.instrumentNrpn (36, 0, 20);
              for (const auto& m : rig.instrumentNrpn (36, 7, 1))
                  messages.push_back (m);
              for (const auto& m : rig.instrumentNrpn (36, 9, 1)) // no "Free" here
                  messages.push_back (m);
              // The first three lie outside the 5S knobs: fine 0 reads as -63, fine 127 as 64 and
              // mix 127 as 64.
              for (const auto& [number, value] : { std::pair { 15, 0 }, { 31, 127 }, { 18, 127 }, { 5, 100 } })
                  messages.push_back (rig.controller (number, value));
              return messages;
          },
          [] (ZelkaControls& c)
          {
              EXPECT_EQ (c.glide.getValue(), 20.0); // drift; CC 5 leaves it
              EXPECT_TRUE (c.percent->getToggleState());
              // With no button behind it, the NRPN for Free has to pass without effect and without
              // the page following a null pointer.
              EXPECT_EQ (c.freeMode, nullptr);
              EXPECT_EQ (c.fine1.getValue(), -49.0);
              EXPECT_EQ (c.fine2.getValue(), 50.0);
              EXPECT_EQ (c.mix.getValue(), 63.0);
          } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.modelId);
        SoundPageRig rig (c.modelId);
        auto& controls = rig.page<ZelkaWaveOscPage> (PageRole::osc).getControls();
        rig.receive (c.messages (rig));
        c.check (controls);
        // Checked after the values, so it also covers anything the page might have sent while
        // clamping a value or enabling a control.
        EXPECT_TRUE (rig.sent().empty());
    }
}

TEST (ZelkaOscPage, FirmwareGatesFollowTheVersionTheInstrumentReports)
{
    SoundPageRig rig (24);
    auto& page = rig.page<ZelkaWaveOscPage> (PageRole::osc);
    auto& c = page.getControls();

    // The Bank2 limit is four above that of Bank1 on either firmware, because the further sources
    // follow directly after the last wavetable.
    const auto check = [&] (bool percent, bool freeMode, int lastBank1, int lastBank2)
    {
        EXPECT_EQ (c.percent->isVisible(), percent);
        EXPECT_EQ (c.freeMode->isVisible(), freeMode);
        EXPECT_EQ (c.bank1.getMaximum(), lastBank1);
        EXPECT_EQ (c.bank2.getMaximum(), lastBank2);
    };

    // The simulated Zelka 8 runs 2.7, read when the editor was built after the handshake.
    {
        SCOPED_TRACE ("handshake");
        // 2.7 falls between the two gates: the percent switch and the full banks come with 2.6,
        // Free only with 3.0.
        check (true, false, 35, 39);
    }

    struct Case
    {
        const char* version;
        bool percent, freeMode;
        int lastBank1, lastBank2;
    };
    // The versions go down as well as up, so the banks have to shrink again on the same page.
    // "2.10" shows that the parts are compared as whole numbers: read as the decimal 2.1 it would
    // fall below 2.6 and lose the percent switch.
    const Case cases[] { { "2.5", false, false, 23, 27 }, { "2.6", true, false, 35, 39 },
                         { "3.0", true, true, 35, 39 },   { "3.1", true, true, 35, 39 },
                         { "2.0", false, false, 23, 27 }, { "2.10", true, false, 35, 39 } };
    for (const auto& v : cases)
    {
        SCOPED_TRACE (v.version);
        rig.setVersion (v.version);
        check (v.percent, v.freeMode, v.lastBank1, v.lastBank2);
    }

    // On older firmware the four further sources follow the 24 wavetables, with the same values.
    rig.setVersion ("2.5");
    // Position 24 is an ordinary wavetable on newer firmware. Here it is the first source after
    // wavetables 0 to 23, and so sends 123.
    c.bank2.setValue (24, juce::sendNotificationSync);
    EXPECT_EQ (c.bank2.getValueLabel().getText(), "PWM");
    EXPECT_EQ (rig.sent(), (std::vector<Bytes> { ccBytes (63, 123) }));
    // 100 is above the last wavetable, 23, and below the sources, which start at 123, so it is
    // held at 23.
    rig.receive (rig.controller (63, 100));
    EXPECT_EQ (c.bank2.getValueLabel().getText(), "Chaos");
    EXPECT_TRUE (rig.sent().empty());
}

TEST (ZelkaOscPage, APageBuiltBeforeTheInstrumentReportsOffersTheNewestFirmwaresControls)
{
    // Nothing compared yet: every bank and both switches, as a page on "2.6"/"3.0" would show.
    SoundPageRig rig (24);
    // This text holds no version number to compare. It has to be set before the page is created,
    // since the gates are read while the page is built.
    rig.setVersion ("-");
    // A second page on the same frame, because the rig's own page has already been through the
    // handshake with its version.
    auto fresh = ZelkaDravikOscPage::create (*rig.frame, 0, juce::ValueTree ("Device"));
    // The cast to a reference throws if the factory returns another kind of page, so the test
    // fails here instead of going on with a null pointer.
    auto& c = dynamic_cast<ZelkaWaveOscPage&> (*fresh).getControls();
    EXPECT_TRUE (c.percent->isVisible());
    EXPECT_TRUE (c.freeMode->isVisible());
    EXPECT_EQ (c.bank1.getMaximum(), 35.0);
    // 36 wavetables and four further sources make the 40 entries, positions 0 to 39.
    EXPECT_EQ (c.bank2.getItemTexts().size(), 40);
    EXPECT_TRUE (rig.sent().empty());
}

TEST (ZelkaOscPage, PercentSitsBetweenTune2AndFine2InBothLayouts)
{
    // The Zelka 8's LED and the 5S's button take the gap between the two knobs, inside their row.
    for (const auto modelId : { 24, 27 })
    {
        SCOPED_TRACE (modelId);
        SoundPageRig rig (modelId);
        auto& page = rig.page<ZelkaWaveOscPage> (PageRole::osc);
        auto& c = page.getControls();
        // Reads the bounds anew at each call, so the same check serves both layouts.
        const auto expectInTheGap = [&c]
        {
            const auto percent = c.percent->getBounds();
            // A switch that was never laid out has an empty rectangle, which could still meet some
            // of the comparisons below.
            EXPECT_FALSE (percent.isEmpty());
            EXPECT_GE (percent.getX(), c.tune2.getRight());
            EXPECT_LE (percent.getRight(), c.fine2.getX());
            EXPECT_GE (percent.getY(), c.tune2.getY());
            EXPECT_LE (percent.getBottom(), c.tune2.getBottom());
        };

        page.setBounds (0, 0, 1000, 600);
        expectInTheGap();
        if (modelId == 24)
        {
            // Exact numbers for the 8 only: the area runs from x 770 to 830 and fills the bottom
            // quarter of the 600 high page. The 5S lays out its button differently and is held to
            // the gap alone.
            EXPECT_EQ (c.percent->getBounds(), juce::Rectangle<int> (770, 450, 60, 150));
        }

        // Has to exist before the second setBounds, so that the layout runs with it in place, and
        // it ends with this pass of the loop, before the next model is built.
        SmallScreen small;
        // JUCE calls resized() only when the size really changes, so the second layout needs a
        // size that differs from the first.
        page.setBounds (0, 0, 1600, 3600);
        expectInTheGap();
    }
}

TEST (ZelkaOscPage, EverythingLeavesOnTheInstrumentsChannel)
{
    // The page builds its controllers on channel 1 and the frame its NRPNs on channel 2; the
    // device puts in the instrument's channel: with MPE on (as the simulated Zelka 8 reports) the
    // master channel 1, else its own.
    for (const auto& [mpe, status] : { std::pair { true, 0xB0 }, { false, 0xB4 } })
    {
        SCOPED_TRACE (mpe ? "MPE" : "no MPE");
        SoundPageRig rig (24);
        // Both fields are set before any control moves, since the channel is put in when a message
        // leaves.
        rig.handle->mpeEnabled = mpe;
        rig.handle->midiChannel = 5;
        auto& c = rig.page<ZelkaWaveOscPage> (PageRole::osc).getControls();

        c.mix.setValue (10, juce::sendNotificationSync);
        c.percent->triggerClick();
        // This comparison includes the real status bytes. A mix of 10 goes out as 63 + 10 = 73.
        // The NRPN follows as MSB 36, LSB 8, then the data LSB with the value 1 and last the data
        // MSB with 0; the order is part of the expectation.
        EXPECT_EQ (
            rig.sent (true),
            (std::vector<Bytes> {
                { status, 18, 73 }, { status, 99, 36 }, { status, 98, 8 }, { status, 38, 1 }, { status, 6, 0 } }));
    }
}
