#pragma once

#include "core/trees/QVT_Synth_Tree_Factory.h"

/** Device tree of the first Tovin synthesizer (model id 100): identification and firmware update
    only, so no parameter nodes. */
class QVT_TS1_Tree_Factory : public QVT_Synth_Tree_Factory
{
public:
    int getModelId() const override { return 100; }
    void build (juce::ValueTree& deviceTree) override { markDiscovery (deviceTree, "8,94"); }
};
