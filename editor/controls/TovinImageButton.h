#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** A picture-only button of the Tovin look: the picture as a stencil in the state's ink, in the
    middle 60 % of a framed square, in the colours set on the button, else its look-and-feel's.
    A push button unless the owner makes clicks toggle it. */
class TovinImageButton : public juce::Button
{
public:
    explicit TovinImageButton (const juce::Image& picture);

    void setImage (const juce::Image& newPicture);
    const juce::Image& getImage() const { return picture; }

    void paintButton (juce::Graphics&, bool isHighlighted, bool isDown) override;

private:
    juce::Image picture;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TovinImageButton)
};
