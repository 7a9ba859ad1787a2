#pragma once

// Painting the editors' buttons in a chosen state under the colour-id probe, and reading back which
// colour ids they used.

#include "support/gui/ColourIdProbe.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

/** One state as `paintButton` receives it, with the toggle state. */
struct ButtonState
{
    bool on, highlighted, down;
};

inline juce::String describe (const ButtonState& state)
{
    return juce::String (state.on ? "on" : "off") + (state.down ? ", down" : "") + (state.highlighted ? ", over" : "");
}

/** The states a row of a look table covers: a row marked `eitherHighlight` stands for both. */
inline std::vector<ButtonState> statesOf (bool on, bool down, bool highlighted, bool eitherHighlight = false)
{
    if (eitherHighlight)
        return { { on, false, down }, { on, true, down } };

    return { { on, highlighted, down } };
}

/** Paints the button (only itself, not its children) as `paintButton` does for the state. */
template <typename Control>
juce::Image paintedIn (Control& button, const ButtonState& state)
{
    button.setToggleState (state.on, juce::dontSendNotification);
    juce::Image canvas (juce::Image::ARGB, button.getWidth(), button.getHeight(), true);
    juce::Graphics g (canvas);
    button.paintButton (g, state.highlighted, state.down);
    return canvas;
}

/** The program colour id (or probed framework id) painted at a point; 0 for another colour. */
inline int idAt (const juce::Image& picture, int x, int y) { return ColourIdProbe::idOf (picture.getPixelAt (x, y)); }

/** The colour id of a label's text. */
inline int textIdOf (const juce::Label& label)
{
    return ColourIdProbe::idOf (label.findColour (juce::Label::textColourId));
}

/** How many pixels of the picture have exactly this colour. */
inline int pixelsIn (const juce::Image& picture, juce::Colour colour)
{
    int count = 0;

    for (int y = 0; y < picture.getHeight(); ++y)
        for (int x = 0; x < picture.getWidth(); ++x)
            count += picture.getPixelAt (x, y) == colour ? 1 : 0;

    return count;
}

/** An opaque square picture, so a stencil shows as a block of its ink. */
inline juce::Image solidPicture (int side = 16)
{
    juce::Image picture (juce::Image::ARGB, side, side, true);
    picture.clear (picture.getBounds(), juce::Colours::white);
    return picture;
}

/** Holds the probe on a control for the control's life. */
template <typename Control>
struct Probed
{
    template <typename... Arguments>
    explicit Probed (int width, int height, Arguments&&... arguments)
        : control (std::forward<Arguments> (arguments)...)
    {
        control.setLookAndFeel (&probe);
        control.setSize (width, height);
    }

    ~Probed() { control.setLookAndFeel (nullptr); }

    Control* operator->() { return &control; }
    Control& operator*() { return control; }

    ColourIdProbe probe;
    Control control;
};
