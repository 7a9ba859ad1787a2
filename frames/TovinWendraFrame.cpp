/*
 * Acts as the hub between an instrument, the editor pages and the controls they share, with model
 * differences supplied by a description. The constructor only prepares controls; assemble then
 * connects the pages, adds the children in stacking order and registers the listeners, and has to
 * run before any message or click arrives. Incoming messages pass through receiveMidi to the
 * controls and to pages picked by a routing table. Outgoing ones take sendMidi, which also records
 * and echoes control changes, or go straight to sendDirect. The frame sets its own controls
 * without notification, so showing a value does not send it again.
 */
#include "frames/TovinWendraFrame.h"

#include "app/popups/QVT_Info_Popup.h"
#include "core/shared/QVT_Controller_Messages.h"
#include "editor/controls/DialValueHeights.h"
#include "editor/lookandfeel/TovinSynth2LookAndFeel.h"
#include "pages/device/TovinWendraSoundCodes.h"
#include "pages/modulation/TovinWendraModSection.h"

namespace
{
namespace Bit = TovinWendraRouting::Bit;
using Page = TovinWendraRouting::Page;

namespace Cc = TovinWendraSoundCodes::Cc;
constexpr int initType = 0x1C, randomType = 0x64, report19Type = 0x19;
// Radio groups work among the children of one parent. Both sets of buttons are children of this
// frame, so they need different ids; with a shared one, choosing a selector would switch off
// assign, mute and depths.
constexpr int modulationModeGroup = 1, frameSelectorGroup = 2;
// With one byte each for F0, model, type and F7, the identifier takes three, which puts the type
// at index 5.
constexpr int minimumFrameSize = 7; // F0, identifier, model, type, F7
constexpr int stepRepeatDelayMs = 500, stepRepeatIntervalMs = 20;
constexpr int selectorCount = 9, frameMaskCount = 10;

const char* const selectorTexts[] = { "OSC", "KEYB", "FILT", "FEG", "AEG", "MEG", "LFO", "MOD", "FX" };

// Reads data bytes but not the closing F7: the last byte counts as absent and gives -1. In a
// 7-byte frame index 6 is the F7, so the result is -1; in an 8-byte frame it is the first data
// byte. The index must not be negative.
int byteAt (const juce::MidiMessage& message, int index)
{
    return index < message.getRawDataSize() - 1 ? message.getRawData()[index] : -1;
}
} // namespace

TovinWendraFrame::NumberedBar::NumberedBar (const Kind& kindToUse, const juce::String& initialNumber,
                                            const juce::String& initialName, juce::Colour numberColour)
    : kind (kindToUse)
{
    number.setText (initialNumber, juce::dontSendNotification);
    number.setJustificationType (juce::Justification::centred);
    number.setColour (juce::Label::textColourId, numberColour);

    name.setText (initialName, juce::dontSendNotification);
    name.setJustificationType (juce::Justification::centredLeft);
    name.setColour (juce::Label::backgroundColourId, juce::Colours::transparentBlack);
    name.setColour (juce::Label::outlineColourId, juce::Colours::transparentBlack);
    // Clicks pass through the label to whatever lies behind it.
    name.setInterceptsMouseClicks (false, false);

    // Holding a button down repeats its click after 500 ms and then every 20 ms, about 50 steps a
    // second.
    for (auto* button : { &minus, &plus })
        button->setRepeatSpeed (stepRepeatDelayMs, stepRepeatIntervalMs);
}

