#pragma once

#include "rhythm/TovinRhythmChannelSection.h"

#include <functional>
#include <memory>

/** The rhythm machine's kit mixer: it holds the eight sound pages in track order. */
class TovinRhythmMixerSection : public juce::Component
{
public:
    static constexpr int trackCount = 8;

    using PageMaker =
        std::function<std::unique_ptr<TovinRhythmChannelSection> (TovinRhythmMixerSection&, TovinRhythmSection&, int track)>;

    /** Builds the pages with `makePage`, track 0 first; by default plain sound pages. */
    explicit TovinRhythmMixerSection (TovinRhythmSection& frame, const PageMaker& makePage = {});

    TovinRhythmChannelSection& getChannelPage (int track) const { return *pages.getUnchecked (track); }

    /** The ALL toggle: the flag on every page. */
    void setAllInstruments (bool on);

private:
    juce::OwnedArray<TovinRhythmChannelSection> pages;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TovinRhythmMixerSection)
};
