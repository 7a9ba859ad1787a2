/*
 * Joins the synth editor's pages to one instrument or, in chain mode, to the poly chain. Messages
 * from the pages enter at `sendMidi`, go to the instrument or the chain, and loop back through
 * `receiveMidi` when the sender does not own the controller. `receiveMidi` updates the patch image
 * and shares messages out among the pages, for most controllers by the bit order of `pageList`.
 * The patch methods replay a stored or default patch along these paths, while the volume controls
 * bypass `sendMidi`. The remaining methods decide which pages show and which lie in front.
 */
#include "frames/TovinSynthFrame.h"

#include "app/layout/TovinAppLayoutHelper.h"
#include "core/shared/PatchImage.h"
#include "core/trees/QVT_Tree_Ids.h"
#include "editor/colours/AppColourIds.h"
#include "frames/device/TovinSynthRouting.h"
#include "instruments/decoding/QVT_Tovin_Synth_Patch_Table.h"
#include "instruments/polychain/TovinPolySynth.h"
#include "instruments/tovin/synth1/TovinSynth.h"
#include "pages/device/TovinSynthPageCodes.h"
#include "pages/effects/TovinSynthFxSection.h"
#include "pages/envelopes/TovinSynthEnvelopeSections.h"
#include "pages/filter/TovinSynthFilterSection.h"
#include "pages/lfo/TovinSynthLfoSection.h"
#include "pages/live/TovinSynthKeybSection.h"
#include "pages/live/TovinSynthLiveSection.h"
#include "pages/oscillator/TovinSynthOscSection.h"
#include "pages/settings/TovinSynthSettingsSection.h"
#include "presets/tovin_synth/TovinSynthPresetSection.h"

#include <BinaryData.h>

using namespace TovinSynthRouting;

namespace
{
constexpr int synthPageButtonGroup = 2;
// The order must match `pageOfButton` and `pageList`: a button's index selects its name here and
// its page there.
const char* const pageButtonNames[] = { "OSC", "LFO", "FILTER", "KEYB", "FEG", "AEG", "FX", "PRESET" };

const auto& patchControllers = QVT_Tovin_Synth_Patch_Table::patchControllers;

// Builds a control change on channel 1 (status 0xB0) from a position in the patch table, not from
// a controller number. The masks keep both data bytes within 7 bits by wrapping, not clamping: a
// value of 200 goes out as 72.
juce::MidiMessage patchControlChange (size_t position, int value)
{
    return juce::MidiMessage (0xB0, patchControllers[position] & 0x7F, value & 0x7F, 0.0);
}

// Gives null both without a device and when the device's state is of another type, so callers need
// only one check.
TovinSynth* tovinStateOf (MidiDevice* handle)
{
    return handle != nullptr ? dynamic_cast<TovinSynth*> (handle->getState()) : nullptr;
}

juce::Image synthFrameImage (const char* data, int size) { return juce::ImageCache::getFromMemory (data, size); }

void setUpCaption (juce::Label& caption, const juce::String& text)
{
    caption.setText (text, juce::dontSendNotification);
    caption.setFont (juce::Font (8.0f));
    caption.setJustificationType (juce::Justification::centred);
    caption.setColour (juce::Label::textColourId, juce::Colours::white);
    caption.setColour (juce::Label::backgroundColourId, juce::Colour (TovinSynthSection::barColour));
    caption.setColour (juce::Label::outlineColourId, juce::Colour (TovinSynthSection::outlineColour));
}

// Whole steps from 0 to 127 match the 7-bit controller value that `sendVolume` puts out.
void setUpVolume (juce::Slider& volume) { volume.setRange (0.0, 127.0, 1.0); }
} // namespace

