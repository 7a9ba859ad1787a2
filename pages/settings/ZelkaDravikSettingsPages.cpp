/*
 * Builds the settings page from the model's control table, turns the user's changes into MIDI
 * messages and shows what the device reports. A moved control reaches changed() through the
 * listener callbacks; that updates the values mirrored in the model state, device and tree, and
 * hands over to send() and sendTo(). Incoming messages enter at setUiVal(), which passes them to
 * takeReply(), takeDump() or takeControlChange(), and these set the controls through showValue(),
 * showThru() and showFilterMask(). controls[i] belongs to tables.controls[i] throughout, so a
 * table index is also a control index.
 */
#include "pages/settings/ZelkaDravikSettingsPages.h"

#include "core/handle/MidiDevice.h"
#include "core/trees/QVT_Tree_Ids.h"
#include "editor/controls/UnreportedValue.h"
#include "editor/controls/ZelkaButton.h"
#include "editor/controls/ZelkaTextSlider.h"
#include "editor/controls/ZelkaToggleButton.h"
#include "frames/ZelkaDravikFrames.h"
#include "frames/device/ZelkaDravikControllers.h"
#include "instruments/zelka_dravik/state/ZelkaDravikState.h"
#include "pages/settings/device/SettingsMessages.h"

namespace
{
using namespace ZelkaDravikSettingsTables;
namespace Messages = SettingsMessages;

/** The source a frame's NRPN route is given for the settings page's one NRPN. */
constexpr int nrpnSource = 128;

bool isToggle (const Control& control) { return control.kind == ZelkaDravikSettingsTables::Kind::toggle; }

// Neither cast is checked: the caller must know from isToggle() which of the two classes
// buildControls() made for the row.
juce::Button& asButton (juce::Component& control) { return static_cast<juce::Button&> (control); }
ZelkaTextSlider& asSlider (juce::Component& control) { return static_cast<ZelkaTextSlider&> (control); }

// The headings' pale slate blue, light enough to read at 4.5:1 on either family's page.
constexpr juce::uint32 headingInk = 0xffeef1f3;
} // namespace

ZelkaDravikSettingsPage::ZelkaDravikSettingsPage (ZelkaDravikFrame& owner, int deviceIndex, juce::ValueTree tree)
    : ZelkaDravikViewedPage (owner, deviceIndex, tree, "Settings")
    , tables (modelFor (owner.getFrameModel().modelId))
    , deviceTree (tree)
    , firmware (tree, FirmwarePanel::zelkaDravikStyle(), std::make_unique<ZelkaButton> ("Check for Update"), *this)
{
    firmware.addTo (*this);
    firmware.getCaption().setColour (juce::Label::textColourId, juce::Colour (headingInk));
    // Only models with this gate let the firmware version change the range: five choices (0 to 4)
    // when clockSourceReachesMaster() accepts it, otherwise four (0 to 3). The control is looked
    // up when the callback runs, because buildControls() has not made it yet at this point.
    if (tables.clockSourceGate)
        firmware.onTreeVersionChanged = [this] (const juce::String& version)
        {
            if (auto* clockSource = dynamic_cast<ZelkaTextSlider*> (findControl ("Clock Source")))
                clockSource->setRange (0, clockSourceReachesMaster (version) ? 4 : 3, 1);
        };

    const char* pageTexts[] = { "Page 1", "Page 2" };
    for (int i = 0; i < 2; ++i)
    {
        auto& button = pageButtons[(size_t) i];
        button = std::make_unique<ZelkaButton> (pageTexts[i]);
        button->setClickingTogglesState (true);
        button->setRadioGroupId (3, juce::dontSendNotification);
        button->setConnectedEdges (i == 0 ? juce::Button::ConnectedOnRight : juce::Button::ConnectedOnLeft);
        button->addListener (this);
        addAndMakeVisible (*button);
    }
    // Set without notification, since a click callback here would run showPage() while the filter
    // buttons are still null pointers. The first showPage() has to wait until buildControls() is
    // done.
    pageButtons[0]->setToggleState (true, juce::dontSendNotification);

    buildControls();

    title.setText ("Settings", juce::dontSendNotification);
    title.setJustificationType (juce::Justification::centredLeft);
    title.setEditable (false);
    title.setColour (juce::Label::backgroundColourId, juce::Colours::transparentBlack);
    addChildComponent (title);

    // Item ids start at 1 because a JUCE combo box uses 0 for no selection; comboBoxChanged()
    // takes the 1 off again to get the group index.
    groupChooser.addItemList (groupNames (tables), 1);
    groupChooser.setJustificationType (juce::Justification::centred);
    groupChooser.setSelectedId (1, juce::dontSendNotification);
    groupChooser.addListener (this);
    addChildComponent (groupChooser);

    showPage (0);
}

