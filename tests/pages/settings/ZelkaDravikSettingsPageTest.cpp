// The Zelka and Dravik settings pages on their frames: every control's message, route, reply and
// dump position, the special messages, what replies and dumps do and do not move, and the
// firmware gates.

#include "ZelkaDravikSettingsRig.h"

#include "support/gui/FrameRigPerModel.h"
#include "support/models/InstrumentControllers.h"
#include "support/models/SimulatedDumps.h"

#include <gtest/gtest.h>

namespace
{
/** A row of a model's control table as the instrument's documentation gives it. */
struct SettingRow
{
    // Lookup key: the helpers below find the control by this text, so it has to match the caption
    // the page uses.
    const char* caption;
    // The first entry is the setting's id, which the test reuses to build the replies. The rest is
    // what a move to 1 puts on the wire, which need not be 1: MPE Channels sends 2, because its
    // slider counts from 0 and the message from 1. DIN Thru has a port number between the id and
    // the value.
    std::vector<int> payload; // after the model byte, for the value 1 (on)
    // Messages of both routes end up in the rig's sent list. An 'F' message also has to show up
    // among the sources, paired with 0x2000, which is 8192.
    char route;               // 'S' the device, 'F' the frame's sendMidi with 8192
    // A '-' skips the reply check, as for DIN Thru, whose state comes back as bits under another
    // id. For a reply of 2, '1' shows off, 'n' shows on, 'v' shows 2 and 'm' shows 1, with a
    // slider's maximum as the upper limit.
    char reply;               // '1' on only at 1, 'n' on when not 0, 'v' the value, 'm' the value minus 1
    // Index handed to the simulated dump's callback. It also marks controls such as Polychain
    // Master, which a dump cannot move.
    int dump;                 // -1: not in the dump
};

// Expected rows for models 24 and 25. Both routes occur here, so a control that changes its route
// has to change its row as well.
const std::vector<SettingRow>& eightVoiceRows()
{
    // Built on the first call and kept until the program ends, so the reference the caller loops
    // over stays valid.
    static const std::vector<SettingRow> rows {
        { "Channel", { 0x0A, 1 }, 'S', 'v', 6 },
        { "DIN Thru", { 0x0F, 0, 1 }, 'F', '-', -1 },
        { "In Oct Offset", { 0x3F, 1 }, 'F', 'n', 42 },
        { "Clock Source", { 0x23, 1 }, 'S', 'v', 22 },
        { "Metro", { 0x1A, 1 }, 'F', '1', 20 },
        { "Transport", { 0x21, 1 }, 'F', '1', 21 },
        { "Pre Roll", { 0x3A, 1 }, 'S', 'v', 28 },
        { "Arp/Seq Out", { 0x3B, 1 }, 'S', 'v', 40 },
        { "Global Tuning", { 0x3C, 1 }, 'S', 'v', 41 },
        { "AftT Curve", { 0x2B, 1 }, 'S', 'v', 34 },
        { "Velo Curve", { 0x2A, 1 }, 'S', 'v', 33 },
        { "MIDI Local", { 0x2F, 1 }, 'F', '1', 38 },
        { "Expr Type", { 0x34, 1 }, 'S', 'v', 39 },
        { "LED Brightness", { 0x27, 1 }, 'S', 'v', 32 },
        { "LCD Brightness", { 0x26, 1 }, 'S', 'v', 29 },
        { "Page Switch", { 0x28, 1 }, 'S', 'v', 30 },
        { "Screensaver Time", { 0x29, 1 }, 'S', 'v', 31 },
        { "MPE", { 0x25, 1 }, 'F', 'n', 24 },
        { "MPE PitchB", { 0x37, 1 }, 'S', 'v', 25 },
        { "MPE Master Channel", { 0x38, 1 }, 'S', 'v', 26 },
        { "MPE Channels", { 0x46, 2 }, 'F', 'm', 48 },
        { "X+ Cal", { 0x41, 1 }, 'S', 'v', 43 },
        { "X- Cal", { 0x42, 1 }, 'S', 'v', 44 },
        { "Y+ Cal", { 0x43, 1 }, 'S', 'v', 45 },
        { "Y- Cal", { 0x44, 1 }, 'S', 'v', 46 },
        { "Centre Calibration", { 0x45, 1 }, 'S', 'v', 47 },
        { "Pbend Out", { 0x2D, 1 }, 'F', '1', 37 },
        { "ModW Out", { 0x36, 1 }, 'F', '1', 36 },
        { "Headphone Level", { 0x48, 1 }, 'S', 'v', 50 },
        { "Gain Boost", { 0x47, 1 }, 'S', 'v', 49 },
        { "Polychain Master", { 0x19, 1 }, 'F', 'n', -1 },
        { "Auto Load", { 0x49, 1 }, 'F', 'n', 51 },
    };
    return rows;
}

// Expected rows for models 26 and 27, where each setting goes through the frame. The two tables
// are not interchangeable: dump position 39 holds Touch Mode here and Expr Type on the eight-voice
// models, and Gain Boost follows a different reply rule.
const std::vector<SettingRow>& fiveVoiceRows()
{
    static const std::vector<SettingRow> rows {
        { "Channel", { 0x0A, 1 }, 'F', 'v', 6 },
        { "DIN Thru", { 0x0F, 0, 1 }, 'F', '-', -1 },
        { "In Oct Offset", { 0x3F, 1 }, 'F', 'n', 42 },
        { "Clock Source", { 0x23, 1 }, 'F', 'v', 22 },
        { "Metro", { 0x1A, 1 }, 'F', '1', 20 },
        { "Transport", { 0x21, 1 }, 'F', '1', 21 },
        { "Pre Roll", { 0x3A, 1 }, 'F', 'v', 28 },
        { "Arp/Seq Out", { 0x3B, 1 }, 'F', 'v', 40 },
        { "Global Tuning", { 0x3C, 1 }, 'F', 'v', 41 },
        { "AftT Curve", { 0x2B, 1 }, 'F', 'v', 34 },
        { "Velo Curve", { 0x2A, 1 }, 'F', 'v', 33 },
        { "Z Curve", { 0x51, 1 }, 'F', 'v', 57 },
        { "MIDI Local", { 0x2F, 1 }, 'F', '1', 38 },
        { "LED Brightness", { 0x27, 1 }, 'F', 'v', 32 },
        { "LCD Brightness", { 0x26, 1 }, 'F', 'v', 29 },
        { "Page Switch", { 0x28, 1 }, 'F', 'v', 30 },
        { "Screensaver Time", { 0x29, 1 }, 'F', 'v', 31 },
        { "MPE", { 0x25, 1 }, 'F', 'n', 24 },
        { "MPE PitchB", { 0x37, 1 }, 'F', 'v', 25 },
        { "MPE Master Channel", { 0x38, 1 }, 'F', 'v', 26 },
        { "MPE Channels", { 0x46, 2 }, 'F', 'm', 48 },
        { "Pbend Out", { 0x2D, 1 }, 'F', '1', 37 },
        { "ModW Out", { 0x36, 1 }, 'F', '1', 36 },
        { "Z (Expr) Out", { 0x50, 1 }, 'F', '1', 52 },
        { "Z Locking", { 0x4D, 1 }, 'F', 'n', 56 },
        { "Touch Mode", { 0x4E, 1 }, 'F', 'v', 39 },
        { "Headphone Level", { 0x48, 1 }, 'F', 'v', 50 },
        { "Gain Boost", { 0x47, 1 }, 'F', 'n', 49 },
        { "Polychain Master", { 0x19, 1 }, 'F', 'n', -1 },
        { "Auto Load", { 0x49, 1 }, 'F', 'n', 51 },
    };
    return rows;
}

bool isOn (ZelkaDravikSettingsRig& rig, const char* caption) { return rig.toggle (caption).getToggleState(); }

/** Sets the control to off or 0 without a sound, so a move to 1 is a change. */
void clear (ZelkaDravikSettingsRig& rig, const char* caption)
{
    // The cast tells the two kinds of control apart, so a row needs no field for it. The silence
    // matters in the reply and dump steps, where a message caused by this reset would break the
    // check that nothing was sent.
    if (auto* slider = dynamic_cast<ZelkaTextSlider*> (&rig.control (caption)))
        slider->setValueAndText (0, juce::dontSendNotification);
    else
        rig.toggle (caption).setToggleState (false, juce::dontSendNotification);
}

/** The control's state as a number: a toggle's 1 or 0, a slider's value. */
int stateOf (ZelkaDravikSettingsRig& rig, const char* caption)
{
    if (auto* slider = dynamic_cast<ZelkaTextSlider*> (&rig.control (caption)))
        return (int) slider->getValue();
    return isOn (rig, caption) ? 1 : 0;
}

// Moves the control to 1 or on as a user would. The synchronous notification runs the listeners
// before the call returns, so the caller can read the sent messages on its next line. The control
// has to be off or at 0 beforehand, since setting the value it already has notifies nobody.
void setByUser (ZelkaDravikSettingsRig& rig, const char* caption)
{
    if (auto* slider = dynamic_cast<ZelkaTextSlider*> (&rig.control (caption)))
        slider->setValue (1, juce::sendNotificationSync);
    else
        rig.toggle (caption).setToggleState (true, juce::sendNotificationSync);
}

/** What a single reply or a dump byte of 2 shows, by the reply rule and the slider's range. */
int shownForTwo (ZelkaDravikSettingsRig& rig, const SettingRow& row)
{
    auto* slider = dynamic_cast<ZelkaTextSlider*> (&rig.control (row.caption));
    // Two tells the toggle rules apart: it is not 1, so a '1' toggle goes off, but it is not 0
    // either, so an 'n' toggle goes on.
    if (slider == nullptr)
        return row.reply == '1' ? 0 : 1;
    // An 'm' slider shows 2 - 1 = 1 and the others show 2. A slider that ends at 1 stops there, so
    // short lists need no rule of their own.
    return juce::jmin ((int) slider->getMaximum(), row.reply == 'm' ? 1 : 2);
}
} // namespace