TovinWendraFrame::TovinWendraFrame (const Model& frameModel, MidiDevice& midiDevice, juce::ValueTree tree,
                                    juce::LookAndFeel& look, const Kind& patchKind, juce::Colour numberColour,
                                    const Description& modelDescription)
    : SharedLookEditorFrame (frameModel, std::move (tree), look)
    , patchBar (patchKind, TovinWendraNumbering::numberText (patchKind, 0), "Init Patch 000", numberColour)
    , description (modelDescription)
    , deviceNumber (midiDevice.deviceIndex)
    , timers (midiDevice.getTimers())
    , clock (midiDevice.getClock())
{
    setMidiDevice (&midiDevice);

    volume.setSliderStyle (juce::Slider::LinearBar);
    volume.setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
    volume.setRange (0.0, 127.0, 1.0);
    volume.setValue (100.0, juce::dontSendNotification);

    volumeLabel.setColour (juce::Label::backgroundColourId, juce::Colours::transparentBlack);
    volumeLabel.setColour (juce::Label::outlineColourId, juce::Colours::transparentBlack);

    syncLabel.setJustificationType (juce::Justification::centred);
    syncLabel.setColour (juce::Label::backgroundColourId, juce::Colour (0xff666666));

    for (auto* button : { &assign, &mute, &depths })
    {
        button->setClickingTogglesState (true);
        button->setRadioGroupId (modulationModeGroup);
    }
    assign.setToggleState (true, juce::dontSendNotification);

    // The three view buttons toggle but are in no radio group, so nothing switches the others off
    // by itself; the click handling sets their states by hand.
    for (auto* button :
         { &lfo1Sync, &lfo2Sync, &delaySync, &arp, &sustain, &editorView, &liveView, &settingsView, &rand, &save })
        button->setClickingTogglesState (true);
    editorView.setToggleState (true, juce::dontSendNotification);

    // Each slider sits at the index of its rules in description.textSliders. showOnTextSlider and
    // sliderValueChanged rely on this to get from one to the other.
    for (const auto* rules : description.textSliders)
    {
        auto* slider = textSliders.add (new WendraTextSlider());
        // The slider holds a position in the list of texts, not a controller value: four texts
        // give the positions 0 to 3. The rules' indexOf and valueOf translate between the two.
        slider->setRange (0.0, (double) rules->texts.size() - 1.0, 1.0);
        for (int i = 0; i < rules->texts.size(); ++i)
            slider->setTextForValue (i, rules->texts[i]);
        slider->setValueTextHeight (0.3);
    }

    // A selector's index here is the number that buttonClicked later passes to showSynthPage, so
    // selectorTexts must stay in the order that function expects.
    for (int i = 0; i < selectorCount; ++i)
    {
        auto* selector = selectors.add (new juce::TextButton (selectorTexts[i]));
        selector->setClickingTogglesState (true);
        selector->setRadioGroupId (frameSelectorGroup);
    }
    selectors[0]->setToggleState (true, juce::dontSendNotification);

    for (int i = 0; i < frameMaskCount; ++i)
        masks.add (new WendraRoundRectangleMask());

    // The drawings are white lines; in the frame they take the family's accent.
    badge = juce::Drawable::createFromImageData (description.badgeData, (size_t) description.badgeSize);
    // The badge stays white if the look has no accent, and is null if its data could not be read
    // as a drawing.
    if (auto* accented = dynamic_cast<AccentLookAndFeel*> (&look); badge != nullptr && accented != nullptr)
        badge->replaceColour (juce::Colours::white, accented->accent);
}

TovinWendraFrame::~TovinWendraFrame()
{
    // Goes first because its callback captures this frame and reaches the settings page, which
    // must not happen while the frame is being taken apart.
    firmwareWatcher.reset();
    masks.clear();
    selectors.clear();
}

