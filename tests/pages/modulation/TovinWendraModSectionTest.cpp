// The Tovin synthesizer 2.0 and Wendra modulation matrices in their frames, on simulated
// instruments: what each edit sends (with the page's bit, through the frame, to the instrument),
// how the instrument's values, slot switches and error reports show without anything going back,
// the three views, values outside the tables, and the page without its instrument.

#include "TovinWendraModRig.h"

#include "support/LogCapture.h"
#include "support/gui/SmallScreen.h"

using namespace TovinWendraModRig;

namespace
{
// One destination as a test expects it on the wire: picking `name` in zero-based `slot` sends
// `number` on CC 109 + slot. The numbers are written out by hand, so a slip in the page's own
// tables shows up as a mismatch.
struct DestinationRow
{
    int slot;
    const char* name;
    int number;
};

// Declared without a body: a model added to the typed tests needs its own specialisation, or the
// test program does not link.
template <typename Model>
std::vector<DestinationRow> destinationRows();

// The names have to be ones the slot's source may reach, as `choose` fails on an entry the box
// does not hold. FEEDBACK sits in slot 2, whose MOD-EG source offers it. "-" carries the model's
// `noneNumber`, 36.
template <>
std::vector<DestinationRow> destinationRows<Synth2Model>()
{
    return { { 0, "CUTOFF", 10 }, { 2, "FEEDBACK", 29 }, { 5, "MEG DEPTH", 35 }, { 7, "WAVE 1", 0 }, { 3, "-", 36 } };
}

// `giveSources` gives slot i source i here, so slot 5 has source 5, one of those that may reach
// FEEDBACK. The same name has another number than on the 2.0: CUTOFF is 12 here and 10 there.
template <>
std::vector<DestinationRow> destinationRows<WendraModel>()
{
    return {
        { 0, "CUTOFF", 12 }, { 1, "OSC 1 TUNE", 36 }, { 5, "FEEDBACK", 31 }, { 7, "LFO2 RATE", 7 }, { 3, "-", 37 }
    };
}

/** Whether a click at the point reaches the control (or one of its parts). */
bool clickReaches (juce::Component& page, juce::Point<int> point, juce::Component& control)
{
    // getComponentAt gives the deepest component at the point, which may be a child such as the
    // box's label, so a hit on a descendant counts as well.
    auto* hit = page.getComponentAt (point);
    return hit == &control || control.isParentOf (hit);
}
} // namespace

// Runs each typed test on both models with the page inside its real frame, so an edit passes the
// frame's route on its way to the simulated instrument. Tests reach the members through `this->`,
// as the base class depends on the type parameter.
template <typename Model>
struct TovinWendraModPage : testing::Test
{
    TovinWendraModPage()
    {
        // A Wendra slot without a source has an empty, disabled destination box, so the slots get
        // their sources first; on the 2.0 this does nothing. The two calls after it drop whatever
        // the set-up sent, so that a test's first check starts from nothing.
        giveSources (bench);
        bench.markSent();
        bench.frame->takeRouted();
    }

    /** The user's action sends exactly these messages through the route and to the instrument. */
    void expectSends (const juce::String& what, const std::function<void()>& action, const std::vector<Bytes>& expected)
    {
        // Checked at two points: the route must carry the page's source tag with each message, and
        // the instrument must get the same bytes in the same order. Both reads take only what came
        // since the last one, so an extra message fails here and is not left for the next check.
        action();
        EXPECT_EQ (bench.frame->takeRouted(), fromPage (expected)) << what;
        EXPECT_EQ (bench.sent(), expected) << what;
    }

    // Covers the time since the last read, so one call at the end of a test catches an echo of any
    // report the instrument sent since then.
    void expectNothingSent (const juce::String& what)
    {
        EXPECT_TRUE (bench.frame->takeRouted().empty()) << what;
        EXPECT_TRUE (bench.sent().empty()) << what;
    }

    typename Model::Rig bench;
    // Must stay below `bench`: members are initialised in the order of declaration, and this
    // reference is bound to a page that lives in the bench's frame.
    typename Model::ModPage& matrix = modPage (*bench.frame);
};

