/*
 * Positions the librarian page's controls on a proportional grid and paints the ground and frame
 * lines behind them. A resize picks the small or the landscape arrangement, and each sets bounds
 * first, then list heights and fonts, because those are derived from the bounds just set. Painting
 * works out its edges again with the same rounding, so frame lines fall on the control edges.
 * Several controls are given the same cell, so which of them the user sees there depends on their
 * visibility, not on their place.
 */
#include "rhythm/TovinRhythmPresetSection.h"

#include "app/layout/TovinAppLayoutHelper.h"

#include <cmath>

namespace
{
// Rounds a grid position to a whole pixel; in the default rounding mode ties go to the even
// number, so 2.5 gives 2 and 3.5 gives 4. Neighbouring cells pass the same grid position for their
// common edge, so they meet without gap or overlap.
int presetLayoutEdge (double units) { return (int) std::nearbyint ((float) units); }

// Takes the font height from the label's present height, so the label must have its bounds before
// this is called.
void fit (juce::Label& label, float share) { label.setFont (juce::Font ((float) label.getHeight() * share)); }

/** Sizes a viewport's list to `height`: a list taller than its view leaves room for the scroll
    bar that shows it goes on. */
void fitList (juce::Viewport& viewport, juce::Component& list, int height)
{
    // A list exactly as tall as its view gets no bar and keeps the full width. The clamp below
    // keeps the width from going negative while the viewport is narrower than the bar.
    const auto bar = height > viewport.getHeight() ? viewport.getScrollBarThickness() : 0;
    list.setSize (juce::jmax (0, viewport.getWidth() - bar), height);
}

const juce::Colour ground { 0xff000000 }, outline { 0xff404040 };
} // namespace

void TovinRhythmPresetSection::resized()
{
    if (TovinAppLayoutHelper::getInstance()->isSmallLayout())
    {
        layOutSmall();
        return;
    }

    // The large layout shows both lists side by side and needs no list buttons. Visibility and the
    // SAVE/MOVE caption are set again on each pass because the small layout changes them.
    userListButton.setVisible (false);
    instrumentListButton.setVisible (false);
    for (auto* c :
         std::initializer_list<juce::Component*> { &userTitle, &instrumentTitle, &userViewport, &instrumentViewport,
                                                   &minusButton, &plusButton, &bankSelector, &bankLabel })
        c->setVisible (true);
    saveMoveButton.setButtonText ("SAVE/MOVE");
    if (getWidth() >= getHeight())
        layOutLandscape();
}

void TovinRhythmPresetSection::layOutLandscape()
{
    // The grid is 11 columns by 58 rows. At 1100 by 580 a column is 100 pixels and a row 10, so X
    // (5) is 500 and Y (16) is 160.
    const double w = getWidth(), h = getHeight();
    const auto X = [w] (double k) { return presetLayoutEdge (k * w / 11.0); };
    const auto Y = [h] (double k) { return presetLayoutEdge (k * h / 58.0); };
    const auto place = [] (juce::Component& c, int left, int top, int right, int bottom)
    { c.setBounds (left, top, right - left, bottom - top); };

    place (userTitle, X (1), Y (9), X (5), Y (12.5));
    place (instrumentTitle, X (7), Y (9), getWidth(), Y (16));
    place (minusButton, X (1), Y (12.5), X (1.5), Y (16));
    place (bankSelector, X (1.5), Y (12.5), X (2), Y (16));
    place (bankLabel, X (2), Y (12.5), X (4.5), Y (16));
    place (plusButton, X (4.5), Y (12.5), X (5), Y (16));
    place (userViewport, X (1), Y (16), X (5), getHeight());
    place (instrumentViewport, X (7), Y (16), getWidth(), getHeight());
    // Both buttons fill one cell and neither is hidden here; the same goes for the other shared
    // cells below, including SAVE and EXIT, which together cover SAVE/MOVE.
    for (auto* c : { &initButton, &bankToButton })
        place (*c, X (5), Y (9), X (7), Y (16));
    for (auto* c : { &reloadButton, &bankFromButton })
        place (*c, X (5), Y (16), X (7), Y (23));
    for (auto* c : std::initializer_list<juce::Component*> { &compareButton, &renameButton, &presetLabel })
        place (*c, X (5), Y (23), X (7), Y (30));
    place (saveMoveButton, X (5), Y (30), X (7), Y (37));
    place (saveButton, X (5), Y (30), X (6), Y (37));
    place (exitButton, X (6), Y (30), X (7), Y (37));
    // The pad is a square centred in the space below the buttons. At 1100 by 580 its side is 150,
    // its left 500 + (200 - 150) / 2 = 525 and its top 370 + (210 - 150) / 2 = 400.
    const int side = X (1.5);
    testPad.setBounds (X (5) + ((X (7) - X (5)) - side) / 2, Y (37) + ((getHeight() - Y (37)) - side) / 2, side, side);
    testPad.setTextProportion (0.15f);

    // The pattern list is twice its view's height and scrolls; the kit list fits its view exactly
    // and so gets no bar.
    const bool patterns = kind == Kind::patterns;
    for (auto [viewport, list] :
         { std::pair { &userViewport, &userList }, std::pair { &instrumentViewport, &instrumentList } })
        fitList (*viewport, *list, patterns ? 2 * viewport->getHeight() : viewport->getHeight());

    // The shares differ because the labels do: 0.4 of a 3.5-row label and 0.2 of a 7-row label
    // both give text 1.4 rows high.
    fit (userTitle, 0.4f);
    fit (instrumentTitle, 0.2f);
    fit (bankLabel, 0.4f);
    fit (presetLabel, 0.2f);
}

