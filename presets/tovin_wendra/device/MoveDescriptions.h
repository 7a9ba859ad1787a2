#pragma once

#include "presets/tovin_wendra/device/PresetMoveQueue.h"

#include <functional>
#include <vector>

/** The words a page's move descriptions use and the windows its bank moves raise. */
struct MoveVocabulary
{
    juce::String deviceWord;     // "WENDRA", "TSTWO"
    juce::String instrumentName; // the source name of the windows' texts
    int slotsPerBank;
    /** Files and sequences: the Wendra's descriptions also carry "IMPORT", "EXPORT" and "SEQ". */
    bool hasFilesAndSequences;
    int toolboxAlert, localAlert, deviceAlert;
    juce::String localTitle;
    /** Alert ids whose "OK" starts the waiting group and whose "Cancel" discards it. */
    juce::Array<int> confirmationAlerts;
    /** The window of files imported into a local bank (-1: none), and the import error's. */
    int localImportAlert, importErrorAlert;

    static const MoveVocabulary wendra, tovinSynth2;
};

/** The banks a page shows, by item type (patch, sequence). */
struct ShownBanks
{
    int device[2] {};
    int local[2] {};
};

/** One move as two descriptions turn it into operations: a single item, or the sixteen (eight) of
    a bank with the window that asks before they run. */
struct DecodedMove
{
    std::vector<std::unique_ptr<MoveOperation>> operations;
    bool wholeBank = false;
    /** 0: the operations run at once. */
    int alertId = 0;
    juce::String title, message;
};

/** Decodes the move from the button named `source` to the one named `destination` ("WENDRA PATCH
    5", "LOCAL SEQ BANK 2", "TOOLBOX PATCH BANK 0", "EXPORT PATCH BANK 3", ...). `sourceName` gives
    the name shown on a local or toolbox source slot. A description without an area word decodes to
    no operation. */
DecodedMove
decodeMoveOperationStrings (const MoveVocabulary& words, const juce::String& source, const juce::String& destination,
                            const ShownBanks& shown,
                            const std::function<juce::String (MoveEndpoint, MoveItemType, int)>& sourceName);
