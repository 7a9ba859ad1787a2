#pragma once

// The four Zelka and Dravik models as the tests meet them: their ids, names and what tells them
// apart, and their frames and tabs built on a device's handle.

#include "editor/tabs/Velto_Device_Tabs.h"
#include "frames/ZelkaDravikFrames.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace ZelkaDravikModels
{
constexpr int zelka8 = 24, dravik8 = 25, dravik5S = 26, zelka5S = 27;
inline constexpr int all[] = { zelka8, dravik8, dravik5S, zelka5S };
/** The same four, under the name the tests that open this namespace give them. */
inline constexpr const auto& allModels = all;

struct Row
{
    int modelId;
    const char* frameName;
    int lastBank;
    bool fiveS;
};

inline const std::vector<Row>& rows()
{
    static const std::vector<Row> table {
        { zelka8, "ZelkaSection", 4, false },
        { dravik8, "DravikSection", 4, false },
        { dravik5S, "Dravik5SSection", 2, true },
        { zelka5S, "Zelka5SSection", 2, true },
    };
    return table;
}

/** The model's name as test names and failure messages show it. */
inline const char* nameOf (int modelId)
{
    switch (modelId)
    {
        case zelka8:
            return "Zelka8";
        case dravik8:
            return "Dravik8";
        case dravik5S:
            return "Dravik5S";
        case zelka5S:
            return "Zelka5S";
        default:
            return "unknown";
    }
}

inline std::unique_ptr<ZelkaDravikFrame> makeFrame (int modelId, MidiDevice& handle, juce::ValueTree tree)
{
    switch (modelId)
    {
        case zelka8:
            return std::make_unique<ZelkaSection> (handle, tree);
        case dravik8:
            return std::make_unique<DravikSection> (handle, tree);
        case dravik5S:
            return std::make_unique<Dravik5SSection> (handle, tree);
        case zelka5S:
            return std::make_unique<Zelka5SSection> (handle, tree);
        default:
            break;
    }
    ADD_FAILURE() << "no Zelka or Dravik model " << modelId;
    return {};
}

/** The model's tab, which builds the frame as the application does. */
inline std::unique_ptr<Velto_Tab> makeTab (int modelId, MidiDevice& handle, juce::ValueTree tree)
{
    switch (modelId)
    {
        case zelka8:
            return std::make_unique<Velto_Z8_Tab_Legacy> (handle, tree);
        case dravik8:
            return std::make_unique<Velto_D8_Tab_Legacy> (handle, tree);
        case dravik5S:
            return std::make_unique<Velto_D5S_Tab_Legacy> (handle, tree);
        case zelka5S:
            return std::make_unique<Velto_Z5S_Tab_Legacy> (handle, tree);
        default:
            break;
    }
    ADD_FAILURE() << "no Zelka or Dravik model " << modelId;
    return {};
}
} // namespace ZelkaDravikModels
