// The Wendra and Tovin synthesizer 2.0 sound pages' layouts: the positions the pages give for the
// sizes their description names, in the full and the small layout, and pictures of every page in
// both layouts and both families' colours, with free and synced LFOs, for review.

#include "TovinWendraPageBench.h"

#include "support/gui/Pictures.h"
#include "support/gui/SmallScreen.h"

using namespace TovinWendraPageBench;

namespace
{
juce::Rectangle<int> boundsOf (Bench& bench, Control page, const char* control)
{
    return bench.control<juce::Component> (page, control).getBounds();
}

/** The layout singleton's edge width, as a frame's layout leaves it, for the time of a test. */
struct EdgeWidth
{
    explicit EdgeWidth (float width) { helper->setEdgeWidth (width); }
    ~EdgeWidth() { helper->setEdgeWidth (before); }

    TovinAppLayoutHelper* helper = TovinAppLayoutHelper::getInstance();
    float before = helper->getEdgeWidth();
};
} // namespace

TEST (TovinWendraSoundLayout, PagesPlaceTheirControlsAsDescribedInBothLayouts)
{
    EdgeWidth edge (4.5f);
    for (const auto small : { false, true })
    {
        std::optional<SmallScreen> screen;
        if (small)
            screen.emplace();

        for (const auto modelId : bothModels)
        {
            auto bench = benchFor (modelId);
            const auto context = juce::String (modelId) + (small ? " small" : " full");

            // Filter: a unit of an eighth (a twelfth when small), the graph reaching 20 pixels past
            // its cell both ways and inset by the edge on the sides.
            auto& filter = dynamic_cast<TovinWendraFilterPage&> (bench->page (Control::filterPage));
            filter.setSize (1000, 600);
            EXPECT_EQ (boundsOf (*bench, Control::filterPage, "CUTOFF"),
                       small ? juce::Rectangle<int> (0, 400, 333, 200) : juce::Rectangle<int> (0, 300, 333, 300))
                << context;
            EXPECT_EQ (boundsOf (*bench, Control::filterPage, "MORPH").getRight(), 1000);
            EXPECT_EQ (filter.getGraph().getBounds(),
                       small ? juce::Rectangle<int> (4, 30, 991, 390) : juce::Rectangle<int> (4, 55, 991, 265))
                << context;

            // Effects: four rows of a quarter each (300.5 rounds to 300); bars only when small.
            bench->page (Control::effectsPage).setSize (400, 601);
            if (small)
            {
                EXPECT_EQ (boundsOf (*bench, Control::effectsPage, "FEEDBACK BAR"),
                           juce::Rectangle<int> (300, 0, 100, 401));
                EXPECT_EQ (boundsOf (*bench, Control::effectsPage, "FEEDBACK"),
                           juce::Rectangle<int> (300, 401, 100, 200));
            }
            else
            {
                std::vector<int> edges;
                for (const auto name : { "DISTORT", "DELAY", "TIME", "FEEDBACK" })
                    edges.push_back (boundsOf (*bench, Control::effectsPage, name).getY());
                edges.push_back (boundsOf (*bench, Control::effectsPage, "FEEDBACK").getBottom());
                EXPECT_EQ (edges, (std::vector<int> { 0, 150, 300, 451, 601 })) << context;
                EXPECT_FALSE (bench->control (Control::effectsPage, "DISTORT BAR").isVisible());
            }
            EXPECT_EQ (boundsOf (*bench, Control::effectsPage, "TIME DIV"),
                       boundsOf (*bench, Control::effectsPage, "TIME"));

            // LFOs: four quadrants with the circle over their meeting point, whatever the layout.
            for (const auto& [width, height, top, left, circle] :
                 { std::tuple { 400, 300, 150, 200, juce::Rectangle<int> (172, 122, 56, 56) },
                   std::tuple { 403, 303, 152, 202, juce::Rectangle<int> (173, 123, 57, 57) } })
            {
                bench->page (Control::lfo2Page).setSize (width, height);
                EXPECT_EQ (boundsOf (*bench, Control::lfo2Page, "RATE"), juce::Rectangle<int> (0, 0, left, top))
                    << context;
                EXPECT_EQ (boundsOf (*bench, Control::lfo2Page, "SHAPE"),
                           juce::Rectangle<int> (0, top, left, height - top));
                if (modelId == wendraId)
                {
                    EXPECT_EQ (boundsOf (*bench, Control::lfo2Page, "MODE"),
                               juce::Rectangle<int> (left, top, width - left, height - top));
                }
                else
                {
                    EXPECT_EQ (boundsOf (*bench, Control::lfo2Page, "SNGL"),
                               juce::Rectangle<int> (left, top + (height - top) / 2, width - left,
                                                     (height - top) - (height - top) / 2));
                }
                for (auto* child : bench->page (Control::lfo2Page).getChildren())
                    if (dynamic_cast<WendraCircleLabel*> (child) != nullptr)
                    {
                        EXPECT_EQ (child->getBounds(), circle) << context;
                    }
            }
            if (modelId == tovinSynth2Id)
            {
                EXPECT_EQ (boundsOf (*bench, Control::lfo2Page, "RETRIG"), juce::Rectangle<int> (202, 76, 201, 76));
            }

            // Envelopes: the depth gives way to a bar on small screens.
            bench->page (Control::ampEnvelopePage).setSize (500, 400);
            EXPECT_EQ (bench->control (Control::ampEnvelopePage, "DEPTH").isVisible(), !small);
            EXPECT_EQ (bench->control (Control::ampEnvelopePage, "DEPTH BAR").isVisible(), small);
            EXPECT_EQ (boundsOf (*bench, Control::ampEnvelopePage, "ATTACK"),
                       small ? juce::Rectangle<int> (0, 200, 125, 133) : juce::Rectangle<int> (0, 200, 100, 200))
                << context;
            if (small)
            {
                EXPECT_EQ (boundsOf (*bench, Control::ampEnvelopePage, "DEPTH BAR"),
                           juce::Rectangle<int> (0, 333, 500, 67));
            }

            // Oscillators: the Tovin synthesizer 2.0's small layout puts the pictures at 83..333 of 500.
            bench->page (Control::oscillatorPage).setSize (600, 500);
            const auto wave = boundsOf (*bench, Control::oscillatorPage, "WAVE 1");
            if (modelId == tovinSynth2Id && small)
            {
                EXPECT_EQ (wave, juce::Rectangle<int> (0, 83, 300, 250));
            }
            else if (modelId == tovinSynth2Id)
            {
                EXPECT_EQ (wave, juce::Rectangle<int> (0, 125, 300, 187)); // 312.5 rounds to 312
            }
            else
            {
                // RING in the gap between the two pictures.
                EXPECT_EQ (wave, juce::Rectangle<int> (0, 83, 269, 250));
                EXPECT_EQ (boundsOf (*bench, Control::oscillatorPage, "RING"), juce::Rectangle<int> (269, 125, 62, 62));
                EXPECT_EQ (boundsOf (*bench, Control::oscillatorPage, "WAVE 2"),
                           juce::Rectangle<int> (331, 83, 269, 250));
            }
        }
    }
}

