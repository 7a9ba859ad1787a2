#pragma once

#include "editor/controls/TovinBoxSlider.h"
#include "editor/controls/TovinTextSlider.h"
#include "editor/controls/TovinTouchPad.h"
#include "editor/framework/HeldNotes.h"
#include "pages/TovinSynthPage.h"

#include <array>
#include <bitset>

/** The keyboard page of the first Tovin synthesizer: five pads playing a five-note scale from C,
    the scale's choice (CC 41), octave (CC 40), glide (CC 5) and spread (CC 20). It lies beneath the
    sound pages and is never hidden. A pad lights while its note sounds, whoever plays it, also when
    the scale moved the pad onto a note already sounding or off the note that lit it. */
class TovinSynthKeybSection : public TovinSynthPage,
                              private juce::Slider::Listener,
                              private juce::Button::Listener,
                              private juce::ComboBox::Listener
{
public:
    TovinSynthKeybSection (TovinSynthSection& frame, int deviceNumber);
    ~TovinSynthKeybSection() override;

    void setUiVal (const juce::MidiMessage& message, int source) override;

    int getScaleIndex() const { return scaleIndex; }
    int getPadNote (int pad) const { return padNotes[(size_t) pad]; }
    TovinTouchPad& getPad (int pad) { return pads[(size_t) pad]; }
    juce::TextButton& getScaleButton() { return scaleButton; }
    juce::ComboBox& getScaleBox() { return scaleBox; }
    TovinTextSlider& getOctaveSlider() { return octaveSlider; }
    TovinBoxSlider& getGlideBox() { return glideBox; }
    TovinTextSlider& getSpreadSlider() { return spreadSlider; }

    /** In the small layouts another page may lie over this page's upper part: its title, scale,
        octave, glide and spread then hide, so no click or key aims at them, and only the pads show. */
    void showPadsOnly (bool padsOnly);

    /** Pads play on press and stop on release. */
    void mouseDown (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;

    void paint (juce::Graphics&) override;
    void resized() override;

private:
    void sliderValueChanged (juce::Slider*) override;
    void buttonClicked (juce::Button*) override;
    void comboBoxChanged (juce::ComboBox*) override;

    void updatePads (int scale);
    void showSpreadStyle (int spread);
    /** Lights each pad whose note sounds, and only those. */
    void lightPads();
    int padOf (const juce::Component* component) const;

    void layOutNormal();
    void layOutSmallLandscape();
    void layOutSmallPortrait();

    juce::Label titleLabel;
    juce::TextButton scaleButton { "SCALE" };
    juce::ComboBox scaleBox;
    std::array<TovinTouchPad, 5> pads;
    TovinTextSlider octaveSlider, spreadSlider;
    TovinBoxSlider glideBox;

    int scaleIndex = 0;
    std::array<int, 5> padNotes {};
    std::array<int, 5> pressedNotes {};
    /** The notes the instrument reports sounding, on any channel: a note-off of a number ends it. */
    std::bitset<128> soundingNotes;
    HeldNotes heldNotes;
    bool onlyPads = false;
};
