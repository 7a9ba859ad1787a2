#pragma once

#include "pages/effects/ZelkaDravikFxPage.h"

class ZelkaSection;
class DravikSection;

/** The effects page of the Zelka 8 editor: 12 types before firmware 3.0, then 27; a Distortion knob. */
class ZelkaFxSection : public ZelkaDravikFxPage
{
public:
    ZelkaFxSection (ZelkaSection& frame, int deviceNumber, juce::ValueTree deviceTree);
};

/** The effects page of the Dravik 8 editor: 12 types before firmware 1.3, 13 from it, 27 from 2.0;
    no Distortion knob. */
class DravikFxSection : public ZelkaDravikFxPage
{
public:
    DravikFxSection (DravikSection& frame, int deviceNumber, juce::ValueTree deviceTree);
};
