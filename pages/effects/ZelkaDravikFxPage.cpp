/*
 * Chooses the page class for a model and passes completed NRPNs on to that page.
 */
#include "pages/effects/ZelkaDravikFxPage.h"

#include "pages/effects/ZelkaDravikFxSections.h"

// The caller owns the page. Only the two 8-voice pages take the tree; for the 5S models it is
// dropped.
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

    // An unknown model stops a debug build here and otherwise yields null.
    jassertfalse;
    return nullptr;
}

bool ZelkaDravikFxPage::takeNrpnPart (const juce::MidiMessage& controller)
{
    juce::MidiRPNMessage parameter;
    if (!nrpnDetector.parseControllerMessage (controller.getChannel(), controller.getControllerNumber(),
                                              controller.getControllerValue(), parameter))
        return false;

    // A completed registered parameter (RPN) is consumed as well, but not handed on. The detector
    // keeps state between calls, so controllers must arrive in their original order.
    if (parameter.isNRPN)
        handleNrpn (parameter);
    return true;
}
