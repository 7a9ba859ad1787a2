// The twelve envelope pages of the Zelka and Dravik editors in their real frames: what each class
// sends for every control and shows for every controller the instrument reports, that nothing
// comes back for a report, the maker's SysEx, the layouts and colours, and teardown.

#include "editor/colours/AppColourIds.h"
#include "pages/envelopes/EnvelopeLfoRig.h"
#include "pages/envelopes/PanelStyle.h"
#include "support/LogCapture.h"
#include "support/MessagePump.h"
#include "support/gui/FrameRigPerModel.h"
#include "support/gui/Pictures.h"
#include "support/gui/SmallScreen.h"

using namespace EnvelopeLfoTest;

namespace
{
/** The rig's frame notes the codes its pages send with. */
struct SpiedRig : EnvelopeLfoPageRig
{
    // Hands the base rig makeSourceNotingFrame in place of its default frame maker and changes
    // nothing else, so takeSent() and sentSources() describe the same edits and can be checked
    // side by side.
    explicit SpiedRig (int modelId)
        : EnvelopeLfoPageRig (modelId, &makeSourceNotingFrame)
    {
    }
};

// One expected page: modelId and kind pick it out of the frame, and the remaining fields say what
// it must send and show. The send and report test below takes its expectations from these rows, so
// a page whose controllers change needs its row changed too.
struct EnvelopeClass
{
    const char* name;
    int modelId;
    Kind kind;
    // Points to an isA instantiation, because a table row cannot hold a type. The dynamic_cast
    // behind it also accepts a class derived from the named one.
    bool (*isClass) (const juce::Component*);
    const char* title;
    // Stage n uses attackController + n, so 22 stands for 22 to 25 and 43 for 43 to 46.
    int attackController; // decay, sustain and release follow
    int depthController;
    // True where the knob goes below 0 and the controller carries the value + 63. It is false for
    // the amplitude pages of models 25, 26 and 27, whose depth goes out as it stands.
    bool bipolarDepth;
    int curveController;
    // The code the frame must note for an edit on this page. It follows the kind and not the
    // model: 0x20 for filter, 0x40 for amplitude, 0x400 for modulation.
    int source;
};

// Four models by three kinds. Within a kind the titles, controllers and codes agree across the
// models; what differs is the class and, for the amplitude pages, whether the depth is bipolar.
const EnvelopeClass envelopeClasses[] = {
    { "ZelkaFegSection", 24, Kind::filter, isA<ZelkaFegSection>, "FEG", 22, 32, true, 81, 0x20 },
    { "ZelkaAegSection", 24, Kind::amplitude, isA<ZelkaAegSection>, "AEG", 26, 51, true, 80, 0x40 },
    { "ZelkaMegSection", 24, Kind::modulation, isA<ZelkaMegSection>, "MEG", 43, 49, true, 82, 0x400 },
    { "DravikFegSection", 25, Kind::filter, isA<DravikFegSection>, "FEG", 22, 32, true, 81, 0x20 },
    { "DravikAegSection", 25, Kind::amplitude, isA<DravikAegSection>, "AEG", 26, 51, false, 80, 0x40 },
    { "DravikMegSection", 25, Kind::modulation, isA<DravikMegSection>, "MEG", 43, 49, true, 82, 0x400 },
    { "Dravik5SFegSection", 26, Kind::filter, isA<Dravik5SFegSection>, "FEG", 22, 32, true, 81, 0x20 },
    { "Dravik5SAegSection", 26, Kind::amplitude, isA<Dravik5SAegSection>, "AEG", 26, 51, false, 80, 0x40 },
    { "Dravik5SMegSection", 26, Kind::modulation, isA<Dravik5SMegSection>, "MEG", 43, 49, true, 82, 0x400 },
    { "Zelka5SFegSection", 27, Kind::filter, isA<Zelka5SFegSection>, "FEG", 22, 32, true, 81, 0x20 },
    { "Zelka5SAegSection", 27, Kind::amplitude, isA<Zelka5SAegSection>, "AEG", 26, 51, false, 80, 0x40 },
    { "Zelka5SMegSection", 27, Kind::modulation, isA<Zelka5SMegSection>, "MEG", 43, 49, true, 82, 0x400 },
};

// Some checks below branch on these numbers: 24 has a normal layout of its own, and 25 is the
// model with a third LFO.
constexpr int modelIds[] = { 24, 25, 26, 27 };
constexpr Kind kinds[] = { Kind::filter, Kind::amplitude, Kind::modulation };
} // namespace

