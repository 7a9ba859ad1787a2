#include "presets/tovin_wendra/PatchFiles.h"

#include "core/shared/QVT_Sysex_Helpers.h"
#include "presets/PresetItem.h"

#include <algorithm>

const PatchFileModel PatchFileModel::wendra { 0x78, 90, 81, true, "Not a WENDRA synthesiser patch.",
                                              "Incorrect WENDRA synthesiser sysex message.", "Valid Wendra patch data Sysex" };
const PatchFileModel PatchFileModel::tovinSynth2Single { 0x68, 80, 71, false, "Not a TOVIN synth 2.0 patch.",
                                                         "Incorrect TOVIN synth 2.0 sysex message.",
                                                         "Valid TS2 patch data Sysex" };
const PatchFileModel PatchFileModel::tovinSynth2Bank { 0x68, 80, 71, false, "Not a TOVIN synth 2.0patch.",
                                                       "Incorrect TOVIN synth 2.0 sysex message.",
                                                       "Valid Tovin Synth 2.0 patch data Sysex" };

namespace PatchFiles
{
namespace
{
constexpr int patchDump = 0x02;
constexpr int dataOffset = 8;
constexpr int longestName = 16;

juce::String fileSafe (const juce::String& name)
{
    PresetItem item { name, 0, 0 };
    item.makeNameFileSafe();
    return item.name;
}
} // namespace

const char* const invalidNameText = "Invalid characters in filename\nMust be alphanumeric characters, or the following "
                                    "symbols:\n !#&'()*+,-.:;<=>?@[]_{}~";

juce::String nameOf (const juce::String& fileName, const PatchFileModel& model)
{
    auto name = fileName.upToFirstOccurrenceOf (".", false, false);
    if (model.dropsNumberPrefix && name.length() >= 4 && name.substring (0, 3).containsOnly ("0123456789") && name[3] == '-')
        name = name.substring (4);
    return name.substring (0, longestName);
}

Checked check (const juce::File& file, const PatchFileModel& model, const std::function<void (const juce::String&)>& log)
{
    Checked result;
    if (file.getSize() != model.fileSize)
        return { "Incorrect file size.", {}, {} };

    juce::MemoryBlock block;
    if (!file.loadFileAsData (block) || (int) block.getSize() != model.fileSize)
        return { "The file could not be read.", {}, {} };

    const auto* bytes = static_cast<const juce::uint8*> (block.getData());
    const auto size = (int) block.getSize();
    // A byte above 0x7F inside would end the message early or start another one on the instrument.
    if (bytes[0] != 0xF0 || bytes[size - 1] != 0xF7 || std::any_of (bytes + 1, bytes + size - 1, [] (juce::uint8 b) { return b > 0x7F; }))
        return { "Malformed SysEx.", {}, {} };
    if (!QVT_Shared::hasMakerId (bytes, size))
        return { "Not Velto Electronics SysEx Message.", {}, {} };
    if (bytes[4] != model.modelId)
        return { model.wrongModel, {}, {} };
    if (bytes[5] != patchDump)
        return { model.wrongType, {}, {} };
    if (log)
        log (model.validLine);

    result.name = nameOf (file.getFileName(), model);
    if (!isValidPresetName (result.name))
        return { invalidNameText, {}, {} };
    result.data.addArray (bytes + dataOffset, model.dataSize);
    return result;
}

juce::MemoryBlock framed (const PatchFileModel& model, int bank, int slot, const juce::Array<juce::uint8>& data)
{
    juce::Array<juce::uint8> body;
    QVT_Shared::writeSysExHeader (body, model.modelId);
    body.add (patchDump);
    body.add ((juce::uint8) (bank & 0x7F));
    body.add ((juce::uint8) (slot & 0x7F));
    for (int i = 0; i < model.dataSize; ++i)
        body.add ((juce::uint8) (data[i] & 0x7F));
    juce::MemoryBlock bytes;
    const juce::uint8 start = 0xF0, end = 0xF7;
    bytes.append (&start, 1);
    bytes.append (body.getRawDataPointer(), (size_t) body.size());
    bytes.append (&end, 1);
    return bytes;
}

juce::String write (const juce::File& target, const juce::MemoryBlock& bytes)
{
    const auto failed = "'" + target.getFileName() + "' could not be written.";
    if (!target.getParentDirectory().createDirectory().wasOk())
        return failed;
    juce::TemporaryFile temporary (target);
    const auto written = temporary.getFile().replaceWithData (bytes.getData(), bytes.getSize())
                         && temporary.overwriteTargetFileWithTemporary();
    return written ? juce::String() : failed;
}

juce::String numberedFileName (int number, const juce::String& name)
{
    return juce::String (number).paddedLeft ('0', 3) + "-" + fileSafe (name) + ".syx";
}

juce::StringArray uniqueFileNames (const juce::StringArray& names)
{
    juce::StringArray files;
    for (const auto& name : names)
    {
        const auto base = fileSafe (name);
        auto candidate = base + ".syx";
        for (int n = 2; files.contains (candidate, true); ++n)
            candidate = base + "." + juce::String (n) + ".syx";
        files.add (candidate);
    }
    return files;
}
} // namespace PatchFiles
