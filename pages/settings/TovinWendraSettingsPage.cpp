/*
 * Builds a settings page from a table of rows and keeps its controls in step with the instrument.
 * User changes enter through buttonClicked() or sliderValueChanged(), which find the row and pass
 * it to clicked() or selected(); these update the local copies where the row has any and send the
 * setting. Messages from the instrument enter through setUiVal() and report(), which set the
 * controls without notification, so showing a value does not send it again. The kind of a row
 * decides how an index becomes a data byte and back, so clicked() or selected() and report() have
 * to change together.
 */
#include "pages/settings/TovinWendraSettingsPage.h"

#include "core/handle/MidiDevice.h"
#include "core/trees/QVT_Tree_Ids.h"
#include "editor/controls/WendraTextSlider.h"
#include "frames/EditorFrame.h"
#include "pages/settings/device/SettingsMessages.h"

namespace
{
using namespace TovinWendraSettingsTables;
namespace Messages = SettingsMessages;

constexpr juce::uint32 settingsCaptionInk = 0xff373737;
constexpr juce::uint32 valueBackground = 0xff666666;
/** Radio groups of the rows start here, clear of the twins' own. */
constexpr int firstRadioGroup = 100;

// Filter and thru buttons stay out because they switch independently, and clock buttons because
// showClockSource() sets them instead of a group.
bool isRadio (Kind kind)
{
    return kind == Kind::channel || kind == Kind::omni || kind == Kind::pair || kind == Kind::choice ||
           kind == Kind::touch;
}

const std::vector<const char*>& buttonTexts (const Row& row, bool shortTexts)
{
    return shortTexts && !row.shortTexts.empty() ? row.shortTexts : row.texts;
}
} // namespace

TovinWendraSettingsPage::TovinWendraSettingsPage (EditorFrame& owner, const Model& model, juce::ValueTree tree,
                                                  const juce::String& firmwareCaption)
    : frame (owner)
    , tables (model)
    , deviceTree (tree)
    , firmware (tree, FirmwarePanel::tovinWendraStyle (firmwareCaption), std::make_unique<juce::TextButton>(), *this)
{
    firmware.getVersionLabel().setColour (juce::Label::backgroundColourId, juce::Colour (valueBackground));

    for (size_t i = 0; i < tables.rows.size(); ++i)
    {
        // Runs parallel to tables.rows, one index for both, so the entry has to exist before
        // build() fills it. Firmware rows get one too, or the later indices would shift.
        rows.push_back (std::make_unique<RowControls>());
        build ((int) i);
    }

    clockInUse.setText ("INTERNAL", juce::dontSendNotification);
    clockInUse.setJustificationType (juce::Justification::centred);
    clockInUse.setColour (juce::Label::backgroundColourId, juce::Colour (valueBackground));
    clockInUse.setVisible (false);
}

// Defined here, where WendraTextSlider is a complete type, as the unique_ptr in RowControls needs
// for deletion.
TovinWendraSettingsPage::~TovinWendraSettingsPage() = default;

void TovinWendraSettingsPage::build (int index)
{
    const auto& row = tables.rows[(size_t) index];
    auto& controls = *rows[(size_t) index];

    auto& caption = getCaption (index);
    caption.setText (row.caption, juce::dontSendNotification);
    caption.setColour (juce::Label::textColourId, juce::Colour (settingsCaptionInk));
    caption.setColour (juce::Label::backgroundColourId, juce::Colours::transparentBlack);
    caption.setColour (juce::Label::outlineColourId, juce::Colours::transparentBlack);
    caption.setJustificationType (juce::Justification::centredRight);
    caption.setEditable (false);

    const auto count = row.kind == Kind::channel ? row.count : (int) row.texts.size();
    for (int i = 0; i < count && row.kind != Kind::slider; ++i)
    {
        const auto text = row.kind == Kind::channel ? juce::String (i + 1) : juce::String (row.texts[(size_t) i]);
        auto* button = controls.buttons.add (new juce::TextButton (text));
        button->setName (text);
        button->setClickingTogglesState (row.kind != Kind::clock);
        // One group per row, such as 103 for row 3, so that a choice in one row does not switch
        // off a button of another under the same parent.
        if (isRadio (row.kind))
            button->setRadioGroupId (firstRadioGroup + index, juce::dontSendNotification);
        button->setToggleState (i == row.initiallyOn, juce::dontSendNotification);
        button->addListener (this);
    }

    if (row.isSelector())
    {
        controls.selector = std::make_unique<WendraTextSlider>();
        auto& selector = *controls.selector;
        selector.hideNameLabel();
        selector.setValueTextHeight (0.3);
        // Values count from 0 and only the text adds the offset: with a count of 16 and a
        // textOffset of 1, values 0 to 15 read 1 to 16.
        selector.setRange (0, row.count - 1, 1);
        for (int value = 0; value < row.count; ++value)
            selector.setTextForValue (value, juce::String (value + row.textOffset));
        selector.setValueAndText (row.initialValue, juce::dontSendNotification);
        selector.addListener (this);
    }
}

