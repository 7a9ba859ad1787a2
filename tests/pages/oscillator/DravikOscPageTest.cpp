// The Dravik 8 and Dravik 5S oscillator pages in their frames over simulated instruments: the
// bytes every control sends, the model captions and pictures, what the instrument's values show
// (and that nothing goes back), the 5S page's own NRPN table and the Dravik 8's firmware gate.

#include "pages/oscillator/DravikOscPages.h"
#include "pages/sound/SoundPageRig.h"
#include "support/gui/ControlGestures.h"

using namespace SoundPageTest;
using PageRole = ZelkaDravikFrameTables::Role;

namespace
{
using DravikControls = DravikModelOscPage::Controls;

// The order is A1, B1, A2, B2, so indexes 0 and 1 belong to oscillator 1 and indexes 2 and 3 to
// oscillator 2. The tests index the result by these positions, so a change of order breaks them.
juce::StringArray captionsOf (const DravikControls& c)
{
    return { c.a1.nameLabel.getText(), c.b1.nameLabel.getText(), c.a2.nameLabel.getText(), c.b2.nameLabel.getText() };
}

/** Runs the check on the pages of both models. */
template <typename Check>
void onBothModels (Check check)
{
    // Each model gets a rig of its own, so nothing one model's run leaves behind reaches the
    // other. The checks tell the models apart by the id: 26 is the 5S, 25 the Dravik 8.
    for (const auto modelId : { 25, 26 })
    {
        SCOPED_TRACE (modelId);
        SoundPageRig rig (modelId);
        check (rig, rig.page<DravikModelOscPage> (PageRole::osc));
    }
}
} // namespace

TEST (DravikOscPage, EveryControlSendsItsControllerOrNrpn)
{
    onBothModels (
        [] (SoundPageRig& rig, DravikModelOscPage& page)
        {
            // The one flag on which the expectations split: the fine tune range and step, and
            // whether there is a Free switch at all.
            const auto fiveS = rig.modelId == 26;
            auto& c = page.getControls();
            // The control is held by reference, so the table has to be built from the live page
            // inside this lambda and must not outlive the rig.
            struct Edit
            {
                const char* what;
                juce::Slider& control;
                double value;
                std::vector<Bytes> sent;
            };
            // The rows run in order on the same page, and a JUCE slider notifies only when its
            // value changes, so a row that repeated its knob's current value would send nothing.
            // Fine tune shows the split between the models: +50 goes out as 50 + 63 = 113 on the
            // 5S, but as 94 in the coarser steps of the 8. At -100 the 5S knob stops at its end of
            // -49 and sends 14, while the 8 reaches 0.
            const Edit edits[] {
                { "Mix -63", c.mix, -63, { ccBytes (18, 0) } },
                { "Mix 0", c.mix, 0, { ccBytes (18, 63) } },
                { "Mix +64", c.mix, 64, { ccBytes (18, 127) } },
                { "Tune1 centre after -24", c.tune1, 0, { ccBytes (14, 0) } },
                { "Tune1 centre", c.tune1, 24, { ccBytes (14, 62) } },
                { "Tune2", c.tune2, 48, { ccBytes (30, 124) } },
                { "Fine1 +50", c.fine1, 50, { ccBytes (15, fiveS ? 113 : 94) } },
                { "Fine2 low end", c.fine2, -100, { ccBytes (31, fiveS ? 14 : 0) } },
                { "A1", c.a1, 9, { ccBytes (16, 9) } },
                { "B1", c.b1, 10, { ccBytes (19, 10) } },
                { "A2", c.a2, 11, { ccBytes (17, 11) } },
                { "B2", c.b2, 12, { ccBytes (20, 12) } },
                { "Algorithm1", c.model1, 5, { ccBytes (62, 5) } },
                { "Drift", c.drift, 5, nrpnBytes (36, 0, 5) },
            };
            for (const auto& edit : edits)
            {
                SCOPED_TRACE (edit.what);
                setAsUser (edit.control, edit.value);
                // Each row expects its own messages alone, so this also catches an edit that sends
                // twice or moves another control that sends.
                EXPECT_EQ (rig.sent(), edit.sent);
            }

            // The 8's fine knob shows where the instrument's step puts it.
            EXPECT_EQ (c.fine1.getValue(), fiveS ? 50.0 : 49.0);
            // Parameter 1 of the picture is B, so this is the 10 that the B1 row set: the knob has
            // to update the picture as well as send.
            EXPECT_EQ (c.wave1.getWaveDisplay().getParameter (1), 10);

            // The 5S page has no Free button and its pointer is null, so the click must stay
            // behind this check.
            if (!fiveS)
            {
                // JUCE's triggerClick() posts the click instead of running it at once, so the
                // message queue has to run before the bytes can be compared.
                c.freeMode->triggerClick();
                EXPECT_EQ (rig.sent(), nrpnBytes (36, 9, 1));
            }
            EXPECT_EQ (c.freeMode == nullptr, fiveS);
        });
}