// Works through the table twice: first edits and reports with the instrument present, then a
// single edit without it. takeSent() empties the record, so each comparison sees just what was
// sent since the one before, and a check moved to another place would see other messages.
TEST (EnvelopePages, EachClassSendsEveryEditAsOneControllerAndShowsWhatTheInstrumentReports)
{
    // A model's three envelope pages hear only what is handed to each: they share its frame.
    FrameRigPerModel<SpiedRig> rigs;
    for (const auto& c : envelopeClasses)
    {
        SCOPED_TRACE (c.name);
        auto& rig = rigs[c.modelId];
        // The three pages of a model share this rig, so the codes noted for the previous page must
        // go first. The count compared further down is then this page's alone: 4 stages + 4 depth
        // moves + 1 curve = 9 on a bipolar page, 4 + 3 + 1 = 8 on a unipolar one.
        rig.sentSources().sources.clear();
        auto& page = rig.envelope (c.kind);
        EXPECT_TRUE (c.isClass (&page));
        EXPECT_EQ (page.getTitle().getText(), c.title);
        auto& graph = page.getGraph();
        EXPECT_FALSE (graph.isInverted());

        // Attack to release, each its own controller.
        Sent expected;
        // Each stage gets its own value, so two swapped knobs would show. On a filter page the
        // four messages are B01664, B01765, B01866 and B01967.
        for (int stage = 0; stage < 4; ++stage)
        {
            // The cast relies on attack, decay, sustain and release being the enumerators 0 to 3
            // in that order; reordering the enum would pair the knobs with the wrong controllers.
            EnvelopeLfoPageRig::turn (page.getKnob ((ZelkaDravikEnvelopePage::Knob) stage), 100 + stage);
            expected.push_back (ccHex (c.attackController + stage, 100 + stage));
        }
        EXPECT_EQ (rig.takeSent(), expected);

        // Depth: bipolar as value + 63, the graph turning over below 0; unipolar as it stands.
        auto& depth = page.getKnob (ZelkaDravikEnvelopePage::depth);
        // One depth edit: the knob's new value, the controller value that must leave, and whether
        // the graph then stands upside down.
        struct Move
        {
            double to;
            int sent;
            bool inverted;
        };
        // A slider notifies only when its value changes, so each move differs from the one before;
        // 0 comes after another value and is therefore sent whatever the knob started with. The
        // bipolar moves reach both ends of the controller: -63 + 63 = 0 and 64 + 63 = 127.
        const std::vector<Move> moves =
            c.bipolarDepth
                ? std::vector<Move> { { -1, 62, true }, { 0, 63, false }, { -63, 0, true }, { 64, 127, false } }
                : std::vector<Move> { { 127, 127, false }, { 0, 0, false }, { 62, 62, false } };
        for (const auto& move : moves)
        {
            EnvelopeLfoPageRig::turn (depth, move.to);
            EXPECT_EQ (rig.takeSent(), (Sent { ccHex (c.depthController, move.sent) })) << move.to;
            EXPECT_EQ (graph.isInverted(), move.inverted) << move.to;
        }

        // The curve as its item id - 1; choosing the chosen curve again sends nothing.
        page.getCurveBox().setSelectedId (4, juce::sendNotificationSync);
        page.getCurveBox().setSelectedId (4, juce::sendNotificationSync);
        EXPECT_EQ (rig.takeSent(), (Sent { ccHex (c.curveController, 3) }));

        // Every edit went with the page's code.
        EXPECT_EQ (rig.sentSources().codes(), std::vector<int> ((size_t) (4 + moves.size() + 1), c.source));

        // What the instrument reports moves the controls and sends nothing.
        for (int stage = 0; stage < 4; ++stage)
        {
            auto& knob = page.getKnob ((ZelkaDravikEnvelopePage::Knob) stage);
            // Controllers 84 to 87 move the same four knobs on each envelope page, beside the
            // page's own controllers. The two reports carry different values (10 + stage, then 30
            // + stage), so the second expectation cannot pass on what the first report left
            // behind.
            EnvelopeLfoPageRig::report (page, 84 + stage, 10 + stage);
            EXPECT_EQ (knob.getValue(), 10 + stage) << "shared controller " << 84 + stage;
            EnvelopeLfoPageRig::report (page, c.attackController + stage, 30 + stage);
            EXPECT_EQ (knob.getValue(), 30 + stage) << "own controller " << c.attackController + stage;
        }
        // Read back, 62 is 62 - 63 = -1 on a bipolar page, which turns the graph over, and plain
        // 62 on a unipolar one.
        EnvelopeLfoPageRig::report (page, c.depthController, 62);
        EXPECT_EQ (depth.getValue(), c.bipolarDepth ? -1 : 62);
        EXPECT_EQ (graph.isInverted(), c.bipolarDepth);
        // 63 is the bipolar zero, the first value at which the graph must stand upright again.
        EnvelopeLfoPageRig::report (page, c.depthController, 63);
        EXPECT_EQ (depth.getValue(), c.bipolarDepth ? 0 : 63);
        EXPECT_FALSE (graph.isInverted());
        // Value 7 selects item id 8, the last curve. Value 8 would need id 9, and the box must
        // then go blank and not keep showing LinL.
        EnvelopeLfoPageRig::report (page, c.curveController, 7);
        EXPECT_EQ (page.getCurveBox().getText(), "LinL");
        EnvelopeLfoPageRig::report (page, c.curveController, 8);
        EXPECT_EQ (page.getCurveBox().getText(), "") << "no curve 9";
        EXPECT_TRUE (rig.takeSent().empty());
    }

    // Without the instrument an edit still shows and goes nowhere.
    for (const auto& c : envelopeClasses)
    {
        SCOPED_TRACE (c.name);
        auto& rig = rigs[c.modelId];
        // Three rows share one rig, and unplug() resets the device after using it. The second and
        // third row of a model must skip it, or they would go through a null pointer.
        if (rig.device != nullptr)
            rig.unplug();
        auto& page = rig.envelope (c.kind);
        // The reports above left the attack at 30, so 5 is a real change and the page does try to
        // send it with no device there.
        EnvelopeLfoPageRig::turn (page.getKnob (ZelkaDravikEnvelopePage::attack), 5);
        EXPECT_EQ (page.getKnob (ZelkaDravikEnvelopePage::attack).getValue(), 5.0);
    }
}

