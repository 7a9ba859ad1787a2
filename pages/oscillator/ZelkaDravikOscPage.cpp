#include "pages/oscillator/ZelkaDravikOscPage.h"

#include "frames/ZelkaDravikFrames.h"
#include "pages/oscillator/DravikOscPages.h"
#include "pages/oscillator/ZelkaOscPages.h"

std::unique_ptr<ZelkaDravikOscPage> ZelkaDravikOscPage::create (ZelkaDravikFrame& frame, int deviceIndex,
                                                                juce::ValueTree tree)
{
    switch (frame.getFrameModel().modelId)
    {
        case 25:
            return std::make_unique<DravikOscSection> (frame, deviceIndex, std::move (tree));
        case 26:
            return std::make_unique<Dravik5SOscSection> (frame, deviceIndex);
        case 27:
            return std::make_unique<Zelka5SOscSection> (frame, deviceIndex);
        default:
            return std::make_unique<ZelkaOscSection> (frame, deviceIndex, std::move (tree));
    }
}
