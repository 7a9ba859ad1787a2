#pragma once

#include "core/trees/QVT_Synth_Tree_Factory.h"

/** Device tree of the Zelka 8 (model id 24): 131 parameter nodes. */
class QVT_Zelka_Tree_Factory : public QVT_Synth_Tree_Factory
{
public:
    int getModelId() const override { return 24; }
    void build (juce::ValueTree& deviceTree) override;
};