using Models = testing::Types<Synth2Model, WendraModel>;
TYPED_TEST_SUITE (TovinWendraModPage, Models, ); // the empty name generator keeps gtest's numbered names

TYPED_TEST (TovinWendraModPage, DestinationsTravelAsTheirNumbersBothWays)
{
    auto& rig = this->bench;

    for (const auto& row : destinationRows<TypeParam>())
    {
        auto& box = this->matrix.getDestinationBox (row.slot);
        const auto slotNumber = juce::String (row.slot + 1);
        const juce::String name (row.name);

        // The row { 2, "FEEDBACK", 29 } has to send CC 111 with value 29. The value is the
        // destination's number, neither its place in the list nor its item id.
        this->expectSends (name, [&] { choose (box, name); }, { ccBytes (109 + row.slot, row.number) });
        // "-" goes out as its number and leaves the box showing the slot.
        EXPECT_EQ (shownText (box), name == "-" ? slotNumber : name);

        // 127 stands for no destination: the selection goes and the box shows the slot counted
        // from 1. It also clears the user's choice, so the report that follows has to set the name
        // itself.
        rig.fromInstrument ({ ccMessage (109 + row.slot, 127) });
        EXPECT_EQ (box.getSelectedId(), 0) << name;
        EXPECT_EQ (shownText (box), slotNumber);
        rig.fromInstrument ({ ccMessage (109 + row.slot, row.number) });
        // For "-" the two ways differ: picked by the user it leaves the slot number showing, but
        // reported by the instrument as its number it is selected and shown as "-".
        EXPECT_EQ (shownText (box), name);
    }
    this->expectNothingSent ("the instrument's destinations");
}

TYPED_TEST (TovinWendraModPage, DepthsTravelOffsetBy63BothWays)
{
    auto& rig = this->bench;
    const struct
    {
        // The wire value is the knob's value plus 63, so -63 to 63 travels as 0 to 126 and the
        // centre as 63.
        int knob, wire;
    } depths[] = { { -63, 0 }, { 0, 63 }, { 63, 126 }, { -1, 62 } };

    // The first and the last slot, which use CC 88 and CC 95, the two ends of the depth
    // controllers.
    for (const auto slot : { 0, 7 })
    {
        auto& knob = this->matrix.getSlotDepthKnob (slot);
        for (const auto& depth : depths)
            this->expectSends ("slot depth " + juce::String (depth.knob), [&] { setAsUser (knob, depth.knob); },
                               { ccBytes (88 + slot, depth.wire) });

        // Each value differs from the one before, so each must land.
        for (const auto& depth : depths)
        {
            rig.fromInstrument ({ ccMessage (88 + slot, depth.wire) });
            EXPECT_EQ (knob.getValue(), depth.knob) << "slot " << slot << ", wire " << depth.wire;
        }
    }

    // Indexed by source. Unlike the slots' controllers these do not run in sequence, so they
    // cannot be worked out from a base number.
    const int sourceDepthControllers[] = { 37, 48, 49, 63, 62, 96, 66, 65 };
    for (int source = 0; source < 8; ++source)
    {
        const auto controller = sourceDepthControllers[source];
        auto& knob = this->matrix.getSourceDepthKnob (source);
        this->expectSends ("source depth " + juce::String (source), [&] { setAsUser (knob, 20); },
                           { ccBytes (controller, 83) });

        // 10 on the wire is -53 on the knob. The Wendra follows it; the 2.0 has to stay at the 20
        // set just before.
        rig.fromInstrument ({ ccMessage (controller, 10) });
        // The 2.0 shares CC 37 and 48 with its oscillator banks, so it reads none of them back.
        EXPECT_EQ (knob.getValue(), TypeParam::readsSourceDepths ? -53 : 20) << "controller " << controller;
    }
    this->expectNothingSent ("the instrument's depths");
}