TovinSynthSection::TovinSynthSection (MidiDevice& handle, juce::ValueTree tree)
    : OwnLookEditorFrame (EditorFrameModels::tovinSynth, tree)
    , discovery (tree.getChildWithName (QVT_Tree_Ids::discovery))
    , deviceNumber (handle.deviceIndex)
    , timers (handle.getTimers())
    , keyboardImage (synthFrameImage (BinaryData::keyb_png, BinaryData::keyb_pngSize))
    , setupImage (synthFrameImage (BinaryData::setup_png, BinaryData::setup_pngSize))
    , setupAlertImage (synthFrameImage (BinaryData::setupalert_png, BinaryData::setupalert_pngSize))
    , liveButton (keyboardImage)
    , setupButton (setupImage)
    , firmwareWatcher (tree, [this] (const juce::String& current, const juce::String& latest, bool newer)
                       { showFirmwareNotice (current, latest, newer ? 1 : 0); })
{
    // The device reaches the frame again, as a weak reference, when the tab registers the frame.
    discovery.addListener (this);

    keyboardPage = std::make_unique<TovinSynthKeybSection> (*this, deviceNumber);
    oscillatorPage = std::make_unique<TovinSynthOscSection> (*this, deviceNumber);
    lfoPage = std::make_unique<TovinSynthLfoSection> (*this, deviceNumber);
    filterPage = std::make_unique<TovinSynthFilterSection> (*this, deviceNumber);
    filterEnvelopePage = std::make_unique<TovinSynthFegSection> (*this, deviceNumber);
    ampEnvelopePage = std::make_unique<TovinSynthAegSection> (*this, deviceNumber);
    effectsPage = std::make_unique<TovinSynthFxSection> (*this, deviceNumber);
    // Children added later lie in front, so adding the keyboard page first lets the other pages
    // cover it.
    for (juce::Component* page : { (juce::Component*) keyboardPage.get(), (juce::Component*) oscillatorPage.get(),
                                   (juce::Component*) lfoPage.get(), (juce::Component*) filterPage.get(),
                                   (juce::Component*) filterEnvelopePage.get(),
                                   (juce::Component*) ampEnvelopePage.get(), (juce::Component*) effectsPage.get() })
        addAndMakeVisible (page);

    volumeBar.setSliderStyle (juce::Slider::LinearBar);
    volumeBar.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    setUpVolume (volumeBar);
    // The start value is set silently and before the frame listens, here and for `volumeBox`, so
    // building the editor sends no volume to the instrument.
    volumeBar.setValue (startVolume, juce::dontSendNotification);
    volumeBar.addListener (this);
    addChildComponent (volumeBar);
    volumeBarCaption.setColour (juce::Label::textColourId, juce::Colours::white);
    addChildComponent (volumeBarCaption);

    setUpCaption (volumeCaption, "PHONES");
    setUpCaption (liveCaption, "LIVE");
    setUpCaption (setupCaption, "SETUP");
    for (auto* caption : { &volumeCaption, &liveCaption, &setupCaption })
        addAndMakeVisible (caption);

    volumeBox.nameLabel.setText ("VOLUME", juce::dontSendNotification);
    setUpVolume (volumeBox);
    volumeBox.setValueAndRefresh (startVolume, juce::dontSendNotification);
    volumeBox.addListener (this);
    addAndMakeVisible (volumeBox);

    liveButton.addListener (this);
    addAndMakeVisible (liveButton);

    settingsPage = std::make_unique<TovinSynthSettingsSection> (*this, deviceNumber, tree);
    addChildComponent (*settingsPage);

    setupButton.setClickingTogglesState (true);
    setupButton.addListener (this);
    addAndMakeVisible (setupButton);

    for (auto* button : { &liveButton, &setupButton })
    {
        button->setColour (AppColourIds::buttonOffColourId, juce::Colour (barColour));
        button->setColour (AppColourIds::buttonOffOverColourId, juce::Colour (buttonDownColour));
    }

    for (size_t i = 0; i < pageButtons.size(); ++i)
    {
        auto& button = pageButtons[i];
        button.setButtonText (pageButtonNames[i]);
        button.setRadioGroupId (synthPageButtonGroup);
        button.setClickingTogglesState (true);
        button.addListener (this);
        addChildComponent (button);
    }
    // Set without notification, so `showOnlyPage` does not run here and the pages keep the
    // visibility they were added with.
    pageButtons[0].setToggleState (true, juce::dontSendNotification);

    // The preset page has to be built before the live page, whose constructor receives a pointer
    // to it.
    presetPage = std::make_unique<TovinSynthPresetSection> (*this, deviceNumber);
    addAndMakeVisible (*presetPage);
    livePage = std::make_unique<TovinSynthLiveSection> (*this, presetPage.get(), deviceNumber);
    addChildComponent (*livePage);

    // The position in this list is the page's bit in the routing: bit 0 is the oscillator page,
    // bit 3 the keyboard page, bit 7 the preset page. Reordering it would send controllers to the
    // wrong pages. It is filled last because all eight pages must exist by then.
    pageList = { oscillatorPage.get(),     lfoPage.get(),         filterPage.get(),  keyboardPage.get(),
                 filterEnvelopePage.get(), ampEnvelopePage.get(), effectsPage.get(), presetPage.get() };
}

