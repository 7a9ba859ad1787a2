/*
 * Keeps the tempo, division, swing or groove, and volume controls in step with the instrument in
 * both directions. A user's change reaches a listener callback and leaves through send() as a
 * control change, or as a MIDI start for restart. A received control change enters at setUiVal(),
 * which sets the controls without notification so that nothing is echoed back. The fine bar holds
 * the tempo that the label shows and sendTempo() sends, while evenTempo keeps the base against
 * which a fine code is decoded. resized() picks one of two layouts, and each of them resets what
 * the other has changed.
 */
#include "rhythm/TovinRhythmRhythmSection.h"

#include "app/layout/TovinAppLayoutHelper.h"
#include "frames/TovinRhythmFrame.h"
#include "frames/device/TovinRhythmMessages.h"
#include "rhythm/TovinRhythmUnitGrid.h"

namespace
{
using TovinRhythmMessages::clockSourceCc, TovinRhythmMessages::coarseTempoCc, TovinRhythmMessages::divisionCc,
    TovinRhythmMessages::fineTempoCc, TovinRhythmMessages::stepPositionCc, TovinRhythmMessages::swingCc,
    TovinRhythmMessages::volumeCc;
// The swing controller carries two things: 0 to 63 is an amount of swing, and from 64 up each band
// of 8 values stands for a groove. The button labelled 3 has index 2 and sends 64 + 8 * 2 = 80;
// any received value from 80 to 87 selects that button again.
constexpr int grooveBase = 64, grooveWidth = 8;
// Radio groups work among the children of one parent, so the two sets of buttons on this page need
// different ids, or choosing a groove would switch off the division.
constexpr int divisionGroup = 1, grooveGroup = 2;

// The instrument's kit settings go out as the kit page's, its clock settings as this page's own.
constexpr int kitSource = TovinRhythmRouting::Source::kit;      // volume, coarse tempo
constexpr int clockSource = TovinRhythmRouting::Source::global; // division, swing, groove, fine tempo, restart

struct Division
{
    const char* text;
    int sent;
    int lowestReceived; // the band of CC 91 values that selects it starts here
};
// The index here is also the index in divisionButtons. The bands must rise and the first must
// start at 0, because the receiving loop searches from the end and takes the first band whose
// start the value reaches: 100 gives 1/4, 64 gives 1/8 and 41 gives 1/16.
const Division divisions[] = { { "1/16", 0, 0 }, { "1/8", 64, 42 }, { "1/4", 127, 84 } };
constexpr int initialDivision = 1;

const juce::Colour black { 0xFF000000 }, white { 0xFFFFFFFF }, orange { 0xFFF47B20 };

/** The shortest text of up to six significant digits: 120, 121.5. */
juce::String tempoText (double bpm) { return juce::String::formatted ("%g", bpm); }

void styleRhythmCaption (juce::Label& label, const juce::String& text)
{
    label.setText (text, juce::dontSendNotification);
    label.setFont (8.0f);
    label.setJustificationType (juce::Justification::centred);
    label.setEditable (false);
}

void styleValueBar (juce::Slider& slider, double minimum, double maximum, double interval, double value)
{
    slider.setSliderStyle (juce::Slider::LinearBarVertical);
    slider.setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
    // The range has to be set before the value, because a slider limits a new value to the range
    // it has at that moment; under JUCE's default range of 0 to 10 a tempo of 120 would be cut to
    // 10.
    slider.setRange (minimum, maximum, interval);
    slider.setValue (value, juce::dontSendNotification);
}

void styleBoxedBar (juce::Slider& slider, double maximum, double value)
{
    styleValueBar (slider, 0, maximum, 1, value);
    slider.setTextBoxStyle (juce::Slider::TextBoxBelow, true, 0, 0);
    slider.setColour (juce::Slider::textBoxTextColourId, juce::Colours::white);
}

// Reads the label's present height, so it must run after the label has been given its bounds; a
// label 40 pixels high with a proportion of 0.35 gets a font height of 14.
void setFontHeight (juce::Label& label, double proportion) { label.setFont ((float) (label.getHeight() * proportion)); }
} // namespace

