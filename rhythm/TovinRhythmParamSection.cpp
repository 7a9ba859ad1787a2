#include "rhythm/TovinRhythmParamSection.h"

#include "app/layout/TovinAppLayoutHelper.h"
#include "frames/TovinRhythmFrame.h"
#include "pages/tovin_synth/TovinSynthPage.h"
#include "rhythm/TovinRhythmPageServices.h"

namespace
{
constexpr int sendSource = 1;
constexpr int kitSaveType = 0x12;
constexpr int noKit = 127;
constexpr int kitRadioGroup = 2;
} // namespace

TovinRhythmParamSection::TovinRhythmParamSection (TovinRhythmSection& frameToUse)
    : frame (frameToUse)
    , mixerPanel (frameToUse)
    , saveHold (TovinRhythmPageServices::timersOf (frameToUse),
                { kitCount, chaseMs, [this] { return currentKit; }, [this] (int slot) { saveKit (slot); },
                  [this] (int kit) { light (kit); } })
{
    addAndMakeVisible (mixerPanel);

    kitCaption.setText ("KIT", juce::dontSendNotification);
    kitCaption.setFont (juce::Font (8.0f, juce::Font::plain));
    kitCaption.setJustificationType (juce::Justification::centred);
    addAndMakeVisible (kitCaption);

    for (int kit = 0; kit < kitCount; ++kit)
    {
        auto& button = kitButtons[(size_t) kit];
        button = std::make_unique<juce::TextButton> (juce::String (kit + 1));
        button->setClickingTogglesState (true);
        button->setRadioGroupId (kitRadioGroup);
        button->addListener (this);
        button->addMouseListener (this, false);
        addAndMakeVisible (*button);
    }
    kitButtons[0]->setToggleState (true, juce::dontSendNotification);
}

TovinRhythmParamSection::~TovinRhythmParamSection() = default;

void TovinRhythmParamSection::buttonClicked (juce::Button* button)
{
    for (int kit = 0; kit < kitCount; ++kit)
    {
        if (button == kitButtons[(size_t) kit].get() && button->getToggleState())
        {
            currentKit = kit;
            frame.sendMidi (sendSource, juce::MidiMessage::programChange (1, kit));
        }
    }
}

void TovinRhythmParamSection::mouseDown (const juce::MouseEvent& event)
{
    for (int kit = 0; kit < kitCount; ++kit)
        if (event.eventComponent == kitButtons[(size_t) kit].get())
            saveHold.press (kit);
}

void TovinRhythmParamSection::mouseUp (const juce::MouseEvent&) { saveHold.release(); }

void TovinRhythmParamSection::saveKit (int slot)
{
    frame.sendMidi (sendSource, TovinRhythmPageServices::saveRequest (kitSaveType, slot));
    frame.sendMidi (sendSource, TovinRhythmPageServices::saveAnimation());
    juce::Logger::writeToLog ("Sending Kit save request : " + juce::String (slot));
}

void TovinRhythmParamSection::light (int kit)
{
    kitButtons[(size_t) kit]->setToggleState (true, juce::dontSendNotification);
}

void TovinRhythmParamSection::setUiVal (const juce::MidiMessage& message, int source)
{
    mixerPanel.setUiVal (message, source);

    if (!message.isProgramChange())
        return;

    const int number = message.getProgramChangeNumber();
    if (number < kitCount)
    {
        currentKit = number;
        light (number);
    }
    else if (number == noKit && currentKit >= 0)
    {
        kitButtons[(size_t) currentKit]->setToggleState (false, juce::dontSendNotification);
        currentKit = -1;
    }
}

void TovinRhythmParamSection::resized()
{
    const double w = getWidth(), h = getHeight();
    mixerPanel.setBounds (getLocalBounds());

    if (TovinAppLayoutHelper::getInstance()->isSmallLayout())
    {
        kitCaption.setVisible (false);
        for (int kit = 0; kit < kitCount; ++kit)
            placeBetween (*kitButtons[(size_t) kit], w * kit / 8, 22 * h / 26, w * (kit + 1) / 8, 24 * h / 26);
        return;
    }

    const double left = 10.5 * w / 11, unit = h / 58;
    kitCaption.setVisible (true);
    placeBetween (kitCaption, left, 0, w, 2 * unit);
    kitCaption.setFont (juce::Font ((float) kitCaption.getHeight() * 0.5f, juce::Font::plain));
    for (int kit = 0; kit < kitCount; ++kit)
        placeBetween (*kitButtons[(size_t) kit], left, (2 + 7 * kit) * unit, w, (9 + 7 * kit) * unit);
}
