#pragma once

#include "editor/controls/TovinImageButton.h"
#include "rhythm/TovinRhythmChannelSection.h"

#include <functional>
#include <memory>

/** The rhythm machine's kit mixer: it chooses the track whose sound is edited (or all eight) by
    CC 95, holds the eight sound pages and shows the chosen one, restores a track's default sound
    (INIT), and shows the polyphony the instrument reports. It hands the instrument's kit values to
    the page of their track. */
class TovinRhythmMixerSection : public juce::Component, public UiSection, private juce::Button::Listener
{
public:
    static constexpr int trackCount = 8;
    static constexpr int allButton = trackCount; // the ninth track button

    using PageMaker = std::function<std::unique_ptr<TovinRhythmChannelSection> (TovinRhythmMixerSection&,
                                                                                TovinRhythmSection&, int track)>;

    /** Builds the pages with `makePage`, track 0 first; by default the sound pages. */
    explicit TovinRhythmMixerSection (TovinRhythmSection& frame, const PageMaker& makePage = {});
    ~TovinRhythmMixerSection() override;

    TovinRhythmChannelSection& getChannelPage (int track) const { return *pages.getUnchecked (track); }

    void setUiVal (const juce::MidiMessage& message, int source) override;

    /** INIT: the default sound, all but the sample, to the chosen track or with ALL to every track. */
    void sendInitSound();

    /** Shows that track's sound page and hides the other seven. */
    void showChannelPage (int track);

    /** The track of a per-track kit controller, 8 for the shared CC 70-83, -1 for any other. */
    static int ccToTrack (int controller);

    /** The ALL toggle: the flag on every page. */
    void setAllInstruments (bool on);

    /** The chosen track as received (8 and above: all tracks). */
    int getSelectedTrack() const { return selectedTrack; }
    int getPolyphony() const { return polyphony; }

    juce::TextButton& getTrackButton (int index) { return *trackButtons[(size_t) index]; }
    juce::Button& getUpButton() { return upButton; }
    juce::Button& getDownButton() { return downButton; }
    juce::TextButton& getTrackNumberButton() { return trackNumberButton; }
    juce::TextButton& getInitButton() { return initButton; }
    juce::TextButton& getCopyButton() { return copyButton; }
    juce::TextButton& getPasteButton() { return pasteButton; }
    const juce::Label& getPolyphonyLabel() const { return polyphonyLabel; }

    void paint (juce::Graphics&) override {}
    void resized() override;

private:
    void buttonClicked (juce::Button*) override;
    void chooseTrack (int track);
    void stepTrack (int step);
    void showPolyphony();
    void sendToTrack (int track, const juce::MidiMessage& message);

    TovinRhythmSection& frame;
    int selectedTrack = 0;
    int polyphony = 8;

    juce::Label trackCaption;
    juce::OwnedArray<TovinRhythmChannelSection> pages;
    std::array<std::unique_ptr<juce::TextButton>, trackCount + 1> trackButtons;
    TovinImageButton downButton, upButton;
    juce::TextButton trackNumberButton { "1" };
    juce::TextButton copyButton { "COPY" }, pasteButton { "PASTE" }, initButton { "INIT" };
    juce::Label polyphonyLabel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TovinRhythmMixerSection)
};
