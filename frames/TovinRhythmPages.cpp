/*
 * Every choice of page goes through `get`: `show` compares each page with its result, and
 * `deliver` looks up the receiver of each routed message with it.
 */
#include "frames/TovinRhythmPages.h"

// `live` is handed the address of `pattern`, which the class declares first and which is therefore
// already built.
TovinRhythmPages::TovinRhythmPages (TovinRhythmSection& frame, int deviceNumber, juce::ValueTree deviceTree)
    : pattern (frame)
    , kit (frame)
    , anim (frame)
    , live (frame, &pattern)
    , manager (frame, deviceNumber)
    , global (frame)
    , setup (frame, deviceNumber, std::move (deviceTree))
{
}

TovinRhythmPage& TovinRhythmPages::get (Page page)
{
    switch (page)
    {
        case Page::global:
            return global;
        case Page::manager:
            return manager;
        case Page::kit:
            return kit;
        case Page::pattern:
            return pattern;
        case Page::anim:
            return anim;
        case Page::live:
            return live;
        case Page::setup:
            return setup;
    }
    // A value outside the enum stops a debug build here; a release build falls back to the pattern
    // page.
    jassertfalse;
    return pattern;
}

std::array<TovinRhythmPage*, TovinRhythmRouting::pageCount> TovinRhythmPages::inAddingOrder()
{
    return { &pattern, &kit, &anim, &live, &manager, &global, &setup };
}

void TovinRhythmPages::show (Page section)
{
    for (auto* page : inAddingOrder())
        page->setVisible (page == &get (section) || (section == Page::anim && page == &pattern));
    // Runs for whichever section is chosen, so leaving the animation page also clears the flag.
    pattern.setUnderAnimationPage (section == Page::anim);
}

void TovinRhythmPages::deliver (const TovinRhythmRouting::Deliveries& deliveries, const juce::MidiMessage& message,
                                int incomingSource)
{
    for (const auto& delivery : deliveries)
        get (delivery.page)
            .setUiVal (message,
                       delivery.heard == TovinRhythmRouting::Heard::asReceived ? incomingSource : delivery.heard);
}