juce::Label& TovinWendraSettingsPage::getCaption (int row)
{
    return tables.rows[(size_t) row].kind == Kind::firmware ? firmware.getCaption() : rows[(size_t) row]->caption;
}

juce::Array<juce::Component*> TovinWendraSettingsPage::componentsOf (int row)
{
    juce::Array<juce::Component*> components { &getCaption (row) };
    if (tables.rows[(size_t) row].kind == Kind::firmware)
        return { &getCaption (row), &firmware.getVersionLabel(), &firmware.getUpdateButton() };

    for (auto* button : rows[(size_t) row]->buttons)
        components.add (button);
    if (auto* selector = rows[(size_t) row]->selector.get())
        components.add (selector);
    if (tables.rows[(size_t) row].kind == Kind::clock)
        components.add (&clockInUse);
    return components;
}

void TovinWendraSettingsPage::useTexts (bool useShort)
{
    shortTexts = useShort;
    for (size_t i = 0; i < tables.rows.size(); ++i)
    {
        const auto& row = tables.rows[i];
        getCaption ((int) i).setText (useShort ? row.shortCaption : row.caption, juce::dontSendNotification);
        if (row.kind == Kind::channel)
            continue;

        const auto& texts = buttonTexts (row, useShort);
        for (int b = 0; b < rows[i]->buttons.size() && b < (int) texts.size(); ++b)
            rows[i]->buttons[b]->setButtonText (texts[(size_t) b]);
    }
}

int TovinWendraSettingsPage::rowOf (Kind kind, int direction) const
{
    // Only filter rows compare the direction; for another kind its first row is taken, whatever
    // direction was passed.
    for (size_t i = 0; i < tables.rows.size(); ++i)
        if (tables.rows[i].kind == kind && (kind != Kind::filters || tables.rows[i].direction == direction))
            return (int) i;
    return -1;
}

int TovinWendraSettingsPage::rowOfSetting (int settingId) const
{
    for (size_t i = 0; i < tables.rows.size(); ++i)
        if (tables.rows[i].settingId == settingId)
            return (int) i;
    return -1;
}

int TovinWendraSettingsPage::onButton (int row) const
{
    for (int i = 0; i < getButtonCount (row); ++i)
        if (getButton (row, i).getToggleState())
            return i;
    return -1;
}

void TovinWendraSettingsPage::setFirmwareVersions (const juce::String& current, const juce::String& latest,
                                                   bool newerAvailable)
{
    firmware.setFirmwareVersions (current, latest, newerAvailable);
}

//==============================================================================
void TovinWendraSettingsPage::buttonClicked (juce::Button* button)
{
    for (size_t row = 0; row < rows.size(); ++row)
        if (const auto index = rows[row]->buttons.indexOf (dynamic_cast<juce::TextButton*> (button)); index >= 0)
            return clicked ((int) row, index, *button);
}

void TovinWendraSettingsPage::sliderValueChanged (juce::Slider* slider)
{
    for (size_t row = 0; row < rows.size(); ++row)
        if (rows[row]->selector.get() == slider)
            return selected ((int) row, (int) slider->getValue());
}

