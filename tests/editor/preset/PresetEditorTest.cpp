// The preset strip: its messages byte for byte, its two states and the moves between them, name
// entry, colours by model, and pictures of each state.

#include "editor/preset/PresetEditor.h"
#include "support/MessagePump.h"
#include "support/gui/ControlGestures.h"
#include "support/gui/Pictures.h"
#include "support/models/DeviceProbe.h"

#include <gtest/gtest.h>

using DeviceProbe::bytesOf;
using SentMessages = std::vector<std::vector<int>>;

namespace
{
// Keeps each message the strip sends as a list of its raw bytes, in sending order, so a test can
// compare the whole traffic at once. The list grows until a test clears it.
struct RecordingOwner final : PresetEditor::Listener
{
    void sendPresetEditorMessage (const juce::MidiMessage& message) override { sent.push_back (bytesOf (message)); }
    SentMessages sent;
};

// Frames a body as a SysEx message: 0xF0, three fixed header bytes, the body, then 0xF7. For
// example { 24, 0x30, 42 } becomes F0 00 51 56 18 30 2A F7.
std::vector<int> sysex (std::vector<int> body)
{
    std::vector<int> bytes { 0xF0, 0x00, 0x51, 0x56 };
    bytes.insert (bytes.end(), body.begin(), body.end());
    bytes.push_back (0xF7);
    return bytes;
}

/** A save message: its header, bank, slot, then the name's bytes with no padding or terminator. */
std::vector<int> saveMessage (int model, int command, int bank, int slot, const juce::String& name)
{
    std::vector<int> body { model, command, 0x41, bank, slot };
    // Iterating a juce::String yields whole characters, not bytes, so the result is the name's
    // bytes only while the name is plain ASCII.
    for (auto c : name)
        body.push_back ((int) c);
    return sysex (body);
}
} // namespace

struct PresetStrip : testing::Test
{
    // Sets no kind or model, so a test that never calls configure sees the strip's defaults: model
    // 24, saving with command 0x13. The 320 by 80 size is what the layout expectations at the end
    // are computed from.
    PresetStrip()
    {
        strip.setSize (320, 80);
        strip.setListener (&owner);
    }

    PresetEditor strip;
    RecordingOwner owner;
};

TEST_F (PresetStrip, BrowsingStepsRequestTheNeighbourWithWrappingAndLeaveTheCurrentPreset)
{
    struct Case
    {
        const char* label;
        int kind, model, bank, slot, banks;
        bool plus;
        SentMessages expected;
    };

    // Kind 1 sends four controller messages on channel 1, with the slot as the value of controller
    // 38 and the bank as that of controller 6. Kind 2 sends one SysEx that carries the slot alone.
    // A step past either end of the slots carries into the bank, which wraps too: minus from bank
    // 0, slot 0 of three banks asks for slot 99 of bank 2, while with a single bank it stays in
    // bank 0.
    const Case cases[] = {
        { "sequence + from 099",
          1,
          24,
          0,
          99,
          1,
          true,
          { { 0xB0, 99, 35 }, { 0xB0, 98, 0 }, { 0xB0, 38, 0 }, { 0xB0, 6, 0 } } },
        { "sequence - from 000",
          1,
          24,
          0,
          0,
          1,
          false,
          { { 0xB0, 99, 35 }, { 0xB0, 98, 0 }, { 0xB0, 38, 99 }, { 0xB0, 6, 0 } } },
        { "sequence - from bank 0 of 3",
          1,
          25,
          0,
          0,
          3,
          false,
          { { 0xB0, 99, 35 }, { 0xB0, 98, 0 }, { 0xB0, 38, 99 }, { 0xB0, 6, 2 } } },
        { "sequence + into bank 1",
          1,
          25,
          0,
          99,
          3,
          true,
          { { 0xB0, 99, 35 }, { 0xB0, 98, 0 }, { 0xB0, 38, 0 }, { 0xB0, 6, 1 } } },
        { "effect preset + from 041", 2, 24, 0, 41, 1, true, { sysex ({ 24, 0x30, 42 }) } },
        { "effect preset - from 000, no bank byte", 2, 25, 0, 0, 1, false, { sysex ({ 25, 0x30, 99 }) } },
        { "another kind requests nothing", 3, 24, 0, 5, 1, true, {} },
    };

    for (const auto& c : cases)
    {
        // All rows share one strip and one owner, so messages of the row before must go first.
        owner.sent.clear();
        strip.configure (c.kind, c.model);
        strip.bankCount = c.banks;
        strip.setPreset ("P", c.bank, c.slot);
        clickOn (c.plus ? strip.getPlusButton() : strip.getMinusButton());

        EXPECT_EQ (owner.sent, c.expected) << c.label;
        EXPECT_EQ (strip.getCurrentSlot(), c.slot) << c.label; // the owner's setPreset moves it
        EXPECT_FALSE (strip.isInEditMode()) << c.label;
    }
}

