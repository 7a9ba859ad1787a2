/*
 * Places a frame's controls and pages in a small or a large arrangement, chosen anew from the
 * shared layout helper on each layOut. Either way the code publishes size, margin and font units,
 * sets which components are visible, builds a list of components with their cells, and turns the
 * cells into pixel bounds. ProportionalLayout does that last step except for the Zelka 8's large
 * layout, where Zelka8Grid rounds each edge itself. Many cells in a list overlap on purpose:
 * visibility, set here or by the page selector, decides which component is seen. The paint method
 * makes the same choice between small and large when it fills the background.
 */
#include "frames/ZelkaDravikLayout.h"

#include "app/layout/TovinAppLayoutHelper.h"
#include "editor/colours/AppColourIds.h"
#include "editor/controls/TovinImageTextButton.h"
#include "editor/layout/ProportionalLayout.h"
#include "editor/layout/SmallestText.h"
#include "frames/ZelkaDravikFrames.h"
#include "frames/ZelkaDravikPageSelector.h"
#include "pages/ZelkaDravikPage.h"

namespace
{
using Role = ZelkaDravikFrameTables::Role;
using LayoutCell = ZelkaDravikLayout::Cell;

// The cells in smallCells are written out for exactly these two widths, so a new count here needs
// a new column of cells there.
constexpr int eightModelSmallColumns = 16, fiveSSmallColumns = 24;
// A frame 520 pixels high gives a size unit of 20, a margin unit of 2 and a font height of 10,
// before the lower limit on text is applied.
constexpr float smallUnitsPerHeight = 26.0f, smallMarginFactor = 0.1f, smallFontsPerHeight = 52.0f;
constexpr float largeMarginFactor = 0.07f, largeFontsPerHeight = 60.0f;
// The small layout's pages and tab strip take rows 8 to 44.
constexpr float pageTop = 8.0f, pageRows = 36.0f;
// Counts of margin units, not pixels; each is multiplied by the current margin unit where it is
// used.
constexpr float nameBorderMargins = 8.0f, outerMargins = 4.0f, tabMenuInsetMargins = 2.0f;

/** The Zelka 8's own large layout: its cells sit on 12 columns and 30 rows of whole units, so a
    grid edge (48 x 60) is rounded from the nearest such unit. */
struct Zelka8Grid
{
    // Must stay the first member: the two units below are initialised from it, and members are
    // initialised in the order they are declared.
    juce::Rectangle<int> inner;
    float columnUnit = (float) inner.getWidth() / 12.0f;
    float rowUnit = (float) inner.getHeight() / 30.0f;

    // Four grid columns make one unit. With an inner width of 1000 a unit is 83.33, so column 20
    // is 5 units, or 417 pixels from the left edge. A column such as 37.5 gives a fraction of a
    // unit, which is fine. From column 48 on the true right edge is returned, so no rounding error
    // is left there.
    int x (float column) const
    {
        const auto k = column / 4.0f;
        return k >= 12.0f ? inner.getRight() : inner.getX() + juce::roundToInt (k * columnUnit);
    }

    // The same for rows, with two rows to a unit: row 4 is 2 units down, and row 60 gives the
    // exact bottom.
    int y (float row) const
    {
        const auto k = row / 2.0f;
        return k >= 30.0f ? inner.getBottom() : inner.getY() + juce::roundToInt (k * rowUnit);
    }

    // Each edge is rounded on its own, and no width or height is. Neighbouring cells that share an
    // edge therefore meet at the same pixel, without a gap or an overlap.
    juce::Rectangle<int> bounds (LayoutCell cell) const
    {
        return juce::Rectangle<int>::leftTopRightBottom (x (cell.x), y (cell.y), x (cell.x + cell.w),
                                                         y (cell.y + cell.h));
    }
};
} // namespace

ZelkaDravikLayout::ZelkaDravikLayout (ZelkaDravikFrame& f, ZelkaFamilyLookAndFeel& l, ZelkaDravikPageSelector& s)
    : frame (f)
    , look (l)
    , selector (s)
    , fiveS (f.getFrameModel().fiveVoice)
    , largeCellsOf (largeCellsFor (f.getFrameModel().modelId))
{
}

