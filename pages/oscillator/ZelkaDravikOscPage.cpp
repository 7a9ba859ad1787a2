/*
 * Builds the oscillator page that fits the frame's model id, by handing createTwinPage the four
 * possible page classes together with the frame, the device index and the tree.
 */
#include "pages/oscillator/ZelkaDravikOscPage.h"

#include "frames/ZelkaDravikFrames.h"
#include "pages/oscillator/DravikOscPages.h"
#include "pages/oscillator/ZelkaOscPages.h"

std::unique_ptr<ZelkaDravikOscPage> ZelkaDravikOscPage::create (ZelkaDravikFrame& frame, int deviceIndex,
                                                                juce::ValueTree tree)
{
    return createTwinPage<ZelkaDravikOscPage, ZelkaOscSection, DravikOscSection, Dravik5SOscSection,
                          Zelka5SOscSection> (frame.getFrameModel().modelId, frame, deviceIndex, std::move (tree));
}
