// Feeds the .syx import checks a file's bytes and name: the Zelka and Dravik preset files (each model's
// patch, sequence and fx preset pages) and the Wendra and Tovin synthesizer 2.0 patch files. The first
// byte picks the page; a file name and the file follow (see `Fuzz::namedFileIn`).
//
// A file a check passes must be what an import then sends: whole SysEx messages of the page's
// maker, model and type that put together give back the file (a sequence in its 22 messages), or
// for a patch file the data bytes that framed again give back the file. A file it refuses yields
// nothing to send.

#include "FileInputs.h"
#include "FuzzHarness.h"
#include "core/shared/QVT_Sysex_Helpers.h"
#include "presets/tovin_wendra/device/PatchFileFormat.h"
#include "presets/zelka_dravik/device/PresetFiles.h"

namespace
{
constexpr juce::uint8 presetTypeBytes[Fuzz::presetTypes] = { 0x02, 0x10, 0x32 };
// In the order of the patch file pages.
const PatchFileModel* const patchFileModels[] = { &PatchFileModel::wendra, &PatchFileModel::tovinSynth2Single,
                                                  &PatchFileModel::tovinSynth2Bank };
constexpr int longestName = 16;

/** The editors' preset-name rule, which lives with the GUI: not empty, letters, digits and the
    symbols the invalid-name texts list. */
bool isValidName (const juce::String& name)
{
    return name.isNotEmpty() &&
           name.containsOnly (
               "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 !#&'()*+,-.:;<=>?@[]_{}~");
}

void checkZelkaDravikFile (const juce::MemoryBlock& file, const juce::String& fileName, int modelId, int presetType)
{
    const auto& model = PresetFileModel::forModel (modelId);
    const auto checked = PresetFiles::checkBytes (file, fileName, presetType, model, isValidName);
    Fuzz::require (checked.presetName.length() <= longestName, "a preset name has at most 16 characters");

    if (checked.failureText.isNotEmpty())
    {
        Fuzz::require (checked.messages.isEmpty(), "a refused preset file yields no message");
        Fuzz::require (checked.failureText.startsWith ("'" + fileName + "'") ||
                           checked.failureText == PresetFiles::invalidNameText (fileName),
                       "a refusal names the file");
        return;
    }

    const auto sequence = presetType == 1;
    Fuzz::require (checked.messages.size() == (sequence ? PresetFiles::sequenceMessages : 1),
                   "a passed preset file is one message, a sequence 22");
    Fuzz::require (isValidName (checked.presetName), "a passed preset file's name passes the name rule");

    juce::MemoryBlock joined;

    for (const auto& message : checked.messages)
    {
        const auto* bytes = message.getRawData();
        const auto size = message.getRawDataSize();
        Fuzz::require (Fuzz::isWellFormed (message) && message.isSysEx(), "a passed preset file sends whole SysEx");
        Fuzz::require (size > 5 && QVT_Shared::checkSysExHeader (bytes, size, modelId) == QVT_Result::ok &&
                           bytes[5] == presetTypeBytes[presetType],
                       "a passed preset file sends the page's maker, model and type");
        joined.append (bytes, (size_t) size);
    }

    Fuzz::require (joined == file, "a passed preset file sends its bytes unchanged");
}

void checkPatchFile (const juce::MemoryBlock& file, const juce::String& fileName, const PatchFileModel& model)
{
    const auto checked = PatchFiles::checkBytes (file, fileName, model, isValidName);

    if (!checked.passed())
    {
        Fuzz::require (checked.data.isEmpty(), "a refused patch file yields no data");
        return;
    }

    const auto* bytes = static_cast<const juce::uint8*> (file.getData());
    Fuzz::require (checked.data.size() == model.dataSize, "a passed patch file yields the model's data size");
    Fuzz::require (isValidName (checked.name) && checked.name.length() <= longestName,
                   "a passed patch file's name passes the name rule");
    Fuzz::require (QVT_Shared::checkSysExHeader (bytes, (int) file.getSize(), model.modelId) == QVT_Result::ok,
                   "a passed patch file has the model's maker and model");
    Fuzz::require (PatchFiles::framed (model, bytes[6], bytes[7], checked.data) == file,
                   "a passed patch file's data framed again is the file");
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, size_t size)
{
    static Fuzz::Process process;

    if (size < 2)
        return 0;

    const auto page = data[0] % Fuzz::presetFilePages;
    const auto file = Fuzz::namedFileIn (data, size);

    if (page < Fuzz::zelkaDravikPages)
        checkZelkaDravikFile (file.bytes, file.name, Fuzz::zelkaDravikModels[page / Fuzz::presetTypes],
                              page % Fuzz::presetTypes);
    else
        checkPatchFile (file.bytes, file.name, *patchFileModels[page - Fuzz::zelkaDravikPages]);

    return 0;
}
