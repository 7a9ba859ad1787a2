// Where the controls of the Dravik oscillator pages go, and the connectors between a model's
// selector and its picture.

#include "app/layout/TovinAppLayoutHelper.h"
#include "editor/colours/AppColourIds.h"
#include "editor/layout/ProportionalLayout.h"
#include "pages/oscillator/DravikOscPages.h"

namespace
{
// A component with its place on the grid: x and width count columns, y and height count rows. The
// component may be null.
struct DravikOscCell
{
    juce::Component* component;
    double x, y, width, height;
};

// Fits the cells into area on a grid of rows by columns. A null component is skipped, so both
// layouts can list freeMode without asking whether the variant has it.
void placeDravikOscCells (const std::vector<DravikOscCell>& cells, int rows, int columns, juce::Rectangle<int> area)
{
    ProportionalLayout layout (rows, columns);
    for (const auto& cell : cells)
        if (cell.component != nullptr)
            layout.addItem (*cell.component, cell.x, cell.y, cell.width, cell.height);
    layout.performLayout (area);
}
} // namespace

void DravikModelOscPage::resized()
{
    // paintOverChildren reads this stored choice, so the connectors follow the layout last applied
    // here.
    smallLayout = TovinAppLayoutHelper::getInstance()->isSmallLayout();
    if (smallLayout)
        layOutSmall();
    else
        layOutNormal();
}

void DravikModelOscPage::layOutNormal()
{
    auto& c = controls;
    // In this layout paintOverChildren draws the lines under the selectors, so their own
    // underlines go off; layOutSmall turns them on again.
    controls.model1.setUnderline (false);
    controls.model2.setUnderline (false);

    // The grid has 72 rows and 40 columns: the tune row ends at 54 + 18 = 72, the right-hand knobs
    // at 32 + 8 = 40.
    placeDravikOscCells ({ { &c.title, 0, 0, 4, 6 },
                           { &c.wave1, 4, 6, 8, 24 },
                           { &c.wave2, 28, 2, 8, 24 },
                           { &c.model1, 16, 3, 8, 12 },
                           { &c.model2, 16, 18, 8, 12 },
                           { &c.a1, 0, 33, 8, 18 },
                           { &c.b1, 8, 33, 8, 18 },
                           { &c.mix, 16, 33, 8, 18 },
                           { &c.a2, 24, 33, 8, 18 },
                           { &c.b2, 32, 33, 8, 18 },
                           { &c.tune1, 0, 54, 8, 18 },
                           { &c.fine1, 8, 54, 8, 18 },
                           { &c.drift, 16, 54, 8, 18 },
                           { &c.tune2, 24, 54, 8, 18 },
                           { &c.fine2, 32, 54, 8, 18 },
                           { c.freeMode.get(), 36, 2, 4, 18 } },
                         72, 40, getLocalBounds());

    c.title.showNormal (link.getLook());
}

void DravikModelOscPage::layOutSmall()
{
    auto& c = controls;
    c.wave2.placeLabelsAbove();
    c.model1.setUnderline (true);
    c.model2.setUnderline (true);

    // Here the grid has 36 rows and 16 columns; the last knobs end at row 28 + 6 = 34, which
    // leaves two rows free below them.
    placeDravikOscCells ({ { &c.title, 0, 0, 16, 4 },
                           { &c.model1, 2, 5, 4, 6 },
                           { &c.mix, 6, 5, 4, 6 },
                           { &c.model2, 10, 5, 4, 6 },
                           { &c.wave1, 2, 11, 4, 6 },
                           { &c.wave2, 10, 11, 4, 6 },
                           { c.freeMode.get(), 14, 11, 2, 6 },
                           { &c.drift, 6, 14, 4, 6 },
                           { &c.a1, 0, 20, 4, 6 },
                           { &c.b1, 4, 20, 4, 6 },
                           { &c.a2, 8, 20, 4, 6 },
                           { &c.b2, 12, 20, 4, 6 },
                           { &c.tune1, 0, 28, 4, 6 },
                           { &c.fine1, 4, 28, 4, 6 },
                           { &c.tune2, 8, 28, 4, 6 },
                           { &c.fine2, 12, 28, 4, 6 } },
                         36, 16, getLocalBounds());

    c.title.showSmall (link.getLook());
}

void DravikModelOscPage::paint (juce::Graphics& g) { paintSoundPanel (g, *this); }

void DravikModelOscPage::paintOverChildren (juce::Graphics& g)
{
    if (smallLayout)
        return;

    // Each picture joined to its model selector, the line running on under the selector's text as
    // its underline (which the normal layout takes from the selectors): oscillator 1 from below
    // the selector's middle, oscillator 2 from above it.
    g.setColour (AppColourIds::find (getLookAndFeel(), AppColourIds::frameLineColourId));
    // Strokes one bent line: vertically in the picture's centre column to the selector's middle
    // height, then across to the selector's far edge. offset is a share of the selector's height,
    // positive to start below the middle and negative to start above it.
    const auto connect =
        [&g] (const juce::Component& wave, const juce::Component& model, float offset, bool acrossToRight)
    {
        const auto x = (float) wave.getBounds().getCentreX();
        const auto selector = model.getBounds().toFloat();
        const auto y = selector.getCentreY();
        juce::Path path;
        path.startNewSubPath (x, y + offset * selector.getHeight());
        path.lineTo (x, y);
        path.lineTo (acrossToRight ? selector.getRight() : selector.getX(), y);
        g.strokePath (path, juce::PathStrokeType (2.0f));
    };
    // In grid units wave1 is centred on column 8 and model1 on row 9, so this line starts at row 9
    // + 0.175 * 12 = 11.1 and ends at column 24.
    connect (controls.wave1, controls.model1, 0.175f, true);
    connect (controls.wave2, controls.model2, -0.25f, false);
}
