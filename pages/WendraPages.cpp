#include "pages/WendraPages.h"

#include "editor/graphs/WendraWaveformSlider.h"
#include "frames/device/TovinWendraRouting.h"

namespace
{
namespace Bit = TovinWendraRouting::Bit;
} // namespace

const TovinWendraPageSet wendraPageSet {
    juce::Colour (0xfff47b20), // the family's orange
    {
        [] (int oscillator) -> std::unique_ptr<PictureWaveformSlider>
        { return std::make_unique<WendraWaveformSlider> (oscillator); },
        nullptr,
        "FM",
        true,
        "TovinSynthOscSection",
    },
    // Title, attack/decay/sustain/release, depth, page bit, release to the bottom, SysEx log tag, small unit.
    { "FILT", { 22, 23, 24, 25 }, 32, Bit::filterEnvelope, false, "TovinSynthFegSection", 12.0f },
    { "AMP", { 26, 27, 28, 29 }, 51, Bit::ampEnvelope, true, nullptr, 12.0f },
    { "MOD", { 43, 44, 45, 46 }, 49, Bit::modEnvelope, false, "TovinSynthMegSection", 12.0f },
    // Second LFO, circle, rate/depth/shape/mode controllers, page bit, mode buttons.
    { false, "LFO1", 36, 37, 39, 56, Bit::lfo1, false },
    { true, "LFO2", 47, 48, 50, 57, Bit::lfo2, false },
    true, // the effects page's division bar
    TovinWendraSoundCodes::wendraSpreadBands,
    true, // the voice page's voice modes
};