TovinRhythmRhythmSection::TovinRhythmRhythmSection (TovinRhythmSection& owner)
    : TovinRhythmPage (owner)
    , clock (owner.getClock())
{
    styleRhythmCaption (tempoCaption, "TEMPO");
    styleRhythmCaption (grooveCaption, "GRVE");
    styleRhythmCaption (divisionCaption, "DIVISION");
    styleRhythmCaption (swingCaption, "SWING");
    styleRhythmCaption (volumeCaption, "VOLUME");
    styleRhythmCaption (coarseCaption, "BPM");
    styleRhythmCaption (fineCaption, "FINE");
    for (auto* caption : { &tempoCaption, &grooveCaption, &divisionCaption, &swingCaption, &volumeCaption,
                           &coarseCaption, &fineCaption })
        addAndMakeVisible (caption);

    for (int step = 0; step < TovinRhythmTempo::stepsPerBar; ++step)
    {
        auto* label = stepLabels.add (new juce::Label());
        styleRhythmCaption (*label, juce::String (step + 1));
        addAndMakeVisible (label);
    }

    tempoLabel.setText ("120", juce::dontSendNotification);
    // A single click opens the editor, and losing the focus keeps the typed text rather than
    // discarding it, so clicking elsewhere also commits a tempo through labelTextChanged().
    tempoLabel.setEditable (true, false, false);
    tempoLabel.setJustificationType (juce::Justification::centred);
    tempoLabel.setFont (8.0f);
    tempoLabel.addListener (this);
    addAndMakeVisible (tempoLabel);

    styleValueBar (coarseTempoSlider, TovinRhythmTempo::slowest, TovinRhythmTempo::fastest, 1, 120);
    styleValueBar (fineTempoSlider, TovinRhythmTempo::slowest, TovinRhythmTempo::fastest, 0.1, 120);
    styleBoxedBar (swingSlider, 63, 0);
    styleBoxedBar (volumeSlider, 127, 100);
    for (auto* slider : { &coarseTempoSlider, &fineTempoSlider, &swingSlider, &volumeSlider })
    {
        slider->addListener (this);
        addAndMakeVisible (slider);
    }

    for (const auto& division : divisions)
    {
        auto* button = divisionButtons.add (new juce::TextButton (division.text));
        button->setRadioGroupId (divisionGroup);
        button->setClickingTogglesState (true);
        button->addListener (this);
        addAndMakeVisible (button);
    }
    // Set without notification, so building the page sends nothing to the instrument.
    divisionButtons[initialDivision]->setToggleState (true, juce::dontSendNotification);

    for (int groove = 1; groove <= TovinRhythmTempo::grooveCount; ++groove)
    {
        auto* row = grooveRows.add (new TovinRhythmGrooveRowSection());
        // Grooves count from 1 on the buttons but from 0 in the templates. Row, button and
        // template of one groove share an index, and buttonClicked() and setUiVal() rely on it to
        // turn an index into a controller value and back.
        const auto& gaps = TovinRhythmTempo::grooveTemplates[(size_t) groove - 1];
        row->setGaps ({ gaps.begin(), gaps.end() });
        addAndMakeVisible (row);

        auto* button = grooveButtons.add (new juce::TextButton (juce::String (groove)));
        button->setRadioGroupId (grooveGroup);
        button->setClickingTogglesState (true);
        button->addListener (this);
        addAndMakeVisible (button);
    }
    grooveOffButton.setRadioGroupId (grooveGroup);
    grooveOffButton.setClickingTogglesState (true);
    grooveOffButton.setToggleState (true, juce::dontSendNotification);

    // Fires on the press instead of the release, so the time between taps does not depend on how
    // long the button is held.
    tapButton.setTriggeredOnMouseDown (true);
    for (auto* button : { &grooveOffButton, &tapButton, &restartButton })
    {
        button->addListener (this);
        addAndMakeVisible (button);
    }
}

TovinRhythmRhythmSection::~TovinRhythmRhythmSection() { tempoLabel.removeListener (this); }