ZelkaDravikLayout::LargeCells ZelkaDravikLayout::largeCellsFor (int modelId)
{
    // Ids without a case take the proportional cells. The dravik8 value changes some cells but
    // still goes through ProportionalLayout; only zelka8 also changes how cells become pixels.
    switch (modelId)
    {
        case 24:
            return LargeCells::zelka8;
        case 25:
            return LargeCells::dravik8;
        default:
            return LargeCells::proportional;
    }
}

void ZelkaDravikLayout::layOut()
{
    // Applies to the small layout too, hence before the choice below. The colour is looked up on
    // each layout, so a changed line colour shows after the next one.
    if (largeCellsOf == LargeCells::zelka8)
    {
        auto& controls = frame.getControls();
        const auto line = AppColourIds::find (look, AppColourIds::frameLineColourId);
        controls.presetNumberLabel->setColour (juce::Label::outlineColourId, line);
        controls.presetNameLabel->setColour (juce::Label::outlineColourId, line);
    }

    if (TovinAppLayoutHelper::getInstance()->isSmallLayout())
        layOutSmall();
    else
        layOutLarge();
}

// Writes to the helper and the family look, which other frames use as well, so the values in force
// are those of the frame laid out last. Call it before anything is placed or drawn with these
// units.
void ZelkaDravikLayout::publishUnits (float sizeUnit, float marginUnit, float fontHeight)
{
    auto& layout = *TovinAppLayoutHelper::getInstance();
    layout.setCornerRadius (sizeUnit);
    layout.setEdgeWidth (marginUnit);
    // A JUCE Label carries its own font, so the labels below have to be set one by one in addition
    // to the look.
    look.font.setHeight (fontHeight);

    auto& c = frame.getControls();
    for (auto* label : { c.presetNumberLabel.get(), c.presetNameLabel.get(), c.tempoLabel.get(), c.patchGainLabel.get(),
                         c.volumeLabel.get() })
        label->setFont (juce::Font (fontHeight));

    // Left and right borders only. A margin unit of 2 gives 16 pixels on each side of the patch
    // name.
    const auto border = juce::roundToInt (nameBorderMargins * marginUnit);
    c.presetNameLabel->setBorderSize ({ 0, border, 0, border });
}

//==============================================================================
void ZelkaDravikLayout::layOutSmall()
{
    auto& c = frame.getControls();
    const auto height = (float) frame.getHeight();
    const auto sizeUnit = height / smallUnitsPerHeight;
    const auto marginUnit = sizeUnit * smallMarginFactor;
    // A short landscape window keeps its text readable.
    publishUnits (sizeUnit, marginUnit, juce::jmax (ZelkaDravikPage::smallestSmallText, height / smallFontsPerHeight));
    c.tabMenuButton->setImagePadding (tabMenuInsetMargins * marginUnit);

    // The strip and the tab menu button that brings it back take turns.
    const auto stripShown = selector.isTabMenuShown();
    for (auto* tab : c.tabButtons)
        tab->setVisible (stripShown);
    // Choosing the current tab again lets the selector set the visibility of the pages, which the
    // large layout may have changed since.
    selector.showTabPage (selector.getTabIndex());
    c.tabMenuButton->setVisible (!stripShown);
    for (auto& button : c.mainPageButtons)
        button->setVisible (false);
    // The joystick settings panel has no cell in the small layout; left visible, it would keep its
    // bounds from the large one.
    if (auto* panel = frame.getJoystickSettingsPanel())
        panel->setVisible (false);

    const auto columns = fiveS ? fiveSSmallColumns : eightModelSmallColumns;
    ProportionalLayout grid (smallRows, columns);
    for (const auto& [component, cell] : smallCells (columns))
        grid.addItem (*component, cell.x, cell.y, cell.w, cell.h);
    // Uses the whole frame, whereas the large layout first takes an outer margin off each side.
    grid.performLayout (frame.getLocalBounds());
}