ZelkaDravikSettingsPage::~ZelkaDravikSettingsPage() { groupChooser.removeListener (this); }

void ZelkaDravikSettingsPage::buildControls()
{
    // Adds exactly one component per table row, in table order. Skipping or reordering a row here
    // would pair later controls with the wrong settings.
    for (const auto& control : tables.controls)
    {
        std::unique_ptr<juce::Component> made;
        if (isToggle (control))
        {
            auto toggle = makeZelkaToggleButton (control.caption, "Off", "On");
            toggle->addListener (this);
            made = std::move (toggle);
        }
        else
        {
            auto slider = std::make_unique<ZelkaTextSlider>();
            slider->getNameLabel().setText (control.caption, juce::dontSendNotification);
            slider->setRange (0, control.lastValue(), 1);
            // The range includes its last value, so a lastValue() of 4 needs five texts, for 0 to
            // 4.
            for (int value = 0; value <= control.lastValue(); ++value)
                slider->setItemText (value, control.textOf (value));
            // Without a default the label shows the unreported text instead of a value, until a
            // reply, a dump or the user sets one.
            if (control.defaultValue != noDefault)
                slider->setValueAndText (control.defaultValue, juce::dontSendNotification);
            else
                slider->getValueLabel().setText (unreportedValueText, juce::dontSendNotification);
            slider->addListener (this);
            made = std::move (slider);
        }
        made->setName (control.caption);
        addAndMakeVisible (*made);
        controls.push_back (std::move (made));
    }

    const char* labelTexts[] = { "DIN In", "DIN Out" };
    for (int direction = 0; direction < 2; ++direction)
    {
        // The button's index is also its bit number in the filter message and in the reported
        // mask, so the captions must stay in bit order.
        for (int bit = 0; bit < 8; ++bit)
        {
            auto& button = filterButtons[(size_t) direction][(size_t) bit];
            button = std::make_unique<ZelkaButton> (filterCaptions()[bit]);
            button->setClickingTogglesState (true);
            button->addListener (this);
            addAndMakeVisible (*button);
        }

        auto& label = filterLabels[(size_t) direction];
        label.setText (labelTexts[direction], juce::dontSendNotification);
        label.setJustificationType (juce::Justification::centred);
        label.setEditable (false);
        label.setColour (juce::Label::textColourId, juce::Colour (headingInk));
        addAndMakeVisible (label);
    }
}

// Matches the exact caption text, so renaming a caption in the table also breaks the lookups of
// "Clock Source" and "Auto Load". Returns null when the model has no such control, which callers
// must expect.
juce::Component* ZelkaDravikSettingsPage::findControl (const juce::String& caption) const
{
    for (size_t i = 0; i < tables.controls.size(); ++i)
        if (caption == tables.controls[i].caption)
            return controls[i].get();
    return nullptr;
}

ZelkaButton& ZelkaDravikSettingsPage::getFilterButton (int direction, int bit) const
{
    return *filterButtons[(size_t) direction][(size_t) bit];
}

