/*
 * Gives the settings page's controls their visibility and bounds, and paints the background and
 * panel outlines. resized() chooses between two layouts; each settles first what is visible, then
 * gives components their cells, applies them with performLayout() and sets the fonts. The normal
 * layout follows shownPage, the small one getSmallView() and selectedGroup. Both walk controls and
 * tables.controls by the same index, so the two must keep the same order and length.
 */
#include "pages/settings/ZelkaDravikSettingsPages.h"

#include "app/layout/TovinAppLayoutHelper.h"
#include "editor/colours/AppColourIds.h"
#include "editor/controls/ZelkaButton.h"
#include "editor/layout/ProportionalLayout.h"

// The page's two grids: 144 x 76 units with a margin of 2 pixels in the normal layout, 16 x 36
// without margin in the small one. Every setting control has a cell in each (its table row).

namespace
{
using namespace ZelkaDravikSettingsTables;

// A Cell is written row first: { 58, 12, 10, 9 } starts at row 58, column 12, and is 10 columns
// wide and 9 rows high.
void placeProportionally (ProportionalLayout& layout, juce::Component& component, const Cell& cell)
{
    layout.addComponent (component, cell.y, cell.x, cell.w, cell.h);
}

constexpr int midiTab = 0;
constexpr int settingsTab = 1;
} // namespace

void ZelkaDravikSettingsPage::resized()
{
    if (TovinAppLayoutHelper::getInstance()->isSmallLayout())
        layOutSmall();
    else
        layOutNormal();
}

// Undoes what layOutSmall() hid or showed before it places anything, since the same components
// serve both layouts.
void ZelkaDravikSettingsPage::layOutNormal()
{
    title.setVisible (false);
    groupChooser.setVisible (false);
    for (auto& button : pageButtons)
        button->setVisible (true);
    // Back from the small layout, the chosen sub-page shows as it did.
    showPage (shownPage);

    ProportionalLayout layout (76, 144, 2.0f);
    placeProportionally (layout, firmware.getCaption(), { 2, 2, 20, 8 });
    placeProportionally (layout, firmware.getVersionLabel(), { 10, 2, 20, 12 });
    placeProportionally (layout, firmware.getUpdateButton(), { 22, 2, 20, 9 });
    placeProportionally (layout, *pageButtons[0], { 58, 2, 10, 9 });
    placeProportionally (layout, *pageButtons[1], { 58, 12, 10, 9 });

    // Each direction is one column of eight buttons. They start 7 rows apart but are 8 high, so
    // neighbouring cells share a row; bit 7 starts at 12 + 49 = 61 and ends at 69, inside the 76
    // rows.
    for (int direction = 0; direction < 2; ++direction)
    {
        const double x = direction == 0 ? 50 : 60;
        placeProportionally (layout, filterLabels[(size_t) direction], { 2, x, 10, 8 });
        for (int bit = 0; bit < 8; ++bit)
            placeProportionally (layout, getFilterButton (direction, bit), { 12.0 + 7 * bit, x, 10, 8 });
    }

    // Controls of the hidden sub-page get their bounds too, so showPage() can switch pages by
    // visibility alone.
    for (size_t i = 0; i < controls.size(); ++i)
        placeProportionally (layout, *controls[i], tables.controls[i].normal);

    layout.performLayout (getLocalBounds());
    setFonts();
    repaint();
}