TEST_F (PresetStrip, InitAndSaveSendTheirMessagesAndSaveTwiceStoresUnderTheCurrentNumber)
{
    clickOn (strip.getInitButton());
    EXPECT_EQ (owner.sent, (SentMessages { sysex ({ 24, 0x1C, 1 }) }));

    // First click: edit mode at the current number; nothing sent.
    owner.sent.clear();
    strip.setPreset ("No preset loaded", 0, 7);
    clickOn (strip.getSaveButton());
    EXPECT_TRUE (strip.isInEditMode());
    EXPECT_TRUE (owner.sent.empty());
    EXPECT_FALSE (strip.getInitButton().isVisible());
    EXPECT_TRUE (strip.getExitButton().isVisible());
    EXPECT_TRUE (strip.getNameLabel().isEditableOnSingleClick());

    // Second click: saves with the label's text as it stands, and leaves edit mode.
    clickOn (strip.getSaveButton());
    EXPECT_EQ (owner.sent, (SentMessages { saveMessage (24, 0x13, 0, 7, "No preset loaded") }));
    EXPECT_FALSE (strip.isInEditMode());
    EXPECT_TRUE (strip.getInitButton().isVisible());
    EXPECT_FALSE (strip.getExitButton().isVisible());
    EXPECT_FALSE (strip.getNameLabel().isEditable());
}

TEST_F (PresetStrip, EditModeChoosesTheTargetLocallyAndSavesThereAsAnEffectPreset)
{
    strip.configure (2, 25);
    strip.setPreset ("Hall", 0, 99);
    clickOn (strip.getSaveButton());

    // In edit mode the same buttons only move the save target. From 99 the clicks give 0, then 1,
    // 2 and back to 1, with nothing sent.
    clickOn (strip.getPlusButton());
    EXPECT_EQ (strip.getNumberButton().getButtonText(), "000");
    clickOn (strip.getPlusButton());
    clickOn (strip.getPlusButton());
    clickOn (strip.getMinusButton());
    EXPECT_EQ (strip.getNumberButton().getButtonText(), "001");
    EXPECT_TRUE (owner.sent.empty());

    // The label sends no notification here, so the saved name shows that Save reads the label's
    // text at the moment of the click.
    strip.getNameLabel().setText ("Big Hall", juce::dontSendNotification);
    clickOn (strip.getSaveButton());
    EXPECT_EQ (owner.sent, (SentMessages { saveMessage (25, 0x3D, 0, 1, "Big Hall") }));
    // Saving makes the target the current slot at once, without waiting for the owner's setPreset
    // as browsing does.
    EXPECT_EQ (strip.getCurrentSlot(), 1);
    EXPECT_EQ (strip.getNumberButton().getButtonText(), "001");
}

TEST_F (PresetStrip, ExitAndTheOwnersPresetLeaveEditModeWithoutSending)
{
    strip.setPreset ("No Fx Preset Loaded", 0, 3);
    clickOn (strip.getSaveButton());
    EXPECT_EQ (strip.getNameLabel().getText(), ""); // cleared for typing

    strip.getNameLabel().setText ("Typed", juce::dontSendNotification);
    // Moves the target from 3 to 4, so that the 003 expected after Exit proves the target was
    // dropped. The typed name, by contrast, stays in the label.
    clickOn (strip.getPlusButton());
    clickOn (strip.getExitButton());
    EXPECT_FALSE (strip.isInEditMode());
    EXPECT_FALSE (strip.getSaveButton().getToggleState());
    EXPECT_EQ (strip.getNameLabel().getText(), "Typed");
    EXPECT_EQ (strip.getNumberButton().getButtonText(), "003");
    EXPECT_TRUE (owner.sent.empty());

    // "No preset loaded" stays when editing starts; the owner's report ends editing.
    strip.setPreset ("No preset loaded", 0, 4);
    clickOn (strip.getSaveButton());
    EXPECT_EQ (strip.getNameLabel().getText(), "No preset loaded");
    strip.setPreset ("From the instrument", 0, 12);
    EXPECT_FALSE (strip.isInEditMode());
    EXPECT_EQ (strip.getNumberButton().getButtonText(), "012");
    EXPECT_EQ (strip.getNameLabel().getText(), "From the instrument");
    EXPECT_TRUE (owner.sent.empty());

    // Without a listener the strip still changes state, and nothing leaves it.
    strip.setListener (nullptr);
    clickOn (strip.getInitButton());
    clickOn (strip.getSaveButton());
    clickOn (strip.getSaveButton());
    EXPECT_FALSE (strip.isInEditMode());
    EXPECT_TRUE (owner.sent.empty());
}

