#pragma once

/** The controller and NRPN numbers the Zelka and Dravik frames and pages send, named by what they
    set: the one place the family's numbers are written. */
namespace ZelkaDravikControllers
{
/** Control changes; where a block of eight slots starts, the name gives its first controller. */
namespace Cc
{
inline constexpr int bankSelect = 0, modWheel = 1, glide = 5, volume = 7, voiceMode = 9, joystickZ = 11,
                     distortion = 12;
inline constexpr int filterMorph = 33, filterCutoff = 34, filterResonance = 35, octave = 40, filterType = 42;
inline constexpr int modulationEnvelope = 49; // the modulation page's, echoed to the modulation-envelope page
inline constexpr int lfoMode = 52, gate = 53, delaySync = 55, arp = 58, octaveRange = 59, pattern = 60, division = 61,
                     sustain = 64;
inline constexpr int record = 72, transpose = 75, tempoCoarse = 76, tempoFine = 77, swing = 78;
inline constexpr int firstModDepth = 88, chordLatch = 96, firstModSource = 100, firstModDestination = 108;
inline constexpr int patchGain = 119, panelMode = 127;
} // namespace Cc

/** Page parameters (128-197): pseudo-controllers the frame converts into NRPNs by the model's table. */
namespace PageParameter
{
inline constexpr int drift = 151;
inline constexpr int linkedSequence = 182; // NRPN 36/3
inline constexpr int percent = 194, free = 195;
} // namespace PageParameter

/** NRPN parameter numbers: the MSB of each group, then the LSBs within it. */
namespace Nrpn
{
inline constexpr int modulation = 32, effects = 34, sequenceSelect = 35, voice = 36;

// Within `modulation`.
inline constexpr int slotSwitchLsb = 0, assignmentErrorLsb = 1, sourceDepthLsb = 12, presetDepthLsb = 13;

// Within `voice`: voice, joystick and arpeggiator settings.
inline constexpr int driftLsb = 0, joystickLsb = 1, widthLsb = 2, arpPatternLsb = 5, arpRestLsb = 6, chordInvertLsb = 7,
                     vintageLsb = 10;
} // namespace Nrpn
} // namespace ZelkaDravikControllers
