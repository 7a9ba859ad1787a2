#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

/** The layout checker's rule on boxes that hang out of their card: a panel that lays a ground
    around a card it paints smaller than itself (a dialog's rounded card on the dark tab) holds
    what belongs to it inside that card. A box it paints apart from the card with a child in it (an
    error bar under the card), or a child box of one colour reaching past the card's edge (a grey
    message block over a matrix and the empty rows under it), reads as hanging off the card; the
    parent's bounds, which take the whole ground, do not show it. The card is the largest region
    off the ground; cells a grid's thin lines part, and like cards in a row, are a layout of their
    own, not boxes hanging off. */
namespace HangingBox
{
/** A box outside the card, and the card, in the parent's coordinates; `holding` is the child the
    box is or holds. */
struct Hanging
{
    juce::Rectangle<int> box, card;
    juce::Component* holding = nullptr;
};

/** Every box of `parent` that hangs out of the card it paints; none when it paints no card (no
    ground of one opaque colour at its corners, or nothing on that ground). */
std::vector<Hanging> of (juce::Component& parent);
} // namespace HangingBox
