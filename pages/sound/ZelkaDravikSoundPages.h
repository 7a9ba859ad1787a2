/*
 * Gives the oscillator and filter pages their titles and leaves all other behaviour to
 * ZelkaDravikPage. The per-model names at the end are aliases, not classes of their own, so a
 * change to either class reaches all four models, and overloads can't tell one model's page from
 * another's.
 */
#pragma once

#include "pages/ZelkaDravikPage.h"

/** The oscillator and filter pages of the four Zelka and Dravik editors. */
class ZelkaDravikOscPage : public ZelkaDravikPage
{
public:
    ZelkaDravikOscPage (ZelkaDravikFrame& frame, int deviceIndex, juce::ValueTree tree = {})
        : ZelkaDravikPage (frame, deviceIndex, std::move (tree), "Oscillators")
    {
    }
};

class ZelkaDravikFilterPage : public ZelkaDravikPage
{
public:
    ZelkaDravikFilterPage (ZelkaDravikFrame& frame, int deviceIndex, juce::ValueTree tree = {})
        : ZelkaDravikPage (frame, deviceIndex, std::move (tree), "Filter")
    {
    }
};

using ZelkaOscSection = ZelkaDravikOscPage;
using DravikOscSection = ZelkaDravikOscPage;
using Dravik5SOscSection = ZelkaDravikOscPage;
using Zelka5SOscSection = ZelkaDravikOscPage;
using ZelkaFilterSection = ZelkaDravikFilterPage;
using DravikFilterSection = ZelkaDravikFilterPage;
using Dravik5SFilterSection = ZelkaDravikFilterPage;
using Zelka5SFilterSection = ZelkaDravikFilterPage;
