/*
 * Connects the sequence's setting controls to one listener in both directions. Values that arrive
 * through the setters are put on the controls and reported with a false flag, while a control's
 * own change comes in through sliderValueChanged or selectionChanged and is reported with true
 * where the callback has a flag, except for step counts worked out from it. The mode decides which
 * sliders are visible and where the step count comes from: in Realtime it is derived from the
 * Length slider. On a mode change the listener hears the steps first, then the mode.
 */
#include "sequencer/SequencerControlPanel.h"

#include "app/layout/TovinAppLayoutHelper.h"
#include "editor/layout/ProportionalLayout.h"
#include "sequencer/SequencerColours.h"
#include "sequencer/device/SequenceSettingTexts.h"

namespace
{
// A row's position is also its slider's index in `sliders`. The slider constants, showSlidersOf
// and the cell tables of both layouts count on that order, so a row added or moved here must be
// matched in all of them.
struct SliderRow
{
    const char* name;
    juce::String (*text) (double);
    int maximum;
    int mode; // the mode that shows it
};

// clang-format off
const SliderRow sliderRows[] {
    { "Steps",         SequenceSettingTexts::steps,        64,  SequencerControlPanel::stepSeq  },
    { "Step Length",   SequenceSettingTexts::stepLength,   15,  SequencerControlPanel::stepSeq  },
    { "Playback Mode", SequenceSettingTexts::playbackMode, 4,   SequencerControlPanel::stepSeq  },
    { "Overdub Mode",  SequenceSettingTexts::overdubMode,  1,   SequencerControlPanel::stepSeq  },
    { "Length",        SequenceSettingTexts::length,       127, SequencerControlPanel::realtime },
    { "Quantise",      SequenceSettingTexts::quantise,     127, SequencerControlPanel::realtime },
};
// clang-format on

const char* const modeNames[] { "Realtime", "Step Seq" };

/** The Steps slider needs twice the usual drag for its range. */
constexpr int stepsDragDistance = 500;
} // namespace

SequencerControlPanel::SequencerControlPanel (int modelId)
{
    presetEditor.setListener (this);
    presetEditor.configure (PresetEditor::sequences, modelId);
    addAndMakeVisible (presetEditor);

    // The sliders have to exist before the radio gets its first selection, because
    // selectionChanged shows and hides them.
    createSliders();

    // The radio's index is compared directly with `realtime` and `stepSeq`, so the names must
    // stand in the order of those values.
    for (const auto* name : modeNames)
        modeRadio.addButton (modeButtons.add (new juce::TextButton (name)));
    modeRadio.addListener (this);
    modeRadio.setSelectedIndex (realtime, juce::sendNotification);
    addAndMakeVisible (modeRadio);
}

SequencerControlPanel::~SequencerControlPanel()
{
    // Done while the members are still whole, so that no slider can call back into a panel that is
    // being destroyed.
    for (auto* slider : sliders)
        slider->removeListener (this);
}

void SequencerControlPanel::createSliders()
{
    for (const auto& row : sliderRows)
    {
        auto* slider = sliders.add (new ParameterSlider (row.name));
        slider->textFromValueFunction = row.text;
        slider->setValueAndText (1.0);
        slider->addListener (this);
        addAndMakeVisible (slider);
        slider->setMaximum (row.maximum);
    }

    sliders[stepsSlider]->setMouseDragSensitivity (stepsDragDistance);
    sliders[stepsSlider]->setMinimumToOne();
    sliders[lengthSlider]->setVisible (false);
    sliders[quantiseSlider]->setVisible (false);
}

int SequencerControlPanel::lengthSteps() const
{
    return SequenceSettingTexts::stepsOfLength ((int) sliders[lengthSlider]->getValue());
}

void SequencerControlPanel::setSteps (int steps)
{
    show (stepsSlider, steps);

    // In Realtime mode the step count follows the length, so a new Steps value is then put on its
    // slider without being reported.
    if (getShownMode() == stepSeq && listener != nullptr)
        listener->stepsChanged (steps, false);
}

void SequencerControlPanel::setLength (int value)
{
    show (lengthSlider, value);

    if (getShownMode() == realtime && listener != nullptr)
    {
        const auto steps = SequenceSettingTexts::stepsOfLength (value);
        listener->stepsChanged (steps, false);
        listener->lengthChanged (steps, false);
    }
}

void SequencerControlPanel::setMode (int mode)
{
    // Set silently, otherwise selectionChanged would report the same change as well, with its flag
    // true.
    modeRadio.setSelectedIndex (mode, juce::dontSendNotification);
    // Read back from the panel, so that the sliders and the listener follow the mode that is shown
    // rather than the one asked for.
    mode = getShownMode();
    showSlidersOf (mode);

    if (listener == nullptr)
        return;

    // In Step Seq mode this sends 0, not the value of the Steps slider; selectionChanged does the
    // same.
    listener->stepsChanged (mode == realtime ? lengthSteps() : 0, false);
    listener->modeChanged (mode, false);
}

void SequencerControlPanel::showSlidersOf (int mode)
{
    for (int i = 0; i < numSliders; ++i)
        sliders[i]->setVisible (sliderRows[i].mode == mode);
}

