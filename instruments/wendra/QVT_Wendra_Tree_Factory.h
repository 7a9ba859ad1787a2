#pragma once

#include "core/trees/QVT_Synth_Tree_Factory.h"

/** Device tree of the Wendra (model id 120): 84 parameter nodes. */
class QVT_Wendra_Tree_Factory : public QVT_Synth_Tree_Factory
{
public:
    int getModelId() const override { return 120; }
    void build (juce::ValueTree& deviceTree) override;
};
