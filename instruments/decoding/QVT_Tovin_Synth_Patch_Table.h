#pragma once

#include <juce_core/juce_core.h>

#include <array>

/** The first Tovin synthesizer's patch parameters: index i of a patch image, of a patch dump's
    values and of the poly chain's patch belongs to the control change at index i. */
namespace QVT_Tovin_Synth_Patch_Table
{
// clang-format off
inline constexpr std::array<juce::uint8, 32> patchControllers {
    16, 18, 30, 20, 36, 37, 35, 34, // 0-7
    12, 19, 31, 13, 39, 38, 14, 15, // 8-15
    17, 26, 29, 22, 25, 32, 27, 28, // 16-23
    23, 24, 40, 41,  5, 33, 86, 42, // 24-31
};
// clang-format on

/** The image index of a control change number, or -1 when it is no patch parameter. */
inline int indexOfController (int controller)
{
    for (size_t i = 0; i < patchControllers.size(); ++i)
        if (patchControllers[i] == controller)
            return (int) i;

    return -1;
}
} // namespace QVT_Tovin_Synth_Patch_Table
