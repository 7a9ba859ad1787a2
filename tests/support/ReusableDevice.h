#pragma once

#include "core/devices/QVT_Velto_Device.h"
#include "core/manager/QVT_Velto_Device_Factory.h"

#include <memory>
#include <vector>

/** One model's device, built once and brought back to how it was built between uses, so that each
    use meets what a new device would be, for a fraction of what building one costs (its tree, its
    display rules, its send thread).

    `reset` brings back every property a use changed, from a copy taken when the device was built,
    until restoring stirs no further change (restored values reach the device's listeners, which
    may write again), and then clears the device's own state (`resetToBuiltState`). Where that
    cannot be exact the device is built again: the tree changed shape (the display rules and value
    mapping hold its nodes), the device closed its ports for good (`Connected` "False"), or the
    restoring does not settle. Message thread. */
class ReusableDevice final : private juce::ValueTree::Listener
{
public:
    ReusableDevice (QVT_Velto_Device_Factory& factory, int modelId, const juce::String& inputId,
                    const juce::String& outputId);
    ~ReusableDevice() override;

    QVT_Velto_Device& get() { return *device; }

    void reset();

    /** How often `reset` had to build the device again, for judging what reuse saves. */
    int getRebuilds() const { return rebuilds; }

private:
    void build();
    bool restoreChangedNodes();
    const juce::ValueTree& builtCounterpart (const juce::ValueTree& node);

    void valueTreePropertyChanged (juce::ValueTree& node, const juce::Identifier& property) override;
    void valueTreeChildAdded (juce::ValueTree&, juce::ValueTree&) override { shapeChanged = true; }
    void valueTreeChildRemoved (juce::ValueTree&, juce::ValueTree&, int) override { shapeChanged = true; }
    void valueTreeChildOrderChanged (juce::ValueTree&, int, int) override { shapeChanged = true; }

    QVT_Velto_Device_Factory& factory;
    const int modelId;
    const juce::String inputId, outputId;
    std::unique_ptr<QVT_Velto_Device> device;
    juce::ValueTree tree, built;
    /** A property of a node a use changed, each once, in the order of their first change. */
    struct Change
    {
        juce::ValueTree node;
        juce::Identifier property;
    };

    // The lists keep their room from use to use and the counterparts are found once per build: a
    // use then costs no allocation to record and restore.
    std::vector<Change> changes, restoring;
    std::vector<juce::Identifier> nodeProperties;
    std::vector<std::pair<juce::ValueTree, juce::ValueTree>> counterparts;
    bool shapeChanged = false;
    bool portsClosed = false;
    int rebuilds = 0;
};
