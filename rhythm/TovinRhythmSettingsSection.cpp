/*
 * Shows the instrument's setup as groups of radio buttons and carries changes both ways. A click
 * passes through buttonClicked() to setMidiChannel() or settingClicked(), which send a control
 * change or a command; setUiVal() takes the instrument's reports and lights the matching button
 * silently, so a report is never sent back. The rows are built from settingLooks and indexed by
 * Setting, so table and enum must keep the same order. Both layouts turn grid rows into pixels
 * through shared rounded edges.
 */
#include "rhythm/TovinRhythmSettingsSection.h"

#include "app/layout/TovinAppLayoutHelper.h"
#include "core/trees/QVT_Tree_Ids.h"
#include "frames/TovinRhythmFrame.h"
#include "frames/device/TovinRhythmMessages.h"
#include "rhythm/TovinRhythmPageLook.h"

#include <cmath>

namespace
{
using TovinRhythmMessages::clockSourceCc, TovinRhythmMessages::dynamicsCc, TovinRhythmMessages::metronomeCc;
using TovinRhythmPageLook::fitFont;
constexpr int channelType = 0x0A, touchpadType = 0x1E;
// All buttons on the page have the same parent, so this id must differ from the radio groups in
// settingLooks, which use 1, 3, 4 and 5.
constexpr int channelRadioGroup = 2;
constexpr juce::uint32 settingsGroundColour = 0xff1a1a1a;

// What the constructor needs to build one row; onAtStart is the index of the button lit before the
// instrument has reported anything.
struct SettingLook
{
    const char* caption;
    std::initializer_list<const char*> buttons;
    int radioGroup;
    int onAtStart;
};

/** In the order of `TovinRhythmSettingsSection::Setting`. */
const SettingLook settingLooks[] = {
    { "MIDI SYNC", { "OFF", "AUTO (SLAVE)", "MASTER" }, 1, 1 },
    { "DYNAMIC PROCESSING", { "OFF", "ON" }, 3, 1 },
    { "INPUT METRONOME", { "OFF", "ON" }, 4, 1 },
    { "TOUCHPAD FILTER", { "OFF", "ON" }, 5, 0 },
};

/** The sync values the buttons send, and the bands of a report that turn each on. */
constexpr int syncValues[] = { 0, 42, 127 };
// Each value in syncValues falls into its own band, so a choice comes back as the same button: 0
// to 41 gives 0, 42 to 83 gives 1 and 84 upwards gives 2.
int syncChoiceOf (int value) { return value < 42 ? 0 : (value < 84 ? 1 : 2); }

// Rounds to the nearest pixel, with halves going to the even number in the default rounding mode,
// so 2.5 becomes 2 and 3.5 becomes 4.
int settingsEdge (double units) { return (int) std::nearbyint (units); }

void styleSettingsCaption (juce::Label& label, const juce::String& text)
{
    label.setText (text, juce::dontSendNotification);
    label.setJustificationType (juce::Justification::centred);
    label.setEditable (false);
    label.setFont (juce::Font (8.0f));
}

} // namespace

