// Where the pattern page puts its controls: the grid with the pattern slots beside it, or in the
// small layout the arrows, the track list, the zoom and the slots in two rows.

#include "rhythm/TovinRhythmPatternSection.h"

#include "app/layout/TovinAppLayoutHelper.h"
#include "rhythm/TovinRhythmPageLook.h"

using namespace TovinRhythmPageLook;

namespace
{

/** The mode buttons in the order the layouts show them. */
constexpr TovinRhythmPatternSection::Mode shownModes[] = {
    TovinRhythmPatternSection::triggerMode, TovinRhythmPatternSection::inputMode, TovinRhythmPatternSection::muteMode,
    TovinRhythmPatternSection::soloMode,    TovinRhythmPatternSection::kitMode,   TovinRhythmPatternSection::fillMode,
};
} // namespace

void TovinRhythmPatternSection::resized()
{
    if (TovinAppLayoutHelper::getInstance()->isSmallLayout())
        layOutSmall();
    else
        layOutNormal();
}

void TovinRhythmPatternSection::setUnderAnimationPage (bool under)
{
    // The flag matters in the small layout, which hides the arrow, track number and zoom buttons
    // while it is set. Laying out again applies it at once.
    underAnimationPage = under;
    resized();
}

void TovinRhythmPatternSection::layOutNormal()
{
    // The page is 11 units wide and 58 high. Across, the tracks take 1 to 2.5, the sixteen steps
    // 2.5 to 10.5 and the slots the last half unit. Down, the captions take 2, the grid 28 and the
    // pads 28.
    const double x = getWidth() / 11.0, y = getHeight() / 58.0;

    // Texts and visibility are set again in both layouts, because each one renames or hides
    // controls that the other shows differently.
    modeButtons[triggerMode]->setButtonText ("TRIGGER");
    modeButtons[inputMode]->setButtonText ("INPUT");
    for (juce::Component* smallOnly : { (juce::Component*) &zoomButton, (juce::Component*) &trackNumberButton,
                                        (juce::Component*) &upButton, (juce::Component*) &downButton })
        smallOnly->setVisible (false);
    for (juce::Component* caption : { &trackCaption, &patternCaption })
        caption->setVisible (true);

    place (trackCaption, x, 0, 1.5 * x, 2 * y);
    place (patternCaption, 10.5 * x, 0, 0.5 * x, 2 * y);
    for (int k = 0; k < stepCount; ++k)
    {
        stepNumberLabels[(size_t) k].setVisible (true);
        place (stepNumberLabels[(size_t) k], 2.5 * x + 0.5 * x * k, 0, 0.5 * x, 2 * y);
        place (marks.columnHighlights[(size_t) k], 2.5 * x + 0.5 * x * k, 2 * y, 0.5 * x, 28 * y);
    }
    for (int t = 0; t < trackCount; ++t)
    {
        trackSelectButtons[(size_t) t]->setVisible (true);
        place (*trackSelectButtons[(size_t) t], x, 2 * y + 3.5 * y * t, 1.5 * x, 3.5 * y);
        place (*rows[(size_t) t], 2.5 * x, 2 * y + 3.5 * y * t, 8 * x, 3.5 * y);
        // Empty bounds keep the highlight out of sight even when `showSelection` makes it visible;
        // here the lit track button shows the selection.
        rowHighlights[(size_t) t].setBounds ({});
        // The pads fill two rows of four: pad index 5 goes to column 1 of row 1, at 4.5 x and 44
        // y.
        place (*trackPads[(size_t) t], 2.5 * x + 2 * x * (t % 4), 30 * y + 14 * y * (t / 4), 2 * x, 14 * y);
    }
    for (int b = 0; b < TovinRhythmGridMarks::beatCount; ++b)
        place (marks.beatFrames[(size_t) b], 2.5 * x + 2 * x * b, 2 * y, 2 * x, 28 * y);

    // The modes share the 28 units below the grid. `shownModes` turns a place into a mode, so MUTE
    // stands above SOLO although the button array has them the other way round.
    const double modeHeight = (getHeight() - 30 * y) / (double) modeCount;
    for (int m = 0; m < modeCount; ++m)
        place (*modeButtons[(size_t) shownModes[m]], x, 30 * y + modeHeight * m, 1.5 * x, modeHeight);
    for (int p = 0; p < patternCount; ++p)
        place (*patternButtons[(size_t) p], 10.5 * x, 2 * y + 3.5 * y * p, 0.5 * x, 3.5 * y);

    fitFont (trackCaption);
    fitFont (patternCaption);
    for (auto& label : stepNumberLabels)
        fitFont (label);
}