void TovinWendraSettingsPage::clicked (int rowIndex, int index, juce::Button& button)
{
    const auto& row = tables.rows[(size_t) rowIndex];
    const auto on = button.getToggleState();

    switch (row.kind)
    {
        case Kind::channel:
            // Every click report, the one of the button a new choice switches off included.
            return chooseChannel (index);
        case Kind::omni:
            // Omni goes out as a controller on channel 1, not as a setting through send(); button
            // 1 means on, button 0 off.
            if (on)
                frame.sendMidi (Messages::pageSource,
                                juce::MidiMessage::controllerEvent (
                                    1, index == 1 ? Messages::omniOnController : Messages::omniOffController, 0));
            return;
        case Kind::pair:
        case Kind::choice:
            if (on)
            {
                mirror (row, index);
                send (row.settingId, { index });
            }
            return;
        case Kind::touch:
            // Only the button now on speaks: the group's report of the one it switched off is silent.
            if (on)
            {
                // The buttons run from the highest value down: button 0 sends 3, button 2 sends 1.
                // report() turns a value back with the same subtraction.
                send (row.settingId, { 0, 3 - index });
                touchSent();
            }
            return;
        case Kind::filters:
            // A button that is on stands for a filter that is off, so the last byte is inverted:
            // on sends 0, off sends 1.
            return send (row.settingId, { row.direction, row.bits[(size_t) index], on ? 0 : 1 });
        case Kind::thru:
            if (index == 0)
                return send (row.settingId, { 0, on ? 1 : 0 });
            // The second button covers two settings, 1 and 2, so one click sends two messages with
            // the same state.
            send (row.settingId, { 1, on ? 1 : 0 });
            return send (row.settingId, { 2, on ? 1 : 0 });
        case Kind::clock:
            showClockSource (index);
            return send (row.settingId, { index });
        case Kind::firmware:
        case Kind::slider:
            return;
    }
}

void TovinWendraSettingsPage::selected (int rowIndex, int value)
{
    const auto& row = tables.rows[(size_t) rowIndex];
    // The value is also the index of the channel's button, as both count from 0. The click ends in
    // chooseChannel(), which sets the selector silently, so selector and button do not set each
    // other off in a loop.
    if (row.kind == Kind::channel)
    {
        // As a click on that channel's button: the same path, after this change has run.
        getButton (rowIndex, value).triggerClick();
        return;
    }

    // Only the message carries the offset: with a sendOffset of 1, value 4 is mirrored as 4 and
    // sent as 5, and report() takes the 1 off again.
    mirror (row, value);
    send (row.settingId, { value + row.sendOffset });
}

// The index counts from 0 for message and selector, while handle, state field and tree take index
// + 1: index 4 is sent as 4 and stored as 5. JUCE reports the button it switches off before the
// new one, so a click from channel 3 to 5 runs this with 2, then with 4, and the later call leaves
// its values.
void TovinWendraSettingsPage::chooseChannel (int index)
{
    const auto channelRow = rowOf (Kind::channel);
    send (Messages::channelId, { index });
    getSelector (channelRow).setValueAndText (index, juce::dontSendNotification);

    if (auto* device = frame.getMidiDevice())
    {
        device->setMidiChannel (index + 1);
        if (auto* channel = stateFields().midiChannel)
            *channel = index + 1;
    }
    deviceTree.getChildWithName (QVT_Tree_Ids::discovery).setProperty (QVT_Tree_Ids::midiChannel, index + 1, nullptr);
}

// Copies a choice made on the page to the tree, the state fields and the device handle; fields and
// handle are checked separately, as either may be absent. Reports do not pass through here.
void TovinWendraSettingsPage::mirror (const Row& row, int index)
{
    auto* device = frame.getMidiDevice();
    const auto fields = stateFields();

    switch (row.mirror)
    {
        case Mirror::mpeMode:
            deviceTree.getChildWithName (QVT_Tree_Ids::discovery)
                .setProperty (QVT_Tree_Ids::mpe, index != 0 ? "True" : "False", nullptr);
            if (fields.mpeEnabled != nullptr)
                *fields.mpeEnabled = index != 0 ? 1 : 0;
            // setMpe() takes all three MPE values at once, so each case hands back from the handle
            // the two it does not change.
            if (device != nullptr)
                device->setMpe (index != 0, device->mpeMasterChannel, device->mpeChannels);
            break;
        case Mirror::mpeMaster:
            if (fields.mpeMasterChannel != nullptr)
                *fields.mpeMasterChannel = index != 0 ? 16 : 1;
            if (device != nullptr)
                device->setMpe (device->mpeEnabled, index != 0 ? 16 : 1, device->mpeChannels);
            break;
        case Mirror::mpeChannels:
            if (fields.mpeChannelCount != nullptr)
                *fields.mpeChannelCount = index + 1;
            if (device != nullptr)
                device->setMpe (device->mpeEnabled, device->mpeMasterChannel, index + 1);
            break;
        case Mirror::none:
            break;
    }
}

void TovinWendraSettingsPage::send (int settingId, std::initializer_list<int> data)
{
    frame.sendMidi (Messages::pageSource, Messages::make (tables.modelId, settingId, data));
}

