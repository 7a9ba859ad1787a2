// The Zelka 8 and Dravik 8 effects pages on their frames, over a simulated instrument: the bytes
// every control sends, what the instrument's messages show, the firmware gates, the preset strip,
// and the slot transaction with its assignment rules and banner.

#include "FxPageRig.h"
#include "editor/colours/AppColourIds.h"
#include "editor/controls/UnreportedValue.h"
#include "instruments/zelka_dravik/state/ZelkaDravikStates.h"
#include "pages/effects/ZelkaDravikFxSections.h"
#include "presets/zelka_dravik/ZelkaDravikPresetPages.h"
#include "support/gui/SmallScreen.h"

using namespace FxPageTest;

namespace
{
using ZelkaRig = FxPageRig<ZelkaSection, ZelkaFxSection, Zelka>;
using DravikRig = FxPageRig<DravikSection, DravikFxSection, Dravik>;

// Model 24 with its matching frame, page and state. The rig casts the frame's effects page to the
// page type and uses it at once, so the set must belong together.
struct ZelkaPage : ZelkaRig
{
    ZelkaPage()
        : ZelkaRig (24)
    {
    }
};

struct DravikPage : DravikRig
{
    DravikPage()
        : DravikRig (25)
    {
    }
};

/** Runs the check on both twins' pages. */
template <typename Check>
void onBothEightVoicePages (Check check)
{
    {
        // The trace names the model in a failure, since both run the same check lines. Each model
        // gets a new rig in its own block, so values and unread messages do not carry over.
        SCOPED_TRACE ("Zelka 8");
        ZelkaPage rig;
        check (rig, *rig.page);
    }
    {
        SCOPED_TRACE ("Dravik 8");
        DravikPage rig;
        check (rig, *rig.page);
    }
}

/** The instrument reports slot s's type by name. */
template <typename Rig>
void instrumentLoads (Rig& rig, int slot, const juce::String& name)
{
    // Slots count from 0 on the page and from 1 on the wire. What travels is the type's
    // identifier, not its list position: "+ Reverb (v2)" is at position 15 but goes out as 14.
    rig.receive (instrumentNrpn (slot + 1, 0, rig.page->getFxTypes()[positionOf (*rig.page, name)]->type));
}

juce::StringArray captionsOf (ThreeSlotFxPage& page, int slot)
{
    // Reads all six parameter knobs, including the second one when the Time knob is shown in its
    // place.
    juce::StringArray captions;

    for (int j = 0; j < ThreeSlotFxPage::knobsPerSlot; ++j)
        captions.add (page.getParamKnob (slot, j).nameLabel.getText());

    return captions;
}

void setVersion (juce::ValueTree deviceTree, const juce::String& version)
{
    // The page follows this property: the tests read the rebuilt type list straight after the
    // call, without pumping messages.
    deviceTree.getChildWithName ("Discovery").setProperty ("Version", version, nullptr);
}
} // namespace

//==============================================================================
TEST (ThreeSlotFxPage, EachKnobSendsNrpn34WithItsSlotAndParameter)
{
    onBothEightVoicePages (
        [] (auto& rig, ThreeSlotFxPage& page)
        {
            // knob index (slot x 6 + parameter), value
            const std::pair<int, int> cases[] { { 0, 10 }, { 5, 127 }, { 7, 64 }, { 13, 77 }, { 17, 1 } };

            for (const auto& [index, value] : cases)
            {
                // Index 13, for example, is 13 / 6 = 2 and 13 % 6 = 1, the third slot's second
                // knob, which goes out as slot 3, parameter 2.
                page.getParamKnob (index / 6, index % 6).setValue (value, juce::sendNotificationSync);
                EXPECT_EQ (rig.sent(), fxNrpn (index / 6 + 1, index % 6 + 1, value)) << "knob " << index;
            }
        });
}

TEST (ThreeSlotFxPage, GlobalControlsSendTheirControllersAndOnlyTheZelkaHasDistortion)
{
    onBothEightVoicePages (
        [] (auto& rig, ThreeSlotFxPage& page)
        {
            // Three controls change before one read, so the order of their messages is checked as
            // well as their bytes.
            page.getFxLevelKnob().setValue (100, juce::sendNotificationSync);
            page.getAudioInKnob().setValue (7, juce::sendNotificationSync);
            page.getDelayModeSlider().setValue (2, juce::sendNotificationSync);
            EXPECT_EQ (rig.sent(),
                       (std::vector<Bytes> { ccOnChannel (73, 100), ccOnChannel (83, 7), ccOnChannel (41, 2) }));
            EXPECT_EQ (page.getDelayModeSlider().getValueLabel().getText(), "Long");

            // Null on the Dravik, so this part runs for the Zelka alone.
            if (auto* distortion = page.getDistortionKnob())
            {
                distortion->setValue (90, juce::sendNotificationSync);
                EXPECT_EQ (rig.sent(), (std::vector<Bytes> { ccOnChannel (12, 90) }));
            }
        });

    ZelkaPage zelka;
    DravikPage dravik;
    // Without these two checks, a Zelka page that lost its distortion knob would pass above by
    // skipping the branch.
    EXPECT_NE (zelka.page->getDistortionKnob(), nullptr);
    EXPECT_EQ (dravik.page->getDistortionKnob(), nullptr);
}

