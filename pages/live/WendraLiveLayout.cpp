// The Wendra live page's layouts (full, small in landscape and in portrait), its group frames and which
// controls each view shows.

#include "app/layout/TovinAppLayoutHelper.h"
#include "pages/live/LiveControls.h"
#include "pages/live/WendraLiveSection.h"

#include <array>

namespace
{
bool isSmall() { return TovinAppLayoutHelper::getInstance()->isSmallLayout(); }

/** A rectangle of a layout's grid: x, y, width and height in grid units. */
struct Cell
{
    float x, y, w, h;
};

/** The full layout (11 x 15), the small one in landscape (16 x 7) and in portrait (8 x 22). */
enum Layout
{
    fullLayout,
    smallLayout,
    portraitLayout,
    layoutCount
};

/** One thing's cell in each layout. */
using Cells = std::array<Cell, layoutCount>;

struct Grid
{
    float columns, rows;
    float controlRows; // grid rows in one row of controls: a portrait one is one of the frame's rows
};

constexpr std::array<Grid, layoutCount> grids { { { 11, 15, 1 }, { 16, 7, 1 }, { 8, 22, 2 } } };

/** The first octave-count button's cells: the others follow one column each. */
constexpr Cells firstOctaveCount { { { 0, 1, 1, 1 }, { 0, 2, 1, 1 }, { 0, 4, 1, 2 } } };
constexpr Cells keyboardArea { { { 0, 8, 11, 7 }, { 4, 3, 12, 4 }, { 0, 14, 8, 8 } } };

/** The animation rows; in portrait the graphs clear their frame's rounded ends, where the step
    numbers sit, and the groups stack under them. */
const std::array<AnimationRows::Placement, layoutCount> animationPlaces {
    AnimationRows::Placement { 3, 2, 3, 1, 1, 7, 3, { 3, 4, 8, 4 } },
    AnimationRows::Placement { 0, 5, 6, 2, 1, 8, 6, { 0.5f, 3.1f, 15, 1.8f } },
    AnimationRows::Placement { 0, 14, 18, 2, 2, 0, 6, { 0.25f, 8.25f, 7.5f, 5.5f }, 16, 20 },
};
} // namespace

