#pragma once

#include "pages/ZelkaDravikPage.h"

/** The filter, amplitude and modulation envelope pages of the four Zelka and Dravik editors. */
class ZelkaDravikEnvelopePage : public ZelkaDravikPage
{
public:
    enum class Kind
    {
        filter,
        amplitude,
        modulation
    };

    ZelkaDravikEnvelopePage (ZelkaDravikFrame& frame, int deviceIndex, Kind kind)
        : ZelkaDravikPage (frame, deviceIndex, {}, captionOf (kind))
    {
    }

private:
    static const char* captionOf (Kind kind)
    {
        return kind == Kind::filter ? "Filter Envelope" : kind == Kind::amplitude ? "Amp Envelope" : "Mod Envelope";
    }
};

/** An LFO page; `number` 1 to 3 (the third only on the Dravik 8, a second instance of its LFO 2
    page). The page owns bit number - 1 of its frame's LFO mode bits. */
class ZelkaDravikLfoPage : public ZelkaDravikPage
{
public:
    ZelkaDravikLfoPage (ZelkaDravikFrame& frame, int deviceIndex, int lfoNumber, juce::ValueTree tree = {})
        : ZelkaDravikPage (frame, deviceIndex, std::move (tree), "LFO " + juce::String (lfoNumber))
        , number (lfoNumber)
    {
    }

    int getLfoNumber() const { return number; }

private:
    const int number;
};

using ZelkaFegSection = ZelkaDravikEnvelopePage;
using ZelkaAegSection = ZelkaDravikEnvelopePage;
using ZelkaMegSection = ZelkaDravikEnvelopePage;
using DravikFegSection = ZelkaDravikEnvelopePage;
using DravikAegSection = ZelkaDravikEnvelopePage;
using DravikMegSection = ZelkaDravikEnvelopePage;
using Dravik5SFegSection = ZelkaDravikEnvelopePage;
using Dravik5SAegSection = ZelkaDravikEnvelopePage;
using Dravik5SMegSection = ZelkaDravikEnvelopePage;
using Zelka5SFegSection = ZelkaDravikEnvelopePage;
using Zelka5SAegSection = ZelkaDravikEnvelopePage;
using Zelka5SMegSection = ZelkaDravikEnvelopePage;
using ZelkaLfo1Section = ZelkaDravikLfoPage;
using ZelkaLfo2Section = ZelkaDravikLfoPage;
using DravikLfo1Section = ZelkaDravikLfoPage;
using DravikLfo2Section = ZelkaDravikLfoPage;
using Dravik5SLfo1Section = ZelkaDravikLfoPage;
using Dravik5SLfo2Section = ZelkaDravikLfoPage;
using Zelka5SLfo1Section = ZelkaDravikLfoPage;
using Zelka5SLfo2Section = ZelkaDravikLfoPage;
