/*
 * Sets the MIDI channel of a synthesizer unit and places captions, firmware controls and channel
 * buttons in one of four proportional layouts. A click runs through buttonClicked() to
 * setMidiChannel(), which records the channel in the device handle and the tree, then sends it
 * through the poly chain or straight to the unit. The other way runs from setUiVal() to
 * showMidiChannel(), which moves the buttons silently so that a shown channel is not sent back.
 * The toggle states are the page's only record of the channel it shows.
 */
#include "pages/settings/TovinSynthSettingsSection.h"

#include "app/layout/TovinAppLayoutHelper.h"
#include "core/handle/MidiDevice.h"
#include "core/shared/QVT_Sysex_Helpers.h"
#include "core/trees/QVT_Tree_Ids.h"
#include "frames/TovinSynthFrame.h"
#include "frames/device/TovinSynthRouting.h"
#include "instruments/polychain/TovinPolySynth.h"
#include "pages/device/TovinSynthPageCodes.h"

namespace
{
/** Rows and columns of one item, in the layout's units. */
struct Span
{
    // Edges counted in units from the top left corner, in the order top, bottom, left, right; { 1,
    // 2, 0, 8 } is row 1 alone over eight columns.
    double top, bottom, left, right;
};

/** One of the four layouts: the units dividing the page, the firmware panel's four items, the row
    of the channel caption (the buttons start below it) and how the sixteen buttons wrap. */
struct SettingsLayout
{
    double rows, columns;
    Span currentCaption, updateCaption, version, button;
    int channelCaptionRow, buttonsPerRow, buttonRowHeight;
};

// 16 * 4 / 11 is about 5.82, an edge between two whole columns; place() scales it unrounded.
constexpr double leftWidth = 64.0 / 11.0; // the left spans: 4/11 of sixteen columns

constexpr SettingsLayout smallPortrait { 26, 8, { 1, 2, 0, 8 }, { 6, 7, 0, 8 }, { 2, 6, 0, 8 }, { 7, 11, 0, 8 }, 11,
                                         8,  2 };
constexpr SettingsLayout smallLandscape {
    14, 8, { 1, 2, 0, 4 }, { 1, 2, 4, 8 }, { 2, 5, 0, 4 }, { 2, 5, 4, 8 }, 5, 8, 3
};
constexpr SettingsLayout normalLandscape {
    29, 16, { 1, 2, 0, leftWidth }, { 1, 2, leftWidth, 16 }, { 2, 6, 0, leftWidth }, { 2, 6, leftWidth, 16 }, 6, 16, 3
};
constexpr SettingsLayout normalPortrait { 40, 16, { 1, 2, 0, 6 }, { 1, 2, 6, 16 }, { 2, 6, 0, 8 }, { 2, 6, 8, 16 }, 6,
                                          16, 3 };

// Opaque: the page lies over the sound pages, whose captions and pads would show through as ghosts.
constexpr juce::uint32 synthSettingsGroundColour = 0xff04283d;
} // namespace

TovinSynthSettingsSection::TovinSynthSettingsSection (TovinSynthSection& frame, int number, juce::ValueTree tree)
    : TovinSynthPage (frame, number, TovinSynthRouting::liveSource, "TovinSynthSettingsSection")
    , deviceTree (tree)
    , discovery (tree.getChildWithName (QVT_Tree_Ids::discovery))
    , firmware (tree, FirmwarePanel::firstTovinStyle(), std::make_unique<juce::TextButton>(), *this)
{
    addCaption (titleLabel, "SETTINGS", titleColour);
    addCaption (firmware.getCaption(), firmware.getCaption().getText(), pageColour);
    addCaption (firmware.getVersionLabel(), firmware.getVersionLabel().getText(), pageColour);
    addCaption (updateCaption, "UPDATE", pageColour);
    addAndMakeVisible (firmware.getUpdateButton());
    addCaption (channelCaption, "MIDI CHANNEL", pageColour);

    // All the buttons start off, so getShownChannel() gives 0 until a click or a report turns one
    // on. The shared group id lets JUCE keep at most one of these siblings on.
    for (size_t i = 0; i < channelButtons.size(); ++i)
    {
        auto& button = channelButtons[i];
        button.setButtonText (juce::String (i + 1));
        button.setClickingTogglesState (true);
        button.setRadioGroupId (1);
        button.addListener (this);
        addAndMakeVisible (button);
    }
}

TovinSynthSettingsSection::~TovinSynthSettingsSection()
{
    for (auto& button : channelButtons)
        button.removeListener (this);
}

void TovinSynthSettingsSection::setUiVal (const juce::MidiMessage& message, int)
{
    if (!message.isController() || message.getControllerNumber() != TovinSynthPageCodes::Cc::status)
        return;

    setFirmwareControlsEnabled (message.getControllerValue() != 0);
    if (auto* chain = TovinPolySynth::getInstance())
        showMidiChannel (chain->getChainMidiChannel());
}

void TovinSynthSettingsSection::setFirmwareControlsEnabled (bool enabled)
{
    for (auto* component : std::initializer_list<juce::Component*> {
             &firmware.getCaption(), &updateCaption, &firmware.getVersionLabel(), &firmware.getUpdateButton() })
        component->setEnabled (enabled);
}

