#pragma once

#include "core/trees/QVT_Synth_Tree_Factory.h"

/** Device tree of the Tovin synthesizer 2.0 (model id 104): 65 parameter nodes. */
class QVT_TS2_Tree_Factory : public QVT_Synth_Tree_Factory
{
public:
    int getModelId() const override { return 104; }
    void build (juce::ValueTree& deviceTree) override;
};