TEST (DravikOscPage, AModelChoiceSendsItsNumberCaptionsItsParametersAndDrawsItsShape)
{
    onBothModels (
        [] (SoundPageRig& rig, DravikModelOscPage& page)
        {
            auto& c = page.getControls();
            // Read before any choice is made, so that the changed captions further down are known
            // to come from the model choice.
            EXPECT_EQ (captionsOf (c), (juce::StringArray { "A1 Shape", "B1 Spread", "A2 Shape", "B2 Spread" }));

            setAsUser (c.model2, 22);
            EXPECT_EQ (rig.sent(), (std::vector<Bytes> { ccBytes (63, 22) }));
            EXPECT_EQ (c.model2.getValueLabel().getText(), "Metal Tri");
            // A caption is the slot's name followed by the model's own parameter name; model 22
            // calls its two Sync and Carrier. Choosing a model for oscillator 2 has to reach the
            // captions of A2 and B2.
            EXPECT_EQ (captionsOf (c)[2], "A2 Sync");
            EXPECT_EQ (captionsOf (c)[3], "B2 Carrier");
            EXPECT_EQ (c.wave2.getWaveDisplay().getShapeNumber(), 22);
            // Mode 1 goes with the Dravik models here, whereas a Zelka wavetable is drawn in mode
            // 0.
            EXPECT_EQ (c.wave2.getWaveDisplay().getMode(), 1);

            // Dragging the picture sends parameter A once and moves its knob without a second message.
            setAsUser (c.wave1, 100);
            // The picture and the A1 knob stand for the same parameter. If moving the knob
            // notified its listeners again, the list would hold a second copy of this message.
            EXPECT_EQ (rig.sent(), (std::vector<Bytes> { ccBytes (16, 100) }));
            EXPECT_EQ (c.a1.getValue(), 100.0);
        });
}