TEST (ThreeSlotFxPage, TheTimeKnobSwitchesSyncOnlyWhenItCrossesHalves)
{
    onBothEightVoicePages (
        [] (auto& rig, ThreeSlotFxPage& page)
        {
            // One knob covers both kinds of time. Positions 128 to 255 are free times and send
            // position - 128, so 130 sends 2. Positions 0 to 127 are synced and run backwards,
            // sending 128 - position, so 100 sends 28. Position 0 would give 128 and is held at
            // 127, the same as position 1.
            auto& time = page.getTimeKnob (1);

            // position, what reaches the instrument
            const std::pair<int, std::vector<Bytes>> steps[] {
                { 130, fxNrpn (2, 2, 2) },   { 127, std::vector<Bytes> { ccOnChannel (55, 127) } + fxNrpn (2, 2, 1) },
                { 100, fxNrpn (2, 2, 28) },  { 1, fxNrpn (2, 2, 127) },
                { 0, fxNrpn (2, 2, 127) },   { 128, std::vector<Bytes> { ccOnChannel (55, 0) } + fxNrpn (2, 2, 0) },
                { 255, fxNrpn (2, 2, 127) },
            };

            // The steps build on each other on one page, which starts free. Only 130 to 127 and 0
            // to 128 cross the middle, and only there does controller 55 go out, ahead of the time
            // it applies to.
            for (const auto& [position, expected] : steps)
            {
                time.setValue (position, juce::sendNotificationSync);
                EXPECT_EQ (rig.sent(), expected) << "position " << position;
            }
        });
}

//==============================================================================
TEST (ThreeSlotFxPage, InstrumentMessagesMoveTheControlsAndNothingIsSentBack)
{
    onBothEightVoicePages (
        [] (auto& rig, ThreeSlotFxPage& page)
        {
            // Types by identifier: 14 is "+ Reverb (v2)" at full-list position 15; past the list is "None".
            rig.receive (instrumentNrpn (1, 0, 14));
            // The selector holds the list position, so it reads 15 for identifier 14.
            EXPECT_EQ (page.getTypeSelector (0).getValue(), 15.0);
            EXPECT_EQ (page.getTypeSelector (0).getValueLabel().getText(), "+ Reverb (v2)");
            EXPECT_EQ (captionsOf (page, 0),
                       juce::StringArray ({ "Dry:Wet Mix", "Time", "Brightness", "HPF", "Modulation", "Pre-Delay" }));
            EXPECT_EQ (page.getParamKnob (0, 2).getValue(), 127.0) << "the type's starting values";

            rig.receive (instrumentNrpn (1, 0, 30));
            EXPECT_EQ (page.getTypeSelector (0).getValue(), 0.0);

            // A delay's time goes to the Time knob, free (0 -> 128) or synced; another type's to knob 2.
            rig.receive (instrumentNrpn (2, 0, 8));
            EXPECT_EQ (page.getTypeSelector (1).getValue(), 11.0) << "\"Stereo Delay\" in the full list";
            EXPECT_TRUE (page.getTimeKnob (1).isVisible());
            EXPECT_FALSE (page.getParamKnob (1, 1).isVisible());
            // A free time t sits at 128 + t, so 50 becomes 178. Loading the type alone puts it
            // there, before any time message arrives.
            EXPECT_EQ (page.getTimeKnob (1).getValue(), 178.0) << "starting time 50, free";

            rig.receive (instrumentNrpn (2, 2, 50));
            EXPECT_EQ (page.getTimeKnob (1).getValue(), 178.0);
            rig.receive (instrumentNrpn (2, 2, 0));
            EXPECT_EQ (page.getTimeKnob (1).getValue(), 128.0);

            // From 64 up the controller means synced. The knob, left at 128 by the message before,
            // moves to 255 - 128 = 127.
            rig.receive ({ instrumentCc (55, 64) });
            EXPECT_TRUE (page.isDelaySynced());
            EXPECT_EQ (page.getTimeKnob (1).getValue(), 127.0) << "a free knob at 128 mirrors into the synced half";
            rig.receive (instrumentNrpn (2, 2, 50));
            // A synced time t sits at 128 - t, so the 50 that gave 178 while free now gives 78.
            EXPECT_EQ (page.getTimeKnob (1).getValue(), 78.0);
            EXPECT_EQ (page.getTimeKnob (1).getValueLabel().getText(), "1/8D");
            rig.receive (instrumentNrpn (2, 2, 0));
            EXPECT_EQ (page.getTimeKnob (1).getValue(), 128.0) << "a synced 0 lands on the free 0";

            // With a chorus in the slot, the same parameter 2 is an ordinary value again and goes
            // to the second parameter knob unchanged.
            instrumentLoads (rig, 1, "Chorus");
            rig.receive (instrumentNrpn (2, 2, 50));
            EXPECT_EQ (page.getParamKnob (1, 1).getValue(), 50.0);
            EXPECT_TRUE (page.getParamKnob (1, 1).isVisible());
            EXPECT_FALSE (page.getTimeKnob (1).isVisible());

            rig.receive (instrumentNrpn (3, 6, 99));
            EXPECT_EQ (page.getParamKnob (2, 5).getValue(), 99.0);

            // The mode value 5 still reads "Long", the text that position 2 gave when the slider
            // was set on the page.
            rig.receive ({ instrumentCc (73, 20), instrumentCc (83, 21), instrumentCc (41, 5) });
            EXPECT_EQ (page.getFxLevelKnob().getValue(), 20.0);
            EXPECT_EQ (page.getAudioInKnob().getValue(), 21.0);
            EXPECT_EQ (page.getDelayModeSlider().getValueLabel().getText(), "Long");

            // Nothing has been read since the rig was built, so one echo from any message above
            // would fail here.
            EXPECT_TRUE (rig.sent().empty());
        });
}

