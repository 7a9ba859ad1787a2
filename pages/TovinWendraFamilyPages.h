#pragma once

#include "pages/effects/TovinWendraFxPage.h"
#include "pages/envelopes/TovinWendraEnvelopePage.h"
#include "pages/filter/TovinWendraFilterPage.h"
#include "pages/lfo/TovinWendraLfoPage.h"
#include "pages/live/TovinWendraVoicePage.h"
#include "pages/oscillator/TovinWendraOscPage.h"

/** All that a Tovin/Wendra family's shaping pages differ in: one table per family. */
struct TovinWendraPageSet
{
    /** Curves, numbers and badges. */
    juce::Colour accent;
    TovinWendraOscPage::Rules oscillator;
    TovinWendraEnvelopePage::Rules filterEnvelope, ampEnvelope, modEnvelope;
    TovinWendraLfoPage::Rules lfo1, lfo2;
    bool fxDivisionBar;
    const TovinWendraSoundCodes::SpreadBands& spreadBands;
    bool voiceModes;
};

/** The shaping pages of the family whose frame is `Owner` and whose table is `set`, in the frame's
    order; each sends with its page bit. The filter graph is told which frame it draws for. */
template <typename Owner, const TovinWendraPageSet& set>
struct TovinWendraFamilyPages
{
    class Oscillator : public TovinWendraOscPage
    {
    public:
        Oscillator (Owner& owner, int number)
            : TovinWendraOscPage (owner, number, set.oscillator)
        {
        }
    };

    class Filter : public TovinWendraFilterPage
    {
    public:
        Filter (Owner& owner, int number)
            : TovinWendraFilterPage (owner, number, std::make_unique<TovinFilterGraph> (owner), set.accent)
        {
        }
    };

    template <const TovinWendraEnvelopePage::Rules TovinWendraPageSet::*field>
    class Envelope : public TovinWendraEnvelopePage
    {
    public:
        Envelope (Owner& owner, int number)
            : TovinWendraEnvelopePage (owner, number, set.*field, set.accent)
        {
        }
    };

    template <const TovinWendraLfoPage::Rules TovinWendraPageSet::*field>
    class Lfo : public TovinWendraLfoPage
    {
    public:
        Lfo (Owner& owner, int number)
            : TovinWendraLfoPage (owner, number, set.*field)
        {
        }
    };

    class Fx : public TovinWendraFxPage
    {
    public:
        Fx (Owner& owner, int number)
            : TovinWendraFxPage (owner, number, set.fxDivisionBar)
        {
        }
    };

    class Voice : public TovinWendraVoicePage
    {
    public:
        Voice (Owner& owner, int number)
            : TovinWendraVoicePage (owner, number, set.spreadBands, set.voiceModes)
        {
        }
    };

    using FilterEnvelope = Envelope<&TovinWendraPageSet::filterEnvelope>;
    using AmpEnvelope = Envelope<&TovinWendraPageSet::ampEnvelope>;
    using ModEnvelope = Envelope<&TovinWendraPageSet::modEnvelope>;
    using Lfo1 = Lfo<&TovinWendraPageSet::lfo1>;
    using Lfo2 = Lfo<&TovinWendraPageSet::lfo2>;
};
