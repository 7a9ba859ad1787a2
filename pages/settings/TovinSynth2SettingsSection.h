#pragma once

#include "pages/settings/TovinWendraSettingsPage.h"

class TovinSynth2Section;
class WendraRoundRectangleMask;

/** The Tovin synthesizer 2.0's global-settings page: thirteen rows from the firmware panel to
    BREATH, in a viewport that scrolls the taller small layout. BREATH needs firmware 1.4. */
class TovinSynth2SettingsSection : public TovinWendraSettingsPage
{
public:
    TovinSynth2SettingsSection (TovinSynth2Section& owner, int frameValue, juce::ValueTree tree);
    ~TovinSynth2SettingsSection() override;

    /** Enables BREATH by the current version (also for a failed check), then the panel. */
    void setFirmwareVersions (const juce::String& current, const juce::String& latest, bool newerAvailable) override;

    juce::Viewport& getViewport() { return viewport; }
    juce::Component& getContent() { return content; }

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    StateFields stateFields() const override;

    /** Lays `components` side by side over x0 .. x1 of a row: each the span over their number,
        truncated, the last one to the end. */
    static void spread (const juce::Array<juce::Component*>& components, int x0, int x1, int y, int height);

    TovinSynth2Section& owner;
    juce::Viewport viewport;
    juce::Component content;
    juce::OwnedArray<WendraRoundRectangleMask> masks;
};
