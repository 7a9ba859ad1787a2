// The two layouts of the Zelka 8 and Dravik 8 effects page: the normal one shows the global
// column and the three slots side by side, the small one a single view chosen by the frame's tabs.

#include "app/layout/TovinAppLayoutHelper.h"
#include "editor/colours/AppColourIds.h"
#include "editor/layout/ProportionalLayout.h"
#include "editor/lookandfeel/FamilyLookAndFeelBase.h"
#include "pages/effects/ThreeSlotFxPage.h"

#include <cmath>

namespace
{
/** The normal layout's slot columns start at a quarter of the page; each is a quarter wide. */
constexpr int normalUnitsAcross = 12;
constexpr int normalUnitsDown = 10;
constexpr int unitsPerColumn = 3;

// Takes the typeface from the family look-and-feel when the page has one, and otherwise falls back
// to JUCE's default font at the same height.
juce::Font titleFont (juce::Component& page, float height)
{
    if (auto* family = dynamic_cast<FamilyLookAndFeelBase*> (&page.getLookAndFeel()))
        return family->font.withHeight (height);

    return juce::Font (height);
}

// Each edge is rounded from the unrounded unit, so neighbouring columns share one pixel edge
// without a gap or overlap, and the last edge is the full width. At width 1001 column 1 begins at
// 250, column 3 at 751, and column 3 ends at 1001.
int columnEdge (float unit, int column, int width)
{
    return column * unitsPerColumn >= normalUnitsAcross ? width
                                                        : juce::roundToInt (unit * (float) (column * unitsPerColumn));
}
} // namespace

// View 0 of the small layout belongs to the global controls, so slot 0 appears in view 1 and slot
// 2 in view 3.
bool ThreeSlotFxPage::isSlotShown (int slot) const { return !layout.isSmallLayout() || subPage == slot + 1; }

// The result depends on the layout, on subPage and on whether a slot holds a delay, so a change of
// any of these needs another call. resized() sets subPage first for that reason.
void ThreeSlotFxPage::updateVisibility()
{
    const auto small = layout.isSmallLayout();
    const auto globalsShown = !small || subPage == 0;

    // The distortion pointer is null on a model without that knob, hence the null test in the
    // loop.
    for (juce::Component* global :
         { (juce::Component*) &presetEditor, (juce::Component*) &delayModeSlider,
           (juce::Component*) distortionKnob.get(), (juce::Component*) &fxLevelKnob, (juce::Component*) &audioInKnob })
        if (global != nullptr)
            global->setVisible (globalsShown);

    for (int slot = 0; slot < slotCount; ++slot)
    {
        const auto shown = isSlotShown (slot);
        const auto delay = holdsDelay (slot);

        // The small layout's global view is headed by the first slot's header, reading "FX".
        getSlotHeader (slot).setVisible (shown || (small && subPage == 0 && slot == 0));
        getTypeSelector (slot).setVisible (shown);

        // Parameter 1 and the Time knob occupy the same place, so a shown slot has exactly one of
        // them visible.
        for (int j = 0; j < knobsPerSlot; ++j)
            getParamKnob (slot, j).setVisible (shown && (j != 1 || !delay));

        getTimeKnob (slot).setVisible (shown && delay);
    }
}

void ThreeSlotFxPage::resized()
{
    // The normal layout shows every slot; the small one the view its tabs chose last, also after
    // the screen comes back from the normal layout.
    const auto small = layout.isSmallLayout();
    subPage = small ? getSmallView() : -1;
    updateVisibility();

    if (small)
        layOutSmall();
    else
        layOutNormal();
}

