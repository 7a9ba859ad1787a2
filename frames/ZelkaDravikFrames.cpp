/*
 * Builds the pages, send queue, controls, dispatcher and layout of one editor frame and carries
 * MIDI between them and the instrument. What a page or control sends goes through sendMidi, which
 * passes it to EditorFrame and then, depending on flags in the frame's table, stores it in the
 * patch image and echoes it to other pages. What the instrument sends goes from receiveMidi to the
 * dispatcher, which hands it to the receivers collected here. The order of construction matters:
 * pages and queue first, then the controls, then the dispatcher that refers to all of them, and
 * the layout last. The subclasses at the end add no behaviour and differ in the table, look and
 * tap timer they pass to the base.
 */
#include "frames/ZelkaDravikFrames.h"

#include "app/layout/TovinAppLayoutHelper.h"
#include "core/devices/QVT_Velto_Messages.h"
#include "core/shared/PatchImage.h"
#include "frames/ZelkaDravikControlActions.h"
#include "frames/ZelkaDravikLayout.h"
#include "frames/ZelkaDravikPageSelector.h"
#include "frames/device/ZelkaDravikControllers.h"
#include "instruments/zelka_dravik/state/ZelkaDravikState.h"
#include "pages/effects/ZelkaDravikFxPage.h"
#include "pages/envelopes/ZelkaDravikEnvelopePages.h"
#include "pages/filter/ZelkaDravikFilterPage.h"
#include "pages/live/ZelkaDravikLivePages.h"
#include "pages/modulation/ZelkaDravikModulationPages.h"
#include "pages/oscillator/ZelkaDravikOscPage.h"
#include "pages/settings/ZelkaDravikSettingsPages.h"
#include "presets/zelka_dravik/ZelkaDravikPresetPages.h"
#include "sequencer/SequencerPageHost.h"

namespace
{
using FrameTables = ZelkaDravikFrameTables::Model;
using ZelkaDravikFrameTables::Route;
namespace Source = ZelkaDravikFrameTables::Source;

// Compared with the byte at index 5 of a SysEx message, where index 0 is the F0 start byte.
constexpr int joystickSysExType = 0x4D;

// The returned maker holds a reference to the instrument's timer source and not to the instrument
// itself, so it stays usable for as long as that source lives. Each call builds a new Timer around
// the caller's own array and counter.
template <typename Timer>
ZelkaDravikControls::TapTimerMaker tapTimerOf (MidiDevice& instrument)
{
    return [&timers = instrument.getTimers()] (juce::Array<int>& bpms, int& counter)
    { return std::make_unique<Timer> (timers, bpms, counter); };
}

bool isSysExOfType (const juce::MidiMessage& message, int type)
{
    // The size test guards the read after it: index 5 exists from six raw bytes on, F0 included.
    return message.isSysEx() && message.getRawDataSize() > 5 && message.getRawData()[5] == type;
}
} // namespace

ZelkaDravikFrame::ZelkaDravikFrame (const Model& editorModel, const FrameTables& tables, MidiDevice& instrument,
                                    juce::ValueTree tree, ZelkaFamilyLookAndFeel& look,
                                    const ZelkaDravikControls::TapTimerMaker& makeTapTimer)
    : SharedLookEditorFrame (editorModel, tree, look)
    , familyLook (look)
    , frameModel (tables)
    , deviceIndex (instrument.deviceIndex)
    , clock (instrument.getClock())
    , timers (instrument.getTimers())
{
    // The device registers the frame again once its tab has added it.
    EditorFrame::setMidiDevice (&instrument);

    // Has to run before the dispatcher is made, because that line dereferences sequencerInterface
    // and getOwnReceivers reads the page pointers, all of which are filled in here.
    buildPages (tree);
    controls = std::make_unique<ZelkaDravikControls> (*this, frameModel, makeTapTimer);
    // The receivers are raw page pointers collected once, at this point. A page object replaced
    // later would have to be given to the dispatcher again.
    dispatcher = std::make_unique<ZelkaDravikDispatcher> (frameModel, *controls, *sequencerInterface, getOwnReceivers(),
                                                          static_cast<ZelkaDravikDispatcher::Frame&> (*this));
    // The callback dereferences settingsPage, so the watcher may exist only while that page does;
    // the destructor therefore resets it before the pages go.
    firmwareNotices = std::make_unique<FirmwareNoticeWatcher> (
        tree, [this] (const juce::String& current, const juce::String& latest, bool newer)
        { settingsPage->setFirmwareVersions (current, latest, newer); });
    controlActions = std::make_unique<ZelkaDravikControlActions> (*this);
    pageSelector = std::make_unique<ZelkaDravikPageSelector> (*this);
    // Until this pointer is set, resized does nothing, so a size given earlier in construction
    // places no component.
    layout = std::make_unique<ZelkaDravikLayout> (*this, familyLook, *pageSelector);
}