// Follows a drag from the graph to the knob to the bus. The graph tells of its change
// asynchronously, so the record is read once before and once after the message loop runs.
TEST (EnvelopePages, AGraphDragMovesItsKnobAndTheEditLeavesFromTheMessageLoop)
{
    EnvelopeLfoPageRig rig (25);
    auto& page = rig.envelope (Kind::filter);
    // The graph gets its size from the page's layout; without bounds there would be no width for a
    // move of 20 pixels to be measured against.
    page.setBounds (0, 0, 640, 240);
    auto& graph = page.getGraph();

    // The move starts from where the attack ends now, so the test does not depend on how the graph
    // scales its width.
    graph.setAttackFromX (graph.getAttackEndX() + 20.0);
    EXPECT_TRUE (rig.takeSent().empty()) << "not before the asynchronous notice";
    pumpPendingMessages();
    // How many pixels make one step depends on the layout, so the value is read from the knob and
    // the message compared with it. The check above 0 makes sure the knob moved at all, as a fresh
    // page has its attack at 0.
    const auto attack = (int) page.getKnob (ZelkaDravikEnvelopePage::attack).getValue();
    EXPECT_GT (attack, 0);
    EXPECT_EQ (rig.takeSent(), (Sent { ccHex (22, attack) }));
}