// Takes a row through three steps on the same frame: a user's move, two replies, then a dump. The
// control is cleared before each step, because a value left by the step before could otherwise
// satisfy the next check.
TEST (ZelkaDravikSettingsPage, EveryControlSendsItsSettingByItsRouteAndFollowsItsReplyAndItsDumpPosition)
{
    for (const auto modelId : { 24, 25, 26, 27 })
    {
        ZelkaDravikSettingsRig rig (modelId);
        const auto& rows = modelId < 26 ? eightVoiceRows() : fiveVoiceRows();
        for (const auto& row : rows)
        {
            // Adds the model and caption to a failure message, which would otherwise point at a
            // line shared by all the rows.
            SCOPED_TRACE (juce::String (modelId) + " " + row.caption);
            clear (rig, row.caption);
            rig.sent.clear();
            // The result is dropped on purpose: this discards the sources of earlier rows, so that
            // the next call reports this row's message alone.
            rig.takeSources();

            setByUser (rig, row.caption);
            const auto expected = rig.sysExHex (row.payload);
            // Compares the whole list, so a second message fails as well as a wrong one. A
            // mismatch ends the test here, and the remaining rows do not run.
            ASSERT_EQ (rig.sent, std::vector<juce::String> { expected });
            const auto sources = rig.takeSources();
            // A message sent straight to the device must leave no trace at the frame, while one
            // sent through the frame must appear there exactly once. Checking both sides catches a
            // control that uses the wrong route with the right bytes.
            if (row.route == 'S')
                EXPECT_TRUE (sources.empty());
            else
                EXPECT_EQ (sources, (std::vector<std::pair<juce::String, int>> { { expected, 0x2000 } }));

            rig.sent.clear();
            const auto id = row.payload[0];
            if (row.reply != '-')
            {
                clear (rig, row.caption);
                // Two comes first because it separates the reply rules, which 1 alone would not:
                // Metro has to stay off here and go on with the next reply, while MPE goes on with
                // both.
                rig.fromInstrument (rig.sysEx ({ id, 2 }));
                EXPECT_EQ (stateOf (rig, row.caption), shownForTwo (rig, row)) << "reply 2";
                rig.fromInstrument (rig.sysEx ({ id, 1 }));
                // For 'm' the reply 1 means slider position 0, so MPE Channels has to step back
                // from the 1 that the previous reply gave it.
                EXPECT_EQ (stateOf (rig, row.caption), row.reply == 'm' ? 0 : 1) << "reply 1";
            }

            if (row.dump >= 0)
            {
                // The last reply left most controls at 1 or on, which is what many rows expect
                // from the dump too. Without this reset a dump that was ignored would pass.
                clear (rig, row.caption);
                // All positions but the row's own hold 0, so a control that reads a neighbouring
                // byte shows its cleared state instead of the expected one.
                rig.fromInstrument (
                    SimulatedDumps::zelkaDravikSettings (modelId, [&] (int p) { return p == row.dump ? 2 : 0; }));
                // The '1' toggles are the one place where a dump differs from a single reply: a 2
                // for Metro shows off as a reply and on in a dump.
                const auto dumpShows = row.reply == '1' ? 1 : shownForTwo (rig, row); // a dump's toggles: not 0
                EXPECT_EQ (stateOf (rig, row.caption), dumpShows) << "dump";
            }
            EXPECT_TRUE (rig.sent.empty()) << "replies and dumps send nothing";
        }
    }
}