//==============================================================================
void TovinWendraSettingsPage::setUiVal (const juce::MidiMessage& message, int)
{
    if (message.isSysEx())
        return report (message);

    if (!message.isController())
        return;

    const auto controller = message.getControllerNumber();
    if (controller != Messages::omniOnController && controller != Messages::omniOffController)
        return;

    const auto on = controller == Messages::omniOnController;
    // The model needs an omni row, since showOn() uses the result of rowOf() as an index
    // unchecked. These two controllers are the only incoming messages that also write a state
    // field.
    showOn (rowOf (Kind::omni), on ? 1 : 0);
    if (auto* omni = stateFields().omniEnabled)
        *omni = on;
}

void TovinWendraSettingsPage::report (const juce::MidiMessage& message)
{
    const auto id = Messages::byteAt (message, 5);
    const auto a = Messages::byteAt (message, 6);
    if (a < 0)
        return;

    if (id == clockInUseReportId)
    {
        // The clock in use is named by the text of its own button, long or short as the layout has
        // it. The automatic source is not a clock in that sense and leaves the label as it was.
        const auto& texts = buttonTexts (tables.rows[(size_t) rowOf (Kind::clock)], shortTexts);
        if (a < autoClockSource)
            clockInUse.setText (texts[(size_t) a], juce::dontSendNotification);
        return;
    }

    for (size_t i = 0; i < tables.rows.size(); ++i)
    {
        const auto& row = tables.rows[i];
        const auto index = (int) i;
        // The first matching row ends the search, except for filters, where rows of both
        // directions can answer to one id.
        if (row.reportedBy() != id || row.kind == Kind::firmware)
            continue;

        switch (row.kind)
        {
            case Kind::channel:
                if (a < row.count)
                {
                    showOn (index, a);
                    getSelector (index).setValueAndText (a, juce::dontSendNotification);
                }
                return;
            case Kind::pair:
                // With nonZeroIsSecond, 1 and 16 both light the second button; without it the
                // value is the index, and one past the last button is ignored.
                if (row.nonZeroIsSecond)
                    showOn (index, a != 0 ? 1 : 0);
                else if (a < getButtonCount (index))
                    showOn (index, a);
                return;
            case Kind::choice:
                if (a < getButtonCount (index))
                    showOn (index, a);
                return;
            case Kind::touch:
            {
                std::array<juce::uint8, 16> values {};
                // Only the first decoded value is shown: 3 lights button 0 and 0 lights button 3.
                // A value above 3 gives a negative index, which turns the whole row off.
                if (decodeTouchSensitivity (message.getRawData(), message.getRawDataSize(), values))
                    showOn (index, 3 - values[0]);
                return;
            }
            case Kind::filters:
            {
                const auto low = Messages::byteAt (message, 8);
                if (a != row.direction || low < 0)
                    continue; // the other direction's row
                const auto mask = Messages::filterMask (Messages::byteAt (message, 7), low);
                // A set bit turns its button off: with bits[b] = 2 and a mask of 4, 4 & (1 << 2)
                // is not 0, so button b goes off. A mask of 0 turns the whole row on.
                for (int b = 0; b < getButtonCount (index); ++b)
                    getButton (index, b).setToggleState ((mask & (1 << row.bits[(size_t) b])) == 0,
                                                         juce::dontSendNotification);
                return;
            }
            case Kind::thru:
                for (int b = 0; b < 2; ++b)
                {
                    const auto set = b == 0 ? Messages::dinThruOn (a) : Messages::usbThruOn (a);
                    // Unless thruReportClears is set, a report can turn a thru button on but not
                    // off.
                    if (set || tables.thruReportClears)
                        getButton (index, b).setToggleState (set, juce::dontSendNotification);
                }
                return;
            case Kind::clock:
                if (a <= autoClockSource)
                    showClockSource (a);
                return;
            case Kind::slider:
                return showSelector (index, a - row.sendOffset);
            case Kind::omni:
            case Kind::firmware:
                return;
        }
    }
}

// Sets each button of the row itself, which the clock row depends on, having no radio group. An
// index that no button has, such as -1, turns the whole row off.
void TovinWendraSettingsPage::showOn (int row, int index)
{
    for (int b = 0; b < getButtonCount (row); ++b)
        getButton (row, b).setToggleState (b == index, juce::dontSendNotification);
}

void TovinWendraSettingsPage::showClockSource (int source)
{
    showOn (rowOf (Kind::clock), source);
    clockInUse.setVisible (source == autoClockSource);
}

void TovinWendraSettingsPage::showSelector (int row, int value)
{
    auto& selector = getSelector (row);
    // Taking off the offset can leave the range: with a maximum of 15, a value of 20 shows as 15
    // and -1 as 0.
    selector.setValueAndText (juce::jlimit (0, (int) selector.getMaximum(), value), juce::dontSendNotification);
}
