#pragma once

#include "frames/EditorFrameModels.h"
#include "frames/ZelkaDravikControls.h"
#include "frames/ZelkaDravikDispatcher.h"
#include "frames/device/FirmwareNoticeWatcher.h"
#include "frames/device/ZelkaDravikFrameTables.h"
#include "sequencer/device/SequencerInterface.h"

class ZelkaFamilyLookAndFeel;
class SequencerSubTab;
class SequencerPageHost;
class ZelkaDravikOscPage;
class ZelkaDravikFilterPage;
class ZelkaDravikEnvelopePage;
class ZelkaDravikLfoPage;
class ZelkaDravikDepthPage;
class ZelkaDravikKeyboardPage;
class ZelkaDravikSettingsPage;
class QVT_Clock;
class QVT_Timer_Source;
class ZelkaDravikControlActions;
class ZelkaDravikPageSelector;
class ZelkaDravikLayout;

/** The editor of a Zelka 8, Dravik 8, Dravik 5S or Zelka 5S: one implementation, each model a row
    of `ZelkaDravikFrameTables`. It builds the model's pages, the sequencer page with its send
    queue and its own controls; it routes what pages, controls and sequencer send to the
    instrument (`sendMidi`, `sendNrpn`, ...) and what the instrument sends to them (its
    dispatcher); it records sent controllers in the state object's patch image, and tells its
    settings page which firmware the instrument runs and which is the latest.

    The frame and its pages keep the device's clock and timer source, which outlive the device.
    Message thread only. */
