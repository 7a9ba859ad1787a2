/*
 * Draws a slot as a painted background under two labels and turns a typed name into a rename
 * message. The stored name and the label text are kept apart, because an empty name is displayed
 * as a placeholder. Typed text arrives in labelTextChanged, where it is filtered, compared with
 * the stored name, stored and then passed to the rename listener. Text colours are chosen anew at
 * each paint, while label fonts and bounds are refreshed in resized.
 */
#include "presets/zelka_dravik/ZelkaPresetButton.h"

#include "editor/colours/AppColourIds.h"
#include "editor/controls/ButtonLooks.h"
#include "editor/controls/UnreportedValue.h"
#include "editor/layout/EditorWidgets.h"

namespace
{
using namespace AppColourIds;

/** Background ids by [current][on][normal, over, pressed]. */
constexpr int backgrounds[2][2][3] = {
    { { presetSlot5ColourId, presetSlot6ColourId, presetSlot7ColourId },
      { presetSlot8ColourId, presetSlot9ColourId, presetSlot10ColourId } },
    { { presetSlot11ColourId, presetSlot12ColourId, presetSlot13ColourId },
      { presetSlot14ColourId, presetSlot15ColourId, presetSlot16ColourId } },
};

void setUpLabel (juce::Label& label, juce::Colour text, juce::Justification justification)
{
    label.setColour (juce::Label::backgroundColourId, juce::Colours::transparentBlack);
    label.setColour (juce::Label::outlineColourId, juce::Colours::transparentBlack);
    label.setColour (juce::Label::textColourId, text);
    label.setJustificationType (justification);
    // Clicks pass through the labels, so a press on the number or the name counts as a press on
    // the slot itself.
    label.setInterceptsMouseClicks (false, false);
}

/** Only what the instrument can store: characters 1 to 127, at most 16 of them. */
juce::String storableName (const juce::String& typed)
{
    juce::String kept;
    for (const auto character : typed)
        if (character > 0 && character < 128)
            kept += character;
    // The cut comes after the filter, so dropped characters do not use up the 16 places.
    return kept.substring (0, ZelkaPresetButton::maxNameLength);
}
} // namespace

ZelkaPresetButton::ZelkaPresetButton (int slotIndex, const juce::String& name)
    : juce::Button ("ZelkaPresetButton")
    , index (slotIndex)
    , presetName (name)
{
    const auto ink = ButtonLooks::colourOf (*this, buttonOffInkColourId);

    numberLabel.setFont (juce::Font ((float) fontHeight));
    numberLabel.setText (juce::String (index), juce::dontSendNotification);
    setUpLabel (numberLabel, ink, juce::Justification::centred);
    addAndMakeVisible (numberLabel);

    nameLabel.setFont (juce::Font ((float) fontHeight));
    showName();
    setUpLabel (nameLabel, ink, juce::Justification::centredLeft);
    nameLabel.addListener (this);
    addAndMakeVisible (nameLabel);
}

ZelkaPresetButton::~ZelkaPresetButton() { nameLabel.removeListener (this); }

void ZelkaPresetButton::setNumber (int number)
{
    // Only the display changes: with index 7 and number 107 the label shows "107", yet a rename
    // still goes out with "07".
    numberLabel.setText (toZeroPaddedString (number, 3), juce::dontSendNotification);
}

void ZelkaPresetButton::setPresetName (const juce::String& name)
{
    presetName = name;
    showName();
}

void ZelkaPresetButton::showName()
{
    // The placeholder lives only in the label; presetName stays empty, which is how the other
    // methods recognise a nameless slot. Without dontSendNotification, setting a name from code
    // would run labelTextChanged and could send a rename.
    nameLabel.setText (presetName.isEmpty() ? juce::String (unreportedValueText) : presetName,
                       juce::dontSendNotification);
}

void ZelkaPresetButton::editorShown (juce::Label* label, juce::TextEditor& editor)
{
    if (label == &nameLabel && presetName.isEmpty())
        editor.setText ({}, false);
}

