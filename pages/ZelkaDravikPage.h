#pragma once

#include "editor/framework/UiSection.h"
#include "editor/layout/SmallestText.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <type_traits>
#include <utility>

class ZelkaDravikFrame;

/** One twin of a page kind: a twin that reads the device tree gets it, one that does not is
    built from the frame and the device's index alone. */
template <typename Twin>
std::unique_ptr<Twin> makeTwinPage (ZelkaDravikFrame& frame, int deviceIndex, juce::ValueTree tree)
{
    if constexpr (std::is_constructible_v<Twin, ZelkaDravikFrame&, int, juce::ValueTree>)
        return std::make_unique<Twin> (frame, deviceIndex, std::move (tree));
    else
        return std::make_unique<Twin> (frame, deviceIndex);
}

/** The twin of a page kind for `modelId`: the Dravik 8's (25), the Dravik 5S's (26), the Zelka
    5S's (27), or for any other id the Zelka 8's. */
template <typename Page, typename Zelka8, typename Dravik8, typename Dravik5S, typename Zelka5S>
std::unique_ptr<Page> createTwinPage (int modelId, ZelkaDravikFrame& frame, int deviceIndex, juce::ValueTree tree = {})
{
    switch (modelId)
    {
        case 25:
            return makeTwinPage<Dravik8> (frame, deviceIndex, std::move (tree));
        case 26:
            return makeTwinPage<Dravik5S> (frame, deviceIndex, std::move (tree));
        case 27:
            return makeTwinPage<Zelka5S> (frame, deviceIndex, std::move (tree));
        default:
            return makeTwinPage<Zelka8> (frame, deviceIndex, std::move (tree));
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

    /** The smallest text of the small layout, which a phone shows unscaled: the frame's font, the
        pages' titles and captions and the tab strip's captions never go below it. */
    static constexpr float smallestSmallText = smallestTextHeight;
    /** `share` of a small-layout label's height, but never under `smallestSmallText`. */
    static float smallTextHeight (const juce::Component& label, float share);

    ZelkaDravikFrame& getFrame() const { return owningFrame; }
    int getDeviceIndex() const { return instrumentIndex; }
    const juce::ValueTree& getDeviceTree() const { return deviceTree; }

protected:
    /** The small title in a page's corner: left-aligned, read-only, clear of the mouse, with no
        background or outline. */
    static void styleTitle (juce::Label& title, const juce::String& text);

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
