// The Wendra and Tovin synthesizer 2.0 settings pages in their frames on the virtual MIDI ports:
// what each control sends to the simulated instrument, what the instrument's reports show (and
// what they leave alone), the channel and MPE mirrors, touch sensitivity and the BREATH gate.

#include "support/gui/TovinWendraFrameRig.h"

#include "core/trees/QVT_Tree_Ids.h"
#include "editor/controls/WendraTextSlider.h"
#include "pages/settings/TovinSynth2SettingsSection.h"
#include "pages/settings/WendraSettingsSection.h"
#include "support/gui/SmallScreen.h"

#include <gtest/gtest.h>

using namespace TovinWendraFrameRig;
using SettingKind = TovinWendraSettingsTables::Kind;

namespace
{
// The rigs have different types, so each caller brings its own. The "template" keyword is needed
// because the frame's type depends on RigType.
template <typename RigType>
TovinWendraSettingsPage& pageOf (RigType& rig)
{
    return rig.frame->template get<TovinWendraSettingsPage> (Control::settingsPage);
}

juce::MidiMessage report (int modelId, const std::vector<int>& payload)
{
    return SimulatedModels::frame (modelId, payload);
}

// Frames the payload just as report does, then gives plain bytes, so expected messages can be
// compared directly with what the rig collected.
Bytes settingBytes (int modelId, const std::vector<int>& payload)
{
    return DeviceProbe::bytesOf (SimulatedModels::frame (modelId, payload));
}

// The direction tells apart rows of the same kind: 0 is the filter row for incoming messages, 1
// the one for outgoing. The click is only posted, so it is pumped through before returning.
void clickButton (TovinWendraSettingsPage& page, SettingKind kind, int index, int direction = 0)
{
    page.getButton (page.rowOf (kind, direction), index).triggerClick();
    pumpPendingMessages();
}

// Finds the row by its setting id, for the plain rows that their kind alone would not single out.
void clickSetting (TovinWendraSettingsPage& page, int settingId, int index)
{
    page.getButton (page.rowOfSetting (settingId), index).triggerClick();
    pumpPendingMessages();
}

// Takes the selector's own value, which need not be the value sent: moving the pitch bend range to
// 5 sends 6.
void moveSelector (TovinWendraSettingsPage& page, int settingId, int value)
{
    page.getSelector (page.rowOfSetting (settingId)).setValue (value, juce::sendNotificationSync);
    pumpPendingMessages();
}

int selectorValue (TovinWendraSettingsPage& page, int settingId)
{
    return (int) page.getSelector (page.rowOfSetting (settingId)).getValue();
}

/** One user action and the settings (or control changes) it must send, in order. */
struct SettingEdit
{
    const char* what;
    std::function<void (TovinWendraSettingsPage&)> act;
    std::vector<std::vector<int>> payloads; // after the model byte; a leading 0xB0 is a control change
};

// Runs the edits on one page in order, so each starts from what the last one left. That is what
// makes a repeated click or a switch back a real test.
template <typename RigType>
void checkEdits (RigType& rig, int modelId, const std::vector<SettingEdit>& edits)
{
    auto& page = pageOf (rig);
    for (const auto& edit : edits)
    {
        // A payload that starts with 0xB0 is already a complete control change and is compared as
        // it stands. The others are framed for the model first.
        edit.act (page);
        std::vector<Bytes> expected;
        for (const auto& payload : edit.payloads)
            expected.push_back (payload[0] == 0xB0 ? payload : settingBytes (modelId, payload));
        // A setting the device tree knows leaves after a turn of the message loop, which under load
        // may come after the rig's marker: what is missing is collected on later turns.
        auto sent = rig.sent();
        // Stops as soon as enough messages are in, or after 20 turns, so a message that never
        // comes fails the comparison and does not hang the test. A surplus message is not cut off
        // and makes the comparison fail.
        for (int turn = 0; turn < 20 && sent.size() < expected.size(); ++turn)
            for (auto& more : rig.sent())
                sent.push_back (std::move (more));
        EXPECT_EQ (sent, expected) << edit.what;
    }
}
} // namespace