void ZelkaPresetButton::labelTextChanged (juce::Label* label)
{
    if (label != &nameLabel)
        return;

    // Leaving a nameless slot's editor empty renames nothing: the placeholder comes back.
    const auto typed = storableName (nameLabel.getText());
    // The filtered text is compared, so typing "Pad€" over "Pad" sends no rename, and showName
    // puts the stored spelling back in the label.
    if (typed == presetName)
    {
        showName();
        return;
    }
    setPresetName (typed);

    if (renameListener != nullptr)
    {
        // This label only carries the text to the listener and dies when the block ends, so the
        // listener must read it during the call and keep no pointer to it.
        juce::Label rename;
        rename.setText (toZeroPaddedString (index, 2) + presetName, juce::dontSendNotification);
        renameListener->labelTextChanged (&rename);
    }
}

int ZelkaPresetButton::backgroundColourId (bool highlighted, bool down) const
{
    // A drop target is never drawn pressed: the press that shows is the drag's.
    const auto state = down && !isHighlighted ? 2 : (highlighted ? 1 : 0);
    // A current, selected slot under the mouse reads [1][1][1], which is presetSlot15ColourId.
    return backgrounds[isCurrent ? 1 : 0][getToggleState() ? 1 : 0][state];
}

void ZelkaPresetButton::paintButton (juce::Graphics& g, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown)
{
    using ButtonLooks::colourOf;

    // Being current and being pressed cancel out: either alone swaps the text colours, both
    // together give the normal ones. The labels paint after their parent, so colours set here show
    // in the same pass.
    const auto inverted = isCurrent != shouldDrawButtonAsDown;
    numberLabel.setColour (juce::Label::textColourId,
                           colourOf (*this, inverted ? presetSlot3ColourId : presetSlot1ColourId));
    nameLabel.setColour (juce::Label::textColourId,
                         colourOf (*this, inverted ? presetSlot4ColourId : presetSlot2ColourId));

    const auto w = juce::jmax (getWidth() - 2, 0);
    const auto h = juce::jmax (getHeight() - 2, 0);
    const juce::Rectangle<int> area (1, 1, w, h);

    g.setColour (colourOf (*this, backgroundColourId (shouldDrawButtonAsHighlighted, shouldDrawButtonAsDown)));
    g.fillRect (area);

    // Refusal wins when both marks are set. Both washes are translucent, so the background colour
    // still shows through.
    if (!isDropAllowed)
        g.setColour (juce::Colour (refusedWash));
    else if (isHighlighted)
        g.setColour (juce::Colour (targetWash));
    if (!isDropAllowed || isHighlighted)
        g.fillRect (area);

    g.setColour (colourOf (*this, frameLineColourId));
    g.drawLine (1.0f, (float) (h + 1), (float) (w + 1), (float) (h + 1), 2.0f);
    // Integer division here and rounding in resized can differ by a pixel: width 203 puts the
    // divider at 50 and the name label at 51.
    const auto divider = (float) (getWidth() / 4);
    g.drawLine (divider, 1.0f, divider, (float) (h + 1), 2.0f);
}

void ZelkaPresetButton::resized()
{
    const auto numberWidth = juce::roundToInt (getWidth() * 0.25);
    // The name keeps clear of the divider in proportion to the slot, whatever the window's size.
    const auto border = juce::roundToInt (getHeight() * 0.15);

    // A changed fontHeight reaches the labels here, so it has no visible effect until the next
    // resized call.
    numberLabel.setFont (juce::Font ((float) fontHeight));
    numberLabel.setBounds (0, 0, numberWidth, getHeight());
    nameLabel.setFont (juce::Font ((float) fontHeight));
    nameLabel.setBounds (numberWidth, 0, juce::jmax (getWidth() - numberWidth, 0), getHeight());
    nameLabel.setBorderSize ({ 0, border, 0, border });
}
