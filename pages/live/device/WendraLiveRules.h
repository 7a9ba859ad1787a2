#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>
#include <optional>

/** The numbers of the Wendra live page: the knobs' parameter table, the animation rows'
    destinations, the play message both ways, the arpeggiator codes and the animation block that
    a sequence dump carries. Headless, so the page holds no numbers of its own. */
namespace WendraLiveRules
{
inline constexpr int wendraModelId = 0x78;
inline constexpr int bipolarOffset = 63;

enum class Kind
{
    ordinary, // 0 to 127
    bipolar,  // -63 to 63 on screen, value + 63 on the wire
    onOff     // a switch: 0 or 127
};

struct KnobParameter
{
    const char* name;
    int cc;
    Kind kind;
};

inline constexpr int knobParameterCount = 43;
const std::array<KnobParameter, knobParameterCount>& knobParameters();
const KnobParameter& knobParameter (int index);

/** What a knob slot sends for a value on screen; none for a switch's knob. */
std::optional<int> wireValue (Kind kind, int shown);
/** What a knob shows for a value from the instrument (a switch is on above 63). */
int shownValue (Kind kind, int wire);

/** The 42 destinations of an animation row, "-" first, and the controller each animates (127 for
    "-"); the other way round is `TovinSynth2LiveRules::animationTargetOf`, the two models animate
    the same controllers. */
juce::StringArray destinationNames();
int destinationController (int destination);

/** CC 60: direction 0 to 2 in steps of 21, plus 64 for the played order. */
int arpDirectionCode (int direction, bool noteOrder);
struct ArpDirection
{
    int direction;
    bool noteOrder;
};
ArpDirection readArpDirection (int value);

/** CC 75 from a transposition of -24 to 36 and back (truncating toward zero). */
int transposeCode (int semitones);
int transposeOf (int code);

/** F0, header, 0x24, 1 (play) or 0 (stop), F7. */
juce::MidiMessage playMessage (bool play);
/** The play state of an incoming type 0x24 message; none when it is not one or has no state byte. */
std::optional<bool> readPlayState (const juce::MidiMessage& message);

/** The four animation rows and the bar length that a sequence stores. */
struct AnimationBlock
{
    struct Row
    {
        int destination;
        std::array<int, 64> steps;
        bool enabled;
    };
    std::array<Row, 4> rows;
    /** 0 to 3; none when the block stores a length byte of 128 or more. */
    std::optional<int> lengthCode;
};

inline constexpr int rowRecordSize = 67, lengthByte = 268;
/** Reads the block; none when it is shorter than its four row records. A block that ends before
    the length byte gives 1 bar. */
std::optional<AnimationBlock> readAnimationBlock (const juce::Array<juce::uint8>& bytes);
} // namespace WendraLiveRules
