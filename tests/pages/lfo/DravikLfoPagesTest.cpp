// The LFO pages of the Dravik 8, Dravik 5S and Zelka 5S in their frames: each LFO's controllers
// and sync bit, the mode selector's values and bands, the rate knob's division texts and the
// frame's CC 52 going out before the rate only when the knob crosses halves, and the layouts.

#include "editor/colours/AppColourIds.h"
#include "pages/envelopes/EnvelopeLfoRig.h"
#include "pages/envelopes/PanelStyle.h"
#include "support/gui/SmallScreen.h"

using namespace EnvelopeLfoTest;

namespace
{
using Bounds = juce::Rectangle<int>;

struct LfoPageCase
{
    const char* name;
    int modelId, lfo;
    // Checks the concrete class, because the rig hands the page over as its base, DravikLfoPage.
    bool (*isClass) (const juce::Component*);
    const char* title;
    int rate, depth, shape, mode;
    int syncBit; // its value in CC 52
};

// The sync bits are 1, 2 and 4 for LFOs 1 to 3, all packed into CC 52. LFO 3 is shown by the LFO 2
// class, so its row proves that the controllers follow the LFO number and not the class.
const LfoPageCase lfoPages[] = {
    { "DravikLfo1Section", 25, 1, isA<DravikLfo1Section>, "LFO-1", 36, 37, 39, 56, 1 },
    { "DravikLfo2Section", 25, 2, isA<DravikLfo2Section>, "LFO-2", 47, 48, 50, 57, 2 },
    { "DravikLfo2Section as LFO 3", 25, 3, isA<DravikLfo2Section>, "LFO-3", 3, 13, 21, 54, 4 },
    { "Dravik5SLfo1Section", 26, 1, isA<Dravik5SLfo1Section>, "LFO-1", 36, 37, 39, 56, 1 },
    { "Dravik5SLfo2Section", 26, 2, isA<Dravik5SLfo2Section>, "LFO-2", 47, 48, 50, 57, 2 },
    { "Zelka5SLfo1Section", 27, 1, isA<Zelka5SLfo1Section>, "LFO-1", 36, 37, 39, 56, 1 },
    { "Zelka5SLfo2Section", 27, 2, isA<Zelka5SLfo2Section>, "LFO-2", 47, 48, 50, 57, 2 },
};
} // namespace

TEST (DravikLfoPages, EachLfoSendsItsControllersAndAsksTheFrameForItsSyncBit)
{
    for (const auto& c : lfoPages)
    {
        SCOPED_TRACE (c.name);
        EnvelopeLfoPageRig rig (c.modelId);
        auto& page = rig.lfo<DravikLfoPage> (c.lfo);
        EXPECT_TRUE (c.isClass (&page));
        EXPECT_EQ (page.getTitle().getText(), c.title);

        // A JUCE combo box notifies only when the selection changes, so the ids end on 1, whose
        // value 0 then counts as a change. The synchronous notification gets each message out
        // before takeSent reads it.
        for (const auto& [id, value] : { std::pair { 2, 42 }, std::pair { 3, 84 }, std::pair { 1, 0 } })
            page.getModeBox().setSelectedId (id, juce::sendNotificationSync);
        EXPECT_EQ (rig.takeSent(), (Sent { ccHex (c.mode, 42), ccHex (c.mode, 84), ccHex (c.mode, 0) }));

        // The page starts free with its knob on the synced side: the first move sets the bit.
        struct Move
        {
            int to;
            Sent sent;
            const char* caption;
            const char* text;
        };
        // One page makes these moves in turn, so each row depends on where the last one left the
        // knob. Positions 0 to 127 are synced and send 127 - position (116 sends 11); 128 to 255
        // are free and send position - 128 (129 sends 1). From 127 to 116 no CC 52 goes out, as
        // both lie in the synced half.
        const Move moves[] = {
            { 1, { ccHex (52, c.syncBit), ccHex (c.rate, 126) }, "Clock-Div", "1/64" },
            { 127, { ccHex (c.rate, 0) }, "Clock-Div", "4 Bars" },
            { 116, { ccHex (c.rate, 11) }, "Clock-Div", "2 bars" },
            { 128, { ccHex (52, 0), ccHex (c.rate, 0) }, "Rate", "0" },
            { 129, { ccHex (c.rate, 1) }, "Rate", "1" },
            { 255, { ccHex (c.rate, 127) }, "Rate", "127" },
            { 0, { ccHex (52, c.syncBit), ccHex (c.rate, 127) }, "Clock-Div", "1/64" },
        };
        for (const auto& m : moves)
        {
            EnvelopeLfoPageRig::turn (page.getRateKnob(), m.to);
            EXPECT_EQ (rig.takeSent(), m.sent) << m.to;
            EXPECT_EQ (page.getRateKnob().nameLabel.getText(), m.caption) << m.to;
            EXPECT_EQ (shownRate (page), m.text) << m.to;
        }
        // The last move ended at position 0, in the synced half, so the frame holds this LFO's bit
        // and no other.
        EXPECT_EQ (rig.frame->getLfoModeBits(), c.syncBit);

        // Depth is sent as the shown value plus 63, so the ends give 0 and 127; shape is sent as
        // it stands.
        EnvelopeLfoPageRig::turn (page.getDepthKnob(), -63);
        EnvelopeLfoPageRig::turn (page.getDepthKnob(), 64);
        EnvelopeLfoPageRig::turn (page.getShapeKnob(), 17);
        EXPECT_EQ (rig.takeSent(), (Sent { ccHex (c.depth, 0), ccHex (c.depth, 127), ccHex (c.shape, 17) }));
    }
}