// The argument sets the width of the pages and the tab strip, while fiveS picks the cells of the
// bars. The two must agree: 24 columns with the 5S cells, 16 with the others.
ZelkaDravikLayout::Placement ZelkaDravikLayout::smallCells (int columns) const
{
    auto& c = frame.getControls();
    const auto width = (float) columns;

    struct Row
    {
        // Members of one row share a cell and lie on top of each other, as a slider and its label
        // do. The lists refer to arrays that live as long as the table, so a Row must not leave
        // this function.
        std::initializer_list<juce::Component*> members;
        // A cell is x, y, width and height in grid units: { 3, 4, 7, 4 } covers columns 3 to 10
        // and rows 4 to 8.
        LayoutCell eightModels, fiveSModels;
    };

    // The patch bar on top, transport and levels at the bottom; the masks round their corners.
    const Row rows[] = {
        { { c.initButton.get() }, { 0, 0, 6, 4 }, { 0, 0, 9, 4 } },
        { { c.exitButton.get(), c.randButton.get() }, { 6, 0, 4, 4 }, { 9, 0, 6, 4 } },
        { { c.saveButton.get() }, { 10, 0, 6, 4 }, { 15, 0, 9, 4 } },
        { { c.presetNumberLabel.get() }, { 0, 4, 3, 4 }, { 0, 4, 5, 4 } },
        { { c.nameEditButton.get() }, { 3, 4, 7, 4 }, { 5, 4, 11, 4 } },
        { { c.minusButton.get() }, { 10, 4, 3, 4 }, { 16, 4, 4, 4 } },
        { { c.plusButton.get() }, { 13, 4, 3, 4 }, { 20, 4, 4, 4 } },
        { { c.tabMenuButton.get() }, { 14, 8, 2, 4 }, { 21, 8, 3, 4 } },
        { { c.playButton.get() }, { 0, 44, 3, 4 }, { 0, 44, 5, 4 } },
        { { c.recordButton.get() }, { 3, 44, 3, 4 }, { 5, 44, 5, 4 } },
        { { c.tempoSlider.get(), c.tempoLabel.get() }, { 6, 44, 7, 4 }, { 10, 44, 9, 4 } },
        { { c.tapButton.get() }, { 13, 44, 3, 4 }, { 19, 44, 5, 4 } },
        { { c.linkedSeqSlider.get() }, { 0, 48, 5, 4 }, { 0, 48, 7, 4 } },
        { { c.patchGainSlider.get(), c.patchGainLabel.get() }, { 5, 48, 5, 4 }, { 7, 48, 7, 4 } },
        { { c.volumeSlider.get(), c.volumeLabel.get() }, { 10, 48, 6, 4 }, { 14, 48, 10, 4 } },
        { { c.cornerMasks[0], c.cornerMasks[3], c.cornerMasks[4] }, { 0, 0, 16, 4 }, { 0, 0, 24, 4 } },
        { { c.cornerMasks[1] }, { 0, 4, 16, 4 }, { 0, 4, 24, 4 } },
        { { c.cornerMasks[2] }, { 0, 8, 16, 36 }, { 0, 8, 24, 36 } },
        { { c.cornerMasks[5] }, { 0, 44, 16, 4 }, { 0, 44, 24, 4 } },
        { { c.cornerMasks[6] }, { 0, 48, 10, 4 }, { 0, 48, 14, 4 } },
        { { c.cornerMasks[7] }, { 10, 48, 6, 4 }, { 14, 48, 10, 4 } },
    };

    Placement cells;
    for (const auto& row : rows)
        for (auto* member : row.members)
            cells.push_back ({ member, fiveS ? row.fiveSModels : row.eightModels });

    // One page fills the area between the bars; the LFO pages share it, one above the other.
    const std::array<juce::Component*, 3> lfoPages { frame.getPage (Role::lfo1), frame.getPage (Role::lfo2),
                                                     frame.getPage (Role::lfo3) };
    // Three LFO pages get 12 rows each and start at rows 8, 20 and 32; two get 18 each and start
    // at 8 and 26.
    const auto lfoRows = pageRows / (lfoPages[2] != nullptr ? 3.0f : 2.0f);
    for (auto* page : frame.getPagesInOrder())
    {
        // A page that is no LFO page is not found and yields 3, which selects the full area. The
        // list from getPagesInOrder holds no null, so an empty third slot cannot match by mistake.
        const auto lfo = (int) (std::find (lfoPages.begin(), lfoPages.end(), page) - lfoPages.begin());
        cells.push_back ({ page, lfo < 3 ? LayoutCell { 0, pageTop + lfoRows * (float) lfo, width, lfoRows }
                                         : LayoutCell { 0, pageTop, width, pageRows } });
    }

    // The strip covers the same area as the pages and gets its cells even while it is hidden, so
    // showing it needs no other bounds.
    for (const auto& tabCell : tabStripCells (width))
        cells.push_back (tabCell);
    return cells;
}

