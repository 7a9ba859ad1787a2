// The Zelka 8's LFO pages in their frame: the rate knob over its sync halves (and LFO 2's
// frequency ratios), reports in either order, the mode LEDs, depth and shape, the firmware gate
// on the device tree's version, the layouts, and the page leaving the tree it listens to.

#include "pages/envelopes/EnvelopeLfoRig.h"
#include "support/gui/ControlGestures.h"
#include "support/gui/SmallScreen.h"

using namespace EnvelopeLfoTest;

namespace
{
using Bounds = juce::Rectangle<int>;

juce::String rateCaption (ZelkaDravikLfoPage& page) { return page.getRateKnob().nameLabel.getText(); }

// JUCE calls the tree's listeners inside setProperty, so they have reacted when this returns.
// Discovery must already be a child: a missing name gives an invalid tree, and the write would
// reach nobody.
void setVersion (EnvelopeLfoPageRig& rig, const juce::String& version)
{
    // As the device writes the instrument's version reply.
    rig.device->getState().getChildWithName ("Discovery").setProperty ("Version", version, nullptr);
}
} // namespace

TEST (ZelkaLfoPages, TheRateKnobSendsTheSyncControllerOnlyWhenItCrossesHalves)
{
    struct Move
    {
        int lfo;
        std::vector<int> before; // earlier moves, whatever they sent
        int to;
        Sent sent;
        const char* caption;
        const char* text;
    };

    // Synced positions 0 to 127 send 127 - position (125 sends 2), free ones send position - 128
    // (200 sends 72). The sync controller, CC 54 for LFO 2 and CC 52 for LFO 1, goes first. On LFO
    // 2, rate values from 64 up are frequency ratios in both halves, so 63 and 192 both send 64
    // and read f/128; LFO 1 has none, and its 255 reads 127.
    const Move moves[] = {
        { 2, { 130 }, 125, { ccHex (54, 127), ccHex (47, 2) }, "Clock-Div", "4 Bar" },
        { 2, { 130, 125 }, 124, { ccHex (47, 3) }, "Clock-Div", "4 Bar" },
        { 2, { 127 }, 128, { ccHex (54, 0), ccHex (47, 0) }, "Rate", "0" },
        { 2, { 64 }, 63, { ccHex (47, 64) }, "Freq-Div", "f/128" },
        { 2, { 191 }, 192, { ccHex (47, 64) }, "Freq-Div", "f/128" },
        { 2, {}, 1, { ccHex (54, 127), ccHex (47, 126) }, "Freq-Div", "f*2.5" }, // starts as not synced
        { 2, { 160 }, 200, { ccHex (47, 72) }, "Freq-Div", "f/32" },
        { 1, { 127 }, 128, { ccHex (52, 0), ccHex (36, 0) }, "Rate", "0" },
        { 1, { 128 }, 127, { ccHex (52, 127), ccHex (36, 0) }, "Clock-Div", "4 Bar" },
        { 1, {}, 1, { ccHex (52, 127), ccHex (36, 126) }, "Clock-Div", "1/64" },
        { 1, { 200 }, 255, { ccHex (36, 127) }, "Rate", "127" },
    };

    for (const auto& m : moves)
    {
        // A fresh rig for every row, so no sync state carries over from the row before.
        EnvelopeLfoPageRig rig (24);
        auto& page = rig.lfo (m.lfo);
        for (const auto position : m.before)
            EnvelopeLfoPageRig::turn (page.getRateKnob(), position);
        // Drops what the earlier moves sent, leaving only the last move's messages to compare.
        rig.takeSent();

        EnvelopeLfoPageRig::turn (page.getRateKnob(), m.to);
        EXPECT_EQ (rig.takeSent(), m.sent) << "LFO " << m.lfo << " to " << m.to;
        EXPECT_EQ (rateCaption (page), m.caption) << m.to;
        EXPECT_EQ (shownRate (page), m.text) << m.to;
    }
}