TEST (ThreeSlotFxPage, MessagesOutsideTheSlotsAndParametersChangeNothing)
{
    onBothEightVoicePages (
        [] (auto& rig, ThreeSlotFxPage& page)
        {
            // A silent common value that differs from the 90 sent below, so any knob a stray
            // message reaches stands out.
            for (int slot = 0; slot < 3; ++slot)
                for (int j = 0; j < 6; ++j)
                    page.getParamKnob (slot, j).setValue (33, juce::dontSendNotification);

            const std::vector<juce::MidiMessage> batches[] {
                instrumentNrpn (4, 1, 90), // slot 4
                instrumentNrpn (0, 1, 90), // slot 0
                instrumentNrpn (1, 7, 90), // parameter 7
                { instrumentCc (12, 90) }  // the Dravik has no distortion; the Zelka's knob is apart
            };

            for (const auto& batch : batches)
                rig.receive (batch);

            for (int slot = 0; slot < 3; ++slot)
                for (int j = 0; j < 6; ++j)
                    EXPECT_EQ (page.getParamKnob (slot, j).getValue(), 33.0) << slot << " " << j;

            // Still at "None": the type selector of the first slot was not touched either.
            EXPECT_EQ (page.getTypeSelector (0).getValue(), 0.0);

            // Shows that the batches really arrived, since controller 12 does move the one knob it
            // belongs to.
            if (auto* distortion = page.getDistortionKnob())
            {
                EXPECT_EQ (distortion->getValue(), 90.0);
            }

            EXPECT_TRUE (rig.sent().empty());
        });
}

TEST (ThreeSlotFxPage, NrpnsAreAssembledPerChannelAndRpnsIgnored)
{
    // Messages go straight into the page here, because the rig's instrument speaks on one channel
    // only.
    ZelkaPage rig;
    auto& page = *rig.page;

    // Two channels interleaved: each completes its own parameter.
    const auto on = [] (int ch, int number, int value)
    { return juce::MidiMessage::controllerEvent (ch, number, value); };
    // Channel 1 selects slot 1, parameter 3 with value 40, and channel 2 slot 3, parameter 4 with
    // value 41. With one shared store, the later 98 and 38 of channel 2 would overwrite those of
    // channel 1, and both values would end up in slot 3.
    for (const auto& message : { on (1, 99, 34), on (2, 99, 34), on (1, 98, 1), on (2, 98, 3), on (1, 38, 40),
                                 on (2, 38, 41), on (2, 6, 4), on (1, 6, 3) })
        page.setUiVal (message, UiSection::valueSource);

    EXPECT_EQ (page.getParamKnob (0, 2).getValue(), 40.0);
    EXPECT_EQ (page.getParamKnob (2, 3).getValue(), 41.0);

    // The same numbers as a registered parameter change nothing.
    for (const auto& message : { on (1, 101, 34), on (1, 100, 1), on (1, 38, 90), on (1, 6, 3) })
        page.setUiVal (message, UiSection::valueSource);

    EXPECT_EQ (page.getParamKnob (0, 2).getValue(), 40.0);
}

