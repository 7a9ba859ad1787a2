#include "presets/zelka_dravik/PresetFileOperations.h"

#include "presets/zelka_dravik/device/PresetFiles.h"

namespace PresetFileOperations
{
void checkImportFiles (PresetTransfer& transfer, int presetType, int modelId, const juce::Array<juce::File>& files,
                       int destinationCount)
{
    const auto& fileModel = PresetFileModel::forModel (modelId);
    const auto log = [] (const juce::String& line) { juce::Logger::writeToLog (line); };

    for (int i = 0; i < juce::jmin (files.size(), destinationCount); ++i)
    {
        const auto checked = PresetFiles::checkFile (files[i], presetType, fileModel, isValidPresetName, log);
        if (checked.failureText.isNotEmpty())
        {
            transfer.setFailureText (checked.failureText);
            transfer.finishOperation (false);
            return;
        }
        transfer.addImportedPreset ({ checked.presetName, PresetItem::noAddress, PresetItem::noAddress }, checked.messages);
    }
}

PresetTransfer::Exporter exportInto (PresetTransfer& transfer, const juce::File& folder)
{
    return [&transfer, folder] (const PresetItem& preset, const juce::Array<juce::MidiMessage>& messages)
    {
        auto named = preset;
        named.makeNameFileSafe();
        juce::MemoryBlock data;
        for (const auto& message : messages)
            data.append (message.getRawData(), (size_t) message.getRawDataSize());

        const auto failure = PresetFiles::writeFile (
            folder.getChildFile (PresetFiles::exportFileName (preset.bank, preset.number, named.name)), data);
        if (failure.isEmpty())
            return true;
        transfer.setFailureText (failure);
        return false;
    };
}
} // namespace PresetFileOperations
