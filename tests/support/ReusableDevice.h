#pragma once

#include "TreeRestorer.h"
#include "core/devices/QVT_Velto_Device.h"
#include "core/manager/QVT_Velto_Device_Factory.h"

#include <memory>

/** One model's device, built once and brought back to how it was built between uses, so that each
    use meets what a new device would be, for a fraction of what building one costs (its tree, its
    display rules, its send thread).

    `reset` brings back every property a use changed, from a copy taken when the device was built
    (see `TreeRestorer`), and then clears the device's own state (`resetToBuiltState`), until
    neither stirs a further change. Where that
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

    void valueTreePropertyChanged (juce::ValueTree& node, const juce::Identifier& property) override;

    QVT_Velto_Device_Factory& factory;
    const int modelId;
    const juce::String inputId, outputId;
    std::unique_ptr<QVT_Velto_Device> device;
    juce::ValueTree discovery; // listened to for its ports closing
    std::unique_ptr<TreeRestorer> restorer;
    bool portsClosed = false;
    int rebuilds = 0;
};