std::vector<LiveMasks::Place> WendraLiveSection::maskPlaces()
{
    using View = LiveMasks::View;
    return {
        // Large layout (11 x 15): keyboard top row and the rest, the wheels, octave count, transpose
        // column, row 0, BPM, PLAY, RECORD, SWING, TAP, the arpeggiator rows and the knob area.
        { false, 0, 8, 11, 1, View::both, true },
        { false, 0, 9, 11, 6, View::both, true },
        { false, 0, 2, 1, 5, View::both, false },
        { false, 1, 2, 1, 5, View::both, false },
        { false, 0, 1, 3, 1, View::both, false },
        { false, 2, 2, 1, 5, View::both, false },
        { false, 3, 0, 4, 1, View::both, false },
        { false, 8, 1, 3, 1, View::both, false },
        { false, 3, 1, 1, 1, View::both, false },
        { false, 4, 1, 1, 1, View::both, false },
        { false, 5, 1, 2, 1, View::both, false },
        { false, 7, 1, 1, 1, View::both, false },
        { false, 3, 2, 8, 1, View::controller, false },
        { false, 3, 3, 4, 1, View::both, false },
        { false, 7, 3, 4, 1, View::controller, false },
        { false, 3, 4, 8, 4, View::both, false },
        // ... and the sequencer view's: ANIM group, CLEAR NOTE with MUTE, HOLD with LOOP, the bar
        // lengths and the row division.
        { false, 3, 2, 4, 1, View::sequencer, false },
        { false, 7, 2, 2, 1, View::sequencer, false },
        { false, 9, 2, 2, 1, View::sequencer, false },
        { false, 7, 3, 3, 1, View::sequencer, false },
        { false, 10, 3, 1, 1, View::sequencer, false },
        // Small layout (16 x 7): the keyboard area, the wheels and the transpose column, the
        // transport row, the row area, and the same five sequencer frames and the row's controls.
        { true, 4, 3, 12, 1, View::controller, true },
        { true, 4, 4, 12, 3, View::controller, true },
        { true, 0, 3, 1, 4, View::controller, false },
        { true, 1, 3, 1, 4, View::controller, false },
        { true, 2, 3, 2, 4, View::controller, false },
        { true, 3, 2, 2, 1, View::both, false },
        { true, 5, 2, 2, 1, View::both, false },
        { true, 7, 2, 3, 1, View::both, false },
        { true, 10, 2, 2, 1, View::both, false },
        { true, 12, 2, 4, 1, View::both, false },
        { true, 0, 2, 3, 1, View::both, false },
        { true, 0, 3, 16, 2, View::sequencer, false },
        { true, 0, 5, 8, 1, View::sequencer, false },
        { true, 8, 5, 4, 1, View::sequencer, false },
        { true, 12, 5, 4, 1, View::sequencer, false },
        { true, 8, 6, 6, 1, View::sequencer, false },
        { true, 14, 6, 2, 1, View::sequencer, false },
        { true, 0, 6, 8, 1, View::sequencer, false },
        // Small portrait layout (8 x 22, the frame's header over rows 0 to 3): the two transport rows,
        // the wheels with the transpose row, the keyboard, and the sequencer frames stacked.
        { true, 0, 4, 3, 2, View::both, false, true },
        { true, 3, 4, 2.5f, 2, View::both, false, true },
        { true, 5.5f, 4, 2.5f, 2, View::both, false, true },
        { true, 0, 6, 3, 2, View::both, false, true },
        { true, 3, 6, 2, 2, View::both, false, true },
        { true, 5, 6, 3, 2, View::both, false, true },
        { true, 0, 8, 1, 6, View::controller, false, true },
        { true, 1, 8, 1, 6, View::controller, false, true },
        { true, 2, 8, 6, 6, View::controller, false, true },
        { true, 0, 14, 8, 2, View::controller, true, true },
        { true, 0, 16, 8, 6, View::controller, true, true },
        { true, 0, 8, 8, 6, View::sequencer, false, true },
        { true, 0, 14, 8, 2, View::sequencer, false, true },
        { true, 0, 16, 4, 2, View::sequencer, false, true },
        { true, 4, 16, 4, 2, View::sequencer, false, true },
        { true, 0, 20, 6, 2, View::sequencer, false, true },
        { true, 6, 20, 2, 2, View::sequencer, false, true },
        { true, 0, 18, 8, 2, View::sequencer, false, true },
    };
}

void WendraLiveSection::setAnimationEditMode (bool editing)
{
    animationEditMode = editing;
    applyView();
}

bool WendraLiveSection::isPortrait() const { return isSmall() && getWidth() < getHeight(); }

void WendraLiveSection::applyView()
{
    const bool edit = animationEditMode, small = isSmall();
    rows->showFor (edit);
    rowDivision.setVisible (edit);

    // The small layout has no arpeggiator or knob area; its sequencer view takes the keyboard's place.
    for (auto* group : { &divisions, &directions, &octaveRanges })
        for (auto* button : *group)
            button->setVisible (!small && !edit);
    noteOrder.setVisible (!small && !edit);
    for (int slot = 0; slot < knobSlotCount; ++slot)
    {
        knobSlots[slot]->selector.setVisible (!small && !edit);
        showKnobKind (slot);
    }
    for (juce::Component* control :
         { (juce::Component*) &keys.viewport, (juce::Component*) &pitchBend, (juce::Component*) &modWheel,
           (juce::Component*) &transpose, (juce::Component*) &chord, (juce::Component*) &setChord })
        control->setVisible (!(small && edit));

    masks->show (small, edit, isPortrait());
}

int WendraLiveSection::whiteKeysShown() const
{
    for (int i = 0; i < octaveCount.size(); ++i)
        if (octaveCount[i]->getToggleState())
            return 7 * (3 - i); // "3", "2", "1" octaves
    return 21;
}