TovinSynthSection::~TovinSynthSection()
{
    // Called in the destructor's body, while the pages, buttons and images are all still alive;
    // the members are destroyed only afterwards.
    presetPage->endWork();
    discovery.removeListener (this);
}

TovinPolySynth* TovinSynthSection::getTovinPolySynth() { return TovinPolySynth::getInstance(); }

// False also when there is no chain object, so a true result lets callers use
// `getTovinPolySynth()` without a null check of their own.
bool TovinSynthSection::inChainMode() const
{
    const auto* chain = getTovinPolySynth();
    return chain != nullptr && chain->isPolyMode();
}

void TovinSynthSection::deliver (UiSection& page, const juce::MidiMessage& message, int source)
{
    page.setUiVal (message, source);
}

//==============================================================================
void TovinSynthSection::sendMidi (int source, const juce::MidiMessage& message)
{
    // The outside world comes first; what follows only brings the editor's pages up to date.
    sendToInstrumentOrChain (message);

    if (message.isController())
    {
        // `source` is read as a set of page bits. If it shares a bit with the controller's owners,
        // the message is not looped back here; a source of 0 shares none, so its controllers come
        // back to all their pages.
        const auto controller = message.getControllerNumber();

        // The sender's own pages already show the value; CC 40 and 86 have two owners each.
        if ((pageBitsOf (controller) & source) == 0)
            receiveMidi (message, UiSection::valueSource);
        // Independent of the test above: a controller that meets both conditions passes through
        // `receiveMidi` twice.
        if (alwaysLoopsBack (controller))
            receiveMidi (message, UiSection::valueSource);
    }

    // Notes from the keyboard page carry its bit and are not returned to it; notes from any other
    // source are shown on its keys.
    if (message.isNoteOnOrOff() && (source & keyboardBit) == 0)
        deliver (*keyboardPage, message, UiSection::valueSource);

    // The live page gets the message's length in bytes in place of a source code, so a control
    // change or a note arrives with 3. Its own messages are not handed back here.
    if (source != liveSource)
        deliver (*livePage, message, message.getRawDataSize());
}

void TovinSynthSection::sendToInstrumentOrChain (const juce::MidiMessage& message)
{
    // The chain carries channel messages only; the preset page's stores, name requests and LED
    // flashes are for this instrument.
    if (inChainMode() && !message.isSysEx())
    {
        // `inChainMode` has already shown that the chain object exists. The patch image is not
        // written on this branch.
        getTovinPolySynth()->handleMidiMessage (getMidiDevice(), message);
    }
    else
    {
        EditorFrame::sendMidi (message);
        storeInPatchImage (message);
    }
}

// Skips `sendMidi`, so the frame passes this note-off to none of its own pages.
void TovinSynthSection::releaseHeldNote (const juce::MidiMessage& noteOff)
{
    // In chain mode the note sounds on whichever unit the chain gave it to.
    sendToInstrumentOrChain (noteOff);
}

void TovinSynthSection::writePatchImage (MidiDeviceState& state, const juce::MidiMessage& controlChange)
{
    // The state object's own flag picks the image, not `secondImageShown`, which records what the
    // editor last switched to. A state of another type is left untouched.
    if (auto* synth = dynamic_cast<TovinSynth*> (&state))
        PatchImage::storeControlChange (controlChange, patchControllers,
                                        synth->isSecondImageActive() ? synth->imageB : synth->imageA);
}

