// The frame's three layouts (full; small in portrait and in landscape) and its background.

#include "frames/TovinWendraFrame.h"

#include "app/layout/TovinAppLayoutHelper.h"
#include "core/shared/QVT_Rounding.h"
#include "editor/colours/AppColourIds.h"
#include "editor/controls/DialValueHeights.h"
#include "editor/layout/SmallestText.h"
#include "editor/lookandfeel/FamilyLookAndFeelBase.h"

#include <cmath>

namespace
{
/** Rounds to the nearest integer, halves to the even neighbour. */
using QVT_Shared::roundHalfEven;

/** Lays out every component under `parent` again, parents before their children. */
void layOutAgain (juce::Component& parent)
{
    for (auto* child : parent.getChildren())
    {
        child->resized();
        layOutAgain (*child);
    }
}

constexpr double fullRowsOfUnit = 30.0, portraitRowsOfUnit = 26.0, landscapeRowsOfUnit = 14.0;
constexpr double fullOutline = 0.07, smallOutline = 0.1;
} // namespace

void TovinWendraFrame::resized()
{
    auto* helper = TovinAppLayoutHelper::getInstance();
    const auto width = getWidth(), height = getHeight();
    if (width <= 0 || height <= 0)
        return;

    const auto liveShown = pages.all[(size_t) Page::live].component->isVisible();
    const auto small = helper->isSmallLayout();
    const auto portrait = width < height;
    const auto unit = height / (!small ? fullRowsOfUnit : portrait ? portraitRowsOfUnit : landscapeRowsOfUnit);
    const auto outline = (small ? smallOutline : fullOutline) * unit;

    // The pages read both while they lay themselves out.
    helper->setCornerRadius ((float) unit);
    helper->setEdgeWidth ((float) outline);
    // Each layout places the masks it rounds with; one the last layout placed and this one does not
    // would lie over its controls.
    for (auto* mask : masks)
        mask->setBounds ({});

    if (!small)
    {
        for (int i = 0; i < masks.size(); ++i)
            if (i != 7)
                masks[i]->setVisible (i < 7);
        for (auto* selector : selectors)
            selector->setVisible (false);
        for (const auto& slot : pages.all)
            if (slot.component != pages.all[(size_t) Page::live].component &&
                slot.component != pages.all[(size_t) Page::preset].component &&
                slot.component != pages.all[(size_t) Page::settings].component)
                slot.component->setVisible (true);
        // Under the live page they would only lie beneath the switches it shows.
        for (auto* companion : pageCompanions())
            companion->setVisible (!liveShown);

        layOut (description.full, getLocalBounds().reduced (roundHalfEven (4.0 * outline)), liveShown, outline);
    }
    else
    {
        selectSynthPageForSmallLayout();
        // The patch bar's rounding, which the full layout hides.
        masks[8]->setVisible (true);
        // Mask 7 rounds the page selectors, which show only while editing; over another view its
        // ground would cut a line across that view's controls.
        masks[7]->setVisible (editorView.getToggleState());

        layOut (portrait ? description.portrait : description.landscape, getLocalBounds(), liveShown, outline);
    }

    const auto* family = dynamic_cast<FamilyLookAndFeelBase*> (&getLookAndFeel());
    const auto familyFontBefore = family != nullptr ? family->font.getHeight() : 0.0f;
    scaleFonts ((float) outline);
    // The pages took the family font as they were laid out, before it was scaled to this layout: a
    // window of another layout class or size lays them out again with the new one.
    if (family != nullptr && family->font.getHeight() != familyFontBefore)
        layOutAgain (*this);
    DialValueHeights::share (*this);
}

int TovinWendraFrame::getHeaderStripHeight() const
{
    // As far below the row as the row lies below the frame's top.
    return TovinAppLayoutHelper::getInstance()->isSmallLayout() ? 0 : volume.getBottom() + volume.getY();
}

juce::Rectangle<int> TovinWendraFrame::getKeptColumn() const
{
    // The mode switches, the number and the name; the sequence's share their places.
    const auto strip = getHeaderStripHeight();
    return strip > 0 ? juce::Rectangle<int> (patchBar.nameButton.getRight(), strip) : juce::Rectangle<int>();
}

