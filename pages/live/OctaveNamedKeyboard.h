#pragma once

#include <juce_audio_utils/juce_audio_utils.h>

/** A horizontal keyboard whose octave names ("C3") are drawn in the heavy text face at their full
    width: the framework draws them in the light face squeezed to four fifths, whose hairline
    strokes at a key's few pixels come out paler than their ink in most of their pixels, and on a
    strip of white keys the names are the only orientation. */
class OctaveNamedKeyboard final : public juce::MidiKeyboardComponent
{
public:
    using juce::MidiKeyboardComponent::MidiKeyboardComponent;

    void drawWhiteNote (int midiNoteNumber, juce::Graphics& g, juce::Rectangle<float> area, bool isDown, bool isOver,
                        juce::Colour lineColour, juce::Colour textColour) override;

    /** None: the name goes on in `drawWhiteNote`, over the key the framework draws. */
    juce::String getWhiteNoteText (int midiNoteNumber) override;

    /** The name of a white key, as the framework gives it. */
    juce::String nameOf (int midiNoteNumber);
};