//==============================================================================
void TovinSynthSection::receiveMidi (const juce::MidiMessage& message, int source)
{
    // A page registered from outside the frame hears everything, as on every frame.
    EditorFrame::receiveMidi (message, source);

    // Kinds not named here, such as program changes, go no further than the base class call above.
    // Pitch wheel messages go to the live page alone and keep the source they came with.
    if (message.isController())
        receiveControlChange (message, source);
    else if (message.isNoteOnOrOff())
        deliver (*keyboardPage, message, UiSection::valueSource);
    else if (message.isSysEx())
        receiveSysEx (message, source);
    else if (message.isPitchWheel())
        deliver (*livePage, message, source);
}

void TovinSynthSection::receiveControlChange (const juce::MidiMessage& message, int source)
{
    auto* handle = getMidiDevice();
    // While a preset transfer is active on this device, its control changes are not passed on to
    // the chain. They are still stored in the patch image and shown below.
    if (inChainMode() && handle != nullptr && !handle->presetTransfer.active)
        getTovinPolySynth()->mirrorPatchCc (handle, message);

    storeInPatchImage (message);

    const auto controller = message.getControllerNumber();

    // Volume is handled ahead of the page routing and returns, so it never reaches `pageBitsOf`.
    // The volume controls and the live page are its receivers here.
    if (controller == TovinSynthPageCodes::Cc::volume)
    {
        receiveVolume (message.getControllerValue());
        deliver (*livePage, message, source);
        return;
    }

    // Controllers above the routed range go to the preset, settings and live pages. The one
    // directly after `lastRoutedController` is not caught here and still takes the page-bit path
    // below.
    if (controller > lastRoutedController + 1)
    {
        deliver (*presetPage, message, UiSection::valueSource);
        deliver (*settingsPage, message, UiSection::valueSource);
        deliver (*livePage, message, source);
        return;
    }

    // Each set bit selects the page at that position of `pageList`. Bits of 0x05, for example,
    // deliver the message to entries 0 and 2, the oscillator and filter pages. With no bit set,
    // only the live page hears it.
    const auto bits = pageBitsOf (controller);
    for (size_t i = 0; i < pageList.size(); ++i)
        if ((bits & (1 << i)) != 0)
            deliver (*pageList[i], message, UiSection::valueSource);

    // The live page hears a routed controller twice, first as a plain value and then with its
    // original source, so it can treat the two cases differently.
    deliver (*livePage, message, UiSection::valueSource);
    deliver (*livePage, message, source);
}

void TovinSynthSection::receiveSysEx (const juce::MidiMessage& message, int source)
{
    deliver (*presetPage, message, source);

    // Offsets count from the opening F0, which the raw data includes. A channel report therefore
    // needs at least 8 bytes: F0 at 0, the type at 5, the channel at 6 and F7 at 7. A shorter one
    // reaches neither the settings page nor the live page.
    constexpr int typeByte = 5, channelByte = 6, midiChannelType = 0x0A, patchDumpType = 0x01;
    const auto* data = message.getRawData();
    const auto size = message.getRawDataSize();
    // A message too short to hold a type byte gets -1, which matches no type, and so goes to the
    // live page as well as the preset page.
    const auto type = size > typeByte ? data[typeByte] : -1;

    // A channel report holds its channel before the closing F7.
    if (type == midiChannelType && size > channelByte + 1)
        settingsPage->showMidiChannel (data[channelByte]);
    else if (type != patchDumpType && type != midiChannelType)
        deliver (*livePage, message, source);
}

void TovinSynthSection::receiveVolume (int value)
{
    if (value > 0)
    {
        // Both controls are set silently; a notification would run `sliderValueChanged` and send
        // the value straight back to the instrument.
        volumeBox.setValueAndRefresh (value, juce::dontSendNotification);
        volumeBar.setValue (value, juce::dontSendNotification);
    }
    else
    {
        // Volume 0 from the instrument is a question: the editor answers with its own.
        sendVolume ((int) volumeBox.getValue());
    }
}

void TovinSynthSection::sendVolume (int value)
{
    // Straight to this instrument: not recorded, not echoed, not sent to a chain.
    EditorFrame::sendMidi (juce::MidiMessage::controllerEvent (1, TovinSynthPageCodes::Cc::volume, value & 0x7F));
}