TEST (ThreeSlotFxPage, ASyncSwitchMirrorsTimeKnobsOutOfTheOtherHalfOnlyWhenItChanges)
{
    ZelkaPage rig;
    auto& page = *rig.page;

    // CC 55 value, Time knob positions before, after; in this order on one page. The instrument
    // repeats its switch with every patch: the same switch again moves nothing.
    struct Case
    {
        int value;
        std::array<int, 3> before, after;
    };

    // A position that moves becomes 255 minus itself: 200 gives 55, 127 gives 128, 100 gives 155.
    // Sync is off up to 63 and on from 64, so only the second and fourth rows change it. The
    // first, third and fifth repeat the state the page is already in and leave the knobs alone. In
    // the second row 100 stays, as it lies in the synced half already.
    const Case cases[] {
        { 63, { 128, 129, 100 }, { 128, 129, 100 } }, { 64, { 200, 127, 100 }, { 55, 128, 100 } },
        { 127, { 55, 128, 127 }, { 55, 128, 127 } },  { 63, { 128, 129, 100 }, { 127, 126, 155 } },
        { 0, { 127, 126, 155 }, { 127, 126, 155 } },
    };

    for (const auto& c : cases)
    {
        for (int slot = 0; slot < 3; ++slot)
            page.getTimeKnob (slot).setValueAndText (c.before[(size_t) slot], juce::dontSendNotification);

        // Controller 55 is received after the silent set-up, so the knobs' new places come from
        // the switch alone.
        rig.receive ({ instrumentCc (55, c.value) });

        for (int slot = 0; slot < 3; ++slot)
            EXPECT_EQ (page.getTimeKnob (slot).getValue(), c.after[(size_t) slot]) << "CC 55 = " << c.value;
    }

    // Mirroring a knob is a matter of display, so its new position must not go back to the
    // instrument as an edit.
    EXPECT_TRUE (rig.sent().empty());
}

//==============================================================================
TEST (ThreeSlotFxPage, TheFirmwareChoosesTheTypeList)
{
    // model, version, list size
    const std::tuple<int, const char*, int> cases[] {
        { 24, "2.9", 12 }, { 24, "3.0", 27 },  { 24, "10.0", 27 },  { 25, "1.2.9", 12 },
        { 25, "1.3", 13 }, { 25, "1.10", 13 }, { 25, "2.0.1", 27 }, { 25, "-", 27 },
    };

    // Version parts compare as numbers, not as text: "10.0" counts as later than "3.0", and "1.10"
    // as later than "1.3", though text order would put both earlier. A version of "-" gets the
    // full list.
    for (const auto& [model, version, size] : cases)
    {
        // Version and size are copied into names of their own because a lambda cannot portably
        // capture structured bindings.
        const auto check = [&, v = version, s = size] (auto& rig)
        {
            setVersion (rig.states.device->getState(), v);
            EXPECT_EQ (rig.page->getFxTypes().size(), s) << v;
            // Positions start at 0, so a list of 12 has 11 as its last. A maximum left over from a
            // longer list would let a drag run past the end.
            EXPECT_EQ (rig.page->getTypeSelector (2).getMaximum(), s - 1.0) << v;
        };

        if (model == 24)
        {
            ZelkaPage rig;
            check (rig);
        }
        else
        {
            DravikPage rig;
            check (rig);
        }
    }
}