// The table fixes where the page's numbering and the instrument's differ. The touch buttons run
// backwards, so MIN, button 0, sends 3 and MAX, button 3, sends 0. The pitch bend range sends one
// more than its selector, while the MPE range and the tuning go out unchanged. USB THRU sends two
// messages for one click. Long and short messages follow each other, so bytes left over from the
// one before would show.
TEST (WendraSettingsPage, EachControlSendsItsSettingOnceWithNothingOfTheLastMessage)
{
    WendraRig rig;
    checkEdits (
        rig, 0x78,
        {
            { "omni ON", [] (auto& p) { clickButton (p, SettingKind::omni, 1); }, { { 0xB0, 124, 0 } } },
            { "omni OFF", [] (auto& p) { clickButton (p, SettingKind::omni, 0); }, { { 0xB0, 125, 0 } } },
            { "CLK in", [] (auto& p) { clickButton (p, SettingKind::filters, 6); }, { { 0x0D, 0, 6, 0 } } },
            { "SYSX out", [] (auto& p) { clickButton (p, SettingKind::filters, 7, 1); }, { { 0x0D, 1, 7, 0 } } },
            { "DIN THRU", [] (auto& p) { clickButton (p, SettingKind::thru, 0); }, { { 0x0F, 0, 1 } } },
            { "USB THRU", [] (auto& p) { clickButton (p, SettingKind::thru, 1); }, { { 0x0F, 1, 1 }, { 0x0F, 2, 1 } } },
            { "METRONOME ON", [] (auto& p) { clickSetting (p, 0x1A, 1); }, { { 0x1A, 1 } } },
            { "AUTO", [] (auto& p) { clickButton (p, SettingKind::clock, 3); }, { { 0x23, 3 } } },
            { "AUTO again", [] (auto& p) { clickButton (p, SettingKind::clock, 3); }, { { 0x23, 3 } } },
            { "PB RANGE", [] (auto& p) { moveSelector (p, 0x22, 5); }, { { 0x22, 6 } } },
            { "SEQ TRANSPORT ON", [] (auto& p) { clickSetting (p, 0x21, 1); }, { { 0x21, 1 } } },
            { "LOCAL OFF", [] (auto& p) { clickSetting (p, 0x25, 0); }, { { 0x25, 0 } } },
            { "ARP/SEQ OUT ON", [] (auto& p) { clickSetting (p, 0x26, 1); }, { { 0x26, 1 } } },
            { "MPE PB RANGE", [] (auto& p) { moveSelector (p, 0x29, 48); }, { { 0x29, 48 } } },
            { "OCT OFFSET ON", [] (auto& p) { clickSetting (p, 0x2B, 1); }, { { 0x2B, 1 } } },
            { "TUNING centre", [] (auto& p) { moveSelector (p, 0x2C, 63); }, { { 0x2C, 0x3F } } },
            { "TOUCH MIN", [] (auto& p) { clickButton (p, SettingKind::touch, 0); }, { { 0x2E, 0, 3 } } },
            { "TOUCH MAX", [] (auto& p) { clickButton (p, SettingKind::touch, 3); }, { { 0x2E, 0, 0 } } },
        });

    // AUTO shows the source in use; a touch setting shows the note beside the touch buttons.
    auto& page = dynamic_cast<WendraSettingsSection&> (pageOf (rig));
    // The clock edits above ended on AUTO and the last edit was a touch setting. The page
    // therefore comes to these checks in the state they need, and moving them before checkEdits
    // would break them.
    EXPECT_TRUE (page.getClockInUse().isVisible());
    page.showPage (1);
    EXPECT_TRUE (page.getTouchNote().isVisible());
    // The note belongs to sub-page 1, so leaving that page must hide it, although the touch
    // setting stays as it is.
    page.showPage (0);
    EXPECT_FALSE (page.getTouchNote().isVisible());
}