//==============================================================================
void TovinSynthSection::switchPatchImage (bool second)
{
    // Recorded before the early return, so the choice is remembered even in chain mode or without
    // a synth state, when nothing is shown or sent.
    secondImageShown = second;

    if (inChainMode() || tovinStateOf (getMidiDevice()) == nullptr)
        return;

    // The pages are filled from the image before the loop below sends it out.
    showPatchImage (second);

    // The second image goes out twice, the second time with the device number as its source.
    for (size_t i = 0; i < patchControllers.size(); ++i)
    {
        // Looked up anew for each controller, as the device is only weakly held and may go away
        // between two sends; the loop then ends early.
        auto* synth = tovinStateOf (getMidiDevice());
        if (synth == nullptr)
            return;

        const auto message = patchControlChange (i, (second ? synth->imageB : synth->imageA)[(int) i]);
        // Source 0 belongs to no page, so `sendMidi` also loops each controller back to all the
        // pages that own it.
        sendMidi (0, message);
        if (second)
            sendMidi (deviceNumber, message);
    }
}

void TovinSynthSection::showFirstPatchImage() { showPatchImage (false); }
void TovinSynthSection::showSecondPatchImage() { showPatchImage (true); }

// Plays the image into the editor through `receiveMidi`, so the pages react as they do to values
// from the instrument. Without a synth state every pass does nothing.
void TovinSynthSection::showPatchImage (bool second)
{
    for (size_t i = 0; i < patchControllers.size(); ++i)
        if (auto* synth = tovinStateOf (getMidiDevice()))
            receiveMidi (patchControlChange (i, (second ? synth->imageB : synth->imageA)[(int) i]),
                         UiSection::valueSource);
}

// Sends the built-in default patch, one control change for each entry of the patch table.
// `defaultPatch` must follow the order of `patchControllers`, since one index reads both.
void TovinSynthSection::sendLocalPatch()
{
    for (size_t i = 0; i < patchControllers.size(); ++i)
    {
        const auto message = patchControlChange (i, defaultPatch[i]);

        if (auto* chain = getTovinPolySynth(); chain != nullptr && chain->isPolyMode())
        {
            // A null handle stands in for the device: the patch comes from the editor and not from
            // one unit of the chain.
            chain->broadcastToChain (nullptr, message);
            chain->mirrorPatchCc (nullptr, message);
        }
        else
        {
            sendMidi (deviceNumber, message);
        }

        // Shows the value on its pages in both modes. The chain branch above does not touch the
        // pages, and `sendMidi` leaves out the loop back when the source shares a bit with the
        // controller's owners.
        receiveMidi (message, UiSection::valueSource);
    }
}

//==============================================================================
void TovinSynthSection::showFirmwareNotice (const juce::String& current, const juce::String& latest, int newerAvailable)
{
    // The same call sets the button's image and the settings page's versions, so the two agree. It
    // uses `settingsPage` unchecked and must not run before that page is built.
    setupButton.setImage (newerAvailable != 0 ? setupAlertImage : setupImage);
    settingsPage->setFirmwareVersions (current, latest, newerAvailable);
}

void TovinSynthSection::setMidiDevice (juce::WeakReference<MidiDevice> newDevice)
{
    EditorFrame::setMidiDevice (newDevice);
    // When the device is null, `deviceNumber` keeps its last value, and the pages below are given
    // that number again.
    if (auto* handle = newDevice.get())
    {
        deviceNumber = handle->deviceIndex;
        livePage->setStoredChannel (handle->midiChannel);
    }

    for (TovinSynthPage* page :
         { (TovinSynthPage*) oscillatorPage.get(), (TovinSynthPage*) lfoPage.get(), (TovinSynthPage*) filterPage.get(),
           (TovinSynthPage*) keyboardPage.get(), (TovinSynthPage*) filterEnvelopePage.get(),
           (TovinSynthPage*) ampEnvelopePage.get(), (TovinSynthPage*) effectsPage.get(),
           (TovinSynthPage*) livePage.get(), (TovinSynthPage*) presetPage.get() })
        page->setDeviceNumber (deviceNumber);
}

