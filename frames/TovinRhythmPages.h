#pragma once

#include "frames/device/TovinRhythmRouting.h"
#include "rhythm/TovinRhythmAnimSection.h"
#include "rhythm/TovinRhythmLiveSection.h"
#include "rhythm/TovinRhythmParamSection.h"
#include "rhythm/TovinRhythmPatternSection.h"
#include "rhythm/TovinRhythmPresetPageSection.h"
#include "rhythm/TovinRhythmRhythmSection.h"
#include "rhythm/TovinRhythmSettingsSection.h"

/** The rhythm frame's seven pages. Each page class lives in `rhythm/` under its own name and is
    built here with the constructor the frame's other pages count on; the frame adds the pages as
    its children, lays each over its content area, shows one set at a time and hands each the
    messages the routing table names for it. */
class TovinRhythmPages
{
public:
    using Page = TovinRhythmRouting::Page;

    TovinRhythmPages (TovinRhythmSection& frame, int deviceNumber, juce::ValueTree deviceTree);

    TovinRhythmPatternSection pattern;
    TovinRhythmParamSection kit;
    TovinRhythmAnimSection anim;
    TovinRhythmLiveSection live;
    TovinRhythmPresetPageSection manager;
    TovinRhythmRhythmSection global;
    TovinRhythmSettingsSection setup;

    TovinRhythmPage& get (Page page);

    /** Every page, in the order the frame adds them (the pattern page first). */
    std::array<TovinRhythmPage*, TovinRhythmRouting::pageCount> inAddingOrder();

    /** Makes the pages that `section`'s button stands for visible and hides the others: the
        animation page shows over the pattern page. */
    void show (Page section);

    /** Hands `message` to each page of `deliveries`, with the code it is to hear it with
        (`incomingSource` where the table keeps the code it came with). */
    void deliver (const TovinRhythmRouting::Deliveries& deliveries, const juce::MidiMessage& message,
                  int incomingSource);

private:
    JUCE_DECLARE_NON_COPYABLE (TovinRhythmPages)
};
