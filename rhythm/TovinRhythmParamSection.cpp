/*
 * Lets the user pick a kit or save into its slot, and keeps the kit buttons in step with the
 * instrument. A click ends in `buttonClicked`, which stores `currentKit` and sends it. A press
 * also starts `saveHold`, which works back through `saveKit` and `light`. Messages from the
 * instrument enter at `setUiVal` and change the buttons silently, so they do not return as new
 * picks.
 */
#include "rhythm/TovinRhythmParamSection.h"

#include "app/layout/TovinAppLayoutHelper.h"
#include "frames/TovinRhythmFrame.h"
#include "rhythm/TovinRhythmPageLook.h"
#include "rhythm/TovinRhythmSaveMessages.h"

namespace
{
constexpr int paramSendSource = 1;
constexpr int kitSaveType = 0x12;
constexpr int paramNoKit = 127;
constexpr int kitRadioGroup = 2;
} // namespace

TovinRhythmParamSection::TovinRhythmParamSection (TovinRhythmSection& frameToUse)
    : TovinRhythmPage (frameToUse)
    , mixerPanel (frameToUse)
    , saveHold (frameToUse.getTimers(), { kitCount, chaseMs, [this] { return currentKit; },
                                          [this] (int slot) { saveKit (slot); }, [this] (int kit) { light (kit); } })
{
    // Added first so that the kit buttons lie above it: the mixer's bounds cover the full page,
    // theirs included.
    addAndMakeVisible (mixerPanel);

    TovinRhythmPageLook::makeCaption (kitCaption, "KIT");
    addAndMakeVisible (kitCaption);

    for (int kit = 0; kit < kitCount; ++kit)
    {
        auto& button = kitButtons[(size_t) kit];
        button = std::make_unique<juce::TextButton> (juce::String (kit + 1));
        button->setClickingTogglesState (true);
        button->setRadioGroupId (kitRadioGroup);
        button->addListener (this);
        // Brings the button's presses to this page's `mouseDown` and `mouseUp`, since a hold is
        // timed from the press and a click comes only on release.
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
        // The radio group also reports the button it turns off, so the toggle state picks out the
        // newly chosen kit.
        if (button == kitButtons[(size_t) kit].get() && button->getToggleState())
        {
            currentKit = kit;
            getFrame().pickOnInstrument (paramSendSource, juce::MidiMessage::programChange (1, kit));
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
    getFrame().sendMidi (paramSendSource, TovinRhythmSaveMessages::saveRequest (kitSaveType, slot));
    getFrame().sendMidi (paramSendSource, TovinRhythmSaveMessages::saveAnimation());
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
    // Programs 0 to 7 choose a kit, 127 clears the choice and 8 to 126 change nothing. A second
    // 127 finds `currentKit` at -1 and stops before using it as an index.
    if (number < kitCount)
    {
        currentKit = number;
        light (number);
    }
    else if (number == paramNoKit && currentKit >= 0)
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
            TovinRhythmPageLook::place (*kitButtons[(size_t) kit], w * kit / 8, 22 * h / 26, w / 8, 2 * h / 26);
        return;
    }

    // The height is split into 58 units, 2 for the caption and 8 times 7 for the buttons: kit
    // index 3 runs from unit 23 to unit 30.
    const double left = 10.5 * w / 11, unit = h / 58;
    kitCaption.setVisible (true);
    TovinRhythmPageLook::place (kitCaption, left, 0, w - left, 2 * unit);
    TovinRhythmPageLook::fitFont (kitCaption);
    for (int kit = 0; kit < kitCount; ++kit)
        TovinRhythmPageLook::place (*kitButtons[(size_t) kit], left, (2 + 7 * kit) * unit, w - left, 7 * unit);
}
