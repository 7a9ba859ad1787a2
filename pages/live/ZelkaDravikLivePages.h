#pragma once

#include "pages/ZelkaDravikPage.h"

/** The voice page (polyphony, glide, keyboard settings) of the four Zelka and Dravik editors. */
class ZelkaDravikKeyboardPage : public ZelkaDravikPage
{
public:
    ZelkaDravikKeyboardPage (ZelkaDravikFrame& frame, int deviceIndex, juce::ValueTree tree = {})
        : ZelkaDravikPage (frame, deviceIndex, std::move (tree), "Voice")
    {
    }
};

/** The live page with its on-screen keyboard and "Sustain" button. Small-layout views: 0 the
    keyboard ("Keyboard"), 1 the voice settings ("Voice"). */
class ZelkaDravikLivePage : public ZelkaDravikViewedPage
{
public:
    ZelkaDravikLivePage (ZelkaDravikFrame& frame, int deviceIndex, juce::ValueTree tree = {});

    juce::ToggleButton& getSustainButton() { return sustainButton; }

    void resized() override;

private:
    juce::ToggleButton sustainButton { "Sustain" };
};

using ZelkaKeyboardSection = ZelkaDravikKeyboardPage;
using DravikKeyboardSection = ZelkaDravikKeyboardPage;
using Dravik5SKeyboardSection = ZelkaDravikKeyboardPage;
using Zelka5SKeyboardSection = ZelkaDravikKeyboardPage;
using ZelkaLiveSection = ZelkaDravikLivePage;
using DravikLiveSection = ZelkaDravikLivePage;
using Dravik5SLiveSection = ZelkaDravikLivePage;
using Zelka5SLiveSection = ZelkaDravikLivePage;