void TovinRhythmRhythmSection::send (int source, int controller, int value)
{
    // Everything goes out on channel 1. The mask keeps the value within the seven bits a MIDI data
    // byte may hold.
    getFrame().sendMidi (source, juce::MidiMessage::controllerEvent (1, controller, value & 0x7F));
}

void TovinRhythmRhythmSection::sendTempo()
{
    // The fine bar is the source because it moves in steps of 0.1; the coarse bar knows whole
    // steps only and would lose the fraction.
    const auto bpm = (float) fineTempoSlider.getValue();
    const auto codes = TovinRhythmTempo::codesFor (bpm);
    // Remembered on sending as well as on receiving, so that a fine code arriving on its own
    // afterwards is decoded against the tempo just sent.
    evenTempo = TovinRhythmTempo::evenTempoOf (codes.coarse);
    // The coarse code leaves before the fine one, the same order this page needs on receipt, where
    // a coarse code overwrites the fine bar.
    send (kitSource, coarseTempoCc, codes.coarse);
    send (clockSource, fineTempoCc, codes.fine);
}

void TovinRhythmRhythmSection::showTempo()
{
    tempoLabel.setText (tempoText (fineTempoSlider.getValue()), juce::dontSendNotification);
}

void TovinRhythmRhythmSection::tempoBarMoved (juce::Slider& moved)
{
    auto& other = &moved == &coarseTempoSlider ? fineTempoSlider : coarseTempoSlider;
    // The other bar follows silently, otherwise each bar would keep calling back for the other.
    // Moving the coarse bar discards the fraction on the fine bar, and moving the fine bar leaves
    // the coarse one at its nearest whole step. This must precede showTempo() and sendTempo(),
    // which both read the fine bar.
    other.setValue (moved.getValue(), juce::dontSendNotification);
    showTempo();
    sendTempo();
}

/** A tapped or typed tempo goes out after the handler that set it has returned, as a moved bar's
    would; it goes out even when it equals the tempo shown, which the bar would not report. */
void TovinRhythmRhythmSection::setTempoLater (float bpm)
{
    // The bar limits the tempo to its range and snaps it to its 0.1 steps. The queued call reads
    // the bar again instead of using bpm, so the snapped value is what goes out, and a change made
    // in between wins.
    fineTempoSlider.setValue (bpm, juce::dontSendNotification);
    juce::MessageManager::callAsync (
        [page = juce::Component::SafePointer<TovinRhythmRhythmSection> (this)]
        {
            if (page != nullptr)
                page->tempoBarMoved (page->fineTempoSlider);
        });
}

void TovinRhythmRhythmSection::sliderValueChanged (juce::Slider* slider)
{
    if (slider == &coarseTempoSlider || slider == &fineTempoSlider)
    {
        tempoBarMoved (*slider);
    }
    else if (slider == &swingSlider)
    {
        send (clockSource, swingCc, juce::roundToInt (swingSlider.getValue()));
        // Moving the swing bar ends a groove, since both use the same controller. OFF is lit
        // without notification because its own callback would send 0 and reset the bar the user is
        // moving.
        grooveOffButton.setToggleState (true, juce::dontSendNotification);
    }
    else if (slider == &volumeSlider)
    {
        send (kitSource, volumeCc, juce::roundToInt (volumeSlider.getValue()));
    }
}

void TovinRhythmRhythmSection::buttonClicked (juce::Button* button)
{
    // A radio group also runs the callback of the button it switches off: the division buttons and
    // OFF send then too, a groove only while it is the one selected.
    for (int i = 0; i < divisionButtons.size(); ++i)
        if (button == divisionButtons[i])
            send (clockSource, divisionCc, divisions[i].sent);

    for (int i = 0; i < grooveButtons.size(); ++i)
        if (button == grooveButtons[i] && button->getToggleState())
        {
            swingSlider.setValue (0, juce::dontSendNotification);
            send (clockSource, swingCc, grooveBase + grooveWidth * i);
        }

    if (button == &grooveOffButton)
    {
        send (clockSource, swingCc, 0);
        swingSlider.setValue (0, juce::dontSendNotification);
    }
    else if (button == &tapButton)
    {
        tap();
    }
    else if (button == &restartButton)
    {
        getFrame().sendMidi (clockSource, juce::MidiMessage::midiStart());
    }
}