TEST (ThreeSlotFxPage, ARebuildKeepsTheSelectorPositionAndTheThirteenListTimesItsDelays)
{
    DravikPage rig;
    auto& page = *rig.page;

    instrumentLoads (rig, 0, "Tremolo"); // full-list position 8
    // The selector's number is kept as it is and the type is not looked up again by name, so
    // position 8 now means whatever the shorter list holds there.
    setVersion (rig.states.device->getState(), "1.3");
    EXPECT_EQ (page.getTypeSelector (0).getValue(), 8.0);
    EXPECT_EQ (page.getTypeSelector (0).getValueLabel().getText(), "Rotary") << "same position, another type";

    // In the 13-entry list identifier 9 is "Stereo Delay": its time takes the Time knob; "Rotary"
    // (identifier 8) keeps knob 2.
    rig.receive (instrumentNrpn (2, 0, 9));
    EXPECT_EQ (page.getTypeSelector (1).getValueLabel().getText(), "Stereo Delay");
    EXPECT_TRUE (page.getTimeKnob (1).isVisible());
    // The arguments are a type identifier and a parameter counted from 0, so 1 is the second knob.
    // Identifiers 9 and 11 are timed delays in this list, while parameter 2 of the same delay is
    // not a time.
    EXPECT_TRUE (page.isDelayTimeParam (9, 1));
    EXPECT_TRUE (page.isDelayTimeParam (11, 1));
    EXPECT_FALSE (page.isDelayTimeParam (8, 1));
    EXPECT_FALSE (page.isDelayTimeParam (9, 2));

    rig.receive (instrumentNrpn (3, 0, 8));
    EXPECT_FALSE (page.getTimeKnob (2).isVisible());
    EXPECT_TRUE (page.getParamKnob (2, 1).isVisible());
}

//==============================================================================
TEST (ThreeSlotFxPage, TheFirstEditAfterAReportedPresetLeavesThePreset)
{
    onBothEightVoicePages (
        [] (auto& rig, ThreeSlotFxPage& page)
        {
            auto& strip = page.getPresetEditor();
            // The flag is cleared before the name is set, so the page counts as holding an
            // unedited preset.
            page.setFxPresetEdited (false);
            page.setFxPresetName ("Big Room", 0, 12);
            ASSERT_EQ (strip.getNameLabel().getText(), "Big Room");

            // While the instrument transfers a preset its values belong to it.
            auto* state = dynamic_cast<ZelkaDravikState*> (rig.states.handle->getState());
            // Set by hand to hold the page in the middle of a transfer. While it is true, a moving
            // knob does not count as an edit.
            state->fxPresetNameReceived = true;
            page.getFxLevelKnob().setValue (1, juce::sendNotificationSync);
            EXPECT_FALSE (page.isFxPresetEdited());
            EXPECT_EQ (strip.getNameLabel().getText(), "Big Room");

            auto& presets = *dynamic_cast<ZelkaDravikPresetPage*> (rig.frame->getPage (ZelkaDravikFrame::Role::preset));
            // Held by reference, so the check after the edit reads the entry as it is by then.
            const auto& marker = presets.getPresetList().getCurrent (2);
            EXPECT_EQ (marker.bank, 0) << "a reported preset is marked in the list";

            state->fxPresetNameReceived = false;
            // The value has to differ from the 1 set before, as a slider reports only a change.
            page.getFxLevelKnob().setValue (2, juce::sendNotificationSync);
            EXPECT_TRUE (page.isFxPresetEdited());
            EXPECT_EQ (strip.getNameLabel().getText(), PresetEditor::noFxPresetText);
            EXPECT_EQ (strip.getNumberButton().getButtonText(), juce::String (unreportedValueText));
            EXPECT_EQ (marker.bank, PresetItem::noAddress);

            // Further edits change nothing until the frame reports a preset again.
            strip.getNumberButton().setButtonText ("x");
            page.getFxLevelKnob().setValue (3, juce::sendNotificationSync);
            EXPECT_EQ (strip.getNumberButton().getButtonText(), "x");

            page.setFxPresetEdited (false);
            page.setFxPresetName ("Hall", 0, 3);
            // The number is padded to three digits, so preset 3 reads "003".
            EXPECT_EQ (strip.getNumberButton().getButtonText(), "003");
            rig.receive (instrumentNrpn (1, 1, 5)); // a knob turned on the instrument also leaves it
            EXPECT_TRUE (page.isFxPresetEdited());
            rig.sent();
        });
}

TEST (ThreeSlotFxPage, ThePresetStripSpeaksForItsModel)
{
    onBothEightVoicePages (
        [] (auto& rig, ThreeSlotFxPage& page)
        {
            // The strip is a general preset editor, so these fields are what make it act on effect
            // presets, in one bank of 100, for this model.
            auto& strip = page.getPresetEditor();
            EXPECT_EQ (strip.kind, PresetEditor::effectPresets);
            EXPECT_EQ (strip.saveCommand, 0x3D);
            EXPECT_EQ (strip.presetsPerBank, 100);
            EXPECT_EQ (strip.bankCount, 1);
            EXPECT_EQ (strip.modelId, rig.states.modelId);

            // "+" asks the instrument for the next effect preset, unchanged by the page.
            strip.getPlusButton().triggerClick();
            // The click is only posted, so it needs a pump before the request goes out. The call
            // to sent() then waits for its end marker, by which time the earlier request has
            // arrived too.
            pumpPendingMessages();
            rig.sent();
            const auto received = rig.states.instrument.getReceived();
            // SysEx messages are left out of what sent() returns, so the request is looked up in
            // the full record, from the back to get the latest.
            const auto request =
                std::find_if (received.rbegin(), received.rend(), [] (const auto& r) { return r.message.isSysEx(); });
            ASSERT_NE (request, received.rend());
            // The data pointer starts after the F0 byte. Index 4 is the command and index 3 the
            // model number.
            EXPECT_EQ (request->message.getSysExData()[4], PresetEditor::requestEffectPresetCommand);
            EXPECT_EQ (request->message.getSysExData()[3], rig.states.modelId);
        });
}