// Fills in the page pointers that message handling and clicks use without a null check, so it
// comes before either. The order in which children are added is also their stacking order: later
// ones are drawn over earlier ones.
void TovinWendraFrame::assemble (const PageSet& set)
{
    // A page is needed both as a component, for layout and visibility, and as a section, for
    // messages. The live page brings the two as separate objects, so its slot is written out by
    // hand below.
    const auto slot = [] (auto& page) { return PageSlot { &page, &page }; };
    // Must follow the order of the Page enum, because pages.all is indexed by casting a Page. Two
    // entries swapped here would send messages to the wrong page.
    const PageSlot inPageOrder[] = { slot (set.oscillator),  slot (set.lfo1),
                                     slot (set.lfo2),        slot (set.filter),
                                     slot (set.voice),       slot (set.filterEnvelope),
                                     slot (set.ampEnvelope), slot (set.effects),
                                     slot (set.preset),      PageSlot { &set.live.component, &set.live.section },
                                     slot (set.modEnvelope), slot (set.modulation),
                                     slot (set.settings) };
    for (size_t i = 0; i < pages.all.size(); ++i)
        pages.all[i] = inPageOrder[i];
    pages.lfo1 = &set.lfo1;
    pages.lfo2 = &set.lfo2;
    pages.effects = &set.effects;
    pages.modulation = &set.modulation;
    pages.settings = &set.settings;
    pages.preset = &set.preset;

    const Page synthPages[] = { Page::oscillator,  Page::filter, Page::filterEnvelope, Page::ampEnvelope,
                                Page::modEnvelope, Page::lfo1,   Page::lfo2,           Page::effects,
                                Page::modulation,  Page::voice };
    for (const auto page : synthPages)
        addAndMakeVisible (pages.all[(size_t) page].component);

    for (auto* component : std::initializer_list<juce::Component*> { &assign, &mute, &depths, &syncLabel, &lfo1Sync,
                                                                     &lfo2Sync, &delaySync })
        addAndMakeVisible (component);
    for (auto* slider : textSliders)
        addAndMakeVisible (slider);
    for (int i = 0; i < 3; ++i)
        addAndMakeVisible (masks[i]);

    // Added hidden and after the synth pages, so they cover those once they are shown.
    for (const auto page : { Page::live, Page::preset, Page::settings })
        addChildComponent (pages.all[(size_t) page].component);

    for (auto* component : std::initializer_list<juce::Component*> {
             &volume, &volumeLabel, &arp, &sustain, &editorView, &liveView, &settingsView, &patchBar.nameButton,
             &patchBar.number, &init, &rand, &patchBar.minus, &patchBar.plus, &save })
        addAndMakeVisible (component);
    addChildComponent (exit);
    for (auto* component : modelBarControls())
        addChildComponent (component);

    for (auto* selector : selectors)
        addChildComponent (selector);
    for (int i = 3; i < frameMaskCount; ++i)
        addAndMakeVisible (masks[i]);

    // Looks only at direct children, so buttons inside the pages are not registered. It has to
    // stay below all the add calls; a button added later would get no listener here.
    for (auto* child : getChildren())
        if (auto* button = dynamic_cast<juce::Button*> (child))
            button->addListener (this);
    volume.addListener (this);
    for (auto* slider : textSliders)
        slider->addListener (this);
    for (auto* bar : bars())
        bar->name.addListener (this);

    // Created last, since its callback uses pages.settings, which is set further up.
    firmwareWatcher = std::make_unique<FirmwareNoticeWatcher> (
        getDeviceTree(), [this] (const juce::String& current, const juce::String& latest, bool newer)
        { showFirmwareNotice (current, latest, newer); });
}

// Depends on the order of the Control enum: the values up to settingsPage must match the Page
// values one for one, and the masks, selectors and text sliders must each be numbered without
// gaps.
juce::Component* TovinWendraFrame::getControl (Control control)
{
    if (control <= Control::settingsPage)
        return pages.all[(size_t) control].component;
    if (control >= Control::mask0 && control <= Control::mask9)
        return masks[(int) control - (int) Control::mask0];
    // This test has no upper limit, so the masks have to be sorted out before it, and any other
    // value from selector0 upwards is taken as a selector.
    if (control >= Control::selector0)
        return selectors[(int) control - (int) Control::selector0];
    if (control >= Control::textSlider0 && control <= Control::textSlider2)
        return textSliders[(int) control - (int) Control::textSlider0];
    if (auto* common = commonControl (control))
        return common;
    return modelControl (control);
}