TYPED_TEST (TovinWendraModPage, TheMuteViewTogglesASlotWithTheSwitchNrpnOnTheDevicesChannel)
{
    auto& rig = this->bench;
    auto& page = this->matrix;
    auto& frame = *rig.frame;
    // Any channel but 1 shows that the switch follows the device: channel 5 makes the status byte
    // 0xB0 + 4 = 0xB4. The other controls' messages are not tied to it in this test.
    rig.states.handle->midiChannel = 5;
    frame.setSize (1440, 810);
    // The switch covers the whole column of its slot, the destination box included, so this one
    // point tells which of the two takes the click in each view.
    const auto boxCentre = page.getDestinationBox (3).getBounds().getCentre();
    auto& slotSwitch = page.getSlotSwitch (3);

    EXPECT_TRUE (clickReaches (page, boxCentre, page.getDestinationBox (3)))
        << "ASSIGN: the switch lets clicks through";
    click (frame, Control::mute);
    EXPECT_TRUE (clickReaches (page, boxCentre, slotSwitch));

    // NRPN 32/0 carries the state in its data LSB (CC 38) and the slot in its data MSB (CC 6).
    // Slot 3 switched off ends in 38 = 0, 6 = 3. The data MSB goes last, as in the instrument's
    // own messages.
    const auto switchNrpn = [] (int on) -> std::vector<Bytes> {
        return { { 0xB4, 99, 32 }, { 0xB4, 98, 0 }, { 0xB4, 38, on }, { 0xB4, 6, 3 } };
    };
    this->expectSends (
        "off", [&] { clickOn (slotSwitch); }, switchNrpn (0));
    EXPECT_FALSE (slotSwitch.getToggleState());
    this->expectSends (
        "on", [&] { clickOn (slotSwitch); }, switchNrpn (1));
    EXPECT_TRUE (slotSwitch.getToggleState());

    // The user has just switched the slot on, so the report of off has to change it, and the
    // report of on has to change it back.
    rig.fromInstrument (modNrpn (5, 0, 3, 0));
    EXPECT_FALSE (slotSwitch.getToggleState());
    rig.fromInstrument (modNrpn (5, 0, 3, 1));
    EXPECT_TRUE (slotSwitch.getToggleState());
    this->expectNothingSent ("the instrument's switches");

    click (frame, Control::assign);
    EXPECT_TRUE (clickReaches (page, boxCentre, page.getDestinationBox (3)));
}

TYPED_TEST (TovinWendraModPage, ViewsChangeWhatShowsButNoValueAndSendNothing)
{
    auto& rig = this->bench;
    auto& page = this->matrix;
    auto& frame = *rig.frame;
    // Values away from their defaults, so that a view which reset something would be noticed: a
    // source depth of 12, destination 2 in slot 1 and a depth of 100 - 63 = 37 in slot 2.
    setAsUser (page.getSourceDepthKnob (5), 12);
    rig.fromInstrument ({ ccMessage (110, 2), ccMessage (90, 100) });
    // Despite its name this is a switch message: it turns slot 1 off, which `enableAllSlots` has
    // to undo at the end.
    const auto assign = modNrpn (1, 0, 1, 0);
    rig.fromInstrument (assign);
    rig.markSent();
    rig.frame->takeRouted();
    const auto before = describe (page);

    // The slots' controls and the source depth knobs share the same space, so exactly one of the
    // two sets may be visible in a view.
    const auto showsSlots = [&] (bool slots)
    {
        for (int i = 0; i < 8; ++i)
        {
            for (auto* control :
                 { (juce::Component*) &page.getDestinationBox (i), (juce::Component*) &page.getSlotDepthKnob (i),
                   &sourceSelector (page, i), (juce::Component*) &page.getSlotSwitch (i) })
                EXPECT_EQ (control->isVisible(), slots) << "slot " << i;
            EXPECT_EQ (page.getSourceDepthKnob (i).isVisible(), !slots) << "source " << i;
        }
    };

    showsSlots (true);
    click (frame, Control::depths);
    showsSlots (false);
    click (frame, Control::mute);
    showsSlots (true);
    EXPECT_TRUE (page.isMuteMode());
    // DEPTHS hides the slots but leaves the mute mode as it was; it is ASSIGN that ends it.
    click (frame, Control::depths);
    EXPECT_TRUE (page.isMuteMode()) << "DEPTHS keeps the mute mode";
    click (frame, Control::assign);
    showsSlots (true);
    EXPECT_FALSE (page.isMuteMode());

    EXPECT_EQ (describe (page), before);
    this->expectNothingSent ("views");

    // Turns slot 1 back on in the display alone. It comes after the comparison with `before`,
    // which holds that slot as off.
    page.enableAllSlots();
    EXPECT_TRUE (page.getSlotSwitch (1).getToggleState());
    this->expectNothingSent ("enableAllSlots");
}

