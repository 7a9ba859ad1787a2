#pragma once

#include "editor/controls/TovinViewport.h"

/** The on-screen keyboard of the Wendra and Tovin synthesizer 2.0 live pages: all 128 notes in a
    viewport that scrolls sideways, in the families' colours. The owning page listens to `state`. */
class LiveKeyboard
{
public:
    /** Adds the viewport, showing the keyboard, to `page`. */
    explicit LiveKeyboard (juce::Component& page);

    /** Fits `whiteKeys` keys into `area` (whole-pixel keys on request). The first layout starts at
        note 48; later ones keep the first visible key. */
    void place (juce::Rectangle<int> area, int whiteKeys, bool wholePixelKeys, int scrollBarThickness);
    void setVisible (bool visible);

    juce::MidiKeyboardState state;
    juce::MidiKeyboardComponent keyboard { state, juce::MidiKeyboardComponent::horizontalKeyboard };
    TovinViewport viewport;

private:
    bool firstLayout = true;
};