ZelkaDravikFrame::~ZelkaDravikFrame()
{
    // Step edits still waiting leave at their pace through the instrument, the bracket's end after them.
    if (auto* instrument = getMidiDevice())
        sequencerInterface->handOverWaiting (*instrument);

    // Nothing reaches the pages once they start to go; every child sees the change of look.
    dispatcher->stop();
    firmwareNotices.reset();
    // The layout was built on the page selector, so it goes first.
    layout.reset();
    pageSelector.reset();
    controlActions.reset();
    setLookAndFeel (nullptr);
    // The controls go after the look is cleared, so they are still children of the frame at that
    // step. The pages are not reset here: they go with the members once this body has ended.
    controls.reset();
}

void ZelkaDravikFrame::buildPages (const juce::ValueTree& tree)
{
    // A role listed in pagesGivenTree gets the state tree, which shares its data with the
    // caller's; another role gets an invalid tree. Which pages see the saved state is thus decided
    // in the model's table and not in the create calls below.
    const auto treeFor = [&] (Role role)
    {
        const auto& given = frameModel.pagesGivenTree;
        return std::find (given.begin(), given.end(), role) != given.end() ? tree : juce::ValueTree();
    };
    // Visibility is set before the page is added, because addChildComponent keeps the flag as it
    // finds it, where addAndMakeVisible would turn it on.
    const auto show = [this] (juce::Component& page, bool visible)
    {
        page.setVisible (visible);
        addChildComponent (page);
    };
    using Envelope = ZelkaDravikEnvelopePage::Kind;

    oscPage = ZelkaDravikOscPage::create (*this, deviceIndex, treeFor (Role::osc));
    filterPage = ZelkaDravikFilterPage::create (*this, deviceIndex, treeFor (Role::filter));
    fegPage = ZelkaDravikEnvelopePage::create (*this, deviceIndex, Envelope::filter);
    aegPage = ZelkaDravikEnvelopePage::create (*this, deviceIndex, Envelope::amplitude);
    megPage = ZelkaDravikEnvelopePage::create (*this, deviceIndex, Envelope::modulation);
    lfo1Page = ZelkaDravikLfoPage::create (*this, deviceIndex, 1, treeFor (Role::lfo1));
    lfo2Page = ZelkaDravikLfoPage::create (*this, deviceIndex, 2, treeFor (Role::lfo2));
    // With another count lfo3Page stays null. The loop below, getPagesInOrder and the layout all
    // test for that, and new code that asks for this role has to do the same.
    if (frameModel.lfoCount == 3)
        lfo3Page = ZelkaDravikLfoPage::create (*this, deviceIndex, 3);
    modPage = ZelkaDravikModPage::create (*this, deviceIndex);
    keyboardPage = ZelkaDravikKeyboardPage::create (*this, deviceIndex, treeFor (Role::voice));
    depthPage = ZelkaDravikDepthPage::create (*this, deviceIndex);
    joystickPage = ZelkaDravikJoystickPage::create (*this, deviceIndex);

    // These pages start visible and the five made after them start hidden, which gives the frame
    // its first view before the page selector has been asked for anything.
    const std::initializer_list<juce::Component*> modulationMainPage {
        oscPage.get(),  filterPage.get(), fegPage.get(), aegPage.get(),      megPage.get(),   lfo1Page.get(),
        lfo2Page.get(), lfo3Page.get(),   modPage.get(), keyboardPage.get(), depthPage.get(), joystickPage.get()
    };
    for (auto* page : modulationMainPage)
        if (page != nullptr)
            show (*page, true);

    // The panel comes from the joystick page but becomes a child of the frame, so hiding or moving
    // the page does not take the panel along. The layout gives it its own cell and visibility.
    if (auto* panel = joystickPage->getSettingsPanel())
        show (*panel, true);

    fxPage = ZelkaDravikFxPage::create (*this, deviceIndex, frameModel.modelId, treeFor (Role::effects));
    show (*fxPage, false);
    livePage = std::make_unique<ZelkaDravikLivePage> (*this, deviceIndex, treeFor (Role::live));
    show (*livePage, false);

    // The queue comes before its page host, which takes a reference to it.
    sequencerInterface = std::make_unique<SequencerInterface> (timers);
    // The maker captures just the frame, so the queue pointer and the table are read when the host
    // builds the tab and not at this point.
    sequencerPage = std::make_unique<SequencerPageHost> (*sequencerInterface,
                                                         [this] {
                                                             return std::make_unique<SequencerSubTab> (
                                                                 sequencerInterface.get(), frameModel.modelId,
                                                                 frameModel.slotsPerStep);
                                                         });
    sequencerInterface->setSequencerListener (this);
    show (*sequencerPage, false);

    presetPage = std::make_unique<ZelkaDravikPresetPage> (*this, deviceIndex);
    show (*presetPage, false);
    settingsPage = std::make_unique<ZelkaDravikSettingsPage> (*this, deviceIndex, treeFor (Role::settings));
    show (*settingsPage, false);
}