void TovinRhythmPatternSection::layOutSmall()
{
    // Of the 13 height units the first stays empty; then come the top buttons at 1, the grid from
    // 2 to 6, the modes at 6, the pads from 7 to 10 and the slots from 10.
    const double w = getWidth(), u = getHeight() / 13.0;
    const bool zoomed = zoomButton.getToggleState();

    modeButtons[triggerMode]->setButtonText ("TRIG");
    modeButtons[inputMode]->setButtonText ("INP");
    for (juce::Component* smallOnly : { (juce::Component*) &zoomButton, (juce::Component*) &trackNumberButton,
                                        (juce::Component*) &upButton, (juce::Component*) &downButton })
        smallOnly->setVisible (!underAnimationPage);
    for (juce::Component* caption : { &trackCaption, &patternCaption })
        caption->setVisible (false);
    for (auto& label : stepNumberLabels)
        label.setVisible (false);

    juce::Component* topRow[] = { &upButton, &downButton, &trackNumberButton, &zoomButton };
    for (int i = 0; i < 4; ++i)
        place (*topRow[i], w / 4 * i, u, w / 4, u);

    for (int t = 0; t < trackCount; ++t)
    {
        // Zoomed rows lie on top of one another over units 2 to 10, across the modes and pads too.
        // `setZoom` hides those and leaves just the selected row visible.
        if (zoomed)
            place (*rows[(size_t) t], 0, 2 * u, w, 8 * u);
        else
        {
            place (*rows[(size_t) t], 0, 2 * u + 0.5 * u * t, w, 0.5 * u);
            place (rowHighlights[(size_t) t], 0, 2 * u + 0.5 * u * t, w, 0.5 * u);
        }
        auto& select = *trackSelectButtons[(size_t) t];
        // The track list covers the same units 2 to 6 as the unzoomed grid, so it is shown only
        // while the track number button is on.
        select.setVisible (trackNumberButton.getToggleState());
        place (select, w / 4 * (t % 4), 2 * u + 2 * u * (t / 4), w / 4, 2 * u);
        place (*trackPads[(size_t) t], w / 4 * (t % 4), 7 * u + 1.5 * u * (t / 4), w / 4, 1.5 * u);
    }
    for (int b = 0; b < TovinRhythmGridMarks::beatCount && !zoomed; ++b)
        place (marks.beatFrames[(size_t) b], w / 4 * b, 2 * u, w / 4, 4 * u);
    for (int k = 0; k < stepCount; ++k)
    {
        // When zoomed, the steps form four rows of four: step index 6 lights column 2 of row 1, at
        // w / 2 and 4 u.
        if (zoomed)
            place (marks.columnHighlights[(size_t) k], w / 4 * (k % 4), 2 * u + 2 * u * (k / 4), w / 4, 2 * u);
        else
            place (marks.columnHighlights[(size_t) k], w / 16 * k, 2 * u, w / 16, 4 * u);
    }
    for (int m = 0; m < modeCount; ++m)
        place (*modeButtons[(size_t) shownModes[m]], w / 6 * m, 6 * u, w / 6, u);
    for (int p = 0; p < patternCount; ++p)
        place (*patternButtons[(size_t) p], w / 8 * (p % 8), 10 * u + u * (p / 8), w / 8, u);
}
