// The firmware notices of the Wendra and Tovin synthesizer 2.0 frames: when each frame waits for an
// update, that a popup says why (once per pair of versions), and that the settings page hears of
// every notice.

#include "support/gui/TovinWendraFrameRig.h"

#include "app/popups/QVT_Info_Popup.h"
#include "core/trees/QVT_Tree_Ids.h"
#include "support/gui/Pictures.h"

using namespace TovinWendraFrameRig;

namespace
{
/** The frame in a window with a popup overlay, as the editor window holds it. */
struct Window
{
    explicit Window (TovinWendraFrame& frame)
    {
        area.setSize (720, 405);
        area.addAndMakeVisible (frame);
        frame.setBounds (area.getLocalBounds());
        area.addChildComponent (overlay);
        overlay.setBounds (area.getLocalBounds());
    }

    juce::String lastMessage() const
    {
        auto* popup = dynamic_cast<QVT_Info_Popup*> (overlay.getPopup (overlay.getNumPopups() - 1));
        return popup != nullptr ? popup->getMessageLabel().getText() : juce::String();
    }

    juce::Component area;
    QVT_Popup_Manager overlay;
};

struct NoticeCase
{
    juce::String current, latest;
    bool newer;
    bool enabledAfter;
    bool popupOpens;
};

template <typename RigType>
void checkNotices (RigType& rig, const std::vector<NoticeCase>& notices)
{
    auto& frame = *rig.frame;
    Window window (frame);
    auto& panel = frame.template get<TovinWendraSettingsPage> (Control::settingsPage).getFirmwarePanel();

    for (const auto& notice : notices)
    {
        const auto popupsBefore = window.overlay.getNumPopups();
        panel.setCurrentVersion ("none yet");

        frame.showFirmwareNotice (notice.current, notice.latest, notice.newer);

        const auto pair = notice.current + " / " + notice.latest;
        EXPECT_EQ (frame.isEnabled(), notice.enabledAfter) << pair;
        EXPECT_EQ (window.overlay.getNumPopups() - popupsBefore, notice.popupOpens ? 1 : 0) << pair;
        // The settings page heard the notice: the current version, marked when the latest is newer.
        EXPECT_EQ (panel.getCurrentVersion(), notice.current) << pair;
        EXPECT_EQ (panel.getVersionLabel().getText(), "v" + notice.current + (notice.newer ? " (NEWER AVAILABLE)" : ""))
            << pair;
    }
}
} // namespace

TEST (WendraFrame, IsDisabledWhileItsFirmwareIsOlderThanTheLatestComparedPartByPart)
{
    WendraRig rig;
    checkNotices (rig, {
                           { "1.9", "1.10", true, false, true },
                           { "1.9", "1.10", true, false, false }, // the same pair: no second popup
                           { "1.9", "1.11", true, false, true },
                           { "1.10", "1.9", false, true, false },
                           { "1.9", "1.10", true, false, false },
                           { "2.0", "2.0", false, true, false },
                       });

    Window window (*rig.frame);
    rig.frame->showFirmwareNotice ("1.2", "1.10", true);
    EXPECT_TRUE (window.lastMessage().startsWith ("You must update Wendra to v1.10 in order to take advantage of all "
                                                  "new features of VAZIRura"));
    writeContactSheet ("wendra_firmware_notice", { { "Wendra firmware notice", snapshotOf (window.area) } });
}

TEST (TovinSynth2Frame, IsDisabledOnlyWhileItsFirmwareIsOnePointZero)
{
    TovinSynth2Rig rig;
    checkNotices (rig, {
                           { "1.0", "1.3", true, false, true },
                           { "1.00", "1.3", true, true, false },
                           { "1.3", "1.3", false, true, false },
                           { "1.0", "1.0", false, false, true },
                       });

    Window window (*rig.frame);
    rig.frame->showFirmwareNotice ("1.0", "1.4", true);
    EXPECT_EQ (window.lastMessage(), "Please update TOVIN synth 2.0 to v1.4 before continuing.");
}

TEST (TovinWendraFrames, TheDevicesDiscoveryNodeTellsTheFrame)
{
    WendraRig rig;
    auto& panel = rig.frame->get<TovinWendraSettingsPage> (Control::settingsPage).getFirmwarePanel();
    auto discovery = rig.states.device->getState().getOrCreateChildWithName (QVT_Tree_Ids::discovery, nullptr);
    discovery.setProperty (QVT_Tree_Ids::latestVersion, "-", nullptr);
    discovery.setProperty (QVT_Tree_Ids::version, "1.9", nullptr);
    EXPECT_EQ (panel.getVersionLabel().getText(), "1.9"); // the tree's version as it stands

    discovery.setProperty (QVT_Tree_Ids::latestVersion, "1.10", nullptr);
    EXPECT_EQ (panel.getVersionLabel().getText(), "v1.9 (NEWER AVAILABLE)");
    EXPECT_EQ (panel.getUpdateButton().getButtonText(), "UPDATE TO VERSION 1.10");
    EXPECT_FALSE (rig.frame->isEnabled());

    discovery.setProperty (QVT_Tree_Ids::version, "1.10", nullptr);
    EXPECT_TRUE (rig.frame->isEnabled());
    EXPECT_EQ (panel.getVersionLabel().getText(), "v1.10");

    // Outside an editor window the notice's popup closes unseen on the next turn of the loop.
    pumpPendingMessages();
}
