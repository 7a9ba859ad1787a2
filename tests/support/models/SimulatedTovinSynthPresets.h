#pragma once

#include "support/SimulatedInstrument.h"

#include <string>
#include <vector>

/** The first Tovin synthesizer's 16 presets as its preset page meets them: "07 7F" is answered by
    the 16 name reports; a store "08 01 n name" by "08 02"; a program change n (any channel) by the
    dump of preset n and its name report, as the instrument reports the preset it now plays. Teach
    it before `SimulatedModels::acceptCommands`, which takes every channel message silently. */
namespace SimulatedTovinSynthPresets
{
/** "PRESET 00" to "PRESET 15". */
std::string nameOf (int slot);
/** 32 values, different in every slot. */
std::vector<int> valuesOf (int slot);

/** Where the instrument departs from the one described. */
struct Faults
{
    /** These presets answer their program change with the name alone. */
    std::vector<int> slotsWithoutDump;
    /** After this many answered program changes and stores it falls silent (it takes them but
        answers nothing more); -1: never. */
    int answersBeforeSilence = -1;
    /** "07 7F" goes unanswered: the page's question for the names stays open until its wait ends. */
    bool namesUnanswered = false;
    /** Once silent, how many program changes and stores it leaves unanswered before it answers
        again (the cable was out for them); -1: for good. */
    int silentFor = -1;
};

void teach (SimulatedInstrument& instrument, Faults faults = {});
} // namespace SimulatedTovinSynthPresets
