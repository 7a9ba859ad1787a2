/*
 * Defines one constant row per library file, from which the file class takes its path, tags and
 * save messages and the manager its contents rule and report texts. Values are matched to fields
 * by position, and most are plain character pointers, so a field inserted or moved in the header
 * can shift the texts without a compile error. The rows consist of constants alone and are
 * therefore ready before any dynamic initialisation runs.
 */
#include "library/device/LocalLibraryFormats.h"

namespace
{
// Texts shared by several files.
constexpr const char* patchFileFound = "Found existing patch file at: ";
constexpr const char* patchChecking = "Checking patch XML contents...";
constexpr const char* patchGood = "Patch XML contents good.";
constexpr const char* patchMissing = "No patch XML file found, creating a new one...";
constexpr const char* patchCreated = "Local patch file created at: ";
constexpr const char* patchCreationFailed = "Local patch file creation failed.";
constexpr const char* recordLoadFailed = "ERROR: XML from local patch file was null: ";
// A recipe that calls `ItemDone` needs this text in its row, because the manager reports it
// without testing for null.
constexpr const char* recordElementFailed = "Local Patch element creation failed.";
} // namespace

namespace LocalLibraryFormats
{
// clang-format off
const LocalLibraryFormat rhythmPatterns {
    "localRhythmPatterns.xml", "localRhythmPatterns", "pattern_", "Pattern ",
    { 8, true, 16, true, "anim" },
    { "Found existing pattern file at: ", "Checking pattern XML contents...", "Pattern XML contents good.",
      "No pattern XML file found, creating a new one...", "Local pattern file created at: ",
      "Local pattern file creation failed.", "ERROR: XML from local pattern file was null: ",
      "Saving patterns to file failed", nullptr, nullptr, "Factory pattern xml error: ", nullptr } };

// The rule asks for exactly 8 banks, so a ninth bank fails, while a ninth kit in a bank is allowed
// and goes untested.
const LocalLibraryFormat rhythmKits {
    "localRhythmKits.xml", "localRhythmKits", "kit_", "Kit ",
    { 8, true, 8, true, nullptr },
    { "Found existing kit file at: ", "Checking kit XML contents...", "Kit XML contents good.",
      "No kit XML file found, creating a new one...", "Local kit file created at: ",
      "Local kit file creation failed.", "ERROR: XML from local kit file was null: ",
      "Saving kits to file failed", nullptr, nullptr, "Factory kit xml error: ", nullptr } };

// Fills carry no names; only the first bank is read or written.
const LocalLibraryFormat rhythmFills {
    "localRhythmFills.xml", "localRhythmFills", "fill_", "Fill ",
    { 1, false, 8, false, nullptr },
    { "Found existing fill file at: ", "Checking fill XML contents...", "Fill XML contents good.",
      "No Fill XML file found, creating a new one...", "Local fill file created at: ",
      "Local fill file creation failed.", "ERROR: XML from local fill file was null: ",
      "Saving fills to file failed", nullptr, nullptr, "Factory fill xml error: ", nullptr } };

// With no item word, item writes get no confirmation of their own; the `saved` text follows each
// successful save instead. The bank and patch counts in LocalPatchManager must satisfy this rule,
// or a newly built file would fail the check at the next start.
const LocalLibraryFormat synthPatches {
    "localSynthPatches.xml", "localPatches", "patch_", nullptr,
    { 32, true, 16, true, nullptr },
    { "Found existing local patch file at: ", "Checking XML contents...", "XML contents good.",
      patchMissing, patchCreated, patchCreationFailed, "ERROR: XML from localPatchFile was null: ",
      "Saving patches to disk failed", "Patches successfully saved to disk",
      "XML CONTENTS ERROR: rebuilding file...", "Factory patches xml error: ", nullptr } };

// One bank is the minimum here, so further banks pass. The null `contentsError` means that a
// failed check raises the manager's flag without logging a line for it.
const LocalLibraryFormat synth2Patches {
    "localTovinSynth2Patches.xml", "localTovinSynth2Patches", "patch_", "Patch ",
    { 1, false, 8, true, "patch" },
    { patchFileFound, patchChecking, patchGood, patchMissing, patchCreated, patchCreationFailed,
      recordLoadFailed, "Saving patchs to file failed", nullptr, nullptr, nullptr, recordElementFailed } };

// Differs from the row above only in its file name, root name and 16 items instead of 8; a change
// to the shared texts affects both.
const LocalLibraryFormat wendraPatches {
    "localWendraPatches.xml", "localWendraPatches", "patch_", "Patch ",
    { 1, false, 16, true, "patch" },
    { patchFileFound, patchChecking, patchGood, patchMissing, patchCreated, patchCreationFailed,
      recordLoadFailed, "Saving patchs to file failed", nullptr, nullptr, nullptr, recordElementFailed } };

// Unlike the two rows above, this one sets `contentsError`, so a failed check is logged as well as
// flagged, and it puts no condition on an item's first child.
const LocalLibraryFormat wendraSequences {
    "localWendraSequences.xml", "localWendraSequences", "sequence_", "Sequence ",
    { 1, false, 16, true, nullptr },
    { "Found existing sequence file at: ", "Checking sequence XML contents...", "Sequence XML contents good.",
      "No sequence XML file found, creating a new one...", "Local sequence file created at: ",
      "Local sequence file creation failed.", recordLoadFailed, "Saving sequences to file failed", nullptr,
      "XML CONTENTS ERROR", nullptr, recordElementFailed } };
// clang-format on
} // namespace LocalLibraryFormats