// Returns -1 when the model's table lacks the special control. showValue() and enableByMpe()
// accept that and do nothing, so their callers pass the result on untested.
int ZelkaDravikSettingsPage::indexOf (Special special) const
{
    for (size_t i = 0; i < tables.controls.size(); ++i)
        if (tables.controls[i].special == special)
            return (int) i;
    return -1;
}

int ZelkaDravikSettingsPage::indexOfSetting (int settingId) const
{
    // Rows marked Reply::none are passed over, so a reply carrying their setting id does not move
    // them.
    for (size_t i = 0; i < tables.controls.size(); ++i)
        if (tables.controls[i].settingId == settingId && tables.controls[i].reply != Reply::none)
            return (int) i;
    return -1;
}

ZelkaDravikState* ZelkaDravikSettingsPage::modelState() const { return getFrame().getModelState(); }

//==============================================================================
void ZelkaDravikSettingsPage::showPage (int page)
{
    // Changes visibility only and leaves the page buttons' toggle states alone. The firmware panel
    // and the filters belong to the first sub-page.
    shownPage = page;
    for (size_t i = 0; i < controls.size(); ++i)
        controls[i]->setVisible (tables.controls[i].subPage == page);
    firmware.setVisible (page == 0);
    for (auto& direction : filterButtons)
        for (auto& button : direction)
            button->setVisible (page == 0);
    for (auto& label : filterLabels)
        label.setVisible (page == 0);
    // paint() picks its panel edges by shownPage, so the outlines must be drawn again.
    repaint();
}

// The view is stored first because resized() reads it back in the small layout to decide what to
// show.
void ZelkaDravikSettingsPage::setSmallScreenView (int view)
{
    setSmallView (view);
    resized();
}

void ZelkaDravikSettingsPage::setFirmwareVersions (const juce::String& current, const juce::String& latest,
                                                   bool newerAvailable)
{
    // The gate runs on every notice, a failed check's included.
    if (tables.autoLoadGate)
        if (auto* autoLoad = findControl ("Auto Load"))
            autoLoad->setEnabled (hasAutoLoad (current));

    firmware.setFirmwareVersions (current, latest, newerAvailable);
}

//==============================================================================
void ZelkaDravikSettingsPage::sliderValueChanged (juce::Slider* slider)
{
    for (size_t i = 0; i < controls.size(); ++i)
        if (controls[i].get() == slider)
            changed (tables.controls[i], (int) slider->getValue());
}

void ZelkaDravikSettingsPage::buttonClicked (juce::Button* button)
{
    // The radio group also reports the page button it switches off: only the one now on counts.
    for (int page = 0; page < 2; ++page)
        if (button == pageButtons[(size_t) page].get())
            return button->getToggleState() ? showPage (page) : void();

    // The message carries the opposite of the button: on sends 0, off sends 1, which agrees with
    // showFilterMask(). Switching off bit 3 of DIN Out sends { 1, 3, 1 }.
    for (int direction = 0; direction < 2; ++direction)
        for (int bit = 0; bit < 8; ++bit)
            if (button == filterButtons[(size_t) direction][(size_t) bit].get())
                return sendTo (Route::frame, Messages::make (tables.modelId, Messages::filterId,
                                                             { direction, bit, button->getToggleState() ? 0 : 1 }));

    for (size_t i = 0; i < controls.size(); ++i)
        if (controls[i].get() == button)
            changed (tables.controls[i], button->getToggleState() ? 1 : 0);
}

void ZelkaDravikSettingsPage::comboBoxChanged (juce::ComboBox*)
{
    // The new group is applied by a full relayout, since layOutSmall() is where a group's controls
    // become visible.
    selectedGroup = groupChooser.getSelectedId() - 1;
    resized();
}