void TovinRhythmRhythmSection::tap()
{
    // Keeps the low 32 bits of the millisecond count, which therefore wraps round after about 49.7
    // days. The step through a 64-bit integer makes a large count wrap instead of being converted
    // out of range.
    const auto bpm = taps.tap ((juce::uint32) (juce::int64) clock.nowMs());
    // Without a tempo from the tap series the bars, the label and the instrument stay as they are.
    if (!bpm)
        return;

    coarseTempoSlider.setValue ((int) *bpm, juce::dontSendNotification);
    // This sets the fine bar at once and must come before showTempo(), which takes its text from
    // that bar. The coarse bar, cut to whole BPM above, is set again from the fine bar when the
    // queued call runs.
    setTempoLater (*bpm);
    showTempo();
}

void TovinRhythmRhythmSection::editorShown (juce::Label*, juce::TextEditor& editor)
{
    // Five characters are enough for a three-digit tempo with one decimal, such as 121.5. The
    // filter still lets through an empty text or several points, so the text needs typedTempo() to
    // turn it into a number.
    editor.setInputRestrictions (5, "01234567890.");
}

void TovinRhythmRhythmSection::labelTextChanged (juce::Label* label)
{
    if (label != &tempoLabel)
        return;

    const auto bpm = TovinRhythmTempo::typedTempo (tempoLabel.getText());
    // Replaces what was typed with the tempo that was understood, silently, so this handler is not
    // entered again.
    tempoLabel.setText (tempoText (bpm), juce::dontSendNotification);
    coarseTempoSlider.setValue (bpm, juce::dontSendNotification);
    setTempoLater (bpm);
}

void TovinRhythmRhythmSection::setUiVal (const juce::MidiMessage& message, int)
{
    if (!message.isController())
        return;

    const int value = message.getControllerValue();
    switch (message.getControllerNumber())
    {
        case volumeCc:
            volumeSlider.setValue (value, juce::dontSendNotification);
            break;
        case divisionCc:
            // Runs from the highest band down and stops at the first match; going up, the band
            // starting at 0 would match every value.
            for (int i = divisionButtons.size(); --i >= 0;)
                if (value >= divisions[i].lowestReceived)
                {
                    divisionButtons[i]->setToggleState (true, juce::dontSendNotification);
                    break;
                }
            break;
        case swingCc:
            if (value < grooveBase)
            {
                swingSlider.setValue (value, juce::dontSendNotification);
                grooveOffButton.setToggleState (true, juce::dontSendNotification);
            }
            else
            {
                swingSlider.setValue (0, juce::dontSendNotification);
                // A controller value is at most 127, so the index is at most (127 - 64) / 8 = 7,
                // the last of the eight grooves.
                grooveButtons[(value - grooveBase) / grooveWidth]->setToggleState (true, juce::dontSendNotification);
            }
            break;
        case coarseTempoCc:
            receiveCoarseTempo (value);
            break;
        case fineTempoCc:
            receiveFineTempo (value);
            break;
        case stepPositionCc:
            showStep (value);
            break;
        case clockSourceCc:
            showClockSource (value);
            break;
        default:
            break;
    }
}

void TovinRhythmRhythmSection::receiveCoarseTempo (int value)
{
    // Kept for receiveFineTempo(), since a fine code has a meaning only relative to the coarse
    // code before it.
    evenTempo = TovinRhythmTempo::evenTempoOf (value);
    coarseTempoSlider.setValue (evenTempo, juce::dontSendNotification);
    // Until a fine code follows, the tempo is taken to be the coarse one exactly, and any earlier
    // fraction is dropped.
    fineTempoSlider.setValue (coarseTempoSlider.getValue(), juce::dontSendNotification);
    showTempo();
}

