#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <map>

/** The embedded pictures the wave knobs show, each decoded once and kept only at the sizes it is
    drawn, as the single-channel mask the knobs fill in their text colour. One store serves every
    knob of every instrument: a picture is decoded the first time any knob draws it at a new size,
    and the full-size decode is dropped at once. Message thread. */
class FittedPictures
{
public:
    struct Fitted
    {
        /** The picture at the size it is drawn; invalid when there is no such picture. */
        juce::Image mask;
        /** Where it goes in the area. */
        juce::Rectangle<int> bounds;
    };

    /** The picture of that resource name fitted into `area` by `placement`. */
    static Fitted fit (const juce::String& name, juce::Rectangle<int> area, juce::RectanglePlacement placement);

    /** How many picture sizes the store holds, for the tests that check it is shared. */
    static size_t storedCount();

private:
    struct Key
    {
        juce::String name;
        int width, height;
        bool operator<(const Key& other) const
        {
            return std::tie (name, width, height) < std::tie (other.name, other.width, other.height);
        }
    };

    static std::map<Key, juce::Image>& store();
    static std::map<juce::String, juce::Rectangle<int>>& originalSizes();
    static juce::Rectangle<int> originalSize (const juce::String& name);
};
