// The gallery of the global look and the four family looks: one PNG each.

#include "editor/lookandfeel/TovinGlobalLookAndFeel.h"
#include "editor/lookandfeel/TovinSynth2LookAndFeel.h"
#include "editor/lookandfeel/ZelkaFamilyLookAndFeel.h"
#include "tests/editor/lookandfeel/GalleryBoard.h"

#include <gtest/gtest.h>

namespace
{
using juce::Slider;

// Values are matched to Gallery::Layout's fields by position, so their order must follow that
// struct: swapping two neighbouring rectangles still compiles and just moves controls. Left,
// Middle and Right abut exactly (170 + 78 = 248, 248 + 78 = 326), while On ends at 168, 2 pixels
// before Left. Slider rows give style, minimum, maximum, step, value, second value, id and bounds;
// the TwoValueHorizontal row is the one with a second value, 0.2 to 0.8. The flags of a popup row
// read separator, enabled, highlighted, ticked, sub-menu.
const Gallery::Layout globalGalleryLayout {
    { 0, 0, 940, 560 },
    std::nullopt,
    nullptr,
    {},
    { { "Off", { 10, 10, 78, 32 } },
      { "On", { 90, 10, 78, 32 } },
      { "Left", { 170, 10, 78, 32 } },
      { "Middle", { 248, 10, 78, 32 } },
      { "Right", { 326, 10, 78, 32 } },
      { "Disabled", { 500, 10, 78, 32 } } },
    { { Slider::RotaryHorizontalVerticalDrag, 0.0, 1.0, 0.0, 0.65, 0.0, "", { 10, 60, 70, 70 } },
      { Slider::RotaryHorizontalVerticalDrag, -1.0, 1.0, 0.0, -0.4, 0.0, "", { 90, 60, 70, 70 } },
      { Slider::LinearBar, 0.0, 1.0, 0.0, 0.4, 0.0, "", { 180, 62, 160, 20 } },
      { Slider::LinearBar, -1.0, 1.0, 0.0, 0.5, 0.0, "MID", { 180, 92, 160, 20 } },
      { Slider::LinearBar, 0.0, 1.0, 0.0, 0.7, 0.0, "UPD", { 180, 122, 160, 8 } },
      { Slider::LinearBarVertical, -1.0, 1.0, 0.0, 0.6, 0.0, "MID", { 360, 62, 24, 90 } },
      { Slider::LinearBarVertical, 0.0, 1.0, 0.0, 0.3, 0.0, "", { 400, 62, 24, 90 } },
      { Slider::LinearHorizontal, 0.0, 1.0, 0.0, 0.5, 0.0, "", { 440, 60, 160, 30 } },
      { Slider::TwoValueHorizontal, 0.0, 1.0, 0.0, 0.2, 0.8, "", { 440, 100, 160, 30 } } },
    { "Sawtooth", "Square", "Triangle" },
    { 620, 10, 150, 26 },
    { 24,
      2,
      0,
      0,
      { { "Init patch", false, true, false, false, false, "" },
        { "Highlighted", false, true, true, false, false, "" },
        { "Ticked", false, true, false, true, false, "" },
        { "", true, true, false, false, false, "" },
        { "Sub-menu", false, true, false, false, true, "" },
        { "Inactive", false, false, false, false, false, "" },
        { "Copy", false, true, false, false, false, "Ctrl+C" } } },
    { 620, 50, 170, 180 },
    "Patch name",
    { 10, 160, 200, 28 },
    "A label",
    { 220, 160, 140, 28 },
    { 40.0, 70.0 },
    { 60.0, 80.0 },
    { 10, 200, 420, 18 },
    { 800, 10, 18, 220 },
    0.6,
    { 440, 160, 170, 30 },
    { 440, 196, 34, 34 },
    { 10, 240, 900, 310 },
};

TEST (LookAndFeelGallery, EveryLookDrawsItsControls)
{
    TovinGlobalLookAndFeel global;
    // The global entry has a null factory; the other four hold lambdas, so a family look is not
    // built until its lambda is called. The sample files differ widely in length to give the file
    // browser unlike sizes: 900 repeats of "F0" make 1800 characters, against 5 in lead.syx.
    Gallery::writeGallery (global, globalGalleryLayout,
                           { "lookandfeel-gallery-files",
                             { "Patches", "Sequences" },
                             { { "bass.syx", juce::String::repeatedString ("F0", 900) }, { "lead.syx", "F0 F7" } } },
                           {
                               { "global", nullptr },
                               { "zelka", [] { return std::make_unique<ZelkaLookAndFeel>(); } },
                               { "dravik", [] { return std::make_unique<DravikLookAndFeel>(); } },
                               { "tovin-synth2", [] { return std::make_unique<TovinSynth2LookAndFeel>(); } },
                               { "wendra", [] { return std::make_unique<WendraLookAndFeel>(); } },
                           });
}
} // namespace