void TovinRhythmRhythmSection::receiveFineTempo (int value)
{
    // Relies on a coarse code having been received or sent before, as evenTempo starts at 0.
    fineTempoSlider.setValue (TovinRhythmTempo::tempoOf (evenTempo, value), juce::dontSendNotification);
    // Bit 6 of the fine code adds a whole BPM to the base: with evenTempo at 120, a code of 20
    // leaves the coarse bar at 120 and a code of 80 moves it to 121.
    coarseTempoSlider.setValue (evenTempo + (value >> 6), juce::dontSendNotification);
    showTempo();
}

void TovinRhythmRhythmSection::showClockSource (int syncValue)
{
    // These values are the upper part of the band 42 to 83 that the settings page shows as its
    // middle sync choice. A value of 70 locks the tempo controls and shows EXT; 42 unlocks them
    // again and brings the tempo back from the fine bar, which kept it.
    constexpr int firstExternal = 64, lastExternal = 83;
    const bool external = syncValue >= firstExternal && syncValue <= lastExternal;
    for (auto* control :
         std::initializer_list<juce::Component*> { &coarseTempoSlider, &fineTempoSlider, &tempoLabel, &tapButton })
        control->setEnabled (!external);

    if (external)
        tempoLabel.setText ("EXT", juce::dontSendNotification);
    else
        showTempo();
}

void TovinRhythmRhythmSection::showStep (int position)
{
    // Positions beyond the bar have no label and would index past the array. While the page is
    // hidden only step 0 is handled, which saves the recolouring of the other steps.
    if (position >= TovinRhythmTempo::stepsPerBar || (!isVisible() && position != 0))
        return;

    const auto show = [this] (int step, juce::Colour background, bool highlighted)
    {
        auto& label = *stepLabels[step];
        label.setColour (juce::Label::backgroundColourId, background);
        label.setColour (juce::Label::textColourId, white);
        stepHighlighted[(size_t) step] = highlighted;
    };

    // Every orange step has its flag set, so blackening all flagged ones clears the old highlight
    // even when the position jumps, say from 3 to 7.
    for (int step = 0; step < stepLabels.size(); ++step)
        if (stepHighlighted[(size_t) step])
            show (step, black, true);

    if (position > 0)
        show (position - 1, black, false);
    show (position, orange, true);
}

void TovinRhythmRhythmSection::resized()
{
    if (isSmallLayout())
        layOutSmall();
    else
        layOutNormal();
}

void TovinRhythmRhythmSection::layOutNormal()
{
    const TovinRhythmUnitGrid grid (getLocalBounds(), 11, 58);

    // The style, text boxes, caption text and visibility are set here again because layOutSmall()
    // changes them, and the page can go from one layout to the other.
    for (auto* slider : { &coarseTempoSlider, &fineTempoSlider, &swingSlider, &volumeSlider })
        slider->setSliderStyle (juce::Slider::LinearBarVertical);
    for (auto* slider : { &swingSlider, &volumeSlider })
        slider->setTextBoxStyle (juce::Slider::TextBoxBelow, true, grid.cell (0, 1, 0, 0).getWidth(),
                                 grid.cell (0, 1, 0, 3).getHeight());
    volumeCaption.setText ("VOLUME", juce::dontSendNotification);

    grid.place (tempoCaption, 1, 2.5, 0, 2);
    for (int step = 0; step < stepLabels.size(); ++step)
    {
        stepLabels[step]->setVisible (true);
        // Each step is half a column wide, starting at 2.5, the left edge of the groove strips
        // below: step 0 covers 2.5 to 3 and step 3 covers 4 to 4.5.
        grid.place (*stepLabels[step], 2.5 + 0.5 * step, 3 + 0.5 * step, 0, 2);
    }
    grid.place (grooveCaption, 10.5, 11, 0, 2);
    grid.place (tempoLabel, 1, 2.5, 2, 9);
    grid.place (coarseCaption, 1, 2, 9, 11);
    grid.place (fineCaption, 2, 2.5, 9, 11);
    grid.place (coarseTempoSlider, 1, 2, 11, 58);
    grid.place (fineTempoSlider, 2, 2.5, 11, 58);

    // Strips and buttons use the same rows and are cut into equal counts, so each groove's button
    // stands beside its strip.
    const auto strips = grid.cell (2.5, 10.5, 2, 44);
    const auto buttons = grid.cell (10.5, 11, 2, 44);
    for (int i = 0; i < grooveRows.size(); ++i)
    {
        grooveRows[i]->setBounds (TovinRhythmUnitGrid::slice (strips, grooveRows.size(), i));
        grooveButtons[i]->setBounds (TovinRhythmUnitGrid::slice (buttons, grooveButtons.size(), i));
    }

    grid.place (tapButton, 2.5, 6.5, 44, 58);
    grid.place (restartButton, 6.5, 7.5, 44, 58);
    grid.place (divisionCaption, 7.5, 8.5, 44, 46);
    const auto divisionArea = grid.cell (7.5, 8.5, 46, 58);
    for (int i = 0; i < divisionButtons.size(); ++i)
        divisionButtons[i]->setBounds (TovinRhythmUnitGrid::slice (divisionArea, divisionButtons.size(), i));
    grid.place (swingCaption, 8.5, 9.5, 44, 46);
    grid.place (swingSlider, 8.5, 9.5, 46, 58);
    grid.place (volumeCaption, 9.5, 10.5, 44, 46);
    grid.place (volumeSlider, 9.5, 10.5, 46, 58);
    grid.place (grooveOffButton, 10.5, 11, 44, 58);

    for (auto* caption : { &tempoCaption, &grooveCaption, &divisionCaption })
        caption->setVisible (true);
    // The fonts come last because they are taken from the heights set above.
    for (auto* label : stepLabels)
        setFontHeight (*label, 0.5);
    for (auto* caption : { &tempoCaption, &grooveCaption, &divisionCaption, &swingCaption, &volumeCaption,
                           &coarseCaption, &fineCaption })
        setFontHeight (*caption, 0.5);
    setFontHeight (tempoLabel, 0.35);
}

