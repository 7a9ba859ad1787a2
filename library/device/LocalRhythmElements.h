#pragma once

#include "instruments/tovin/state/TovinRhythm.h"

#include <memory>

/** The item elements of the rhythm library files and what is read back from them.
    Steps are stored as 16 packed bytes in the indexed attributes ":0" to ":15", a pattern's
    animation block in the attribute "data" of its child "anim", a kit as eight children "inst_"
    of 19 controller attributes each. A missing attribute or element reads as zeros. */
namespace LocalRhythmElements
{
inline constexpr int packedStepBytes = 16;

std::unique_ptr<juce::XmlElement> makePattern (const juce::String& tag, const juce::String& name,
                                               const juce::Array<juce::uint8>& packedSteps,
                                               const TovinRhythm::AnimationBlock& animation);
std::unique_ptr<juce::XmlElement> makeAnimation (const TovinRhythm::AnimationBlock& animation);
std::unique_ptr<juce::XmlElement> makeKit (const juce::String& tag, const juce::String& name,
                                           const TovinRhythm::Kit& kit);
std::unique_ptr<juce::XmlElement> makeFill (const juce::String& tag, const juce::Array<juce::uint8>& packedSteps);

/** The 128 step flags of a pattern or fill element, unpacked from its 16 indexed attributes. */
void readSteps (const juce::XmlElement* item, TovinRhythm::StepFlags& steps);

/** The 80 bytes of a pattern's first child "anim", each masked to seven bits. */
void readAnimation (const juce::XmlElement* pattern, TovinRhythm::AnimationBlock& animation);

/** The 152 bytes of a kit element, its instruments taken by position. */
void readKit (const juce::XmlElement* kit, TovinRhythm::Kit& values);
} // namespace LocalRhythmElements
