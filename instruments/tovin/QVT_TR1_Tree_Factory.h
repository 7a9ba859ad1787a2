#pragma once

#include "core/trees/QVT_Synth_Tree_Factory.h"

/** Device tree of the Tovin rhythm machine (model id 102): identification and firmware update
    only, so no parameter nodes. */
class QVT_TR1_Tree_Factory : public QVT_Synth_Tree_Factory
{
public:
    int getModelId() const override { return 102; }
    void build (juce::ValueTree& deviceTree) override { markDiscovery (deviceTree, "29,27,3"); }
};