TEST (DravikOscPage, TheInstrumentsValuesShowAndNothingGoesBack)
{
    onBothModels (
        [] (SoundPageRig& rig, DravikModelOscPage& page)
        {
            const auto fiveS = rig.modelId == 26;
            auto& c = page.getControls();
            auto messages = rig.instrumentNrpn (36, 0, 20);
            // Only the first element spells out std::pair; the type of the whole list is deduced
            // from it, which is what lets the other rows be plain braces.
            for (const auto& [number, value] : { std::pair { 62, 39 },
                                                 { 18, 0 },
                                                 { 14, 65 },
                                                 { 30, 61 },
                                                 { 15, 63 },
                                                 { 31, 127 },
                                                 { 17, 33 },
                                                 { 20, 44 },
                                                 { 63, 12 } })
                messages.push_back (rig.controller (number, value));
            // Free exists on the 8 only, so its NRPN is added for that model alone.
            if (!fiveS)
                for (const auto& m : rig.instrumentNrpn (36, 9, 1))
                    messages.push_back (m);

            // Everything arrives before the first check, so the values below also show that no
            // message undoes what another one set.
            rig.receive (messages);

            EXPECT_EQ (c.drift.getValue(), 20.0);
            EXPECT_EQ (c.model1.getValueLabel().getText(), "Filt Noise");
            EXPECT_EQ (captionsOf (c)[0], "A1 Cutoff");
            EXPECT_EQ (captionsOf (c)[1], "B1 Morph");
            // Controller 62 carries the model number unchanged, so one incoming 39 has to set the
            // name, both captions and the picture.
            EXPECT_EQ (c.wave1.getWaveDisplay().getShapeNumber(), 39);
            EXPECT_EQ (c.mix.getValue(), -63.0);
            // Tune steps own bands of controller values: 65 is the last value of the centre step
            // 24, and 61 on the next line still belongs to step 23.
            EXPECT_EQ (c.tune1.getValue(), 24.0);
            EXPECT_EQ (c.tune2.getValue(), 23.0);
            EXPECT_EQ (c.fine1.getValue(), 0.0);
            // The two ends are reached from different numbers: 127 reads as 101 on the 8 and as
            // 127 - 63 = 64 on the 5S.
            EXPECT_EQ (c.fine2.getValue(), fiveS ? 50.0 : 100.0); // past the end, held at it
            EXPECT_EQ (c.a2.getValue(), 33.0);
            // The picture counts A as parameter 0 and B as parameter 1, so 33 comes from
            // controller 17 and 44 from controller 20.
            EXPECT_EQ (c.wave2.getWaveDisplay().getParameter (0), 33);
            EXPECT_EQ (c.wave2.getWaveDisplay().getParameter (1), 44);
            EXPECT_EQ (c.model2.getValueLabel().getText(), "H-Sync Tri");
            if (!fiveS)
            {
                EXPECT_TRUE (c.freeMode->getToggleState());
            }

            // Showing a received value must not count as an edit, or the page would answer the
            // instrument with its own values.
            EXPECT_TRUE (rig.sent().empty());
        });
}

TEST (DravikOscPage, TheFiveSDriftTakesOnlyNrpnValuesBelow128)
{
    SoundPageRig rig (26);
    auto& c = rig.page<DravikModelOscPage> (PageRole::osc).getControls();
    rig.receive (rig.instrumentNrpn (36, 0, 20));
    EXPECT_EQ (c.drift.getValue(), 20.0);
    // As a 14-bit value 200 is 1 * 128 + 72. A page that read the low seven bits alone would jump
    // to 72 here, so the knob staying at 20 shows that the whole value is checked.
    rig.receive (rig.instrumentNrpn (36, 0, 200));
    EXPECT_EQ (c.drift.getValue(), 20.0);
    EXPECT_TRUE (rig.sent().empty());
}

