#include "pages/TovinSynth2Pages.h"

#include "editor/graphs/TovinSynth2WaveformSlider.h"
#include "frames/TovinWendraFrames.h"

namespace
{
namespace Bit = TovinWendraRouting::Bit;

/** The family's blue: curves, numbers and badges. */
const juce::Colour accent (0xff1b8ccc);

const TovinWendraOscPage::Rules oscillatorRules {
    [] (int) -> std::unique_ptr<PictureWaveformSlider> { return std::make_unique<TovinSynth2WaveformSlider> (0); },
    [] (PictureWaveformSlider& wave, int bank) { static_cast<TovinSynth2WaveformSlider&> (wave).setWaveBank (bank); },
    "OSCMOD",
    false,
    nullptr,
};

// Title, attack/decay/sustain/release, depth, page bit, release to the bottom, SysEx log tag, small unit.
const TovinWendraEnvelopePage::Rules filterEnvelopeRules { "FILT", { 22, 23, 24, 25 },     32,   Bit::filterEnvelope,
                                                           false,  "TovinSynthFegSection", 12.0f };
const TovinWendraEnvelopePage::Rules ampEnvelopeRules { "AMP", { 26, 27, 28, 29 }, 51, Bit::ampEnvelope, true, nullptr,
                                                        12.0f };
const TovinWendraEnvelopePage::Rules modEnvelopeRules { "MOD", { 43, 44, 45, 46 },     -1,   Bit::modEnvelope,
                                                        false, "TovinSynthMegSection", 10.0f };

// Second LFO, circle, rate/depth/shape/mode controllers, page bit, mode buttons.
const TovinWendraLfoPage::Rules lfo1Rules { false, "LFO1", 36, -1, 39, 56, Bit::lfo1, true };
const TovinWendraLfoPage::Rules lfo2Rules { true, "LFO2", 47, -1, 50, 57, Bit::lfo2, true };
} // namespace

TovinSynth2OscSection::TovinSynth2OscSection (TovinSynth2Section& owner, int number)
    : TovinWendraOscPage (owner, number, oscillatorRules)
{
}

TovinSynth2FilterSection::TovinSynth2FilterSection (TovinSynth2Section& owner, int number)
    : TovinWendraFilterPage (owner, number, std::make_unique<TovinFilterGraph> (owner), accent)
{
}

TovinSynth2FegSection::TovinSynth2FegSection (TovinSynth2Section& owner, int number)
    : TovinWendraEnvelopePage (owner, number, filterEnvelopeRules, accent)
{
}

TovinSynth2AegSection::TovinSynth2AegSection (TovinSynth2Section& owner, int number)
    : TovinWendraEnvelopePage (owner, number, ampEnvelopeRules, accent)
{
}

TovinSynth2MegSection::TovinSynth2MegSection (TovinSynth2Section& owner, int number)
    : TovinWendraEnvelopePage (owner, number, modEnvelopeRules, accent)
{
}

TovinSynth2Lfo1Section::TovinSynth2Lfo1Section (TovinSynth2Section& owner, int number)
    : TovinWendraLfoPage (owner, number, lfo1Rules)
{
}

TovinSynth2Lfo2Section::TovinSynth2Lfo2Section (TovinSynth2Section& owner, int number)
    : TovinWendraLfoPage (owner, number, lfo2Rules)
{
}

TovinSynth2FxSection::TovinSynth2FxSection (TovinSynth2Section& owner, int number)
    : TovinWendraFxPage (owner, number, false)
{
}

TovinSynth2KeyboardSection::TovinSynth2KeyboardSection (TovinSynth2Section& owner, int number)
    : TovinWendraVoicePage (owner, number, TovinWendraSoundCodes::tovinSynth2SpreadBands, false)
{
}
