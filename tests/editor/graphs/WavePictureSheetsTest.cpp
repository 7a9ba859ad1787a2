// Contact sheets of the wave pictures, for a person to look at: the 40 generator models at three
// parameter pairs, wavetable banks 0 and 35 under several modifications, and each waveform knob
// in its states under its look-and-feel, on a normal and on a small screen.

#include "app/layout/TovinAppLayoutHelper.h"
#include "editor/graphs/DravikWaveformSlider.h"
#include "editor/graphs/TovinSynth2WaveformSlider.h"
#include "editor/graphs/WendraWaveformSlider.h"
#include "editor/graphs/ZelkaWaveformSlider.h"
#include "support/gui/ControlGestures.h"
#include "support/gui/LayoutCheck.h"
#include "support/gui/SmallScreen.h"

#include <gtest/gtest.h>

namespace
{
/** A drawer on a black ground, drawn as a page would show it. */
juce::Image drawerPicture (int mode, int shape, int p0, int p1 = 0, int modification = 0)
{
    QVT_Path_Drawer drawer;
    drawer.setBounds (0, 0, 120, 80);
    drawer.setDrawColour (QVT_Path_Drawer::frameElement, juce::Colour (0xff404040));
    drawer.setDrawColour (QVT_Path_Drawer::centreLinesElement, juce::Colour (0xff203020));
    drawer.setPointStride (8);
    // A fixed seed keeps pictures that use random numbers the same from run to run, so two sheets
    // can be compared.
    drawer.setRandomSeed (1);
    drawer.setModeAndShape (mode, shape);
    drawer.setParameter (p1, 1);
    drawer.setModification (modification);
    drawer.setParameter (p0, 0);
    return LayoutCheck::checkedSnapshotOf (drawer, "path drawer mode " + juce::String (mode) + " shape " +
                                                       juce::String (shape) + " at " + juce::String (p0));
}

// The order is tied to knobStateNames, which is indexed by the enum's number; a new state also
// needs its place in the list that addStates walks.
enum class KnobState
{
    normal,
    hovered,
    changed,
    pressed,
    disabled
};

/** The knob on a page of its look, in a state. */
juce::Image knobPicture (juce::LookAndFeel& look, juce::Slider& knob, KnobState state, double changeTo,
                         const juce::String& where)
{
    juce::Component page;
    // The look is set on the page and the knob finds it through its parent, so the knob has to be
    // a child of the page before it is drawn.
    page.setLookAndFeel (&look);
    page.setBounds (knob.getBounds());
    page.addAndMakeVisible (knob);
    const juce::Point<float> centre ((float) knob.getWidth() * 0.5f, (float) knob.getHeight() * 0.4f);

    if (state != KnobState::normal && state != KnobState::disabled)
        knob.mouseEnter (mouseEventAt (knob, centre));

    if (state == KnobState::changed)
    {
        // A juce::Slider gives no notice of a value it already has, so changeTo must differ from
        // the value the knob was made with. The pump then runs work posted by the change before
        // the snapshot.
        knob.setValue (changeTo, juce::sendNotificationSync);
        pumpPendingMessages();
    }

    if (state == KnobState::pressed)
        knob.mouseDown (mouseEventAt (knob, centre));

    knob.setEnabled (state != KnobState::disabled);
    auto picture = LayoutCheck::checkedSnapshotOf (page, where);

    // The release comes after the snapshot, so the picture shows the knob held down; it ends the
    // gesture while the knob still has its page.
    if (state == KnobState::pressed)
        knob.mouseUp (mouseEventAt (knob, centre));

    // The page is local and does not own the knob, which lives on in the caller: both the child
    // and the borrowed look are let go before the page is destroyed.
    page.removeAllChildren();
    page.setLookAndFeel (nullptr);
    return picture;
}

const char* const knobStateNames[] = { "normal", "hovered", "changed", "pressed", "disabled" };

/** One knob per state, made afresh by `make`, on a sheet with `caption` before each state. */
void addStates (ContactSheet& sheet, const juce::String& caption, juce::LookAndFeel& look,
                const std::function<std::unique_ptr<juce::Slider>()>& make, double changeTo)
{
    for (const auto state :
         { KnobState::normal, KnobState::hovered, KnobState::changed, KnobState::pressed, KnobState::disabled })
    {
        // A fresh knob keeps the hover, value or press of one state out of the next picture.
        auto knob = make();
        const auto where = caption + " " + knobStateNames[(int) state];
        sheet.emplace_back (where, knobPicture (look, *knob, state, changeTo, where));
    }
}

// Returning the concrete type lets each factory go on to call setters that juce::Slider does not
// have; the pointer becomes one to juce::Slider when addStates receives the factory's result.
template <typename Knob>
std::unique_ptr<Knob> knobOf (std::unique_ptr<Knob> knob, int width, int height)
{
    // The range is set before any value: a plain juce::Slider runs from 0 to 10 and would cut a
    // later 40 down to 10.
    knob->setRange (0.0, 127.0, 1.0);
    knob->setBounds (0, 0, width, height);
    return knob;
}

/** Every waveform knob in its states, with the layouts the pages use. */
void writeKnobSheet (const juce::String& name)
{
    auto& helper = *TovinAppLayoutHelper::getInstance();
    ContactSheet sheet;

    addStates (
        sheet, "Dravik LFO", helper.dravikLookAndFeel,
        []
        {
            auto knob = knobOf (std::make_unique<DravikWaveformSlider> (0), 120, 90);
            knob->nameLabel.setText ("LFO 1", juce::dontSendNotification);
            knob->setWaveform (0, 7);
            knob->placeLabelsAbove();
            knob->showShapeNames();
            knob->setParameter (40, juce::dontSendNotification, 0);
            return knob;
        },
        100);

    addStates (
        sheet, "Dravik osc", helper.dravikLookAndFeel,
        []
        {
            auto knob = knobOf (std::make_unique<DravikWaveformSlider> (0), 120, 90);
            knob->nameLabel.setText ("Wave", juce::dontSendNotification);
            knob->setParameter (20, juce::dontSendNotification, 0);
            return knob;
        },
        80);

    addStates (
        sheet, "Zelka osc", helper.zelkaLookAndFeel,
        []
        {
            auto knob = knobOf (std::make_unique<ZelkaWaveformSlider> (0), 120, 90);
            knob->nameLabel.setText ("Wave1", juce::dontSendNotification);
            knob->setWaveform (5, 0);
            knob->setWaveMod (9);
            knob->setValueAndShape (50, juce::dontSendNotification);
            return knob;
        },
        110);

    addStates (
        sheet, "Zelka LFO", helper.zelkaLookAndFeel,
        []
        {
            auto knob = knobOf (std::make_unique<ZelkaWaveformSlider> (0), 120, 90);
            knob->nameLabel.setText ("Shape", juce::dontSendNotification);
            knob->setWaveform (0, 6);
            knob->placeLabelBeside();
            knob->setValueAndShape (20, juce::dontSendNotification);
            return knob;
        },
        70);

    addStates (
        sheet, "Tovin 2.0 wave", helper.tovinSynth2LookAndFeel,
        []
        {
            auto knob = knobOf (std::make_unique<TovinSynth2WaveformSlider> (2), 100, 110);
            knob->nameLabel.setText ("WAVE 1", juce::dontSendNotification);
            knob->setLabelFontScale (0.15);
            knob->setValueShowingName (30, juce::dontSendNotification);
            return knob;
        },
        90);

    addStates (
        sheet, "Tovin 2.0 bank 10", helper.tovinSynth2LookAndFeel,
        []
        {
            // The argument is one less than the bank in the caption: 9 for bank 10.
            auto knob = knobOf (std::make_unique<TovinSynth2WaveformSlider> (9), 100, 110);
            knob->nameLabel.setText ("WAVE 2", juce::dontSendNotification);
            knob->setValueShowingName (30, juce::dontSendNotification);
            return knob;
        },
        90);

    for (const auto kind : { 0, 1, 2 })
        addStates (
            sheet, "Wendra kind " + juce::String (kind), helper.wendraLookAndFeel,
            [kind]
            {
                auto knob = knobOf (std::make_unique<WendraWaveformSlider> (kind), 100, 110);
                knob->nameLabel.setText (kind == 2 ? "SHAPE" : "WAVE " + juce::String (kind + 1),
                                         juce::dontSendNotification);
                knob->setValueShowingName (64, juce::dontSendNotification);
                return knob;
            },
            10);

    // Each addStates call adds five pictures, so five columns give one knob per row: six single
    // knobs and three Wendra kinds make nine rows, 45 pictures.
    writeContactSheet (name, sheet, 5);
}
} // namespace