// Returns null for a control that is not in the table, which tells getControl to ask modelControl
// instead.
juce::Component* TovinWendraFrame::commonControl (Control control)
{
    const std::pair<Control, juce::Component*> controls[] = {
        { Control::volume, &volume },
        { Control::volumeLabel, &volumeLabel },
        { Control::patchNumber, &patchBar.number },
        { Control::patchName, &patchBar.name },
        { Control::patchNameButton, &patchBar.nameButton },
        { Control::patchMinus, &patchBar.minus },
        { Control::patchPlus, &patchBar.plus },
        { Control::init, &init },
        { Control::rand, &rand },
        { Control::exit, &exit },
        { Control::save, &save },
        { Control::editorView, &editorView },
        { Control::liveView, &liveView },
        { Control::settingsView, &settingsView },
        { Control::arp, &arp },
        { Control::sustain, &sustain },
        { Control::assign, &assign },
        { Control::mute, &mute },
        { Control::depths, &depths },
        { Control::syncLabel, &syncLabel },
        { Control::lfo1Sync, &lfo1Sync },
        { Control::lfo2Sync, &lfo2Sync },
        { Control::delaySync, &delaySync },
    };

    for (const auto& [id, component] : controls)
        if (id == control)
            return component;
    return nullptr;
}

//==============================================================================
void TovinWendraFrame::handToPage (Page page, const juce::MidiMessage& message, int source)
{
    pages.all[(size_t) page].section->setUiVal (message, source);
}

// Only messages that come in this way make the preset page follow the current patch. Loading a
// patch and sending from the live page call handleIncomingMidi directly and leave that step out.
void TovinWendraFrame::receiveMidi (const juce::MidiMessage& message, int source)
{
    handleIncomingMidi (message, source);
    pages.preset->followCurrentPatch();
}

void TovinWendraFrame::handleIncomingMidi (const juce::MidiMessage& message, int source)
{
    if (message.isController())
        dispatchControlChange (message);
    else if (message.isSysEx())
        dispatchSysEx (message, source);
    else
        dispatchOther (message, source);
}

// Offers a control change to the frame's own switches first, then to the NRPN pages, the text
// sliders and finally the routing table. The first two end the search, so the live page does not
// hear volume, arp, sustain or sync messages from here. The source is not passed in: pages hear
// these messages as valueSource.
void TovinWendraFrame::dispatchControlChange (const juce::MidiMessage& message)
{
    const auto controller = message.getControllerNumber();
    const auto value = message.getControllerValue();
    const auto high = value > 63;

    switch (controller)
    {
        case Cc::volume:
            // Without dontSendNotification this would call sliderValueChanged and send the value
            // straight back to the instrument.
            volume.setValue (value, juce::dontSendNotification);
            return;
        case Cc::arp:
            // Any value but zero switches arp on, while the other switches need more than 63. A
            // value of 1 therefore lights arp but not sustain.
            arp.setToggleState (value != 0, juce::dontSendNotification);
            return;
        case Cc::sustain:
            sustain.setToggleState (high, juce::dontSendNotification);
            return;
        case Cc::lfo1Sync:
            lfo1Sync.setToggleState (high, juce::dontSendNotification);
            pages.lfo1->setClockSync (high);
            return;
        case Cc::lfo2Sync:
            lfo2Sync.setToggleState (high, juce::dontSendNotification);
            pages.lfo2->setClockSync (high);
            return;
        case Cc::delaySync:
            delaySync.setToggleState (high, juce::dontSendNotification);
            pages.effects->setDelaySync (high);
            return;
        default:
            break;
    }

    // NRPN controllers go to these three pages alone; the text sliders and the routing table are
    // not consulted.
    if (QVT_Controller_Messages::isNrpnController (controller))
    {
        for (const auto page : { Page::modulation, Page::live, Page::preset })
            handToPage (page, message, UiSection::valueSource);
        return;
    }

    // The live page hears the message whether or not a text slider took it, so the result is kept
    // until after that hand-over. A controller with a slider is then not routed any further.
    const auto ownSlider = showOnTextSlider (controller, value);
    handToPage (Page::live, message, UiSection::valueSource);
    if (ownSlider)
        return;

    // The table is indexed by controller number, so it needs an entry for each of 0 to 127.
    for (const auto page : TovinWendraRouting::pagesFor (description.routing[(size_t) controller]))
        handToPage (page, message, UiSection::valueSource);
}