TEST (ZelkaDravikSettingsPage, StartsAtItsDefaultsAndSendsNothing)
{
    struct Case
    {
        int modelId;
        const char* caption;
        const char* shown;
    };

    const Case cases[] = {
        { 24, "Channel", "1" },
        { 24, "MPE Channels", "2" },
        { 24, "MPE PitchB", "12" },
        { 24, "Velo Curve", "Normal" },
        { 24, "AftT Curve", "Normal" },
        { 24, "LCD Brightness", "10" },
        { 24, "LED Brightness", "100" },
        { 24, "Screensaver Time", "1 minute" },
        { 24, "Page Switch", "Regular (All)" },
        // Settings without a default wait for the instrument behind a placeholder.
        { 24, "Pre Roll", "--" },
        { 25, "X+ Cal", "--" },
        { 24, "Centre Calibration", "--" },
        { 24, "Global Tuning", "0" },
        { 25, "AftT Curve", "Normal" },
        { 26, "AftT Curve", "Heavy" },
        { 27, "Z Curve", "Med 1" },
        { 26, "Touch Mode", "PitchB+Mod" },
        { 27, "Headphone Level", "Low" },
    };

    // Reading a control changes nothing: one frame per model serves its rows.
    FrameRigPerModel<ZelkaDravikSettingsRig> rigs;
    for (const auto& c : cases)
    {
        auto& rig = rigs[c.modelId];
        // Compares the text shown rather than the slider's value, since a placeholder such as "--"
        // is visible in the text alone.
        EXPECT_EQ (rig.textOf (c.caption), juce::String (c.shown)) << c.modelId << " " << c.caption;
        EXPECT_TRUE (rig.sent.empty()) << c.modelId;
    }

    // The instrument's report replaces the placeholder.
    auto& preRoll = rigs[24].slider ("Pre Roll");
    // The replies from here on move controls on the shared frames, so they have to follow the loop
    // that reads the defaults.
    rigs[24].fromInstrument (rigs[24].sysEx ({ 0x3A, 2 }));
    // The label must match the list entry for the slider's current value. The next check is needed
    // as well, because this one would also pass if that entry were itself the placeholder.
    EXPECT_EQ (preRoll.getValueLabel().getText(), preRoll.getItemTexts()[(int) preRoll.getValue()]);
    EXPECT_NE (preRoll.getValueLabel().getText(), "--");

    // The AftT curves differ by model; the Dravik 8 holds a reply past its five at "V. Heavy".
    const std::pair<int, int> curveCounts[] = { { 24, 15 }, { 25, 5 }, { 26, 3 }, { 27, 3 } };
    for (const auto& [modelId, count] : curveCounts)
    {
        auto& rig = rigs[modelId];
        // Slider positions count from 0, so 15 curves end at position 14.
        EXPECT_EQ ((int) rig.slider ("AftT Curve").getMaximum(), count - 1) << modelId;
        // Nine lies inside the 15 curves of model 24 but past the end for the other three. On
        // model 25 it has to stop at position 4, the last of five.
        rig.fromInstrument (rig.sysEx ({ 0x2B, 9 }));
        if (modelId == 25)
        {
            EXPECT_EQ (rig.textOf ("AftT Curve"), "V. Heavy");
        }
    }
}

