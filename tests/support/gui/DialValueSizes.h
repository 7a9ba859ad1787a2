#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

/** The layout checker's rule on the values dials show in their rings: the dials of one ring size
    on a page read as one kind of control only when their values show at one height, whatever card
    or row holds them ("1/8" beside "0", "4BAR" above "0"). Rings a pixel apart, one after another,
    are one size. A value narrowed to fit its ring keeps
    its height and passes; one shrunk in height does not. */
class DialValueSizes
{
public:
    explicit DialValueSizes (juce::Component& root);

    /** Notes the text that `painter` draws at `textHeight` pixels, when its dial (its parent)
        keeps a space in its ring for it. */
    void note (juce::Component& painter, float textHeight);

    /** Two values in rings of one size drawn at heights more than half a pixel apart: the
        smallest and the largest of that size, whose smallest ring is `ring` pixels. */
    struct Mismatch
    {
        juce::Component *smaller, *larger;
        float smallest, largest, ring;
    };

    /** One mismatch for each ring size whose values show at several heights. */
    std::vector<Mismatch> mismatches() const;

private:
    struct Value
    {
        juce::Component* painter;
        float textHeight, ring;
    };

    juce::Component& root;
    std::vector<Value> values;
};