// First sends a sweep of reports through the envelope and LFO pages and expects silence, then
// offers the envelope pages a controller under other source codes and expects it to be ignored.
TEST (EnvelopePages, EveryPageTakesEveryReportSilentlyAndOnlyFromTheInstrument)
{
    for (const auto modelId : modelIds)
    {
        EnvelopeLfoPageRig rig (modelId);
        std::vector<UiSection*> pages;
        for (const auto kind : kinds)
            pages.push_back (&rig.envelope (kind));
        for (int lfo = 1; lfo <= (modelId == 25 ? 3 : 2); ++lfo)
            pages.push_back (&rig.lfo (lfo));

        // Each page gets 128 controllers with 8 values: 5120 reports on a model with two LFOs,
        // 6144 on model 25. The values include both ends of the range and 63 and 64, the step from
        // the bipolar zero to the first value above it.
        for (auto* page : pages)
            for (int controller = 0; controller < 128; ++controller)
                for (const auto value : { 0, 1, 41, 42, 63, 64, 84, 127 })
                    EnvelopeLfoPageRig::report (*page, controller, value);
        EXPECT_EQ (rig.takeSent(), Sent {}) << modelId;

        // An envelope page takes a controller only as a report of the instrument (code 3).
        for (const auto kind : kinds)
        {
            auto& page = rig.envelope (kind);
            // The sweep ended controller 84 on 127, so a 99 that was wrongly accepted would show
            // as a change.
            const auto attackBefore = page.getKnob (ZelkaDravikEnvelopePage::attack).getValue();
            // The list leaves out 3, the accepted code, and includes 0x20, with which the filter
            // pages send their own edits.
            for (const auto source : { 0, 1, 2, 4, 9, 0x20 })
                EnvelopeLfoPageRig::report (page, 84, 99, source);
            EXPECT_EQ (page.getKnob (ZelkaDravikEnvelopePage::attack).getValue(), attackBefore) << modelId;
        }
    }
}

TEST (EnvelopePages, OnlyAWholeSysExOfTheMakerIsLoggedAndNothingElseHappens)
{
    // foreign and maker have the same length and framing and differ only in the third and fourth
    // byte, so the length cannot be what tells them apart. The two short ones end before those
    // bytes.
    const juce::uint8 tooShort[] = { 0xF0, 0xF7 }, stillShort[] = { 0xF0, 0x00, 0xF7 },
                      foreign[] = { 0xF0, 0x00, 0x20, 0x33, 0x18, 0x01, 0xF7 },
                      maker[] = { 0xF0, 0x00, 0x51, 0x56, 0x18, 0x01, 0xF7 };
    const juce::MidiMessage ignored[] = { { tooShort, 2 }, { stillShort, 3 }, { foreign, (int) sizeof (foreign) } };
    // The logged text goes by the kind alone and is the same for all four models.
    const std::pair<Kind, const char*> lines[] = { { Kind::filter, "[TovinSynthFegSection] Got Sysex." },
                                                   { Kind::amplitude, "[TovinSynthAegSection] Got Sysex." },
                                                   { Kind::modulation, "[TovinSynthMegSection] Got Sysex." } };

    for (const auto modelId : modelIds)
    {
        EnvelopeLfoPageRig rig (modelId);
        for (const auto& [kind, line] : lines)
        {
            auto& page = rig.envelope (kind);
            // A new capture for each page holds that page's lines alone. It must still be empty
            // after the ignored messages, so the maker's message accounts for whatever it holds
            // later.
            LogCapture log;
            for (const auto& message : ignored)
                page.setUiVal (message, UiSection::valueSource);
            EXPECT_TRUE (log.getLines().isEmpty()) << log.getLines().joinIntoString ("|");

            // Whatever the code it comes with.
            page.setUiVal ({ maker, (int) sizeof (maker) }, 9);
            // The test before shows code 9 refused for a controller, yet here the line appears, so
            // the SysEx is handled without regard to the code. Comparing the whole list also
            // demands that it is logged exactly once.
            EXPECT_EQ (log.getLines(), juce::StringArray (line)) << modelId;
            EXPECT_EQ (page.getKnob (ZelkaDravikEnvelopePage::attack).getValue(), 0.0);
        }
        EXPECT_TRUE (rig.takeSent().empty());
    }
}

