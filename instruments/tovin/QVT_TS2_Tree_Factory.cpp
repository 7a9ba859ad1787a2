/*
 * Fills a device tree for one synthesizer model from a fixed table of parameters. The table is
 * plain data that is not changed at run time, and `build` is its one user: it names the tree,
 * marks it for discovery and then hands the whole table to the inherited helper. Each row joins an
 * id and a display name to a tag, a value range and a host index. The host indices run without a
 * gap from 0 to 54 in row order, and the last ten rows carry -1 instead of a place in that run.
 */
#include "instruments/tovin/QVT_TS2_Tree_Factory.h"

#include "core/trees/QVT_Tree_Ids.h"

namespace
{
// clang-format off
const QVT_Parameter_Row ts2Parameters[] = {
    // id, name, tag, min, max, host index
    { "Osc1Bank",      "Osc1 Bank",      "C:37",     0,  127,    0 },
    { "Osc1Shape",     "Osc1 Shape",     "C:16",     0,  127,    1 },
    { "Osc2Bank",      "Osc2 Bank",      "C:48",     0,  127,    2 },
    { "Osc2Shape",     "Osc2 Shape",     "C:17",     0,  127,    3 },
    { "OscMix",        "Osc Mix",        "C:18",     0,  127,    4 },
    { "OscModMode",    "Osc Mod Mode",   "C:41",     0,  127,    5 },
    { "OscModAmount",  "Osc Mod Amount", "C:19",     0,  127,    6 },
    { "OscFineTune",   "Osc Fine Tune",  "C:31",     0,  127,    7 },
    { "OscDetune",     "Osc Detune",     "C:30",     0,  127,    8 },
    { "FilterCutoff",  "Filter Cutoff",  "C:34",     0,  127,    9 },
    { "FilterReso",    "Filter Reso",    "C:35",     0,  127,   10 },
    { "FilterMorph",   "Filter Morph",   "C:33",     0,  127,   11 },
    { "FEGAttack",     "FEG Attack",     "C:22",     0,  127,   12 },
    { "FEGDecay",      "FEG Decay",      "C:23",     0,  127,   13 },
    { "FEGSustain",    "FEG Sustain",    "C:24",     0,  127,   14 },
    { "FEGRelease",    "FEG Release",    "C:25",     0,  127,   15 },
    { "FEGDepth",      "FEG Depth",      "C:32",     0,  127,   16 },
    { "AEGAttack",     "AEG Attack",     "C:26",     0,  127,   17 },
    { "AEGDecay",      "AEG Decay",      "C:27",     0,  127,   18 },
    { "AEGSustain",    "AEG Sustain",    "C:28",     0,  127,   19 },
    { "AEGRelease",    "AEG Release",    "C:29",     0,  127,   20 },
    { "AEGDepth",      "AEG Depth",      "C:51",     0,  127,   21 },
    { "MEGAttack",     "MEG Attack",     "C:43",     0,  127,   22 },
    { "MEGDecay",      "MEG Decay",      "C:44",     0,  127,   23 },
    { "MEGSustain",    "MEG Sustain",    "C:45",     0,  127,   24 },
    { "MEGRelease",    "MEG Release",    "C:46",     0,  127,   25 },
    { "LFO1Rate",      "LFO1 Rate",      "C:36",     0,  127,   26 },
    { "LFO1Shape",     "LFO1 Shape",     "C:39",     0,  127,   27 },
    { "LFO1Mode",      "LFO1 Mode",      "C:56",     0,  127,   28 },
    { "LFO1Sync",      "LFO1 Sync",      "C:52",     0,  127,   29 },
    { "LFO2Rate",      "LFO2 Rate",      "C:47",     0,  127,   30 },
    { "LFO2Shape",     "LFO2 Shape",     "C:50",     0,  127,   31 },
    { "LFO2Mode",      "LFO2 Mode",      "C:57",     0,  127,   32 },
    { "LFO2Sync",      "LFO2 Sync",      "C:54",     0,  127,   33 },
    { "Distortion",    "Distortion",     "C:12",     0,  127,   34 },
    { "DelayAmount",   "Delay Amount",   "C:13",     0,  127,   35 },
    { "DelayTime",     "Delay Time",     "C:14",     0,  127,   36 },
    { "DelayFeedback", "Delay Feedback", "C:15",     0,  127,   37 },
    { "DelaySync",     "Delay Sync",     "C:55",     0,  127,   38 },
    { "OscSpread",     "Osc Spread",     "C:20",     0,  127,   39 },
    { "KeybOctave",    "Keyb Octave",    "C:40",     0,  127,   40 },
    { "Glide",         "Glide",          "C:5",      0,  127,   41 },
    { "Sustain",       "Sustain",        "C:64",     0,  127,   42 },
    { "KeybScale",     "Keyb Scale",     "C:73",     0,  127,   43 },
    { "KeybRoot",      "Keyb Root",      "C:79",     0,  127,   44 },
    { "ArpState",      "Arp State",      "C:58",     0,  127,   45 },
    { "ModLFO1Depth",  "Mod LFO1 Depth", "C:88",     0,  127,   46 },
    { "ModLF02Depth",  "Mod LF02 Depth", "C:89",     0,  127,   47 },
    { "ModEGDepth",    "Mod EG Depth",   "C:90",     0,  127,   48 },
    { "ModNoteDepth",  "Mod Note Depth", "C:91",     0,  127,   49 },
    { "ModVeloDepth",  "Mod Velo Depth", "C:92",     0,  127,   50 },
    { "ModModWDepth",  "Mod ModW Depth", "C:93",     0,  127,   51 },
    { "ModExprDepth",  "Mod Expr Depth", "C:94",     0,  127,   52 },
    { "ModAfttDepth",  "Mod Aftt Depth", "C:95",     0,  127,   53 },
    { "Volume",        "Volume",         "C:7",      0,  127,   54 },
    { "ModLFO1Dest",   "Mod LFO1 Dest",  "C:109",    0,   36,   -1 },
    { "ModLFO2Dest",   "Mod LFO2 Dest",  "C:110",    0,   36,   -1 },
    { "ModEGDest",     "Mod EG Dest",    "C:111",    0,   36,   -1 },
    { "ModNoteDest",   "Mod Note Dest",  "C:112",    0,   36,   -1 },
    { "ModVeloDest",   "Mod Velo Dest",  "C:113",    0,   36,   -1 },
    { "ModModwDest",   "Mod Modw Dest",  "C:114",    0,   36,   -1 },
    { "ModExprDest",   "Mod Expr Dest",  "C:115",    0,   36,   -1 },
    { "ModAfttDest",   "Mod Aftt Dest",  "C:116",    0,   36,   -1 },
    { "TempoMSB",      "Tempo MSB",      "C:76",     0,  127,   -1 },
    { "TempoLSB",      "Tempo LSB",      "C:77",     0,  127,   -1 },
};
// clang-format on
} // namespace

// Everything is written into the tree the caller passes, and nothing is returned. A
// `juce::ValueTree` is a handle to shared data, so other handles to the same node see the name as
// soon as it is set. The null last argument of `setProperty` means that no undo manager records
// the change, so the name cannot be undone as if it were a user's edit.
void QVT_TS2_Tree_Factory::build (juce::ValueTree& deviceTree)
{
    // Written by the model itself as well, so the name holds whatever the catalogue carries.
    deviceTree.setProperty (QVT_Tree_Ids::name, "TOVINsynth 2.0", nullptr);
    markDiscovery (deviceTree, "3,15");
    // The table is passed by name without a count, so a new row needs no second number changed
    // here. The limits differ by row: the eight destination rows stop at 36 while the others reach
    // 127, so a destination row copied as a pattern for an ordinary value would bring the smaller
    // range with it. A row put into the middle should keep the host indices of the rows after it,
    // because the index is written out in each row and does not follow from its position.
    appendProperties (deviceTree, ts2Parameters);
}