TEST (TovinWendraSoundLayout, PicturesOfEveryPageInBothLayoutsAndFamilies)
{
    const Control soundPages[] = { Control::oscillatorPage,  Control::filterPage,      Control::filterEnvelopePage,
                                   Control::ampEnvelopePage, Control::modEnvelopePage, Control::lfo1Page,
                                   Control::lfo2Page,        Control::effectsPage,     Control::voicePage };
    const char* const names[] = { "OSC", "FILTER", "FEG", "AEG", "MEG", "LFO 1", "LFO 2", "FX", "VOICE" };

    for (const auto modelId : bothModels)
    {
        ContactSheet sheet;
        auto bench = benchFor (modelId);
        auto& frame = bench->frame();

        // A patch with something in every position, and the instrument's own ways of saying it.
        juce::Array<juce::uint8> patch;
        for (int i = 0; i < 81; ++i)
            patch.add ((juce::uint8) ((i * 37 + 11) % 128));
        frame.loadPatchIntoPages (patch);

        frame.setSize (1440, 810);
        sheet.push_back ({ "full, free LFOs", snapshotOf (frame) });
        for (const auto controller : { 52, 54, 55 })
            bench->receive (controller, 127);
        bench->receive (47, 20);
        sheet.push_back ({ "full, synced", snapshotOf (frame) });
        const juce::String family = modelId == wendraId ? "wendra" : "tovin_synth2";
        Pictures::writeForReview (sheet.back().second, "vaz_editor_snapshots", family + "_sound_pages_full_synced");

        {
            SmallScreen small;
            frame.setSize (400, 700);
            frame.resized();
            for (int i = 0; i < 9; ++i)
            {
                frame.showSynthPage (i);
                sheet.push_back ({ juce::String ("small ") + names[i], snapshotOf (bench->page (soundPages[i])) });
            }
        }
        writeContactSheet (family + "_sound_pages", sheet, 4);
        EXPECT_TRUE (sentAre (*bench, {})) << modelId;
    }
}