TEST (TovinSynth2SettingsPage, EachControlSendsItsSettingOnceWithNothingOfTheLastMessage)
{
    TovinSynth2Rig rig;
    // The breath buttons are enabled from firmware 1.4 on, and a disabled button ignores
    // triggerClick. Without this line the two BREATH edits would send nothing.
    pageOf (rig).setFirmwareVersions ("1.4", "1.4", false);
    // This page has seven filter buttons, and button 5 sends filter number 6, so index and number
    // are not the same here. Clicking it twice sends 0 and then 1, since the byte says whether the
    // type is filtered.
    checkEdits (
        rig, 0x68,
        {
            { "omni ON", [] (auto& p) { clickButton (p, SettingKind::omni, 1); }, { { 0xB0, 124, 0 } } },
            { "CLOCK in off", [] (auto& p) { clickButton (p, SettingKind::filters, 5); }, { { 0x0D, 0, 6, 0 } } },
            { "CLOCK in on", [] (auto& p) { clickButton (p, SettingKind::filters, 5); }, { { 0x0D, 0, 6, 1 } } },
            { "USB THRU", [] (auto& p) { clickButton (p, SettingKind::thru, 1); }, { { 0x0F, 1, 1 }, { 0x0F, 2, 1 } } },
            { "AUTO", [] (auto& p) { clickButton (p, SettingKind::clock, 3); }, { { 0x23, 3 } } },
            { "PITCHBEND 12", [] (auto& p) { moveSelector (p, 0x22, 11); }, { { 0x22, 12 } } },
            { "MIDI LOCAL ON", [] (auto& p) { clickSetting (p, 0x26, 1); }, { { 0x26, 1 } } },
            { "ARP OUTPUT ON", [] (auto& p) { clickSetting (p, 0x27, 1); }, { { 0x27, 1 } } },
            { "MIDI IN OCTAVE ON", [] (auto& p) { clickSetting (p, 0x28, 1); }, { { 0x28, 1 } } },
            { "GLOBAL TUNE 0", [] (auto& p) { moveSelector (p, 0x29, 63); }, { { 0x29, 0x3F } } },
            { "BREATH EXPR", [] (auto& p) { clickSetting (p, 0x2A, 3); }, { { 0x2A, 3 } } },
            // A click on the button already on sends its setting again.
            { "BREATH EXPR again", [] (auto& p) { clickSetting (p, 0x2A, 3); }, { { 0x2A, 3 } } },
        });
}

