/*
 * Builds captions and turns fractional positions and label heights into bounds and fonts for a
 * page's controls.
 */
#include "rhythm/TovinRhythmPageLook.h"

#include "pages/TovinSynthPage.h"

namespace TovinRhythmPageLook
{
void makeCaption (juce::Label& caption, const juce::String& text)
{
    caption.setText (text, juce::dontSendNotification);
    caption.setFont (juce::Font (8.0f, juce::Font::plain));
    caption.setJustificationType (juce::Justification::centred);
    caption.setEditable (false);
}

void fitFont (juce::Label& label, float share)
{
    // The height is read now, so a label must be placed before this call: 20 pixels at a share of
    // 0.5 give a font of 10.
    label.setFont (juce::Font ((float) label.getHeight() * share, juce::Font::plain));
}

void place (juce::Component& component, double x, double y, double width, double height)
{
    placeBetween (component, x, y, x + width, y + height);
}
} // namespace TovinRhythmPageLook
