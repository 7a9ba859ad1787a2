#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>
#include <vector>

/** What a shown page's layout must hold, checked on its component tree and what its components paint:
    - every visible component lies inside its parent (a viewport's content may be larger), and a
      box inside the card its parent paints (HangingBox.h);
    - a list whose rows go on below its edge shows a scroll bar (ScrollSign.h);
    - no two visible sibling controls (buttons, sliders, combo boxes, text editors, labels) overlap,
      unless the page means it (a thumb over its track);
    - the texts of two controls side by side keep apart, not read as one word (RunTogetherText.h);
    - the text each component paints is drawn whole at the font it is drawn with: no glyph cut by
      the component's edge or its clip, no "..." where the text was shortened;
    - a label that shows a text and is given a place has room to draw it, and draws it as glyphs
      that the rules on reading measure, not as a picture;
    - a text over a bar keeps the bar's value line out of its letters (CrossedText.h), and a
      disabled control's value is measured as any text (TextChecks.h);
    - the dials of one ring size show their values at one height (DialValueSizes.h);
    - at every window size, no text under the smallest size a musician reads from the desk, as
      drawn (a page shown scaled down counts its scale).
    Each fault is one line naming where, what, the component (class, name, text) and its rectangle
    in the root's coordinates, so that a failure says what to move. */
namespace LayoutCheck
{
/** Fault lines that a rule lets pass: those matching `fault` (a wildcard, case-insensitive, on the
    whole line: page, fault, components), for `reason`: an overlap a page means (a thumb over its
    track). */
struct Allowance
{
    juce::String fault, reason;
};

/** What the editor's pages mean, though the checker would call it a fault (LayoutAllowances.cpp). */
const std::vector<Allowance>& layoutsMeanIt();

/** The smallest text a page may draw, at every window size and in the small-screen layouts: what a
    phone shows the small layouts at, unscaled, and so what the smallest window must keep too. */
constexpr float smallestReadableText = 9.0f;

struct Rules
{
    /** Names the page and size in every fault line, e.g. "Zelka 8 1440x810 Osc". */
    juce::String where;
    /** The smallest text height in pixels. */
    float smallestText = smallestReadableText;
    std::vector<Allowance> meant = layoutsMeanIt();
    /** Where given, lowered to the height of the smallest text the page draws, in pixels as drawn
        (for the figures a walk reports). */
    float* smallestDrawn = nullptr;
};

/** "Slider 'Cutoff' \"64\"": the class, the component's name (or id) and its text, if any. */
juce::String describe (juce::Component& component);

/** The first allowance whose pattern `fault` matches, or null. */
const Allowance* allowanceFor (const juce::String& fault, const std::vector<Allowance>& allowances);

/** Every fault of the tree under `root` that `rules` do not mean, the controls a user cannot click
    among them (ClickCheck.h); `root` itself is where the page sits, not checked against its own
    parent. */
juce::StringArray faultsOf (juce::Component& root, const Rules& rules);

/** Each fault of `root` fails the test (a gtest failure per line). */
void expectSoundLayout (juce::Component& root, const Rules& rules);

/** The same for `where`, holding text to `smallestReadableText`. */
void expectSoundLayout (juce::Component& root, const juce::String& where);

/** For the checker's own tests: `faults` hold the one line the wildcard `expected` matches, or
    none when `expected` is empty; a failure names the case (`what`) and lists the faults. */
void expectOneFaultOrNone (const juce::StringArray& faults, const juce::String& expected, const char* what);

/** How the text `painter` draws stands out from its ground as the page under `root` shows it (the
    contrast ratio of its run that stands out least, read through any see-through cover), as the
    checker measures it, and whether or not the painter is in use; none where the page shows none
    of it. */
std::optional<double> textContrastOf (juce::Component& root, juce::Component& painter);

/** How each glyph `painter` draws stands out from its ground in every stroke, as the page under
    `root` shows it: the contrast of the pixels nearest its ink that hold half of it (where the
    checker reads a text at the tenth that comes out strongest), one per glyph the page shows whole,
    in the order drawn. */
std::vector<double> strokeContrastsOf (juce::Component& root, juce::Component& painter);

/** A font as drawn on the screen: its height, and how far it is squeezed (below 1) sideways. */
struct DrawnSize
{
    float height = 0.0f, horizontalScale = 1.0f;
};

/** The smallest font `painter` draws its own text in, as the checker reads it (the narrowest,
    height times squeeze); none where it draws no text. */
std::optional<DrawnSize> drawnTextSizeOf (juce::Component& painter);

/** The component's picture, its layout checked first (`expectSoundLayout`). */
juce::Image checkedSnapshotOf (juce::Component& component, const juce::String& where);
} // namespace LayoutCheck