// Each case gets a new rig, and its expected text repeats the whole start state with one change. A
// report that moved a second row as well would therefore fail, and so would one that was answered.
TEST (TovinWendraSettingsPages, ReportsMoveTheControlsSilentlyAndReportsNamingNoButtonChangeNothing)
{
    /** A report, and the page's state afterwards as one text. */
    struct Case
    {
        std::vector<int> payload; // after the model byte; a leading 0xB0 is a control change
        const char* shows;
    };

    // Writes one word per row, in table order. A slider gives its number, the channel row
    // "button/selector", and other rows one digit per button, 1 for on. The clock row adds "+" and
    // the source while that label is visible. The firmware row is left out because it has neither
    // buttons nor a selector value to compare.
    const auto describe = [] (TovinWendraSettingsPage& page)
    {
        juce::String text;
        for (int row = 0; row < (int) page.getTables().rows.size(); ++row)
        {
            const auto& kind = page.getTables().rows[(size_t) row].kind;
            if (kind == SettingKind::firmware)
                continue;
            if (kind == SettingKind::slider)
                text << (int) page.getSelector (row).getValue();
            else if (kind == SettingKind::channel)
                text << page.onButton (row) << "/" << (int) page.getSelector (row).getValue();
            else
                for (int b = 0; b < page.getButtonCount (row); ++b)
                    text << (page.getButton (row, b).getToggleState() ? "1" : "0");
            text << (kind == SettingKind::clock && page.getClockInUse().isVisible()
                         ? "+" + page.getClockInUse().getText()
                         : "");
            text << " ";
        }
        return text.trim();
    };

    // Rows: channel, omni, DIN in, DIN out, routing, METRONOME, clock, PB, SEQ TRANSPORT, LOCAL,
    // ARP/SEQ OUT, MPE MODE, MPE MASTER, MPE NUM, MPE PB, OCT OFFSET, TUNING, TOUCH.
    const char* const wendraStart = "0/0 10 00000000 00000000 00 10 0000 1 00 00 00 00 00 0 0 00 0 0000";
    // In a 0x0C report the first mask byte holds filters 4 to 7 and the second 0 to 3, and a set
    // bit switches its button off. So 0x0F, 0x00 lights buttons 0 to 3 only. Numbers beyond a
    // selector's range stop at its end: pitch bend 13 would be position 12 and shows 11, MPE count
    // 16 would be 15 and shows 14, MPE range 100 shows 96. Button numbers beyond the last one
    // change nothing.
    const Case wendraCases[] = {
        { { 0x0A, 5 }, "5/5 10 00000000 00000000 00 10 0000 1 00 00 00 00 00 0 0 00 0 0000" },
        { { 0x0C, 0, 0x0F, 0x00 }, "0/0 10 11110000 00000000 00 10 0000 1 00 00 00 00 00 0 0 00 0 0000" },
        { { 0x0C, 1, 0x00, 0x00 }, "0/0 10 00000000 11111111 00 10 0000 1 00 00 00 00 00 0 0 00 0 0000" },
        { { 0x0E, 0x04 }, "0/0 10 00000000 00000000 01 10 0000 1 00 00 00 00 00 0 0 00 0 0000" },
        { { 0x0E, 0x00 }, wendraStart }, // a clear bit changes nothing
        { { 0x1A, 2 }, "0/0 10 00000000 00000000 00 01 0000 1 00 00 00 00 00 0 0 00 0 0000" },
        { { 0x23, 3 }, "0/0 10 00000000 00000000 00 10 0001+INTERNAL 1 00 00 00 00 00 0 0 00 0 0000" },
        { { 0x22, 0 }, "0/0 10 00000000 00000000 00 10 0000 0 00 00 00 00 00 0 0 00 0 0000" },
        { { 0x22, 13 }, "0/0 10 00000000 00000000 00 10 0000 11 00 00 00 00 00 0 0 00 0 0000" },
        { { 0x27, 1 }, "0/0 10 00000000 00000000 00 10 0000 1 00 00 00 01 00 0 0 00 0 0000" },
        { { 0x28, 0 }, "0/0 10 00000000 00000000 00 10 0000 1 00 00 00 00 10 0 0 00 0 0000" },
        { { 0x2A, 0 }, wendraStart },
        { { 0x2A, 16 }, "0/0 10 00000000 00000000 00 10 0000 1 00 00 00 00 00 14 0 00 0 0000" },
        { { 0x29, 100 }, "0/0 10 00000000 00000000 00 10 0000 1 00 00 00 00 00 0 96 00 0 0000" },
        { { 0x2C, 64 }, "0/0 10 00000000 00000000 00 10 0000 1 00 00 00 00 00 0 0 00 64 0000" },
        { { 0x2D, 0x00, 0x7F, 0, 0, 0 }, "0/0 10 00000000 00000000 00 10 0000 1 00 00 00 00 00 0 0 00 0 1000" },
        { { 0xB0, 124, 0 }, "0/0 01 00000000 00000000 00 10 0000 1 00 00 00 00 00 0 0 00 0 0000" },
        // Nothing to select, or too short: no change.
        { { 0x0A, 16 }, wendraStart },
        { { 0x23, 4 }, wendraStart },
        { { 0x16, 3 }, wendraStart },
        { { 0x0C, 2, 0, 0 }, wendraStart },
        { { 0x0C, 0, 0 }, wendraStart },
        { { 0x0A }, wendraStart },
        { { 0x09, 1, 2 }, wendraStart },
    };

    for (const auto& c : wendraCases)
    {
        WendraRig rig;
        auto& page = pageOf (rig);
        // Checks the starting text first, so that a case expecting no change cannot pass from a
        // wrong start.
        ASSERT_EQ (describe (page), wendraStart);
        const auto message = c.payload[0] == 0xB0 ? ccMessage (c.payload[1], c.payload[2]) : report (0x78, c.payload);
        rig.fromInstrument ({ message });
        // The comparison prints both texts. The added number is the length of the message, which
        // helps to find a case of the short ones.
        EXPECT_EQ (describe (page), c.shows) << DeviceProbe::bytesOf (message).size();
        EXPECT_TRUE (rig.sent().empty());
    }

    // Rows: channel, omni, DIN in, DIN out, routing, clock, PB, LOCAL, ARP, OCTAVE, TUNE, BREATH.
    const char* const synth2Start = "0/0 10 0000000 0000000 00 0000 1 10 10 10 1 1000";
    // Here the mask 0x07, 0x0F covers filters 0 to 6 and leaves 7 clear, which lights the last
    // button, number 6. The tuning row starts at 1, not at 0. The last five reports name no button
    // or lack their value byte, so the start state must remain.
    const Case synth2Cases[] = {
        { { 0x0A, 15 }, "15/15 10 0000000 0000000 00 0000 1 10 10 10 1 1000" },
        { { 0x0C, 0, 0x07, 0x0F }, "0/0 10 0000001 0000000 00 0000 1 10 10 10 1 1000" },
        { { 0x0E, 0x06 }, "0/0 10 0000000 0000000 01 0000 1 10 10 10 1 1000" },
        { { 0x23, 3 }, "0/0 10 0000000 0000000 00 0001+INTERNAL 1 10 10 10 1 1000" },
        { { 0x22, 0x7F }, "0/0 10 0000000 0000000 00 0000 11 10 10 10 1 1000" },
        { { 0x26, 1 }, "0/0 10 0000000 0000000 00 0000 1 01 10 10 1 1000" },
        { { 0x29, 0x40 }, "0/0 10 0000000 0000000 00 0000 1 10 10 10 64 1000" },
        { { 0x2A, 2 }, "0/0 10 0000000 0000000 00 0000 1 10 10 10 1 0010" },
        { { 0xB0, 124, 0 }, "0/0 01 0000000 0000000 00 0000 1 10 10 10 1 1000" },
        { { 0x0A, 16 }, synth2Start },
        { { 0x26, 2 }, synth2Start },
        { { 0x23, 4 }, synth2Start },
        { { 0x2A, 4 }, synth2Start },
        { { 0x22 }, synth2Start },
    };

    for (const auto& c : synth2Cases)
    {
        TovinSynth2Rig rig;
        auto& page = pageOf (rig);
        ASSERT_EQ (describe (page), synth2Start);
        const auto message = c.payload[0] == 0xB0 ? ccMessage (c.payload[1], c.payload[2]) : report (0x68, c.payload);
        rig.fromInstrument ({ message });
        EXPECT_EQ (describe (page), c.shows) << juce::String::toHexString (c.payload.data(), (int) c.payload.size());
        EXPECT_TRUE (rig.sent().empty());
    }

    // The 2.0's thru report clears what it does not set; the clock in use follows report 0x16.
    TovinSynth2Rig rig;
    auto& page = pageOf (rig);
    // Three reports in one go: both thru buttons on, the clock to AUTO, then the source in use.
    // The 0x16 report comes last and replaces INTERNAL with EXT MIDI.
    rig.fromInstrument ({ report (0x68, { 0x0E, 0x03 }), report (0x68, { 0x23, 3 }), report (0x68, { 0x16, 1 }) });
    rig.fromInstrument ({ report (0x68, { 0x0E, 0x00 }) });
    // Only the thru row has gone back to 00. The clock row keeps both its button and the source,
    // so the clearing report touched nothing else.
    EXPECT_EQ (describe (page), "0/0 10 0000000 0000000 00 0001+EXT MIDI 1 10 10 10 1 1000");
    // Choosing clock button 0 leaves AUTO, so the label for the source in use must disappear.
    rig.fromInstrument ({ report (0x68, { 0x23, 0 }) });
    EXPECT_FALSE (page.getClockInUse().isVisible());
}

