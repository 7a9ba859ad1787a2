/*
 * Builds a synthesizer's oscillator page, turns its edits into controllers and shows incoming
 * controllers on it. Two rows of radio buttons choose the waves, and a button's index in its row
 * is also its index in the code tables. Two controllers serve double duty: the first oscillator's
 * carries both the wave and the pulse width, and the detune controller carries detune or noise
 * filter, whichever box the second oscillator's wave puts on show. Whenever the wave buttons
 * change, refreshSwitchedControls has to run to bring the dependent controls into line.
 */
#include "pages/oscillator/TovinSynthOscSection.h"

#include "frames/device/TovinSynthRouting.h"
#include "pages/TovinSynthPictures.h"
#include "pages/device/TovinSynthPageCodes.h"

namespace SynthCodes = TovinSynthPageCodes;

namespace
{

constexpr juce::uint32 pulseOnSquareColour = 0xff04283d, pulseOffColour = 0xffffffff;

// Fills one row with toggling buttons of a radio group, so that switching one on switches its
// neighbours off. Both rows are children of the same page, so they need different group numbers to
// stay independent.
template <size_t N>
void buildWaveButtons (juce::Component& page, juce::Button::Listener& listener,
                       std::array<std::unique_ptr<TovinCircleImageButton>, N>& buttons,
                       const std::array<juce::Image, N>& pictures, int group)
{
    for (size_t i = 0; i < N; ++i)
    {
        buttons[i] = std::make_unique<TovinCircleImageButton> (pictures[i]);
        buttons[i]->setClickingTogglesState (true);
        buttons[i]->setRadioGroupId (group);
        buttons[i]->addListener (&listener);
        page.addAndMakeVisible (*buttons[i]);
    }
    // Starts the row with a wave chosen; without notification, so buttonClicked does not run while
    // the page is still being built.
    buttons[0]->setToggleState (true, juce::dontSendNotification);
}

// The position of the button in the row, or -1 if it belongs to the other row; buttonClicked
// relies on that to tell the rows apart.
template <size_t N>
int indexIn (const std::array<std::unique_ptr<TovinCircleImageButton>, N>& buttons, const juce::Button* button)
{
    for (size_t i = 0; i < N; ++i)
        if (buttons[i].get() == button)
            return (int) i;
    return -1;
}

void setUpBox (TovinBoxSlider& box, const char* caption, double minimum, double maximum)
{
    box.nameLabel.setText (caption, juce::dontSendNotification);
    box.setRange (minimum, maximum, 1.0);
}
} // namespace

TovinSynthOscSection::TovinSynthOscSection (TovinSynthSection& frame, int number)
    : TovinSynthPage (frame, number, TovinSynthRouting::oscillatorBit, "TovinSynthOscSection")
{
    addCaption (titleLabel, "OSC", titleColour);
    addCaption (oscillator1Caption, "OSC-1 WAVE", pageColour);
    addCaption (oscillator2Caption, "OSC-2 WAVE", pageColour);

    setUpBox (mix, "MIX", 0, 127);
    setUpBox (fm, "FM", 0, 127);
    setUpBox (noiseFilter, "NOISE FILTER", 0, 127);
    setUpBox (fine, "FINE", -50, 50);
    for (auto* box : { &mix, &fm, &noiseFilter, &fine })
    {
        box->setValueAndRefresh (0.0, juce::dontSendNotification);
        box->addListener (this);
        addAndMakeVisible (*box);
    }
    noiseFilter.setVisible (false);

    detune.nameLabel.setText ("DETUNE", juce::dontSendNotification);
    detune.setRange (0.0, 127.0, 1.0);
    detune.setValueAndText (64.0);
    detune.addListener (this);
    addAndMakeVisible (detune);

    using namespace TovinSynthPictures;
    // The order of the pictures must match the wave numbers in SynthCodes. The fourth button has
    // an empty image because pulseWidth draws its picture.
    buildWaveButtons<4> (*this, *this, oscillator1Buttons, { sine(), triangle(), saw(), juce::Image() }, 1);
    buildWaveButtons<5> (*this, *this, oscillator2Buttons, { sine(), triangle(), saw(), pulse(), noise() }, 2);

    pulseWidth.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    pulseWidth.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    // A drag of 50 pixels covers the whole range.
    pulseWidth.setMouseDragSensitivity (50);
    pulseWidth.setRange (SynthCodes::pulseWidthMinimum, SynthCodes::pulseWidthMaximum, 1.0);
    pulseWidth.setValue (SynthCodes::pulseWidthMaximum, juce::dontSendNotification);
    pulseWidth.addListener (this);
    // The pulse is the square-wave button's picture: drawn inside its ring, it takes drags there
    // while the square wave plays and lets clicks through to the button otherwise.
    oscillator1Buttons[SynthCodes::squareWave]->addAndMakeVisible (pulseWidth);

    // The start buttons were switched on quietly, so the dependent controls have not been set yet.
    // This needs both button rows and pulseWidth in place.
    refreshSwitchedControls();
}