// Without a default case, a compiler that warns about unlisted enum values points here when a role
// is added. The return after the switch serves a number cast to Role that has no case, so callers
// must allow for null.
juce::Component* ZelkaDravikFrame::getPage (Role role) const
{
    switch (role)
    {
        case Role::osc:
            return oscPage.get();
        case Role::lfo1:
            return lfo1Page.get();
        case Role::lfo2:
            return lfo2Page.get();
        case Role::lfo3:
            return lfo3Page.get();
        case Role::filter:
            return filterPage.get();
        case Role::voice:
            return keyboardPage.get();
        case Role::filterEnvelope:
            return fegPage.get();
        case Role::ampEnvelope:
            return aegPage.get();
        case Role::effects:
            return fxPage.get();
        case Role::live:
            return livePage.get();
        case Role::modEnvelope:
            return megPage.get();
        case Role::modulation:
            return modPage.get();
        case Role::settings:
            return settingsPage.get();
        case Role::depth:
            return depthPage.get();
        case Role::joystick:
            return joystickPage.get();
        case Role::preset:
            return presetPage.get();
        case Role::sequencer:
            return sequencerPage.get();
    }
    return nullptr;
}

juce::Array<juce::Component*> ZelkaDravikFrame::getPagesInOrder() const
{
    juce::Array<juce::Component*> ordered { oscPage.get(),      filterPage.get(),  fegPage.get(),
                                            aegPage.get(),      megPage.get(),     lfo1Page.get(),
                                            lfo2Page.get(),     lfo3Page.get(),    modPage.get(),
                                            keyboardPage.get(), depthPage.get(),   joystickPage.get(),
                                            fxPage.get(),       livePage.get(),    sequencerPage.get(),
                                            presetPage.get(),   settingsPage.get() };
    // Removing nulls moves the later pages up: without a third LFO page the list has 16 entries
    // instead of 17 and modPage sits at index 7 instead of 8. An index into it therefore does not
    // identify a page.
    ordered.removeAllInstancesOf (nullptr);
    return ordered;
}

