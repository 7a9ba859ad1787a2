#pragma once

#include "editor/controls/BarCaption.h"
#include "editor/controls/WendraBoxSlider.h"
#include "editor/controls/WendraCircleButton.h"
#include "editor/controls/WendraDetuneSlider.h"
#include "editor/controls/WendraTextSlider.h"
#include "editor/graphs/PictureWaveformSlider.h"
#include "pages/TovinWendraSoundPage.h"

#include <memory>

/** The oscillator page of the Wendra and Tovin synthesizer 2.0 editors: two wave pictures, their
    mix (CC 18), modulation amount (CC 19), detune (CC 30) and fine tune (CC 31); the Tovin
    synthesizer 2.0 adds a wave bank per oscillator (CC 37, 48), the modulation mode (CC 41), a mix
    box and a small layout, the Wendra a ring modulation switch (CC 53). An Alt-click on a mix
    control sets the mix back to the middle. Controls are named by their captions. */
class TovinWendraOscPage : public TovinWendraSoundPage, private juce::Slider::Listener, private juce::Button::Listener
{
public:
    /** What a twin has and shows. */
    struct Rules
    {
        /** The wave picture of oscillator 0 or 1. */
        std::unique_ptr<PictureWaveformSlider> (*makeWave) (int oscillator);
        /** Shows a wave bank on a picture; null for a model without banks (and so without
            OSC-MODE, the mix box and the small layout). */
        void (*showWaveBank) (PictureWaveformSlider& wave, int bank);
        const char* modulationCaption;
        bool hasRing;
        /** The tag of the line logged for the maker's SysEx; null logs nothing. */
        const char* sysExLogTag;
    };

    ~TovinWendraOscPage() override;

    void setUiVal (const juce::MidiMessage& message, int source) override;

    void mouseDown (const juce::MouseEvent&) override;
    void resized() override;

    static constexpr int mixCentre = 63;

protected:
    TovinWendraOscPage (TovinWendraFrame& frame, int deviceNumber, const Rules& rules);

private:
    void sliderValueChanged (juce::Slider*) override;
    void buttonClicked (juce::Button*) override;

    bool hasBanks() const { return rules.showWaveBank != nullptr; }
    bool isMixControl (const juce::Component* component) const;
    void showMix (int value);
    void showBank (int oscillator, int bank);
    void layOutFull();
    void layOutSmall();
    void layOutWendra();

    const Rules& rules;
    int shownMix = mixCentre;

    juce::Slider mixBar;
    std::unique_ptr<PictureWaveformSlider> wave1, wave2;
    WendraBoxSlider fine, modulation, mixBox;
    WendraDetuneSlider detune;
    WendraTextSlider bank1, bank2, mode;
    WendraCircleButton ring { "RING" };
    BarCaption mixCaption { {}, mixBar };
};
