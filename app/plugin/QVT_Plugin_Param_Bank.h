#pragma once

#include "app/plugin/QVT_Plugin_Param.h"
#include "core/midi/QVT_Midi_Context.h"
#include "core/state/QVT_State_Handler.h"

#include <vector>

/** The plug-in's 300 generic host parameters and its saved state. The parameters are declared to
    the host when the bank is built, each on a placeholder node; `bindDevice` moves every parameter
    that a node of the instrument names (by its `HostIndex`) onto that node, `unbindDevice` moves
    them all back to fresh placeholders.

    The processor owns the parameters; the bank keeps their order. Message thread, except the state
    operations, which run where the host calls them. */
class QVT_Plugin_Param_Bank
{
public:
    static constexpr int numParameters = 300;

    /** Declares the parameters to `processor` (none without one) and builds the state handler on
        the manager tree; the context's ports are polled for restored stubs and its timers close
        the parameters' change gestures. */
    QVT_Plugin_Param_Bank (juce::AudioProcessor* processor, juce::ValueTree managerTree,
                           const QVT_Midi_Context& context);

    /** Closes the gestures still open, so the host never sees one without its end. */
    ~QVT_Plugin_Param_Bank();

    /** Binds the parameters to the nodes of the device tree's `Properties` that carry a bank index. */
    void bindDevice (const juce::ValueTree& deviceTree);

    /** Puts every parameter back on a placeholder node of its own. */
    void unbindDevice();

    void saveState (juce::MemoryBlock& destination) const { stateHandler.save (destination); }
    bool loadState (const void* data, int sizeInBytes) { return stateHandler.load (data, sizeInBytes); }

    /** The device tree the parameters follow; invalid when none. */
    juce::ValueTree getBoundDevice() const { return boundDevice; }

    int size() const noexcept { return (int) parameters.size(); }
    QVT_Plugin_Param& getParameter (int index) { return *parameters[(size_t) index]; }

private:
    void tellHostParametersChanged();

    juce::ValueTree boundDevice;
    juce::AudioProcessor* processor;
    QVT_State_Handler stateHandler;
    std::vector<QVT_Plugin_Param*> parameters;

    JUCE_DECLARE_NON_COPYABLE (QVT_Plugin_Param_Bank)
};
