#pragma once

#include "editor/controls/TovinBoxSlider.h"
#include "editor/framework/UiSection.h"
#include "editor/graphs/EnvelopeGraphs.h"
#include "editor/graphs/TovinFilterGraph.h"
#include "editor/graphs/TovinXYPad.h"
#include "frames/device/PlainValueControllers.h"
#include "instruments/tovin/state/TovinRhythmKitCoding.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>
#include <vector>

class TovinRhythmMixerSection;
class TovinRhythmSection;

/** The rhythm machine's sound page of one track (0..7): sample, level and pan, filter, the pitch,
    filter and amplitude envelopes and the tune in its mode. Each control sends its kit value as the
    track's own control change, coded as the kit pages code it; the track's control changes from the
    instrument move the controls without sending. While all tracks are chosen, an edit goes out once
    and the other seven pages are shown it under their own controllers. The normal layout shows six
    groups at once, the small one a group per tab. */
class TovinRhythmChannelSection : public juce::Component,
                                  public UiSection,
                                  private juce::Slider::Listener,
                                  private juce::Button::Listener
{
public:
    TovinRhythmChannelSection (TovinRhythmMixerSection& mixer, TovinRhythmSection& frame, int track);
    ~TovinRhythmChannelSection() override;

    /** The kit controllers the pages only show: every slot's but the sample's (a value from 64 on
        keeps the one before) and the tune mode's (OFF keeps the layout before). */
    static const PlainValueControllers& plainValueControllers();

    int getTrack() const { return track; }
    TovinRhythmSection& getFrame() const { return frame; }
    TovinRhythmMixerSection& getMixer() const { return mixer; }

    /** Set on every page by the mixer's ALL, and by a received CC 95. */
    void setAllInstruments (bool on) { allTracks = on; }
    bool isAllInstruments() const { return allTracks; }

    void setUiVal (const juce::MidiMessage& message, int source) override;

    /** The groups, in tab order. */
    enum Group
    {
        sampleGroup,
        mixGroup,
        filterGroup,
        filterEnvelopeGroup,
        ampEnvelopeGroup,
        pitchGroup,
        groupCount
    };
    void showGroup (int group, bool visible);

    /** The arrangements of the tune controls; the mode OFF keeps the last one. */
    enum TuneLayout
    {
        speedLayout,
        stretchLayout,
        shiftLayout
    };
    void setTuneLayout (int layout);
    int getTuneLayout() const { return tuneLayout; }

    /** The last tune value received or sent, as on the wire. */
    int getTuneWireValue() const { return tuneWireValue; }

    /** What the filter graph sends when its curve is dragged. */
    void sendCutoff (int value);
    void sendResonance (int value);

    int getSample() const { return sample; }
    int getBank() const { return bank; }

    TovinBoxSlider& getBox (TovinRhythmKit::Slot slot) const;
    /** The bar beside the tune, pitch amount or filter amount box. */
    juce::Slider& getBar (TovinRhythmKit::Slot slot) const;
    juce::TextButton& getTriggerButton() { return triggerButton; }
    juce::TextButton& getBankButton (int index) { return *bankButtons[(size_t) index]; }
    juce::TextButton& getSlotButton (int index) { return *slotButtons[(size_t) index]; }
    /** 0 OFF, 1 SPEED, 2 STRETCH, 3 SHIFT, as on screen. */
    juce::TextButton& getModeButton (int index) { return *modeButtons[(size_t) index]; }
    juce::TextButton& getPresetButton (int index) { return *presetButtons[(size_t) index]; }
    juce::TextButton& getTabButton (int group) { return *tabButtons[(size_t) group]; }
    const juce::Label& getOffOverlay() const { return offOverlay; }
    const juce::Label& getModeCaption() const { return modeCaption; }
    TovinFilterGraph& getFilterGraph() { return filterGraph; }
    TovinXYPad& getXYPad() { return *xyPad; }

    void paint (juce::Graphics&) override;
    void resized() override;

    static constexpr int modeButtonCount = 4, presetCount = 5, stretchCells = 16;

private:
    void sliderValueChanged (juce::Slider*) override;
    void buttonClicked (juce::Button*) override;

    void addBoxes();
    void addBars();
    void addGraphs();
    void addButtons();

    /** The slot a box or bar edits, or -1. */
    int slotOf (const juce::Slider* slider) const;
    /** Sends a kit value under this track's controller; in ALL mode shows it to the other pages. */
    void sendKitValue (int slot, int wireValue);
    void showKitValue (int slot, int wireValue);
    void refreshPictureOf (int slot);
    void showSample (int newSample);
    void showBank (int newBank);
    void showTuneMode (TovinRhythmKit::TuneMode mode);
    void applyModeButton (int index);
    /** The pitch group's controls, all but its mode buttons and its heading: what the OFF overlay
        lies over and puts out of use. */
    std::vector<juce::Component*> pitchControls();
    int modeButtonOn() const;
    TovinRhythmKit::TuneMode tuneCoding() const;

    void layOutNormal();
    void layOutSmall();
    void setModeTexts (bool small);

    TovinRhythmMixerSection& mixer;
    TovinRhythmSection& frame;
    const int track;
    bool allTracks = false;
    int bank = 0, sample = 0;
    int currentTab = sampleGroup;
    int tuneLayout = shiftLayout;
    int tuneWireValue = 63; // tune 0, so the first layout shows the box's first value

    juce::Label sampleCaption, modeCaption, filterCaption, mixerCaption, fegCaption, aegCaption;
    juce::TextButton triggerButton { "TRIGGER" };
    std::array<std::unique_ptr<juce::TextButton>, 8> slotButtons, bankButtons;
    std::array<std::unique_ptr<juce::TextButton>, groupCount> tabButtons;
    std::array<std::unique_ptr<juce::TextButton>, modeButtonCount> modeButtons;
    std::array<std::unique_ptr<juce::TextButton>, presetCount> presetButtons;
    std::array<juce::Label, stretchCells> stretchGrid;

    juce::OwnedArray<TovinBoxSlider> boxes;
    std::array<TovinBoxSlider*, TovinRhythmKit::slotsPerSound> boxBySlot {};
    juce::Slider tuneBar, pitchAmountBar, fegAmountBar;

    std::unique_ptr<TovinAHDEnvelopeGraph> pitchGraph, fegGraph, aegGraph;
    TovinFilterGraph filterGraph;
    std::unique_ptr<TovinXYPad> xyPad;
    juce::Label offOverlay;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TovinRhythmChannelSection)
};
