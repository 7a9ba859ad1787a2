// The editor's window at the sizes a musician drags it to, from the default 1440 x 810 through a
// laptop's windows down to the smallest 720 x 405 and up to the largest, with each family's
// instrument in its tab: every frame shows the full layout, keeps its text readable and nothing cut
// or overlapping, and leaves out nothing it shows at 1440 x 810.

#include "app/layout/TovinAppLayoutHelper.h"
#include "support/MessagePump.h"
#include "support/gui/LayoutCheck.h"
#include "support/gui/PluginEditorRig.h"
#include "support/gui/ShownParts.h"
#include "support/models/SimulatedDumps.h"

#include <gtest/gtest.h>

#include <optional>

TEST (EditorWindowSizes, EveryFamilysFrameShowsTheFullLayoutWithItsSmallestTextAtEverySize)
{
    for (const auto& [modelId, family] : { std::pair { 24, "Zelka 8" },
                                           { 120, "Wendra" },
                                           { 104, "Tovin synth 2.0" },
                                           { 100, "Tovin synth" },
                                           { SimulatedDumps::rhythmModel, "Tovin rhythm" } })
    {
        PluginEditorRig plugin;
        ASSERT_TRUE (plugin.start (modelId)) << family;
        auto& editor = *plugin.host.getEditor();
        std::optional<ShownParts> shownAtFullSize;
        for (const auto& [width, height] :
             { std::pair { 1440, 810 }, { 1253, 705 }, { 1227, 690 }, { 1080, 608 }, { 720, 405 }, { 1920, 1080 } })
        {
            editor.setSize (width, height);
            pumpPendingMessages();
            const auto where = juce::String (family) + " editor " + juce::String (width) + "x" + juce::String (height);
            EXPECT_FALSE (isSmallLayout()) << where;
            auto* tab = plugin.host.shownTab();
            ASSERT_NE (tab, nullptr) << where;
            LayoutCheck::expectSoundLayout (*tab->getContent(), where);

            const ShownParts shown (*tab->getContent());
            if (!shownAtFullSize)
                shownAtFullSize.emplace (shown);
            shown.expectAllOf (*shownAtFullSize, where, "1440x810");
        }
    }
}
