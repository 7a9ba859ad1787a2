// Pictures of every envelope and LFO page of the four Zelka and Dravik editors, in the normal and
// the small layout, with upright and inverted envelopes and synced and free LFOs, for a person to
// look at; each layout holds the layout checker (controls inside the page, none over another, text
// whole).

#include "pages/envelopes/EnvelopeLfoRig.h"
#include "support/gui/LayoutCheck.h"
#include "support/gui/Pictures.h"
#include "support/gui/SmallScreen.h"

using namespace EnvelopeLfoTest;

namespace
{
juce::Image pictureOf (juce::Component& page, const juce::String& where, juce::Point<int> size)
{
    page.setBounds (0, 0, size.x, size.y);
    return LayoutCheck::checkedSnapshotOf (page, where + " " + juce::String (size.x) + "x" + juce::String (size.y));
}

/** The page in the normal layout and in the small one, `where` naming the model. */
void addBothLayouts (ContactSheet& sheet, const juce::String& where, const juce::String& caption, juce::Component& page,
                     juce::Point<int> normal, juce::Point<int> small)
{
    sheet.push_back ({ caption, pictureOf (page, where + " " + caption, normal) });
    SmallScreen smallScreen;
    sheet.push_back ({ caption + ", small", pictureOf (page, where + " " + caption + ", small", small) });
}

void report (UiSection& page, std::initializer_list<std::pair<int, int>> controllers)
{
    for (const auto& [number, value] : controllers)
        EnvelopeLfoPageRig::report (page, number, value);
}
} // namespace

TEST (EnvelopeLfoPictures, EveryPageInBothLayoutsForReview)
{
    const std::pair<int, const char*> models[] = {
        { 24, "Zelka 8" }, { 25, "Dravik 8" }, { 26, "Dravik 5S" }, { 27, "Zelka 5S" }
    };
    for (const auto& [modelId, modelName] : models)
    {
        EnvelopeLfoPageRig rig (modelId);
        rig.frame->setSize (1440, 810); // the frame publishes the edge width its pages read
        ContactSheet sheet;

        // Filter envelope inverted (depth below 0), amplitude upright, modulation inverted with a
        // long release.
        report (rig.envelope (Kind::filter), { { 22, 20 }, { 23, 70 }, { 24, 60 }, { 25, 50 }, { 32, 30 }, { 81, 1 } });
        report (rig.envelope (Kind::amplitude), { { 26, 5 }, { 27, 40 }, { 28, 100 }, { 29, 30 }, { 51, 110 } });
        report (rig.envelope (Kind::modulation),
                { { 43, 60 }, { 44, 30 }, { 45, 20 }, { 46, 110 }, { 49, 10 }, { 82, 7 } });
        const std::pair<Kind, const char*> envelopes[] = { { Kind::filter, "FEG, inverted" },
                                                           { Kind::amplitude, "AEG, upright" },
                                                           { Kind::modulation, "MEG, inverted" } };
        for (const auto& [kind, caption] : envelopes)
            addBothLayouts (sheet, modelName, caption, rig.envelope (kind), { 480, 200 }, { 360, 440 });

        // LFO 1 synced, LFO 2 free (on the Zelka 8 in its ratio quarter), LFO 3 synced.
        const auto sync = [zelka8 = modelId == 24] (int lfo, bool on)
        {
            if (zelka8)
                return std::pair { lfo == 1 ? 52 : 54, on ? 127 : 0 };
            return std::pair { 52, on ? (1 << (lfo - 1)) : 0 };
        };
        const auto& lfo1 = LfoTables::lfo (1);
        const auto& lfo2 = LfoTables::lfo (2);
        report (rig.lfo (1), { sync (1, true),
                               { lfo1.rateController, 40 },
                               { lfo1.depthController, 90 },
                               { lfo1.shapeController, 30 },
                               { lfo1.modeController, 50 } });
        report (rig.lfo (2), { sync (2, false),
                               { lfo2.rateController, modelId == 24 ? 100 : 30 },
                               { lfo2.depthController, 20 },
                               { lfo2.shapeController, 100 },
                               { lfo2.modeController, 100 } });
        addBothLayouts (sheet, modelName, "LFO 1, synced", rig.lfo (1), { 320, 200 }, { 360, 220 });
        addBothLayouts (sheet, modelName, "LFO 2, free", rig.lfo (2), { 320, 200 }, { 360, 220 });
        if (modelId == 25)
        {
            const auto& lfo3 = LfoTables::lfo (3);
            report (rig.lfo (3), { sync (3, true), { lfo3.rateController, 100 }, { lfo3.shapeController, 60 } });
            addBothLayouts (sheet, modelName, "LFO 3, synced", rig.lfo (3), { 320, 200 }, { 360, 220 });
        }
        EXPECT_TRUE (rig.takeSent().empty());

        const auto file = writeContactSheet (juce::String ("envelope_lfo_") + juce::String (modelId), sheet, 4);
        Pictures::expectWritten (file);
    }
}