/** The user moved a control: the mirrors its setting keeps on this side first, then the message. */
void ZelkaDravikSettingsPage::changed (const Control& control, int value)
{
    // Either pointer can be null, so each mirror is tested on its own; the message is still handed
    // on when neither is there.
    auto* device = getFrame().getMidiDevice();
    auto* state = modelState();

    switch (control.special)
    {
        case Special::channel:
            // The slider counts from 0 and the mirrors from 1: position 4 is stored as channel 5,
            // while send() puts the plain 4 in the message.
            writeChannel (value + 1);
            break;
        case Special::omni:
            writeOmni (value != 0);
            break;
        case Special::audioInFx:
            // Returns before the common send(), because this setting travels as an NRPN and not as
            // a settings message.
            return sendAudioInFx (value != 0);
        case Special::mpe:
            if (state != nullptr)
                state->mpeEnabled = value != 0;
            // setMpe() takes the three MPE values together, so the two that did not change are
            // read back from the device and passed along. The master and channel count cases below
            // do the same.
            if (device != nullptr)
                device->setMpe (value != 0, device->mpeMasterChannel, device->mpeChannels);
            deviceTree.getChildWithName (QVT_Tree_Ids::discovery)
                .setProperty (QVT_Tree_Ids::mpe, value != 0 ? "True" : "False", nullptr);
            // MPE and Polychain Master exclude each other: switching one on disables the other's
            // control, and switching it off enables it again. The other control's value is not
            // changed.
            enableByMpe (indexOf (Special::polychain), value != 0);
            break;
        case Special::polychain:
            enableByMpe (indexOf (Special::mpe), value != 0);
            break;
        case Special::mpeMaster:
            // The mirrors hold the channel itself, 16 for a nonzero value and 1 for zero, while
            // the message carries the control's raw value.
            if (state != nullptr)
                state->mpeMasterChannel = value != 0 ? 16 : 1;
            if (device != nullptr)
                device->setMpe (device->mpeEnabled, value != 0 ? 16 : 1, device->mpeChannels);
            break;
        case Special::mpeChannels:
            if (state != nullptr)
                state->mpeChannelCount = value + 1;
            if (device != nullptr)
                device->setMpe (device->mpeEnabled, device->mpeMasterChannel, value + 1);
            break;
        case Special::none:
        case Special::dinThru:
        case Special::usbThru:
            break;
    }

    send (control, value);
}

void ZelkaDravikSettingsPage::send (const Control& control, int value)
{
    const auto id = tables.modelId;
    switch (control.special)
    {
        case Special::omni:
        {
            const auto* device = getFrame().getMidiDevice();
            // JUCE numbers MIDI channels from 1 to 16, so the stored channel is limited to that
            // range (a 0 becomes 1), and channel 1 is used when there is no device.
            const auto channel = juce::jlimit (1, 16, device != nullptr ? device->midiChannel : 1);
            return sendTo (control.route,
                           juce::MidiMessage::controllerEvent (
                               channel, value != 0 ? Messages::omniOnController : Messages::omniOffController, 0));
        }
        case Special::dinThru:
            return sendTo (control.route, Messages::make (id, Messages::thruId, { 0, value }));
        case Special::usbThru:
            // One control covers two thru entries, 1 and 2, so both messages must go out with the
            // same value; DIN uses entry 0.
            sendTo (control.route, Messages::make (id, Messages::thruId, { 1, value }));
            return sendTo (control.route, Messages::make (id, Messages::thruId, { 2, value }));
        case Special::mpeChannels:
            // The count itself is sent, not the slider position: position 14 sends 15, the same
            // number changed() stored in the mirrors.
            return sendTo (control.route, Messages::make (id, control.settingId, { value + 1 }));
        case Special::none:
        case Special::channel:
        case Special::audioInFx:
        case Special::mpe:
        case Special::mpeMaster:
        case Special::polychain:
            return sendTo (control.route, Messages::make (id, control.settingId, { value }));
    }
}