void ZelkaDravikSettingsPage::layOutSmall()
{
    for (auto& button : pageButtons)
        button->setVisible (false);
    for (auto& control : controls)
        control->setVisible (false);
    firmware.setVisible (false);
    for (auto& direction : filterButtons)
        for (auto& button : direction)
            button->setVisible (false);
    for (auto& label : filterLabels)
        label.setVisible (false);
    groupChooser.setVisible (false);
    title.setVisible (true);

    const auto view = getSmallView();
    // A view that is neither tab gets -2, which the chooser cannot yield: its lowest result is -1,
    // when nothing is selected.
    const auto shownGroup = view == midiTab ? (int) Group::midiView : view == settingsTab ? selectedGroup : -2;
    title.setText (view == midiTab ? "MIDI" : "Settings", juce::dontSendNotification);
    groupChooser.setVisible (view == settingsTab);

    for (size_t i = 0; i < controls.size(); ++i)
        controls[i]->setVisible (tables.controls[i].group == shownGroup);
    // The firmware panel and the filter buttons have no row in tables.controls, so the group test
    // above does not reach them and they are switched here.
    firmware.setVisible (view == settingsTab && selectedGroup == Group::version);
    for (auto& direction : filterButtons)
        for (auto& button : direction)
            button->setVisible (view == midiTab);
    for (auto& label : filterLabels)
        label.setVisible (view == midiTab);

    // Some cells overlap, such as the chooser's and the filter labels' on row 5. That works
    // because the chooser shows only on the settings tab and the labels only on the MIDI tab.
    ProportionalLayout layout (36, 16);
    placeProportionally (layout, title, { 0, 0, 14, 4 });
    placeProportionally (layout, groupChooser, { 5, 2, 12, 2 });
    placeProportionally (layout, firmware.getCaption(), { 10, 1, 14, 2 });
    placeProportionally (layout, firmware.getVersionLabel(), { 15, 1, 14, 4 });
    placeProportionally (layout, firmware.getUpdateButton(), { 20, 1, 14, 2 });

    for (int direction = 0; direction < 2; ++direction)
    {
        const double x = direction == 0 ? 8 : 12;
        placeProportionally (layout, filterLabels[(size_t) direction], { 5, x, 3, 2 });
        for (int bit = 0; bit < 8; ++bit)
            placeProportionally (layout, getFilterButton (direction, bit), { 8.0 + 3 * bit, x, 3, 2 });
    }

    for (size_t i = 0; i < controls.size(); ++i)
        placeProportionally (layout, *controls[i], tables.controls[i].small);

    layout.performLayout (getLocalBounds());

    const auto edge = juce::roundToInt (8.0f * TovinAppLayoutHelper::getInstance()->getEdgeWidth());
    title.setBorderSize ({ 0, edge, 0, edge });
    title.setFont (juce::Font (smallTextHeight (title, 0.25f)));
    title.setColour (juce::Label::outlineColourId,
                     AppColourIds::find (getLookAndFeel(), AppColourIds::frameLineColourId));
    setFonts();
    repaint();
}

void ZelkaDravikSettingsPage::setFonts()
{
    auto& versionLabel = firmware.getVersionLabel();
    const auto height = getLookAndFeel().getLabelFont (versionLabel).getHeight();
    for (auto* label : { &firmware.getCaption(), &filterLabels[0], &filterLabels[1] })
        label->setFont (juce::Font (height));
    versionLabel.setFont (juce::Font (2.5f * height));
}

void ZelkaDravikSettingsPage::paint (juce::Graphics& g)
{
    const auto& look = getLookAndFeel();
    g.fillAll (AppColourIds::find (look, AppColourIds::boxColourId));
    if (TovinAppLayoutHelper::getInstance()->isSmallLayout())
        return;

    // The panels' outlines: one panel per group of the shown sub-page.
    const auto unit = (float) getWidth() / 12.0f;
    // Left edges in twelfths of the width, so one step is 12 of the normal grid's 144 columns.
    // Edge 6 is column 72, just right of the DIN Out filters, which end at 70.
    const std::vector<float> page1Edges { 0, 2, 6, 8, 10 };
    const std::vector<float> page2Edges { 0, 2, 4, 6, 8, 10 };
    const auto& edges = shownPage == 0 ? page1Edges : page2Edges;

    g.setColour (AppColourIds::find (look, AppColourIds::colourIdBase + tables.outlineColourByte));
    for (size_t i = 0; i < edges.size(); ++i)
    {
        // Both sides are rounded from the same edge values, so neighbouring panels meet without a
        // gap: at a width of 1000, edge 2 is 167 both as the first panel's right and the second's
        // left.
        const auto left = (float) juce::roundToInt (edges[i] * unit);
        const auto right = i + 1 < edges.size() ? (float) juce::roundToInt (edges[i + 1] * unit) : (float) getWidth();
        g.drawRect (juce::Rectangle<float> (left, 0.0f, right - left, (float) getHeight()), 1.0f);
    }
}