TEST (ZelkaLfoPages, RateAndSyncReportsPlaceTheKnobInEitherOrderAndSendNothing)
{
    struct Report
    {
        int controller, value;
        int position;
        const char* text;
    };
    struct Sequence
    {
        int lfo;
        std::vector<Report> reports;
    };

    // Each report places the knob from the two values known so far, starting from rate 0 and no
    // sync. Rate 10 is 128 + 10 = 138 when free and 127 - 10 = 117 when synced. A sync value of 64
    // still reads as not synced. Rate 70 when synced lands on 57, where LFO 2 shows a ratio.
    const Sequence sequences[] = {
        { 2, { { 47, 10, 138, "10" }, { 54, 127, 117, "2T" }, { 54, 64, 138, "10" } } },
        { 2, { { 54, 127, 127, "4 Bar" }, { 47, 10, 117, "2T" }, { 47, 70, 57, "f/64" } } },
        { 1, { { 52, 127, 127, "4 Bar" }, { 36, 40, 87, "1/2" }, { 52, 0, 168, "40" } } },
        { 1, { { 36, 5, 133, "5" }, { 52, 127, 122, "4 Bar" } } },
    };

    for (const auto& s : sequences)
    {
        EnvelopeLfoPageRig rig (24);
        auto& page = rig.lfo (s.lfo);
        for (const auto& r : s.reports)
        {
            EnvelopeLfoPageRig::report (page, r.controller, r.value);
            EXPECT_EQ (page.getRateKnob().getValue(), r.position) << "LFO " << s.lfo << " CC " << r.controller;
            EXPECT_EQ (shownRate (page), r.text) << r.position;
        }
        EXPECT_TRUE (rig.takeSent().empty());
    }

    // After the instrument changed the sync state, the next move tells it the state once more.
    EnvelopeLfoPageRig rig (24);
    auto& page = rig.lfo (2);
    EnvelopeLfoPageRig::report (page, 47, 10);
    EnvelopeLfoPageRig::report (page, 54, 127);
    EXPECT_EQ (rateCaption (page), "Clock-Div");
    EnvelopeLfoPageRig::turn (page.getRateKnob(), 116);
    // From 117 to 116 the knob stays in the synced half, so no crossing accounts for the CC 54 in
    // front; the rate is 127 - 116 = 11.
    EXPECT_EQ (rig.takeSent(), (Sent { ccHex (54, 127), ccHex (47, 11) }));
}

