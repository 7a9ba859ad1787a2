#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <map>

/** What a page shows a musician, without reading a pixel: how many shown components (visible, with
    every parent up to the root, and of some size) carry each description (`LayoutCheck::describe`:
    class, name and own text). A list scrolled out of its viewport still counts: the musician
    reaches it. Two layouts of one page compare by what one leaves out of the other. */
class ShownParts
{
public:
    explicit ShownParts (juce::Component& root);

    /** Fails for each part `fuller` (the page at `fullerSize`) shows and this leaves out, as a line
        beginning with `where`; a line the layout checker awaits a mend for is printed instead. */
    void expectAllOf (const ShownParts& fuller, const juce::String& where, const juce::String& fullerSize) const;

private:
    void collect (juce::Component& parent);
    /** One line per description `fuller` shows more often than this does, with the number missing. */
    juce::StringArray missingOf (const ShownParts& fuller) const;

    std::map<juce::String, int> shown;
};
