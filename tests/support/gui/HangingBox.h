#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

/** The layout checker's rule on boxes that hang out of the card they belong to, measured on what
    a panel and its children paint, not on their bounds (a panel's bounds take its whole ground).

    A card is a region the panel paints off its ground (the colour of its corners, or its parent's
    where a corner is bare), with what it encloses filled nearly whole, and holding one of the
    panel's children whole: a dialog's rounded card, a matrix's bands. A painted bar that holds no
    child (a heading's underline) or a heading panel that holds only its title is a card only where
    something else lies on it whole, and a box never hangs off a card it mostly lies beside.

    A box hangs when
    - a child that fills its own area (a message block) lies mostly on the panel's cards and its
      painted area reaches past them by more than the rounding of proportional cells; a sheet over
      the whole painted layout is not past it;
    - a box the panel paints apart from the card, holding a child (an error bar), lies alone just
      below the card, within its width and smaller than half of it: a row of cells or a list of
      like boxes has neighbours, a heading stands above what it heads. */
namespace HangingBox
{
/** A box outside its card, and the card, in the parent's coordinates; `holding` is the child the
    box is or holds. */
struct Hanging
{
    juce::Rectangle<int> box, card;
    juce::Component* holding = nullptr;
};

/** Every box of `parent` that hangs out of a card it paints; none when it paints no card. */
std::vector<Hanging> of (juce::Component& parent);
} // namespace HangingBox