TEST (TovinWendraSettingsPages, AChannelClickSendsEveryClickReportAndWritesTheThreeMirrors)
{
    TovinSynth2Rig rig;
    auto& page = pageOf (rig);
    const auto channelRow = page.rowOf (SettingKind::channel);

    // Button 4 is channel 5. The channel being left, 0 in the message's counting, is sent first
    // and the new one after it, so the instrument ends on the right channel. The three mirrors
    // count from 1 and hold 5, while the selector counts from 0 and shows 4.
    clickButton (page, SettingKind::channel, 4);
    EXPECT_EQ (rig.sent(), (std::vector<Bytes> { settingBytes (0x68, { 0x0A, 0 }), settingBytes (0x68, { 0x0A, 4 }) }));
    EXPECT_EQ (rig.states.handle->midiChannel, 5);
    EXPECT_EQ (rig.state().midiChannel, 5);
    EXPECT_EQ (
        (int) rig.states.device->getState().getChildWithName (QVT_Tree_Ids::discovery)[QVT_Tree_Ids::midiChannel], 5);
    EXPECT_EQ (selectorValue (page, 0x0A), 4);

    // With this button already on, no other button goes off, so a single message is sent.
    clickButton (page, SettingKind::channel, 4);
    EXPECT_EQ (rig.sent(), std::vector<Bytes> { settingBytes (0x68, { 0x0A, 4 }) }) << "the button already on";

    // The selector (the small layout's) clicks the button of its value, which runs the same path.
    page.getSelector (channelRow).setValue (11, juce::sendNotificationSync);
    pumpPendingMessages();
    // The same pair as after a click: the old value 4, then the new value 11, which the handle
    // keeps as channel 12.
    EXPECT_EQ (rig.sent(),
               (std::vector<Bytes> { settingBytes (0x68, { 0x0A, 4 }), settingBytes (0x68, { 0x0A, 11 }) }));
    EXPECT_EQ (rig.states.handle->midiChannel, 12);

    // A channel report moves the page; the Wendra's state object sets the device itself.
    WendraRig wendra;
    auto& wendraPage = pageOf (wendra);
    wendraPage.getSelector (wendraPage.rowOf (SettingKind::channel)).setValue (1, juce::sendNotificationSync);
    pumpPendingMessages();
    // Only the last message is compared, because the channel being left may be sent before it.
    EXPECT_EQ (wendra.sent().back(), settingBytes (0x78, { 0x0A, 1 }));
    EXPECT_EQ (wendra.state().midiChannel, 2);
    EXPECT_EQ (wendra.states.handle->midiChannel, 2);
    // The report carries 5, counted from zero. The selector shows it unchanged and the handle gets
    // channel 6.
    wendra.fromInstrument ({ report (0x78, { 0x0A, 5 }) });
    EXPECT_EQ (selectorValue (wendraPage, 0x0A), 5);
    EXPECT_EQ (wendra.states.handle->midiChannel, 6);
}

