#pragma once

// How an input of the file targets says which reader takes it and, where the reader needs one, the
// file's name. The seed generator writes its inputs through the same functions, so a seed means to a
// target what its generator meant.

#include <juce_core/juce_core.h>

#include <cstdint>
#include <vector>

namespace Fuzz
{
/** The pages whose .syx import checks the preset-files target feeds, by the first byte of an input:
    each Zelka and Dravik model's patch, sequence and fx preset pages, then the Wendra's and the Tovin
    synthesizer 2.0's single and bank patch imports. */
inline constexpr int zelkaDravikModels[] = { 0x18, 0x19, 0x1A, 0x1B };
inline constexpr int presetTypes = 3;
inline constexpr int zelkaDravikPages = (int) std::size (zelkaDravikModels) * presetTypes;
enum PatchFilePage : std::uint8_t
{
    wendraPatch = zelkaDravikPages,
    tovinSynth2Single,
    tovinSynth2Bank,
    presetFilePages
};

inline std::uint8_t zelkaDravikPage (int modelIndex, int presetType)
{
    return (std::uint8_t) (modelIndex * presetTypes + presetType);
}

/** The files the library-files target reads, by the first byte of an input. */
enum LibraryFileKind : std::uint8_t
{
    rhythmPatterns,
    rhythmKits,
    rhythmFills,
    synthPatches,
    synth2Patches,
    wendraPatches,
    wendraSequences,
    rememberedFolders,
    libraryFileKinds
};

/** A file as the import checks take it: its name and its bytes. */
struct NamedFile
{
    juce::String name;
    juce::MemoryBlock bytes;
};

inline constexpr size_t longestFileName = 31;

/** An input's file after its first byte: the second byte gives the name's length (its low five
    bits, at most what is left), the name follows one character per byte (so any of the first 256
    code points), then the file's bytes. */
inline NamedFile namedFileIn (const std::uint8_t* data, size_t size)
{
    if (size < 2)
        return {};

    const auto nameLength = juce::jmin ((size_t) (data[1] & longestFileName), size - 2);
    NamedFile file;

    for (size_t i = 0; i < nameLength; ++i)
        file.name += juce::String::charToString ((juce::juce_wchar) data[2 + i]);

    file.bytes = juce::MemoryBlock (data + 2 + nameLength, size - 2 - nameLength);
    return file;
}

/** The input that `namedFileIn` reads as this file for the reader `selector` chooses. The name is
    cut to 31 characters, each to its low eight bits. */
inline juce::MemoryBlock namedFileInput (std::uint8_t selector, const juce::String& name,
                                         const juce::MemoryBlock& bytes)
{
    const auto kept = name.substring (0, (int) longestFileName);
    juce::MemoryBlock input;
    input.append (&selector, 1);
    const auto length = (std::uint8_t) kept.length();
    input.append (&length, 1);

    for (const auto character : kept)
    {
        const auto byte = (std::uint8_t) character;
        input.append (&byte, 1);
    }

    input.append (bytes.getData(), bytes.getSize());
    return input;
}
} // namespace Fuzz
