// The voice pages of the four Zelka and Dravik editors on their real frames and simulated
// instruments: voice modes both ways, the knobs' messages, the firmware gate of "Vintage", and
// nothing sent for what the instrument reports.

#include "pages/live/LivePageRig.h"

#include "support/gui/NamedChildren.h"

using namespace LivePageTest;

TEST (VoicePage, VoiceModesGoOutAndComeBack)
{
    struct Row
    {
        int model;
        std::vector<int> sent;                     // CC 9 of each mode in order
        std::vector<std::pair<int, int>> received; // CC 9 value -> mode
    };
    const Row rows[] {
        { zelka8,
          { 1, 19, 37, 55, 73, 91, 109 },
          { { 0, 0 }, { 15, 0 }, { 16, 1 }, { 95, 5 }, { 96, 6 }, { 127, 6 } } },
        { dravik8, { 1, 19, 37, 55, 73, 91, 109 }, { { 111, 6 }, { 112, 6 }, { 31, 1 }, { 32, 2 } } },
        { dravik5S,
          { 1, 26, 51, 77, 102 },
          { { 24, 0 }, { 25, 1 }, { 74, 2 }, { 75, 3 }, { 99, 3 }, { 100, 4 }, { 127, 4 } } },
        { zelka5S, { 1, 26, 51, 77, 102 }, { { 21, 0 }, { 22, 1 }, { 77, 3 }, { 100, 4 }, { 127, 4 } } },
    };

    for (const auto& row : rows)
    {
        LivePageRig rig (row.model);
        auto& page = rig.voice();
        if (row.model == dravik8)
        {
            EXPECT_EQ (page.getVoiceMode(), -1) << "no mode until the instrument reports one";
            const auto* shown = findChildNamed<juce::ComboBox> (page, {}); // the voice-mode menu
            ASSERT_NE (shown, nullptr);
            EXPECT_EQ (shown->getTextWhenNothingSelected(), "--") << "a placeholder, not a blank";
        }

        // Backwards, so that every choice is a change.
        for (int mode = (int) row.sent.size(); --mode >= 0;)
        {
            page.chooseVoiceMode (mode);
            EXPECT_EQ (rig.sentWithoutChannel(), (Messages { ccBytes (9, row.sent[(size_t) mode]) }))
                << row.model << " mode " << mode;

            // The code a mode sends lies within the band that reads back as that mode, as 19 does
            // in the Zelka 8's band from 16.
            rig.instrumentSends ({ { 9, row.sent[(size_t) mode] } });
            EXPECT_EQ (page.getVoiceMode(), mode) << row.model << " its own value comes back as itself";
        }

        // On the models with seven modes a band is 16 wide: 95 / 16 = 5, 96 / 16 = 6, and 112
        // would be 7 but stays with the last mode, 6. The two with five modes send the same codes
        // and still split differently: 24 is mode 0 on dravik5S, while 22 is already mode 1 on
        // zelka5S.
        for (const auto& [value, mode] : row.received)
        {
            rig.instrumentSends ({ { 9, value } });
            EXPECT_EQ (page.getVoiceMode(), mode) << row.model << " CC 9 = " << value;
        }
        // One read after the whole loop: an echo of any report in it fails here.
        EXPECT_EQ (rig.sentWithoutChannel(), Messages {}) << row.model;
    }
}

TEST (VoicePage, KnobsSendTheirControllersAndNrpns)
{
    struct Row
    {
        int model;
        const char* knob;
        int value;
        Messages expected;
    };
    // Glide is shown from -63 to 64 and sent with 63 added: -63 goes out as 0, 0 as 63, 64 as 127.
    // The other knobs' values go out as shown.
    const Row rows[] {
        { zelka8, "Width", 100, nrpnBytes (36, 2, 100) },    { zelka8, "Drift", 5, nrpnBytes (36, 0, 5) },
        { zelka8, "Vintage", 64, nrpnBytes (36, 10, 64) },   { dravik8, "Width", 7, nrpnBytes (36, 2, 7) },
        { dravik8, "Vintage", 1, nrpnBytes (36, 10, 1) },    { dravik8, "Glide", -63, { ccBytes (5, 0) } },
        { dravik8, "Glide", 64, { ccBytes (5, 127) } },      { dravik5S, "Glide", 0, { ccBytes (5, 63) } },
        { dravik5S, "Width", 100, nrpnBytes (36, 2, 100) },  { zelka5S, "Glide", -63, { ccBytes (5, 0) } },
        { zelka5S, "Distortion", 90, { ccBytes (12, 90) } },
    };

    for (const auto model : allModels)
    {
        LivePageRig rig (model);
        auto& page = rig.voice();
        for (const auto& row : rows)
        {
            if (row.model != model)
                continue;
            auto* knob = page.findKnob (row.knob);
            ASSERT_NE (knob, nullptr) << model << " " << row.knob;
            // From the far end first, so that the value always changes.
            knob->setValue (knob->getMaximum() - row.value < row.value - knob->getMinimum() ? knob->getMinimum()
                                                                                            : knob->getMaximum(),
                            juce::dontSendNotification);
            // Only this second move notifies, so the preparing one leaves nothing in the record.
            knob->setValue (row.value, juce::sendNotificationSync);
            EXPECT_EQ (rig.sentWithoutChannel(), row.expected) << model << " " << row.knob << " " << row.value;
        }

        // triggerClick posts the click instead of running it, so the queue is pumped after each
        // one and the two toggles give two messages, on before off.
        page.getArpButton().triggerClick();
        pumpPendingMessages();
        page.getArpButton().triggerClick();
        pumpPendingMessages();
        EXPECT_EQ (rig.sentWithoutChannel(), (Messages { ccBytes (58, 127), ccBytes (58, 0) })) << model;
    }
}