TEST (ZelkaLfoPages, ModeLedsSendTheOldModeThenTheNewAndFollowTheInstrumentsBands)
{
    EnvelopeLfoPageRig rig (24);
    auto& page = rig.lfo<ZelkaLfoPage> (2);
    // The clicks aim at each button's centre, so the buttons need their places first.
    page.setBounds (0, 0, 400, 240);
    const auto clickOn = [&] (ZelkaLfoPage::Mode mode)
    {
        auto& button = page.getModeButton (mode);
        ControlGestures::click (button, button.getLocalBounds().getCentre().toFloat());
        return rig.takeSent();
    };
    const auto modeShown = [&]
    {
        for (const auto mode : { ZelkaLfoPage::retrigger, ZelkaLfoPage::freeRunning, ZelkaLfoPage::singleShot })
            if (page.getModeButton (mode).getToggleState())
                return (int) mode;
        return -1;
    };

    EXPECT_EQ (modeShown(), ZelkaLfoPage::retrigger);
    // The modes send 0, 64 and 127. A change sends the value of the mode being left, then the new
    // one; a click on the lit mode has none to leave and sends its own value once.
    EXPECT_EQ (clickOn (ZelkaLfoPage::freeRunning), (Sent { ccHex (57, 0), ccHex (57, 64) }));
    EXPECT_EQ (clickOn (ZelkaLfoPage::freeRunning), (Sent { ccHex (57, 64) }));
    EXPECT_EQ (clickOn (ZelkaLfoPage::singleShot), (Sent { ccHex (57, 64), ccHex (57, 127) }));
    EXPECT_EQ (modeShown(), ZelkaLfoPage::singleShot);

    // Both sides of each edge: 0 to 41 is retrigger, 42 to 83 free running, 84 to 127 single shot.
    // The 0, 64 and 127 that the buttons send each fall inside their own band.
    const std::pair<int, int> bands[] = { { 41, ZelkaLfoPage::retrigger },   { 42, ZelkaLfoPage::freeRunning },
                                          { 83, ZelkaLfoPage::freeRunning }, { 84, ZelkaLfoPage::singleShot },
                                          { 0, ZelkaLfoPage::retrigger },    { 127, ZelkaLfoPage::singleShot } };
    for (const auto& [value, mode] : bands)
    {
        EnvelopeLfoPageRig::report (page, 57, value);
        EXPECT_EQ (modeShown(), mode) << value;
    }
    EXPECT_TRUE (rig.takeSent().empty());

    // LFO 1's LEDs speak CC 56.
    auto& first = rig.lfo<ZelkaLfoPage> (1);
    first.setBounds (0, 0, 400, 240);
    auto& single = first.getModeButton (ZelkaLfoPage::singleShot);
    ControlGestures::click (single, single.getLocalBounds().getCentre().toFloat());
    // LFO 1 still stands on retrigger, whatever LFO 2 did above, so its old mode goes out as 0.
    EXPECT_EQ (rig.takeSent(), (Sent { ccHex (56, 0), ccHex (56, 127) }));
}

TEST (ZelkaLfoPages, DepthAndShapeTravelBothWays)
{
    EnvelopeLfoPageRig rig (24);
    for (const auto& [lfo, depthCc, shapeCc] : { std::tuple { 1, 37, 39 }, std::tuple { 2, 48, 50 } })
    {
        auto& page = rig.lfo<ZelkaLfoPage> (lfo);
        EnvelopeLfoPageRig::turn (page.getDepthKnob(), -63);
        EnvelopeLfoPageRig::turn (page.getDepthKnob(), 64);
        EnvelopeLfoPageRig::turn (page.getShapeKnob(), 17);
        EXPECT_EQ (rig.takeSent(), (Sent { ccHex (depthCc, 0), ccHex (depthCc, 127), ccHex (shapeCc, 17) }));

        // Shown depth is the value minus 63, the reverse of the sending side, so 63 is the centre.
        for (const auto& [value, shown] : { std::pair { 0, -63 }, std::pair { 63, 0 }, std::pair { 127, 64 } })
        {
            EnvelopeLfoPageRig::report (page, depthCc, value);
            EXPECT_EQ (page.getDepthKnob().getValue(), shown);
        }
        EnvelopeLfoPageRig::report (page, shapeCc, 100);
        EXPECT_EQ (page.getShapeKnob().getValue(), 100.0);
        EXPECT_TRUE (rig.takeSent().empty());
    }
}