// Returns true as soon as one slider's rules name the controller, so if two shared a controller
// only the first would be updated.
bool TovinWendraFrame::showOnTextSlider (int controller, int value)
{
    for (int i = 0; i < textSliders.size(); ++i)
    {
        const auto& rules = *description.textSliders[(size_t) i];
        if (rules.controller == controller)
        {
            textSliders[i]->setValueAndText (rules.indexOf (value), juce::dontSendNotification);
            return true;
        }
    }
    return false;
}

void TovinWendraFrame::dispatchSysEx (const juce::MidiMessage& message, int source)
{
    // Keeps the read of the type at index 5 within the message.
    if (message.getRawDataSize() < minimumFrameSize)
        return;

    const auto type = message.getRawData()[5];

    if (auto* bar = barForNameReply (type))
    {
        showNameReply (*bar, message);
        handToPage (Page::preset, message, source);
        return;
    }

    // A report of this type whose first data byte is 1 concerns the preset page alone. One without
    // data gives -1 from byteAt and goes on to the settings and preset pages.
    if (type == report19Type && byteAt (message, 6) == 1)
    {
        handToPage (Page::preset, message, source);
        return;
    }

    // The type test comes first, so dispatchModelSysEx is not asked about this report. For other
    // types it returns true when it has dealt with the message, and only the rest reach these two
    // pages.
    if (type == report19Type || !dispatchModelSysEx (type, message, source))
    {
        handToPage (Page::settings, message, source);
        handToPage (Page::preset, message, source);
    }
}

void TovinWendraFrame::showNameReply (NumberedBar& bar, const juce::MidiMessage& reply)
{
    // While the answering flag is set, the bar keeps its number and name. The reply is not lost:
    // dispatchSysEx hands it to the preset page in either case.
    const auto fields = fieldsOf (bar);
    if (fields.exists() && *fields.answering)
        return;

    int number = 0;
    juce::String name;
    // A reply that cannot be read leaves the bar as it was.
    if (!TovinWendraNumbering::readNameReply (reply, number, name))
        return;

    bar.number.setText (TovinWendraNumbering::numberText (bar.kind, number), juce::dontSendNotification);
    bar.name.setText (name, juce::dontSendNotification);
    highlightCurrent (bar);
    if (&bar == &patchBar)
        pages.modulation->enableAllSlots();
}

void TovinWendraFrame::highlightCurrent (NumberedBar&) { pages.preset->updateCurrentPatchHighlight(); }

//==============================================================================
void TovinWendraFrame::sendMidi (int source, const juce::MidiMessage& message)
{
    // The message goes out first, whatever its type. Everything after this concerns control
    // changes only.
    sendDirect (message);

    if (!message.isController())
        return;

    storeInPatchImage (message);

    const auto controller = message.getControllerNumber();
    const auto on = message.getControllerValue() != 0;

    // A change made on the live page is shown as if the instrument had sent it, so the routing
    // table brings it to the other pages.
    if (source == Bit::live)
    {
        handleIncomingMidi (message, UiSection::valueSource);
        // Repeated after the dispatch because the rules differ: a value of 1 leaves the button off
        // there, but counts as on here.
        if (controller == Cc::sustain)
            sustain.setToggleState (on, juce::dontSendNotification);
        return;
    }

    handToPage (Page::live, message, UiSection::valueSource);

    bool echoingSource = false;
    for (const auto& echo : description.echoes)
    {
        if (echo.source != source)
            continue;
        // Set for a source with any entry in the table, even if the controller does not match.
        // Such a source does not touch the sustain button below.
        echoingSource = true;
        if (echo.controller == controller)
            handToPage (echo.page, message, UiSection::valueSource);
    }

    if (!echoingSource && controller == Cc::sustain)
        sustain.setToggleState (on, juce::dontSendNotification);
}

