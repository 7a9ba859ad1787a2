#pragma once

#include "editor/framework/UiSection.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <utility>

class ZelkaDravikFrame;

/** The twin of a page kind for `modelId`: the Dravik 8's (25), the Dravik 5S's (26), the Zelka
    5S's (27), or for any other id the Zelka 8's; each built from the same arguments. */
template <typename Page, typename Zelka8, typename Dravik8, typename Dravik5S, typename Zelka5S, typename... Args>
std::unique_ptr<Page> createTwinPage (int modelId, Args&&... args)
{
    switch (modelId)
    {
        case 25:
            return std::make_unique<Dravik8> (std::forward<Args> (args)...);
        case 26:
            return std::make_unique<Dravik5S> (std::forward<Args> (args)...);
        case 27:
            return std::make_unique<Zelka5S> (std::forward<Args> (args)...);
        default:
            return std::make_unique<Zelka8> (std::forward<Args> (args)...);
    }
}

/** What every page of a Zelka or Dravik editor has: its frame, through which it sends, the
    device's index, and (for the pages that read it) the device tree. Until a page kind fills in
    its controls it shows its caption on a panel and takes the instrument's messages without
    showing them. */
class ZelkaDravikPage : public juce::Component, public UiSection
{
public:
    /** `tree` is invalid for the pages that do not read the device tree. */
    ZelkaDravikPage (ZelkaDravikFrame& frame, int deviceIndex, juce::ValueTree tree, const juce::String& caption);

    void setUiVal (const juce::MidiMessage&, int) override {}
    void paint (juce::Graphics& g) override;

    ZelkaDravikFrame& getFrame() const { return owningFrame; }
    int getDeviceIndex() const { return instrumentIndex; }
    const juce::ValueTree& getDeviceTree() const { return deviceTree; }

private:
    ZelkaDravikFrame& owningFrame;
    const int instrumentIndex;
    juce::ValueTree deviceTree;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZelkaDravikPage)
};

/** A page the frame shows in several small-layout views, one tab each. */
class ZelkaDravikViewedPage : public ZelkaDravikPage
{
public:
    using ZelkaDravikPage::ZelkaDravikPage;

    /** Written by the frame before it lays the page out and shows it. */
    void setSmallView (int view) { smallView = view; }
    int getSmallView() const { return smallView; }

private:
    int smallView = 0;
};