void WendraLiveSection::resized()
{
    const bool small = isSmall(), portrait = isPortrait();
    const auto layout = portrait ? portraitLayout : small ? smallLayout : fullLayout;
    const auto& grid = grids[layout];
    const float column = (float) getWidth() / grid.columns, row = (float) getHeight() / grid.rows;
    const auto cell = LiveMasks::gridCells (column, row);
    const auto at = [&] (const Cells& cells)
    {
        const auto& c = cells[layout];
        return cell (c.x, c.y, c.w, c.h);
    };
    const float controlRow = grid.controlRows * row;

    // The controls every layout shows.
    const std::pair<juce::Component*, Cells> placed[] {
        { &play, { { { 3, 1, 1, 1 }, { 3, 2, 2, 1 }, { 3, 4, 2.5f, 2 } } } },
        { &record, { { { 4, 1, 1, 1 }, { 5, 2, 2, 1 }, { 5.5f, 4, 2.5f, 2 } } } },
        { &swing, { { { 5, 1, 2, 1 }, { 7, 2, 3, 1 }, { 0, 6, 3, 2 } } } },
        { &tap, { { { 7, 1, 1, 1 }, { 10, 2, 2, 1 }, { 3, 6, 2, 2 } } } },
        { &tempo, { { { 8, 1, 3, 1 }, { 12, 2, 4, 1 }, { 5, 6, 3, 2 } } } },
        { &pitchBend, { { { 0, 2, 1, 5 }, { 0, 3, 1, 4 }, { 0, 8, 1, 6 } } } },
        { &modWheel, { { { 1, 2, 1, 5 }, { 1, 3, 1, 4 }, { 1, 8, 1, 6 } } } },
        // In the small layout the transpose box starts a quarter row under its column's frame, so
        // its name stays clear of the frame's rounded top corners.
        { &transpose, { { { 2, 2, 1, 2 }, { 2, 3.25f, 2, 1.25f }, { 2, 8, 2, 6 } } } },
        { &chord, { { { 2, 4, 1, 2 }, { 2, 4.5f, 2, 1.5f }, { 4, 8, 2, 6 } } } },
        { &setChord, { { { 2, 6, 1, 1 }, { 2, 6, 2, 1 }, { 6, 8, 2, 6 } } } },
        { &rowDivision, { { { 10, 3, 1, 1 }, { 14, 6, 2, 1 }, { 6, 20, 2, 2 } } } },
    };
    for (const auto& [component, cells] : placed)
        component->setBounds (at (cells));
    for (int i = 0; i < octaveCount.size(); ++i)
    {
        const auto& first = firstOctaveCount[layout];
        octaveCount[i]->setBounds (cell (first.x + (float) i, first.y, first.w, first.h));
    }

    if (!small)
    {
        // Only the full layout has the arpeggiator and the knob area.
        for (int k = 0; k < divisions.size(); ++k)
            divisions[k]->setBounds (cell (3.0f + (float) k, 2, 1, 1));
        for (int d = 0; d < directions.size(); ++d)
            directions[d]->setBounds (cell (3.0f + (float) d, 3, 1, 1));
        noteOrder.setBounds (cell (6, 3, 1, 1));
        for (int k = 0; k < octaveRanges.size(); ++k)
            octaveRanges[k]->setBounds (cell (7.0f + (float) k, 3, 1, 1));
        for (int slot = 0; slot < knobSlotCount; ++slot)
        {
            auto& s = *knobSlots[slot];
            const auto area = cell (3.0f + (float) (slot % 8), slot < 8 ? 4.0f : 6.0f, 1, 2);
            // The selector is the caption of the knob or switch, over the band of its name.
            s.knob.setBounds (area);
            s.onOff.setBounds (area);
            s.selector.setBounds (area.withHeight (juce::roundToInt (0.55f * row)));
        }
    }
    rows->layOut (cell, animationPlaces[layout]);
    swingLabel.setBounds (swing.getBounds());
    swingLabel.setFont (juce::Font (0.3f * controlRow));
    fitValueText (tempo, 0.3f * controlRow);

    masks->place (cell, small, portrait);
    applyView();

    keys.place (at (keyboardArea), whiteKeysShown(), small, juce::roundToInt (controlRow));
}
