#include "pages/WendraPages.h"

#include "frames/TovinWendraFrames.h"

namespace
{
namespace Bit = TovinWendraRouting::Bit;

/** The family's orange: curves, numbers and badges. */
const juce::Colour accent (0xfff47b20);

const TovinWendraOscPage::Rules oscillatorRules {
    [] (int oscillator) -> std::unique_ptr<PictureWaveformSlider>
    { return std::make_unique<WendraWaveformSlider> (oscillator); },
    nullptr,
    "FM",
    true,
    "TovinSynthOscSection",
};

// Title, attack/decay/sustain/release, depth, page bit, release to the bottom, SysEx log tag, small unit.
const TovinWendraEnvelopePage::Rules filterEnvelopeRules { "FILT", { 22, 23, 24, 25 },     32,   Bit::filterEnvelope,
                                                           false,  "TovinSynthFegSection", 12.0f };
const TovinWendraEnvelopePage::Rules ampEnvelopeRules { "AMP", { 26, 27, 28, 29 }, 51, Bit::ampEnvelope, true, nullptr,
                                                        12.0f };
const TovinWendraEnvelopePage::Rules modEnvelopeRules { "MOD", { 43, 44, 45, 46 },     49,   Bit::modEnvelope,
                                                        false, "TovinSynthMegSection", 12.0f };

// Second LFO, circle, rate/depth/shape/mode controllers, page bit, mode buttons.
const TovinWendraLfoPage::Rules lfo1Rules { false, "LFO1", 36, 37, 39, 56, Bit::lfo1, false };
const TovinWendraLfoPage::Rules lfo2Rules { true, "LFO2", 47, 48, 50, 57, Bit::lfo2, false };
} // namespace

WendraOscSection::WendraOscSection (WendraSection& owner, int number)
    : TovinWendraOscPage (owner, number, oscillatorRules)
{
}

WendraFilterSection::WendraFilterSection (WendraSection& owner, int number)
    : TovinWendraFilterPage (owner, number, std::make_unique<TovinFilterGraph> (owner), accent)
{
}

WendraFegSection::WendraFegSection (WendraSection& owner, int number)
    : TovinWendraEnvelopePage (owner, number, filterEnvelopeRules, accent)
{
}

WendraAegSection::WendraAegSection (WendraSection& owner, int number)
    : TovinWendraEnvelopePage (owner, number, ampEnvelopeRules, accent)
{
}

WendraMegSection::WendraMegSection (WendraSection& owner, int number)
    : TovinWendraEnvelopePage (owner, number, modEnvelopeRules, accent)
{
}

WendraLfo1Section::WendraLfo1Section (WendraSection& owner, int number)
    : TovinWendraLfoPage (owner, number, lfo1Rules)
{
}

WendraLfo2Section::WendraLfo2Section (WendraSection& owner, int number)
    : TovinWendraLfoPage (owner, number, lfo2Rules)
{
}

WendraFxSection::WendraFxSection (WendraSection& owner, int number)
    : TovinWendraFxPage (owner, number, true)
{
}

WendraKeyboardSection::WendraKeyboardSection (WendraSection& owner, int number)
    : TovinWendraVoicePage (owner, number, TovinWendraSoundCodes::wendraSpreadBands, true)
{
}
