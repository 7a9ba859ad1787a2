#pragma once

#include "editor/colours/AppColourIds.h"

/** How the editors' buttons pick their colours and texts: the state a button paints in (its toggle
    state with `paintButton`'s highlighted and down arguments) is one of six rows, and each button
    family reads its colours from a table over those rows. A press previews the state that the click
    will leave. */
namespace ButtonLooks
{
enum class Row
{
    offNormal,
    offOver,
    offDown, // pressed, highlighted or not
    onNormal,
    onOver,
    onDown
};

constexpr Row rowOf (bool on, bool highlighted, bool down)
{
    if (down)
        return on ? Row::onDown : Row::offDown;

    if (on)
        return highlighted ? Row::onOver : Row::onNormal;

    return highlighted ? Row::offOver : Row::offNormal;
}

/** One thing per row, in the rows' order. */
template <typename Thing>
struct ByRow
{
    Thing offNormal, offOver, offDown, onNormal, onOver, onDown;

    constexpr const Thing& of (Row row) const
    {
        switch (row)
        {
            case Row::offNormal:
                return offNormal;
            case Row::offOver:
                return offOver;
            case Row::offDown:
                return offDown;
            case Row::onNormal:
                return onNormal;
            case Row::onOver:
                return onOver;
            case Row::onDown:
                break;
        }

        return onDown;
    }
};

/** Whether a row shows a button's on text: the state the click will leave while pressed, else the
    toggle state. */
inline constexpr ByRow<bool> showsOnText { false, false, true, true, true, false };

/** A fill and the ink of text and pictures on it, as program colour ids. */
struct FillAndInk
{
    int fill, ink;
};

using namespace AppColourIds;

// The Zelka and Dravik buttons: three looks (off, over, on), the on look previewed while an off
// button is pressed and the off look while an on button is.
inline constexpr ByRow<int> zelkaLedFills { boxColourId,     boxOverColourId, boxTextColourId,
                                            boxTextColourId, boxTextColourId, boxActiveColourId };
inline constexpr ByRow<int> zelkaBoxFills { buttonOffColourId, buttonOffOverColourId, buttonOnColourId,
                                            buttonOnColourId,  buttonOnColourId,      buttonOffColourId };

// The Tovin picture and box buttons. A pressed on button shows the off look, except on the picture
// button with a caption, which shows the hovered off look (its fill with the ink that reads on it).
inline constexpr ByRow<FillAndInk> tovinLooks {
    { buttonOffColourId, buttonOffInkColourId },       { buttonOffOverColourId, buttonOffOverInkColourId },
    { buttonOnColourId, buttonOnInkColourId },         { buttonOnColourId, buttonOnInkColourId },
    { buttonOnOverColourId, buttonOnOverInkColourId }, { buttonOffColourId, buttonOffInkColourId }
};
inline constexpr ByRow<FillAndInk> tovinCaptionedLooks { tovinLooks.offNormal, tovinLooks.offOver, tovinLooks.offDown,
                                                         tovinLooks.onNormal,  tovinLooks.onOver,  tovinLooks.offOver };

/** A Wendra button's fill, text and ring colour ids. */
struct WendraLook
{
    int fill, ink, ring;
};

// The Wendra box and circle buttons: a press shows the coming state's text and ring on the
// pressed fill.
inline constexpr int ringOutlineColourId = juce::Slider::rotarySliderOutlineColourId;
inline constexpr ByRow<WendraLook> wendraLooks { { buttonOffColourId, boxTextColourId, ringOutlineColourId },
                                                 { buttonOffOverColourId, boxTextColourId, ringOutlineColourId },
                                                 { boxActiveColourId, buttonOffInkColourId, buttonOnColourId },
                                                 { buttonOffColourId, buttonOffInkColourId, buttonOnColourId },
                                                 { buttonOffOverColourId, buttonOffInkColourId, buttonOnColourId },
                                                 { boxActiveColourId, boxTextColourId, ringOutlineColourId } };

/** The row that `paintButton` of `button` paints. A click on a radio button that is on leaves it
    on, so neither its press nor the framework's flash after a click previews anything: it keeps its
    hovered on look. */
inline Row rowOf (const juce::Button& button, bool highlighted, bool down)
{
    const bool on = button.getToggleState();
    if (down && on && button.getRadioGroupId() != 0)
        return Row::onOver;

    return rowOf (on, highlighted, down);
}

/** The look-and-feel's colour for a program colour id (or a framework id) of the button. */
juce::Colour colourOf (const juce::Component& control, int colourId);

/** Draws the picture's alpha as a stencil in `ink`, scaled to fit `area` with its aspect kept and
    centred in it. */
void drawStencil (juce::Graphics& g, const juce::Image& picture, juce::Rectangle<int> area, juce::Colour ink);

/** The ring of the Wendra buttons, on the middle of its line: the line half the radius of the
    largest circle centred in `area` but at most 3 pixels. An area without height draws nothing. */
void drawWendraRing (juce::Graphics& g, juce::Rectangle<int> area, juce::Colour colour);
} // namespace ButtonLooks