TEST (ZelkaDravikSettingsPage, EachMessageIsBuiltFreshAndTheSpecialMessagesCarryTheirOwnBytes)
{
    for (const auto modelId : { 24, 27 })
    {
        ZelkaDravikSettingsRig rig (modelId);
        // Filter buttons show what passes, while the message carries what is blocked, so switching
        // one on sends 0 and switching it off sends 1. The button has to start off, or this first
        // change would send nothing.
        rig.page().getFilterButton (1, 2).setToggleState (true, juce::sendNotificationSync);
        rig.page().getFilterButton (1, 2).setToggleState (false, juce::sendNotificationSync);
        setByUser (rig, "Metro");
        rig.toggle ("Metro").setToggleState (false, juce::sendNotificationSync);
        // A single click sends two messages, one for port 1 and one for port 2, which is why the
        // list below has six entries for five changes.
        rig.toggle ("USB Thru").setToggleState (true, juce::sendNotificationSync);

        EXPECT_EQ (rig.sent,
                   (std::vector<juce::String> { rig.sysExHex ({ 0x0D, 1, 2, 0 }), rig.sysExHex ({ 0x0D, 1, 2, 1 }),
                                                rig.sysExHex ({ 0x1A, 1 }), rig.sysExHex ({ 0x1A, 0 }),
                                                rig.sysExHex ({ 0x0F, 1, 1 }), rig.sysExHex ({ 0x0F, 2, 1 }) }))
            << modelId;
        // F0, the maker (three bytes), the model, the id, the value, F7: nothing of the longer filter
        // message rides along.
        ASSERT_EQ (rig.sent.size(), 6u);
        // The hex text has two digits per byte, so eight bytes make 16 characters. Metro follows
        // the longer filter message on purpose: a buffer reused without being shortened would show
        // up here.
        EXPECT_EQ (rig.sent[2].length(), 2 * 8) << modelId;
    }
}

