#include "pages/TovinSynth2Pages.h"

#include "editor/graphs/TovinSynth2WaveformSlider.h"
#include "frames/device/TovinWendraRouting.h"

namespace
{
namespace Bit = TovinWendraRouting::Bit;
} // namespace

const TovinWendraPageSet tovinSynth2PageSet {
    juce::Colour (0xff1b8ccc), // the family's blue
    {
        [] (int) -> std::unique_ptr<PictureWaveformSlider> { return std::make_unique<TovinSynth2WaveformSlider> (0); },
        [] (PictureWaveformSlider& wave, int bank)
        { static_cast<TovinSynth2WaveformSlider&> (wave).setWaveBank (bank); },
        "OSCMOD",
        false,
        nullptr,
    },
    // Title, attack/decay/sustain/release, depth, page bit, release to the bottom, SysEx log tag, small unit.
    { "FILT", { 22, 23, 24, 25 }, 32, Bit::filterEnvelope, false, "TovinSynthFegSection", 12.0f },
    { "AMP", { 26, 27, 28, 29 }, 51, Bit::ampEnvelope, true, nullptr, 12.0f },
    // No depth for the mod envelope here: its depth is a modulation route.
    { "MOD", { 43, 44, 45, 46 }, -1, Bit::modEnvelope, false, "TovinSynthMegSection", 10.0f },
    // Second LFO, circle, rate/depth/shape/mode controllers, page bit, mode buttons.
    { false, "LFO1", 36, -1, 39, 56, Bit::lfo1, true },
    { true, "LFO2", 47, -1, 50, 57, Bit::lfo2, true },
    false, // the effects page's division bar
    TovinWendraSoundCodes::tovinSynth2SpreadBands,
    false, // the voice page's voice modes
};
