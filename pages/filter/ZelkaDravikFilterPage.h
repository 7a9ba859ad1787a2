#pragma once

#include "pages/ZelkaDravikPage.h"

/** The filter page of a Zelka or Dravik editor, as its frame holds it: the model's twin
    (`ZelkaFilterSection`, `Zelka5SFilterSection`, `DravikFilterSection`, `Dravik5SFilterSection`). */
class ZelkaDravikFilterPage : public ZelkaDravikPage
{
public:
    /** The page of the frame's model; `tree` is the device tree (the 8-voice pages follow its
        firmware version). */
    static std::unique_ptr<ZelkaDravikFilterPage> create (ZelkaDravikFrame& frame, int deviceIndex,
                                                          juce::ValueTree tree);

protected:
    ZelkaDravikFilterPage (ZelkaDravikFrame& frame, int deviceIndex, juce::ValueTree tree)
        : ZelkaDravikPage (frame, deviceIndex, std::move (tree), "Filter")
    {
    }
};