TEST (ZelkaDravikSettingsPage, TheChannelReachesEveryMirrorBeforeItsSettingLeaves)
{
    for (const auto modelId : { 24, 27 })
    {
        ZelkaDravikSettingsRig rig (modelId);
        // Slider positions count from 0: position 9 goes out as 9 and means channel 10 in the
        // mirrors.
        rig.move ("Channel", 9);

        ASSERT_EQ (rig.arrivals.size(), 1u);
        EXPECT_EQ (rig.arrivals[0].hex, rig.sysExHex ({ 0x0A, 9 }));
        // The rig noted these channels when the message arrived, so they prove the order. Reading
        // the mirrors after the move would pass even if they had been updated too late.
        EXPECT_EQ (rig.arrivals[0].deviceChannel, 10) << modelId;
        EXPECT_EQ (rig.arrivals[0].stateChannel, 10) << modelId;
        EXPECT_EQ ((int) rig.discovery()[QVT_Tree_Ids::midiChannel], 10);

        // Omni goes out on that channel, the state's flag set first.
        rig.sent.clear();
        rig.toggle ("Omni").setToggleState (true, juce::sendNotificationSync);
        // B9 is a control change on channel 10, the one chosen above, and 7C is controller 124.
        // Switching off sends 7D, which is 125.
        EXPECT_EQ (rig.sent, std::vector<juce::String> { "B97C00" }) << modelId;
        EXPECT_TRUE (rig.state().omniEnabled);
        rig.toggle ("Omni").setToggleState (false, juce::sendNotificationSync);
        EXPECT_EQ (rig.sent.back(), "B97D00");
        EXPECT_FALSE (rig.state().omniEnabled);
    }
}