ZelkaDravikDispatcher::Receivers ZelkaDravikFrame::getOwnReceivers() const
{
    ZelkaDravikDispatcher::Receivers receivers;
    // Slots are indexed by role number, the same index echo uses. The dynamic_cast gives null for
    // a missing page as well as for a component that is no UiSection, so a slot has to be tested
    // before use.
    for (int role = 0; role < ZelkaDravikFrameTables::roleCount; ++role)
        receivers.pages[(size_t) role] = dynamic_cast<UiSection*> (getPage ((Role) role));
    receivers.pages[(size_t) Role::sequencer] = nullptr; // reached through its input listener
    receivers.modulation = modPage.get();
    receivers.joystick = joystickPage.get();
    receivers.live = livePage.get();
    receivers.effects = fxPage.get();
    receivers.preset = presetPage.get();
    return receivers;
}

//==============================================================================
void ZelkaDravikFrame::receiveMidi (const juce::MidiMessage& message, int source)
{
    // The constructor sets the device before it makes the dispatcher; a message that came in
    // between would be dropped here.
    if (dispatcher != nullptr)
        dispatcher->dispatch (message, source);
}

void ZelkaDravikFrame::sendMidi (int source, const juce::MidiMessage& message)
{
    // The instrument gets the message first. The steps below concern just the editor's own copy
    // and display.
    EditorFrame::sendMidi (message);

    // For SysEx the last argument of the echo is the message's length in bytes, whereas the
    // controller echoes below pass valueSource.
    if (frameModel.fiveVoice && isSysExOfType (message, joystickSysExType))
        echo (Role::joystick, message, message.getRawDataSize());

    if (frameModel.recordsControlChanges && message.isController())
    {
        storeInPatchImage (message);
        // The live page already holds the value it sent, so it is left out; otherwise its own
        // change would be set on it again.
        if (source != Source::live)
            echo (Role::live, message, UiSection::valueSource);
        // Both tests are needed. CC 49 from the modulation page reaches the live page and the
        // modulation envelope page, while the same controller from another source, or another
        // controller from the modulation page, stops at the live page.
        if (source == Source::modulation &&
            message.getControllerNumber() == ZelkaDravikControllers::Cc::modulationEnvelope)
            echo (Role::modEnvelope, message, UiSection::valueSource);
    }
}

void ZelkaDravikFrame::sendNrpn (const NrpnGroup& group, int source)
{
    // The messages go out one at a time. On the device route they bypass the frame; on the other
    // route each passes through sendMidi and is recorded and echoed like a single control change,
    // if the table asks for that.
    for (const auto& message : QVT_Controller_Messages::nrpn (group.channel, group.numbers))
        send (frameModel.nrpnRoute, source, message);
}

bool ZelkaDravikFrame::convertToNrpn (const juce::uint8* message, NrpnGroup& group) const
{
    return ZelkaDravikFrameTables::convertToNrpn (frameModel, message, group);
}

void ZelkaDravikFrame::nrpnToDataBytes (const juce::MidiRPNMessage& nrpn, int* out)
{
    ZelkaDravikFrameTables::nrpnToDataBytes (nrpn, out);
}

void ZelkaDravikFrame::setLfoModeBit (int bit, bool on)
{
    // A count of 0 does not mean that there are no LFO pages, since buildPages makes the first two
    // regardless. It means that no mode bits are kept or sent.
    if (frameModel.lfoCount == 0)
        return;

    // Starts from the bits last set here or received from the instrument, so the other pages' bits
    // survive. With bits at 2, setting bit 0 gives 3 and sends 3; clearing bit 1 after that gives
    // 1. The bit number must be 0 to 31 for the shift to be defined.
    if (on)
        lfoModeBits |= (1u << bit);
    else
        lfoModeBits &= ~(1u << bit);

    // A controller value has seven bits. Bits from 7 up stay in the field but are cut from what is
    // sent.
    send (frameModel.lfoModeRoute, Source::frame,
          juce::MidiMessage::controllerEvent (1, ZelkaDravikControllers::Cc::lfoMode, (int) (lfoModeBits & 0x7F)));
}

