// The settings pages' firmware panel: what the update button does in the standalone application
// and in a plug-in host, with the device's real update engine and the update server that refuses
// every test process, and the texts the panel shows for the frames' notices.

#include "ZelkaDravikSettingsRig.h"
#include "support/gui/TovinWendraFrameRig.h"

#include "app/popups/PopupTestSupport.h"
#include "app/popups/QVT_Info_Popup.h"
#include "pages/settings/TovinWendraSettingsPage.h"
#include "support/ScopedCreationHook.h"
#include "updates/engine/QVT_Updater.h"

#include <gtest/gtest.h>

namespace
{
/** Every write of the Updater's State, as its listeners read it afterwards (the engine answers
    "Primed" within the write, so the value read may already be its answer). */
struct StateWrites : juce::ValueTree::Listener
{
    // ValueTree listeners belong to the one handle object they were added to, so the handle is
    // kept as a member for as long as the recording lasts. If the device tree lacks this child,
    // the handle is invalid and nothing is recorded.
    explicit StateWrites (juce::ValueTree deviceTree)
        : updater (deviceTree.getChildWithName (QVT_Tree_Ids::updater))
    {
        updater.addListener (this);
    }
    ~StateWrites() override { updater.removeListener (this); }

    // A ValueTree calls this when a property's value really changes, so writing the text that is
    // already there adds no entry.
    void valueTreePropertyChanged (juce::ValueTree& node, const juce::Identifier& property) override
    {
        if (property == QVT_Tree_Ids::state)
            written.add (node[property].toString());
    }

    juce::ValueTree updater;
    juce::StringArray written;
};

struct Outcome
{
    // True once a change of State was recorded, whatever text it carried.
    bool primed;
    juce::String popupTitle, popupMessage; // empty: no popup
};

/** Clicks the panel's button with the frame in an editor window's stand-in. */
Outcome clickUpdate (juce::Component& frame, FirmwarePanel& panel, juce::ValueTree deviceTree, bool standalone)
{
    // The frame was built before this hook, so the chosen form governs the click and the messages
    // pumped after it, not the building of the frame.
    const ScopedCreationHook hook { standalone };
    popup_test::EditorStandIn window;
    window.page.addAndMakeVisible (frame);
    frame.setBounds (window.getLocalBounds());
    StateWrites writes (deviceTree);

    // triggerClick only posts the click, so the messages have to be pumped before the writes and
    // the popup can be read.
    panel.getUpdateButton().triggerClick();
    pumpPendingMessages();

    Outcome outcome { !writes.written.isEmpty(), {}, {} };
    // Looks at the popup with the highest index. If the cast yields null, both texts stay empty,
    // and the title checks in the test below fail.
    if (auto* popup = dynamic_cast<QVT_Info_Popup*> (window.overlay.getPopup (window.overlay.getNumPopups() - 1)))
    {
        outcome.popupTitle = popup->getTitleLabel().getText();
        outcome.popupMessage = popup->getMessageLabel().getText();
    }
    // The window does not own the frame, which the caller's rig keeps, so the frame is taken out
    // before the window goes.
    window.page.removeChildComponent (&frame);
    return outcome;
}
} // namespace

TEST (FirmwarePanel, TheUpdateButtonPrimesTheUpdaterAndShowsItsErrorOrIsRefusedInAPlugIn)
{
    const juce::String unreachable = QVT_Updater::unreachableServerText;
    const juce::String refusal = FirmwarePanel::refusalMessage;

    for (const auto standalone : { true, false })
    {
        SCOPED_TRACE (standalone ? "standalone" : "plug-in");
        {
            // Each block builds a new rig, so a State or popup left by one click cannot pass for
            // the result of the next.
            ZelkaDravikSettingsRig rig (24);
            const auto outcome =
                clickUpdate (*rig.frame, rig.page().getFirmwarePanel(), rig.device->getState(), standalone);
            EXPECT_TRUE (outcome.primed) << "the Zelka and Dravik pages prime in both forms";
            EXPECT_EQ (outcome.popupTitle, "Update");
            EXPECT_EQ (outcome.popupMessage, unreachable);
        }
        {
            TovinWendraFrameRig::WendraRig rig;
            auto& page = rig.frame->get<TovinWendraSettingsPage> (TovinWendraFrameRig::Control::settingsPage);
            const auto outcome =
                clickUpdate (*rig.frame, page.getFirmwarePanel(), rig.states.device->getState(), standalone);
            EXPECT_EQ (outcome.primed, standalone);
            EXPECT_EQ (outcome.popupTitle, standalone ? "Update" : "Check for Update");
            EXPECT_EQ (outcome.popupMessage, standalone ? unreachable : refusal);
        }
        {
            TovinWendraFrameRig::TovinSynth2Rig rig;
            auto& page = rig.frame->get<TovinWendraSettingsPage> (TovinWendraFrameRig::Control::settingsPage);
            const auto outcome =
                clickUpdate (*rig.frame, page.getFirmwarePanel(), rig.states.device->getState(), standalone);
            // In the plug-in pass standalone is false, so State must stay unwritten and the title
            // must be the refusal's.
            EXPECT_EQ (outcome.primed, standalone);
            EXPECT_EQ (outcome.popupTitle, standalone ? "Update" : "Check for Update");
        }
    }
}

TEST (FirmwarePanel, ShowsTheCurrentVersionAndOffersANewerOneAndIgnoresAFailedCheck)
{
    TovinWendraFrameRig::WendraRig rig;
    auto& panel =
        rig.frame->get<TovinWendraSettingsPage> (TovinWendraFrameRig::Control::settingsPage).getFirmwarePanel();
    auto discovery = rig.states.device->getState().getOrCreateChildWithName (QVT_Tree_Ids::discovery, nullptr);

    struct Step
    {
        std::function<void()> act;
        const char* version;
        const char* button;
    };

    // The steps share one panel, so each expectation includes what earlier steps left. The failed
    // check changes neither text. With 1.4 current and nothing newer, the label drops its suffix
    // but the button keeps its caption. The tree's version appears without the "v", and the last
    // call replaces both texts.
    const Step steps[] = {
        { [&] { panel.setFirmwareVersions ("1.3", "1.4", true); }, "v1.3 (NEWER AVAILABLE)", "UPDATE TO VERSION 1.4" },
        { [&] { panel.setFirmwareVersions ("1.3", "Error: timeout", true); }, "v1.3 (NEWER AVAILABLE)",
          "UPDATE TO VERSION 1.4" },
        { [&] { panel.setFirmwareVersions ("1.4", "1.4", false); }, "v1.4", "UPDATE TO VERSION 1.4" },
        { [&] { discovery.setProperty (QVT_Tree_Ids::version, "1.5", nullptr); }, "1.5", "UPDATE TO VERSION 1.4" },
        { [&] { panel.setFirmwareVersions ("1.5", "1.6", true); }, "v1.5 (NEWER AVAILABLE)", "UPDATE TO VERSION 1.6" },
    };

    for (const auto& step : steps)
    {
        // No messages are pumped between the action and the checks, so both texts must change
        // within the call itself.
        step.act();
        EXPECT_EQ (panel.getVersionLabel().getText(), step.version);
        EXPECT_EQ (panel.getUpdateButton().getButtonText(), step.button);
    }
    pumpPendingMessages();
}