TEST (WendraSettingsPage, MpeSettingsReachTheirMirrorsAndOmniReportsTheStatesFlag)
{
    WendraRig rig;
    auto& page = pageOf (rig);
    const auto discovery = rig.states.device->getState().getChildWithName (QVT_Tree_Ids::discovery);

    // The tree keeps MPE as the text "True", the state object as the number 1 and the handle as a
    // bool, so each mirror is checked in its own form.
    clickSetting (page, 0x27, 1);
    EXPECT_EQ (discovery[QVT_Tree_Ids::mpe].toString(), "True");
    EXPECT_EQ (rig.state().mpeEnabled, 1);
    EXPECT_TRUE (rig.states.handle->mpeEnabled);
    // Button 1 sends 1, but the mirrors hold the channel it stands for, 16.
    clickSetting (page, 0x28, 1);
    EXPECT_EQ (rig.state().mpeMasterChannel, 16);
    EXPECT_EQ (rig.states.handle->mpeMasterChannel, 16);
    // The selector starts at one channel, so position 3 means four. The message and both mirrors
    // carry the 4.
    moveSelector (page, 0x2A, 3);
    EXPECT_EQ (rig.state().mpeChannelCount, 4);
    EXPECT_EQ (rig.states.handle->mpeChannels, 4);
    // The sent messages are read once for all three edits, which also checks their order and that
    // no edit sent anything more.
    EXPECT_EQ (rig.sent(), (std::vector<Bytes> { settingBytes (0x78, { 0x27, 1 }), settingBytes (0x78, { 0x28, 1 }),
                                                 settingBytes (0x78, { 0x2A, 4 }) }));

    rig.fromInstrument ({ ccMessage (124, 0) });
    EXPECT_TRUE (rig.state().omniEnabled);
    rig.fromInstrument ({ ccMessage (125, 0) });
    EXPECT_FALSE (rig.state().omniEnabled);
}

