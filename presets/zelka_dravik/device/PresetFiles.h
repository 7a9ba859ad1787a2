#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <functional>

/** The texts and model byte by which one Zelka or Dravik preset page checks its .syx files. */
struct PresetFileModel
{
    int modelId;
    const char* wrongModel;        // "' is not an ZELKA SysEx message."
    const char* wrongType[3];      // by preset type: patch, sequence, fx preset
    const char* validSequenceLine; // the log line for each sound sequence message

    /** The row of a Zelka or Dravik model id (24 to 27); the Zelka 8's for any other. */
    static const PresetFileModel& forModel (int modelId);
};

/** One preset's .syx file: the checks of an import in their fixed order, the name a file name
    carries, the name an export gives a file, and the write that an export checks. */
namespace PresetFiles
{
/** Bytes of a patch, sequence and fx preset file, and the messages of a sequence file. */
inline constexpr int fileSizes[3] = { 137, 4318, 30 };
inline constexpr int sequenceMessages = 22;

/** The result of checking one file: the first failure's text (empty when the file passed) and the
    file's messages, unchanged, when it passed. */
struct Checked
{
    juce::String failureText;
    juce::Array<juce::MidiMessage> messages;
    juce::String presetName;
};

/** Checks `file` as a preset of `presetType` for the page of `model`: size, F0 and F7 (with no
    byte above 0x7F between them), maker identifier, model, type, then the name from the file name
    by `isValidName`. A sequence file must split into exactly 22 sound messages. `log` receives
    the model's line for each sound sequence message. */
Checked checkFile (const juce::File& file, int presetType, const PresetFileModel& model,
                   const std::function<bool (const juce::String&)>& isValidName,
                   const std::function<void (const juce::String&)>& log = {});

/** The same checks on a file's bytes, `fileName` naming it in the texts and giving the preset its
    name; `checkFile` reads the file and hands it here. */
Checked checkBytes (const juce::MemoryBlock& data, const juce::String& fileName, int presetType,
                    const PresetFileModel& model, const std::function<bool (const juce::String&)>& isValidName,
                    const std::function<void (const juce::String&)>& log = {});

/** The preset name a file name carries: without a leading "ddd-", cut at the first ".syx", at most
    16 characters. */
juce::String nameFromFileName (const juce::String& fileName);

/** "105-Warm Pad.syx": the bank, the number with at least two digits, "-", the (file-safe) name. */
juce::String exportFileName (int bank, int number, const juce::String& fileSafeName);

/** Creates the file with its folder and replaces its content; on failure the text to show,
    "'" + file name + "' could not be written.", otherwise an empty text. */
juce::String writeFile (const juce::File& file, const juce::MemoryBlock& data);

/** What a completed export shows when a file name had to differ from its preset's name. */
juce::String namesChangedNotice();

/** The invalid-name text quoting `fileName`. */
juce::String invalidNameText (const juce::String& fileName);
} // namespace PresetFiles
