#include "support/models/UpdateTakingOver.h"

UpdateTakingOver::UpdateTakingOver (QVT_Virtual_Midi_Port_Layer& ports, QVT_Clock& clock,
                                    const ServedModel& modelToServe, std::function<void (SimulatedInstrument&)> teach)
    : model (modelToServe)
    , files (filesOf (modelToServe))
    , bootloader (ports, clock, modelToServe.modelId, files, modelToServe.newVersion)
{
    // The engine finds the server by a probe that gives up after a second of the machine's time,
    // which a loaded machine may take to answer: the run's update finds it as long as it listens.
    QVT_Update_Server::setProbeForTesting ([base = server.getBaseUrl()] (const juce::String& address)
                                           { return address.isNotEmpty() && address == base; });
    for (size_t i = 0; i < files.size(); ++i)
        server.serveFile (model.filePaths[i], files[i]);
    server.serveText (model.versionPath, juce::String (model.newVersion) + "\n");
    bootloader.whenApplicationStarts (std::move (teach));
    twins = std::make_unique<TwinAtEachReboot> (bootloader, ports, clock, model.modelId, files, model.newVersion);
}

std::vector<juce::MemoryBlock> UpdateTakingOver::filesOf (const ServedModel& model)
{
    std::vector<juce::MemoryBlock> made;
    for (int i = 0; i < (int) model.filePaths.size(); ++i)
        made.push_back (SimulatedBootloader::makeFile (model.modelId, i, messagesPerFile));
    return made;
}

bool UpdateTakingOver::isReboot (const juce::MidiMessage& message) const
{
    const auto reboot = SimulatedModels::frame (model.modelId, { 0x7F });
    return message.getRawDataSize() == reboot.getRawDataSize() &&
           std::memcmp (message.getRawData(), reboot.getRawData(), (size_t) reboot.getRawDataSize()) == 0;
}

void UpdateTakingOver::poll()
{
    bootloader.poll();
    twins->poll();
    bootloader.waitUntilRepliesSent();
}
