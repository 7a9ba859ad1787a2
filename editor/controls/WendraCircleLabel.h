#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** A round, passive label of the Wendra and Tovin synthesizer 2.0 envelope and LFO pages: a filled
    disc with a ring and a centred grey text. It takes no input. */
class WendraCircleLabel : public juce::Component
{
public:
    explicit WendraCircleLabel (const juce::String& text);

    const juce::Label& getTextLabel() const { return textLabel; }

    void paint (juce::Graphics&) override;
    void resized() override;

    static constexpr juce::uint32 textColour = 0xffa0a0a0;
    /** The text's font height, of the label's height. */
    static constexpr float fontProportion = 0.4f;

private:
    juce::Label textLabel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (WendraCircleLabel)
};