void TovinRhythmRhythmSection::layOutSmall()
{
    const TovinRhythmUnitGrid grid (getLocalBounds(), 8, 26);

    for (auto* slider : { &coarseTempoSlider, &fineTempoSlider, &swingSlider, &volumeSlider })
        slider->setSliderStyle (juce::Slider::LinearBar);
    for (auto* slider : { &swingSlider, &volumeSlider })
        slider->setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
    volumeCaption.setText ("VOL", juce::dontSendNotification);

    // The small layout has no room for the step row and three of the captions.
    for (auto* label : stepLabels)
        label->setVisible (false);
    for (auto* caption : { &tempoCaption, &grooveCaption, &divisionCaption })
        caption->setVisible (false);

    grid.place (coarseCaption, 0, 2, 2, 4);
    grid.place (coarseTempoSlider, 2, 8, 2, 4);
    grid.place (fineCaption, 0, 2, 4, 6);
    grid.place (fineTempoSlider, 2, 8, 4, 6);
    grid.place (tempoLabel, 0, 2, 6, 10);
    grid.place (tapButton, 2, 4, 6, 10);
    grid.place (restartButton, 4, 6, 6, 10);
    const auto divisionArea = grid.cell (6, 8, 6, 10);
    for (int i = 0; i < divisionButtons.size(); ++i)
        divisionButtons[i]->setBounds (TovinRhythmUnitGrid::slice (divisionArea, divisionButtons.size(), i));
    grid.place (volumeCaption, 0, 2, 10, 12);
    grid.place (volumeSlider, 2, 8, 10, 12);
    for (int i = 0; i < grooveRows.size(); ++i)
    {
        // The eight strips take one row each, from 12 to 20, and the buttons stand side by side
        // below them, one per column; a ninth groove would run into the buttons and off the eight
        // columns.
        grid.place (*grooveRows[i], 0, 8, 12 + i, 13 + i);
        grid.place (*grooveButtons[i], i, i + 1, 20, 22);
    }
    grid.place (swingCaption, 0, 2, 22, 24);
    grid.place (swingSlider, 2, 6, 22, 24);
    grid.place (grooveOffButton, 6, 8, 22, 24);

    setFontHeight (tempoLabel, 0.25);
    for (auto* caption : { &volumeCaption, &swingCaption, &coarseCaption, &fineCaption })
        setFontHeight (*caption, 0.3);
}
