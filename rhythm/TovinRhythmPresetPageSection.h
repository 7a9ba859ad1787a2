#pragma once

#include "editor/controls/TovinImageTextButton.h"
#include "rhythm/TovinRhythmFileSection.h"
#include "rhythm/TovinRhythmPresetSection.h"

/** The preset manager ("MANAGER", titled "PRESET MANAGER"): three tabs, the pattern and kit
    librarians and the sample page. It sends nothing itself; it hands each incoming message to
    the children that read it. */
class TovinRhythmPresetPageSection : public TovinRhythmPage, private juce::Button::Listener
{
public:
    enum class Tab
    {
        patterns,
        kits,
        samples
    };

    TovinRhythmPresetPageSection (TovinRhythmSection& frame, int source);
    ~TovinRhythmPresetPageSection() override;

    void setUiVal (const juce::MidiMessage& message, int source) override;

    /** Both librarians refill their user banks; the frame calls it each time it shows the page. */
    void refreshLocalBanks();

    /** The pattern slot the pattern librarian has selected, where INIT sends its empty pattern. */
    int getSelectedPatternIndex() const { return patternSection.getSelectedIndex(); }

    /** Disables the tabs while a transfer runs. */
    void setTabsLocked (bool locked);

    TovinRhythmPresetSection& getPatternSection() { return patternSection; }
    TovinRhythmPresetSection& getKitSection() { return kitSection; }
    TovinRhythmFileSection& getSamplePage() { return samplePage; }
    TovinImageTextButton& getTab (Tab tab) { return *tabs[(size_t) tab]; }

    void resized() override;

private:
    void buttonClicked (juce::Button* button) override;

    TovinRhythmPresetSection patternSection, kitSection;
    TovinRhythmFileSection samplePage;
    std::array<std::unique_ptr<TovinImageTextButton>, 3> tabs;
    juce::Label title { {}, "PRESET MANAGER" };
};
