#include "rhythm/TovinRhythmMixerSection.h"

TovinRhythmMixerSection::TovinRhythmMixerSection (TovinRhythmSection& frame, const PageMaker& makePage)
{
    for (int track = 0; track < trackCount; ++track)
    {
        auto page = makePage ? makePage (*this, frame, track)
                             : std::make_unique<TovinRhythmChannelSection> (*this, frame, track);
        addChildComponent (page.get());
        pages.add (page.release());
    }
}

void TovinRhythmMixerSection::setAllInstruments (bool on)
{
    for (auto* page : pages)
        page->setAllInstruments (on);
}