void SequencerControlPanel::sliderValueChanged (juce::Slider* slider)
{
    if (listener == nullptr)
        return;

    const auto value = (int) slider->getValue();

    // The slider's position picks the callback; a slider that is not in the array gives -1 and
    // ends in the default case.
    switch (sliders.indexOf (static_cast<ParameterSlider*> (slider)))
    {
        case stepsSlider:
            listener->stepsChanged (value, true);
            break;
        case stepLengthSlider:
            listener->stepLengthChanged (value, true);
            break;
        case playbackModeSlider:
            listener->playbackModeChanged (value);
            break;
        case overdubModeSlider:
            listener->overdubModeChanged (value);
            break;
        case lengthSlider:
            // The Length value is not itself a step count. The converted count goes out first with
            // false, as a derived value, and the length follows with true.
            listener->stepsChanged (SequenceSettingTexts::stepsOfLength (value), false);
            listener->lengthChanged (value, true);
            break;
        case quantiseSlider:
            listener->quantiseChanged (value, true);
            break;
        default:
            break;
    }
}

void SequencerControlPanel::selectionChanged (RadioGroup*, int index)
{
    if (listener != nullptr)
        listener->stepsChanged (index == realtime ? lengthSteps() : 0, false);

    // An index that is neither mode leaves the visible sliders as they are, though the listener is
    // still told 0 steps and that index.
    if (index == realtime || index == stepSeq)
        showSlidersOf (index);

    if (listener != nullptr)
        listener->modeChanged (index, true);
}

void SequencerControlPanel::sendPresetEditorMessage (const juce::MidiMessage& message)
{
    if (listener != nullptr)
        listener->sendMessage (message);
}

void SequencerControlPanel::resized()
{
    if (isSmallLayout())
        layOutSmall();
    else
        layOutLarge();
}

void SequencerControlPanel::layOutSmall()
{
    // The grid is 16 units wide and 36 high. Two cells 7 wide, at 1 and 8, together span the same
    // 14 units as the preset editor and the radio.
    ProportionalLayout layout (36, 16);
    layout.addItem (presetEditor, 1.0, 6.0, 14.0, 8.0);
    layout.addItem (modeRadio, 1.0, 17.0, 14.0, 2.0);

    // Length and Quantise share the cells of Steps and Step Length; one pair shows at a time.
    const std::pair<double, double> cells[numSliders] {
        { 1, 22 }, { 8, 22 }, { 1, 27 }, { 8, 27 }, { 1, 22 }, { 8, 22 }
    };
    for (int i = 0; i < numSliders; ++i)
        layout.addItem (*sliders[i], cells[i].first, cells[i].second, 7.0, 4.0);

    layout.performLayout (getLocalBounds());
}

void SequencerControlPanel::layOutLarge()
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();
    // The preset editor gets the upper half, rounded down. In a panel of 360 by 600, top and rest
    // are 300 and edge is 15, which leaves an inset of 330 by 270; a further eighteenth and tenth
    // off its sides put the editor at about (33, 42), 293 by 216.
    const auto top = (float) juce::jmin (getHeight(), getHeight() / 2);
    const auto rest = h - top;

    const auto edge = rest * 0.05f;
    const auto insetWidth = juce::jmax (0.0f, w - 2.0f * edge);
    const auto insetHeight = juce::jmax (0.0f, top - 2.0f * edge);
    presetEditor.setBounds (juce::Rectangle<float> (edge + insetWidth / 18.0f, edge + insetHeight / 10.0f,
                                                    insetWidth - 2.0f * insetWidth / 18.0f,
                                                    insetHeight - 2.0f * insetHeight / 10.0f)
                                .toNearestInt());

    const auto margin = (float) (int) (w / 18.0f);
    // The sliders take the bottom 40 percent, never more than the lower half: at 360 by 600 the
    // margin is 20 and the area starts at y 360, 320 by 240, so each of its four cells is 160 by
    // 120.
    const auto sliderHeight = (float) (int) juce::jmin (rest, 0.4f * h);
    const auto sliderWidth = juce::jmax (0.0f, w - 2.0f * margin);
    const juce::Rectangle<int> sliderArea ((int) margin, (int) (h - sliderHeight), (int) sliderWidth,
                                           (int) sliderHeight);

    ProportionalLayout layout (2, 2);
    const std::pair<double, double> cells[numSliders] { { 0, 0 }, { 1, 0 }, { 0, 1 }, { 1, 1 }, { 0, 0 }, { 1, 0 } };
    for (int i = 0; i < numSliders; ++i)
        layout.addItem (*sliders[i], cells[i].first, cells[i].second, 1.0, 1.0);
    layout.performLayout (sliderArea);

    // The radio sits directly on top of the sliders and is limited to the space they leave, so it
    // cannot reach into the upper half; at 600 high it covers y 300 to 360.
    const auto radioHeight = (int) juce::jmin (rest - sliderHeight, 0.1f * h);
    modeRadio.setBounds ((int) margin, sliderArea.getY() - radioHeight, (int) sliderWidth, radioHeight);
}

void SequencerControlPanel::paint (juce::Graphics& g)
{
    // Two pixels taller than the panel, so its bottom edge falls outside.
    g.setColour (SequencerColours::of (*this, SequencerColours::panelOutline));
    g.drawRect (juce::Rectangle<float> (0.0f, 0.0f, (float) getWidth(), (float) getHeight() + 2.0f), 1.0f);
}