TovinRhythmSettingsSection::TovinRhythmSettingsSection (TovinRhythmSection& frame, int, juce::ValueTree deviceTree)
    : TovinRhythmPage (frame)
    , discovery (deviceTree.getChildWithName (QVT_Tree_Ids::discovery))
    , firmware (deviceTree, FirmwarePanel::firstTovinStyle(), std::make_unique<juce::TextButton>(), *this)
{
    styleSettingsCaption (title, "SETTINGS");
    addAndMakeVisible (title);
    // Passes the caption's own text back in, so only its style changes.
    styleSettingsCaption (firmware.getCaption(), firmware.getCaption().getText());
    addAndMakeVisible (firmware.getCaption());
    addAndMakeVisible (firmware.getVersionLabel());
    styleSettingsCaption (updateCaption, "UPDATE");
    addAndMakeVisible (updateCaption);
    addAndMakeVisible (firmware.getUpdateButton());

    styleSettingsCaption (channelCaption, "MIDI CHANNEL");
    addAndMakeVisible (channelCaption);
    for (size_t i = 0; i < channelButtons.size(); ++i)
    {
        auto& button = channelButtons[i];
        button.setButtonText (juce::String (i + 1));
        button.setClickingTogglesState (true);
        button.setRadioGroupId (channelRadioGroup);
        button.addListener (this);
        addAndMakeVisible (button);
    }

    for (size_t s = 0; s < rows.size(); ++s)
    {
        const auto& look = settingLooks[s];
        auto& row = rows[s];
        styleSettingsCaption (row.caption, look.caption);
        addAndMakeVisible (row.caption);
        for (const auto* text : look.buttons)
        {
            auto* button = row.buttons.add (new juce::TextButton (text));
            button->setClickingTogglesState (true);
            button->setRadioGroupId (look.radioGroup);
            button->addListener (this);
            addAndMakeVisible (button);
        }
        // Lit without notification, so the starting choices are shown but not sent.
        row.buttons[look.onAtStart]->setToggleState (true, juce::dontSendNotification);
    }
}

TovinRhythmSettingsSection::~TovinRhythmSettingsSection()
{
    for (auto& button : channelButtons)
        button.removeListener (this);
    for (auto& row : rows)
        for (auto* button : row.buttons)
            button->removeListener (this);
}

juce::TextButton& TovinRhythmSettingsSection::getChoice (Setting setting, int index)
{
    return *rowOf (setting).buttons[index];
}

int TovinRhythmSettingsSection::getChosen (Setting setting) const
{
    const auto& buttons = rows[(size_t) setting].buttons;
    for (int i = 0; i < buttons.size(); ++i)
        if (buttons[i]->getToggleState())
            return i;
    // No button of the row is lit.
    return -1;
}

void TovinRhythmSettingsSection::setFirmwareVersions (const juce::String& current, const juce::String& latest,
                                                      bool newerAvailable)
{
    firmware.setFirmwareVersions (current, latest, newerAvailable);
}

void TovinRhythmSettingsSection::send (const juce::MidiMessage& message)
{
    getFrame().sendMidi (TovinRhythmRouting::Source::setup, message);
}

void TovinRhythmSettingsSection::buttonClicked (juce::Button* button)
{
    for (size_t i = 0; i < channelButtons.size(); ++i)
        if (button == &channelButtons[i] && button->getToggleState())
            setMidiChannel ((int) i + 1);

    for (size_t s = 0; s < rows.size(); ++s)
    {
        // A button belongs to at most one row; in the other rows indexOf() gives -1 and nothing
        // happens.
        const int index = rows[s].buttons.indexOf (dynamic_cast<juce::TextButton*> (button));
        if (index >= 0)
            settingClicked ((Setting) s, index, button->getToggleState());
    }
}

void TovinRhythmSettingsSection::settingClicked (Setting setting, int index, bool on)
{
    // A radio group also notifies the button it turns off, first: dynamics and the metronome send
    // on every notification, the others only for the button turned on.
    const bool onButtonIsOn = getChoice (setting, 1).getToggleState();
    switch (setting)
    {
        case Setting::sync:
            if (on)
                send (juce::MidiMessage::controllerEvent (1, clockSourceCc, syncValues[index]));
            break;
        case Setting::dynamics:
            // Sends the index of whichever button reports. Going from OFF to ON sends 0 for the
            // button switched off and then 1 for the chosen one, so the last message holds the
            // choice.
            send (juce::MidiMessage::controllerEvent (1, dynamicsCc, index));
            break;
        case Setting::metronome:
            send (juce::MidiMessage::controllerEvent (1, metronomeCc, onButtonIsOn ? 1 : 0));
            break;
        case Setting::touchpad:
            if (on)
                send (TovinRhythmMessages::command (touchpadType, { onButtonIsOn ? 1 : 0 }));
            break;
    }
}