void ZelkaDravikFrame::setPatchDisplay (const juce::String& name, int bank, int slot)
{
    controls->showPatch (name, bank, slot);
}

void ZelkaDravikFrame::requestPresetNames (int type, int bank)
{
    // The type test also protects payload below, which has three rows and is indexed by type.
    auto* state = getModelState();
    if (state == nullptr || type < 0 || type > 2)
        return;

    // A patch bank past the last one (or a negative one, read as a byte) asks for bank 4.
    const auto bankByte = bank & 0xFF;
    // The byte mask comes before the limit: bank 2 stays 2, while 7 and -1 (255 as a byte) become
    // 4, but 256 wraps to 0 and asks for bank 0.
    const int payload[3][2] = { { 0x07, bankByte <= 4 ? bankByte : 4 }, { 0x12, 0x00 }, { 0x14, 0x00 } };

    using Kind = OwedAnswers::Kind;
    // The expected answer is noted before the request leaves, so a quick reply finds its entry.
    // The bank noted is the one really sent, after the limit, and 0 for types 1 and 2.
    state->awaitNames (type == 0   ? Kind::patchNames
                       : type == 1 ? Kind::sequenceNames
                                   : Kind::fxPresetNames,
                       payload[type][1]);
    sendMidi (Source::preset,
              QVT_Velto_Messages::makeFrame (frameModel.modelId, { payload[type][0], payload[type][1] }));
}

void ZelkaDravikFrame::setVolumeCaption (bool muted) { controls->setVolumeCaption (muted); }

// An empty ModifierKeys has no flag set, so the list sees all keys as let go.
void ZelkaDravikFrame::releaseModifierKeys() { presetPage->getPresetList().modifierKeysChanged ({}); }

ZelkaDravikState* ZelkaDravikFrame::getModelState() const
{
    auto* instrument = getMidiDevice();
    // The cast accepts any state of this type, so the model id is compared as well. No device, no
    // state, another type and another model all come back as null. The lookup is repeated on each
    // call, so callers should ask again instead of keeping the pointer.
    auto* state = instrument != nullptr ? dynamic_cast<ZelkaDravikState*> (instrument->getState()) : nullptr;
    return state != nullptr && state->model.tables.modelId == frameModel.modelId ? state : nullptr;
}

// The state passed in is ignored: getModelState looks it up again and checks type and model, and
// when that gives null nothing is stored.
void ZelkaDravikFrame::writePatchImage (MidiDeviceState&, const juce::MidiMessage& controlChange)
{
    // A layout entry 0 marks a position without a parameter: a CC 0 (bank select) belongs nowhere.
    auto* state = getModelState();
    if (state == nullptr || controlChange.getControllerNumber() == 0)
        return;

    PatchImage::storeControlChange (controlChange, frameModel.patch.patchDumpControllers, state->patchImage);
}

// The table's source matters on the frame route, where sendMidi uses it to choose echoes; on the
// device route it is dropped.
void ZelkaDravikFrame::sendSequencerMessage (const juce::MidiMessage& message)
{
    send (frameModel.sequencerRoute, frameModel.sequencerSource, message);
}

// The device route calls the base class directly, so such a message is neither recorded nor
// echoed. Use it for traffic the pages need not see.
void ZelkaDravikFrame::send (Route route, int source, const juce::MidiMessage& message)
{
    if (route == Route::device)
        EditorFrame::sendMidi (message);
    else
        sendMidi (source, message);
}

