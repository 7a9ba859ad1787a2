/*
 * Reads both versions from the device tree's discovery child and passes them to the callback with
 * a newer flag, once at construction and again after each change of either one.
 */
#include "frames/device/FirmwareNoticeWatcher.h"

#include "core/shared/QVT_Text_Helpers.h"
#include "core/trees/QVT_Tree_Ids.h"

FirmwareNoticeWatcher::FirmwareNoticeWatcher (juce::ValueTree tree, Notice onNotice)
    : deviceTree (std::move (tree))
    , notice (std::move (onNotice))
{
    // Listening on the device tree rather than its Discovery child also hears a Discovery node
    // that arrives later.
    deviceTree.addListener (this);
    // The callback can run inside this constructor, so whatever it uses must already exist.
    noticeIfBothKnown();
}

FirmwareNoticeWatcher::~FirmwareNoticeWatcher() { deviceTree.removeListener (this); }

void FirmwareNoticeWatcher::valueTreePropertyChanged (juce::ValueTree& node, const juce::Identifier& property)
{
    // A ValueTree listener hears the whole subtree, so the parent test leaves out discovery nodes
    // deeper down.
    if (node.hasType (QVT_Tree_Ids::discovery) && node.getParent() == deviceTree &&
        (property == QVT_Tree_Ids::version || property == QVT_Tree_Ids::latestVersion))
        noticeIfBothKnown();
}

void FirmwareNoticeWatcher::noticeIfBothKnown() const
{
    const auto discovery = deviceTree.getChildWithName (QVT_Tree_Ids::discovery);
    const auto current = discovery[QVT_Tree_Ids::version].toString();
    const auto latest = discovery[QVT_Tree_Ids::latestVersion].toString();

    if (QVT_Shared::isKnownVersion (current) && QVT_Shared::isKnownVersion (latest))
        notice (current, latest, QVT_Shared::compareVersionStrings (latest, current) == 1);
}
