#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <functional>

/** Tells an editor frame which firmware its instrument runs and which is the latest, at
    construction and whenever either changes in the device tree's `Discovery` node, as long as
    both are known. The update checker writes "-" for a latest version it could not learn; an
    instrument not yet asked has no version at all: both count as unknown, and then the frame
    hears nothing. Message thread. */
class FirmwareNoticeWatcher : private juce::ValueTree::Listener
{
public:
    /** Current version, latest version, and whether the latest is newer than the current. */
    using Notice = std::function<void (const juce::String& current, const juce::String& latest, bool newer)>;

    FirmwareNoticeWatcher (juce::ValueTree deviceTree, Notice onNotice);
    ~FirmwareNoticeWatcher() override;

private:
    void valueTreePropertyChanged (juce::ValueTree& node, const juce::Identifier& property) override;
    void noticeIfBothKnown() const;

    juce::ValueTree deviceTree;
    Notice notice;

    JUCE_DECLARE_NON_COPYABLE (FirmwareNoticeWatcher)
};
