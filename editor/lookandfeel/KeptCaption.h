#pragma once

#include "editor/lookandfeel/CaptionLines.h"

#include <optional>

/** A component's caption laid out once and kept with the component, laid out again only when what
    it is laid out from changes (its text, area, font, justification, lines or squeeze). A caption
    repaints far more often than it changes: a label under a knob with every value of the knob, a
    button with every hover. */
class KeptCaption final : public juce::ReferenceCountedObject
{
public:
    /** What a caption is laid out from, as `CaptionLines::layOut` takes it. */
    struct Source
    {
        juce::String text;
        juce::Rectangle<int> area;
        juce::Font font;
        juce::Justification justification;
        int maxLines;
        float squeeze;

        bool operator== (const Source& other) const;
    };

    /** The caption kept for `owner`, made at the first call and held in its properties, so it
        lives and goes with the component. */
    static KeptCaption& of (juce::Component& owner);

    /** Draws the caption in the current colour, laid out anew only when `source` differs from the
        last one. */
    void draw (juce::Graphics& g, Source source);

private:
    std::optional<Source> laidOutFrom;
    std::vector<CaptionLines::PlacedLine> lines;
};
