#pragma once

#include "pages/effects/FiveSFxPage.h"
#include "pages/effects/ThreeSlotFxPage.h"

/** The effects page of the Zelka 8 editor: 12 types before firmware 3.0, then 27; a Distortion knob. */
class ZelkaFxSection : public ThreeSlotFxPage
{
public:
    ZelkaFxSection (ZelkaDravikFrame& frame, int deviceIndex, juce::ValueTree deviceTree);
};

/** The effects page of the Dravik 8 editor: 12 types before firmware 1.3, 13 from it, 27 from 2.0;
    no Distortion knob. */
class DravikFxSection : public ThreeSlotFxPage
{
public:
    DravikFxSection (ZelkaDravikFrame& frame, int deviceIndex, juce::ValueTree deviceTree);
};

/** The effects page of the Zelka 5S editor: any CC 55 but 0 syncs the delay; a delay variant it
    does not know shows no selection. */
class Zelka5SFxSection : public FiveSFxPage
{
public:
    Zelka5SFxSection (ZelkaDravikFrame& frame, int deviceIndex);
};

/** The effects page of the Dravik 5S editor: CC 55 from 64 syncs the delay; delay variants it does
    not know are ignored. */
class Dravik5SFxSection : public FiveSFxPage
{
public:
    Dravik5SFxSection (ZelkaDravikFrame& frame, int deviceIndex);
};
