#pragma once

#include "editor/controls/NameFrameButton.h"
#include "editor/controls/TovinImageTextButton.h"
#include "editor/controls/WendraRoundRectangleMask.h"
#include "editor/controls/ZelkaTextSlider.h"
#include "editor/layout/TapTempoTimer.h"
#include "frames/device/ZelkaDravikFrameTables.h"

#include <array>
#include <functional>
#include <memory>

/** The Zelka and Dravik frames' own controls (patch bar, tempo and transport, volume, patch gain,
    linked sequence, main-page buttons), the small layout's tab strip and the corner masks: built
    with their texts, ranges, start values and colours, added to the frame, and set by the
    frame's dispatcher without notification. Where they go on screen and what a click on them does
    is the frame's layout and its listeners. */
class ZelkaDravikControls
{
public:
    using TapTimerMaker = std::function<std::unique_ptr<TapTempoTimer> (juce::Array<int>&, int&)>;

    /** Adds every control to `frame`, whose look-and-feel is already the family's: the colours are
        read from it. */
    ZelkaDravikControls (juce::Component& frame, const ZelkaDravikFrameTables::Model& model,
                         const TapTimerMaker& makeTapTimer);
    ~ZelkaDravikControls();

    // What the instrument reports, shown without notification.
    void showVolume (int value);
    /** "Muted" in its warning colour, or "Volume" in the look-and-feel's label colour. */
    void setVolumeCaption (bool muted);
    void showTempo (int bpm);
    void showPatchGain (int value);
    /** 0 "SeqLink: Off", n "SeqLink: " and n - 1. */
    void showLinkedSequence (int value);
    void setPlaying (bool on);
    void setRecording (bool on);
    /** The patch number (bank x 100 + slot, three digits) and name. */
    void showPatch (const juce::String& name, int bank, int slot);

    bool isPlaying() const { return playButton->getToggleState(); }
    bool isRecording() const { return recordButton->getToggleState(); }

    // Lighter than the instrument's own warning red (0xCFFF473A), which reads at 3.2:1 on the bar.
    static constexpr juce::uint32 mutedArgb = 0xFFFF6B5E;
    static constexpr int mainPageRadioGroup = 3;
    static constexpr int linkedSequenceMaximum = 100;
    enum MainPage
    {
        presetManager,
        modulation,
        effects,
        sequencer,
        keyboard,
        settings,
        mainPageCount
    };

    // Owned in the order the frame releases them last to first.
    std::unique_ptr<juce::Slider> patchGainSlider;
    std::unique_ptr<juce::Label> patchGainLabel;
    std::unique_ptr<juce::Slider> volumeSlider;
    std::unique_ptr<juce::Label> volumeLabel;
    std::unique_ptr<ZelkaTextSlider> linkedSeqSlider;
    std::unique_ptr<juce::Slider> tempoSlider;
    std::unique_ptr<juce::Label> tempoLabel;
    std::unique_ptr<juce::TextButton> playButton, recordButton, tapButton;
    std::unique_ptr<juce::Label> presetNumberLabel, presetNameLabel;
    /** Frames the name label, its child; clickable in save mode. */
    std::unique_ptr<NameFrameButton> nameEditButton;
    std::array<std::unique_ptr<juce::TextButton>, mainPageCount> mainPageButtons;
    std::unique_ptr<juce::TextButton> initButton, randButton, minusButton, plusButton, exitButton, saveButton;
    juce::OwnedArray<WendraRoundRectangleMask> cornerMasks;
    juce::StringArray tabNames;
    juce::OwnedArray<TovinImageTextButton> tabButtons;
    std::unique_ptr<TovinImageTextButton> tabMenuButton;

    // Tap tempo: the timer holds the list and counter, so it goes first.
    juce::Array<int> tapBpms;
    int tapCounter = 0;
    std::unique_ptr<TapTempoTimer> tapTempoTimer;

    static constexpr int cornerMaskCount = 11;

private:
    void buildTabStrip (juce::Component& frame, const ZelkaDravikFrameTables::Model& model);
    void buildControls (juce::Component& frame, const TapTimerMaker& makeTapTimer);
    void applyColours (const ZelkaDravikFrameTables::Model& model, const juce::LookAndFeel& look);

    JUCE_DECLARE_NON_COPYABLE (ZelkaDravikControls)
};
