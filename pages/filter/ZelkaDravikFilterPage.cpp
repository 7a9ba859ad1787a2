#include "pages/filter/ZelkaDravikFilterPage.h"

#include "frames/ZelkaDravikFrames.h"
#include "pages/filter/GraphTreeFilterPages.h"
#include "pages/filter/ZelkaFilterSection.h"

std::unique_ptr<ZelkaDravikFilterPage> ZelkaDravikFilterPage::create (ZelkaDravikFrame& frame, int deviceIndex,
                                                                      juce::ValueTree tree)
{
    switch (frame.getFrameModel().modelId)
    {
        case 25:
            return std::make_unique<DravikFilterSection> (frame, deviceIndex, std::move (tree));
        case 26:
            return std::make_unique<Dravik5SFilterSection> (frame, deviceIndex);
        case 27:
            return std::make_unique<Zelka5SFilterSection> (frame, deviceIndex);
        default:
            return std::make_unique<ZelkaFilterSection> (frame, deviceIndex, std::move (tree));
    }
}