void TovinRhythmSettingsSection::setMidiChannel (int channel)
{
    // Channels count from 1 and the buttons from 0, so channel must lie between 1 and
    // channelCount. The button is set silently, which keeps a call from buttonClicked() from
    // coming back here.
    channelButtons[(size_t) channel - 1].setToggleState (true, juce::dontSendNotification);
    // The null undo manager keeps the change out of any undo history.
    discovery.setProperty (QVT_Tree_Ids::midiChannel, channel, nullptr);

    // Without an instrument the choice is only remembered in the tree.
    auto* device = getFrame().getMidiDevice();
    if (device == nullptr)
        return;

    device->setMidiChannel (channel);
    send (TovinRhythmMessages::command (channelType, { channel }));
}

void TovinRhythmSettingsSection::show (Setting setting, int index)
{
    getChoice (setting, index).setToggleState (true, juce::dontSendNotification);
}

void TovinRhythmSettingsSection::setUiVal (const juce::MidiMessage& message, int)
{
    if (message.isController())
    {
        const int value = message.getControllerValue();
        switch (message.getControllerNumber())
        {
            case clockSourceCc:
                show (Setting::sync, syncChoiceOf (value));
                break;
            case dynamicsCc:
                show (Setting::dynamics, value == 0 ? 0 : 1);
                break;
            case metronomeCc:
                show (Setting::metronome, value == 0 ? 0 : 1);
                break;
            default:
                break;
        }
        return;
    }

    // The length is checked before the bytes are read: the start byte is number 0, the type number
    // 5 and the value number 6, which with the end byte makes at least eight.
    if (!message.isSysEx() || message.getRawDataSize() < 8)
        return;

    const auto* bytes = message.getRawData();
    const int value = bytes[6];
    // A channel outside the range is ignored, as it would index past the buttons. A reported
    // channel only lights its button; the tree and the device are left alone.
    if (bytes[5] == channelType && value >= 1 && value <= channelCount)
        channelButtons[(size_t) value - 1].setToggleState (true, juce::dontSendNotification);
    else if (bytes[5] == touchpadType)
        show (Setting::touchpad, value == 0 ? 0 : 1);
}

void TovinRhythmSettingsSection::paint (juce::Graphics& g) { g.fillAll (juce::Colour (settingsGroundColour)); }

void TovinRhythmSettingsSection::resized()
{
    const auto small = TovinAppLayoutHelper::getInstance()->isSmallLayout();
    if (small)
        layOutSmall();
    else
        layOutNormal();

    // A small-layout caption has one row, a normal one two: half a row's height would leave
    // the small captions' capitals a third of their row, too small to read.
    for (auto* label : { &title, &firmware.getCaption(), &updateCaption, &channelCaption, &rows[0].caption,
                         &rows[1].caption, &rows[2].caption, &rows[3].caption })
        fitFont (*label, small ? 0.8f : 0.5f);
    fitFont (firmware.getVersionLabel(), small ? 0.3f : 0.2f);
}