TEST (ZelkaDravikSettingsPage, AudioInToFxIsTheNrpn34Over0AndFollowsItsNrpnOnly)
{
    ZelkaDravikSettingsRig rig (24);
    // Switched off silently first, so that switching on is a change whatever the page starts with.
    rig.toggle ("Audio In > Fx").setToggleState (false, juce::dontSendNotification);
    rig.toggle ("Audio In > Fx").setToggleState (true, juce::sendNotificationSync);
    rig.toggle ("Audio In > Fx").setToggleState (false, juce::sendNotificationSync);
    // Hex 63 and 62 are controllers 99 and 98, which select parameter 34 over 0. Then 26 and 06,
    // controllers 38 and 6, carry the value, low part first. The value is inverted: on sends 0 and
    // off sends 7F, which is 127.
    EXPECT_EQ (rig.sent, (std::vector<juce::String> { "B06322", "B06200", "B02600", "B00600", "B06322", "B06200",
                                                      "B0267F", "B00600" }));

    rig.sent.clear();
    // The toggle is off at this point, so this reply has to move it. Values of 10 and 100 show
    // that incoming data is split into a low and a high range, not matched against the 0 and 127
    // that the page sends.
    for (const auto& message : nrpn (34, 0, 10, 0))
        rig.fromInstrument (message);
    EXPECT_TRUE (isOn (rig, "Audio In > Fx"));
    for (const auto& message : nrpn (34, 0, 100, 0))
        rig.fromInstrument (message);
    EXPECT_FALSE (isOn (rig, "Audio In > Fx"));
    EXPECT_TRUE (rig.sent.empty());

    // The 5S pages have none: the same NRPN and the calibration replies change nothing there.
    ZelkaDravikSettingsRig fiveS (26);
    EXPECT_EQ (fiveS.page().findControl ("Audio In > Fx"), nullptr);
    EXPECT_EQ (fiveS.page().findControl ("X+ Cal"), nullptr);
    for (const auto& message : nrpn (34, 0, 10, 0))
        fiveS.fromInstrument (message);
    fiveS.fromInstrument (fiveS.sysEx ({ 0x41, 5 }));
    EXPECT_TRUE (fiveS.sent.empty());
}

TEST (ZelkaDravikSettingsPage, MpeAndPolychainMasterExcludeEachOtherAndMpeReachesItsMirrors)
{
    for (const auto modelId : { 24, 26 })
    {
        ZelkaDravikSettingsRig rig (modelId);
        auto& polychain = rig.toggle ("Polychain Master");
        auto& mpe = rig.toggle ("MPE");

        mpe.setToggleState (true, juce::sendNotificationSync);
        EXPECT_FALSE (polychain.isEnabled());
        // The mirror holds the words "True" and "False" as text, so the spelling and the capital
        // are part of what is checked.
        EXPECT_EQ (rig.discovery()[QVT_Tree_Ids::mpe].toString(), "True");
        EXPECT_TRUE (rig.handle.mpeEnabled);
        EXPECT_TRUE (rig.state().mpeEnabled);

        // The slider holds a position, not a channel number: position 1 stands for channel 16.
        rig.move ("MPE Master Channel", 1);
        EXPECT_EQ (rig.handle.mpeMasterChannel, 16);
        EXPECT_EQ (rig.state().mpeMasterChannel, 16);
        // Position 14 means 15 channels. The message and both mirrors carry the count, not the
        // position.
        rig.move ("MPE Channels", 14);
        EXPECT_EQ (rig.sent.back(), rig.sysExHex ({ 0x46, 15 }));
        EXPECT_EQ (rig.handle.mpeChannels, 15);
        EXPECT_EQ (rig.state().mpeChannelCount, 15);

        mpe.setToggleState (false, juce::sendNotificationSync);
        EXPECT_TRUE (polychain.isEnabled());
        EXPECT_EQ (rig.discovery()[QVT_Tree_Ids::mpe].toString(), "False");

        // Replies exclude them too; a dump moves both without touching either's enabled state.
        rig.fromInstrument (rig.sysEx ({ 0x19, 1 }));
        EXPECT_TRUE (polychain.getToggleState());
        EXPECT_FALSE (mpe.isEnabled());
        // Position 24 is MPE. The dump switches it on while Polychain Master is still on, a pair
        // that the exclusion would not let a user reach by clicking.
        rig.fromInstrument (SimulatedDumps::zelkaDravikSettings (modelId, [] (int p) { return p == 24 ? 1 : 0; }));
        EXPECT_TRUE (mpe.getToggleState());
        // Still disabled by the Polychain Master reply above, although the dump has just switched
        // it on.
        EXPECT_FALSE (mpe.isEnabled());
        EXPECT_TRUE (polychain.getToggleState()) << "the dump has no poly chain";
        rig.fromInstrument (rig.sysEx ({ 0x25, 0 }));
        EXPECT_TRUE (polychain.isEnabled());
    }
}

