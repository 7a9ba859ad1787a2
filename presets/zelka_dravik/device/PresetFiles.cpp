/*
 * Checks preset files before they are sent to an instrument, and names and writes exported ones.
 * checkFile compares the size on disk and loads the data, then checkBytes derives the preset name,
 * splits a sequence into its messages and tests each one against the model's row. The result is
 * all or nothing: it holds either the complete list of messages or the text of the first failure
 * with no messages. Nothing is remembered between calls.
 */
#include "presets/zelka_dravik/device/PresetFiles.h"

#include "core/shared/QVT_Constant_Tables.h"
#include "core/shared/QVT_Sysex_Helpers.h"

#include <algorithm>

namespace
{
// Indexed by preset type and compared with byte 5 of a message, so a sequence (type 1) must carry
// 0x10 there.
constexpr juce::uint8 typeBytes[3] = { 0x02, 0x10, 0x32 };
constexpr int longestPresetName = 16;

// The endings start with a closing quote because checkBytes puts an opening quote and the file
// name in front. The first row also serves as the fallback for unknown model ids.
const PresetFileModel presetFileModels[] = {
    { 0x18,
      "' is not an ZELKA SysEx message.",
      { "' is not an ZELKA patch.", "' is not an ZELKA sequence.", "' is not an ZELKA fx preset." },
      "Valid Zelka seq data Sysex" },
    { 0x19,
      "' is not a DRAVIK SysEx message.",
      { "' is not a DRAVIK patch.", "' is not a DRAVIK sequence.", "' is not a DRAVIK fx preset." },
      "Valid Dravik seq data Sysex" },
    { 0x1A,
      "' is not a DRAVIK SysEx message.",
      { "' is not a DRAVIK patch.", "' is not a DRAVIK sequence.", "' is not a DRAVIK fx preset." },
      "Valid Dravik5S seq data Sysex" },
    { 0x1B,
      "' is not a ZELKA SysEx message.",
      { "' is not a ZELKA patch.", "' is not a ZELKA sequence.", "' is not a ZELKA fx preset." },
      "Valid Zelka5S seq data Sysex" },
};

/** F0 first, F7 last and nothing above 0x7F between them: a file's inner F7 followed by other
    commands would otherwise reach the instrument. */
bool isOneSysEx (const juce::uint8* bytes, int size)
{
    // The size test comes first because the last byte is read at size - 1, and F0 and F7 must be
    // two separate bytes.
    if (size < 2 || bytes[0] != 0xF0 || bytes[size - 1] != 0xF7)
        return false;
    return std::none_of (bytes + 1, bytes + size - 1, [] (juce::uint8 b) { return b > 0x7F; });
}

/** The ending of the first failing check of one message, empty when it passes. */
juce::String messageFault (const juce::uint8* bytes, int size, int presetType, const PresetFileModel& model)
{
    // The order decides which text the user sees: framing, maker, model, then type. presetType is
    // used as an index without a check, so the caller must have limited it to 0 to 2.
    if (!isOneSysEx (bytes, size))
        return "' is a malformed SysEx.";
    if (!QVT_Shared::hasMakerId (bytes, size))
        return "' is not a Velto Electronics SysEx Message.";
    if (!QVT_Shared::matchesModelId (bytes, size, model.modelId))
        return model.wrongModel;
    if (size < 6 || bytes[5] != typeBytes[presetType])
        return model.wrongType[presetType];
    return {};
}

/** A sequence file cut at every F0; bytes before the first F0 form a message of their own. */
juce::Array<juce::MemoryBlock> cutAtF0 (const juce::MemoryBlock& data)
{
    juce::Array<juce::MemoryBlock> pieces;
    const auto* bytes = static_cast<const juce::uint8*> (data.getData());
    const int size = (int) data.getSize();
    int start = 0;
    // Starting at 1 avoids an empty piece before a leading F0, and running up to size closes the
    // last piece. F0 01 F7 F0 02 F7 is cut at i = 3 and i = 6. The end test stands first so that
    // bytes[size] is never read.
    for (int i = 1; i <= size; ++i)
    {
        if (i == size || bytes[i] == 0xF0)
        {
            pieces.add (juce::MemoryBlock (bytes + start, (size_t) (i - start)));
            start = i;
        }
    }
    return pieces;
}

juce::String incorrectSizeText (const juce::String& fileName)
{
    return "'" + fileName + "' has an incorrect file size.";
}
} // namespace

const PresetFileModel& PresetFileModel::forModel (int modelId)
{
    for (const auto& row : presetFileModels)
        if (row.modelId == modelId)
            return row;
    return presetFileModels[0];
}