TEST (DravikLfoPages, ReportsMoveTheControlsByBandAndBitAndSendNothing)
{
    for (const auto& c : lfoPages)
    {
        SCOPED_TRACE (c.name);
        EnvelopeLfoPageRig rig (c.modelId);
        auto& page = rig.lfo<DravikLfoPage> (c.lfo);

        // Values on both sides of each band's edge: up to 41 is Retrig, 42 to 83 Free, from 84
        // Single. The closing 0 shows that the box also moves back.
        for (const auto& [value, text] :
             { std::pair { 41, "Retrig" }, std::pair { 42, "Free" }, std::pair { 83, "Free" },
               std::pair { 84, "Single" }, std::pair { 0, "Retrig" } })
        {
            EnvelopeLfoPageRig::report (page, c.mode, value);
            EXPECT_EQ (page.getModeBox().getText(), text) << value;
        }

        // CC 52 carries every LFO's bit; the rate is placed by this LFO's (0 before any rate).
        const auto others = 7 & ~c.syncBit;
        struct Report
        {
            int controller, value, position;
            const char* text;
        };
        // The page keeps the last rate while sync changes. Rate 5 sits at 127 - 5 = 122 when
        // synced; with only the other bits set (5 for LFO 2, as 7 & ~2) it moves to 128 + 5 = 133.
        // Rate 10 is 138 when free and 117 once 7 sets every bit.
        const Report reports[] = {
            { 52, c.syncBit, 127, "4 Bars" }, { c.rate, 5, 122, "4 Bars" }, { 52, others, 133, "5" },
            { c.rate, 10, 138, "10" },        { 52, 7, 117, "2 bars" },     { c.rate, 127, 0, "1/64" },
        };
        for (const auto& r : reports)
        {
            EnvelopeLfoPageRig::report (page, r.controller, r.value);
            EXPECT_EQ (page.getRateKnob().getValue(), r.position) << r.controller << " " << r.value;
            EXPECT_EQ (shownRate (page), r.text) << r.position;
        }
        EXPECT_EQ (page.getRateKnob().nameLabel.getText(), "Clock-Div");

        for (const auto& [value, shown] : { std::pair { 0, -63 }, std::pair { 63, 0 }, std::pair { 127, 64 } })
        {
            EnvelopeLfoPageRig::report (page, c.depth, value);
            EXPECT_EQ (page.getDepthKnob().getValue(), shown);
        }
        EnvelopeLfoPageRig::report (page, c.shape, 100);
        EXPECT_EQ (page.getShapeKnob().getValue(), 100.0);
        EXPECT_EQ (page.getShapeKnob().getWaveDisplay().getParameter (0), 100);
        // Nothing was taken from this rig before, so this covers every report above.
        EXPECT_TRUE (rig.takeSent().empty());

        // The instrument set the bit: the next move tells it once more.
        EnvelopeLfoPageRig::turn (page.getRateKnob(), 10);
        // The knob went from 0 to 10 within the synced half, yet CC 52 comes first. It carries
        // this LFO's bit alone: the 7 reported to the page did not bring in the others.
        EXPECT_EQ (rig.takeSent(), (Sent { ccHex (52, c.syncBit), ccHex (c.rate, 117) }));
    }
}

TEST (DravikLfoPages, LayoutsPlaceTheControlsOnTheirGrids)
{
    const auto placesOf = [] (DravikLfoPage& page)
    {
        return std::vector<Bounds> { page.getTitle().getBounds(), page.getModeBox().getBounds(),
                                     page.getShapeKnob().getBounds(), page.getRateKnob().getBounds(),
                                     page.getDepthKnob().getBounds() };
    };

    for (const auto& c : lfoPages)
    {
        SCOPED_TRACE (c.name);
        EnvelopeLfoPageRig rig (c.modelId);
        auto& page = rig.lfo<DravikLfoPage> (c.lfo);

        // 16 x 6, 40 pixels a unit.
        page.setBounds (0, 0, 640, 240);
        // In units, the rate knob at 0, 120 and 320 by 120 is column 0, row 3, eight wide and
        // three high.
        EXPECT_EQ (placesOf (page), (std::vector<Bounds> { { 0, 0, 160, 40 },
                                                           { 0, 40, 200, 40 },
                                                           { 280, 0, 320, 120 },
                                                           { 0, 120, 320, 120 },
                                                           { 320, 120, 320, 120 } }));
        auto& look = PanelStyle::familyLookOf (c.modelId);
        EXPECT_EQ (page.getTitle().getFont(), look.getLabelFont (page.getTitle()));

        // 16 x 12 on the Dravik 8, 16 x 18 on the 5S models, 20 pixels a unit.
        SmallScreen small;
        const auto fiveS = c.modelId != 25;
        // Must follow the making of the SmallScreen, because the compact places are expected from
        // the layout this change of size sets off.
        page.setBounds (0, 0, 320, fiveS ? 360 : 240);
        // The taller 5S page moves the mode box and shape knob down two units, but rate and depth
        // three: the rate knob goes from 100 to 160.
        const auto down = fiveS ? 40 : 0, downKnobs = fiveS ? 60 : 0;
        EXPECT_EQ (placesOf (page), (std::vector<Bounds> { { 0, 0, 320, 80 },
                                                           { 20, 120 + down, 60, 80 },
                                                           { 80, 80 + down, 80, 140 },
                                                           { 160, 100 + downKnobs, 80, 120 },
                                                           { 240, 100 + downKnobs, 80, 120 } }));
        EXPECT_EQ (page.getTitle().getFont().getHeight(), 20.0f);
        EXPECT_EQ (page.getTitle().findColour (juce::Label::outlineColourId),
                   AppColourIds::find (page.getLookAndFeel(), AppColourIds::frameLineColourId));
    }
}
