#pragma once

#include "core/time/QVT_Timer_Source.h"
#include "editor/controls/BarCaption.h"
#include "editor/controls/TovinBoxSlider.h"
#include "editor/controls/TovinImageButton.h"
#include "editor/lookandfeel/TovinLookAndFeel.h"
#include "frames/EditorFrameModels.h"
#include "frames/device/FirmwareNoticeWatcher.h"

#include <array>
#include <memory>

class TovinPolySynth;
class TovinSynthAegSection;
class TovinSynthFegSection;
class TovinSynthFilterSection;
class TovinSynthFxSection;
class TovinSynthKeybSection;
class TovinSynthLfoSection;
class TovinSynthLiveSection;
class TovinSynthOscSection;
class TovinSynthPresetSection;
class TovinSynthSettingsSection;

/** The editor of the first Tovin synthesizer: its ten pages, the volume, the live and setup
    buttons and, on small screens, a strip of page buttons. It is the hub of the editor's MIDI:

    - every page sends through `sendMidi (source, message)`, which passes the message to the
      instrument (or, while this instrument leads the poly chain, a channel message to the chain), records a control
      change in the instrument's patch image and echoes it to the other pages that show it;
    - every message from the instrument reaches the pages through `receiveMidi`, by a per-controller
      table of page bits;
    - it shows and sends either of the instrument's two patch images, and sends a default patch;
    - it follows the device tree's `LegacyPolyMaster` into and out of chain mode.

    Message thread. */
class TovinSynthSection : public OwnLookEditorFrame<TovinLookAndFeel>,
                          private juce::Slider::Listener,
                          private juce::Button::Listener,
                          private juce::ValueTree::Listener
{
public:
    TovinSynthSection (MidiDevice& device, juce::ValueTree tree);
    ~TovinSynthSection() override;

    /** The send route of the pages, `source` being the sender's page bit. */
    void sendMidi (int source, const juce::MidiMessage& message) override;
    void releaseHeldNote (const juce::MidiMessage& noteOff) override;
    using EditorFrame::sendMidi;

    /** The dispatcher: a message from the instrument (source 3), or one the frame replays. Its own
        pages hear it by the routing table; pages registered with `addPage` hear every message. */
    void receiveMidi (const juce::MidiMessage& message, int source) override;
    void setMidiDevice (juce::WeakReference<MidiDevice> device) override;

    /** Shows the first or the second patch image on the pages and sends it; in chain mode, or
        without a device, only remembers the choice. The preset page sets the state object's
        second-image flag first. */
    void switchPatchImage (bool second);
    void showFirstPatchImage();
    void showSecondPatchImage();
    bool isSecondPatchImageShown() const { return secondImageShown; }

    /** Sends the default patch (to the whole chain in chain mode) and shows it. */
    void sendLocalPatch();

    /** The timers of the device the frame was built for, which the pages' timers come from. */
    QVT_Timer_Source& getTimers() const { return timers; }

    /** The SETUP picture tells whether newer firmware exists; the settings page shows the rest. */
    void showFirmwareNotice (const juce::String& current, const juce::String& latest, int newerAvailable);

    /** Leaves the live page, back to the filter page. */
    void closeLivePage();

    /** The poly chain, while a first Tovin synthesizer lives. */
    static TovinPolySynth* getTovinPolySynth();

    TovinSynthOscSection& getOscillatorPage() const { return *oscillatorPage; }
    TovinSynthLfoSection& getLfoPage() const { return *lfoPage; }
    TovinSynthFilterSection& getFilterPage() const { return *filterPage; }
    TovinSynthKeybSection& getKeyboardPage() const { return *keyboardPage; }
    TovinSynthFegSection& getFilterEnvelopePage() const { return *filterEnvelopePage; }
    TovinSynthAegSection& getAmpEnvelopePage() const { return *ampEnvelopePage; }
    TovinSynthFxSection& getEffectsPage() const { return *effectsPage; }
    TovinSynthPresetSection& getPresetPage() const { return *presetPage; }
    TovinSynthLiveSection& getLivePage() const { return *livePage; }
    TovinSynthSettingsSection& getSettingsPage() const { return *settingsPage; }

    TovinBoxSlider& getVolumeBox() { return volumeBox; }
    juce::Slider& getVolumeBar() { return volumeBar; }
    TovinImageButton& getLiveButton() { return liveButton; }
    TovinImageButton& getSetupButton() { return setupButton; }
    /** "OSC", "LFO", "FILTER", "KEYB", "FEG", "AEG", "FX", "PRESET". */
    juce::TextButton& getPageButton (int index) { return pageButtons[(size_t) index]; }

    void paint (juce::Graphics&) override;
    void resized() override;

    static constexpr int startVolume = 56;
    static constexpr juce::uint32 barColour = 0xff001c2d, outlineColour = 0xff005586, buttonDownColour = 0xff04283d;

protected:
    /** Every hand-over of a message to a page goes through here. */
    virtual void deliver (UiSection& page, const juce::MidiMessage& message, int source);

private:
    void sendToInstrumentOrChain (const juce::MidiMessage& message);
    void layOutFull (bool portrait);
    void layOutSmall (bool portrait);
    void setSoundPagesVisible (bool visible);

    void writePatchImage (MidiDeviceState&, const juce::MidiMessage&) override;

    void receiveControlChange (const juce::MidiMessage& message, int source);
    void receiveSysEx (const juce::MidiMessage& message, int source);
    void receiveVolume (int value);
    void sendVolume (int value);

    void showPatchImage (bool second);
    bool inChainMode() const;

    void sliderValueChanged (juce::Slider*) override;
    void buttonClicked (juce::Button*) override;
    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&) override;

    void showOnlyPage (juce::Component* page);
    void coverKeyboardPage();
    juce::Component* pageOfButton (int index) const;

    juce::ValueTree discovery;
    int deviceNumber = -1;
    QVT_Timer_Source& timers;

    std::unique_ptr<TovinSynthKeybSection> keyboardPage;
    std::unique_ptr<TovinSynthOscSection> oscillatorPage;
    std::unique_ptr<TovinSynthLfoSection> lfoPage;
    std::unique_ptr<TovinSynthFilterSection> filterPage;
    std::unique_ptr<TovinSynthFegSection> filterEnvelopePage;
    std::unique_ptr<TovinSynthAegSection> ampEnvelopePage;
    std::unique_ptr<TovinSynthFxSection> effectsPage;

    juce::Slider volumeBar;
    BarCaption volumeBarCaption { "VOLUME", volumeBar };
    juce::Label volumeCaption, liveCaption, setupCaption;
    juce::Image keyboardImage, setupImage, setupAlertImage;
    TovinBoxSlider volumeBox;
    TovinImageButton liveButton;
    std::unique_ptr<TovinSynthSettingsSection> settingsPage;
    TovinImageButton setupButton;
    std::array<juce::TextButton, 8> pageButtons;

    std::unique_ptr<TovinSynthPresetSection> presetPage;
    std::unique_ptr<TovinSynthLiveSection> livePage;

    /** oscillator, LFO, filter, keyboard, filter envelope, amp envelope, effects, preset: the
        order in which the pages of a controller hear it. */
    std::array<UiSection*, 8> pageList {};

    bool secondImageShown = false;

    FirmwareNoticeWatcher firmwareWatcher;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TovinSynthSection)
};
