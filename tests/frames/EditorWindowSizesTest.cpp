// The editor's window at the sizes a musician drags it to, from the default 1440 x 810 down to the
// smallest 720 x 405 and up to the largest, with each family's instrument in its tab: every frame
// keeps its text readable and nothing cut or overlapping, the short windows in the small layout.

#include "app/layout/TovinAppLayoutHelper.h"
#include "support/MessagePump.h"
#include "support/gui/LayoutCheck.h"
#include "support/gui/PluginEditorRig.h"
#include "support/models/SimulatedDumps.h"

#include <gtest/gtest.h>

TEST (EditorWindowSizes, EveryFamilysFrameHoldsTheSmallestTextAtEverySize)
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
        for (const auto& [width, height, small] :
             { std::tuple { 1440, 810, false }, { 1080, 608, true }, { 720, 405, true }, { 1920, 1080, false } })
        {
            editor.setSize (width, height);
            pumpPendingMessages();
            const auto where = juce::String (family) + " editor " + juce::String (width) + "x" + juce::String (height);
            EXPECT_EQ (isSmallLayout(), small) << where;
            auto* tab = plugin.host.shownTab();
            ASSERT_NE (tab, nullptr) << where;
            LayoutCheck::expectSoundLayout (*tab->getContent(), where);
        }
    }
}
