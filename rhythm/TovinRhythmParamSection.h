#pragma once

#include "rhythm/TovinRhythmMixerSection.h"
#include "rhythm/TovinRhythmPage.h"
#include "rhythm/TovinRhythmSaveHold.h"

/** The rhythm machine's kit page: eight kit buttons choose the kit the instrument plays (Program
    Change), and a button held for two seconds saves the current sound into its slot, confirmed by a
    light that runs once along the buttons. The rest of the page is the kit mixer, which hears
    every message the page gets. */
class TovinRhythmParamSection : public TovinRhythmPage, private juce::Button::Listener
{
public:
    static constexpr int kitCount = 8;
    static constexpr int chaseMs = 45;

    explicit TovinRhythmParamSection (TovinRhythmSection& frame);
    ~TovinRhythmParamSection() override;

    void setUiVal (const juce::MidiMessage& message, int source) override;

    /** The kit in use, or -1 after the instrument reported none. */
    int getCurrentKit() const { return currentKit; }

    TovinRhythmMixerSection& getMixer() { return mixerPanel; }
    juce::TextButton& getKitButton (int kit) { return *kitButtons[(size_t) kit]; }

    void mouseDown (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override {}
    void resized() override;

private:
    void buttonClicked (juce::Button*) override;
    void saveKit (int slot);
    void light (int kit);

    int currentKit = 0;

    TovinRhythmMixerSection mixerPanel;
    juce::Label kitCaption;
    std::array<std::unique_ptr<juce::TextButton>, kitCount> kitButtons;
    TovinRhythmSaveHold saveHold;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TovinRhythmParamSection)
};