TEST (DravikOscPage, TheFiveSPagesOwnTableConvertsItsFiftyTwoPageParameters)
{
    SoundPageRig rig (26);
    auto& page = rig.page<Dravik5SOscSection> (PageRole::osc);

    // One row covers the ids first to last that share an NRPN number. With dataMsbSteps the data
    // MSB counts up along with the id: in the row 155 to 162, which starts at 3, id 157 gives 3 +
    // 2 = 5.
    struct Range
    {
        int first, last, msb, lsb;
        bool lsbSteps;
        int dataMsb;
        bool dataMsbSteps;
    };
    const Range ranges[] {
        { 128, 134, 34, 1, false, 0, true },  { 135, 141, 34, 2, false, 0, true },
        { 142, 148, 34, 3, false, 0, true },  { 149, 149, 34, 0, false, 0, false },
        { 151, 151, 36, 0, false, 0, false }, { 152, 152, 36, 2, false, 0, false },
        { 153, 153, 36, 1, false, 0, false }, { 154, 154, 36, 1, false, 1, false },
        { 155, 162, 32, 12, false, 3, true }, { 163, 166, 32, 13, false, 0, true },
        { 171, 171, 35, 0, false, 0, false }, { 176, 176, 36, 6, false, 0, false },
        { 179, 179, 36, 5, false, 0, false }, { 182, 182, 36, 3, false, 0, false },
        { 185, 188, 35, 1, false, 0, true },  { 189, 189, 36, 7, false, 0, false },
    };
    // The status byte counts channels from 0 and the group counts them from 1, hence the + 1.
    const auto groupOf = [] (int channelBits, int msb, int lsb, int dataMsb, int dataLsb) {
        return ZelkaDravikFrameTables::NrpnGroup { channelBits + 1, { msb, lsb, dataMsb, dataLsb } };
    };
    // The id takes the place of the controller number but runs up to 255, beyond the 127 a MIDI
    // data byte can hold. Such a message is therefore input for the conversion and not something
    // that could go out as it is.
    const auto convert = [&page] (int id, int value, int channelBits = 0)
    {
        const juce::uint8 message[] { (juce::uint8) (0xB0 | channelBits), (juce::uint8) id, (juce::uint8) value };
        return page.pseudoControllerToNrpn (message);
    };

    int converted = 0;
    for (const auto& r : ranges)
        for (int id = r.first; id <= r.last; ++id, ++converted)
        {
            // Channel bits 3 must come back as channel 4, which shows that the channel is taken
            // from the message. A failed conversion ends the test, since the group would then
            // still hold an earlier result.
            ASSERT_TRUE (convert (id, 5, 3)) << id;
            EXPECT_EQ (page.getNrpnGroup(), groupOf (3, r.msb, r.lsb + (r.lsbSteps ? id - r.first : 0),
                                                     r.dataMsb + (r.dataMsbSteps ? id - r.first : 0), 5))
                << id;
        }

    // The two rules that read the value: 33/4..7 splits it, 32/0 mutes a slot.
    for (int id = 167; id <= 170; ++id, ++converted)
    {
        // The LSB follows from the id: 167 gives 4 and 170 gives 7. The full 7-bit value 0x7F
        // lands whole in the data LSB.
        ASSERT_TRUE (convert (id, 0x7F)) << id;
        EXPECT_EQ (page.getNrpnGroup(), groupOf (0, 33, id - 163, 0, 0x7F)) << id;
    }
    // 0x45 and 0x05 differ only in bit 0x40. The low bits pick data MSB 5 both times, while the
    // bit being set gives data LSB 0 and its absence gives 127.
    ASSERT_TRUE (convert (177, 0x45));
    EXPECT_EQ (page.getNrpnGroup(), groupOf (0, 32, 0, 5, 0));
    ASSERT_TRUE (convert (177, 0x05));
    EXPECT_EQ (page.getNrpnGroup(), groupOf (0, 32, 0, 5, 127));
    // Id 177 was converted twice but is one page parameter, so it counts once.
    ++converted;
    EXPECT_EQ (converted, 52);

    // Puts a known group in place for the loop below: 160 lies 5 above 155, so the data MSB is 3 +
    // 5 = 8.
    EXPECT_TRUE (convert (160, 5));
    EXPECT_EQ (page.getNrpnGroup(), groupOf (0, 32, 12, 8, 5));

    // Ids without a conversion leave the group as it was.
    for (const auto id : { 0, 127, 150, 172, 173, 174, 175, 178, 180, 181, 183, 184, 190, 194, 197, 255 })
    {
        // Both halves matter: the false result says there is nothing to send, and the unchanged
        // group shows that a refused id does not leave a half-written one.
        EXPECT_FALSE (convert (id, 9)) << id;
        EXPECT_EQ (page.getNrpnGroup(), groupOf (0, 32, 12, 8, 5)) << id;
    }
}

TEST (DravikOscPage, FreeFollowsTheFirmwareOfTheDravik8)
{
    SoundPageRig rig (25);
    auto& c = rig.page<DravikModelOscPage> (PageRole::osc).getControls();

    // The simulated Dravik 8 runs 1.12.
    EXPECT_FALSE (c.freeMode->isVisible());

    // The order goes up, down and up again, so the switch has to hide as well as appear when the
    // version changes on a page that is already open.
    const std::pair<const char*, bool> versions[] {
        { "2.0", true }, { "1.8", false }, { "2.10", true }, { "3.1", true }
    };
    for (const auto& [version, shown] : versions)
    {
        rig.setVersion (version);
        EXPECT_EQ (c.freeMode->isVisible(), shown) << version;
    }
    // Showing or hiding the switch must not change its setting on the instrument.
    EXPECT_TRUE (rig.sent().empty());
}