//==============================================================================
namespace
{
using Bounds = juce::Rectangle<int>;

/** The bounds of title, curve box, graph, depth, attack, decay, sustain, release. */
std::vector<Bounds> placesOf (ZelkaDravikEnvelopePage& page)
{
    // The order is fixed: the expected tables list their rectangles in it, and the Zelka 8 check
    // takes the curve box out by its index 1.
    std::vector<Bounds> places { page.getTitle().getBounds(), page.getCurveBox().getBounds(),
                                 page.getGraph().getBounds() };
    for (const auto knob :
         { ZelkaDravikEnvelopePage::depth, ZelkaDravikEnvelopePage::attack, ZelkaDravikEnvelopePage::decay,
           ZelkaDravikEnvelopePage::sustain, ZelkaDravikEnvelopePage::release })
        places.push_back (page.getKnob (knob).getBounds());
    return places;
}
} // namespace

TEST (EnvelopePages, LayoutsPlaceTheControlsOnTheirGrids)
{
    // The Zelka 8 computes its normal layout from a sixth of the height and a quarter of the width;
    // the curve box sits on a grid of 32 x 12 inside a 1-pixel edge.
    {
        EnvelopeLfoPageRig rig (24);
        auto& page = rig.envelope (Kind::filter);
        page.setBounds (0, 0, 400, 600);
        auto places = placesOf (page);
        // Copied before the erase: the curve box sits on rounded grid positions and is checked to
        // within 1 pixel, while the other seven places must match exactly.
        const auto curve = places[1];
        places.erase (places.begin() + 1);
        // Here a quarter of the width is 400 / 4 = 100 and a sixth of the height 600 / 6 = 100.
        // The four stage knobs are one quarter wide each and begin at 3 x 100 = 300.
        EXPECT_EQ (places, (std::vector<Bounds> { { 0, 0, 250, 100 },
                                                  { 50, 50, 200, 200 },
                                                  { 270, 25, 50, 275 },
                                                  { 0, 300, 100, 300 },
                                                  { 100, 300, 100, 300 },
                                                  { 200, 300, 100, 300 },
                                                  { 300, 300, 100, 300 } }));
        // Inside the edge 398 x 598 pixels remain, so a grid unit is about 12.44 x 49.83. Column
        // 26 starts at 1 + 26 x 12.44 = 324.4 and row 1 at 50.8; column 31 starts at 386.6 and row
        // 3 at 150.5.
        EXPECT_NEAR (curve.getX(), 324, 1);
        EXPECT_NEAR (curve.getY(), 51, 1);
        EXPECT_NEAR (curve.getRight(), 387, 1);
        EXPECT_NEAR (curve.getBottom(), 150, 1);
        EXPECT_EQ (page.getTitle().getFont().getHeight(), 50.0f);
        EXPECT_EQ (page.getTitle().getJustificationType(), juce::Justification::bottomLeft);
    }

    // The other models: one grid of 32 x 12, 20 pixels a unit on a 640 x 240 page.
    const std::vector<Bounds> grid640 { { 0, 0, 80, 40 },       { 520, 20, 100, 40 },  { 80, 20, 280, 80 },
                                        { 395, 10, 120, 110 },  { 0, 120, 160, 120 },  { 160, 120, 160, 120 },
                                        { 320, 120, 160, 120 }, { 480, 120, 160, 120 } };
    // The small layout: 16 x 36, 20 pixels a unit on a 320 x 720 page.
    const std::vector<Bounds> small320 { { 0, 0, 280, 80 },     { 120, 100, 80, 40 }, { 40, 420, 240, 120 },
                                         { 0, 160, 320, 240 },  { 0, 580, 80, 120 },  { 80, 580, 80, 120 },
                                         { 160, 580, 80, 120 }, { 240, 580, 80, 120 } };

    for (const auto modelId : modelIds)
    {
        EnvelopeLfoPageRig rig (modelId);
        for (const auto kind : kinds)
        {
            auto& page = rig.envelope (kind);
            auto& look = PanelStyle::familyLookOf (modelId);
            if (modelId != 24)
            {
                // Must run before the small layout below, which changes the title's justification
                // for good on these pages; afterwards a filter title would no longer be bottom
                // left.
                page.setBounds (0, 0, 640, 240);
                EXPECT_EQ (placesOf (page), grid640) << modelId;
                EXPECT_EQ (page.getTitle().getFont(), look.getLabelFont (page.getTitle()));
                EXPECT_EQ (page.getTitle().getJustificationType(),
                           kind == Kind::filter ? juce::Justification::bottomLeft : juce::Justification::centredLeft);
            }

            {
                // The block ends the small screen before the normal layouts that follow. A
                // component lays itself out again only when its size changes, so each setBounds in
                // this loop uses a size other than the last.
                SmallScreen small;
                page.setBounds (0, 0, 320, 720);
                EXPECT_EQ (placesOf (page), small320) << modelId;
                EXPECT_EQ (page.getTitle().getFont().getHeight(), 20.0f);
                EXPECT_EQ (page.getTitle().getJustificationType(), juce::Justification::centredLeft);
                EXPECT_EQ (page.getTitle().findColour (juce::Label::outlineColourId),
                           AppColourIds::find (page.getLookAndFeel(), AppColourIds::frameLineColourId));
            }

            // A normal layout of no width places nothing; a grid page's title still takes the
            // look's label font.
            page.setBounds (0, 0, 0, 240);
            if (modelId != 24)
            {
                // The controls still stand where the small layout put them, which shows that the
                // pass without width left them alone and did not shrink them to nothing.
                EXPECT_EQ (placesOf (page), small320);
                EXPECT_EQ (page.getTitle().getFont(), look.getLabelFont (page.getTitle()));
            }

            // Back in the normal layout the grid pages keep the small layout's title dress.
            page.setBounds (0, 0, 640, 240);
            if (modelId != 24)
            {
                EXPECT_EQ (placesOf (page), grid640);
                EXPECT_EQ (page.getTitle().getJustificationType(), juce::Justification::centredLeft);
            }
            else
            {
                // The Zelka 8 dresses its title anew in each normal layout: the justification
                // returns and the outline set by the small layout becomes transparent again.
                EXPECT_EQ (page.getTitle().getJustificationType(), juce::Justification::bottomLeft);
                EXPECT_EQ (page.getTitle().findColour (juce::Label::outlineColourId), juce::Colour());
            }
        }
    }
}