ZelkaDravikLayout::Placement ZelkaDravikLayout::tabStripCells (float width) const
{
    // The strip fills the page area row by row, in slots: four to a row (three on the 5S), the 8
    // models' first two and last two tabs two slots wide. Where those rows would leave a caption
    // too small to read, a row holds six slots, so the rows are fewer and taller.
    const auto& tabs = frame.getControls().tabButtons;
    // On an 8 model with 12 tabs, tabs 0, 1, 10 and 11 count double, which makes 16 slots in all.
    const auto slotsOf = [&] (int tab) { return !fiveS && (tab < 2 || tab >= tabs.size() - 2) ? 2 : 1; };
    int slotCount = 0;
    for (int tab = 0; tab < tabs.size(); ++tab)
        slotCount += slotsOf (tab);

    // Rounds up, so a partly filled last row counts as a row: 16 slots need 4 rows of four, or 3
    // rows of six.
    const auto rowsFor = [slotCount] (int slotsPerRow) { return (slotCount + slotsPerRow - 1) / slotsPerRow; };
    const auto captionFor = [&] (int slotsPerRow)
    {
        // Turns the tab's height from grid rows into pixels, since the smallest readable text it
        // is compared with is a pixel height.
        const auto tabHeight = pageRows / (float) rowsFor (slotsPerRow) * (float) frame.getHeight() / (float) smallRows;
        return TovinImageTextButton::captionHeightShare * tabHeight;
    };
    auto slotsPerRow = fiveS ? 3 : 4;
    // Six is taken without testing the caption again; it is the last resort and not one step of a
    // search.
    if (captionFor (slotsPerRow) < ZelkaDravikPage::smallestSmallText)
        slotsPerRow = 6;

    const auto slotWidth = width / (float) slotsPerRow;
    const auto rowHeight = pageRows / (float) rowsFor (slotsPerRow);
    Placement cells;
    int slot = 0;
    for (int tab = 0; tab < tabs.size(); ++tab)
    {
        // Row and column follow from the running slot number: slot 9 with four to a row is row 2,
        // column 1. Nothing moves a two-slot tab on to the next row, so the number and order of
        // tabs must keep one from starting in the last column.
        const auto row = slot / slotsPerRow, column = slot % slotsPerRow;
        cells.push_back ({ tabs[tab],
                           { slotWidth * (float) column, pageTop + rowHeight * (float) row,
                             slotWidth * (float) slotsOf (tab), rowHeight } });
        slot += slotsOf (tab);
    }
    return cells;
}

//==============================================================================
void ZelkaDravikLayout::layOutLarge()
{
    auto& c = frame.getControls();
    for (auto* tab : c.tabButtons)
        tab->setVisible (false);
    c.tabMenuButton->setVisible (false);
    // These six pages show whichever group the main-page buttons choose, and the small layout may
    // have hidden them. The visibility of the pages in the bottom area is not touched here.
    for (const auto role :
         { Role::osc, Role::filter, Role::filterEnvelope, Role::ampEnvelope, Role::modulation, Role::voice })
        frame.getPage (role)->setVisible (true);
    for (auto& button : c.mainPageButtons)
        button->setVisible (true);
    // Neither list of masks in largeCells uses number 3, so it gets no bounds here and would
    // otherwise stay where the small layout put it.
    c.cornerMasks[3]->setVisible (false);

    const auto width = frame.getWidth(), height = frame.getHeight();
    // The top band serves to derive the units and places nothing itself. A height of 850 gives a
    // band of 100, a size unit of 750 / 30 = 25, a margin unit of 1.75 and an outer margin of 7.
    // The inner area is then 836 high, and its sixtieth, 13.9, is the font height unless the lower
    // limit is larger.
    const auto topBand = juce::roundToInt ((float) height / 34.0f * 4.0f);
    const auto sizeUnit = (float) juce::jmax (0, height - topBand) / 30.0f;
    const auto marginUnit = sizeUnit * largeMarginFactor;
    const auto margin = juce::roundToInt (outerMargins * marginUnit);
    // The margin comes from the height, so in a very narrow frame two of them can exceed the
    // width; the limit makes the area empty instead of negative.
    const juce::Rectangle<int> inner (margin, margin, juce::jmax (0, width - 2 * margin),
                                      juce::jmax (0, height - 2 * margin));
    // In proportion to the window, but held at what a musician reads in the shortest ones.
    publishUnits (sizeUnit, marginUnit,
                  juce::jmax (smallestTextHeight, (float) inner.getHeight() / largeFontsPerHeight));

    const auto cells = largeCells();
    if (largeCellsOf == LargeCells::zelka8)
    {
        // Leaves before the proportional grid is built, because that would replace the bounds set
        // here with its own.
        placeZelka8 (cells, inner);
        return;
    }

    ProportionalLayout grid (largeRows, largeColumns);
    for (const auto& [component, cell] : cells)
        grid.addItem (*component, cell.x, cell.y, cell.w, cell.h);
    grid.performLayout (inner);
}

