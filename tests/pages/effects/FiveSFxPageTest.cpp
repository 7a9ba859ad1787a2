// The Zelka 5S and Dravik 5S effects pages on their frames, over a simulated instrument: the knobs'
// NRPNs, the sync LED and its caption and texts, the pad kept in step with the mixes, what the
// instrument's messages show, and the small layout's single effect.

#include "FxPageRig.h"
#include "instruments/zelka_dravik/state/ZelkaDravikStates.h"
#include "pages/effects/ZelkaDravikFxSections.h"
#include "support/gui/SmallScreen.h"

using namespace FxPageTest;

namespace
{
// Binds frame, page and state types to their model number. They must match: the rig casts the
// frame's effects page to the page type and uses the result at once.
struct Zelka5SPage : FxPageRig<Zelka5SSection, Zelka5SFxSection, Zelka5S>
{
    Zelka5SPage()
        : FxPageRig (27)
    {
    }
};

struct Dravik5SPage : FxPageRig<Dravik5SSection, Dravik5SFxSection, Dravik5S>
{
    Dravik5SPage()
        : FxPageRig (26)
    {
    }
};

// Runs the check on a fresh rig for each model, so no values carry over. The last argument is true
// for the Zelka 5S, for the few places where the two models differ.
template <typename Check>
void onBothFiveSPages (Check check)
{
    {
        SCOPED_TRACE ("Zelka 5S");
        Zelka5SPage rig;
        check (rig, *rig.page, true);
    }
    {
        SCOPED_TRACE ("Dravik 5S");
        Dravik5SPage rig;
        check (rig, *rig.page, false);
    }
}

// These constants also serve as the slot numbers on the wire: the chorus is NRPN 34/1 and the
// delay 34/2.
constexpr auto chorus = FiveSFxPage::chorus;
constexpr auto delay = FiveSFxPage::delay;

juce::String timeCaption (FiveSFxPage& page) { return page.getKnob (delay, 1).nameLabel.getText(); }
juce::String timeText (FiveSFxPage& page) { return page.getKnob (delay, 1).getValueLabel().getText(); }
} // namespace

TEST (FiveSFxPage, KnobsSendNrpn34WithTheirEffectAndNumber)
{
    onBothFiveSPages (
        [] (auto& rig, FiveSFxPage& page, bool)
        {
            // The chorus "Rate" at 64: B0 63 22, B0 62 01, B0 26 40, B0 06 02 on the instrument's channel.
            page.getKnob (chorus, 2).setValue (64, juce::sendNotificationSync);
            // Written as raw bytes so that the fxNrpn helper used below is not the only witness.
            // Status B4 is channel 5, 22 hex is 34, the value 64 (40 hex) travels in controller 38
            // and the knob number 2 in controller 6.
            EXPECT_EQ (rig.sent(),
                       (std::vector<Bytes> {
                           { 0xB4, 0x63, 0x22 }, { 0xB4, 0x62, 0x01 }, { 0xB4, 0x26, 0x40 }, { 0xB4, 0x06, 0x02 } }));

            // Each knob gets a value of its own, 11, 21, 31 for the chorus and 12, 22, 32 for the
            // delay, so a swapped knob or slot would show. Knob 4, the mix, is left to the pad's
            // test.
            for (const auto fx : { chorus, delay })
                for (int number = 1; number <= 3; ++number)
                {
                    page.getKnob (fx, number).setValue (10 * number + fx, juce::sendNotificationSync);
                    EXPECT_EQ (rig.sent(), fxNrpn (fx, number, 10 * number + fx)) << fx << " " << number;
                }

            // The variant travels as parameter 0 of the delay's slot.
            page.getVariantBox().setSelectedId (FiveSFxPage::stereoVariant, juce::sendNotificationSync);
            EXPECT_EQ (rig.sent(), fxNrpn (2, 0, 3));
        });
}

TEST (FiveSFxPage, TheSyncLedSendsCc55AndTurnsTheTimeIntoDivisions)
{
    onBothFiveSPages (
        [] (auto& rig, FiveSFxPage& page, bool)
        {
            auto& time = page.getKnob (delay, 1);
            // Set silently, so that the first batch read below holds the sync controller alone.
            time.setValue (64, juce::dontSendNotification);
            EXPECT_EQ (timeCaption (page), "Time");

            page.getSyncLed().triggerClick();
            pumpPendingMessages();
            EXPECT_EQ (rig.sent(), (std::vector<Bytes> { ccOnChannel (55, 127) }));
            EXPECT_EQ (timeCaption (page), "Clock-Div");
            EXPECT_EQ (timeText (page), "1/4");

            // value, text while synced; the knob still sends its value
            const std::pair<int, const char*> texts[] {
                { 14, "1/16" }, { 15, "1/12" }, { 56, "1/8D" }, { 114, "6/4" }
            };
            // 14 and 15 are neighbours on either side of a border between two divisions, so a
            // border shifted by one would fail here.
            for (const auto& [value, text] : texts)
            {
                time.setValue (value, juce::sendNotificationSync);
                EXPECT_EQ (timeText (page), text) << value;
                EXPECT_EQ (rig.sent(), fxNrpn (2, 1, value));
            }

            // Still synced at this point, so the knob's four messages come before the controller
            // that switches sync off, and both land in one batch.
            time.setValue (64, juce::sendNotificationSync);
            page.getSyncLed().triggerClick();
            pumpPendingMessages();
            EXPECT_EQ (rig.sent(), fxNrpn (2, 1, 64) + std::vector<Bytes> { ccOnChannel (55, 0) });
            EXPECT_EQ (timeCaption (page), "Time");
            EXPECT_EQ (timeText (page), "64");
        });
}