TovinSynthOscSection::~TovinSynthOscSection() = default;

// Derives what depends on the chosen waves from the button states alone, so it can be called after
// any change, from either side. The detune and noise filter boxes share one place, and exactly one
// of them is visible.
void TovinSynthOscSection::refreshSwitchedControls()
{
    const auto square = oscillator1Buttons[SynthCodes::squareWave]->getToggleState();
    pulseWidth.setInterceptsMouseClicks (square, square);
    pulseWidth.setPulseColour (juce::Colour (square ? pulseOnSquareColour : pulseOffColour));

    const auto noise = oscillator2Buttons[SynthCodes::noiseWave]->getToggleState();
    noiseFilter.setVisible (noise);
    detune.setVisible (!noise);
}

void TovinSynthOscSection::buttonClicked (juce::Button* button)
{
    // Runs before the early return below, so the report of a button going off refreshes the page
    // as well.
    refreshSwitchedControls();

    // A radio click reports the button that goes off too; only the one left on sends.
    if (!button->getToggleState())
        return;

    // The square wave has no fixed code to send: its code is made from the present pulse width, so
    // choosing it restores the width last set. The other waves take theirs from the table.
    if (const auto wave = indexIn (oscillator1Buttons, button); wave >= 0)
        sendController (SynthCodes::Cc::oscillator1, wave == SynthCodes::squareWave
                                                         ? SynthCodes::pulseWidthCode ((int) pulseWidth.getValue())
                                                         : SynthCodes::oscillator1Codes[(size_t) wave]);
    else if (const auto wave2 = indexIn (oscillator2Buttons, button); wave2 >= 0)
        sendController (SynthCodes::Cc::oscillator2, SynthCodes::oscillator2Codes[(size_t) wave2]);
}

void TovinSynthOscSection::sliderValueChanged (juce::Slider* slider)
{
    const auto value = (int) slider->getValue();

    // The pulse takes the mouse only while the square wave is on, so a drag sends a new width for
    // the wave already playing and does not change the wave.
    if (slider == &pulseWidth)
        sendController (SynthCodes::Cc::oscillator1, SynthCodes::pulseWidthCode (value));
    else if (slider == &mix)
        sendController (SynthCodes::Cc::mix, value);
    else if (slider == &fm)
        sendController (SynthCodes::Cc::fm, value);
    else if (slider == &fine)
        sendController (SynthCodes::Cc::fine, SynthCodes::fineCode (value));
    else if (slider == &detune)
    {
        // Both boxes stand for this one controller. The hidden box is kept at the same value, so
        // it shows the right number when a change of wave brings it up.
        sendController (SynthCodes::Cc::detune, value);
        noiseFilter.setValueAndRefresh (value, juce::dontSendNotification);
    }
    else if (slider == &noiseFilter)
    {
        sendController (SynthCodes::Cc::detune, value);
        detune.setValueAndText (value);
    }
}