// Needs an existing dispatcher, whose receivers it reads. An empty slot, such as the sequencer's,
// makes the echo do nothing.
void ZelkaDravikFrame::echo (Role role, const juce::MidiMessage& message, int source) const
{
    if (auto* page = dispatcher->getReceivers().pages[(size_t) role])
        page->setUiVal (message, source);
}

SequencerSubTab& ZelkaDravikFrame::getSequencerTab() { return sequencerPage->getPage(); }

//==============================================================================
juce::Component* ZelkaDravikFrame::getJoystickSettingsPanel() const { return joystickPage->getSettingsPanel(); }

void ZelkaDravikFrame::showMainPage (int index) { pageSelector->showMainPage (index); }

void ZelkaDravikFrame::showTabPage (int index) { pageSelector->showTabPage (index); }

int ZelkaDravikFrame::getHeaderStripHeight() const
{
    if (isSmallLayout())
        return 0;
    // As far below the band as the band lies below the frame's top.
    const auto& number = *controls->presetNumberLabel;
    // Read from the label's current bounds, so the result is right only after a layout. A label at
    // y 6 with height 40 ends at 46, which gives a strip of 52.
    return number.getBottom() + number.getY();
}

juce::Rectangle<int> ZelkaDravikFrame::getKeptColumn() const
{
    // A strip of 0, as in the small layout, gives an empty rectangle, which tells the caller that
    // no column is kept.
    const auto strip = getHeaderStripHeight();
    return strip > 0 ? juce::Rectangle<int> (controls->nameEditButton->getRight(), strip) : juce::Rectangle<int>();
}

void ZelkaDravikFrame::resized()
{
    // JUCE calls resized on every change of size, which may come before the constructor has made
    // the layout or after the destructor has reset it.
    if (layout != nullptr)
        layout->layOut();
}

void ZelkaDravikFrame::paint (juce::Graphics& g) { layout->paint (g); }

void ZelkaDravikFrame::visibilityChanged()
{
    if (isVisible())
        TovinAppLayoutHelper::getInstance()->updateLayoutMode();
}

//==============================================================================
ZelkaSection::ZelkaSection (MidiDevice& instrument, juce::ValueTree tree)
    : ZelkaDravikFrame (EditorFrameModels::zelka8, ZelkaDravikFrameTables::zelka8(), instrument, std::move (tree),
                        TovinAppLayoutHelper::getInstance()->zelkaLookAndFeel, tapTimerOf<TapTempoTimer> (instrument))
{
}

// The editor model and the frame table are separate arguments that the base does not compare, so
// each subclass has to name the same model in both.
DravikSection::DravikSection (MidiDevice& instrument, juce::ValueTree tree)
    : ZelkaDravikFrame (EditorFrameModels::dravik8, ZelkaDravikFrameTables::dravik8(), instrument, std::move (tree),
                        TovinAppLayoutHelper::getInstance()->dravikLookAndFeel,
                        tapTimerOf<DravikTapTempoTimer> (instrument))
{
}

// Shares its look object with ZelkaSection. The layout writes the font height into that object, so
// the frame laid out last sets it for both.
Zelka5SSection::Zelka5SSection (MidiDevice& instrument, juce::ValueTree tree)
    : ZelkaDravikFrame (EditorFrameModels::zelka5S, ZelkaDravikFrameTables::zelka5S(), instrument, std::move (tree),
                        TovinAppLayoutHelper::getInstance()->zelkaLookAndFeel,
                        tapTimerOf<Zelka5STapTempoTimer> (instrument))
{
}

// Shares the look with DravikSection in the same way, but has a table and a tap timer type of its
// own.
Dravik5SSection::Dravik5SSection (MidiDevice& instrument, juce::ValueTree tree)
    : ZelkaDravikFrame (EditorFrameModels::dravik5S, ZelkaDravikFrameTables::dravik5S(), instrument, std::move (tree),
                        TovinAppLayoutHelper::getInstance()->dravikLookAndFeel,
                        tapTimerOf<Dravik5STapTempoTimer> (instrument))
{
}