// Each position in the patch holds the value of the controller at the same position in the table.
// Positions missing from a short patch are shown as 0, and extra bytes are ignored. The values
// take the incoming route, so the pages change without sendMidi being called for each one.
void TovinWendraFrame::loadPatchIntoPages (const juce::Array<juce::uint8>& patch)
{
    const auto table = patchControllers();
    auto* live = getMidiDevice();
    for (int position = 0; position < table.size; ++position)
    {
        const auto value = position < patch.size() ? patch[position] : 0;
        // MIDI data has seven bits, so the top bit is dropped: a stored 200 is shown as 72.
        const auto message = juce::MidiMessage::controllerEvent (1, table.entries[position] & 0x7F, value & 0x7F);
        handleIncomingMidi (message, UiSection::valueSource);
        // Past the display hold: what the instrument sent before must not land on the loaded patch.
        if (live != nullptr)
            live->valueSetInEditor (message);
    }
}

int TovinWendraFrame::instrumentChannel() const
{
    auto* live = getMidiDevice();
    // A channel setting outside the range is pulled to its nearest end, 0 to 1 and 17 to 16.
    // Without a device the channel is 1.
    return live != nullptr ? juce::jlimit (1, 16, live->midiChannel) : 1;
}

void TovinWendraFrame::askForNames (NumberedBar& bar, int bank)
{
    // The question is queued before the request goes out, so it is already waiting when the names
    // arrive. A bar without these fields only sends the request.
    if (const auto fields = fieldsOf (bar); fields.exists())
        if (auto* state = getMidiDevice()->getState())
            nameQuestions.askInOrder (state->owedAnswers(),
                                      { fields.nameList, TovinWendraNumbering::requestedBank (bar.kind, bank), 0 },
                                      bar.kind.perBank - 1, nameListTimeoutMs);

    sendMidi (Bit::preset, TovinWendraNumbering::nameRequest (bar.kind, bank));
}

void TovinWendraFrame::requestBank (int bank) { askForNames (patchBar, bank); }

void TovinWendraFrame::setPatchNameLabel (const juce::String& name)
{
    patchBar.name.setText (name, juce::dontSendNotification);
}

void TovinWendraFrame::showFirmwareNotice (const juce::String& current, const juce::String& latest, bool newerAvailable)
{
    const auto notice = description.firmwareNotice (current, latest);
    // An empty text means there is nothing to tell. Any other text disables the frame, and with it
    // its children, until a later call brings an empty one.
    setEnabled (notice.isEmpty());

    // Each pair of versions opens the popup once. An empty notice stops the test before the
    // insert, so it does not mark its pair as shown.
    if (notice.isNotEmpty() && noticesShown.insert ({ current, latest }).second)
        new QVT_Info_Popup (this, 0, "Firmware update", notice, { "OK" });

    pages.settings->setFirmwareVersions (current, latest, newerAvailable);
}

//==============================================================================
void TovinWendraFrame::sliderValueChanged (juce::Slider* slider)
{
    const auto channel = instrumentChannel();

    if (slider == &volume)
    {
        // Goes out by sendDirect, so volume takes none of the recording and echo steps of
        // sendMidi.
        sendDirect (juce::MidiMessage::controllerEvent (channel, Cc::volume, (int) volume.getValue() & 0x7F));
        return;
    }

    // Another kind of slider becomes null in the cast and is not found, which gives -1.
    const auto index = textSliders.indexOf (dynamic_cast<WendraTextSlider*> (slider));
    if (index < 0)
        return;

    const auto& rules = *description.textSliders[(size_t) index];
    const auto message =
        juce::MidiMessage::controllerEvent (channel, rules.controller, rules.valueOf ((int) slider->getValue()) & 0x7F);
    // sendDirect bypasses the echo in sendMidi, so the live page is told here.
    handToPage (Page::live, message, UiSection::valueSource);
    sendDirect (message);
}

