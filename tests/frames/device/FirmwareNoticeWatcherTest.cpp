/*
 * Checks when FirmwareNoticeWatcher reports a device's firmware versions and whether it calls the
 * latest one newer. A small device tree with a discovery child stands in for the instrument, and
 * the watcher's callback writes each notice into a list. Versions set before watching test the
 * notice given at the start; properties changed afterwards test the listening.
 */
#include "frames/device/FirmwareNoticeWatcher.h"

#include "core/trees/QVT_Tree_Ids.h"

#include <gtest/gtest.h>

namespace
{
struct ShownNotice
{
    juce::String current, latest;
    bool newer;
};

// The callback keeps a pointer to this object, so it must outlive its watcher and stay where it
// is; the tests declare it first.
struct WatchedDevice
{
    juce::ValueTree tree { "Zelka8" };
    juce::ValueTree discovery { QVT_Tree_Ids::discovery };
    std::vector<ShownNotice> notices;

    // ValueTree copies share their data, so a property set through discovery also reaches the tree
    // given to the watcher.
    WatchedDevice() { tree.appendChild (discovery, nullptr); }

    void setVersions (const juce::String& current, const juce::String& latest)
    {
        discovery.setProperty (QVT_Tree_Ids::version, current, nullptr);
        discovery.setProperty (QVT_Tree_Ids::latestVersion, latest, nullptr);
    }

    std::unique_ptr<FirmwareNoticeWatcher> watch()
    {
        return std::make_unique<FirmwareNoticeWatcher> (tree,
                                                        [this] (auto& current, auto& latest, bool newer) {
                                                            notices.push_back ({ current, latest, newer });
                                                        });
    }
};
} // namespace

TEST (FirmwareNoticeWatcher, TellsBothVersionsAndWhetherTheLatestIsNewer)
{
    struct Case
    {
        const char* current;
        const char* latest;
        bool noticed, newer;
    };

    // Version parts compare as numbers: 2.10 is newer than 2.9, though as text it would sort
    // before it. Equal versions still give a notice, while "-" or an empty version on either side
    // gives none.
    for (auto c :
         { Case { "2.9", "2.10", true, true }, Case { "2.10", "2.9", true, false }, Case { "3.0", "3.0", true, false },
           Case { "-", "3.0", false, false }, Case { "3.0", "-", false, false }, Case { "", "3.0", false, false } })
    {
        SCOPED_TRACE (juce::String (c.current) + " / " + c.latest);
        WatchedDevice device;
        device.setVersions (c.current, c.latest);
        const auto watcher = device.watch();

        // Nothing changes after watch(), so this notice comes from creating the watcher. The test
        // stops on a wrong count before reading the first entry.
        ASSERT_EQ (device.notices.size(), c.noticed ? 1u : 0u);
        if (c.noticed)
        {
            EXPECT_EQ (device.notices[0].current, c.current);
            EXPECT_EQ (device.notices[0].latest, c.latest);
            EXPECT_EQ (device.notices[0].newer, c.newer);
        }
    }
}

TEST (FirmwareNoticeWatcher, HearsEachChangeOnceAndStopsWithItsEnd)
{
    WatchedDevice device;
    device.setVersions ("2.9", "-");
    auto watcher = device.watch();
    EXPECT_TRUE (device.notices.empty());

    device.discovery.setProperty (QVT_Tree_Ids::latestVersion, "2.10", nullptr); // the check succeeded
    device.discovery.setProperty (QVT_Tree_Ids::version, "2.10", nullptr);       // the update ran
    device.discovery.setProperty (QVT_Tree_Ids::state, "Running", nullptr);      // not a version

    // With 2.9 installed, 2.10 arriving is newer; once 2.10 is installed the two are equal, so the
    // second notice says not newer.
    ASSERT_EQ (device.notices.size(), 2u);
    EXPECT_TRUE (device.notices[0].newer);
    EXPECT_FALSE (device.notices[1].newer);

    watcher.reset();
    device.discovery.setProperty (QVT_Tree_Ids::latestVersion, "2.11", nullptr);
    EXPECT_EQ (device.notices.size(), 2u);
}
