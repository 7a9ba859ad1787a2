#include "pages/effects/ZelkaDravikFxPage.h"

#include "pages/effects/ZelkaDravikFxSections.h"

std::unique_ptr<ZelkaDravikFxPage> ZelkaDravikFxPage::create (ZelkaDravikFrame& frame, int deviceIndex, int modelId,
                                                              juce::ValueTree tree)
{
    switch (modelId)
    {
        case 24:
            return std::make_unique<ZelkaFxSection> (frame, deviceIndex, std::move (tree));
        case 25:
            return std::make_unique<DravikFxSection> (frame, deviceIndex, std::move (tree));
        case 26:
            return std::make_unique<Dravik5SFxSection> (frame, deviceIndex);
        case 27:
            return std::make_unique<Zelka5SFxSection> (frame, deviceIndex);
        default:
            break;
    }

    jassertfalse;
    return nullptr;
}
