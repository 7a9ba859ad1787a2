/*
 * Converts between a patch's data bytes and a .syx file holding one SysEx message. On import,
 * `check` loads the file and `checkBytes` runs the tests, stopping at the first that fails, then
 * takes the name from the file name and the data from the message. On export, `framed` builds the
 * message and `write` puts it on disk. Both directions take their sizes and model byte from the
 * same `PatchFileModel`, so what one writes has the layout the other expects.
 */
#include "presets/tovin_wendra/device/PatchFileFormat.h"

#include "core/shared/QVT_Sysex_Helpers.h"

#include <algorithm>

// `fileSize` must equal `dataSize` plus 9: eight bytes before the data and the closing F7. Here 8
// + 81 + 1 = 90, and for the Tovin models 8 + 71 + 1 = 80. `checkBytes` relies on this to stay
// inside the block when it copies the data.
const PatchFileModel PatchFileModel::wendra { 0x78,
                                              90,
                                              81,
                                              true,
                                              "Not a WENDRA synthesiser patch.",
                                              "Incorrect WENDRA synthesiser sysex message.",
                                              "Valid Wendra patch data Sysex" };
const PatchFileModel PatchFileModel::tovinSynth2Single { 0x68,
                                                         80,
                                                         71,
                                                         false,
                                                         "Not a TOVIN synth 2.0 patch.",
                                                         "Incorrect TOVIN synth 2.0 sysex message.",
                                                         "Valid TS2 patch data Sysex" };
const PatchFileModel PatchFileModel::tovinSynth2Bank { 0x68,
                                                       80,
                                                       71,
                                                       false,
                                                       "Not a TOVIN synth 2.0patch.",
                                                       "Incorrect TOVIN synth 2.0 sysex message.",
                                                       "Valid Tovin Synth 2.0 patch data Sysex" };

namespace PatchFiles
{
namespace
{
constexpr int patchDump = 0x02;
// Data follows F0, the maker and model in bytes 1 to 4, the type in 5, the bank in 6 and the slot
// in 7.
constexpr int patchFileDataOffset = 8;
constexpr int longestPatchName = 16;
const char* const incorrectSize = "Incorrect file size.";
} // namespace

const char* const invalidNameText = "Invalid characters in filename\nMust be alphanumeric characters, or the following "
                                    "symbols:\n !#&'()*+,-.:;<=>?@[]_{}~";

juce::String nameOf (const juce::String& fileName, const PatchFileModel& model)
{
    // The prefix goes before the cut to 16, so it takes no room from the name: "012-Bass.syx"
    // becomes "Bass" for the Wendra and stays "012-Bass" for the Tovin. "012-.syx" gives the
    // Wendra an empty name, which is left to `isValidName` to judge.
    auto name = fileName.upToFirstOccurrenceOf (".", false, false);
    if (model.dropsNumberPrefix && name.length() >= 4 && name.substring (0, 3).containsOnly ("0123456789") &&
        name[3] == '-')
        name = name.substring (4);
    return name.substring (0, longestPatchName);
}

Checked check (const juce::File& file, const PatchFileModel& model, const NameRule& isValidName,
               const std::function<void (const juce::String&)>& log)
{
    // The size first, so that no file of another size is loaded.
    if (file.getSize() != model.fileSize)
        return { incorrectSize, {}, {} };

    juce::MemoryBlock block;
    if (!file.loadFileAsData (block))
        return { "The file could not be read.", {}, {} };

    return checkBytes (block, file.getFileName(), model, isValidName, log);
}

Checked checkBytes (const juce::MemoryBlock& block, const juce::String& fileName, const PatchFileModel& model,
                    const NameRule& isValidName, const std::function<void (const juce::String&)>& log)
{
    // Repeated here because callers may pass bytes that never went through `check`, and the file
    // may change between the size test and the load. The fixed indexes below depend on it.
    if ((int) block.getSize() != model.fileSize)
        return { incorrectSize, {}, {} };

    const auto* bytes = static_cast<const juce::uint8*> (block.getData());
    const auto size = (int) block.getSize();
    // A byte above 0x7F inside would end the message early or start another one on the instrument.
    if (bytes[0] != 0xF0 || bytes[size - 1] != 0xF7 ||
        std::any_of (bytes + 1, bytes + size - 1, [] (juce::uint8 b) { return b > 0x7F; }))
        return { "Malformed SysEx.", {}, {} };
    if (!QVT_Shared::hasMakerId (bytes, size))
        return { "Not Velto Electronics SysEx Message.", {}, {} };
    if (bytes[4] != model.modelId)
        return { model.wrongModel, {}, {} };
    if (bytes[5] != patchDump)
        return { model.wrongType, {}, {} };
    // The line is logged before the name is tested, so a file refused for its name has still been
    // logged as valid data.
    if (log)
        log (model.validLine);

    Checked result;
    result.name = nameOf (fileName, model);
    if (!isValidName (result.name))
        return { invalidNameText, {}, {} };
    // The bank and slot in bytes 6 and 7 are not read, so an imported patch does not carry the
    // place it was exported from.
    result.data.addArray (bytes + patchFileDataOffset, model.dataSize);
    return result;
}

juce::MemoryBlock framed (const PatchFileModel& model, int bank, int slot, const juce::Array<juce::uint8>& data)
{
    juce::Array<juce::uint8> body;
    QVT_Shared::writeSysExHeader (body, model.modelId);
    body.add (patchDump);
    body.add ((juce::uint8) (bank & 0x7F));
    body.add ((juce::uint8) (slot & 0x7F));
    // `juce::Array` returns 0 for an index past its end, which pads short data, while data beyond
    // `dataSize` is dropped. The mask keeps each byte below 0x80, as a SysEx body requires: 200
    // becomes 72.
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
    // The folder must exist first, since the temporary file is created beside the target.
    if (!target.getParentDirectory().createDirectory().wasOk())
        return failed;
    juce::TemporaryFile temporary (target);
    // The target is replaced only after the temporary file was written in full; if either step
    // fails, the caller gets the text.
    const auto written = temporary.getFile().replaceWithData (bytes.getData(), bytes.getSize()) &&
                         temporary.overwriteTargetFileWithTemporary();
    return written ? juce::String() : failed;
}
} // namespace PatchFiles