TEST_F (PresetStrip, NamesAreTypedFromTheAllowedCharactersUpToSixteen)
{
    clickOn (strip.getSaveButton());
    // The label has a text editor only while it is being edited, so it is opened here and checked
    // for null before use.
    strip.getNameLabel().showEditor();
    auto* editor = strip.getNameLabel().getCurrentTextEditor();
    ASSERT_NE (editor, nullptr);

    editor->setText ({}, false);
    // insertTextAtCaret passes the text through the editor's input filter, which setText does not.
    // The quote, the accented e and the bar are dropped, leaving the nine characters "Ab Cd{1}~".
    // The limit of sixteen then leaves room for seven digits, 0 to 6.
    editor->insertTextAtCaret (juce::String::fromUTF8 ("Ab \"Cd\xc3\xa9|{1}~0123456789xyz"));
    EXPECT_EQ (editor->getText(), "Ab Cd{1}~0123456");
}

TEST_F (PresetStrip, ColoursFollowTheModelAndTheStripIsPictured)
{
    // Looks the colour up anew on each call, so the same lambda serves before and after a
    // configure.
    const auto saveOn = [&] { return strip.getSaveButton().findColour (juce::TextButton::buttonOnColourId).getARGB(); };
    const auto nameText = [&] { return strip.getNameLabel().findColour (juce::Label::textColourId).getARGB(); };

    EXPECT_EQ (saveOn(), 0xff50606eu);
    EXPECT_EQ (nameText(), 0xfff5e7ddu);
    strip.configure (1, 25);
    EXPECT_EQ (saveOn(), 0xff205a8du);
    EXPECT_EQ (nameText(), 0xfff7e7ddu);
    strip.configure (1, 100); // another model keeps its colours
    EXPECT_EQ (saveOn(), 0xff205a8du);

    ContactSheet sheet;
    strip.configure (2, 24);
    strip.setPreset ("Plate Reverb", 0, 17);
    // JUCE calls resized by itself only when the size changes, and it has not changed since the
    // fixture set it.
    strip.resized();
    sheet.push_back ({ "Zelka, browsing", snapshotOf (strip) });
    clickOn (strip.getSaveButton());
    clickOn (strip.getPlusButton());
    sheet.push_back ({ "Zelka, editing", snapshotOf (strip) });
    strip.configure (1, 25);
    // Besides naming the preset, this ends the editing begun for the picture before, so the next
    // one shows the browsing state.
    strip.setPreset ("No preset loaded", 0, 0);
    sheet.push_back ({ "Dravik, browsing", snapshotOf (strip) });
    clickOn (strip.getSaveButton());
    sheet.push_back ({ "Dravik, editing", snapshotOf (strip) });
    writeContactSheet ("preset_strip", sheet);

    // Layout: number over "-", the name beside it over three cells, the label inset by a tenth.
    EXPECT_EQ (strip.getNumberButton().getBounds(), juce::Rectangle<int> (0, 0, 80, 40));
    auto& name = strip.getNameLabel();
    // The label's bounds are converted to the strip's coordinates before comparing. The name's
    // area is 240 by 40 at x 80; an inset of 4, a tenth of its height, on every side gives 84, 4,
    // 232, 32.
    EXPECT_EQ (strip.getLocalArea (&name, name.getLocalBounds()), juce::Rectangle<int> (84, 4, 232, 32));
    // The strip divides into four columns of 80 and two rows of 40; Save takes the last cell of
    // the lower row.
    EXPECT_EQ (strip.getSaveButton().getBounds(), juce::Rectangle<int> (240, 40, 80, 40));
    // Exit and Init can share a cell because each state shows just one of them.
    EXPECT_EQ (strip.getExitButton().getBounds(), strip.getInitButton().getBounds());
}
