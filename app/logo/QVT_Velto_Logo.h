#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The maker's logo as a flat grey silhouette, drawn in the largest centred square that fits. */
class QVT_Velto_Logo : public juce::Component
{
public:
    QVT_Velto_Logo();
    ~QVT_Velto_Logo() override;

    void paint (juce::Graphics& g) override;

    static constexpr juce::uint32 silhouetteColour = 0xff505050;

private:
    juce::Colour colour { silhouetteColour };
    juce::Image image;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QVT_Velto_Logo)
};