void TovinRhythmPresetSection::layOutSmall()
{
    // The grid here is 8 columns by 26 rows, used from row 4 down: lists in the left six columns,
    // buttons in the right two.
    const double w = getWidth(), h = getHeight();
    const auto R = [h] (double k) { return presetLayoutEdge (k * h / 26.0); };
    const auto C = [w] (double k) { return presetLayoutEdge (k * w / 8.0); };
    const auto place = [] (juce::Component& c, int left, int top, int right, int bottom)
    { c.setBounds (left, top, right - left, bottom - top); };
    const int W = getWidth();

    userListButton.setButtonText ("USER");
    instrumentListButton.setButtonText ("TOVIN");
    place (userListButton, 0, R (4), C (6) / 2, R (6));
    place (instrumentListButton, C (6) / 2, R (4), C (6), R (6));
    place (instrumentTitle, 0, R (6), C (6), R (8));
    place (presetLabel, 0, R (6), C (6), R (8));
    place (minusButton, 0, R (6), C (1), R (8));
    place (bankSelector, C (1), R (6), C (2), R (8));
    place (bankLabel, C (2), R (6), C (5), R (8));
    place (plusButton, C (5), R (6), C (6), R (8));
    place (userViewport, 0, R (8), C (6), R (24));
    place (instrumentViewport, 0, R (8), C (6), R (24));
    for (auto* c : { &initButton, &bankToButton })
        place (*c, C (6), R (4), W, R (8));
    for (auto* c : { &reloadButton, &bankFromButton })
        place (*c, C (6), R (8), W, R (12));
    for (auto* c : { &compareButton, &renameButton })
        place (*c, C (6), R (12), W, R (16));
    saveMoveButton.setButtonText ("SAVE\r\nMOVE");
    place (saveMoveButton, C (6), R (16), W, R (20));
    // SAVE and EXIT are stacked in the SAVE/MOVE cell. EXIT takes the remainder of the halving, so
    // an odd height of 45 splits into 22 and 23 and leaves no uncovered line.
    const int saveHeight = R (20) - R (16);
    saveButton.setBounds (C (6), R (16), W - C (6), saveHeight / 2);
    exitButton.setBounds (C (6), R (16) + saveHeight / 2, W - C (6), saveHeight - saveHeight / 2);
    place (testPad, C (6), R (20), W, R (24));
    // A short, wide pad: its caption takes more of the height to stay readable.
    testPad.setTextProportion (0.35f);

    const bool patterns = kind == Kind::patterns;
    // The view spans 16 rows and the pattern list 32, so it scrolls here too.
    for (auto [viewport, list] :
         { std::pair { &userViewport, &userList }, std::pair { &instrumentViewport, &instrumentList } })
        fitList (*viewport, *list, patterns ? R (32) : viewport->getHeight());

    // One list at a time, as the list buttons choose; the USER button names the user list, whose
    // bank row stands where the instrument list's title does.
    userListButton.setVisible (true);
    instrumentListButton.setVisible (true);
    userTitle.setVisible (false);
    // The toggle is read during layout, so the lists follow a changed toggle once this runs again.
    const bool user = userListButton.getToggleState();
    for (auto* c : std::initializer_list<juce::Component*> { &userViewport, &minusButton, &plusButton, &bankSelector,
                                                             &bankLabel })
        c->setVisible (user);
    for (auto* c : std::initializer_list<juce::Component*> { &instrumentViewport, &instrumentTitle })
        c->setVisible (!user);

    for (auto* label : { &instrumentTitle, &bankLabel, &presetLabel })
        fit (*label, 0.4f);
}

void TovinRhythmPresetSection::paint (juce::Graphics& g)
{
    // Both rectangles must use the grid fractions of the matching layout; changing a column there
    // means changing it here.
    const double w = getWidth(), h = getHeight();
    juce::Rectangle<int> area, inner;
    if (TovinAppLayoutHelper::getInstance()->isSmallLayout())
    {
        const int top = presetLayoutEdge (4 * h / 26.0);
        area = { 0, top, getWidth(), getHeight() - top };
        // Uses the pad's bounds as the last layout pass left them.
        inner = testPad.getBounds();
    }
    else if (getWidth() >= getHeight())
    {
        const int x1 = presetLayoutEdge (w / 11.0), x5 = presetLayoutEdge (5 * w / 11.0),
                  x7 = presetLayoutEdge (7 * w / 11.0);
        area = { x1, 0, getWidth() - x1, getHeight() };
        inner = { x5, 0, x7 - x5, getHeight() };
    }
    else
    {
        const int left = presetLayoutEdge (3 * w / 8.0), right = presetLayoutEdge (5 * w / 8.0);
        area = getLocalBounds();
        inner = { left, 0, right - left, getHeight() };
    }
    // The ground goes first, since filling after the outlines would cover them. In landscape the
    // strip left of column 1 lies outside the area and is not painted here.
    g.setColour (ground);
    g.fillRect (area);
    g.setColour (outline);
    g.drawRect (area, 1);
    g.drawRect (inner, 1);
}
