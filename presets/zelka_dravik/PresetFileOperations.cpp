/*
 * Connects a preset transfer with files on disk in both directions. For an import, each file is
 * checked and its messages are queued in the transfer before anything is sent. For an export, the
 * returned closure turns one fetched preset into one file and reports yes, failed or later; after
 * later, the user's answer must itself resume or end the transfer.
 */
#include "presets/zelka_dravik/PresetFileOperations.h"

#include "presets/zelka_dravik/device/PresetFiles.h"

namespace PresetFileOperations
{
void checkImportFiles (PresetTransfer& transfer, int presetType, int modelId, const juce::Array<juce::File>& files,
                       int destinationCount)
{
    const auto& fileModel = PresetFileModel::forModel (modelId);
    const auto log = [] (const juce::String& line) { juce::Logger::writeToLog (line); };

    // Five files for three slots means only the first three are checked.
    for (int i = 0; i < juce::jmin (files.size(), destinationCount); ++i)
    {
        const auto checked = PresetFiles::checkFile (files[i], presetType, fileModel, isValidPresetName, log);
        if (checked.failureText.isNotEmpty())
        {
            transfer.setFailureText (checked.failureText);
            // Ending the operation empties its queues, so presets already accepted from earlier
            // files are dropped too.
            transfer.finishOperation (false);
            return;
        }
        transfer.addImportedPreset ({ checked.presetName, PresetItem::noAddress, PresetItem::noAddress },
                                    checked.messages);
    }
}

PresetTransfer::Exporter exportInto (PresetTransfer& transfer, const juce::File& folder, OverwriteQuestion ask)
{
    using Written = PresetTransfer::Written;
    // One export's "Yes to all"; the next export makes a new writer and asks again.
    auto overwriteAll = std::make_shared<bool> (false);

    // The transfer is captured by reference and must outlive the closure; copies of the closure
    // share one overwrite flag.
    return [&transfer, folder, ask, overwriteAll] (const PresetItem& preset,
                                                   const juce::Array<juce::MidiMessage>& messages)
    {
        auto named = preset;
        if (named.makeNameFileSafe())
            transfer.setCompletionText (PresetFiles::namesChangedNotice());
        juce::MemoryBlock data;
        for (const auto& message : messages)
            data.append (message.getRawData(), (size_t) message.getRawDataSize());
        const auto file = folder.getChildFile (PresetFiles::exportFileName (preset.bank, preset.number, named.name));

        // File and data are captured by copy because the write may run after this call has
        // returned.
        const auto write = [&transfer, file, data]
        {
            const auto failure = PresetFiles::writeFile (file, data);
            if (failure.isNotEmpty())
                transfer.setFailureText (failure);
            return failure.isEmpty();
        };

        if (!file.exists() || *overwriteAll || ask == nullptr)
            return write() ? Written::yes : Written::failed;

        ask (file,
             [&transfer, write, overwriteAll] (int answer)
             {
                 constexpr int yesToAll = 0, yes = 1;
                 *overwriteAll = *overwriteAll || answer == yesToAll;
                 // A "No" writes nothing and goes on to the next preset.
                 if ((answer == yesToAll || answer == yes) && !write())
                     transfer.finishOperation (false);
                 else
                     transfer.continueExport();
             });
        return Written::later;
    };
}
} // namespace PresetFileOperations