TEST (ZelkaDravikSettingsPage, FilterAndThruRepliesDecodeTheirBitsAndBadRepliesChangeNothing)
{
    ZelkaDravikSettingsRig rig (25);
    auto& page = rig.page();
    // Writes the DIN In buttons as text with bit 0 first, so it reads in the opposite order to a
    // binary number. A 1 means the message type passes.
    const auto dinIn = [&]
    {
        juce::String on;
        for (int bit = 0; bit < 8; ++bit)
            on << (page.getFilterButton (0, bit).getToggleState() ? "1" : "0");
        return on;
    };

    // The mask arrives in two halves, high half first: 1 and 2 make 0x12, which sets bits 1 and 4.
    // Those two buttons go off, giving "10110111".
    rig.fromInstrument (rig.sysEx ({ 0x0C, 0, 0x01, 0x02 })); // mask 0x12: CC and PitchB filtered
    EXPECT_EQ (dinIn(), "10110111");
    // A full mask for port 2 must leave port 0 alone. The message after it does name port 0 but
    // lacks the second half of its mask, so it has to be dropped whole, not applied in part.
    rig.fromInstrument (rig.sysEx ({ 0x0C, 2, 0x0F, 0x0F }));
    rig.fromInstrument (rig.sysEx ({ 0x0C, 0, 0x0F })); // short
    EXPECT_EQ (dinIn(), "10110111");

    // The thru state comes as bits under id 0x0E, not under the 0x0F used for setting it. Bit 0 is
    // DIN. A 4 lights USB Thru here and a 2 does so in the dump below, matching the two ports that
    // the USB toggle sends to.
    rig.fromInstrument (rig.sysEx ({ 0x0E, 4 }));
    EXPECT_FALSE (isOn (rig, "DIN Thru"));
    EXPECT_TRUE (isOn (rig, "USB Thru"));
    rig.fromInstrument (rig.sysEx ({ 0x0E, 1 }));
    EXPECT_TRUE (isOn (rig, "DIN Thru"));
    EXPECT_FALSE (isOn (rig, "USB Thru"));

    // Clamps: a value past a slider's range shows its last text.
    rig.fromInstrument (rig.sysEx ({ 0x34, 7 }));
    EXPECT_EQ (rig.textOf ("Expr Type"), "RTS 3");
    // A count of 0 would give position -1, so it is held at position 0, whose text is "1".
    rig.fromInstrument (rig.sysEx ({ 0x46, 0 }));
    EXPECT_EQ (rig.textOf ("MPE Channels"), "1");
    // Also the reference for the two ignored messages that follow, which must leave this text as
    // it is.
    rig.fromInstrument (rig.sysEx ({ 0x3C, 63 }));
    EXPECT_EQ (rig.textOf ("Global Tuning"), "0");

    // A reply without its data byte, and a dump short of the last byte the page reads, are ignored.
    rig.fromInstrument (rig.sysEx ({ 0x3C }));
    rig.fromInstrument (SimulatedDumps::zelkaDravikSettings (25, 5, 1, 1, 1, 4));
    EXPECT_EQ (rig.textOf ("Global Tuning"), "0");
    EXPECT_FALSE (isOn (rig, "Omni"));

    // The dump's filter masks and thru byte.
    rig.fromInstrument (SimulatedDumps::zelkaDravikSettings (25,
                                                             [] (int p)
                                                             {
                                                                 switch (p)
                                                                 {
                                                                     case 12:
                                                                         // Position 12 is the high half of the DIN In mask,
                                                                         // so 0x0F there becomes 0xF0: bits 4 to 7 are
                                                                         // blocked and the buttons read "11110000".
                                                                         return 0x0F; // DIN In 0xF0
                                                                     case 15:
                                                                         // Position 15 is the low half of the DIN Out mask.
                                                                         // Bit 0 is blocked, so that button goes off while
                                                                         // its neighbour stays on.
                                                                         return 0x01; // DIN Out 0x01
                                                                     case 16:
                                                                         return 0x02;
                                                                     default:
                                                                         return 0;
                                                                 }
                                                             }));
    EXPECT_EQ (dinIn(), "11110000");
    EXPECT_FALSE (page.getFilterButton (1, 0).getToggleState());
    EXPECT_TRUE (page.getFilterButton (1, 1).getToggleState());
    EXPECT_TRUE (isOn (rig, "USB Thru"));
    EXPECT_FALSE (isOn (rig, "DIN Thru"));

    // Omni follows the instrument's own CC 124 and 125, and so does the state's flag.
    rig.fromInstrument (cc (124, 0, 3));
    EXPECT_TRUE (isOn (rig, "Omni"));
    EXPECT_TRUE (rig.state().omniEnabled);
    rig.fromInstrument (cc (125, 0, 3));
    EXPECT_FALSE (isOn (rig, "Omni"));
    EXPECT_FALSE (rig.state().omniEnabled);
    // Covers the whole test: none of the replies, dumps or controller messages above may be echoed
    // back to the instrument.
    EXPECT_TRUE (rig.sent.empty());
}