TEST (VoicePage, InstrumentValuesShowWithoutBeingSentBack)
{
    struct Row
    {
        int model;
        const char* knob; // nullptr: the arpeggiator
        std::vector<std::pair<int, int>> controllers;
        double shown;
    };
    // CC 99 and 98 choose the NRPN, 38 and 6 bring its value. Where 38 comes first with the value,
    // the 0 that follows in CC 6 must not overwrite it; where 38 is left out, CC 6 alone is the
    // value, 33 giving 33. The dravik5S rows for Width check both forms on one page.
    const Row rows[] {
        { zelka8, "Vintage", { { 99, 36 }, { 98, 10 }, { 38, 64 }, { 6, 0 } }, 64 },
        { zelka8, "Drift", { { 99, 36 }, { 98, 0 }, { 38, 12 }, { 6, 0 } }, 12 },
        { zelka8, "Width", { { 99, 36 }, { 98, 2 }, { 38, 100 }, { 6, 0 } }, 100 },
        { dravik8, "Width", { { 99, 36 }, { 98, 2 }, { 6, 33 } }, 33 },
        { dravik8, "Glide", { { 5, 0 } }, -63 },
        { dravik5S, "Width", { { 99, 36 }, { 98, 2 }, { 38, 100 }, { 6, 0 } }, 100 },
        { dravik5S, "Width", { { 99, 36 }, { 98, 2 }, { 6, 90 } }, 90 },
        { dravik5S, "Glide", { { 5, 127 } }, 64 },
        { zelka5S, "Distortion", { { 12, 40 } }, 40 },
        { zelka5S, "Glide", { { 5, 0 } }, -63 },
        { zelka8, nullptr, { { 58, 1 } }, 1 },
        { dravik5S, nullptr, { { 58, 1 } }, 1 },
        { zelka5S, nullptr, { { 58, 126 } }, 0 },
        { zelka5S, nullptr, { { 58, 127 } }, 1 },
    };

    for (const auto model : allModels)
    {
        LivePageRig rig (model);
        auto& page = rig.voice();
        for (const auto& row : rows)
        {
            if (row.model != model)
                continue;
            // Starts each row with the arpeggiator off, so an "on" is this row's doing.
            rig.instrumentSends ({ { 58, 0 } });
            for (const auto& controller : row.controllers)
                rig.instrumentSends ({ controller });
            // A toggle state becomes 0 or 1, so buttons and knobs share one expected field. On
            // zelka5S 126 is still off, while zelka8 and dravik5S already turn on at 1.
            const auto shown = row.knob == nullptr ? (double) page.getArpButton().getToggleState()
                                                   : page.findKnob (row.knob)->getValue();
            EXPECT_EQ (shown, row.shown) << model << " " << (row.knob != nullptr ? row.knob : "Arp");
        }
        // What other pages hear passes by.
        rig.instrumentSends ({ { 59, 3 }, { 64, 127 } });
        EXPECT_EQ (rig.sentWithoutChannel(), Messages {}) << model;
    }
}

TEST (VoicePage, FirmwareGatesVintageOnVersionChangesOnly)
{
    struct Row
    {
        const char* version;
        bool usable;
    };
    // The versions have to be compared as numbers, part by part: as text, 10.1 would come before
    // 3.0. A version that is no number, "-", closes the gate.
    const std::pair<int, std::vector<Row>> models[] {
        { zelka8, { { "2.9.9", false }, { "3.0", true }, { "10.1", true }, { "-", false } } },
        { dravik8, { { "1.9", false }, { "2.0", true } } },
    };

    for (const auto& [model, versions] : models)
    {
        LivePageRig rig (model);
        auto& vintage = *rig.voice().findKnob ("Vintage");
        // The gate acts when the version property changes, so the knob starts usable.
        EXPECT_TRUE (vintage.isEnabled() && vintage.isVisible()) << model << " before any change";

        for (const auto& row : versions)
        {
            // Versions run in order on one rig, so the knob has to open and close again.
            rig.discovery().setProperty ("Version", row.version, nullptr);
            // Each model shows the gate through one property, and the other has to stay true, so
            // neither a hidden Zelka 8 knob nor a disabled Dravik 8 knob passes.
            const auto usable = model == zelka8 ? vintage.isEnabled() : vintage.isVisible();
            EXPECT_EQ (usable, row.usable) << model << " " << row.version;
            EXPECT_TRUE (model == zelka8 ? vintage.isVisible() : vintage.isEnabled())
                << "the Zelka 8 disables, the Dravik 8 hides";
        }
    }
}