void ZelkaDravikSettingsPage::sendTo (Route route, const juce::MidiMessage& message)
{
    if (route == Route::device)
        getFrame().sendMidi (message);
    else
        getFrame().sendMidi (Messages::pageSource, message);
}

// Takes the channel counted from 1 and keeps the three copies in step: model state, device and the
// tree's discovery node.
void ZelkaDravikSettingsPage::writeChannel (int channel)
{
    if (auto* state = modelState())
        state->midiChannel = channel;
    if (auto* device = getFrame().getMidiDevice())
        device->setMidiChannel (channel);
    deviceTree.getChildWithName (QVT_Tree_Ids::discovery).setProperty (QVT_Tree_Ids::midiChannel, channel, nullptr);
}

// Used both for the user's change and for an omni controller that comes in, so it must only store
// and not send.
void ZelkaDravikSettingsPage::writeOmni (bool on)
{
    if (auto* state = modelState())
        state->omniEnabled = on;
}

void ZelkaDravikSettingsPage::sendAudioInFx (bool on)
{
    // The value is inverted: on sends 0 and off sends 127. takeControlChange() reads it the same
    // way, taking a value byte under 64 as on.
    getFrame().sendNrpn (
        { ZelkaDravikFrameTables::pageNrpnChannel, { ZelkaDravikControllers::Nrpn::effects, 0, 0, on ? 0 : 127 } },
        nrpnSource);
}

void ZelkaDravikSettingsPage::enableByMpe (int index, bool otherOn)
{
    if (index >= 0)
        controls[(size_t) index]->setEnabled (!otherOn);
}

//==============================================================================
void ZelkaDravikSettingsPage::setUiVal (const juce::MidiMessage& message, int)
{
    // Byte 5 is the message id, which tells a full dump from a reply about a single setting.
    // Messages that are neither SysEx nor controllers are ignored.
    if (message.isSysEx())
        Messages::byteAt (message, 5) == dumpId ? takeDump (message) : takeReply (message);
    else if (message.isController())
        takeControlChange (message);
}

void ZelkaDravikSettingsPage::takeReply (const juce::MidiMessage& message)
{
    const auto id = Messages::byteAt (message, 5);
    // The first data byte. If it reads negative, the reply is dropped before any control changes.
    const auto a = Messages::byteAt (message, 6);
    if (a < 0)
        return;

    if (id == Messages::filterReportId)
    {
        // Byte 6 is the direction here, and bytes 7 and 8 are the two parts of the mask. Testing
        // the later one is enough, as a message that reaches byte 8 also has byte 7.
        const auto low = Messages::byteAt (message, 8);
        if ((a == 0 || a == 1) && low >= 0)
            showFilterMask (a, Messages::filterMask (Messages::byteAt (message, 7), low));
        return;
    }
    if (id == Messages::thruReportId)
        return showThru (a);

    const auto index = indexOfSetting (id);
    if (index < 0)
        return;

    const auto& control = tables.controls[(size_t) index];
    // The table says how the byte maps to the control. A 2 switches an equalsOne toggle off but a
    // notZero toggle on; a valueLess1 setting reported as 5 shows position 4.
    switch (control.reply)
    {
        case Reply::equalsOne:
            showValue (index, a == 1 ? 1 : 0);
            break;
        case Reply::notZero:
            showValue (index, a != 0 ? 1 : 0);
            break;
        case Reply::valueLess1:
            showValue (index, a - 1);
            break;
        case Reply::value:
        case Reply::none:
            showValue (index, a);
            break;
    }

    // MPE and Polychain Master exclude each other, whichever way they change.
    if (control.special == Special::mpe)
        enableByMpe (indexOf (Special::polychain), a != 0);
    else if (control.special == Special::polychain)
        enableByMpe (indexOf (Special::mpe), a != 0);
}

