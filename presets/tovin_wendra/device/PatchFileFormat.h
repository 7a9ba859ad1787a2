#pragma once

#include <juce_core/juce_core.h>

#include <functional>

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

/** One patch as one .syx file, without a screen: the checks of an import in their order, the name a
    file gives its patch, the bytes of an export and the write that reports its failure. */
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

using NameRule = std::function<bool (const juce::String&)>;

/** Size, F0 and F7 with no byte above 0x7F between them, maker, model, type, then the name by
    `isValidName`; `log` gets the model's line once the bytes have passed. */
Checked check (const juce::File& file, const PatchFileModel& model, const NameRule& isValidName,
               const std::function<void (const juce::String&)>& log = {});

/** The same checks on a file's bytes, the patch named after `fileName`; `check` reads the file and
    hands it here. */
Checked checkBytes (const juce::MemoryBlock& bytes, const juce::String& fileName, const PatchFileModel& model,
                    const NameRule& isValidName, const std::function<void (const juce::String&)>& log = {});

/** The patch name a file name gives: cut at the first ".", without the Wendra's "ddd-", at most
    16 characters. */
juce::String nameOf (const juce::String& fileName, const PatchFileModel& model);

/** F0, maker, model, 02, bank, slot, the data bytes (0 where `data` is short), F7. */
juce::MemoryBlock framed (const PatchFileModel& model, int bank, int slot, const juce::Array<juce::uint8>& data);

/** Writes `bytes` through a temporary file moved over `target`, so a failed write leaves any old
    file whole; the text to report, empty on success. */
juce::String write (const juce::File& target, const juce::MemoryBlock& bytes);
} // namespace PatchFiles