//==============================================================================
namespace
{
/** The three slots hold these types, as the instrument reported them. */
void holdTypes (ThreeSlotFxPage& page, const std::array<const char*, 3>& names)
{
    // Takes an identifier, not a position, and does not apply the assignment rules, so a test can
    // set up combinations that a drag would refuse.
    for (int slot = 0; slot < 3; ++slot)
        page.selectFxType (page.getFxTypes()[positionOf (page, names[(size_t) slot])]->type, slot);
}

bool isGrey (ZelkaTextSlider& selector)
{
    // Means something only while the selector is held, since the grey belongs to the preview and
    // is gone after release.
    return selector.getCurrentValueTextColour() == juce::Colour (ThreeSlotFxPage::refusedTextColour);
}
} // namespace

TEST (ThreeSlotFxPage, AssignmentRulesDecideWhatADragSends)
{
    struct Case
    {
        // Types are given by name and turned into positions when the case runs, so the table does
        // not depend on the list's order.
        std::array<const char*, 3> slots;
        int slot;
        const char* chosen;
        const char* refusal; // nullptr: accepted
    };

    // The "+" types take two of the three slots. Chorus, Phaser and a double would need 1 + 1 + 2
    // = 4, so that is refused. Types of one family count as the same, as with "+ Reverb (v2)" and
    // "Reverb". Choosing "Chorus" beside "+ Reverb (v2)" and "Chorus" breaks two rules, and the
    // message is the one about full slots. "None" is accepted even when nothing is free.
    const Case cases[] {
        { { "Chorus", "None", "None" }, 1, "Chorus (v2)", "FX Assign Error:\nEach FX type can only be used once" },
        { { "Chorus", "None", "None" }, 1, "Tremolo", nullptr },
        { { "Tremolo", "None", "None" }, 1, "Tremolo", "FX Assign Error:\nEach FX type can only be used once" },
        { { "+ Reverb (v2)", "Chorus", "None" },
          2,
          "Chorus",
          "FX Assign Error:\nThree FX slots in use, no more slots available" },
        { { "+ Reverb (v2)", "Chorus", "Tremolo" }, 2, "None", nullptr },
        { { "Chorus", "Phaser", "None" },
          2,
          "+ Stereo Drive (Fold)",
          "FX Assign Error:\nTwo FX slots already in use, cannot load Double slot FX" },
        { { "Chorus", "Phaser", "None" }, 2, "Mono Drive (Fold)", nullptr },
        { { "+ Reverb (v2)", "None", "None" },
          2,
          "+ Stereo Drive (Hard Clip)",
          "FX Assign Error:\nCannot load more than one double slot FX" },
        { { "+ Reverb (v2)", "None", "None" }, 2, "Reverb", "FX Assign Error:\nEach FX type can only be used once" },
        { { "None", "None", "None" }, 0, "Stereo Delay", nullptr },
    };

    ZelkaPage rig;
    auto& page = *rig.page;

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.chosen) + " into slot " + juce::String (c.slot + 1));
        holdTypes (page, c.slots);
        // Starts a new batch, so the checks below see only what the drag itself sends.
        rig.sent();

        auto& selector = page.getTypeSelector (c.slot);
        // Read before the drag, as this is the position a refused slot has to return to.
        const auto before = (int) selector.getValue();
        const auto target = positionOf (page, c.chosen);

        // The pointer passes other types on its way to the target. Reading the batch at the stop
        // covers those previews as well.
        dragThrough (selector, { target },
                     [&] (int)
                     {
                         EXPECT_EQ (isGrey (selector), c.refusal != nullptr) << "the preview shows the rule";
                         EXPECT_TRUE (rig.sent().empty()) << "a preview sends nothing";
                     });

        if (c.refusal == nullptr)
        {
            // An accepted type goes out once, on release, as parameter 0 of its slot and by
            // identifier.
            EXPECT_EQ (rig.sent(), fxNrpn (c.slot + 1, 0, page.getFxTypes()[target]->type));
            EXPECT_EQ ((int) selector.getValue(), target);
        }
        else
        {
            EXPECT_TRUE (rig.sent().empty());
            EXPECT_EQ ((int) selector.getValue(), before) << "the slot goes back";
            EXPECT_TRUE (page.getErrorBanner().isVisible());
            EXPECT_EQ (page.getErrorBanner().getText(), c.refusal);
        }

        // The value text is the look-and-feel's again, not a colour of its own.
        selector.mouseExit (mouseEventAt (selector, {}));
        EXPECT_EQ (selector.getCurrentValueTextColour(),
                   AppColourIds::find (selector.getLookAndFeel(), AppColourIds::boxTextColourId));
        // One page serves all cases, so a banner left standing would satisfy the next refusal's
        // visibility check.
        page.hideFxError();
    }

    EXPECT_EQ (positionOf (page, "Stereo Delay"), 11);
}

