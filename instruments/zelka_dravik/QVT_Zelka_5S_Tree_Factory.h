#pragma once

#include "core/trees/QVT_Synth_Tree_Factory.h"

/** Device tree of the Zelka 5S (model id 27): 109 parameter nodes. The catalogue has no row for
    this model, so its tree is named "UNKNOWN". */
class QVT_Zelka_5S_Tree_Factory : public QVT_Synth_Tree_Factory
{
public:
    int getModelId() const override { return 27; }
    void build (juce::ValueTree& deviceTree) override;
};