void TovinSynthSettingsSection::showMidiChannel (int channel)
{
    // The radio group turns the previous button off just as silently, so buttonClicked() does not
    // run and nothing is sent. A channel of 0 or 17 leaves the old button on.
    if (channel >= 1 && channel <= (int) channelButtons.size())
        channelButtons[(size_t) channel - 1].setToggleState (true, juce::dontSendNotification);
}

int TovinSynthSettingsSection::getShownChannel() const
{
    for (size_t i = 0; i < channelButtons.size(); ++i)
        if (channelButtons[i].getToggleState())
            return (int) i + 1;
    return 0;
}

void TovinSynthSettingsSection::setFirmwareVersions (const juce::String& current, const juce::String& latest,
                                                     bool newerAvailable)
{
    firmware.setFirmwareVersions (current, latest, newerAvailable);
}

void TovinSynthSettingsSection::buttonClicked (juce::Button* button)
{
    // The radio group also notifies the button it turns off.
    if (!button->getToggleState())
        return;

    // A click on the button already on arrives here too, because JUCE does not toggle a radio
    // button off by a click; the same channel is then sent again.
    for (size_t i = 0; i < channelButtons.size(); ++i)
        if (button == &channelButtons[i])
            setMidiChannel ((int) i + 1);
}

void TovinSynthSettingsSection::setMidiChannel (int channel)
{
    auto* device = getFrame().getMidiDevice();
    if (device == nullptr)
        return;

    juce::Logger::writeToLog ("Setting synth " + juce::String (getDeviceNumber()) +
                              " MIDI Channel: " + juce::String (channel));
    // Handle and tree take the channel in both modes, so this stands ahead of the chain branch,
    // which returns early. The null undo manager keeps the change out of undo.
    device->setMidiChannel (channel);
    discovery.setProperty (QVT_Tree_Ids::midiChannel, channel, nullptr);

    auto* chain = TovinPolySynth::getInstance();
    if (chain != nullptr && chain->isPolyMode())
    {
        // The chain sends every unit the same command.
        chain->setChainMidiChannel (channel);
        return;
    }

    // Reached without a chain or with its poly mode off. The channel goes out counted from 1: for
    // channel 5 the body ends in 0x0A, 5. createSysExMessage() closes the message, so no end byte
    // is added here.
    juce::Array<juce::uint8> body;
    QVT_Shared::writeSysExHeader (body, TovinPolySynth::unitModelId);
    body.add ((juce::uint8) channelCommand);
    body.add ((juce::uint8) channel);
    getFrame().sendMidi (getSendSource(),
                         juce::MidiMessage::createSysExMessage (body.getRawDataPointer(), body.size()));
}

void TovinSynthSettingsSection::paint (juce::Graphics& g) { g.fillAll (juce::Colour (synthSettingsGroundColour)); }

void TovinSynthSettingsSection::resized()
{
    using TovinSynthPageCodes::roundHalfEven;

    const auto small = TovinAppLayoutHelper::getInstance()->isSmallLayout();
    const auto portrait = getHeight() > getWidth();
    const auto& layout =
        small ? (portrait ? smallPortrait : smallLandscape) : (portrait ? normalPortrait : normalLandscape);

    // Both units are fractional. At a height of 700 with 29 rows the unit is 24.14; a normal
    // layout takes 24, so row 7 begins at 168 instead of 168.97.
    const auto rowUnit = getHeight() / layout.rows, columnUnit = getWidth() / layout.columns;
    // Small layouts round each edge; normal ones round the unit first, so all rows are equal.
    const auto rowEdge = [&] (double k) { return small ? k * rowUnit : k * roundHalfEven (rowUnit); };
    const auto place = [&] (juce::Component& c, const Span& s)
    { placeBetween (c, s.left * columnUnit, rowEdge (s.top), s.right * columnUnit, rowEdge (s.bottom)); };

    place (titleLabel, { 0, 1, 0, layout.columns });
    place (firmware.getCaption(), layout.currentCaption);
    place (updateCaption, layout.updateCaption);
    place (firmware.getVersionLabel(), layout.version);
    place (firmware.getUpdateButton(), layout.button);
    const auto captionRow = (double) layout.channelCaptionRow;
    place (channelCaption, { captionRow, captionRow + 1, 0, layout.columns });

    for (int i = 0; i < (int) channelButtons.size(); ++i)
    {
        // The integer division picks the line of buttons, the remainder the column. In
        // smallPortrait, i = 9 gives 11 + 1 + 1 * 2 = 14 and column 1, so channel 10 takes rows 14
        // to 16.
        const auto top = captionRow + 1 + (i / layout.buttonsPerRow) * layout.buttonRowHeight;
        const auto column = (double) (i % layout.buttonsPerRow);
        place (channelButtons[(size_t) i], { top, top + layout.buttonRowHeight, column, column + 1 });
    }

    // Fitting follows the placing, when each label has its new bounds.
    for (auto* caption : { &titleLabel, &firmware.getCaption(), &updateCaption, &channelCaption })
        fitCaption (*caption);
    fitCaption (firmware.getVersionLabel(), small || portrait ? 0.3f : 0.2f);
}