TYPED_TEST (TovinWendraModPage, AnErrorShowsForTwoSecondsFromTheLatestReport)
{
    auto& rig = this->bench;
    const auto& overlay = this->matrix.getErrorOverlay();
    // Counted before the first report, since the rig may have timers of its own; the test ends by
    // asking for the same number again.
    const auto runningBefore = rig.clock().countRunningTimers();
    const char* const duplicate = "DUPLICATE MODULATION ASSIGNMENT";
    const char* const invalid = "INVALID MODULATION ASSIGNMENT";

    // The steps build on each other: each advances the clock, then delivers its report, then
    // checks. The invalid report comes at 1600 ms, so the overlay must last until 3600 ms; without
    // a restart it would have gone at 2100 ms. Code 0 is the duplicate and 1 the invalid
    // assignment; another code leaves the text as it is, which is empty once a time-out has
    // cleared it.
    const struct
    {
        const char* what;
        double advanceMs;
        std::vector<juce::MidiMessage> report;
        bool shown;
        const char* text;
    } steps[] = {
        { "idle", 0, {}, false, "MOD ERROR" },
        { "a code of its own keeps the text", 0, modNrpn (1, 1, 5), true, "MOD ERROR" },
        { "duplicate, as the data MSB alone", 100, modNrpn (1, 1, 0), true, duplicate },
        { "1500 ms on", 1500, {}, true, duplicate },
        { "invalid, as the data LSB after an MSB of 0", 0, modNrpn (1, 1, 0, 1), true, invalid },
        { "1999 ms after the second", 1999, {}, true, invalid },
        { "2000 ms after the second", 1, {}, false, "" },
        { "after a time-out another code shows an empty text", 0, modNrpn (1, 1, 9), true, "" },
        { "and goes", 2000, {}, false, "" },
    };

    for (const auto& step : steps)
    {
        rig.clock().advance (step.advanceMs);
        if (!step.report.empty())
            rig.fromInstrument (step.report);
        EXPECT_EQ (overlay.isVisible(), step.shown) << step.what;
        EXPECT_EQ (overlay.getText(), juce::String (step.text)) << step.what;
    }
    EXPECT_EQ (rig.clock().countRunningTimers(), runningBefore) << "the idle overlay's timer stops";
    this->expectNothingSent ("error reports");
}

