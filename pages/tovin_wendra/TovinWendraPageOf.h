#pragma once

#include "pages/tovin_wendra/TovinWendraStandInPage.h"

/** A stand-in page of one model's frame: built, as the model's pages are, with its frame and the
    device number. The frame is the page's only road to the instrument. */
template <typename Frame, typename StandIn = TovinWendraStandInPage>
class TovinWendraPageOf : public StandIn
{
public:
    template <typename... More>
    TovinWendraPageOf (Frame& owner, const juce::String& title, int number, More&&... more)
        : StandIn (title, number, std::forward<More> (more)...)
        , frame (owner)
    {
    }

protected:
    Frame& frame;
};