TEST (WavePictureSheets, AllModelsOfTheGenerator)
{
    // Some models draw from phases shared by the whole process; starting them at zero keeps the
    // sheet independent of the tests run before.
    resetWaveShapeRunningValuesForTesting();
    const std::pair<int, int> pairs[] = { { 0, 0 }, { 64, 40 }, { 127, 100 } };

    // Twenty models go on a sheet, and the inner loop does not check numModels, so that number has
    // to stay a multiple of 20. With 40 models the sheets are 0-19 and 20-39, each 60 pictures in
    // ten rows of two models.
    for (int first = 0; first < WaveShape::numModels; first += 20)
    {
        ContactSheet sheet;

        for (int type = first; type < first + 20; ++type)
            for (const auto& [a, b] : pairs)
                sheet.emplace_back (juce::String (type) + " " + WaveShape::modelNames[type] + " " + juce::String (a) +
                                        "," + juce::String (b),
                                    drawerPicture (1, type, a, b));

        const auto file =
            writeContactSheet ("wave_models_" + juce::String (first) + "-" + juce::String (first + 19), sheet, 6);
        Pictures::expectWritten (file);
    }
}

TEST (WavePictureSheets, WavetableBanksUnderModifications)
{
    ContactSheet sheet;

    // Two banks, twelve modifications and five values give 120 pictures. Ten columns hold two
    // modifications per row, so bank 0 fills the first six rows and bank 35 the last six.
    for (const auto bank : { 0, 35 })
        for (const auto modification : { 0, 1, 4, 9, 11, 13, 19, 22, 27, 29, 31, 32 })
            for (const auto p0 : { 0, 32, 64, 96, 127 })
                sheet.emplace_back ("bank " + juce::String (bank) + " mod " + juce::String (modification) + " at " +
                                        juce::String (p0),
                                    drawerPicture (0, bank, p0, 0, modification));

    Pictures::expectWritten (writeContactSheet ("wavetable_banks", sheet, 10));

    // The other drawer modes: pulse, noise, LFO morph and LFO shapes.
    ContactSheet modes;

    // Modes 0 and 1, the wavetables and the generator models, have their own sheets; these six at
    // five values give one row per mode.
    for (const auto mode : { 2, 3, 4, 5, 6, 7 })
        for (const auto p0 : { 0, 40, 80, 100, 127 })
            modes.emplace_back ("mode " + juce::String (mode) + " at " + juce::String (p0),
                                drawerPicture (mode, 0, p0));

    Pictures::expectWritten (writeContactSheet ("path_drawer_modes", modes, 5));
}

TEST (WavePictureSheets, WaveformKnobsInTheirStates)
{
    writeKnobSheet ("waveform_knobs");

    // Made after the first sheet and kept to the end of the test, so every knob of the second
    // sheet is built and drawn under it. The other file name keeps the first sheet from being
    // overwritten.
    const SmallScreen smallScreen;
    writeKnobSheet ("waveform_knobs_small_screen");
}
