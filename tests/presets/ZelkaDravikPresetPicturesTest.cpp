// Pictures of the Zelka and Dravik preset pages for review: the patch, sequence and effect views in
// the normal and small layouts, with names, a selection, the current preset, drop targets, and the
// whole editor with a transfer's progress popup.

#include "ZelkaDravikPresetListRig.h"
#include "app/popups/QVT_Loading_Popup.h"
#include "app/popups/QVT_Popup_Manager.h"
#include "support/MessagePump.h"
#include "support/gui/AppLookAndFeel.h"
#include "support/gui/Pictures.h"
#include "support/gui/SmallScreen.h"

namespace
{
const juce::Rectangle<int> normalPage { 0, 0, 1200, 560 }, smallPage { 0, 0, 480, 780 };

/** Names in every bank, the current patch 103, sequence 4 and effect preset 12, a selection of
    three and a drag over slots 40 to 42. */
void fill (ZelkaDravikPresetListRig& rig)
{
    const char* words[] = { "Warm", "Glass", "Bright", "Deep", "Soft", "Wide", "Dark", "Pluck", "Brass", "Choir" };
    const char* kinds[] = { "Pad", "Lead", "Bass", "Keys", "Seq", "Arp" };
    const auto nameOf = [&] (int slot) { return juce::String (words[slot % 10]) + " " + kinds[(slot / 10) % 6]; };

    // Each bank's names as the instrument answers a request for them.
    auto& state = rig.state();
    for (int bank = 0; bank < rig.page.getModel().patchBanks; ++bank)
    {
        state.awaitNames (OwedAnswers::Kind::patchNames, bank);
        for (int slot = 0; slot < 100; ++slot)
            rig.list.setUiVal (SimulatedDumps::zelkaDravikName (rig.model, 0x03, bank, slot, nameOf (slot + bank)), 0);
    }
    for (const auto command : { 0x11, 0x31 })
    {
        state.awaitNames (command == 0x11 ? OwedAnswers::Kind::sequenceNames : OwedAnswers::Kind::fxPresetNames, 0);
        for (int slot = 0; slot < 100; ++slot)
            rig.list.setUiVal (
                SimulatedDumps::zelkaDravikName (rig.model, command, 0, slot,
                                                 (command == 0x11 ? "Groove " : "Room ") + juce::String (slot)),
                0);
    }

    rig.nameReply (0x03, 1, 3, "Bright Pad");
    rig.nameReply (0x11, 0, 4, "Groove 4");
    rig.nameReply (0x31, 0, 12, "Room 12");
}

void markSelectionAndDrag (ZelkaDravikPresetListRig& rig)
{
    rig.press (21);
    rig.press (23, juce::ModifierKeys::ctrlModifier);
    rig.press (24, juce::ModifierKeys::ctrlModifier);
    rig.wait (600);
    rig.list.markDropTargets (40, 43);
}

void sheetOfModel (int modelId, const juce::String& name)
{
    ZelkaDravikPresetListRig rig (modelId);
    rig.frame->setBounds (0, 0, 1440, 810);
    fill (rig);
    ContactSheet normal, small;

    std::vector<std::pair<int, const char*>> views { { patchPreset, "patches" }, { sequencePreset, "sequences" } };
    if (rig.page.getModel().hasFxPresets)
        views.push_back ({ fxPreset, "effect presets" });

    for (const auto& [type, caption] : views)
    {
        // Switched on as a click leaves them, without the click's brief flash.
        auto& kindButton = type == patchPreset      ? rig.page.getPatchButton()
                           : type == sequencePreset ? rig.page.getSeqButton()
                                                    : rig.page.getFxButton();
        kindButton.setToggleState (true, juce::sendNotification);
        if (type == patchPreset)
            rig.page.getBankButton (1).setToggleState (true, juce::sendNotification);
        markSelectionAndDrag (rig);

        rig.page.setBounds (normalPage);
        normal.push_back ({ juce::String ("normal, ") + caption, snapshotOf (rig.page) });
        {
            const SmallScreen screen;
            rig.page.setBounds (smallPage);
            rig.page.resized();
            small.push_back ({ juce::String ("small, ") + caption, snapshotOf (rig.page) });
        }
        rig.list.clearDropTargets();
        rig.page.setBounds (normalPage);
        rig.page.resized();
    }

    writeContactSheet (name + "_presets_normal", normal, 1);
    writeContactSheet (name + "_presets_small", small);
}
} // namespace

TEST (ZelkaDravikPresetPictures, TheViewsOfTheZelka8AndTheDravik5S)
{
    sheetOfModel (24, "zelka8");
    sheetOfModel (26, "dravik5s");
}

TEST (ZelkaDravikPresetPictures, TheEditorWithATransfersProgress)
{
    // The popup overlay lies outside the frame, under the shell's look, as in the application.
    const ScopedGlobalLookAndFeel shellLook;
    ZelkaDravikPresetListRig rig (25);
    fill (rig);

    juce::Component window;
    QVT_Popup_Manager overlay;
    window.addAndMakeVisible (*rig.frame);
    window.addChildComponent (overlay);
    window.setSize (1440, 810);
    rig.frame->setBounds (window.getLocalBounds());
    overlay.setBounds (window.getLocalBounds());
    rig.frame->setVisible (true);
    rig.frame->getControls().mainPageButtons[ZelkaDravikControls::presetManager]->setToggleState (
        true, juce::sendNotification);
    markSelectionAndDrag (rig);

    auto& bank = *rig.list.getBank (patchPreset, 0);
    auto& transfer = rig.page.getTransfer();
    ASSERT_TRUE (transfer.prepareMove (PresetOperation::replace, patchPreset, { bank.itemAt (1), bank.itemAt (2) },
                                       { bank.itemAt (40), bank.itemAt (41) }));
    PresetQuestion question;
    question.destinationPositions = { 40, 41 };
    rig.page.displayConfirmationWindow (question);
    auto* popup = transfer.getProgressPopup();
    ContactSheet sheet { { "the question", snapshotOf (window) } };

    clickOn (*popup->getButton (QVT_Loading_Popup::yesButton));
    rig.fromInstrument (SimulatedDumps::zelkaDravikPatchDump (25, 0, 1, [] (int p) { return p; }), 137);
    pumpMessagesFor (200); // the bar shows the new count on its timer
    sheet.push_back ({ "requesting", snapshotOf (window) });

    window.removeChildComponent (rig.frame.get());
    writeContactSheet ("dravik8_presets_progress", sheet, 1);
    transfer.finishOperation (false);
}
