/*
 * Turns a pair of button descriptions into the operations of a move, going by the words and digits
 * found in the text. Both descriptions are first matched to an area, and if either matches none
 * the result stays empty. A source that names a bank yields one operation per slot, and a window's
 * id and texts unless the bank goes to files. Any other source yields a single operation between
 * the banks now shown.
 */
#include "presets/tovin_wendra/device/MoveDescriptions.h"

#include <optional>

// The values fill the struct's fields by position, so both tables must follow any change in field
// order. Their strings are built at run time, so static initialisers in other files must not read
// them.
const MoveVocabulary MoveVocabulary::wendra { "WENDRA",          "WENDRA",       16, true, 2, 3, 5,
                                              "Overwrite Slots", { 2, 3, 5, 6 }, 4,  9 };
const MoveVocabulary MoveVocabulary::tovinSynth2 { "TSTWO",          "TOVIN SYNTH 2", 8,  false, 2, 3, 4,
                                                   "Overwrite Bank", { 2, 3, 4, 5 },  -1, 8 };

namespace
{
// Joins all digits of the text wherever they stand, so a description must carry a single number:
// "LOCAL SEQ BANK 2" gives 2. Without a digit the result is 0.
int numberOf (const juce::String& description) { return description.retainCharacters ("1234567890").getIntValue(); }

std::optional<MoveEndpoint> endpointOf (const MoveVocabulary& words, const juce::String& description,
                                        const char* fileWord)
{
    if (description.contains (words.deviceWord))
        return MoveEndpoint::device;
    if (description.contains ("LOCAL"))
        return MoveEndpoint::local;
    if (description.contains ("TOOLBOX"))
        return MoveEndpoint::toolbox;
    if (words.hasFilesAndSequences && description.contains (fileWord))
        return MoveEndpoint::file;
    return std::nullopt;
}

int shownBankOf (MoveEndpoint endpoint, MoveItemType type, const ShownBanks& shown)
{
    switch (endpoint)
    {
        case MoveEndpoint::local:
            return shown.local[(int) type];
        case MoveEndpoint::device:
            return shown.device[(int) type];
        case MoveEndpoint::toolbox:
        case MoveEndpoint::file:
            break;
    }
    // Toolbox and file ends have no shown bank and use 0.
    return 0;
}

juce::String sourceWordOf (const MoveVocabulary& words, const juce::String& source)
{
    if (source.contains ("LOCAL"))
        return "this device";
    if (source.contains (words.deviceWord))
        return words.instrumentName;
    return "TOOLBOX";
}

void askFirst (DecodedMove& move, const MoveVocabulary& words, const juce::String& source,
               const juce::String& destination)
{
    const auto from = sourceWordOf (words, source);
    // Descriptions count banks from 0 and the window counts from 1: "WENDRA PATCH BANK 2" is shown
    // as Bank 3.
    const auto sourceBank = juce::String (numberOf (source) + 1);
    // The toolbox as a source has no bank number of its own in the texts.
    const auto bankText = from == "TOOLBOX" ? juce::String() : sourceBank + " ";
    const juce::String ending = "." + juce::String ("\n Do you wish to continue?");
    const auto destinationBank = juce::String (numberOf (destination) + 1);

    // An export matches none of these branches, so `alertId` stays 0 and the operations run
    // without a question.
    if (destination.contains ("TOOLBOX"))
    {
        move.alertId = words.toolboxAlert;
        move.title = "Overwrite Slots";
        move.message = "This will overwrite Toolbox with \nBank " + sourceBank + " from " + from + ending;
    }
    else if (destination.contains ("LOCAL"))
    {
        move.alertId = words.localAlert;
        move.title = words.localTitle;
        move.message =
            "This will overwrite Local bank " + destinationBank + " with \nBank " + bankText + "from " + from + ending;
    }
    else if (destination.contains (words.deviceWord))
    {
        move.alertId = words.deviceAlert;
        move.title = "Overwrite Bank";
        move.message =
            "This will overwrite synth bank " + destinationBank + " with \nBank " + bankText + "from " + from + ending;
    }
}
} // namespace

DecodedMove decodeMoveOperationStrings (const MoveVocabulary& words, const juce::String& source,
                                        const juce::String& destination, const ShownBanks& shown,
                                        const std::function<juce::String (MoveEndpoint, MoveItemType, int)>& sourceName)
{
    DecodedMove move;
    const auto from = endpointOf (words, source, "IMPORT");
    const auto to = endpointOf (words, destination, "EXPORT");
    if (!from || !to)
        return move;

    auto first = std::make_unique<MoveOperation>();
    first->sourceKind = *from;
    first->destinationKind = *to;
    first->itemType =
        source.contains ("PATCH") || !words.hasFilesAndSequences ? MoveItemType::patch : MoveItemType::sequence;

    if (!source.contains ("BANK"))
    {
        // A single item's number is its slot, so the bank comes from what the page shows: "LOCAL
        // PATCH 7" with local bank 2 shown reads slot 7 of bank 2.
        first->sourceBank = shownBankOf (*from, first->itemType, shown);
        first->destinationBank = shownBankOf (*to, first->itemType, shown);
        first->sourceSlot = numberOf (source);
        first->destinationSlot = numberOf (destination);
        if (*from == MoveEndpoint::local || *from == MoveEndpoint::toolbox)
            first->name = sourceName (*from, first->itemType, first->sourceSlot);
        move.operations.push_back (std::move (first));
        return move;
    }

    move.wholeBank = true;
    first->sourceBank = numberOf (source);
    first->destinationBank = numberOf (destination);
    // The copies must be made while `first` still owns its operation. It is moved to the front
    // afterwards, ahead of slots 1 to `slotsPerBank` - 1.
    for (int slot = 1; slot < words.slotsPerBank; ++slot)
    {
        auto copy = std::make_unique<MoveOperation> (*first);
        copy->sourceSlot = copy->destinationSlot = slot;
        move.operations.push_back (std::move (copy));
    }
    move.operations.insert (move.operations.begin(), std::move (first));
    askFirst (move, words, source, destination);
    return move;
}