namespace PresetFiles
{
Checked checkFile (const juce::File& file, int presetType, const PresetFileModel& model,
                   const std::function<bool (const juce::String&)>& isValidName,
                   const std::function<void (const juce::String&)>& log)
{
    const auto fileName = file.getFileName();
    Checked result;

    // The size first, so that no file of another size is loaded.
    if (file.getSize() != fileSizes[juce::jlimit (0, 2, presetType)])
        result.failureText = incorrectSizeText (fileName);
    else if (juce::MemoryBlock data; file.loadFileAsData (data))
        return checkBytes (data, fileName, presetType, model, isValidName, log);
    else
        result.failureText = "'" + fileName + "' could not be read.";

    return result;
}

Checked checkBytes (const juce::MemoryBlock& data, const juce::String& fileName, int presetType,
                    const PresetFileModel& model, const std::function<bool (const juce::String&)>& isValidName,
                    const std::function<void (const juce::String&)>& log)
{
    // Limited before use, since the type indexes the file sizes here and the type bytes and texts
    // in messageFault.
    presetType = juce::jlimit (0, 2, presetType);
    Checked result;
    // Keeps the first failure only; later calls leave the text as it is.
    const auto fail = [&] (const juce::String& text)
    {
        if (result.failureText.isEmpty())
            result.failureText = text;
    };

    if ((int) data.getSize() != fileSizes[presetType])
    {
        fail (incorrectSizeText (fileName));
        return result;
    }

    result.presetName = nameFromFileName (fileName);
    // Patch and fx files are taken as a single message, so a second F0 inside one makes it
    // malformed instead of splitting it.
    const auto pieces = presetType == 1 ? cutAtF0 (data) : juce::Array<juce::MemoryBlock> { data };
    for (const auto& piece : pieces)
    {
        const auto* bytes = static_cast<const juce::uint8*> (piece.getData());
        const auto fault = messageFault (bytes, (int) piece.getSize(), presetType, model);
        if (fault.isNotEmpty())
        {
            fail ("'" + fileName + fault);
            // Later pieces are still checked and, for a sequence, logged when valid, but they can
            // no longer change the failure text.
            continue;
        }
        if (presetType == 1 && log)
            log (model.validSequenceLine);
        // The name is judged only after a piece has passed, so a fault in the first piece outranks
        // a bad name, while a bad name outranks a fault in the fifth. isValidName is called
        // without a test and must hold a function; log may be empty.
        if (!isValidName (result.presetName))
            fail (invalidNameText (fileName));
        if (result.failureText.isEmpty())
            result.messages.add (juce::MidiMessage (bytes, (int) piece.getSize(), 0.0));
    }

    // The write phase sends a sequence as exactly 22 messages and names it at the 22nd.
    if (presetType == 1 && pieces.size() != sequenceMessages)
        fail ("'" + fileName + "' is a malformed SysEx.");

    // If the fifth piece of a sequence fails, four messages have already been collected; they are
    // dropped so that no partial preset is handed on.
    if (result.failureText.isNotEmpty())
        result.messages.clear();
    return result;
}

juce::String nameFromFileName (const juce::String& fileName)
{
    auto name = fileName;
    // Strips the prefix that exportFileName adds: "107-Pad.syx" gives "Pad", whereas "12-Pad.syx"
    // has only two digits and gives "12-Pad". The length test keeps name[3] within the text.
    if (name.length() >= 4 && name.substring (0, 3).containsOnly ("0123456789") && name[3] == '-')
        name = name.substring (4);
    const int syx = name.indexOf (".syx");
    if (syx >= 0)
        name = name.substring (0, syx);
    return name.substring (0, longestPresetName);
}

juce::String exportFileName (int bank, int number, const juce::String& fileSafeName)
{
    // Bank 1, number 7 and "Pad" give "107-Pad.syx". The number is padded so that a one-digit bank
    // makes the three-digit prefix nameFromFileName looks for.
    return juce::String (bank) + juce::String (number).paddedLeft ('0', 2) + "-" + fileSafeName + ".syx";
}

juce::String writeFile (const juce::File& file, const juce::MemoryBlock& data)
{
    // Creates the folder, parents included, when needed; if that fails, no write is attempted. An
    // empty return value means success.
    const bool written =
        file.getParentDirectory().createDirectory().wasOk() && file.replaceWithData (data.getData(), data.getSize());
    return written ? juce::String() : "'" + file.getFileName() + "' could not be written.";
}

juce::String invalidNameText (const juce::String& fileName)
{
    return "Invalid characters in '" + fileName +
           "'\nMust be alphanumeric characters, or the following symbols:\n !#&'()*+,-.:;<=>?@[]_{}~";
}

juce::String namesChangedNotice()
{
    // The characters come from the shared table, so the notice follows any change made there.
    return "Export complete - Preset names changed:\nThe following characters are not supported by your OS:\n" +
           QVT_Tables::fileNameIllegalCharacters();
}
} // namespace PresetFiles