// A value tree listener also hears changes in subtrees, so `tree` may be a child of `discovery`;
// the property is read from the tree that changed.
void TovinSynthSection::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    if (property != QVT_Tree_Ids::legacyPolyMaster)
        return;

    // Only the exact text "True" switches the chain on. A boolean `true` stored in the tree would
    // read as "1" and switch it off.
    if (auto* chain = getTovinPolySynth())
        chain->setChainMode (tree[property].toString() == "True");
}

//==============================================================================
void TovinSynthSection::sliderValueChanged (juce::Slider* slider)
{
    const auto value = (int) slider->getValue();

    // Each control copies its value to the other without notification, so one movement sends the
    // volume once and the two cannot call each other in turn.
    if (slider == &volumeBox)
        volumeBar.setValue (value, juce::dontSendNotification);
    else if (slider == &volumeBar)
        volumeBox.setValueAndRefresh (value, juce::dontSendNotification);
    else
        return;

    sendVolume (value);
}

// The keyboard button's entry is null because its page is never hidden, only covered. `index` is
// not checked and must lie between 0 and 7.
juce::Component* TovinSynthSection::pageOfButton (int index) const
{
    juce::Component* const buttonPages[] = { oscillatorPage.get(),     lfoPage.get(),
                                             filterPage.get(),         nullptr,
                                             filterEnvelopePage.get(), ampEnvelopePage.get(),
                                             effectsPage.get(),        presetPage.get() };
    return buttonPages[index];
}

// A null `page` matches none of the others and hides them all, which is how the KEYB button
// uncovers the keyboard page.
void TovinSynthSection::showOnlyPage (juce::Component* page)
{
    // The keyboard page lies beneath the others and shows when all of them are hidden.
    for (int i = 0; i < (int) pageButtons.size(); ++i)
        if (auto* other = pageOfButton (i))
            other->setVisible (other == page);
    coverKeyboardPage();
}

void TovinSynthSection::coverKeyboardPage()
{
    // Only the small layouts lay pages over the keyboard page.
    auto covered = false;
    for (int i = 0; i < (int) pageButtons.size(); ++i)
        if (auto* page = pageOfButton (i); page != nullptr && page->isVisible())
            covered = true;
    // Called with false as well, so the whole keyboard page returns once nothing covers it or the
    // layout is no longer small.
    keyboardPage->showPadsOnly (covered && TovinAppLayoutHelper::getInstance()->isSmallLayout());
}

void TovinSynthSection::buttonClicked (juce::Button* button)
{
    if (button == &setupButton)
    {
        // The button toggles itself before this runs, so its state already says whether to open or
        // close. Opening raises the page first and the button second, which keeps the button
        // within reach for closing. Closing puts both behind the preset page.
        if (setupButton.getToggleState())
        {
            settingsPage->setVisible (true);
            settingsPage->toFront (false);
            setupButton.toFront (false);
        }
        else
        {
            settingsPage->setVisible (false);
            settingsPage->toBehind (presetPage.get());
            setupButton.toBehind (presetPage.get());
        }
        return;
    }

    // This button only opens the live page; `closeLivePage` undoes what happens here, including
    // the hidden filter page and the orientation limit of the small layout.
    if (button == &liveButton)
    {
        livePage->setVisible (true);
        livePage->toFront (false);
        filterPage->setVisible (false);
        if (TovinAppLayoutHelper::getInstance()->isSmallLayout())
            juce::Desktop::getInstance().setOrientationsEnabled (TovinAppLayoutHelper::landscapeOrientations);
        return;
    }

    // In a radio group the button being switched off can report a click too. The toggle test lets
    // only the one that is on choose the page.
    for (int i = 0; i < (int) pageButtons.size(); ++i)
        if (button == &pageButtons[(size_t) i] && button->getToggleState())
            showOnlyPage (pageOfButton (i));
}

void TovinSynthSection::closeLivePage()
{
    // Makes a repeated call harmless: without it, closing a page that is not open would still show
    // the filter page and lay the frame out again.
    if (!livePage->isVisible())
        return;

    livePage->setVisible (false);
    filterPage->setVisible (true);
    livePage->toBehind (presetPage.get());
    juce::Desktop::getInstance().setOrientationsEnabled (TovinAppLayoutHelper::getInstance()->getAllowedOrientations());
    // Called by hand, because changing visibility, order and allowed orientations does not by
    // itself make the frame lay itself out again.
    resized();
}