TEST (ThreeSlotFxPage, ARefusedDragShowsThePreviewThenRestoresTheSnapshot)
{
    ZelkaPage rig;
    auto& page = *rig.page;
    holdTypes (page, { "Chorus", "Tremolo", "None" });

    // The user has set the Tremolo's knobs since it was loaded.
    for (int j = 0; j < 6; ++j)
        page.getParamKnob (1, j).setValue (10 + j, juce::dontSendNotification);

    // Taken before the drag, for comparison once the refusal has put the slot back.
    const auto tremolo = captionsOf (page, 1);
    auto& selector = page.getTypeSelector (1);

    dragThrough (selector, { positionOf (page, "Chorus (v2)") },
                 [&] (int)
                 {
                     EXPECT_EQ (captionsOf (page, 1), juce::StringArray ({ "Dry:Wet Mix", "Mod Depth", "Mod Rate",
                                                                           "Feedback", "Empty", "Empty" }));
                     EXPECT_EQ (page.getParamKnob (1, 0).getValue(), 10.0) << "a -1 start keeps the knob";
                     // The preview replaces 11 and 12 with the starting values of "Chorus (v2)",
                     // so there is something for the refusal to undo.
                     EXPECT_EQ (page.getParamKnob (1, 1).getValue(), 30.0);
                     EXPECT_EQ (page.getParamKnob (1, 2).getValue(), 40.0);
                 });

    // The knobs must return to the 10 to 15 set above. Simply loading the Tremolo again would
    // bring its starting values instead.
    EXPECT_EQ (captionsOf (page, 1), tremolo);
    for (int j = 0; j < 6; ++j)
        EXPECT_EQ (page.getParamKnob (1, j).getValue(), 10.0 + j) << j;

    // The banner covers the slot's column.
    EXPECT_EQ (page.getErrorBanner().getBounds(),
               juce::Rectangle<int> (juce::roundToInt ((float) page.getWidth() / 2.0f), 0,
                                     juce::roundToInt ((float) page.getWidth() * 0.75f) -
                                         juce::roundToInt ((float) page.getWidth() / 2.0f),
                                     page.getHeight()));
    // The first read since the rig was built, so it also shows that selectFxType sends nothing by
    // itself.
    EXPECT_TRUE (rig.sent().empty());
}

TEST (ThreeSlotFxPage, TheSlotsOwnTypeStaysAllowedAndReleasingOnItSendsNothing)
{
    ZelkaPage rig;
    auto& page = *rig.page;
    holdTypes (page, { "Chorus", "Chorus (v2)", "None" }); // as the instrument reports, rules or not
    page.getParamKnob (0, 1).setValue (77, juce::dontSendNotification);
    rig.sent();

    auto& selector = page.getTypeSelector (0);
    // One press with two stops: position 2 is refused, and position 1 is the slot's own type. That
    // type stays allowed although slot 2 holds another chorus, because a slot is not checked
    // against itself.
    dragThrough (selector, { 2, 1 }, [&] (int stop) { EXPECT_EQ (isGrey (selector), stop == 2) << stop; });

    // Coming back to the type the slot already has is neither a change to send nor a refusal to
    // report.
    EXPECT_TRUE (rig.sent().empty());
    EXPECT_FALSE (page.getErrorBanner().isVisible());
    EXPECT_EQ (page.getParamKnob (0, 1).getValue(), 77.0) << "the snapshot, not the starting value";
}