TEST (EnvelopePages, ValuesStayAcrossLayoutChanges)
{
    EnvelopeLfoPageRig rig (26);
    auto& page = rig.envelope (Kind::modulation);
    page.setBounds (0, 0, 640, 240);
    EnvelopeLfoPageRig::report (page, 43, 77);
    EnvelopeLfoPageRig::report (page, 49, 20);
    EnvelopeLfoPageRig::report (page, 82, 5);

    // The second pass enters the small layout from a page that has already been through both, so a
    // value lost only on a repeated change would show as well.
    for (int pass = 0; pass < 2; ++pass)
    {
        {
            SmallScreen small;
            page.setBounds (0, 0, 320, 720);
        }
        page.setBounds (0, 0, 640, 240);
    }
    // All three values must read as reported: attack 77 as it stands, depth 20 - 63 = -43 with the
    // graph turned over, and curve value 5 as item id 6.
    EXPECT_EQ (page.getKnob (ZelkaDravikEnvelopePage::attack).getValue(), 77.0);
    EXPECT_EQ (page.getKnob (ZelkaDravikEnvelopePage::depth).getValue(), -43.0);
    EXPECT_TRUE (page.getGraph().isInverted());
    EXPECT_EQ (page.getCurveBox().getText(), "SnapL");
    EXPECT_TRUE (rig.takeSent().empty());
}