ZelkaDravikLayout::Placement ZelkaDravikLayout::largeCells() const
{
    auto& c = frame.getControls();
    const auto zelka8 = largeCellsOf == LargeCells::zelka8;
    const auto dravik8 = largeCellsOf == LargeCells::dravik8;
    const auto page = [this] (Role role) { return frame.getPage (role); };

    // Both ways of placing dereference each component, so no entry may be null; parts that some
    // models lack are appended below after a test. The exit button lies over the random button,
    // and on the Zelka 8 over the init button as well (columns 12 to 16). In the bottom area the
    // 5S keeps its effects page right of column 16, beside the joystick page, where the 8 models
    // give effects the full width.
    Placement cells {
        // The top band: patch bar, transport and tempo, levels.
        { c.presetNumberLabel.get(), { 0, 0, 2, 4 } },
        { c.nameEditButton.get(), { 2, 0, 6, 4 } },
        { c.minusButton.get(), { 8, 0, 2, 4 } },
        { c.plusButton.get(), { 10, 0, 2, 4 } },
        { c.initButton.get(), { 12, 0, 2, 4 } },
        { c.randButton.get(), { 14, 0, 2, 4 } },
        { c.exitButton.get(), zelka8 ? LayoutCell { 12, 0, 4, 4 } : LayoutCell { 14, 0, 2, 4 } },
        { c.saveButton.get(), { 16, 0, 4, 4 } },
        { c.playButton.get(), { 20, 0, 3, 4 } },
        { c.recordButton.get(), { 23, 0, 3, 4 } },
        // The tempo gives a unit to the linked sequence and patch gain, so their texts stand apart.
        { c.tempoSlider.get(), { 26, 0, 5, 4 } },
        { c.tempoLabel.get(), { 26, 0, 5, 4 } },
        { c.tapButton.get(), { 31, 0, 2, 4 } },
        { c.linkedSeqSlider.get(), { 33, 0, 4.5f, 4 } },
        { c.patchGainSlider.get(), { 37.5f, 0, 4.5f, 4 } },
        { c.patchGainLabel.get(), { 37.5f, 0, 4.5f, 4 } },
        { c.volumeSlider.get(), { 42, 0, 6, 4 } },
        { c.volumeLabel.get(), { 42, 0, 6, 4 } },

        // The always-present pages and the modulation matrix.
        { page (Role::voice), { 0, 4, 4, 24 } },
        { page (Role::osc), { 4, 4, 20, 24 } },
        { page (Role::filter), { 24, 4, 8, 24 } },
        { page (Role::filterEnvelope), { 32, 4, 16, 12 } },
        { page (Role::ampEnvelope), { 32, 16, 16, 12 } },
        { page (Role::modulation), { 0, 28, 48, 8 } },

        // The bottom area, whose group the main-page buttons choose.
        { page (Role::joystick), dravik8 ? LayoutCell { 0, 40, 8, 20 } : LayoutCell { 0, 40, 16, 20 } },
        { page (Role::lfo1), dravik8 ? LayoutCell { 8, 40, 8, 12 } : LayoutCell { 16, 40, 8, 12 } },
        { page (Role::lfo2), dravik8 ? LayoutCell { 16, 40, 8, 12 } : LayoutCell { 24, 40, 8, 12 } },
        { page (Role::modEnvelope), { 32, 40, 16, 12 } },
        { page (Role::depth), { 16, 52, 32, 8 } },
        { page (Role::effects), fiveS ? LayoutCell { 16, 40, 32, 20 } : LayoutCell { 0, 40, 48, 20 } },
        { page (Role::sequencer), { 0, 40, 48, 20 } },
        { page (Role::live), { 0, 40, 48, 20 } },
        { page (Role::preset), { 0, 40, 48, 20 } },
        { page (Role::settings), { 0, 40, 48, 20 } },
    };

    // Eight columns each, so button 5 starts at column 40 and six buttons fill the 48 columns.
    for (int i = 0; i < (int) c.mainPageButtons.size(); ++i)
        cells.push_back ({ c.mainPageButtons[(size_t) i].get(), { 8.0f * (float) i, 36, 8, 4 } });

    // Columns 24 to 32 are free only with the dravik8 cells, where the first two LFO pages start
    // at 8 and 16. With the other cells the second LFO page is already there.
    if (auto* lfo3 = page (Role::lfo3))
        cells.push_back ({ lfo3, { 24, 40, 8, 12 } });
    // Fills the gap below the first LFO page, between the joystick page and the depth page, which
    // starts at column 16.
    if (auto* panel = frame.getJoystickSettingsPanel())
        cells.push_back ({ panel, { 8, 52, 8, 8 } });

    // Four groups of the top band, then the three areas; the Zelka 8 numbers its masks otherwise.
    const LayoutCell maskCells[] = { { 0, 0, 20, 4 },  { 20, 0, 13, 4 }, { 33, 0, 9, 4 },  { 42, 0, 6, 4 },
                                     { 0, 4, 48, 24 }, { 0, 28, 48, 8 }, { 0, 36, 48, 24 } };
    // Entry i names the mask that gets maskCells[i], so both lists need as many entries as that
    // table. On the Zelka 8 masks 4 to 7 take the top band and 0 to 2 the areas below; elsewhere
    // 0, 1, 2 and 4 take the band and 5 to 7 the areas.
    const int zelka8Masks[] = { 4, 5, 6, 7, 0, 1, 2 };
    const int otherMasks[] = { 0, 1, 2, 4, 5, 6, 7 };
    for (size_t i = 0; i < std::size (maskCells); ++i)
        cells.push_back ({ c.cornerMasks[zelka8 ? zelka8Masks[i] : otherMasks[i]], maskCells[i] });

    return cells;
}

