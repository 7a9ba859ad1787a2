#pragma once

#include "app/tabs/Velto_Tab_Manager.h"
#include "editor/lookandfeel/NamedTypefaces.h"

#include <juce_audio_processors/juce_audio_processors.h>

class VaziruraV3AudioProcessor;

/** The frame around the tab manager, in the application-wide look; resizable between 720 x 405 and
    1920 x 1080 at 16:9. */
class VaziruraV3AudioProcessorEditor : public juce::AudioProcessorEditor
{
public:
    explicit VaziruraV3AudioProcessorEditor (VaziruraV3AudioProcessor& processor);
    ~VaziruraV3AudioProcessorEditor() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    Velto_Tab_Manager& getTabManager() noexcept { return tabManager; }

    static constexpr int defaultWidth = 1440, defaultHeight = 810;
    static constexpr int minimumWidth = 720, minimumHeight = 405;
    static constexpr int maximumWidth = 1920, maximumHeight = 1080;
    static constexpr double aspectRatio = 16.0 / 9.0;

private:
    VaziruraV3AudioProcessor& audioProcessor;
    // Before the tab manager, whose pages measure their texts as they are built.
    const ScopedNamedTypefaces namedTypefaces;
    Velto_Tab_Manager tabManager;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VaziruraV3AudioProcessorEditor)
};
