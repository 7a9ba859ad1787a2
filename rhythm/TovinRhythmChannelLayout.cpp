// Where the sound page puts its controls: all six groups on one page, or in the small layout one
// group at a time under a row of tabs.

#include "rhythm/TovinRhythmChannelSection.h"

#include "app/layout/TovinAppLayoutHelper.h"
#include "rhythm/TovinRhythmPageLook.h"

using namespace TovinRhythmKit;
using namespace TovinRhythmPageLook;

namespace
{
/** The graphs and the pad draw inside a margin this wide, so their cells grow by it on each side,
    as far as the page goes. */
constexpr double graphMargin = 20.0;

// Places a picture's cell grown by graphMargin on each side but clipped to the page, so the
// component must already have a parent. On a page 800 by 580 the pad's cell (0, 145, 200, 120)
// grows to (-20, 125, 240, 160) and is cut to (0, 125, 220, 160).
void placeEnlarged (juce::Component& component, double x, double y, double width, double height)
{
    const auto page = component.getParentComponent()->getLocalBounds().toDouble();
    const auto cell = juce::Rectangle<double> (x, y, width, height).expanded (graphMargin).getIntersection (page);
    place (component, cell.getX(), cell.getY(), cell.getWidth(), cell.getHeight());
}

} // namespace

// Also called after a tune mode change, since the tune bar's width depends on tuneLayout and
// showGroup has to set each group's visibility again.
void TovinRhythmChannelSection::resized()
{
    const bool small = TovinAppLayoutHelper::getInstance()->isSmallLayout();
    setModeTexts (small);
    if (small)
        layOutSmall();
    else
        layOutNormal();
}

void TovinRhythmChannelSection::setModeTexts (bool small)
{
    // Both arrays run in the order of the mode buttons, and the long texts repeat those the
    // buttons are created with.
    static const char* const texts[] = { "- OFF", ">>> SPEED", "<|> STRETCH", ">> SHIFT" };
    static const char* const shortTexts[] = { "-", ">>>", "<|>", ">>" };
    for (int k = 0; k < modeButtonCount; ++k)
        modeButtons[(size_t) k]->setButtonText (small ? shortTexts[k] : texts[k]);
}

void TovinRhythmChannelSection::layOutNormal()
{
    // Eight columns and 58 rows. The heights add up to the page: 2 + 3.5 + 7 for the samples, 2 +
    // 12 + 7 for the middle band, 2 + 12 + 7 + 3.5 for the lowest.
    const double u = getWidth() / 8.0, v = getHeight() / 58.0;

    for (auto* caption : { &sampleCaption, &mixerCaption, &filterCaption, &fegCaption, &aegCaption })
        caption->setVisible (true);
    for (auto& tab : tabButtons)
        tab->setVisible (false);
    for (int group = 0; group < groupCount; ++group)
        showGroup (group, true);

    place (sampleCaption, 0, 0, 7 * u, 2 * v);
    place (triggerButton, 7 * u, 0, u, 2 * v);
    for (int i = 0; i < 8; ++i)
    {
        place (*bankButtons[(size_t) i], i * u, 2 * v, u, 3.5 * v);
        place (*slotButtons[(size_t) i], i * u, 5.5 * v, u, 7 * v);
    }

    place (mixerCaption, 0, 12.5 * v, 2 * u, 2 * v);
    place (filterCaption, 2 * u, 12.5 * v, 2 * u, 2 * v);
    place (fegCaption, 4 * u, 12.5 * v, 4 * u, 2 * v);
    placeEnlarged (*xyPad, 0, 14.5 * v, 2 * u, 12 * v);
    // This graph grows by the margin above and below only; its width stays two columns.
    place (filterGraph, 2 * u, 14.5 * v - graphMargin, 2 * u, 12 * v + 2 * graphMargin);
    place (fegAmountBar, 4 * u, 14.5 * v, u, 12 * v);
    placeEnlarged (*fegGraph, 5 * u, 14.5 * v, 3 * u, 12 * v);

    const Slot middleRow[] = { level, pan, cutoff, resonance, filterAmount, filterAttack, filterHold, filterDecay };
    for (int column = 0; column < 8; ++column)
        place (getBox (middleRow[column]), column * u, 26.5 * v, u, 7 * v);

    place (aegCaption, 0, 33.5 * v, 3 * u, 2 * v);
    place (modeCaption, 3 * u, 33.5 * v, 5 * u, 2 * v);
    placeEnlarged (*aegGraph, 0, 35.5 * v, 3 * u, 12 * v);
    // SHIFT leaves room for the EG bar and the envelope beside the tune bar; the other layouts
    // show neither, so the bar takes all five columns.
    place (tuneBar, 3 * u, 35.5 * v, tuneLayout == shiftLayout ? u : 5 * u, 12 * v);
    place (pitchAmountBar, 4 * u, 35.5 * v, u, 12 * v);
    placeEnlarged (*pitchGraph, 5 * u, 35.5 * v, 3 * u, 12 * v);

    const Slot bottomRow[] = { ampAttack, ampHold, ampDecay, tune, pitchAmount, pitchAttack, pitchHold, pitchDecay };
    for (int column = 0; column < 8; ++column)
        place (getBox (bottomRow[column]), column * u, 47.5 * v, u, 7 * v);
    // The presets use the cells of the last five boxes; setTuneLayout shows one set or the other.
    for (int k = 0; k < presetCount; ++k)
        place (*presetButtons[(size_t) k], (3 + k) * u, 47.5 * v, u, 7 * v);

    for (int k = 0; k < modeButtonCount; ++k)
        place (*modeButtons[(size_t) k], 3 * u + 1.25 * u * k, 54.5 * v, 1.25 * u, 3.5 * v);
    // Covers rows 33.5 to 54.5 and ends where the mode buttons begin, so a mode can still be
    // picked while the overlay takes clicks.
    place (offOverlay, 3 * u, 33.5 * v, 5 * u, 21 * v);
    for (int k = 0; k < stretchCells; ++k)
        place (stretchGrid[(size_t) k], 3 * u + 5 * u / stretchCells * k, 35.5 * v, 5 * u / stretchCells, 12 * v);

    for (auto* caption : { &sampleCaption, &mixerCaption, &filterCaption, &fegCaption, &aegCaption, &modeCaption })
        fitFont (*caption, 0.5f);
    // Read after the loop, which has just fitted the mode caption's font.
    offOverlay.setFont (modeCaption.getFont());
}