TYPED_TEST (TovinWendraModPage, ValuesOutsideTheTablesAndRegisteredParametersChangeNothing)
{
    auto& rig = this->bench;
    auto& page = this->matrix;
    // Gives slot 1 a destination and a depth of 27, so that a case which wrongly cleared or
    // clamped a value would alter the description.
    rig.fromInstrument ({ ccMessage (110, 2), ccMessage (89, 90) });
    rig.markSent();
    const auto before = describe (page);
    LogCapture log;

    const auto cat = [] (std::vector<juce::MidiMessage> first, const std::vector<juce::MidiMessage>& second)
    {
        first.insert (first.end(), second.begin(), second.end());
        return first;
    };

    // The cases run in turn on one page and each must leave it as `before`. They sit just past the
    // limits: slots end at 7, and destinations at `noneNumber`, with 127 alone meaning none. In
    // the error report, MSB 1 and LSB 0 make 1 * 128 + 0 = 128, which must not open the overlay as
    // code 0 or 1 would.
    const struct
    {
        const char* what;
        std::vector<juce::MidiMessage> messages;
    } cases[] = {
        { "the destination after the list's last number", { ccMessage (110, TypeParam::noneNumber + 1) } },
        { "destination 126", { ccMessage (110, 126) } },
        { "a switch of slot 8", modNrpn (1, 0, 8, 0) },
        { "a switch of slot 15", modNrpn (1, 0, 15, 1) },
        { "parameter 32/2", modNrpn (1, 2, 1, 0) },
        { "parameter 33/0", modNrpn (1, 0, 1, 0, 33) },
        { "an error report of 128", modNrpn (1, 1, 1, 0) },
        // Slot 0 has no destination here, so the Wendra's CC 101 (its source, again 0) changes nothing.
        { "an RPN completed after CC 101", cat (modNrpn (1, 0, 3, 1), { ccMessage (101, 0), ccMessage (6, 2) }) },
        { "source 8 on the 2.0, whose source controllers mean nothing", { ccMessage (102, 8) } },
        { "source 126 on the 2.0", { ccMessage (103, 126) } },
    };

    for (const auto& c : cases)
    {
        // The Wendra's slot that names no source empties (WendraModPage.APatchThatNamesNoSource...).
        if (TypeParam::readsSourceDepths && juce::String (c.what).startsWith ("source"))
            continue;
        rig.fromInstrument (c.messages);
        EXPECT_EQ (describe (page), before) << c.what;
    }

    // One line for all the cases together: at most one of them is logged under the page's tag, and
    // the rest are dropped silently.
    EXPECT_EQ (log.linesStartingWith (TypeParam::tag),
               juce::StringArray { juce::String (TypeParam::tag) + " NOT VALID NRPN" });
    this->expectNothingSent ("values outside the tables");

    // After the RPN, an NRPN that starts with CC 99 is assembled as ever.
    rig.fromInstrument (modNrpn (1, 0, 1, 0));
    // Slot 1 was on until now, so its going off proves that the unfinished business of the RPN
    // does not swallow the next message.
    EXPECT_FALSE (page.getSlotSwitch (1).getToggleState());
}

TYPED_TEST (TovinWendraModPage, WithoutItsInstrumentThePageStillEditsAndSendsNothing)
{
    auto& rig = this->bench;
    auto& page = this->matrix;
    rig.unplug();
    pumpPendingMessages();
    // Read after the pump, so that messages still on their way at the unplugging are not counted
    // against the edits below.
    const auto received = rig.states.instrument.getReceived().size();

    setAsUser (page.getSlotDepthKnob (4), 30);
    // Outside the mute mode the switch lets clicks through, so the click below would not toggle
    // it.
    page.setMuteMode (true);
    clickOn (page.getSlotSwitch (4));
    choose (page.getDestinationBox (4), "RESO");

    EXPECT_EQ (page.getSlotDepthKnob (4).getValue(), 30);
    EXPECT_FALSE (page.getSlotSwitch (4).getToggleState());
    EXPECT_EQ (shownText (page.getDestinationBox (4)), "RESO");
    // Without a device the switch takes channel 1.
    const auto numberOfReso = TypeParam::noneNumber == 36 ? 11 : 13;
    // The route still gets each edit in the order made: depth 30 as 93 on CC 92, the switch of
    // slot 4 as an NRPN, then RESO on CC 113.
    EXPECT_EQ (rig.frame->takeRouted(), fromPage ({ ccBytes (92, 93),
                                                    { 0xB0, 99, 32 },
                                                    { 0xB0, 98, 0 },
                                                    { 0xB0, 38, 0 },
                                                    { 0xB0, 6, 4 },
                                                    ccBytes (113, numberOfReso) }));
    pumpPendingMessages();
    EXPECT_EQ (rig.states.instrument.getReceived().size(), received);
}

