/*
 * Holds the frame, index and device tree for a page and draws the placeholder panel, whose text is
 * the component name set from the caption at construction. Two static helpers size and style small
 * labels for the pages.
 */
#include "pages/ZelkaDravikPage.h"

#include "editor/colours/AppColourIds.h"

ZelkaDravikPage::ZelkaDravikPage (ZelkaDravikFrame& f, int index, juce::ValueTree tree, const juce::String& caption)
    : owningFrame (f)
    , instrumentIndex (index)
    , deviceTree (std::move (tree))
{
    setName (caption);
}

float ZelkaDravikPage::smallTextHeight (const juce::Component& label, float share)
{
    return juce::jmax (smallestSmallText, share * (float) label.getHeight());
}

void ZelkaDravikPage::styleTitle (juce::Label& title, const juce::String& text)
{
    title.setText (text, juce::dontSendNotification);
    title.setFont (juce::Font (8.0f));
    title.setJustificationType (juce::Justification::centredLeft);
    title.setEditable (false);
    title.setColour (juce::Label::backgroundColourId, juce::Colours::transparentBlack);
    title.setColour (juce::Label::outlineColourId, juce::Colours::transparentBlack);
    // Clicks on the title pass through to whatever lies beneath it.
    title.setInterceptsMouseClicks (false, false);
}

void ZelkaDravikPage::paint (juce::Graphics& g)
{
    const auto& look = getLookAndFeel();
    // The inset leaves room for the outline, which is drawn centred on the area's edge.
    const auto area = getLocalBounds().toFloat().reduced (2.0f);
    // The corner follows the shorter side: a 204 by 104 page leaves 200 by 100, giving a radius of
    // 4.
    const auto corner = juce::jmin (area.getWidth(), area.getHeight()) * 0.04f;

    g.setColour (AppColourIds::find (look, AppColourIds::buttonOffColourId));
    g.fillRoundedRectangle (area, corner);
    g.setColour (AppColourIds::find (look, AppColourIds::frameLineColourId));
    g.drawRoundedRectangle (area, corner, 1.0f);
    g.setColour (AppColourIds::find (look, AppColourIds::buttonOffInkColourId));
    // A tenth of the panel's height, within limits: 150 gives 15, 60 is raised to 9 and 300 is
    // held at 20.
    g.setFont (juce::jlimit (9.0f, 20.0f, area.getHeight() * 0.1f));
    g.drawFittedText (getName(), area.toNearestInt(), juce::Justification::centred, 2);
}