void TovinRhythmChannelSection::layOutSmall()
{
    const double w = getWidth(), h = getHeight();

    for (auto* caption : { &sampleCaption, &filterCaption, &mixerCaption, &fegCaption, &aegCaption })
        caption->setVisible (false);
    for (auto& tab : tabButtons)
        tab->setVisible (true);
    // Components of hidden groups are placed below all the same, so a tab click need change only
    // visibility.
    for (int group = 0; group < groupCount; ++group)
        showGroup (group, false);
    showGroup (currentTab, true);

    for (int k = 0; k < groupCount; ++k)
        place (*tabButtons[(size_t) k], k * w / 6, 0, w / 6, h / 8);

    // Two rows of banks, then two of slots, each 3h/16 high: they start at h/8, 5h/16, h/2 and
    // 11h/16, and end at 7h/8, where the trigger begins.
    for (int i = 0; i < 8; ++i)
    {
        const double x = (i % 4) * w / 4;
        place (*bankButtons[(size_t) i], x, i < 4 ? h / 8 : 5 * h / 16, w / 4, 3 * h / 16);
        place (*slotButtons[(size_t) i], x, i < 4 ? h / 2 : 11 * h / 16, w / 4, 3 * h / 16);
    }
    place (triggerButton, 0, 7 * h / 8, w, h / 8);

    // The three share one cell because each belongs to a different tab; the casts give the list
    // one pointer type.
    for (juce::Component* picture :
         { (juce::Component*) xyPad.get(), (juce::Component*) &filterGraph, (juce::Component*) aegGraph.get() })
        placeEnlarged (*picture, 0, h / 8, w, 5 * h / 8);
    place (getBox (level), 0, 3 * h / 4, w / 2, h / 4);
    place (getBox (pan), w / 2, 3 * h / 4, w / 2, h / 4);
    place (getBox (cutoff), 0, 3 * h / 4, w / 2, h / 4);
    place (getBox (resonance), w / 2, 3 * h / 4, w / 2, h / 4);

    place (fegAmountBar, 0, h / 8, w / 4, 5 * h / 8);
    placeEnlarged (*fegGraph, w / 4, h / 8, 3 * w / 4, 5 * h / 8);
    const Slot filterEnvelope[] = { filterAmount, filterAttack, filterHold, filterDecay };
    for (int k = 0; k < 4; ++k)
        place (getBox (filterEnvelope[k]), k * w / 4, 3 * h / 4, w / 4, h / 4);
    const Slot ampEnvelope[] = { ampAttack, ampHold, ampDecay };
    for (int k = 0; k < 3; ++k)
        place (getBox (ampEnvelope[k]), k * w / 3, 3 * h / 4, w / 3, h / 4);

    for (int k = 0; k < modeButtonCount; ++k)
        place (*modeButtons[(size_t) k], k * w / 4, h / 8, w / 4, h / 8);
    place (modeCaption, 0, h / 4, w, h / 16);
    place (tuneBar, 0, 5 * h / 16, tuneLayout == shiftLayout ? w / 5 : w, h / 2);
    place (pitchAmountBar, w / 5, 5 * h / 16, w / 5, h / 2);
    placeEnlarged (*pitchGraph, 2 * w / 5, 5 * h / 16, 3 * w / 5, h / 2);
    const Slot pitchRow[] = { tune, pitchAmount, pitchAttack, pitchHold, pitchDecay };
    for (int k = 0; k < 5; ++k)
    {
        place (getBox (pitchRow[k]), k * w / 5, 13 * h / 16, w / 5, 3 * h / 16);
        place (*presetButtons[(size_t) k], k * w / 5, 13 * h / 16, w / 5, 3 * h / 16);
    }
    // Starts below the mode buttons, which end at h/4, and reaches the page's bottom.
    place (offOverlay, 0, h / 4, w, 3 * h / 4);
    for (int k = 0; k < stretchCells; ++k)
        place (stretchGrid[(size_t) k], k * w / 16, 5 * h / 16, w / 16, h / 2);

    // The caption's strip is a sixteenth of the page: only nearly all of it makes a readable line.
    fitFont (modeCaption, 0.8f);
    // The overlay is twelve times as high as the caption's strip (3/4 against 1/16 of the page),
    // hence the much smaller factor.
    fitFont (offOverlay, 0.1f);
}
