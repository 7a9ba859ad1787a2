#pragma once

#include "core/trees/QVT_Synth_Tree_Factory.h"

/** Device tree of a port pair whose name holds no catalogue key: another maker's instrument or
    any other MIDI port. Made with createTree (tree, true), the tree is named by the port and holds
    one small Discovery child of its own. */
class QVT_Third_Party_Tree_Factory : public QVT_Synth_Tree_Factory
{
public:
    explicit QVT_Third_Party_Tree_Factory (const juce::String& portNameToUse);

    /** The port name, whatever the flag: such ports are not in the catalogue. */
    juce::String nameForModel (bool full) const override;

    int getModelId() const override { return -1; }
    void build (juce::ValueTree& deviceTree) override;

private:
    const juce::String portName;
};
