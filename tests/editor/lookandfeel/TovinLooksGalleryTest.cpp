// The gallery of the two Tovin looks: one PNG each, with a title bar of window buttons, buttons,
// sliders, combo box, popup rows, text editor, scroll bars, progress bars and file browser.

#include "editor/lookandfeel/TovinGlobalLookAndFeel.h"
#include "editor/lookandfeel/TovinLookAndFeel.h"
#include "editor/lookandfeel/TovinRhythmLookAndFeel.h"
#include "tests/editor/lookandfeel/GalleryBoard.h"

#include <gtest/gtest.h>

namespace
{
using juce::Slider;

// Filled by position, so the order must follow Gallery::Layout's fields. This board also has a
// background colour, a title and title bar bounds. Init, Voice and Osc abut (10 + 80 = 90, 90 + 80
// = 170), but Filter starts at 249 and Amp at 328, each one pixel inside its left neighbour's
// edge. The sliders step in whole numbers over 0 to 127 or -64 to 63. The file browser ends at x
// 950 and y 630, inside the 960 by 640 board; a larger control needs the first rectangle enlarged
// too.
const Gallery::Layout tovinGalleryLayout {
    { 0, 0, 960, 640 },
    juce::Colour (0xff4b5966),
    "Tovin editor",
    { 10, 10, 420, 70 },
    { { "Init", { 10, 95, 80, 34 } },
      { "Voice", { 90, 95, 80, 34 } },
      { "Osc", { 170, 95, 80, 34 } },
      { "Filter", { 249, 95, 80, 34 } },
      { "Amp", { 328, 95, 80, 34 } },
      { "Disabled", { 410, 95, 80, 34 } } },
    { { Slider::RotaryHorizontalVerticalDrag, 0, 127, 1, 90, 0, "", { 10, 140, 70, 70 } },
      { Slider::RotaryHorizontalVerticalDrag, -64, 63, 1, 20, 0, "", { 90, 140, 70, 70 } },
      { Slider::LinearBar, 0, 127, 1, 50, 0, "", { 180, 142, 160, 20 } },
      { Slider::LinearBar, -64, 63, 1, -30, 0, "MID", { 180, 174, 160, 20 } },
      { Slider::LinearBarVertical, -64, 63, 1, 35, 0, "MID", { 360, 140, 24, 90 } },
      { Slider::LinearBarVertical, 0, 127, 1, 40, 0, "", { 400, 140, 24, 90 } },
      { Slider::LinearHorizontal, 0, 127, 1, 70, 0, "", { 180, 200, 160, 24 } },
      { Slider::TwoValueHorizontal, 0, 127, 1, 30, 100, "", { 440, 200, 160, 24 } } },
    { "Sawtooth", "Square", "Noise" },
    { 500, 10, 180, 60 },
    { -1,
      1,
      1,
      8,
      { { "Load pattern", false, true, false, false, false, "" },
        { "Save pattern", false, true, true, false, false, "Ctrl+S" },
        { "Swing", false, true, false, true, false, "" },
        { "", true, true, false, false, false, "" },
        { "Kits", false, true, false, false, true, "" },
        { "Clear (empty)", false, false, false, false, false, "" } } },
    { 700, 10, 180, 200 },
    "Kit 07",
    { 440, 140, 160, 40 },
    "Decay",
    { 500, 90, 120, 24 },
    { 36.0, 60.0 },
    { 60.0, 90.0 },
    { 10, 240, 590, 20 },
    { 900, 10, 20, 250 },
    0.45,
    { 620, 220, 170, 28 },
    { 800, 216, 36, 36 },
    { 10, 270, 940, 360 },
};

TEST (TovinLooksGallery, EachLookDrawsItsControls)
{
    TovinGlobalLookAndFeel global;
    // Both entries carry a factory here, with no null one for the global look itself, which is
    // passed as the first argument and lives until the call returns. The .wav files hold plain
    // text, not audio: "RIFF" repeated 3000 times gives 12000 characters, against 4 for the snare.
    Gallery::writeGallery (global, tovinGalleryLayout,
                           { "tovin-gallery-files",
                             { "Kits", "Patterns" },
                             { { "kick.wav", juce::String::repeatedString ("RIFF", 3000) }, { "snare.wav", "RIFF" } } },
                           {
                               { "tovin", [] { return std::make_unique<TovinLookAndFeel>(); } },
                               { "tovin-rhythm", [] { return std::make_unique<TovinRhythmLookAndFeel>(); } },
                           });
}
} // namespace
