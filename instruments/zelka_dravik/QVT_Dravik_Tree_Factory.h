#pragma once

#include "core/trees/QVT_Synth_Tree_Factory.h"

/** Device tree of the Dravik 8 (model id 25): 130 parameter nodes. */
class QVT_Dravik_Tree_Factory : public QVT_Synth_Tree_Factory
{
public:
    int getModelId() const override { return 25; }
    void build (juce::ValueTree& deviceTree) override;
};