//==============================================================================
TEST (WendraModPage, AChosenSourceGoesOutAloneAndTheSlotFollowsOnlyTheInstrumentsReport)
{
    // A rig of its own and not the typed fixture, which would have given the slots their sources
    // already.
    WendraRig rig;
    auto& page = modPage (*rig.frame);
    auto& source = page.getSourceBox (1);
    auto& box = page.getDestinationBox (1);
    auto& depth = page.getSlotDepthKnob (1);
    rig.frame->takeRouted();

    EXPECT_EQ (shownText (source), "SELECT SRC");
    EXPECT_FALSE (box.isEnabled());
    EXPECT_EQ (box.getNumItems(), 0);
    EXPECT_FALSE (depth.isEnabled());

    // Slot 1's source travels on CC 101 + 1 = 102, with LFO2 as value 1. The choice alone must not
    // fill the destination list; the report below does that.
    choose (source, "LFO2");
    EXPECT_EQ (rig.frame->takeRouted(), fromPage ({ ccBytes (102, 1) }));
    EXPECT_EQ (rig.sent(), std::vector<Bytes> { ccBytes (102, 1) });
    EXPECT_FALSE (box.isEnabled()) << "the slot waits for the instrument";
    EXPECT_EQ (box.getNumItems(), 0);

    // The source comes first because it opens the slot: a destination or depth reported for a slot
    // without one is dropped. Depth 100 reads as 37.
    rig.fromInstrument ({ ccMessage (102, 1), ccMessage (110, 7), ccMessage (89, 100) });
    EXPECT_TRUE (box.isEnabled());
    EXPECT_TRUE (depth.isEnabled());
    EXPECT_EQ (shownText (box), "LFO2 RATE");
    EXPECT_EQ (depth.getValue(), 37);

    // "-" goes out as 127. The source box empties at once, yet the destination and depth stay
    // until the instrument confirms.
    choose (source, "-");
    EXPECT_EQ (rig.frame->takeRouted(), fromPage ({ ccBytes (102, 127) }));
    EXPECT_EQ (rig.sent(), std::vector<Bytes> { ccBytes (102, 127) });
    EXPECT_EQ (shownText (source), "SELECT SRC");
    EXPECT_TRUE (box.isEnabled());
    EXPECT_EQ (shownText (box), "LFO2 RATE");

    // The instrument empties the slot; a depth that follows is dropped.
    rig.fromInstrument ({ ccMessage (102, 127), ccMessage (89, 10) });
    EXPECT_FALSE (box.isEnabled());
    EXPECT_EQ (box.getNumItems(), 0);
    EXPECT_EQ (shownText (box), "2");
    EXPECT_FALSE (depth.isEnabled());
    // The dropped depth of 10 would have shown as -53; 0 is the value of an emptied slot.
    EXPECT_EQ (depth.getValue(), 0);
    EXPECT_EQ (shownText (source), "SELECT SRC");
    EXPECT_TRUE (rig.sent().empty());
    EXPECT_TRUE (rig.frame->takeRouted().empty());
}

TEST (WendraModPage, APatchThatNamesNoSourceEmptiesTheSlotWhateverThePatchBeforeHeld)
{
    WendraRig rig;
    auto& page = modPage (*rig.frame);
    auto& source = page.getSourceBox (1);
    auto& box = page.getDestinationBox (1);
    auto& depth = page.getSlotDepthKnob (1);
    rig.fromInstrument ({ ccMessage (102, 1), ccMessage (110, 7), ccMessage (89, 100) });
    ASSERT_EQ (depth.getValue(), 37);
    rig.frame->takeRouted();

    // Source values past the last source: the slot reads as a page that never heard a source.
    for (const auto value : { 8, 126 })
    {
        // Fills the slot again in each round, so that 126 too is tried on a slot that holds
        // something and not on the one 8 has just emptied.
        rig.fromInstrument ({ ccMessage (102, 1), ccMessage (110, 7), ccMessage (89, 100) });
        // Sources run from 0 to 7, so 8 is the first past the end. The destination and depth after
        // it belong to no source: the knob has to read 0, not 90 - 63 = 27.
        rig.fromInstrument ({ ccMessage (102, value), ccMessage (110, 7), ccMessage (89, 90) });
        EXPECT_EQ (shownText (source), "SELECT SRC") << value;
        EXPECT_FALSE (box.isEnabled()) << value;
        EXPECT_EQ (box.getNumItems(), 0) << value;
        EXPECT_FALSE (depth.isEnabled()) << value;
        EXPECT_EQ (depth.getValue(), 0) << value;
    }
    EXPECT_TRUE (rig.sent().empty());
    EXPECT_TRUE (rig.frame->takeRouted().empty());
}

