/*
 * Hands the frame's model id to the twin-page factory, with the four concrete page classes to
 * choose from, and returns the page as its common base, owned by the caller.
 */
#include "pages/filter/ZelkaDravikFilterPage.h"

#include "frames/ZelkaDravikFrames.h"
#include "pages/filter/GraphTreeFilterPages.h"
#include "pages/filter/ZelkaFilterSection.h"

std::unique_ptr<ZelkaDravikFilterPage> ZelkaDravikFilterPage::create (ZelkaDravikFrame& frame, int deviceIndex,
                                                                      juce::ValueTree tree)
{
    return createTwinPage<ZelkaDravikFilterPage, ZelkaFilterSection, DravikFilterSection, Dravik5SFilterSection,
                          Zelka5SFilterSection> (frame.getFrameModel().modelId, frame, deviceIndex, std::move (tree));
}
