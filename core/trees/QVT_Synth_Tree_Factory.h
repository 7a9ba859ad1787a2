#pragma once

#include <juce_data_structures/juce_data_structures.h>

/** One row of a model's parameter table: one parameter node of its device tree. */
struct QVT_Parameter_Row
{
    const char* id;   // the node's type; rule books, display functions and host parameters find it by this
    const char* name; // the text shown for the parameter
    const char* tag;  // "C:<controller>" or "N:<nrpn msb>:<nrpn lsb>:<data-entry msb>"
    int min;
    int max;
    int hostIndex; // the host parameter bound to the node, -1 for none
};

/** Base of the per-model tree factories: builds the common part of a device tree from the device
    template, makes parameter nodes, and leaves the model's own nodes to build(). A factory is made
    for one build and keeps nothing. */
class QVT_Synth_Tree_Factory
{
public:
    virtual ~QVT_Synth_Tree_Factory() = default;

    /** The model's full name (full) or short name from the device catalogue, "UNKNOWN" when the
        catalogue has no row for the model id. */
    virtual juce::String nameForModel (bool full) const;

    virtual int getModelId() const = 0;

    /** Adds what belongs to the model to a tree that the common nodes already fill. */
    virtual void build (juce::ValueTree& deviceTree) = 0;

    /** Replaces the tree with a fresh device tree from the template, named after the model. */
    void addCommonNodes (juce::ValueTree& tree) const;

    /** A parameter node with one version entry "M1m0"; attached to nothing. */
    static juce::ValueTree addParameterNode (const juce::String& id, const juce::String& name, int hostIndex,
                                             const juce::String& tagKind, const juce::String& tagAddress, int min,
                                             int max);

    /** Builds the model's tree: the common nodes (or, when minimal, an empty root named after the
        model), then build(). */
    void createTree (juce::ValueTree& tree, bool minimal);

protected:
    /** Writes the model id (an integer) and the device flag into Discovery, and the model's LED
        animation code when it has one. A tree without Discovery is left as it is. */
    void markDiscovery (juce::ValueTree& deviceTree, const juce::String& ledAnimCode = {}) const;

    /** Appends a new Properties child holding one parameter node per row, in row order. */
    static void appendProperties (juce::ValueTree& deviceTree, const QVT_Parameter_Row* rows, size_t numRows);

    template <size_t N>
    static void appendProperties (juce::ValueTree& deviceTree, const QVT_Parameter_Row (&rows)[N])
    {
        appendProperties (deviceTree, rows, N);
    }
};