TEST (FiveSFxPage, ThePadAndTheMixKnobsFollowEachOtherWithoutAnEcho)
{
    onBothFiveSPages (
        [] (auto& rig, FiveSFxPage& page, bool)
        {
            auto& pad = page.getPad();
            // Half of 127 is 63.5, which becomes 64. The pad is then set to 64/127, slightly off
            // the 0.5 it was given, because it shows the value the knob really holds.
            pad.padMoved (0.5f, 0.5f);
            pumpPendingMessages();

            EXPECT_EQ (page.getKnob (chorus, 4).getValue(), 64.0);
            EXPECT_EQ (page.getKnob (delay, 4).getValue(), 64.0);
            EXPECT_EQ (rig.sent(), fxNrpn (1, 4, 64) + fxNrpn (2, 4, 64)) << "each mix once";
            EXPECT_DOUBLE_EQ ((double) pad.getValueTree()["X"], 64.0 / 127.0);
            EXPECT_DOUBLE_EQ ((double) pad.getValueTree()["Y"], 64.0 / 127.0);

            // The other direction: the knob moves the pad to 127/127, and the pad's move must not
            // send the mix a second time or resend the chorus mix.
            page.getKnob (delay, 4).setValue (127, juce::sendNotificationSync);
            EXPECT_DOUBLE_EQ ((double) pad.getValueTree()["Y"], 1.0);
            EXPECT_EQ (rig.sent(), fxNrpn (2, 4, 127));
        });
}

TEST (FiveSFxPage, InstrumentMessagesMoveTheControlsAndNothingIsSentBack)
{
    onBothFiveSPages (
        [] (auto& rig, FiveSFxPage& page, bool zelka)
        {
            rig.receive (instrumentNrpn (1, 2, 100));
            EXPECT_EQ (page.getKnob (chorus, 2).getValue(), 100.0);

            rig.receive (instrumentNrpn (2, 4, 127));
            EXPECT_EQ (page.getKnob (delay, 4).getValue(), 127.0);
            EXPECT_DOUBLE_EQ ((double) page.getPad().getValueTree()["Y"], 1.0);

            // A known variant comes first, so that the Dravik 5S has a selection to keep when the
            // unknown one arrives.
            rig.receive (instrumentNrpn (2, 0, 3));
            EXPECT_EQ (page.getVariantBox().getSelectedId(), FiveSFxPage::stereoVariant);

            // A variant the page does not know: the Zelka 5S shows none, the Dravik 5S keeps "Stereo".
            rig.receive (instrumentNrpn (2, 0, 5));
            EXPECT_EQ (page.getVariantBox().getSelectedId(), zelka ? 0 : FiveSFxPage::stereoVariant);
            // The caption follows the selected variant: with none selected, as on the Zelka 5S
            // here, it is empty.
            page.updateTimeCaption();
            EXPECT_EQ (timeCaption (page), zelka ? "" : "Time");

            for (int number = 1; number <= 4; ++number)
                page.getKnob (chorus, number).setValue (33, juce::dontSendNotification);
            // Parameter 5 lies past the four knobs, so none of them may leave the 33 set silently
            // above.
            rig.receive (instrumentNrpn (1, 5, 90));
            for (int number = 1; number <= 4; ++number)
                EXPECT_EQ (page.getKnob (chorus, number).getValue(), 33.0) << number;

            // CC 55 value, LED on (Zelka 5S, Dravik 5S)
            const std::tuple<int, bool, bool> syncs[] { { 64, true, true }, { 1, true, false }, { 0, false, false } };
            // The value 1 separates the models: it lights the Zelka 5S but not the Dravik 5S,
            // which is on at 64. Coming after 64, it has to switch the Dravik's LED off.
            for (const auto& [value, zelkaOn, dravikOn] : syncs)
            {
                rig.receive ({ instrumentCc (55, value) });
                EXPECT_EQ (page.getSyncLed().getToggleState(), zelka ? zelkaOn : dravikOn) << value;
            }

            // While synced, a received time shows its division.
            rig.receive ({ instrumentCc (55, 127) });
            rig.receive (instrumentNrpn (2, 1, 64));
            EXPECT_EQ (timeText (page), "1/4");

            // The first read since the rig was built, so it covers every message received in this
            // test.
            EXPECT_TRUE (rig.sent().empty());
        });
}

TEST (FiveSFxPage, TheSmallLayoutShowsOneEffect)
{
    onBothFiveSPages (
        [] (auto&, FiveSFxPage& page, bool)
        {
            SmallScreen small;

            // shown effect, the section shown
            for (const auto view : { 0, 1, 2 })
            {
                page.setShownEffect (view);
                // View 2 also picks the delay here, but the view <= 1 condition below keeps both
                // sections hidden for it.
                const auto fx = view == 0 ? chorus : delay;

                for (const auto section : { chorus, delay })
                {
                    const auto shown = view <= 1 && section == fx;
                    EXPECT_EQ (page.getTitle (section).isVisible(), shown) << view;
                    for (int number = 1; number <= 4; ++number)
                        EXPECT_EQ (page.getKnob (section, number).isVisible(), shown) << view;
                }

                // The variant box and the sync LED belong to the delay, so they come and go with
                // view 1. The pad, which joins both mixes, is hidden in all three views.
                EXPECT_EQ (page.getVariantBox().isVisible(), view == 1);
                EXPECT_EQ (page.getSyncLed().isVisible(), view == 1);
                EXPECT_FALSE (page.getPad().isVisible());
            }
        });
}
