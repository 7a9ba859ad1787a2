#pragma once

#include <juce_core/juce_core.h>

#include <array>

/** What the twelve envelope pages of the Zelka and Dravik editors differ in, as data: one row per
    page class, walked by the one envelope page. Headless, so the rows and encodings are checked
    without a screen. */
namespace EnvelopePageTables
{
enum class Kind
{
    filter,
    amplitude,
    modulation
};

/** The Zelka 8's pages compute their normal layout from the page's size, outline themselves in
    the page outline colour and leave the curve box its look's background; the other models' pages
    place their controls on one grid, outline themselves in the panel outline colour and show the
    curve box on a transparent background. */
enum class Style
{
    zelka8,
    gridded
};

struct Row
{
    const char* className;
    int modelId;
    Kind kind;
    const char* title;
    std::array<int, 4> adsrControllers; // attack, decay, sustain, release: sent and received
    int depthController;
    bool bipolarDepth; // -63..64 sent as value + 63, the graph drawn inverted below 0
    int curveController;
    int source;         // the code the page hands the frame's sendMidi
    const char* logTag; // the diagnostic line's tag for a SysEx of the maker
    bool titleAtBottom; // the title sits bottom-left until a small layout (else centred-left)
    Style style;
};

/** The controllers 84 to 87 set attack to release on every envelope page. */
inline constexpr int sharedAdsrController = 84;

/** The curve shapes, item id = index + 1, sent as id - 1. */
const juce::StringArray& curveNames();

/** The twelve rows: Zelka 8, Dravik 8, Zelka 5S, Dravik 5S, each filter, amplitude, modulation. */
const std::array<Row, 12>& rows();

/** The row of model id 24-27 and kind; the Zelka 8's for an unknown model. */
const Row& rowOf (int modelId, Kind kind);

/** The stage 0-3 (attack to release) that a received controller sets, or -1. */
int adsrStageOf (const Row& row, int controller);

/** The depth knob's range and the value byte a knob value sends; the knob value a byte shows. */
juce::Range<int> depthRange (const Row& row);
int depthToController (const Row& row, int knobValue);
int depthFromController (const Row& row, int controllerValue);
} // namespace EnvelopePageTables