TEST (WendraSettingsPage, TouchSensitivityReportsDecodeAsTheInstrumentPacksThem)
{
    // d = 0x9B, 0x27, 0xE4, 0x01 (the top bits of the first and third in b4): fields lowest first
    // 3 2 1 2 | 3 1 2 0 | 0 1 2 3 | 1 0 0 0, given out as fields 4 to 15, then 3 down to 0.
    const auto message = report (0x78, { 0x2D, 0x1B, 0x27, 0x64, 0x01, 0x05 });
    // MIDI data bytes carry seven bits, so the top bits travel together in the fifth byte. Here
    // 0x05 has bits 0 and 2 set, which turns 0x1B into 0x9B and 0x64 into 0xE4. 0x9B is binary 10
    // 01 10 11, read from the lowest pair as 3, 2, 1, 2. These four fields come last in the result
    // and in reverse, as 2, 1, 2, 3.
    juce::Array<juce::uint8> values;
    WendraSettingsSection::decodeTouchSensitivity (message, values);
    EXPECT_EQ (values, (juce::Array<juce::uint8> { 3, 1, 2, 0, 0, 1, 2, 3, 1, 0, 0, 0, 2, 1, 2, 3 }));

    // One data byte short: the decoder must leave the caller's array as it is, neither cleared nor
    // partly filled.
    juce::Array<juce::uint8> untouched { 9 };
    WendraSettingsSection::decodeTouchSensitivity (report (0x78, { 0x2D, 0x1B, 0x27, 0x64, 0x01 }), untouched);
    EXPECT_EQ (untouched, juce::Array<juce::uint8> { 9 });

    // The first value selects the button: 1 is "HIGH", 3 "MIN".
    WendraRig rig;
    auto& page = pageOf (rig);
    const auto touch = page.rowOf (SettingKind::touch);
    // The first value given out is field 4, the two lowest bits of the second data byte. 0x01
    // gives 1, "HIGH". The 0x27 in the message sent next ends in binary 11 and gives 3, "MIN".
    rig.fromInstrument ({ report (0x78, { 0x2D, 0, 0x01, 0, 0, 0 }) });
    EXPECT_EQ (page.getButton (touch, page.onButton (touch)).getButtonText(), "HIGH");
    rig.fromInstrument ({ message });
    EXPECT_EQ (page.getButton (touch, page.onButton (touch)).getButtonText(), "MIN");
}