class ZelkaDravikFrame : public SharedLookEditorFrame,
                         private SequencerInterface::SequencerListener,
                         private ZelkaDravikDispatcher::Frame
{
public:
    using Role = ZelkaDravikFrameTables::Role;
    using NrpnGroup = ZelkaDravikFrameTables::NrpnGroup;

    ~ZelkaDravikFrame() override;

    /** The controllers a hold may keep only the latest value of. */
    static const PlainValueControllers& plainValueControllers() { return ZelkaDravikFrameTables::plainValues(); }

    void receiveMidi (const juce::MidiMessage& message, int source) override;

    using EditorFrame::sendMidi;
    /** To the instrument; the 5S frames also echo their joystick SysEx to the joystick page, and
        the Zelka 5S records every control change and echoes it to the live page (unless the live
        page sent it) and, for CC 49 from the modulation page, to the modulation envelope page. */
    void sendMidi (int source, const juce::MidiMessage& message) override;

    /** The four controllers of an NRPN, in the instruments' order, on the model's NRPN route. */
    void sendNrpn (const NrpnGroup& group, int source);
    /** A page-parameter message (status, id 128-197, value) as an NRPN group; false when the
        model has no NRPN for the id (the group is left alone). */
    bool convertToNrpn (const juce::uint8* message, NrpnGroup& group) const;
    static void nrpnToDataBytes (const juce::MidiRPNMessage& nrpn, int* out);

    /** Sets or clears an LFO page's mode bit and sends the bits as CC 52. The Zelka 8 has none. */
    void setLfoModeBit (int bit, bool on);
    int getLfoModeBits() const { return (int) lfoModeBits; }

    void setPatchDisplay (const juce::String& name, int bank, int slot);
    /** Asks for a list of preset names: type 0 patches of a bank (0-4), 1 sequences, 2 effect
        presets; any other type asks nothing. */
    void requestPresetNames (int type, int bank);
    void setVolumeCaption (bool muted);

    /** The preset list forgets the modifier keys it saw last. */
    void releaseModifierKeys();

    /** The model's state object, or null while the device or its state is gone. */
    ZelkaDravikState* getModelState() const override;

    const ZelkaDravikFrameTables::Model& getFrameModel() const { return frameModel; }
    int getDeviceIndex() const { return deviceIndex; }
    const QVT_Clock& getClock() const { return clock; }
    QVT_Timer_Source& getTimers() const { return timers; }

    ZelkaDravikControls& getControls() { return *controls; }
    SequencerInterface& getSequencerInterface() { return *sequencerInterface; }
    /** The sequencer page, built now if it was not (it is built when first shown). */
    SequencerSubTab& getSequencerTab();
    const SequencerPageHost& getSequencerPageHost() const { return *sequencerPage; }
    /** The page that plays `role`, or null (LFO 3 outside the Dravik 8); for the sequencer the
        host that builds its page when first shown. */
    juce::Component* getPage (Role role) const;
    /** Every page in the order the frame builds them, the sequencer tab at its place. */
    juce::Array<juce::Component*> getPagesInOrder() const;
    /** The frame's own pages as receivers of its dispatcher. */
    ZelkaDravikDispatcher::Receivers getOwnReceivers() const;
    ZelkaDravikDispatcher& getDispatcher() { return *dispatcher; }
    ZelkaDravikSettingsPage& getSettingsPage() { return *settingsPage; }

    /** The Dravik 8's joystick settings panel, a child of the frame; null on the other models. */
    juce::Component* getJoystickSettingsPanel() const;

    ZelkaDravikControlActions& getControlActions() { return *controlActions; }
    ZelkaDravikPageSelector& getPageSelector() { return *pageSelector; }

    /** The large layout's page switch: the group of main-page button `index` (0-5). */
    void showMainPage (int index);
    /** The small layout's page switch: the pages of tab `index`. */
    void showTabPage (int index);

    void resized() override;
    void paint (juce::Graphics& g) override;
    /** The full layout's top band: patch bar, transport, tempo and levels. */
    int getHeaderStripHeight() const override;
    /** The patch's number and name. */
    juce::Rectangle<int> getKeptColumn() const override;
    /** Becoming visible re-reads the screen, so the next layout follows the display it is on. */
    void visibilityChanged() override;

protected:
    ZelkaDravikFrame (const Model& editorModel, const ZelkaDravikFrameTables::Model& frameModel, MidiDevice& instrument,
                      juce::ValueTree tree, ZelkaFamilyLookAndFeel& look,
                      const ZelkaDravikControls::TapTimerMaker& makeTapTimer);

private:
    void writePatchImage (MidiDeviceState& state, const juce::MidiMessage& controlChange) override;
    void sendSequencerMessage (const juce::MidiMessage& message) override;
    void lfoModeBitsReceived (int bits) override { lfoModeBits = (juce::uint32) bits; }

    void buildPages (const juce::ValueTree& tree);
    void send (ZelkaDravikFrameTables::Route route, int source, const juce::MidiMessage& message);
    void echo (Role role, const juce::MidiMessage& message, int source) const;

    ZelkaFamilyLookAndFeel& familyLook;
    const ZelkaDravikFrameTables::Model& frameModel;
    const int deviceIndex;
    const QVT_Clock& clock;
    QVT_Timer_Source& timers;
    juce::uint32 lfoModeBits = 0;

    // Declared before the pages so that it outlives them: a page that sends while it goes reaches
    // the frame's echo, which asks the dispatcher (stopped by then) for its receivers.
    std::unique_ptr<ZelkaDravikDispatcher> dispatcher;

    // The pages, in the order they are built; they go in the reverse order.
    std::unique_ptr<ZelkaDravikOscPage> oscPage;
    std::unique_ptr<ZelkaDravikFilterPage> filterPage;
    std::unique_ptr<ZelkaDravikEnvelopePage> fegPage, aegPage, megPage;
    std::unique_ptr<ZelkaDravikLfoPage> lfo1Page, lfo2Page, lfo3Page;
    std::unique_ptr<ZelkaDravikModPage> modPage;
    std::unique_ptr<ZelkaDravikKeyboardPage> keyboardPage;
    std::unique_ptr<ZelkaDravikDepthPage> depthPage;
    std::unique_ptr<ZelkaDravikJoystickPage> joystickPage;
    std::unique_ptr<ZelkaDravikFxPage> fxPage;
    std::unique_ptr<ZelkaDravikLivePage> livePage;
    std::unique_ptr<SequencerInterface> sequencerInterface;
    std::unique_ptr<SequencerPageHost> sequencerPage; // goes before the queue it listens to
    std::unique_ptr<ZelkaDravikPresetPage> presetPage;
    std::unique_ptr<ZelkaDravikSettingsPage> settingsPage;

    std::unique_ptr<ZelkaDravikControls> controls;
    std::unique_ptr<FirmwareNoticeWatcher> firmwareNotices;
    std::unique_ptr<ZelkaDravikControlActions> controlActions;
    std::unique_ptr<ZelkaDravikPageSelector> pageSelector;
    std::unique_ptr<ZelkaDravikLayout> layout;
};

class ZelkaSection : public ZelkaDravikFrame
{
public:
    ZelkaSection (MidiDevice& instrument, juce::ValueTree tree);
};

class DravikSection : public ZelkaDravikFrame
{
public:
    DravikSection (MidiDevice& instrument, juce::ValueTree tree);
};

class Zelka5SSection : public ZelkaDravikFrame
{
public:
    Zelka5SSection (MidiDevice& instrument, juce::ValueTree tree);
};

class Dravik5SSection : public ZelkaDravikFrame
{
public:
    Dravik5SSection (MidiDevice& instrument, juce::ValueTree tree);
};