TEST (EnvelopePages, PagesPaintInTheirEditorsColours)
{
    // The family looks keep the page colours under the program's ids.
    auto* helper = TovinAppLayoutHelper::getInstance();
    struct Look
    {
        // Refers to the look the layout helper holds; nothing is copied, so the colours checked
        // are those the program's pages use.
        const juce::LookAndFeel& look;
        juce::uint32 background, pageOutline, panelOutline;
    };
    // The two outline colours are equal in the Zelka look, so it is the Dravik pages, with black
    // against 1C3F88, that show which of them a page paints.
    const Look looks[] = { { helper->zelkaLookAndFeel, 0xFF50606E, 0xFF414D58, 0xFF414D58 },
                           { helper->dravikLookAndFeel, 0xFF205A8D, 0xFF000000, 0xFF1C3F88 } };
    for (const auto& l : looks)
    {
        EXPECT_EQ (AppColourIds::find (l.look, AppColourIds::boxColourId).getARGB(), l.background);
        EXPECT_EQ (AppColourIds::find (l.look, AppColourIds::editorBackgroundColourId).getARGB(), l.pageOutline);
        EXPECT_EQ (AppColourIds::find (l.look, AppColourIds::frameLineColourId).getARGB(), l.panelOutline);
    }

    // The Zelka 8 outlines its pages in the page outline colour, the others in the panel outline.
    const std::tuple<int, juce::uint32, juce::uint32> painted[] = { { 24, 0xFF50606E, 0xFF414D58 },
                                                                    { 25, 0xFF205A8D, 0xFF1C3F88 },
                                                                    { 26, 0xFF205A8D, 0xFF1C3F88 },
                                                                    { 27, 0xFF50606E, 0xFF414D58 } };
    for (const auto& [modelId, background, outline] : painted)
    {
        EnvelopeLfoPageRig rig (modelId);
        for (const auto kind : kinds)
        {
            auto& page = rig.envelope (kind);
            page.setBounds (0, 0, 640, 240);
            const auto picture = snapshotOf (page);
            // On the grid pages this point is bare background: the curve box ends at y 60, the
            // depth knob at x 515, and the release knob starts at y 120.
            EXPECT_TRUE (coloursClose (picture.getPixelAt (600, 90), juce::Colour (background))) << modelId;
            // The two outline points lie on the top and left edges. On the grid pages they are
            // clear of the title, which ends at x 80 and y 40, and of the attack knob, which
            // starts at y 120.
            EXPECT_TRUE (coloursClose (picture.getPixelAt (300, 0), juce::Colour (outline))) << modelId;
            EXPECT_TRUE (coloursClose (picture.getPixelAt (0, 100), juce::Colour (outline))) << modelId;
        }
    }
}

TEST (EnvelopePages, APageGoesWithItsGraphBeforeTheKnobsTheGraphHears)
{
    // Under the sanitizers a graph outliving its knobs, or a knob left with a dead listener, fails.
    for (const auto modelId : modelIds)
    {
        EnvelopeLfoPageRig rig (modelId);
        for (const auto kind : kinds)
        {
            // A page made beside the frame's own one, so the test can destroy it while the frame
            // and its device live on.
            auto page = ZelkaDravikEnvelopePage::create (*rig.frame, 0, kind);
            page->setBounds (0, 0, 640, 240);
            page->getGraph().setDecayFromX (page->getGraph().getDecayEndX() + 10.0);
            EnvelopeLfoPageRig::turn (page->getKnob (ZelkaDravikEnvelopePage::sustain), 90);
            // Must come before the message loop runs: the drag's notice is still pending here, and
            // delivering it first would leave nothing to arrive after the page is gone.
            page.reset();
            pumpPendingMessages(); // the graph's pending notice finds no knob
        }
    }
}