TEST (ZelkaLfoPages, FromFirmware24TheClockRangeNamesTwentyDivisions)
{
    // Tells which list a rig's pages hold and checks it on the way. Position 117 on LFO 2 decides,
    // and LFO 1 must agree. The texts are fetched on every call, so it can run before and after a
    // version arrives.
    const auto twentyOn = [] (EnvelopeLfoPageRig& rig)
    {
        auto& second = rig.lfo (2).getRateKnob().getValueTexts();
        auto& first = rig.lfo (1).getRateKnob().getValueTexts();
        // LFO 2, rate value 10 (position 117): "2T" of sixteen, "1 Bar" of twenty.
        const auto twenty = second[117] == "1 Bar";
        if (twenty)
        {
            // The page's own list, not the shared table that spells "4 Bars" and "2 bars": entry
            // e from rate value 3e on LFO 2 and 6e on LFO 1 (position 127 - value).
            const char* const names[] = { "4 Bar", "2 Bar", "2T",    "1 Bar", "1/2D",  "1T",  "1/2",
                                          "1/4D",  "1/2T",  "1/4",   "1/8D",  "1/4T",  "1/8", "1/16D",
                                          "1/8T",  "1/16",  "1/16T", "1/32",  "1/32T", "1/64" };
            // Checks the first value of each entry: "1 Bar", entry 3, begins at rate value 9 on
            // LFO 2 (position 118) and 18 on LFO 1 (position 109).
            for (int entry = 0; entry < 20; ++entry)
            {
                EXPECT_EQ (second[127 - 3 * entry], names[entry]) << entry;
                EXPECT_EQ (first[127 - 6 * entry], names[entry]) << entry;
            }
            // Twenty entries of three fill 60 of the 64 clock values, so the last name also takes
            // the four left over: values 57 to 63 are positions 70 down to 64.
            for (int position = 64; position <= 70; ++position)
                EXPECT_EQ (second[position], "1/64") << position;
            // Twenty entries of six fill 120 of 128, so 1/64 runs from value 114 to 127, positions
            // 13 down to 0.
            for (int position = 0; position <= 13; ++position)
                EXPECT_EQ (first[position], "1/64") << position;
        }
        else
        {
            EXPECT_EQ (second[117], "2T");
            EXPECT_EQ (first[127], "4 Bar");
        }
        // The ratios and free rates never change.
        EXPECT_EQ (second[0], "f*2.5");
        // A free rate reads as position - 128: 150 gives 22, and 200 on LFO 1 gives 72.
        EXPECT_EQ (second[150], "22");
        EXPECT_EQ (first[200], "72");
        return twenty;
    };

    // The parts count as whole numbers, major first: 2.10 passes although as a decimal it lies
    // below 2.4, and 1.12 fails. A lone 3 needs no minor part, and text without a number keeps the
    // sixteen names.
    const std::pair<const char*, bool> versions[] = { { "2.4", true }, { "2.4.0", true },  { "2.10", true },
                                                      { "3", true },   { "2.3.9", false }, { "", false },
                                                      { "-", false },  { "1.12", false } };
    for (const auto& [version, twenty] : versions)
    {
        // Each version needs a new rig, because a page that has gone over to twenty names stays
        // there.
        EnvelopeLfoPageRig rig (24);
        EXPECT_FALSE (twentyOn (rig)) << "before any version";
        setVersion (rig, version);
        EXPECT_EQ (twentyOn (rig), twenty) << version;
    }

    // There is no way back.
    EnvelopeLfoPageRig rig (24);
    setVersion (rig, "2.4");
    setVersion (rig, "2.3");
    EXPECT_TRUE (twentyOn (rig));

    // The text on show changes with the knob's next position.
    EnvelopeLfoPageRig shown (24);
    auto& page = shown.lfo (2);
    EnvelopeLfoPageRig::report (page, 54, 127);
    EnvelopeLfoPageRig::report (page, 47, 10);
    setVersion (shown, "2.5");
    // The knob still rests at 117, so the label keeps its old text. The next report, 11, moves it
    // to 116, which belongs to the same new entry (values 9 to 11) and is read from the new list.
    EXPECT_EQ (shownRate (page), "2T");
    EnvelopeLfoPageRig::report (page, 47, 11);
    EXPECT_EQ (shownRate (page), "1 Bar");
    EXPECT_TRUE (shown.takeSent().empty());

    // An editor opened after the instrument reported its version shows twenty from the start.
    EnvelopeLfoPageRig reopened (24);
    setVersion (reopened, "2.6");
    // The new frame gets a tree that already holds 2.6. No version is written after this, so the
    // twenty names can only come from reading the tree as the pages are made.
    reopened.frame = ZelkaDravikFrameRig::makeFrame (24, reopened.handle, reopened.device->getState());
    EXPECT_TRUE (twentyOn (reopened));
}