TEST (ZelkaDravikSettingsPage, FirmwareGatesCompareWholeVersions)
{
    struct Case
    {
        const char* version;
        // True from 2.4 on. It depends on the version in the discovery tree and shows as one more
        // entry at the end of Clock Source.
        bool masterReachable; // Zelka 8, after a change of Discovery Version
        // True from 2.3 on, one step earlier than the other gate, so the "2.3" row is where the
        // two differ.
        bool autoLoad;        // Zelka 8, from the firmware notice
    };

    // The rows sit around both thresholds. "2.10" has to count as newer than 2.4, which fails if
    // versions are compared as decimal numbers or as text.
    const Case cases[] = {
        { "1.5", false, false }, // 1.5 is older than 2.3 however its minor number reads
        { "2.2", false, false }, { "2.3", false, true }, { "2.4", true, true },
        { "2.10", true, true },  { "3.0", true, true },
    };

    for (const auto& c : cases)
    {
        ZelkaDravikSettingsRig rig (24);
        // Setting the property notifies the tree's listeners at once, so the slider's range can be
        // read right after it.
        rig.discovery().setProperty (QVT_Tree_Ids::version, c.version, nullptr);
        EXPECT_EQ ((int) rig.slider ("Clock Source").getMaximum(), c.masterReachable ? 4 : 3) << c.version;
        EXPECT_EQ (rig.page().getFirmwarePanel().getVersionLabel().getText(), "v" + juce::String (c.version));

        rig.page().setFirmwareVersions (c.version, "9.9", true);
        EXPECT_EQ (rig.control ("Auto Load").isEnabled(), c.autoLoad) << c.version;

        // A failed check still gates Auto Load, and changes nothing else.
        rig.page().setFirmwareVersions ("2.2", "Error: no server", false);
        EXPECT_FALSE (rig.control ("Auto Load").isEnabled());
        EXPECT_EQ (rig.page().getFirmwarePanel().getUpdateButton().getButtonText(), "Update To Version 9.9");
    }

    // Only the Zelka 8 has gates.
    for (const auto modelId : { 25, 26, 27 })
    {
        ZelkaDravikSettingsRig rig (modelId);
        rig.discovery().setProperty (QVT_Tree_Ids::version, "2.3", nullptr);
        // Version 1.0 lies below both thresholds of model 24, yet these models keep Auto Load and
        // the last Clock Source entry. The label also has to move from the discovery tree's 2.3 to
        // the version given here.
        rig.page().setFirmwareVersions ("1.0", "2.5", true);
        EXPECT_EQ ((int) rig.slider ("Clock Source").getMaximum(), 4) << modelId;
        EXPECT_TRUE (rig.control ("Auto Load").isEnabled()) << modelId;
        EXPECT_EQ (rig.page().getFirmwarePanel().getVersionLabel().getText(), "v1.0");
        EXPECT_EQ (rig.page().getFirmwarePanel().getUpdateButton().getButtonText(), "Update To Version 2.5");
    }

    // Until the instrument tells its version, the panel shows a placeholder.
    ZelkaDravikSettingsRig unknown (24);
    // A real version goes in first, so the "-" that follows is a change and the label has to
    // return to its placeholder, not merely keep it.
    unknown.discovery().setProperty (QVT_Tree_Ids::version, "2.3", nullptr);
    unknown.discovery().setProperty (QVT_Tree_Ids::version, "-", nullptr);
    EXPECT_EQ (unknown.page().getFirmwarePanel().getVersionLabel().getText(), "--");
}
