/*
 * Builds one row per slot, a number label beside a toggle button, and turns a click on a button
 * into a call of the handler given at construction. The buttons form a radio group, so turning one
 * on turns the previous one off. Selections set from code are silent and do not reach the handler.
 * OwnedArray gives null for an index out of range, so the methods that take a slot test the
 * pointer first.
 */
#include "rhythm/TovinRhythmPresetListSection.h"

namespace
{
constexpr int entryRadioGroup = 1;
}

TovinRhythmPresetListSection::TovinRhythmPresetListSection (int slotCount, SelectionHandler handler)
    : onSelected (std::move (handler))
{
    for (int i = 0; i < slotCount; ++i)
    {
        auto* number = numbers.add (new juce::Label ({}, juce::String (i + 1)));
        number->setFont (juce::Font (15.0f));
        number->setJustificationType (juce::Justification::centred);
        number->setEditable (false);
        addAndMakeVisible (number);

        // The label counts from 1 and the placeholder text from 0: slot 0 reads 1 and USER 0 until
        // setEntryName replaces the text.
        auto* button = buttons.add (new juce::TextButton ("USER " + juce::String (i)));
        button->setClickingTogglesState (true);
        button->setRadioGroupId (entryRadioGroup);
        button->addListener (this);
        addAndMakeVisible (button);
    }
}

TovinRhythmPresetListSection::~TovinRhythmPresetListSection()
{
    for (auto* button : buttons)
        button->removeListener (this);
}

void TovinRhythmPresetListSection::buttonClicked (juce::Button* button)
{
    const int slot = buttons.indexOf (dynamic_cast<juce::TextButton*> (button));
    // The button that the radio group turns off reports a click too; the toggle test lets through
    // the one that is now on.
    if (slot >= 0 && button->getToggleState() && onSelected)
        onSelected (slot, button->getButtonText());
}

void TovinRhythmPresetListSection::setEntryColour (int slot, juce::Colour colour)
{
    if (auto* button = buttons[slot])
        button->setColour (juce::TextButton::buttonColourId, colour);
}

void TovinRhythmPresetListSection::clearSelection()
{
    for (auto* button : buttons)
        button->setToggleState (false, juce::dontSendNotification);
}

void TovinRhythmPresetListSection::selectEntry (int slot)
{
    if (auto* button = buttons[slot])
    {
        button->setToggleState (true, juce::dontSendNotification);
        repaint();
    }
}

void TovinRhythmPresetListSection::setEntryName (int slot, const juce::String& name)
{
    if (auto* button = buttons[slot])
    {
        button->setButtonText (name);
        repaint();
    }
}

juce::String TovinRhythmPresetListSection::getEntryName (int slot) const
{
    const auto* button = buttons[slot];
    return button != nullptr ? button->getButtonText() : juce::String();
}

int TovinRhythmPresetListSection::getSelectedEntry() const
{
    for (int i = 0; i < buttons.size(); ++i)
        if (buttons[i]->getToggleState())
            return i;
    return -1;
}

void TovinRhythmPresetListSection::paint (juce::Graphics& g) { g.fillAll (juce::Colours::transparentBlack); }

void TovinRhythmPresetListSection::resized()
{
    // At least 1, so that an empty list does not divide by zero.
    const int w = getWidth(), h = getHeight(), n = juce::jmax (1, buttons.size());
    // Integer division leaves the remainder free below the last row: height 330 with 16 slots
    // gives rows of 20 and 10 unused pixels.
    const int row = h / n;
    const int numberWidth = w < h ? w / 6 : w / 8;
    for (int i = 0; i < buttons.size(); ++i)
    {
        numbers[i]->setBounds (0, row * i, numberWidth, row);
        buttons[i]->setBounds (numberWidth, row * i, w - numberWidth, row);
    }
}
