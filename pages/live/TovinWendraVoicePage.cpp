/*
 * Edits spread, glide and octave, plus an optional mono, duo or poly choice, by translating
 * between control values and controller codes in both directions. User changes are encoded and
 * sent by sliderValueChanged() and buttonClicked(); setUiVal() decodes incoming controllers and
 * sets the controls without notification, so received values are not sent back. hasVoiceModes,
 * fixed at construction, decides whether the mode buttons are added, obeyed and given room.
 */
#include "pages/live/TovinWendraVoicePage.h"

#include "frames/device/TovinWendraRouting.h"
#include "pages/TovinSynthPage.h"
#include "pages/device/TovinWendraSoundCodes.h"

namespace
{
namespace Codes = TovinWendraSoundCodes;

constexpr int voiceModeGroup = 1;
} // namespace

TovinWendraVoicePage::TovinWendraVoicePage (TovinWendraFrame& owner, int number, const Codes::SpreadBands& bands,
                                            bool withVoiceModes)
    : TovinWendraSoundPage (owner, number, TovinWendraRouting::Bit::voice, "TovinWendraVoicePage")
    , spreadBands (bands)
    , hasVoiceModes (withVoiceModes)
{
    setCaption (spreadSlider, "SPREAD");
    spreadSlider.setRange (0.0, 127.0, 1.0);
    // The text of each of the 128 values is prepared once from spreadBands, so later value changes
    // need no band lookup for their text.
    for (int value = 0; value < 128; ++value)
        spreadSlider.setTextForValue (value, Codes::spreadText (value, spreadBands));
    spreadSlider.setValueAndText (0.0, juce::dontSendNotification);
    // Reads the slider's current value, so it has to follow the line that sets it.
    stepSpreadByBand();

    setUpBox (glideSlider, "GLIDE", -63.0, 63.0);
    setUpBox (octaveSlider, "OCTAVE", -2.0, 4.0);

    for (juce::Slider* slider :
         { (juce::Slider*) &spreadSlider, (juce::Slider*) &glideSlider, (juce::Slider*) &octaveSlider })
    {
        slider->addListener (this);
        addAndMakeVisible (slider);
    }

    // Without voice modes the buttons are never added to the page and get no listener.
    if (hasVoiceModes)
    {
        for (auto* button : { &monoButton, &duoButton, &polyButton })
        {
            button->setName (button->getButtonText());
            button->setClickingTogglesState (true);
            button->setRadioGroupId (voiceModeGroup);
            button->addListener (this);
            addAndMakeVisible (button);
        }
        // Poly is the starting choice until the instrument reports another; nothing is sent for
        // it.
        polyButton.setToggleState (true, juce::dontSendNotification);
        addAndMakeVisible (modeBandMask);
    }

    addCornerMask();
}

TovinWendraVoicePage::~TovinWendraVoicePage() = default;

void TovinWendraVoicePage::stepSpreadByBand()
{
    // The value keeps the height its ring takes on the page; only the click step follows the band.
    spreadSlider.setClickStep (Codes::spreadStyleOf ((int) spreadSlider.getValue()).clickStep);
}

void TovinWendraVoicePage::sliderValueChanged (juce::Slider* slider)
{
    const auto value = (int) slider->getValue();

    if (slider == &spreadSlider)
    {
        // The click step depends on the band the new value falls in, so it is renewed on each
        // change.
        stepSpreadByBand();
        sendController (Codes::Cc::spread, value);
    }
    else if (slider == &glideSlider)
        sendController (Codes::Cc::glide, Codes::signedCode (value));
    else if (slider == &octaveSlider)
        sendController (Codes::Cc::octave, Codes::octaveCode (value));
}

void TovinWendraVoicePage::buttonClicked (juce::Button* button)
{
    // The radio group also reports the button it switches off: only the one now on speaks.
    const juce::Button* const buttons[] = { &monoButton, &duoButton, &polyButton };
    // The index ties each button to its entry in voiceModeCodes, so the two orders must agree.
    for (size_t i = 0; i < 3; ++i)
        if (button == buttons[i] && button->getToggleState())
            sendController (Codes::Cc::voiceMode, Codes::voiceModeCodes[i]);
}

void TovinWendraVoicePage::setUiVal (const juce::MidiMessage& message, int)
{
    if (!message.isController())
        return;

    const auto value = message.getControllerValue();
    switch (message.getControllerNumber())
    {
        case Codes::Cc::octave:
            octaveSlider.setValueAndRefresh (Codes::octaveOf (value), juce::dontSendNotification);
            break;
        case Codes::Cc::glide:
            glideSlider.setValueAndRefresh (Codes::signedFromCode (value), juce::dontSendNotification);
            break;
        case Codes::Cc::spread:
            spreadSlider.setValueAndText (value, juce::dontSendNotification);
            // Setting the slider without notification skips sliderValueChanged(), so the click
            // step has to be renewed here.
            stepSpreadByBand();
            break;
        case Codes::Cc::voiceMode:
            // A page without the mode buttons ignores this controller. Otherwise the decoded index
            // picks the button, in the same order as in buttonClicked().
            if (hasVoiceModes)
            {
                juce::Button* const buttons[] = { &monoButton, &duoButton, &polyButton };
                buttons[Codes::voiceModeOf (value)]->setToggleState (true, juce::dontSendNotification);
            }
            break;
        default:
            break;
    }
}

void TovinWendraVoicePage::resized()
{
    const double w = getWidth(), h = getHeight();
    // The mode buttons get the lower third: a height of 300 puts the split at 200. Without modes
    // the split equals the full height, so the sliders fill the page and the button row has no
    // height.
    const double bandBottom = hasVoiceModes ? (double) roundEven ((float) h * 4.0f / 6.0f) : h;

    juce::Component* const top[] = { &spreadSlider, &glideSlider, &octaveSlider };
    juce::Component* const bottom[] = { &monoButton, &duoButton, &polyButton };
    for (int i = 0; i < 3; ++i)
    {
        placeBetween (*top[i], i * w / 3, 0, (i + 1) * w / 3, bandBottom);
        placeBetween (*bottom[i], i * w / 3, bandBottom, (i + 1) * w / 3, h);
    }

    if (hasVoiceModes)
    {
        // The corner mask covers the slider area alone, as the band below has a mask of its own.
        placeCornerMask (getLocalBounds().withBottom ((int) bandBottom));
        modeBandMask.setBounds (getLocalBounds().withTop ((int) bandBottom));
    }
    else
        placeCornerMask();
}
