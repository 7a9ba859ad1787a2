#pragma once

#include "rhythm/TovinRhythmLiveFillSection.h"
#include "rhythm/TovinRhythmPatternSection.h"

#include <array>

/** The live page ("LIVE"): a performance surface in six modes. The sample grid plays the 64 sample
    slots; three pattern modes switch the instrument's pattern at once with a Start, at once, or at
    the end of the running pattern; the chain mode builds the instrument's pattern chain; the fill
    mode shows the fill grid. The page follows the step position, the chain slot playing and the
    chain and sample-slot reports. Sends with code 4. */
class TovinRhythmLiveSection : public TovinRhythmPage, private juce::Button::Listener
{
public:
    enum class Mode
    {
        sampleGrid,
        trigger,
        replace,
        follow,
        chain,
        fills
    };
    static constexpr int modeCount = 6;
    static constexpr int padCount = 16;
    static constexpr int sampleCount = 64;

    /** The pattern page is the frame's; the live page does not use it. */
    TovinRhythmLiveSection (TovinRhythmSection& frame, TovinRhythmPatternSection* patternPage);
    ~TovinRhythmLiveSection() override;

    void setUiVal (const juce::MidiMessage& message, int source) override;

    /** Marks chain slot 0-15 as playing; any other value unlights every slot. */
    void highlightSlot (int slot);

    /** Sends the whole chain (0x17, one byte an entry). */
    void sendChain();

    /** The look of the page's captions: small, centred, not editable, letting clicks through. */
    static void styleLabel (juce::Label& label);

    TovinRhythmLiveFillSection& getFillGrid() { return fillGrid; }
    juce::TextButton& getModeButton (Mode which) { return modeButtons[(size_t) which]; }
    juce::TextButton& getPatternButton (int index) { return patternButtons[(size_t) index]; }
    juce::TextButton& getSampleButton (int index) { return sampleButtons[(size_t) index]; }
    juce::TextButton& getSlotButton (int index) { return slotButtons[(size_t) index]; }
    juce::TextButton& getClearButton() { return clearButton; }
    juce::Label& getStepLabel (int index) { return stepLabels[(size_t) index]; }
    const juce::Array<int>& getChain() const { return chain; }
    int getQueuedPattern() const { return queuedPattern; }
    Mode getMode() const { return mode; }

    void mouseDown (const juce::MouseEvent& event) override;
    void mouseUp (const juce::MouseEvent& event) override;
    void resized() override;

private:
    void buttonClicked (juce::Button* button) override;
    void chooseMode (Mode newMode);
    void resetPatternButtons();
    void patternClicked (int index);
    /** Sends the pattern's selection, a pick the instrument answers with that pattern. */
    void selectPattern (int index);
    void chainPattern (int index);
    void clearChain();
    void showChainReport (const juce::uint8* entries, int count);
    void showStep (int step);
    void showSampleSlots();
    void send (const juce::MidiMessage& message);
    int indexUnder (const juce::MouseEvent& event, const std::array<juce::TextButton, padCount>& buttons);
    void layOutLarge();
    void layOutSmall();

    std::array<juce::Label, 3> headerLabels;
    std::array<juce::Label, padCount> stepLabels;
    std::array<juce::TextButton, padCount> slotButtons;
    std::array<juce::TextButton, padCount> patternButtons;
    std::array<juce::TextButton, sampleCount> sampleButtons;
    juce::TextButton clearButton { "X" };
    std::array<juce::TextButton, modeCount> modeButtons;
    TovinRhythmLiveFillSection fillGrid;

    juce::Array<int> chain;
    int chainWritePosition = 0;
    int queuedPattern = -1;
    std::array<bool, padCount> litSteps {};
    Mode mode = Mode::sampleGrid;
};
