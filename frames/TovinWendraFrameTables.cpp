#include "frames/TovinWendraFrameTables.h"

#include <BinaryData.h>

namespace TovinWendraFrameTables
{
namespace
{
using C = TovinWendraFrame::Control;
using FrameCell = TovinWendraFrame::Cell;
using When = TovinWendraFrame::When;
using Page = TovinWendraRouting::Page;
namespace Bit = TovinWendraRouting::Bit;
namespace FrameRules = TovinWendraFrameRules;

/** One cell per control, all over the same span. */
void addAll (std::vector<FrameCell>& cells, std::initializer_list<C> controls, double c1, double c2, double r1,
             double r2)
{
    for (const auto control : controls)
        cells.push_back ({ control, c1, c2, r1, r2 });
}

/** The controls side by side in equal parts of the span, in order. */
void addParts (std::vector<FrameCell>& cells, std::initializer_list<C> controls, double c1, double c2, double r1,
               double r2, When when = When::always)
{
    int index = 0;
    const auto parts = (int) controls.size();
    for (const auto control : controls)
        cells.push_back ({ control, c1, c2, r1, r2, parts, index++, 1, when });
}

/** Part `index` (`span` wide) of `parts` equal parts of the whole width, in portrait. */
FrameCell widthPart (C control, int parts, int index, int span, double r1, double r2)
{
    return { control, 0, 1, r1, r2, parts, index, span };
}

void addWhole (std::vector<FrameCell>& cells, std::initializer_list<C> controls, double r1, double r2)
{
    addAll (cells, controls, 0, 1, r1, r2);
}

void addSelectors (std::vector<FrameCell>& cells)
{
    for (int i = 0; i < 9; ++i)
        cells.push_back (widthPart (TovinWendraFrame::offset (C::selector0, i), 3, i % 3, 1, 2 + i / 3, 3 + i / 3));
}

/** The editor view of the small landscape layouts, under the two header rows of the 8 x 7 grid:
    the page selectors in a square block on the left, the chosen page and its companions to their
    right, arranged as in portrait. */
constexpr double landscapeSelectorsEnd = 2.25, landscapeTop = 2.0, landscapeBottom = 7.0;

/** The Wendra's keyboard page in landscape: the voice page's dials (two thirds of it), its modes,
    the ARP and SUSTAIN row and the arpeggiator's dials share the page column as 2 : 1 : 1 : 2. */
constexpr double landscapeVoiceEnd = landscapeTop + (landscapeBottom - landscapeTop) / 2.0,
                 landscapeArpEnd = landscapeVoiceEnd + (landscapeBottom - landscapeTop) / 6.0;

void addLandscapeSelectors (std::vector<FrameCell>& cells)
{
    const auto rowHeight = (landscapeBottom - landscapeTop) / 3.0;
    for (int i = 0; i < 9; ++i)
    {
        const auto top = landscapeTop + rowHeight * (i / 3);
        cells.push_back ({ TovinWendraFrame::offset (C::selector0, i), 0, landscapeSelectorsEnd, top, top + rowHeight,
                           3, i % 3, 1 });
    }
    addAll (cells, { C::mask7 }, 0, landscapeSelectorsEnd, landscapeTop, landscapeBottom);
}

/** Controls over the page column of the landscape editor view, from row `r1` to row `r2`. */
void addPageColumn (std::vector<FrameCell>& cells, std::initializer_list<C> controls, double r1, double r2)
{
    addAll (cells, controls, landscapeSelectorsEnd, 8, r1, r2);
}

void addPageColumnParts (std::vector<FrameCell>& cells, std::initializer_list<C> controls, double r1, double r2)
{
    addParts (cells, controls, landscapeSelectorsEnd, 8, r1, r2);
}

// clang-format off
TovinWendraFrame::Grid wendraFull()
{
    TovinWendraFrame::Grid grid { 11, 15, {} };
    auto& cells = grid.cells;
    addAll (cells, { C::patchMode }, 0, 0.5, 0, 1);
    addAll (cells, { C::sequenceMode }, 0.5, 1, 0, 1);
    addAll (cells, { C::patchNumber, C::sequenceNumber }, 1, 1.5, 0, 1);
    addAll (cells, { C::patchNameButton, C::sequenceNameButton }, 1.5, 3, 0, 1);
    addAll (cells, { C::patchMinus, C::sequenceMinus }, 3, 3.5, 0, 1);
    addAll (cells, { C::patchPlus, C::sequencePlus }, 3.5, 4, 0, 1);
    addAll (cells, { C::init }, 4, 4.5, 0, 1);
    addAll (cells, { C::rand }, 4.5, 5, 0, 1);
    addAll (cells, { C::exit, C::clearSequence }, 4, 5, 0, 1);
    // SAVE as wide as INIT and the volume a column and a half, so "CONTROLLER" and "SEQUENCER" show whole.
    addAll (cells, { C::save }, 5, 5.5, 0, 1);
    addParts (cells, { C::editorView, C::liveView, C::sequencerView, C::settingsView }, 5.5, 9.5, 0, 1);
    addAll (cells, { C::volume, C::volumeLabel }, 9.5, 11, 0, 1);
    addAll (cells, { C::oscillatorPage }, 0, 3, 1, 6);
    addParts (cells, { C::arp, C::sustain }, 0, 3, 6, 7, When::liveHidden);
    // Over the live page they take the row under its wheels and SET CHORD, which it leaves free.
    addParts (cells, { C::arp, C::sustain }, 0, 3, 7, 8, When::liveShown);
    // The three text dials two rows high, as the voice page's dials are.
    addParts (cells, { C::textSlider0, C::textSlider1, C::textSlider2 }, 0, 3, 7, 9);
    addAll (cells, { C::voicePage }, 0, 3, 9, 12);
    addParts (cells, { C::assign, C::mute, C::depths }, 0, 3, 12, 13);
    addAll (cells, { C::modulationPage }, 0, 8, 13, 15);
    addAll (cells, { C::filterPage }, 3, 6, 1, 5);
    addAll (cells, { C::filterEnvelopePage }, 6, 11, 1, 5);
    addAll (cells, { C::ampEnvelopePage }, 3, 8, 5, 9);
    addAll (cells, { C::modEnvelopePage }, 3, 8, 9, 13);
    addAll (cells, { C::lfo1Page }, 8, 10, 5, 9);
    addAll (cells, { C::lfo2Page }, 8, 10, 9, 13);
    addAll (cells, { C::effectsPage }, 10, 11, 5, 13);
    addParts (cells, { C::syncLabel, C::lfo1Sync, C::lfo2Sync, C::delaySync }, 8, 11, 13, 14);
    addAll (cells, { C::settingsPage }, 0, 11, 1, 15);
    addAll (cells, { C::livePage, C::presetPage }, 0, 11, 0, 15);
    addAll (cells, { C::mask0 }, 0, 3, 7, 9);
    addAll (cells, { C::mask1 }, 0, 3, 12, 13);
    addAll (cells, { C::mask2 }, 8, 11, 13, 14);
    addAll (cells, { C::mask3 }, 0, 1, 0, 1);
    addAll (cells, { C::mask4 }, 1, 5.5, 0, 1);
    addAll (cells, { C::mask5 }, 5.5, 9.5, 0, 1);
    addAll (cells, { C::mask6 }, 9.5, 11, 0, 1);
    cells.push_back ({ C::mask7, 0, 3, 6, 7, 1, 0, 1, When::liveHidden });
    cells.push_back ({ C::mask7, 0, 3, 7, 8, 1, 0, 1, When::liveShown });
    return grid;
}

TovinWendraFrame::Grid wendraPortrait()
{
    TovinWendraFrame::Grid grid { 1, 13, {} };
    auto& cells = grid.cells;
    // In twelfths: PATCH, the longest caption, gets three so it clears the strip's rounded end;
    // SEQ, INIT and RAND two each; SAVE the last three.
    addAll (cells, { C::patchMode }, 0, 3 / 12.0, 0, 1);
    addAll (cells, { C::sequenceMode }, 3 / 12.0, 5 / 12.0, 0, 1);
    addAll (cells, { C::init }, 5 / 12.0, 7 / 12.0, 0, 1);
    addAll (cells, { C::rand }, 7 / 12.0, 9 / 12.0, 0, 1);
    addAll (cells, { C::exit, C::clearSequence }, 5 / 12.0, 9 / 12.0, 0, 1);
    addAll (cells, { C::save }, 9 / 12.0, 1, 0, 1);
    for (const auto control : { C::patchNumber, C::sequenceNumber })
        cells.push_back (widthPart (control, 6, 0, 1, 1, 2));
    for (const auto control : { C::patchNameButton, C::sequenceNameButton })
        cells.push_back (widthPart (control, 6, 1, 3, 1, 2));
    for (const auto control : { C::patchMinus, C::sequenceMinus })
        cells.push_back (widthPart (control, 6, 4, 1, 1, 2));
    for (const auto control : { C::patchPlus, C::sequencePlus })
        cells.push_back (widthPart (control, 6, 5, 1, 1, 2));
    addSelectors (cells);
    addWhole (cells, { C::oscillatorPage, C::filterPage, C::filterEnvelopePage, C::ampEnvelopePage,
                       C::modEnvelopePage, C::effectsPage }, 5, 11);
    addWhole (cells, { C::voicePage }, 5, 8);
    addParts (cells, { C::arp, C::sustain }, 0, 1, 8, 9);
    // The text dials two rows high, as in the full layout, so their captions and values read.
    addParts (cells, { C::textSlider0, C::textSlider1, C::textSlider2 }, 0, 1, 9, 11);
    cells.push_back (widthPart (C::lfo1Page, 4, 0, 2, 5, 9));
    cells.push_back (widthPart (C::lfo2Page, 4, 2, 2, 5, 9));
    addParts (cells, { C::syncLabel, C::lfo1Sync, C::lfo2Sync, C::delaySync }, 0, 1, 9, 10);
    addParts (cells, { C::assign, C::mute, C::depths }, 0, 1, 5, 6);
    addWhole (cells, { C::modulationPage }, 6, 11);
    addParts (cells, { C::editorView, C::liveView, C::sequencerView, C::settingsView }, 0, 1, 11, 12);
    addWhole (cells, { C::volume, C::volumeLabel }, 12, 13);
    cells.push_back ({ C::settingsPage, 0, 1, 2, 11, 1, 0, 1, When::always, 2.0 });
    // The live page stops above the view buttons and the volume, so its keys are not cut by them.
    addWhole (cells, { C::livePage }, 0, 11);
    addWhole (cells, { C::presetPage }, 0, 13);
    addWhole (cells, { C::mask0 }, 5, 6);
    addWhole (cells, { C::mask9 }, 8, 9);
    addWhole (cells, { C::mask1 }, 9, 11);
    addWhole (cells, { C::mask2 }, 9, 10);
    addAll (cells, { C::mask3 }, 0, 5 / 12.0, 0, 1);
    addAll (cells, { C::mask4 }, 5 / 12.0, 1, 0, 1);
    addWhole (cells, { C::mask5 }, 12, 13);
    addWhole (cells, { C::mask6 }, 11, 12);
    addWhole (cells, { C::mask7 }, 2, 5);
    addWhole (cells, { C::mask8 }, 1, 2);
    return grid;
}

TovinWendraFrame::Grid wendraLandscape()
{
    TovinWendraFrame::Grid grid { 8, 7, {} };
    auto& cells = grid.cells;
    addAll (cells, { C::patchMode }, 0, 1, 0, 1);
    addAll (cells, { C::sequenceMode }, 1, 2, 0, 1);
    addAll (cells, { C::init }, 2, 3, 0, 1);
    addAll (cells, { C::rand }, 3, 4, 0, 1);
    addAll (cells, { C::exit, C::clearSequence }, 2, 4, 0, 1);
    addAll (cells, { C::save }, 4, 5, 0, 1);
    addAll (cells, { C::volume, C::volumeLabel }, 5, 8, 0, 1);
    addAll (cells, { C::patchNumber, C::sequenceNumber }, 0, 1, 1, 2);
    addAll (cells, { C::patchNameButton, C::sequenceNameButton }, 1, 3, 1, 2);
    addAll (cells, { C::patchMinus, C::sequenceMinus }, 3, 3.5, 1, 2);
    addAll (cells, { C::patchPlus, C::sequencePlus }, 3.5, 4, 1, 2);
    addAll (cells, { C::editorView }, 4, 5, 1, 2);
    addAll (cells, { C::liveView }, 5, 6, 1, 2);
    addAll (cells, { C::sequencerView }, 6, 7, 1, 2);
    addAll (cells, { C::settingsView }, 7, 8, 1, 2);
    addAll (cells, { C::livePage }, 0, 8, 0, 7);
    addAll (cells, { C::presetPage, C::settingsPage }, 0, 8, 2, 7);
    addLandscapeSelectors (cells);
    addPageColumn (cells, { C::oscillatorPage, C::filterPage, C::filterEnvelopePage, C::ampEnvelopePage,
                            C::modEnvelopePage, C::effectsPage }, 2, 7);
    // The arpeggiator's dials as high as the voice page's, its buttons as high as the voice
    // modes: a row of those dials squeezed under them leaves no room in their rings for a value.
    addPageColumn (cells, { C::voicePage }, 2, landscapeVoiceEnd);
    addPageColumnParts (cells, { C::arp, C::sustain }, landscapeVoiceEnd, landscapeArpEnd);
    addPageColumnParts (cells, { C::textSlider0, C::textSlider1, C::textSlider2 }, landscapeArpEnd, 7);
    addPageColumnParts (cells, { C::lfo1Page, C::lfo2Page }, 2, 6);
    addPageColumnParts (cells, { C::syncLabel, C::lfo1Sync, C::lfo2Sync, C::delaySync }, 6, 7);
    addPageColumnParts (cells, { C::assign, C::mute, C::depths }, 2, 3);
    addPageColumn (cells, { C::modulationPage }, 3, 7);
    addPageColumn (cells, { C::mask0 }, 2, 3);
    addPageColumn (cells, { C::mask9 }, landscapeVoiceEnd, landscapeArpEnd);
    addPageColumn (cells, { C::mask1 }, landscapeArpEnd, 7);
    addPageColumn (cells, { C::mask2 }, 6, 7);
    addAll (cells, { C::mask3 }, 0, 2, 0, 1);
    addAll (cells, { C::mask4 }, 2, 5, 0, 1);
    addAll (cells, { C::mask5 }, 5, 8, 0, 1);
    addAll (cells, { C::mask6 }, 4, 8, 1, 2);
    addAll (cells, { C::mask8 }, 0, 4, 1, 2);
    return grid;
}

TovinWendraFrame::Grid tovinSynth2Full()
{
    TovinWendraFrame::Grid grid { 11, 30, {} };
    auto& cells = grid.cells;
    cells.push_back ({ C::patchNumber, 0, 2, 0, 2, 4, 0, 1 });
    cells.push_back ({ C::patchNameButton, 0, 2, 0, 2, 4, 1, 3 });
    addAll (cells, { C::patchMinus }, 2, 2.5, 0, 2);
    addAll (cells, { C::patchPlus }, 2.5, 3, 0, 2);
    addAll (cells, { C::init }, 3, 3.5, 0, 2);
    addAll (cells, { C::rand }, 3.5, 4, 0, 2);
    addAll (cells, { C::exit }, 3, 4, 0, 2);
    addAll (cells, { C::save }, 4, 5, 0, 2);
    addParts (cells, { C::editorView, C::liveView, C::settingsView }, 5, 9, 0, 2);
    addAll (cells, { C::volume, C::volumeLabel }, 9, 11, 0, 2);
    addAll (cells, { C::oscillatorPage }, 0, 3, 2, 18);
    addAll (cells, { C::filterPage }, 3, 6, 2, 10);
    addAll (cells, { C::filterEnvelopePage }, 6, 11, 2, 10);
    addAll (cells, { C::ampEnvelopePage }, 3, 8, 10, 18);
    addAll (cells, { C::lfo1Page }, 8, 10, 10, 18);
    addAll (cells, { C::effectsPage }, 10, 11, 10, 26);
    addAll (cells, { C::voicePage }, 0, 3, 18, 22);
    addParts (cells, { C::textSlider0, C::textSlider1 }, 0, 3, 22, 24);
    addParts (cells, { C::arp, C::sustain, C::program }, 0, 3, 24, 26, When::liveHidden);
    addParts (cells, { C::arp, C::sustain, C::program }, 0, 3, 14, 16, When::liveShown);
    // Placed beside the modulation page, above the badge, so its views can be chosen; two rows
    // high and rounded at the ends like the frame's other button strips.
    addParts (cells, { C::assign, C::mute, C::depths }, 8, 11, 26, 28);
    addAll (cells, { C::modEnvelopePage }, 3, 7, 18, 26);
    addAll (cells, { C::syncLabel }, 7, 8, 18, 20);
    addAll (cells, { C::lfo1Sync }, 7, 8, 20, 22);
    addAll (cells, { C::lfo2Sync }, 7, 8, 22, 24);
    addAll (cells, { C::delaySync }, 7, 8, 24, 26);
    addAll (cells, { C::lfo2Page }, 8, 10, 18, 26);
    addAll (cells, { C::modulationPage }, 0, 8, 26, 30);
    addAll (cells, { C::livePage, C::presetPage, C::settingsPage }, 0, 11, 0, 30);
    addAll (cells, { C::mask0 }, 0, 3, 22, 24);
    addAll (cells, { C::mask1 }, 8, 11, 26, 28);
    addAll (cells, { C::mask2 }, 7, 8, 18, 26);
    addAll (cells, { C::mask4 }, 0, 5, 0, 2);
    addAll (cells, { C::mask5 }, 5, 9, 0, 2);
    addAll (cells, { C::mask6 }, 9, 11, 0, 2);
    cells.push_back ({ C::mask7, 0, 3, 24, 26, 1, 0, 1, When::liveHidden });
    cells.push_back ({ C::mask7, 0, 3, 14, 16, 1, 0, 1, When::liveShown });
    return grid;
}

TovinWendraFrame::Grid tovinSynth2Portrait()
{
    TovinWendraFrame::Grid grid { 1, 13, {} };
    auto& cells = grid.cells;
    addParts (cells, { C::init, C::rand, C::save }, 0, 1, 0, 1);
    cells.push_back (widthPart (C::exit, 3, 0, 2, 0, 1));
    cells.push_back (widthPart (C::patchNumber, 6, 0, 1, 1, 2));
    cells.push_back (widthPart (C::patchNameButton, 6, 1, 3, 1, 2));
    cells.push_back (widthPart (C::patchMinus, 6, 4, 1, 1, 2));
    cells.push_back (widthPart (C::patchPlus, 6, 5, 1, 1, 2));
    addSelectors (cells);
    addWhole (cells, { C::oscillatorPage, C::filterPage, C::filterEnvelopePage, C::ampEnvelopePage, C::effectsPage }, 5, 11);
    addWhole (cells, { C::voicePage }, 5, 7);
    addParts (cells, { C::arp, C::sustain, C::program }, 0, 1, 7, 8, When::liveHidden);
    // With the live page the switches take the row between the header and its transport, clear of the keys.
    addParts (cells, { C::arp, C::sustain, C::program }, 0, 1, 2, 3, When::liveShown);
    addParts (cells, { C::textSlider0, C::textSlider1 }, 0, 1, 8, 9);
    addParts (cells, { C::lfo1Page, C::lfo2Page }, 0, 1, 5, 9);
    addParts (cells, { C::syncLabel, C::lfo1Sync, C::lfo2Sync, C::delaySync }, 0, 1, 9, 10);
    addWhole (cells, { C::modEnvelopePage }, 5, 10);
    // The modes head the modulation page, as on the Wendra, so they stay by its dials.
    addParts (cells, { C::assign, C::mute, C::depths }, 0, 1, 5, 6);
    addWhole (cells, { C::modulationPage }, 6, 11);
    addParts (cells, { C::editorView, C::liveView, C::settingsView }, 0, 1, 11, 12);
    addWhole (cells, { C::volume, C::volumeLabel }, 12, 13);
    addWhole (cells, { C::livePage }, 0, 11);
    addWhole (cells, { C::presetPage }, 0, 13);
    // Between the header and the view buttons, as on the Wendra: its last rows scroll into view.
    cells.push_back ({ C::settingsPage, 0, 1, 2, 11, 1, 0, 1, When::always, 2.0 });
    addWhole (cells, { C::mask3, C::mask4 }, 0, 1);
    addWhole (cells, { C::mask8 }, 1, 2);
    cells.push_back ({ C::mask7, 0, 1, 2, 5, 1, 0, 1, When::liveHidden });
    cells.push_back ({ C::mask7, 0, 1, 2, 3, 1, 0, 1, When::liveShown });
    addWhole (cells, { C::mask1 }, 5, 6);
    addWhole (cells, { C::mask9 }, 7, 8);
    addWhole (cells, { C::mask2 }, 8, 9);
    addWhole (cells, { C::mask0 }, 9, 10);
    addWhole (cells, { C::mask6 }, 11, 12);
    addWhole (cells, { C::mask5 }, 12, 13);
    return grid;
}

TovinWendraFrame::Grid tovinSynth2Landscape()
{
    TovinWendraFrame::Grid grid { 8, 7, {} };
    auto& cells = grid.cells;
    addAll (cells, { C::patchNumber }, 0, 1, 0, 1);
    addAll (cells, { C::patchNameButton }, 1, 3, 0, 1);
    addAll (cells, { C::patchMinus }, 3, 3.5, 0, 1);
    addAll (cells, { C::patchPlus }, 3.5, 4, 0, 1);
    addAll (cells, { C::init }, 4, 4.5, 0, 1);
    addAll (cells, { C::rand }, 4.5, 5, 0, 1);
    addAll (cells, { C::exit }, 4, 5, 0, 1);
    addAll (cells, { C::save }, 5, 6, 0, 1);
    addAll (cells, { C::volume, C::volumeLabel }, 6, 8, 0, 1);
    addParts (cells, { C::editorView, C::liveView, C::settingsView, C::arp, C::sustain, C::program }, 0, 8, 1, 2);
    addAll (cells, { C::livePage }, 0, 8, 0, 7);
    addAll (cells, { C::presetPage, C::settingsPage }, 0, 8, 2, 7);
    // ARP, SUSTAIN and PROGRAM sit in the header, so the voice page takes their row.
    addLandscapeSelectors (cells);
    addPageColumn (cells, { C::oscillatorPage, C::filterPage, C::filterEnvelopePage, C::ampEnvelopePage,
                            C::modEnvelopePage, C::effectsPage }, 2, 7);
    addPageColumn (cells, { C::voicePage }, 2, 6);
    addPageColumnParts (cells, { C::textSlider0, C::textSlider1 }, 6, 7);
    addPageColumnParts (cells, { C::lfo1Page, C::lfo2Page }, 2, 6);
    addPageColumnParts (cells, { C::syncLabel, C::lfo1Sync, C::lfo2Sync, C::delaySync }, 6, 7);
    addPageColumnParts (cells, { C::assign, C::mute, C::depths }, 2, 3);
    addPageColumn (cells, { C::modulationPage }, 3, 7);
    addPageColumn (cells, { C::mask2 }, 6, 7);
    addPageColumn (cells, { C::mask0 }, 6, 7);
    addPageColumn (cells, { C::mask1 }, 2, 3);
    addPageColumn (cells, { C::mask9 }, 2, 2);
    addAll (cells, { C::mask3, C::mask4 }, 0, 6, 0, 1);
    addAll (cells, { C::mask5 }, 6, 8, 0, 1);
    cells.push_back ({ C::mask8, 0, 8, 1, 2, 6, 0, 3 });
    cells.push_back ({ C::mask6, 0, 8, 1, 2, 6, 3, 3 });
    return grid;
}
// clang-format on
} // namespace

const TovinWendraFrame::Description& wendra()
{
    static const TovinWendraFrame::Description description {
        TovinWendraRouting::wendraTable(),
        { { Bit::modulation, 37, Page::lfo1 },
          { Bit::modulation, 48, Page::lfo2 },
          { Bit::modulation, 49, Page::modEnvelope },
          { Bit::lfo1, 37, Page::modulation },
          { Bit::lfo2, 48, Page::modulation } },
        { &FrameRules::clockDivision(), &FrameRules::direction(), &FrameRules::octave() },
        &FrameRules::wendraFirmwareNotice,
        BinaryData::wendralogo_svg,
        BinaryData::wendralogo_svgSize,
        31.5,
        { { { C::oscillatorPage },
            { C::voicePage, C::arp, C::sustain, C::textSlider0, C::textSlider1, C::textSlider2, C::mask9, C::mask1 },
            { C::filterPage },
            { C::filterEnvelopePage },
            { C::ampEnvelopePage },
            { C::modEnvelopePage },
            { C::lfo1Page, C::lfo2Page, C::syncLabel, C::lfo1Sync, C::lfo2Sync, C::delaySync, C::mask2 },
            { C::modulationPage, C::assign, C::mute, C::depths, C::mask0 },
            { C::effectsPage } } },
        false,
        wendraFull(),
        wendraPortrait(),
        wendraLandscape(),
    };
    return description;
}

const TovinWendraFrame::Description& tovinSynth2()
{
    static const TovinWendraFrame::Description description {
        TovinWendraRouting::tovinSynth2Table(),
        { { Bit::modulation, 49, Page::modEnvelope } },
        { &FrameRules::rootNote(), &FrameRules::scale() },
        &FrameRules::tovinSynth2FirmwareNotice,
        BinaryData::tovin2LOGO_svg,
        BinaryData::tovin2LOGO_svgSize,
        31.5,
        { { { C::oscillatorPage },
            { C::voicePage, C::arp, C::sustain, C::program, C::textSlider0, C::textSlider1, C::mask9, C::mask2 },
            { C::filterPage },
            { C::filterEnvelopePage },
            { C::ampEnvelopePage },
            { C::modEnvelopePage },
            { C::lfo1Page, C::lfo2Page, C::syncLabel, C::lfo1Sync, C::lfo2Sync, C::delaySync, C::mask0 },
            { C::modulationPage, C::assign, C::mute, C::depths, C::mask1 },
            { C::effectsPage } } },
        true,
        tovinSynth2Full(),
        tovinSynth2Portrait(),
        tovinSynth2Landscape(),
    };
    return description;
}
} // namespace TovinWendraFrameTables
