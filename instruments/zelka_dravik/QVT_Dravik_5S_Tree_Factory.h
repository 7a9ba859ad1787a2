#pragma once

#include "core/trees/QVT_Synth_Tree_Factory.h"

/** Device tree of the Dravik 5S (model id 26): 108 parameter nodes. */
class QVT_Dravik_5S_Tree_Factory : public QVT_Synth_Tree_Factory
{
public:
    int getModelId() const override { return 26; }
    void build (juce::ValueTree& deviceTree) override;
};