void TovinWendraFrame::layOut (const Grid& grid, juce::Rectangle<int> area, bool liveShown, double outline)
{
    const auto columnUnit = area.getWidth() / (double) grid.columns;
    const auto rowUnit = area.getHeight() / (double) grid.rows;
    const auto columnEdge = [&] (double column) { return area.getX() + roundHalfEven (column * columnUnit); };
    const auto rowEdge = [&] (double row) { return area.getY() + roundHalfEven (row * rowUnit); };

    for (const auto& cell : grid.cells)
    {
        if ((cell.when == When::liveShown && !liveShown) || (cell.when == When::liveHidden && liveShown))
            continue;

        auto* component = getControl (cell.control);
        if (component == nullptr)
            continue;

        auto left = columnEdge (cell.c1);
        auto right = columnEdge (cell.c2);
        if (cell.parts > 1)
        {
            const auto part = (right - left) / cell.parts;
            left += cell.index * part;
            if (cell.index + cell.span < cell.parts)
                right = left + cell.span * part;
        }

        const auto inset = roundHalfEven (cell.verticalInset * outline);
        const auto top = rowEdge (cell.r1) + inset;
        const auto bottom = rowEdge (cell.r2) - inset;
        component->setBounds (left, top, right - left, juce::jmax (0, bottom - top));
    }
}

void TovinWendraFrame::selectSynthPageForSmallLayout()
{
    const auto editing = editorView.getToggleState();
    int shown = (int) selectors.size();

    for (int i = 0; i < selectors.size(); ++i)
    {
        selectors[i]->setVisible (editing);
        if (editing && selectors[i]->getToggleState())
            shown = i;
    }
    showSynthPage (shown);
}

void TovinWendraFrame::scaleFonts (float outline)
{
    const auto labelBorder = roundHalfEven (8.0 * outline);
    // A text in proportion to its cell, but in a window short enough to take it under what a
    // musician reads, held there: the cells keep room for it.
    const auto readable = [] (double height) { return juce::Font (juce::jmax (smallestTextHeight, (float) height)); };

    for (auto* bar : bars())
    {
        bar->number.setFont (readable (bar->number.getHeight() * 0.4));
        // A name keeps to one line: its text area is lower than two lines of its font, so a long
        // name is narrowed, never wrapped.
        const auto nameHeight = bar->name.getHeight();
        const auto lineBorder = roundHalfEven (nameHeight * 0.15);
        bar->name.setFont (readable (nameHeight * 0.4));
        bar->name.setBorderSize ({ lineBorder, labelBorder, lineBorder, labelBorder });
        bar->name.setMinimumHorizontalScale (0.7f);
    }

    volumeLabel.setFont (readable (volumeLabel.getHeight() * 0.3));
    syncLabel.setFont (readable (syncLabel.getHeight() * 0.3));

    // A text dial's value without a ring stays a third of a row high, however many rows it takes.
    for (auto* slider : textSliders)
        if (slider->getHeight() > 0 && syncLabel.getHeight() > 0)
            slider->setValueTextHeight (0.3 * syncLabel.getHeight() / slider->getHeight());

    if (auto* family = dynamic_cast<FamilyLookAndFeelBase*> (&getLookAndFeel()))
        family->font.setHeight (juce::jmax (1.0f, 0.3f * (float) syncLabel.getHeight()));
}

void TovinWendraFrame::paint (juce::Graphics& g)
{
    auto* helper = TovinAppLayoutHelper::getInstance();
    const auto width = getWidth(), height = getHeight();
    const auto background = AppColourIds::find (getLookAndFeel(), AppColourIds::editorBackgroundColourId);

    if (helper->isSmallLayout())
    {
        const auto header = roundHalfEven (2.0 * height / (height > width ? 28.0 : 16.0));
        g.setColour (background);
        g.fillRect (0, header, width, height - header);
        return;
    }

    const auto header = juce::jmax (0, helper->getHeaderHeight());
    const juce::Rectangle<int> area (0, header, width, height - header);
    g.setColour (background);
    g.fillRect (area);
    g.setColour (juce::Colour (outlineArgb));
    g.drawRect (area, 1);

    if (badge == nullptr)
        return;

    const auto x = roundHalfEven (width * 8.0 / 11.0);
    const auto strip = roundHalfEven (height * description.badgeTop / 34.0);
    const auto quarter = roundHalfEven ((height - strip) * 0.25);
    const juce::Rectangle<int> badgeArea (x, strip + quarter, juce::jmax (0, width - x),
                                          juce::jmax (0, height - strip - 2 * quarter));
    badge->drawWithin (g, badgeArea.toFloat(), juce::RectanglePlacement::centred, 1.0f);
}
