#pragma once

#include "pages/ZelkaDravikPage.h"

/** The oscillator page of a Zelka or Dravik editor, as its frame holds it: the model's twin
    (`ZelkaOscSection`, `Zelka5SOscSection`, `DravikOscSection`, `Dravik5SOscSection`). */
class ZelkaDravikOscPage : public ZelkaDravikPage
{
public:
    /** The page of the frame's model; `tree` is the device tree (the 8-voice pages follow its
        firmware version). */
    static std::unique_ptr<ZelkaDravikOscPage> create (ZelkaDravikFrame& frame, int deviceIndex, juce::ValueTree tree);

protected:
    ZelkaDravikOscPage (ZelkaDravikFrame& frame, int deviceIndex, juce::ValueTree tree)
        : ZelkaDravikPage (frame, deviceIndex, std::move (tree), "Oscillators")
    {
    }
};