void ZelkaDravikLayout::placeZelka8 (const Placement& cells, juce::Rectangle<int> inner) const
{
    const Zelka8Grid grid { inner };
    // Places everything from the list first. The steps after it correct single components and
    // would be undone if they ran earlier.
    for (const auto& [component, cell] : cells)
        component->setBounds (grid.bounds (cell));

    // The patch number takes a quarter of the first two column units, the name the rest.
    auto& c = frame.getControls();
    // With an inner width of 960 the patch gets 160 pixels: 40 for the number and 120 for the
    // name, ending where the minus button begins. The division rounds down and the name starts
    // where the number ends, so a remainder goes to the name.
    const auto patchWidth = juce::roundToInt (2.0f * grid.columnUnit);
    const auto numberWidth = patchWidth / 4;
    const auto top = grid.y (0), bottom = grid.y (4);
    c.presetNumberLabel->setBounds (
        juce::Rectangle<int>::leftTopRightBottom (inner.getX(), top, inner.getX() + numberWidth, bottom));
    c.nameEditButton->setBounds (
        juce::Rectangle<int>::leftTopRightBottom (inner.getX() + numberWidth, top, inner.getX() + patchWidth, bottom));

    // The effects and sequencer pages stop short of the bottom by 1.5 % of their area.
    for (const auto role : { Role::effects, Role::sequencer })
    {
        auto* page = frame.getPage (role);
        // Takes the height off at the bottom, as the top left corner stays in place. The cast
        // drops the fraction: a page 400 high loses 6 pixels, one below 67 loses none.
        page->setSize (page->getWidth(), page->getHeight() - (int) ((float) page->getHeight() * 0.015f));
    }
}

//==============================================================================
void ZelkaDravikLayout::paint (juce::Graphics& g) const
{
    const auto width = frame.getWidth(), height = frame.getHeight();
    g.setColour (AppColourIds::find (frame.getLookAndFeel(), AppColourIds::editorBackgroundColourId));

    if (TovinAppLayoutHelper::getInstance()->isSmallLayout())
    {
        // The strip above this line is left unfilled. At a height of 560 it is 40 pixels in
        // portrait and 70 in landscape; a square frame counts as landscape.
        const auto top = juce::roundToInt (2.0f * (float) height / (height > width ? 28.0f : 16.0f));
        g.fillRect (0, top, width, juce::jmax (0, height - top));
        return;
    }

    // Fills with the colour set above, so it has to come before the colour changes for the
    // outline, which is drawn on top.
    g.fillAll();
    g.setColour (juce::Colour (outlineArgb));
    g.drawRect (frame.getLocalBounds(), 1);
}
