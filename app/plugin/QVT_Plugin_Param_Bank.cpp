/*
 * Declares a fixed row of host parameters once, then points them at the nodes of whichever device
 * is bound. Position in the row, stub index and a node's `HostIndex` are the same number, which is
 * how a node finds its parameter. Binding and unbinding both end by telling the host that
 * parameter details changed.
 */
#include "app/plugin/QVT_Plugin_Param_Bank.h"

#include "core/trees/QVT_Tree_Ids.h"

QVT_Plugin_Param_Bank::QVT_Plugin_Param_Bank (juce::AudioProcessor* processorToUse, juce::ValueTree managerTree,
                                              const QVT_Midi_Context& context)
    : processor (processorToUse)
    , stateHandler (std::move (managerTree), context.ports)
{
    // The row stays empty here, so binding a device later skips each node that has an index.
    if (processor == nullptr)
    {
        juce::Logger::writeToLog ("[QVT_Plugin_Param_Bank] No processor: no host parameters are declared.");
        return;
    }

    parameters.reserve ((size_t) numParameters);

    for (int i = 0; i < numParameters; ++i)
    {
        auto parameter =
            std::make_unique<QVT_Plugin_Param> (i, QVT_Plugin_Param::makeStubParameterNode (i), context.timers);
        // Noted before `release` hands ownership to the processor.
        parameters.push_back (parameter.get());
        processor->addParameter (parameter.release());
    }
}

QVT_Plugin_Param_Bank::~QVT_Plugin_Param_Bank()
{
    // The processor owns these parameters, so it must still hold them when the bank goes.
    for (auto* parameter : parameters)
        parameter->closeGesture();
}

void QVT_Plugin_Param_Bank::bindDevice (const juce::ValueTree& deviceTree)
{
    boundDevice = deviceTree;

    // Parameters that no node names keep their present node, so changing devices needs
    // `unbindDevice` first.
    for (const auto& node : deviceTree.getChildWithName (QVT_Tree_Ids::properties))
    {
        const auto hostIndex = (int) node.getProperty (QVT_Tree_Ids::hostIndex, -1);

        if (hostIndex < 0)
            continue;

        // With 300 parameters, index 299 binds and 300 is logged and skipped.
        if (hostIndex >= size())
        {
            juce::Logger::writeToLog ("[QVT_Plugin_Param_Bank] " + node.getType().toString() +
                                      " names host parameter " + juce::String (hostIndex) +
                                      ", which the bank does not have.");
            continue;
        }

        parameters[(size_t) hostIndex]->bindToNode (node);
    }

    tellHostParametersChanged();
}

void QVT_Plugin_Param_Bank::unbindDevice()
{
    boundDevice = {};

    // A stub has no `Value`, so the host sees each parameter go to 0.
    for (auto* parameter : parameters)
        parameter->bindToNode (QVT_Plugin_Param::makeStubParameterNode (parameter->getIndex()));

    tellHostParametersChanged();
}

void QVT_Plugin_Param_Bank::tellHostParametersChanged()
{
    if (processor != nullptr)
        processor->updateHostDisplay (juce::AudioProcessor::ChangeDetails().withParameterInfoChanged (true));
}
