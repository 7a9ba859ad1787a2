/*
 * Draws a simple page with its title, an optional state text and the last message it was given.
 * Each call to setUiVal stores the message, counts it and asks for a repaint; paint then turns the
 * stored message into text.
 */
#include "pages/tovin_wendra/TovinWendraStandInPage.h"

#include "editor/colours/AppColourIds.h"

namespace
{
// Controller 74 at value 100 reads "CC 74 = 100"; a SysEx whose byte 5 is 0x0A, counting the
// leading 0xF0 as byte 0, reads "SysEx 0A". Shorter SysEx falls through to JUCE's description.
juce::String describe (const juce::MidiMessage& message)
{
    if (message.isController())
        return "CC " + juce::String (message.getControllerNumber()) + " = " +
               juce::String (message.getControllerValue());
    if (message.isSysEx() && message.getRawDataSize() > 5)
        return "SysEx " + juce::String::toHexString (message.getRawData()[5]).paddedLeft ('0', 2).toUpperCase();
    return message.getDescription();
}
} // namespace

TovinWendraStandInPage::TovinWendraStandInPage (const juce::String& title, int number)
    : deviceNumber (number)
{
    setName (title);
}

void TovinWendraStandInPage::setUiVal (const juce::MidiMessage& message, int)
{
    lastHeard = message;
    // The count tells paint whether lastHeard holds a real message or still its initial value.
    ++heardCount;
    repaint();
}

void TovinWendraStandInPage::paint (juce::Graphics& g)
{
    const auto& look = getLookAndFeel();
    auto area = getLocalBounds().toFloat().reduced (3.0f);
    const auto corner = juce::jmin (8.0f, area.getHeight() * 0.1f);

    // Opaque, as a page is: nothing the frame keeps below it shows at its edges.
    g.fillAll (AppColourIds::find (look, AppColourIds::editorBackgroundColourId));
    g.setColour (AppColourIds::find (look, AppColourIds::boxColourId));
    g.fillRoundedRectangle (area, corner);
    g.setColour (AppColourIds::find (look, AppColourIds::frameLineColourId));
    g.drawRoundedRectangle (area, corner, 1.0f);

    // A page 96 high leaves an area of 90 and so a line height of 15; the limits keep it between 9
    // and 22.
    const auto lineHeight = juce::jlimit (9.0f, 22.0f, area.getHeight() / 6.0f);
    const auto state = stateText();
    const auto heard = heardCount > 0 ? "heard " + describe (lastHeard) : juce::String();
    // The title counts as 1.3 lines and each non-empty text as one, matching the slices cut below.
    // With both texts, 3.3 lines of 15 make a block 49.5 high.
    const auto lines = 1.3f + (state.isNotEmpty() ? 1.0f : 0.0f) + (heard.isNotEmpty() ? 1.0f : 0.0f);

    // The text block sits in the middle, clear of whatever the frame lays over the page's edges.
    auto text = area.reduced (lineHeight * 0.5f);
    text = text.withSizeKeepingCentre (text.getWidth(), juce::jmin (text.getHeight(), lines * lineHeight));

    g.setColour (AppColourIds::find (look, AppColourIds::boxTextColourId));
    g.setFont (juce::Font (lineHeight, juce::Font::bold));
    g.drawFittedText (getName(), text.removeFromTop (lineHeight * 1.3f).toNearestInt(), juce::Justification::centred,
                      1);

    g.setColour (AppColourIds::find (look, AppColourIds::boxNameTextColourId));
    g.setFont (juce::Font (lineHeight * 0.75f));
    // Each slice comes off what the previous one left, so an empty text must be skipped to leave
    // no gap.
    for (const auto& line : { state, heard })
        if (line.isNotEmpty())
            g.drawFittedText (line, text.removeFromTop (lineHeight).toNearestInt(), juce::Justification::centred, 1);
}