void TovinSynthOscSection::setUiVal (const juce::MidiMessage& message, int source)
{
    if (logsMakerSysEx (message) || !isShownControlChange (message, source))
        return;

    const auto value = message.getControllerValue();

    switch (message.getControllerNumber())
    {
        // One value gives both wave and width: bandOf finds the button, and the width is taken
        // over only in the square wave's band. For another wave the pulse keeps its old width.
        case SynthCodes::Cc::oscillator1:
        {
            const auto wave = SynthCodes::bandOf (value, SynthCodes::oscillator1Bands);
            oscillator1Buttons[(size_t) wave]->setToggleState (true, juce::dontSendNotification);
            if (wave == SynthCodes::squareWave)
                pulseWidth.setValue (SynthCodes::pulseWidthCode (value), juce::dontSendNotification);
            // The button was switched on without notification, so buttonClicked has not done this.
            refreshSwitchedControls();
            break;
        }
        case SynthCodes::Cc::oscillator2:
            oscillator2Buttons[(size_t) SynthCodes::bandOf (value, SynthCodes::oscillator2Bands)]->setToggleState (
                true, juce::dontSendNotification);
            refreshSwitchedControls();
            break;
        case SynthCodes::Cc::mix:
            mix.setValueAndRefresh (value, juce::dontSendNotification);
            break;
        case SynthCodes::Cc::fm:
            fm.setValueAndRefresh (value, juce::dontSendNotification);
            break;
        // Both boxes take the value, whichever is visible, since either may be shown next.
        case SynthCodes::Cc::detune:
            noiseFilter.setValueAndRefresh (value, juce::dontSendNotification);
            detune.setValueAndText (value);
            break;
        case SynthCodes::Cc::fine:
            fine.setValueAndRefresh (SynthCodes::fineFromCode (value), juce::dontSendNotification);
            break;
        default:
            break;
    }
}

// Stacks the page in units of a thirteenth of its height: title 1, caption 1, buttons 3, caption
// 1, buttons 3, and the boxes in the rest. The boxes run to h rather than to 13 units, which
// absorbs the rounding: with h = 270 the unit is 21, and the boxes reach from 189 to 270, 81
// pixels instead of 84.
void TovinSynthOscSection::resized()
{
    const auto w = getWidth(), h = getHeight();
    const auto unit = QVT_Shared::roundHalfEven (h / 13.0);

    placeBetween (titleLabel, 0, 0, w, unit);
    placeBetween (oscillator1Caption, 0, unit, w, 2 * unit);
    // The cast keeps the division from dropping fractions: with w = 405 the second button starts
    // at 101.25, not at 101.
    for (size_t i = 0; i < oscillator1Buttons.size(); ++i)
        placeBetween (*oscillator1Buttons[i], w * (double) i / 4, 2 * unit, w * (double) (i + 1) / 4, 5 * unit);
    // pulseWidth is a child of the button, so it takes the button's local bounds, and only after
    // the button has been placed.
    pulseWidth.setBounds (oscillator1Buttons[SynthCodes::squareWave]->getLocalBounds());

    placeBetween (oscillator2Caption, 0, 5 * unit, w, 6 * unit);
    for (size_t i = 0; i < oscillator2Buttons.size(); ++i)
        placeBetween (*oscillator2Buttons[i], w * (double) i / 5, 6 * unit, w * (double) (i + 1) / 5, 9 * unit);

    juce::Component* const boxes[] = { &mix, &fm, &detune, &fine };
    for (int i = 0; i < 4; ++i)
        placeBetween (*boxes[i], w * i / 4.0, 9 * unit, w * (i + 1) / 4.0, h);
    // Lies exactly over detune, so switching visibility swaps the two without a new layout.
    noiseFilter.setBounds (detune.getBounds());

    for (auto* caption : { &titleLabel, &oscillator1Caption, &oscillator2Caption })
        fitCaption (*caption);
}
