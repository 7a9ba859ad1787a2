#pragma once

#include "editor/controls/TovinPitchBendSlider.h"
#include "editor/controls/TovinViewport.h"
#include "editor/controls/ZelkaButton.h"
#include "editor/controls/ZelkaTextSlider.h"
#include "editor/controls/ZelkaToggleButton.h"
#include "editor/framework/HeldNotes.h"
#include "pages/ZelkaDravikPage.h"
#include "pages/live/ZelkaDravikVoicePages.h"
#include "pages/live/device/LivePageTables.h"
#include "pages/modulation/PageFrameLink.h"
#include "pages/sound/device/FirmwareGate.h"

#include <juce_audio_utils/juce_audio_utils.h>

class TovinAppLayoutHelper;

/** The live page of the four Zelka and Dravik editors: an on-screen keyboard in a scrolling view
    with a one-, two- or three-octave zoom, pitch-bend and modulation strips, the arpeggiator
    (division, direction with octave range, gate, swing, pattern and rest), transpose and octave,
    the chord functions and sustain. Every edit goes out at once; every controller the instrument
    reports sets its control without notification. On the 8-voice models the direction list
    follows the instrument's firmware.

    Keys and pitch bend play on the instrument's channel, or on its MPE master channel while MPE is
    on, so the bend reaches the notes it is meant to bend.

    Small-layout views (`setViewMode`): 0 the keyboard ("Keyboard"), 1 the arpeggiator laid over
    the voice page ("Voice"). */
class ZelkaDravikLivePage : public ZelkaDravikViewedPage,
                            private juce::Slider::Listener,
                            private juce::Button::Listener,
                            private juce::MidiKeyboardState::Listener
{
public:
    ZelkaDravikLivePage (ZelkaDravikFrame& frame, int deviceIndex, juce::ValueTree tree = {});
    ~ZelkaDravikLivePage() override;

    void setUiVal (const juce::MidiMessage& message, int source) override;

    /** 1: the 8-name direction list, 2: the 15-name list. Sends nothing; the slider keeps its value
        within the new range. */
    void setPatternList (int variant);
    /** What "Chord Set" does: latch and sustain change together; a repeated state does nothing. */
    void setChordSetMode (bool on);
    void clearSustain();
    void setViewMode (int mode);
    int getPatternCount() const { return patternCount; }

    juce::Button& getSustainButton() { return sustainButton; }
    ZelkaButton& getChordSetButton() { return chordSetButton; }
    ZelkaButton& getArpPatternButton() { return arpPatternButton; }
    ZelkaButton& getArpRestButton() { return arpRestButton; }
    ZelkaToggleButton& getChordLatchButton() { return *chordLatchButton; }
    ZelkaToggleButton& getArpButton() { return *arpButton; }
    ZelkaTextSlider& getOctaveSlider() { return octaveSlider; }
    ZelkaTextSlider& getDivisionSlider() { return divisionSlider; }
    ZelkaTextSlider& getDirectionSlider() { return directionSlider; }
    ZelkaTextSlider& getGateSlider() { return gateSlider; }
    ZelkaTextSlider& getSwingSlider() { return swingSlider; }
    ZelkaTextSlider& getTransposeSlider() { return transposeSlider; }
    ZelkaTextSlider& getChordInvertSlider() { return chordInvertSlider; }
    juce::Slider& getPitchBendWheel() { return pitchBendWheel; }
    juce::Slider& getModWheel() { return modWheel; }
    juce::TextButton& getZoomButton (int octaves) { return zoomButtons[(size_t) octaves - 1]; }
    juce::MidiKeyboardState& getKeyboardState() { return keyboardState; }
    juce::MidiKeyboardComponent& getKeyboard() { return keyboard; }
    TovinViewport& getViewport() { return viewport; }
    const juce::Label& getTitle() const { return titleLabel; }

    void paint (juce::Graphics&) override;
    void resized() override;

private:
    void sliderValueChanged (juce::Slider*) override;
    void buttonClicked (juce::Button*) override;
    void handleNoteOn (juce::MidiKeyboardState*, int channel, int note, float velocity) override;
    void handleNoteOff (juce::MidiKeyboardState*, int channel, int note, float velocity) override;

    void controllerReceived (int controller, int value);
    void sendController (int controller, int value) const;
    void sendSwitch (int controller, bool on) const { sendController (controller, on ? 127 : 0); }
    int selectedZoom() const;

    void layOutNormal();
    void layOutSmall();
    void placeKeyboard (int areaWidth, int height, float blackKeyLength, int scrollBarThickness);
    void showOnly (std::initializer_list<juce::Component*> shown);

    const LivePageTables::LiveModel& model;
    const PageFrameLink link;
    HeldNotes heldNotes;
    TovinAppLayoutHelper& layoutHelper;
    std::unique_ptr<juce::LookAndFeel> octaveLook;

    juce::MidiKeyboardState keyboardState;
    juce::MidiKeyboardComponent keyboard { keyboardState, juce::MidiKeyboardComponent::horizontalKeyboard };
    TovinViewport viewport;
    bool firstLayout = true;

    TovinPitchBendSlider pitchBendWheel;
    juce::Slider modWheel;
    ZelkaTextSlider divisionSlider, directionSlider, gateSlider, swingSlider, transposeSlider;
    std::unique_ptr<ZelkaToggleButton> arpButton, chordLatchButton;
    ZelkaButton chordSetButton { "Chord Set" };
    ZelkaTextSlider chordInvertSlider;
    ZelkaButton arpPatternButton { "Arp Pattern" }, arpRestButton { "Arp Rest" }, sustainButton { "Sustain" };
    std::array<juce::TextButton, 3> zoomButtons;
    juce::Label titleLabel;
    ZelkaTextSlider octaveSlider;

    int octaveRange = 0;
    bool chordSetState = false;
    juce::MidiRPNDetector nrpnDetector;
    int patternCount = 0;
    std::unique_ptr<FirmwareGate> firmwareGate;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZelkaDravikLivePage)
};

using ZelkaKeyboardSection = ZelkaDravikKeyboardPage;
using DravikKeyboardSection = ZelkaDravikKeyboardPage;
using Dravik5SKeyboardSection = ZelkaDravikKeyboardPage;
using Zelka5SKeyboardSection = ZelkaDravikKeyboardPage;
using ZelkaLiveSection = ZelkaDravikLivePage;
using DravikLiveSection = ZelkaDravikLivePage;
using Dravik5SLiveSection = ZelkaDravikLivePage;
using Zelka5SLiveSection = ZelkaDravikLivePage;
