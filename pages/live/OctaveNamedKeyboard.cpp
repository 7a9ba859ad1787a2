/*
 * Draws the key through the base class, whose own text is suppressed by an empty
 * `getWhiteNoteText`, then writes the note name over it. Keys without a name get no text.
 */
#include "pages/live/OctaveNamedKeyboard.h"

void OctaveNamedKeyboard::drawWhiteNote (int midiNoteNumber, juce::Graphics& g, juce::Rectangle<float> area,
                                         bool isDown, bool isOver, juce::Colour lineColour, juce::Colour textColour)
{
    juce::MidiKeyboardComponent::drawWhiteNote (midiNoteNumber, g, area, isDown, isOver, lineColour, textColour);

    const auto name = nameOf (midiNoteNumber);
    if (name.isEmpty())
        return;
    g.setColour (textColour);
    g.setFont (juce::Font (juce::jmin (12.0f, getKeyWidth() * 0.9f), juce::Font::bold));
    g.drawText (name, area.withTrimmedLeft (1.0f).withTrimmedBottom (2.0f), juce::Justification::centredBottom, false);
}

juce::String OctaveNamedKeyboard::getWhiteNoteText (int) { return {}; }

juce::String OctaveNamedKeyboard::nameOf (int midiNoteNumber)
{
    // The qualified call skips the override above, which would return an empty string.
    return juce::MidiKeyboardComponent::getWhiteNoteText (midiNoteNumber);
}