TEST (ZelkaLfoPages, APageGoneHearsNoMoreOfTheDeviceTree)
{
    EnvelopeLfoPageRig rig (24);
    // Made apart from the frame's own pages, so that it can be destroyed while the frame and the
    // tree live on.
    auto page = ZelkaDravikLfoPage::create (*rig.frame, 0, 2, rig.device->getState());
    ASSERT_NE (dynamic_cast<ZelkaLfo2Section*> (page.get()), nullptr);
    page.reset();
    setVersion (rig, "2.4"); // under the sanitizers, a listener left behind fails here
    // The frame's own LFO 2 page did change, so the write really reached the tree's listeners.
    EXPECT_EQ (rig.lfo (2).getRateKnob().getValueTexts()[117], "1 Bar");
}

TEST (ZelkaLfoPages, LayoutsPlaceTheControls)
{
    EnvelopeLfoPageRig rig (24);
    const auto placesOf = [] (ZelkaLfoPage& page)
    {
        return std::vector<Bounds> { page.getTitle().getBounds(),
                                     page.getShapeKnob().getBounds(),
                                     page.getModeButton (ZelkaLfoPage::retrigger).getBounds(),
                                     page.getModeButton (ZelkaLfoPage::freeRunning).getBounds(),
                                     page.getModeButton (ZelkaLfoPage::singleShot).getBounds(),
                                     page.getRateKnob().getBounds(),
                                     page.getDepthKnob().getBounds() };
    };

    for (const auto lfo : { 1, 2 })
    {
        auto& page = rig.lfo<ZelkaLfoPage> (lfo);
        page.setBounds (0, 0, 400, 240);
        // In rows of 40, a sixth of the height, the LEDs start at 0.25, 1 and 1.75 rows and are
        // 0.75 high: 10, 40 and 70, each 30 high.
        EXPECT_EQ (placesOf (page), (std::vector<Bounds> { { 0, 0, 200, 40 },
                                                           { 50, 40, 200, 90 },
                                                           { 250, 10, 150, 30 },
                                                           { 250, 40, 150, 30 },
                                                           { 250, 70, 150, 30 },
                                                           { 0, 130, 200, 110 },
                                                           { 200, 130, 200, 110 } }));
        EXPECT_EQ (page.getTitle().getFont().getHeight(), 20.0f);

        // A sixth of 300 is 50: the LEDs at 12.5, 50 and 87.5, 37.5 high, rounded halves to even.
        page.setBounds (0, 0, 600, 300);
        EXPECT_EQ (page.getModeButton (ZelkaLfoPage::retrigger).getY(), 12);
        EXPECT_EQ (page.getModeButton (ZelkaLfoPage::singleShot).getY(), 88);
        EXPECT_EQ (page.getModeButton (ZelkaLfoPage::freeRunning).getHeight(), 38);

        // Lasts to the end of this pass, so the next LFO starts in the large layout again.
        SmallScreen small;
        page.setBounds (0, 0, 320, 720);
        // Here the LEDs stand side by side, 100 wide from 10, 110 and 210. LFO 1's title stops 40
        // short of the right edge, while LFO 2's fills the width.
        EXPECT_EQ (placesOf (page), (std::vector<Bounds> { { 0, 0, lfo == 1 ? 280 : 320, 160 },
                                                           { 40, 220, 80, 320 },
                                                           { 10, 600, 100, 60 },
                                                           { 110, 600, 100, 60 },
                                                           { 210, 600, 100, 60 },
                                                           { 140, 300, 80, 240 },
                                                           { 220, 300, 80, 240 } }));
        EXPECT_EQ (page.getTitle().getFont().getHeight(), 40.0f);
        EXPECT_EQ (page.getTitle().findColour (juce::Label::outlineColourId).getARGB(), 0xFF414D58u);
    }
}