void ZelkaDravikSettingsPage::takeDump (const juce::MidiMessage& message)
{
    // A dump that ends too early is refused whole, so it cannot leave the page half updated. The
    // lookups below are not tested again, so lastDumpPosition must stay the highest position they
    // read.
    if (Messages::byteAt (message, tables.lastDumpPosition) < 0)
        return;

    for (size_t i = 0; i < tables.controls.size(); ++i)
    {
        const auto& control = tables.controls[i];
        if (control.dumpPosition == notInDump)
            continue;

        const auto byte = Messages::byteAt (message, control.dumpPosition);
        // In a dump any nonzero byte switches a toggle on, whatever its reply kind; for sliders
        // only valueLess1 matters.
        if (isToggle (control))
            showValue ((int) i, byte != 0 ? 1 : 0);
        else
            showValue ((int) i, control.reply == Reply::valueLess1 ? byte - 1 : byte);
    }

    showThru (Messages::byteAt (message, dumpThru));
    for (int direction = 0; direction < 2; ++direction)
    {
        // Each mask takes two bytes, with the low part at the position after the high one.
        const auto position = direction == 0 ? dumpDinInMask : dumpDinOutMask;
        showFilterMask (direction, Messages::filterMask (Messages::byteAt (message, position),
                                                         Messages::byteAt (message, position + 1)));
    }
}

void ZelkaDravikSettingsPage::takeControlChange (const juce::MidiMessage& message)
{
    juce::MidiRPNMessage nrpn;
    // The detector collects an NRPN over several controller messages and returns true only with
    // the one that completes it. It keeps its state between calls, so each controller has to pass
    // through it, in order, before the omni test below.
    if (nrpnDetector.parseControllerMessage (message.getChannel(), message.getControllerNumber(),
                                             message.getControllerValue(), nrpn))
    {
        int bytes[4] {};
        ZelkaDravikFrame::nrpnToDataBytes (nrpn, bytes);
        const auto audioInFx = indexOf (Special::audioInFx);
        // Parameter LSB 0, value MSB 0: the frame passes this page parameter MSB 34 only.
        if (audioInFx >= 0 && bytes[0] == 0 && bytes[1] == ZelkaDravikControllers::Nrpn::effects && bytes[3] == 0)
            showValue (audioInFx, bytes[2] < 64 ? 1 : 0);
        return;
    }

    const auto controller = message.getControllerNumber();
    if (controller != Messages::omniOnController && controller != Messages::omniOffController)
        return;

    // The controller number alone says on or off; the value that came with it is not looked at.
    const auto on = controller == Messages::omniOnController;
    writeOmni (on);
    showValue (indexOf (Special::omni), on ? 1 : 0);
}

// Sets the control without notifying listeners; otherwise a reported value would run through
// changed() and be sent back to the device.
void ZelkaDravikSettingsPage::showValue (int index, int value)
{
    if (index < 0)
        return;

    auto& control = *controls[(size_t) index];
    if (isToggle (tables.controls[(size_t) index]))
        asButton (control).setToggleState (value != 0, juce::dontSendNotification);
    else
        asSlider (control).setValueAndText (value, juce::dontSendNotification);
}

void ZelkaDravikSettingsPage::showFilterMask (int direction, int mask)
{
    // A button is on when its bit is clear: a mask of 5 has bits 0 and 2 set, so those two buttons
    // go off and the other six on.
    for (int bit = 0; bit < 8; ++bit)
        getFilterButton (direction, bit).setToggleState ((mask & (1 << bit)) == 0, juce::dontSendNotification);
}

// One byte holds both thru states, so a single report updates the DIN and the USB control
// together.
void ZelkaDravikSettingsPage::showThru (int bits)
{
    showValue (indexOf (Special::dinThru), Messages::dinThruOn (bits) ? 1 : 0);
    showValue (indexOf (Special::usbThru), Messages::usbThruOn (bits) ? 1 : 0);
}