TEST (TovinWendraModRules, EachSlotOffersOnlyWhatItsSourceMayReach)
{
    // Compared in order, "-" first. On the 2.0 a slot's source is fixed, so slot 2 offers this
    // list without any report.
    const juce::StringArray synth2ModEg { "-",         "RESO",       "MORPH",       "WAVE 1",     "WAVE 2",
                                          "OSC MIX",   "OSC 2 TUNE", "GLOBAL TUNE", "OSCMOD",     "SPREAD",
                                          "LFO1 RATE", "LFO1 SHAPE", "LFO2 RATE",   "LFO2 SHAPE", "FEG DEPTH",
                                          "DISTORT",   "DELAY",      "TIME",        "FEEDBACK",   "LFO1 DEPTH",
                                          "LFO2 DEPTH" };
    const juce::StringArray wendraLfo2 { "-",          "CUTOFF",    "RESO",        "MORPH",       "WAVE 1",
                                         "WAVE 2",     "OSC MIX",   "OSC 1 TUNE",  "OSC 2 TUNE",  "GLOBAL TUNE",
                                         "FM",         "SPREAD",    "GLIDE",       "LFO2 RATE",   "FEG DEPTH",
                                         "FEG ATTACK", "FEG DECAY", "FEG SUSTAIN", "FEG RELEASE", "AEG DEPTH",
                                         "AEG ATTACK", "AEG DECAY", "AEG SUSTAIN", "AEG RELEASE", "MEG DEPTH",
                                         "MEG ATTACK", "MEG DECAY", "MEG SUSTAIN", "MEG RELEASE" };
    {
        TovinSynth2Rig rig;
        auto& page = modPage (*rig.frame);
        EXPECT_EQ (itemsOf (page.getDestinationBox (2)), synth2ModEg) << "MOD-EG";
        EXPECT_EQ (sourceText (page, 2), "MOD-EG");

        const auto lfo1 = itemsOf (page.getDestinationBox (0));
        EXPECT_EQ (sourceText (page, 0), "LFO1");
        // 37 entries in the full list, "-" included, less the three of its own that LFO1 may not
        // reach.
        EXPECT_EQ (lfo1.size(), 34);
        for (const auto* refused : { "LFO1 RATE", "LFO1 SHAPE", "LFO1 DEPTH" })
            EXPECT_FALSE (lfo1.contains (refused)) << refused;
        // Ids are list positions + 1, gaps and all.
        EXPECT_EQ (idOf (page.getDestinationBox (0), "LFO2 RATE"), 15);
        // The id is not the wire number: MEG DEPTH has id 37 but travels as 35, and "-" heads the
        // list though it travels as 36.
        EXPECT_EQ (idOf (page.getDestinationBox (7), "MEG DEPTH"), 37);
    }
    {
        WendraRig rig;
        auto& page = modPage (*rig.frame);
        rig.fromInstrument ({ ccMessage (102, 1) });
        EXPECT_EQ (itemsOf (page.getDestinationBox (1)), wendraLfo2) << "LFO2";

        // Slot 3 gets each source in turn through CC 104, so its list has to be rebuilt at every
        // change, adding FEEDBACK as well as taking it away.
        const struct
        {
            int source;
            bool feedback;
        } feedbackRows[] = { { 0, true },  { 1, false }, { 2, false }, { 3, false },
                             { 4, false }, { 5, true },  { 6, true },  { 7, true } };
        for (const auto& row : feedbackRows)
        {
            rig.fromInstrument ({ ccMessage (104, row.source) });
            EXPECT_EQ (itemsOf (page.getDestinationBox (3)).contains ("FEEDBACK"), row.feedback)
                << "source " << row.source;
            // Id 38 is the last place in the Wendra's list, though FEEDBACK travels as 31; `idOf`
            // gives 0 when the entry is missing.
            EXPECT_EQ (idOf (page.getDestinationBox (3), "FEEDBACK"), row.feedback ? 38 : 0);
        }
        EXPECT_EQ (itemsOf (page.getDestinationBox (7)).size(), 0) << "a slot without a source offers nothing";
    }
}

