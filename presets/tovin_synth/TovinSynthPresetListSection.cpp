/*
 * Builds and runs sixteen rows, each a number label beside a toggle button that carries the
 * preset's name. The button texts are the only store of the names, and the toggle states the only
 * store of the selection, so the getters read both back from the buttons. A click goes on to the
 * owning page through presetChosen(), while the page's own calls change rows silently.
 */
#include "presets/tovin_synth/TovinSynthPresetListSection.h"

#include "presets/tovin_synth/TovinSynthPresetSection.h"

namespace
{
constexpr int rowGroup = 1;
constexpr juce::uint32 labelColour = 0xff001c2d, outlineColour = 0xff005586, buttonColour = 0xff04283d;

bool isValidRow (int index) { return index >= 0 && index < TovinSynthPresetListSection::rowCount; }
} // namespace

TovinSynthPresetListSection::TovinSynthPresetListSection (TovinSynthPresetSection& owner)
    : page (owner)
{
    for (int i = 0; i < rowCount; ++i)
    {
        auto& label = labels[(size_t) i];
        label.setText (juce::String (i), juce::dontSendNotification);
        label.setFont (juce::Font (15.0f));
        label.setJustificationType (juce::Justification::centred);
        label.setEditable (false);
        label.setColour (juce::Label::textColourId, juce::Colours::white);
        label.setColour (juce::Label::backgroundColourId, juce::Colour (labelColour));
        label.setColour (juce::Label::outlineColourId, juce::Colour (outlineColour));
        addAndMakeVisible (label);

        auto& button = buttons[(size_t) i];
        button.setButtonText ("USER " + juce::String (i));
        button.setClickingTogglesState (true);
        // JUCE applies a radio group among the children of one parent, so turning a row on turns
        // off the others here but leaves a second list's rows alone.
        button.setRadioGroupId (rowGroup);
        button.setColour (juce::TextButton::buttonColourId, juce::Colour (buttonColour));
        button.addListener (this);
        addAndMakeVisible (button);
    }
}

TovinSynthPresetListSection::~TovinSynthPresetListSection() = default;

void TovinSynthPresetListSection::setPresetName (int index, const juce::String& name)
{
    if (!isValidRow (index))
        return;
    buttons[(size_t) index].setButtonText (name);
    repaint();
}

juce::String TovinSynthPresetListSection::getPresetName (int index) const
{
    return isValidRow (index) ? buttons[(size_t) index].getButtonText() : juce::String();
}

juce::StringArray TovinSynthPresetListSection::getPresetNames() const
{
    juce::StringArray names;
    for (const auto& button : buttons)
        names.add (button.getButtonText());
    return names;
}

void TovinSynthPresetListSection::setPresetNames (const juce::StringArray& names)
{
    // A shorter array leaves the remaining rows as they were; names past the last row are dropped.
    for (int i = 0; i < rowCount && i < names.size(); ++i)
        setPresetName (i, names[i]);
}

void TovinSynthPresetListSection::selectIndex (int index)
{
    if (!isValidRow (index))
        return;
    buttons[(size_t) index].setToggleState (true, juce::dontSendNotification);
    repaint();
}

void TovinSynthPresetListSection::clearSelection()
{
    for (auto& button : buttons)
        button.setToggleState (false, juce::dontSendNotification);
}

int TovinSynthPresetListSection::getSelectedIndex() const
{
    for (int i = 0; i < rowCount; ++i)
        if (buttons[(size_t) i].getToggleState())
            return i;
    return -1;
}

void TovinSynthPresetListSection::setButtonColour (int index, juce::Colour colour)
{
    if (isValidRow (index))
        buttons[(size_t) index].setColour (juce::TextButton::buttonColourId, colour);
}

void TovinSynthPresetListSection::buttonClicked (juce::Button* button)
{
    // A click also turns off the row that was on, and that button reports here too. The toggle
    // test lets only the row now on reach the page.
    for (int i = 0; i < rowCount; ++i)
        if (button == &buttons[(size_t) i] && button->getToggleState())
            page.presetChosen (i, button->getButtonText(), *this);
}

void TovinSynthPresetListSection::paint (juce::Graphics& g) { g.fillAll (juce::Colours::transparentBlack); }

void TovinSynthPresetListSection::resized()
{
    const auto w = getWidth(), h = getHeight();
    // Integer division rounds down to an even row height: at h = 500, 500 / 32 = 15 gives rows of
    // 30, so sixteen rows take 480 and 20 pixels stay free below.
    const auto rowHeight = (h / 32) * 2;
    const auto labelWidth = w < h ? w / 6 : w / 8;

    for (int i = 0; i < rowCount; ++i)
    {
        labels[(size_t) i].setBounds (0, i * rowHeight, labelWidth, rowHeight);
        buttons[(size_t) i].setBounds (labelWidth, i * rowHeight, w - labelWidth, rowHeight);
    }
}
