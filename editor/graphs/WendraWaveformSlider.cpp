/*
 * Builds the 128 picture names of one kind at construction, so showing a value is only a lookup.
 */
#include "editor/graphs/WendraWaveformSlider.h"

namespace
{
juce::StringArray pictureNamesOfKind (int kind)
{
    const auto prefix = kind == 0 ? "wf1" : (kind == 1 ? "wf2" : "lwf");
    juce::StringArray names;

    for (int i = 0; i < 128; ++i)
        names.add (prefix + juce::String (i) + "_png");

    return names;
}
} // namespace

WendraWaveformSlider::WendraWaveformSlider (int kind)
    : PictureWaveformSlider (kind == 2 ? lfoLayout : standardLayout, juce::RectanglePlacement::centred)
    , pictureKind (kind)
    , pictureNames (pictureNamesOfKind (kind))
{
}

// Kind 1 at value 5 gives "wf25_png"; an index outside the list gives an empty string.
juce::String WendraWaveformSlider::pictureName() const { return pictureNames[(int) getValue()]; }