TEST (ThreeSlotFxPage, TheBannerShowsForTwoSecondsFromTheLastRefusal)
{
    ZelkaPage rig;
    auto& page = *rig.page;
    holdTypes (page, { "Chorus", "None", "+ Reverb (v2)" });
    const auto& banner = page.getErrorBanner();
    // The page is four equal columns, and slot s, counted from 0, starts at column s + 1. At a
    // width of 1200 a column is 300, so the second slot's banner starts at 600 and the first
    // slot's at 300.
    const auto columnWidth = (float) page.getWidth() / 4.0f;

    // "+ Reverb (v2)" takes two slots and "Chorus" one, so slot 2 looks empty but nothing is left
    // for the Tremolo.
    dragThrough (page.getTypeSelector (1), { positionOf (page, "Tremolo") });
    EXPECT_EQ (banner.getText(), "FX Assign Error:\nThree FX slots in use, no more slots available");
    EXPECT_EQ (banner.getX(), juce::roundToInt (2 * columnWidth));

    // The clock moves only when told to, so the drags take no time and the limits can be checked
    // to the millisecond.
    rig.advanceClock (1500);
    ASSERT_TRUE (banner.isVisible());

    // A second refusal moves the banner to its slot, with its reason, and starts the time again.
    dragThrough (page.getTypeSelector (0), { positionOf (page, "+ Stereo Drive (Fold)") });
    EXPECT_EQ (banner.getText(), "FX Assign Error:\nCannot load more than one double slot FX");
    EXPECT_EQ (banner.getX(), juce::roundToInt (columnWidth));

    // This is 3499 ms after the first refusal. Had its time kept running, the banner would have
    // gone 500 ms into this step.
    rig.advanceClock (1999);
    EXPECT_TRUE (banner.isVisible());
    rig.advanceClock (1);
    EXPECT_FALSE (banner.isVisible());
    // The text is cleared along with the banner, so no old reason is left behind.
    EXPECT_EQ (banner.getText(), "");
    EXPECT_TRUE (rig.sent().empty());
}

TEST (ThreeSlotFxPage, EachLayoutShowsTheControlTheSlotsTypeCallsFor)
{
    // slot 2's type, the small layout's view; after each change of layout: which knob slot 2
    // shows, and the view
    struct Case
    {
        const char* type;
        int view;
    };

    // The first two rows look at slot 2 itself with a delay and with another type. The last two
    // look at view 0 and at slot 3, where slot 2 is hidden and neither of its two knobs may show
    // through.
    const Case cases[] { { "Stereo Delay", 2 }, { "Chorus", 2 }, { "Stereo Delay", 0 }, { "Chorus", 3 } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.type) + ", view " + juce::String (c.view));
        ZelkaPage rig;
        auto& page = *rig.page;
        holdTypes (page, { "None", c.type, "Ping-Pong Delay" });
        const auto middleIsDelay = juce::String (c.type).contains ("Delay");

        // A view of -1 stands for the normal layout, which is also what getSubPage returns there.
        // From 0 up it is a small view: 0 has the global controls and 1 to 3 the slots.
        const auto expectSlotsShown = [&] (int view)
        {
            const auto small = view >= 0;

            for (int slot = 0; slot < 3; ++slot)
            {
                const auto shown = !small || view == slot + 1;
                const auto slotDelay = slot == 2 || (slot == 1 && middleIsDelay);
                EXPECT_EQ (page.getTypeSelector (slot).isVisible(), shown) << slot;
                // A visible slot shows either its Time knob or its second parameter knob, and a
                // hidden slot shows neither. Slot 3 holds a delay in every case.
                EXPECT_EQ (page.getTimeKnob (slot).isVisible(), shown && slotDelay) << slot;
                EXPECT_EQ (page.getParamKnob (slot, 1).isVisible(), shown && !slotDelay) << slot;
                EXPECT_EQ (page.getParamKnob (slot, 0).isVisible(), shown) << slot;
            }

            EXPECT_EQ (page.getFxLevelKnob().isVisible(), !small || view == 0);
            EXPECT_EQ (page.getSubPage(), view);
        };

        // The page picks its layout when it is resized, so the call is made directly, without a
        // change of size.
        page.resized();
        expectSlotsShown (-1);

        {
            SmallScreen small;
            page.setSubPage (c.view);
            expectSlotsShown (c.view);
            EXPECT_EQ (page.getSlotHeader (0).getText(), c.view == 0 ? "FX" : "FX-1");
        }

        // The small screen ended with its block, but the page keeps the small layout until it is
        // laid out again.
        page.resized();
        expectSlotsShown (-1);
        EXPECT_EQ (page.getSlotHeader (0).getText(), "FX-1");

        // No view is set this time: the page has to remember the last small one, although
        // getSubPage gave -1 in between.
        SmallScreen smallAgain;
        page.resized();
        expectSlotsShown (c.view);
    }
}