void TovinWendraFrame::switchClockSync (juce::Button& button, int controller, bool on)
{
    // Sends 127 or 0, on either side of the limit of 63 in dispatchControlChange. The page calls
    // below match the ones made there, so a click and an incoming message lead to the same state.
    sendFromFrame (juce::MidiMessage::controllerEvent (1, controller, on ? 127 : 0));
    if (&button == &lfo1Sync)
        pages.lfo1->setClockSync (on);
    else if (&button == &lfo2Sync)
        pages.lfo2->setClockSync (on);
    else
        pages.effects->setDelaySync (on);
}

void TovinWendraFrame::buttonClicked (juce::Button* button)
{
    // The button has already toggled when this runs, so this is the new state.
    const auto on = button->getToggleState();
    const auto modelByte = patchBar.kind.modelByte;

    if (button == &assign || button == &mute || button == &depths)
    {
        pages.modulation->setDepthView (button == &depths);
        // Opening the depths view leaves the mute mode as it was; only assign and mute change it.
        if (button != &depths)
            pages.modulation->setMuteMode (button == &mute);
        // The knobs of the view now shown take the value height their rings share on the page.
        DialValueHeights::share (*this);
    }
    else if (button == &init)
        sendFromFrame (TovinWendraNumbering::command (modelByte, initType, { 0 }));
    else if (button == &rand)
    {
        sendFromFrame (TovinWendraNumbering::command (modelByte, randomType, { 0 }));
        // The button toggles like the others, so it is switched off again to act as a plain push
        // button.
        rand.setToggleState (false, juce::dontSendNotification);
    }
    else if (button == &arp)
        sendFromFrame (juce::MidiMessage::controllerEvent (1, Cc::arp, on ? 127 : 0));
    else if (button == &sustain)
        sendFromFrame (juce::MidiMessage::controllerEvent (1, Cc::sustain, on ? 127 : 0));
    else if (button == &lfo1Sync)
        switchClockSync (lfo1Sync, Cc::lfo1Sync, on);
    else if (button == &lfo2Sync)
        switchClockSync (lfo2Sync, Cc::lfo2Sync, on);
    else if (button == &delaySync)
        switchClockSync (delaySync, Cc::delaySync, on);
    else if (button == &editorView)
    {
        showEditorPage();
        // A click on the button while it is lit has just switched it off, so it is set again by
        // hand.
        editorView.setToggleState (true, juce::dontSendNotification);
        setPresetView (false);
    }
    else if (button == &settingsView)
    {
        showEditorPage();
        // The settings view starts from the editor page and then changes it. These lines have to
        // follow showEditorPage, or it could undo them.
        editorView.setToggleState (false, juce::dontSendNotification);
        setPresetView (false);
        for (auto* component : keyboardSwitches())
            component->setVisible (false);
        masks[7]->setVisible (false);
        settingsView.setToggleState (true, juce::dontSendNotification);
        pages.all[(size_t) Page::settings].component->setVisible (true);
    }
    else if (auto* selector = dynamic_cast<juce::TextButton*> (button); selectors.contains (selector))
        showSynthPage (selectors.indexOf (selector));
    else if (!barButtonClicked (button) && !modelButtonClicked (button))
    {
        // Reached only when both barButtonClicked and modelButtonClicked have returned false for a
        // button not handled above.
        for (auto* selectorButton : liveViewSelectors())
            if (button == selectorButton)
                openLiveView (*selectorButton);
    }
}
