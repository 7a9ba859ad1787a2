#pragma once

#include <juce_core/juce_core.h>

/** What tells the .syx patch files of the Wendra and the Tovin synthesizer 2.0 apart. */
struct PatchFileModel
{
    int modelId;
    int fileSize;
    int dataSize;
    /** The Wendra drops a leading "ddd-" from an imported file's name. */
    bool dropsNumberPrefix;
    const char* wrongModel;
    const char* wrongType;
    const char* validLine;

    static const PatchFileModel wendra;
    /** The Tovin synthesizer 2.0's single and bank imports word two of their texts differently. */
    static const PatchFileModel tovinSynth2Single, tovinSynth2Bank;
};

/** One patch as one .syx file: the checks of an import in their order, the name a file gives its
    patch, the bytes and names of an export and the write that reports its failure. */
namespace PatchFiles
{
/** The result of checking one file: the first failing check's text (empty when it passed), then
    the patch's data bytes and its name. */
struct Checked
{
    juce::String failure;
    juce::Array<juce::uint8> data;
    juce::String name;

    bool passed() const { return failure.isEmpty(); }
};

extern const char* const invalidNameText;

/** Size, F0 and F7 with no byte above 0x7F between them, maker, model, type, then the name;
    `log` gets the model's line once the bytes have passed. */
Checked check (const juce::File& file, const PatchFileModel& model,
               const std::function<void (const juce::String&)>& log = {});

/** The patch name a file name gives: cut at the first ".", without the Wendra's "ddd-", at most
    16 characters. */
juce::String nameOf (const juce::String& fileName, const PatchFileModel& model);

/** F0, maker, model, 02, bank, slot, the data bytes (0 where `data` is short), F7. */
juce::MemoryBlock framed (const PatchFileModel& model, int bank, int slot, const juce::Array<juce::uint8>& data);

/** Writes `bytes` through a temporary file moved over `target`, so a failed write leaves any old
    file whole; the text to report, empty on success. */
juce::String write (const juce::File& target, const juce::MemoryBlock& bytes);

/** "016-Name.syx": the patch number in three digits and the name made file-safe. */
juce::String numberedFileName (int number, const juce::String& name);

/** The Tovin synthesizer 2.0 bank export's file names, in slot order: the file-safe name + ".syx",
    a name this export already used gets ".2", ".3" ... before ".syx". */
juce::StringArray uniqueFileNames (const juce::StringArray& names);
} // namespace PatchFiles