// Works in units of a twelfth of the width and a tenth of the height. In each slot column the
// header takes the first unit down, the selector reaches to unit 3, and the knob rows run from 3
// to 6 and from 7 to the bottom.
void ThreeSlotFxPage::layOutNormal()
{
    const auto width = getWidth();
    const auto height = getHeight();
    const auto u = (float) width / (float) normalUnitsAcross;
    const auto v = (float) height / (float) normalUnitsDown;

    for (int slot = 0; slot < slotCount; ++slot)
    {
        const auto left = columnEdge (u, slot + 1, width);
        const auto right = columnEdge (u, slot + 2, width);
        const auto centre = (float) (left + right) * 0.5f;
        const auto headerHeight = juce::roundToInt (v);

        auto& header = getSlotHeader (slot);
        // The small layout changes the headers' text, border and outline, so all three are set
        // again here after a switch back.
        header.setText ("FX-" + juce::String (slot + 1), juce::dontSendNotification);
        header.setBounds (left, 0, right - left, headerHeight);
        header.setJustificationType (juce::Justification::centredLeft);
        header.setBorderSize ({});
        header.setColour (juce::Label::outlineColourId, juce::Colours::transparentBlack);
        header.setFont (titleFont (*this, (float) headerHeight * 0.5f));

        // The selector takes the two units between the header and the knobs.
        const auto selectorWidth = juce::roundToInt (2.0f * u);
        // The height is a difference of rounded edges, so the selector ends on the pixel where the
        // first knob row begins.
        getTypeSelector (slot).setBounds (juce::roundToInt (centre - (float) selectorWidth * 0.5f), headerHeight,
                                          selectorWidth, juce::roundToInt (3.0f * v) - headerHeight);

        for (int j = 0; j < knobsPerSlot; ++j)
        {
            // Three knobs make a row: j = 4 lands in column 1 of the second row, from one to two
            // units right of the slot's left edge.
            const auto x0 = juce::roundToInt ((float) left + u * (float) (j % 3));
            const auto x1 = juce::roundToInt ((float) left + u * (float) (j % 3 + 1));
            const auto top = juce::roundToInt (j < 3 ? 3.0f * v : 7.0f * v);
            const auto bottom = j < 3 ? juce::roundToInt (6.0f * v) : height;
            getParamKnob (slot, j).setBounds (x0, top, x1 - x0, bottom - top);
        }

        // Copies the bounds the loop has just given parameter 1, so it has to come after the loop.
        getTimeKnob (slot).setBounds (getParamKnob (slot, 1).getBounds());
    }

    const auto globalWidth = juce::jmin (width, juce::roundToInt ((float) width / 4.0f));
    const auto half = height / 2;
    // The margin is 5 percent of half the height, rounded down. At height 610 the half is 305 and
    // the margin 15, which leaves the strip 275 high before it is reduced further.
    const auto margin = (int) std::floor (0.05 * (height - half));
    auto strip = juce::Rectangle<int> (margin, margin, globalWidth - 2 * margin, half - 2 * margin);
    presetEditor.setBounds (strip.reduced (strip.getWidth() / 18, strip.getHeight() / 10));

    // The grid takes rows before columns, while addItem takes x before y. Two of the six columns
    // across a quarter page equal one page unit, so the global knobs match the slot knobs in size.
    ProportionalLayout global (10, 6);
    global.addItem (delayModeSlider, 1, 5, 4, 2);

    if (distortionKnob != nullptr)
        global.addItem (*distortionKnob, model.distortion.normalX, model.distortion.normalY, 2, 3);

    global.addItem (fxLevelKnob, model.fxLevel.normalX, model.fxLevel.normalY, 2, 3);
    global.addItem (audioInKnob, model.audioIn.normalX, model.audioIn.normalY, 2, 3);
    global.performLayout ({ 0, 0, globalWidth, height });

    // errorSlot counts from zero and column 0 holds the globals, so the banner for slot 2 spans
    // the edges 3 to 4.
    const auto bannerLeft = columnEdge (u, errorSlot + 1, width);
    errorLabel.setBounds (bannerLeft, 0, columnEdge (u, errorSlot + 2, width) - bannerLeft, height);
    errorLabel.setFont (titleFont (*this, v * 0.4f));
}

// Places the controls of all views at once. The three slots share the same cells, so only
// updateVisibility() keeps them from covering one another.
void ThreeSlotFxPage::layOutSmall()
{
    ProportionalLayout grid (36, 16);
    const auto border = juce::roundToInt (8.0f * layout.getEdgeWidth());

    for (int slot = 0; slot < slotCount; ++slot)
    {
        auto& header = getSlotHeader (slot);
        // The first slot's header serves two views, its own and the global one, so its text
        // depends on subPage.
        header.setText (slot == 0 && subPage == 0 ? "FX" : "FX-" + juce::String (slot + 1), juce::dontSendNotification);
        header.setJustificationType (juce::Justification::centredLeft);
        header.setBorderSize ({ 0, border, 0, border });
        header.setColour (juce::Label::outlineColourId,
                          AppColourIds::find (getLookAndFeel(), AppColourIds::frameLineColourId));
        grid.addItem (header, 0, 0, 14, 4);
        grid.addItem (getTypeSelector (slot), 4, 7, 8, 4);

        for (int j = 0; j < knobsPerSlot; ++j)
            grid.addItem (getParamKnob (slot, j), 2 + 4 * (j % 3), j < 3 ? 19 : 29, 4, 6);

        // This is the cell of parameter 1, whose x is 2 + 4 * 1 = 6 in the row at 19.
        grid.addItem (getTimeKnob (slot), 6, 19, 4, 6);
    }

    grid.addItem (presetEditor, 1, 6, 14, 8);
    grid.addItem (delayModeSlider, 4, 22, 8, 4);

    if (distortionKnob != nullptr)
        grid.addItem (*distortionKnob, model.distortion.smallX, 29, 4, 6);

    grid.addItem (fxLevelKnob, model.fxLevel.smallX, 29, 4, 6);
    grid.addItem (audioInKnob, model.audioIn.smallX, 29, 4, 6);
    grid.performLayout (getLocalBounds());

    // Comes after performLayout, so the headers have their new bounds when their text height is
    // worked out.
    for (auto& header : slotHeaders)
        header->setFont (titleFont (*this, smallTextHeight (*header, 0.25f)));

    // With one view on screen the banner covers the whole page. Its text is one and a half of the
    // 36 rows high, 30 pixels at a height of 720.
    errorLabel.setBounds (getLocalBounds());
    errorLabel.setFont (titleFont (*this, (float) getHeight() / 36.0f * 1.5f));
}

void ThreeSlotFxPage::paint (juce::Graphics& g)
{
    g.fillAll (AppColourIds::find (getLookAndFeel(), AppColourIds::boxColourId));

    if (layout.isSmallLayout())
        return;

    g.setColour (AppColourIds::find (getLookAndFeel(), AppColourIds::frameLineColourId));
    const auto u = (float) getWidth() / (float) normalUnitsAcross;

    // Uses the same edges as layOutNormal(), so the frames stay on the columns at any width.
    for (int column = 0; column < 4; ++column)
    {
        const auto left = columnEdge (u, column, getWidth());
        g.drawRect (left, 0, columnEdge (u, column + 1, getWidth()) - left, getHeight(), 1);
    }
}