TEST (TovinSynth2SettingsPage, BreathNeedsFirmwareOnePointFourComparedAsAWholeVersion)
{
    struct Case
    {
        const char* version;
        bool breath;
    };
    // Each row defeats a simpler comparison. "0.4" has the right minor number but the wrong major
    // one, "1.10" is below 1.4 as a decimal number but above it as a version, and "2.0" has a
    // lower minor number.
    const Case cases[] = { { "0.4", false }, { "1.3", false }, { "1.4", true }, { "1.10", true }, { "2.0", true } };

    TovinSynth2Rig rig;
    auto& page = pageOf (rig);
    const auto breath = page.rowOfSetting (0x2A);
    for (const auto& c : cases)
    {
        // The newest version and the flag stay the same in all cases, so only the current version
        // can decide.
        page.setFirmwareVersions (c.version, "1.4", false);
        for (int i = 0; i < page.getButtonCount (breath); ++i)
            EXPECT_EQ (page.getButton (breath, i).isEnabled(), c.breath) << c.version;
    }

    // A failed check still gates BREATH and changes nothing else.
    page.setFirmwareVersions ("1.3", "1.4", true);
    // The error text stops the label and the button from changing, so they keep the texts of the
    // call before. The current version 1.4 still reaches the gate and enables the buttons.
    page.setFirmwareVersions ("1.4", "Error: unreachable", false);
    EXPECT_TRUE (page.getButton (breath, 0).isEnabled());
    EXPECT_EQ (page.getFirmwarePanel().getVersionLabel().getText(), "v1.3 (NEWER AVAILABLE)");
    EXPECT_EQ (page.getFirmwarePanel().getUpdateButton().getButtonText(), "UPDATE TO VERSION 1.4");

    // The tree's version replaces the whole text, without a "v".
    rig.states.device->getState()
        .getOrCreateChildWithName (QVT_Tree_Ids::discovery, nullptr)
        .setProperty (QVT_Tree_Ids::version, "1.5", nullptr);
    EXPECT_EQ (page.getFirmwarePanel().getVersionLabel().getText(), "1.5");
}

TEST (TovinSynth2SettingsPage, TheSmallLayoutShowsTheSelectorAndShortFilterTexts)
{
    TovinSynth2Rig rig;
    auto& page = dynamic_cast<TovinSynth2SettingsSection&> (pageOf (rig));
    const auto channelRow = page.rowOf (SettingKind::channel);
    const auto filters = page.rowOf (SettingKind::filters);
    // The normal layout is checked first, so the hidden button and the shorter text below are
    // shown to be changes made by the small layout.
    page.setSize (720, 405);
    EXPECT_TRUE (page.getButton (channelRow, 0).isVisible());
    EXPECT_EQ (page.getButton (filters, 4).getButtonText(), "PITCHB");

    // Has to exist before the new size is set, because the layout run by that resize looks at the
    // screen mode.
    const SmallScreen small;
    page.setSize (400, 300);
    page.resized();
    EXPECT_FALSE (page.getButton (channelRow, 0).isVisible());
    EXPECT_TRUE (page.getSelector (channelRow).isVisible());
    EXPECT_EQ (page.getButton (filters, 4).getButtonText(), "PBD");
    EXPECT_GT (page.getContent().getHeight(), page.getHeight()) << "the viewport scrolls the taller layout";
}

// Each setSize here brings a new size, so each one runs the layout without an explicit call to
// resized.
TEST (WendraSettingsPage, AWindowMovingBetweenTheLayoutsTakesTheirTexts)
{
    WendraRig rig;
    auto& page = pageOf (rig);
    auto& touchCaption = page.getCaption (page.rowOf (SettingKind::touch));
    page.setSize (1200, 620);
    EXPECT_EQ (touchCaption.getText(), "TOUCH SENSITIVITY");

    {
        // The mode is set first and the size second, as when a window moves to a small screen.
        // Leaving the block ends the mode.
        const SmallScreen small;
        page.setSize (600, 340);
        EXPECT_EQ (touchCaption.getText(), "TCH SENS");
    }

    // The long caption must return on the same page object, so the normal layout has to set its
    // texts again and not rely on those given at construction.
    page.setSize (1200, 620);
    EXPECT_EQ (touchCaption.getText(), "TOUCH SENSITIVITY");
}