void TovinRhythmSettingsSection::layOutSmall()
{
    const double row = getHeight() / 26.0;
    const int width = getWidth();
    // Neighbours share a rounded edge, so rows meet without gaps or overlaps even though their
    // heights differ by a pixel. At a height of 100, rows 2, 3 and 4 begin at 8, 12 and 15, making
    // row 2 four pixels high and row 3 three.
    const auto rowEdge = [row] (int k) { return settingsEdge (k * row); };
    const auto place = [&] (juce::Component& c, int left, int right, int top, int bottom)
    { c.setBounds (left, rowEdge (top), right - left, rowEdge (bottom) - rowEdge (top)); };
    const int half = settingsEdge (width / 2.0);

    place (title, 0, width, 2, 3);
    place (firmware.getCaption(), 0, half, 3, 4);
    place (updateCaption, half, width, 3, 4);
    place (firmware.getVersionLabel(), 0, half, 4, 7);
    place (firmware.getUpdateButton(), half, width, 4, 7);
    place (channelCaption, 0, width, 7, 8);
    for (int i = 0; i < channelCount; ++i)
    {
        // Two lines of eight channels: index 9, which is channel 10, lands in column 1 of the line
        // starting at row 10.
        const int column = i % 8, top = i < 8 ? 8 : 10;
        place (channelButtons[(size_t) i], settingsEdge (column * width / 8.0),
               settingsEdge ((column + 1) * width / 8.0), top, top + 2);
    }

    const int thirds[] = { 0, settingsEdge (width / 3.0), settingsEdge (2 * width / 3.0), width };
    const int halves[] = { 0, half, width };
    // Each setting takes three rows, one for the caption and two for the buttons, so the starts
    // are three apart and the last setting ends at row 24.
    const int captionRows[] = { 12, 15, 18, 21 };
    // The small layout stacks sync, dynamics, metronome and touchpad.
    for (size_t s = 0; s < rows.size(); ++s)
    {
        auto& settingRow = rows[s];
        const int top = captionRows[s];
        place (settingRow.caption, 0, width, top, top + 1);
        // A row with three buttons uses the thirds, any other the halves, so a row of more than
        // three would read past the edges.
        const int* columns = settingRow.buttons.size() == 3 ? thirds : halves;
        for (int i = 0; i < settingRow.buttons.size(); ++i)
            place (*settingRow.buttons[i], columns[i], columns[i + 1], top + 1, top + 3);
    }
}

void TovinRhythmSettingsSection::layOutNormal()
{
    const double row = getHeight() / 54.0;
    const int margin = settingsEdge (getWidth() / 11.0);
    const int contentWidth = getWidth() - margin;
    const auto rowEdge = [row] (int k) { return settingsEdge (k * row); };
    const auto place = [&] (juce::Component& c, int left, int right, int top, int bottom)
    { c.setBounds (left, rowEdge (top), right - left, rowEdge (bottom) - rowEdge (top)); };
    /** `count` equal columns from `left` over `width`, rounded down, the last taking the rest. */
    const auto columnEdge = [] (int left, int width, int count, int i)
    { return i == count ? left + width : left + i * (width / count); };

    // The left eleventh of the page stays empty. At a width of 1100 the margin is 100 and the
    // split is at 500.
    const int split = margin + settingsEdge (4 * getWidth() / 11.0);
    place (title, margin, getWidth(), 0, 2);
    place (firmware.getCaption(), margin, split, 2, 4);
    place (updateCaption, split, getWidth(), 2, 4);
    place (firmware.getVersionLabel(), margin, split, 4, 16);
    place (firmware.getUpdateButton(), split, getWidth(), 4, 16);

    place (channelCaption, margin, getWidth(), 16, 18);
    for (int i = 0; i < channelCount; ++i)
        place (channelButtons[(size_t) i], columnEdge (margin, contentWidth, channelCount, i),
               columnEdge (margin, contentWidth, channelCount, i + 1), 18, 26);

    auto& sync = rowOf (Setting::sync);
    place (sync.caption, margin, getWidth(), 26, 28);
    for (int i = 0; i < 3; ++i)
        place (*sync.buttons[i], columnEdge (margin, contentWidth, 3, i), columnEdge (margin, contentWidth, 3, i + 1),
               28, 36);

    // Dynamics, touchpad and metronome share the last rows, a third each.
    const Setting thirdsOrder[] = { Setting::dynamics, Setting::touchpad, Setting::metronome };
    const int third = contentWidth / 3;
    for (int t = 0; t < 3; ++t)
    {
        // Looked up by Setting and not by position, because this order differs from that of the
        // rows.
        auto& settingRow = rowOf (thirdsOrder[t]);
        const int left = margin + t * third;
        // The last block runs to the page edge and takes up the pixels lost in dividing by three.
        // With a content width of 1000 a third is 333, and the last block gets 334.
        const int right = t == 2 ? getWidth() : left + third;
        place (settingRow.caption, left, right, 36, 38);
        place (*settingRow.buttons[0], left, left + third / 2, 38, 46);
        place (*settingRow.buttons[1], left + third / 2, t == 2 ? getWidth() : left + 2 * (third / 2), 38, 46);
    }
}