TEST (TovinWendraModLayout, SlotsSitInColumnsOfOneBandOrInTwoBandsOnASmallScreen)
{
    TovinSynth2Rig rig;
    WendraRig wendraRig;
    auto& page = modPage (*rig.frame);
    auto& wendra = modPage (*wendraRig.frame);
    // Edge width and corner radius come from a shared helper and enter the rectangles below: the 2
    // is the gap above the boxes, the 6 the margin at both sides. They are set before any
    // setBounds so that the layout uses them.
    TovinAppLayoutHelper::getInstance()->setEdgeWidth (2.0f);
    // The columns keep the corner radius clear of the band's ends, clear of its rounded corners.
    TovinAppLayoutHelper::getInstance()->setCornerRadius (6.0f);

    // The expected places of one slot's controls. `source` holds for the 2.0's selector and the
    // Wendra's box alike, and `slotSwitch` also for the source depth knob, which takes the same
    // place in the DEPTHS view.
    struct Slot
    {
        int slot;
        juce::Rectangle<int> box, knob, source, slotSwitch;
    };
    // The error view lies over the bands the slots take, and no further.
    const auto check = [&] (int width, int height, const std::vector<Slot>& slots, juce::Rectangle<int> errorView)
    {
        // The bounds go from one size to another, so each call lays both pages out afresh.
        page.setBounds (0, 0, width, height);
        wendra.setBounds (0, 0, width, height);
        for (const auto& s : slots)
        {
            EXPECT_EQ (wendra.getSourceBox (s.slot).getBounds(), s.source) << width << ", slot " << s.slot;
            EXPECT_EQ (page.getDestinationBox (s.slot).getBounds(), s.box) << width << ", slot " << s.slot;
            EXPECT_EQ (page.getSlotDepthKnob (s.slot).getBounds(), s.knob) << width << ", slot " << s.slot;
            EXPECT_EQ (page.getSourceSelector (s.slot).getBounds(), s.source) << width << ", slot " << s.slot;
            EXPECT_EQ (page.getSlotSwitch (s.slot).getBounds(), s.slotSwitch) << width << ", slot " << s.slot;
            EXPECT_EQ (page.getSourceDepthKnob (s.slot).getBounds(), s.slotSwitch) << width << ", slot " << s.slot;
        }
        EXPECT_EQ (page.getErrorOverlay().getBounds(), errorView) << width;
    };

    // Unit h / 4 = 50: rows at 55 and 145, the knob between them; columns over 6 to 800 - 6.
    check (800, 200,
           { { 0, { 6, 2, 98, 53 }, { 6, 55, 98, 90 }, { 6, 145, 98, 53 }, { 6, 0, 98, 200 } },
             { 7, { 696, 2, 98, 53 }, { 696, 55, 98, 90 }, { 696, 145, 98, 53 }, { 696, 0, 98, 200 } } },
           { 0, 0, 800, 200 });
    // The last column ends 6 before the page's edge whatever the rounding.
    check (803, 200, { { 7, { 698, 2, 99, 53 }, { 698, 55, 99, 90 }, { 698, 145, 99, 53 }, { 698, 0, 99, 200 } } },
           { 0, 0, 803, 200 });

    // Must outlive the check below, as the small layout holds while this object exists. Four
    // columns share 400 - 12 = 388, so each is 97 wide; slot 5 is the second column of the second
    // band, at x = 6 + 97 = 103 and y = 120.
    SmallScreen small;
    // Unit h / 10 = 30: bands of 120 from 0 and 120, rows at 33/87 and 153/207; the last 60 stay empty.
    check (400, 300,
           { { 0, { 6, 2, 97, 31 }, { 6, 33, 97, 54 }, { 6, 87, 97, 31 }, { 6, 0, 97, 120 } },
             { 3, { 297, 2, 97, 31 }, { 297, 33, 97, 54 }, { 297, 87, 97, 31 }, { 297, 0, 97, 120 } },
             { 5, { 103, 122, 97, 31 }, { 103, 153, 97, 54 }, { 103, 207, 97, 31 }, { 103, 120, 97, 120 } } },
           { 0, 0, 400, 240 });
}
