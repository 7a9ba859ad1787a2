/*
 * Runs the Dravik oscillator pages from a table of rows, each tying a slider to a controller
 * number and to the functions that convert its value. A moved slider goes through
 * sliderValueChanged to its row's send function and out over the link; an incoming controller goes
 * through setUiVal to the show functions of the matching rows, which set the controls without
 * notification. The rows hold references into the controls, so the controls are built first. The
 * two variants differ in the Variant data and in the virtual sendDrift and receiveOther.
 */
#include "pages/oscillator/DravikOscPages.h"

#include "app/layout/TovinAppLayoutHelper.h"
#include "frames/ZelkaDravikFrames.h"
#include "frames/device/ZelkaDravikControllers.h"

using namespace OscillatorTables;
using OscillatorRowKinds::valueOf;

namespace
{
constexpr int generatorMode = 1;
} // namespace

DravikModelOscPage::DravikModelOscPage (ZelkaDravikFrame& frame, int deviceIndex, juce::ValueTree tree,
                                        const Variant& v)
    : ZelkaDravikOscPage (frame, deviceIndex, std::move (tree))
    , link (frame, v.route, v.source, TovinAppLayoutHelper::getInstance()->dravikLookAndFeel)
    , variant (v)
{
    setOpaque (true);
    buildControls();
    buildRows();

    // The callback uses controls.freeMode without a null check. That holds because buildControls
    // has already run and creates the button under this same condition.
    if (!variant.fiveS)
        firmwareGate = std::make_unique<FirmwareGate> (
            getDeviceTree(),
            [this] (const juce::String& version) {
                // A result of 0 or more shows the button, a negative one hides it.
                FirmwareGate::compare (version, "2.0",
                                       [this] (int result) { controls.freeMode->setVisible (result >= 0); });
            });
}

DravikModelOscPage::~DravikModelOscPage()
{
    // The gate's callback captures this page and reaches controls.freeMode, so the gate is dropped
    // before anything it uses.
    firmwareGate.reset();
    for (const auto& row : rows)
        row.slider->removeListener (this);
}

// Gives the controls their ranges, texts and start values. The page becomes a listener of the
// sliders later, in buildRows, so nothing set here is sent to the instrument.
void DravikModelOscPage::buildControls()
{
    auto& c = controls;
    const auto names = dravikModelNames();

    for (auto* model : { &c.model1, &c.model2 })
    {
        model->getNameLabel().setText (model == &c.model1 ? "Algorithm1" : "Algorithm2", juce::dontSendNotification);
        for (int i = 0; i < names.size(); ++i)
            model->setItemText (i, names[i]);
        model->setUnderline (false);
        // Slider values are model numbers counted from 0, so the last one is dravikModelCount - 1.
        model->setRange (0.0, dravikModelCount - 1, 1.0);
        model->setValueAndText (0.0, juce::dontSendNotification);
    }

    for (auto* wave : { &c.wave1, &c.wave2 })
    {
        wave->setRange (0.0, 127.0, 1.0);
        wave->nameLabel.setText ({}, juce::dontSendNotification);
        wave->setParameter (0.0, juce::dontSendNotification, 0);
    }
    c.wave1.placeLabelsAbove();

    const std::pair<ZelkaRotarySlider*, const char*> knobs[] {
        { &c.a1, "A1" },       { &c.b1, "B1" },       { &c.a2, "A2" },   { &c.b2, "B2" },
        { &c.fine1, "Fine1" }, { &c.fine2, "Fine2" }, { &c.mix, "Mix" }, { &c.drift, "Drift" },
    };
    // The loop gives the eight knobs a common range; the fine and mix ranges are then replaced
    // below. The start value comes last, once the final ranges stand.
    for (const auto& [knob, caption] : knobs)
    {
        knob->nameLabel.setText (caption, juce::dontSendNotification);
        knob->setRange (0.0, 127.0, 1.0);
    }
    for (auto* fine : { &c.fine1, &c.fine2 })
        fine->setRange (variant.fiveS ? -49.0 : -100.0, variant.fiveS ? 50.0 : 100.0, 1.0);
    // The mix row adds 63 when it sends, so -63..64 fills the data byte exactly: -63 goes out as
    // 0, 0 as 63 and 64 as 127.
    c.mix.setRange (-63.0, 64.0, 1.0);
    for (const auto& knob : knobs)
        knob.first->setValueAndRefresh (0.0, juce::dontSendNotification);

    // These sliders hold positions in the tune table, not data bytes; the tune rows convert in
    // both directions.
    for (auto* tune : { &c.tune1, &c.tune2 })
    {
        tune->nameLabel.setText (tune == &c.tune1 ? "Tune1" : "Tune2", juce::dontSendNotification);
        tune->setRange (0.0, tuneSteps - 1, 1.0);
        tune->setValueAndText (tuneCentre, juce::dontSendNotification);
    }

    // With fiveS set, freeMode stays null, and code that runs for both variants has to allow for
    // that.
    if (!variant.fiveS)
    {
        c.freeMode = std::make_unique<ZelkaLedButton> ("Free");
        c.freeMode->setCaptionMode (ZelkaLedButton::captionBelow);
        c.freeMode->setClickingTogglesState (true);
        c.freeMode->addListener (this);
    }

    for (juce::Component* child : std::initializer_list<juce::Component*> {
             &c.mix, &c.model1, &c.model2, &c.wave1, &c.wave2, &c.a1, &c.b1, &c.a2, &c.b2, &c.fine1, &c.tune1, &c.fine2,
             &c.tune2, &c.drift, &c.title, c.freeMode.get() })
        if (child != nullptr)
            addAndMakeVisible (child);

    // The pictures show the models the selectors start on.
    showModel (0);
    showModel (1);
}

// Fills the table that both directions walk. A slider may stand in one row only, because sending
// stops at the first match, while a controller may have several rows, because showing visits them
// all.
void DravikModelOscPage::buildRows()
{
    namespace Kind = OscillatorRowKinds;
    auto& c = controls;

    // Parameter A has two controls: the wave display and the knob; the knob's row shows it.
    const auto waveRow = [] (DravikWaveformSlider& wave, ZelkaRotarySlider& knob, int controller) -> OscillatorRow
    {
        // Sending from the picture first copies the value to the knob, quietly, so the knob does
        // not send the same controller again. With no show function, an incoming 16 or 17 is left
        // to the knob's row, which updates both controls.
        return { &wave, controller,
                 [&wave, &knob]
                 {
                     knob.setValueAndRefresh (valueOf (wave), juce::dontSendNotification);
                     return valueOf (wave);
                 },
                 nullptr };
    };
    // The knob leads here and the picture follows, in both directions. index picks the picture's
    // parameter, 0 for A and 1 for B: an incoming 19 sets b1 and then parameter 1 of wave1.
    const auto parameterRow = [] (ZelkaRotarySlider& knob, DravikWaveformSlider& wave, int index,
                                  int controller) -> OscillatorRow
    {
        return { &knob, controller,
                 [&knob, &wave, index]
                 {
                     wave.setParameter (valueOf (knob), juce::dontSendNotification, index);
                     return valueOf (knob);
                 },
                 [&knob, &wave, index] (int value)
                 {
                     knob.setValueAndRefresh (value, juce::dontSendNotification);
                     wave.setParameter (value, juce::dontSendNotification, index);
                 } };
    };
    const auto modelRow = [this] (ZelkaTextSlider& model, int oscillator, int controller) -> OscillatorRow
    {
        return { &model, controller,
                 [this, &model, oscillator]
                 {
                     showModel (oscillator);
                     return valueOf (model);
                 },
                 [this, &model, oscillator] (int value)
                 {
                     // showModel reads the model back from the selector, so the value has to be
                     // set first. The quiet set does not reach sliderValueChanged, hence the
                     // explicit call.
                     model.setValueAndText (value, juce::dontSendNotification);
                     showModel (oscillator);
                 } };
    };

    rows = {
        waveRow (c.wave1, c.a1, 16),
        waveRow (c.wave2, c.a2, 17),
        Kind::knob (c.mix, 18, 63),
        Kind::tune (c.tune1, 14),
        Kind::tune (c.tune2, 30),
        Kind::fine (c.fine1, 15, variant.fiveS),
        Kind::fine (c.fine2, 31, variant.fiveS),
        modelRow (c.model1, 0, 62),
        modelRow (c.model2, 1, 63),
        Kind::knob (c.drift, ZelkaDravikControllers::PageParameter::drift),
        parameterRow (c.a1, c.wave1, 0, 16),
        parameterRow (c.b1, c.wave1, 1, 19),
        parameterRow (c.a2, c.wave2, 0, 17),
        parameterRow (c.b2, c.wave2, 1, 20),
    };

    for (const auto& row : rows)
        row.slider->addListener (this);
}

// Brings the picture and the A and B captions into line with the selector's present value. It
// sends nothing, so it serves start-up, user edits and incoming messages alike.
void DravikModelOscPage::showModel (int oscillator)
{
    auto& model = oscillator == 0 ? controls.model1 : controls.model2;
    auto& wave = oscillator == 0 ? controls.wave1 : controls.wave2;
    wave.setWaveform (valueOf (model), generatorMode);
    updateParameterCaptions (oscillator);
}

void DravikModelOscPage::updateParameterCaptions (int oscillator)
{
    auto& c = controls;
    const auto* model = dravikModel (valueOf (oscillator == 0 ? c.model1 : c.model2));
    const auto number = juce::String (oscillator + 1);
    auto& a = oscillator == 0 ? c.a1 : c.a2;
    auto& b = oscillator == 0 ? c.b1 : c.b2;
    a.nameLabel.setText ("A" + number + " " + (model != nullptr ? model->parameterA : ""), juce::dontSendNotification);
    b.nameLabel.setText ("B" + number + " " + (model != nullptr ? model->parameterB : ""), juce::dontSendNotification);
}

// The second function ignores the parameter number and calls sendDrift, because drift is the one
// page parameter among the rows. Another row with a number of 128 or more would go out as drift
// unless this function tells them apart.
void DravikModelOscPage::sliderValueChanged (juce::Slider* slider)
{
    OscillatorRowKinds::sendRowOf (
        rows, slider, [this] (int controller, int value) { link.sendController (controller, value); },
        [this] (int, int value) { sendDrift (value); });
}

void DravikModelOscPage::sendDrift (int value)
{
    link.sendPageParameter (ZelkaDravikControllers::PageParameter::drift, value);
}

// freeMode is the one button this page listens to, so the sender needs no check.
void DravikModelOscPage::buttonClicked (juce::Button* button)
{
    link.sendPageParameter (ZelkaDravikControllers::PageParameter::free, button->getToggleState() ? 1 : 0);
}

void DravikModelOscPage::setUiVal (const juce::MidiMessage& message, int)
{
    if (!message.isController())
        return;

    const auto controller = message.getRawData()[1];
    const auto value = message.getRawData()[2];

    // The order of the tests matters. freeMode is a button and has no row, so it is handled first.
    // With fiveS set, drift must be taken out before showOnRows, or its row would consume the
    // message and receiveOther would not see it.
    if (controller == ZelkaDravikControllers::PageParameter::free && controls.freeMode != nullptr)
        controls.freeMode->setToggleState (value != 0, juce::dontSendNotification);
    else if (controller == ZelkaDravikControllers::PageParameter::drift && variant.fiveS)
        receiveOther (message);
    else if (!OscillatorRowKinds::showOnRows (rows, controller, value))
        receiveOther (message);
}

//==============================================================================
DravikOscSection::DravikOscSection (ZelkaDravikFrame& frame, int deviceIndex, juce::ValueTree tree)
    : DravikModelOscPage (frame, deviceIndex, std::move (tree), { SoundPageLink::Route::device, 0, false })
{
}

Dravik5SOscSection::Dravik5SOscSection (ZelkaDravikFrame& frame, int deviceIndex)
    : DravikModelOscPage (frame, deviceIndex, {}, { SoundPageLink::Route::frame, 0, true })
{
}

bool Dravik5SOscSection::pseudoControllerToNrpn (const juce::uint8* message)
{
    // The page's table is the Dravik 5S's own conversion of its page parameters.
    return ZelkaDravikFrameTables::convertToNrpn (ZelkaDravikFrameTables::dravik5S(), message, nrpnGroup);
}

void Dravik5SOscSection::sendDrift (int value)
{
    const juce::uint8 message[] { 0xB0, (juce::uint8) ZelkaDravikControllers::PageParameter::drift,
                                  (juce::uint8) value };
    // The group is a member that keeps its last contents when the conversion fails; sending
    // without this test would repeat an earlier message.
    if (pseudoControllerToNrpn (message))
        link.sendNrpn (nrpnGroup);
}

// An NRPN arrives as several controllers, so the detector keeps its state between calls and
// reports true once a value is complete. Its controllers 98, 99, 6 and 38 must stay out of the
// rows, or they would not get here.
void Dravik5SOscSection::receiveOther (const juce::MidiMessage& message)
{
    juce::MidiRPNMessage parameter;
    // A value sent with both data bytes is 128 * MSB + LSB, so 1 and 0 make 128, which is beyond
    // the knob's range and is ignored.
    if (nrpnDetector.parseControllerMessage (message.getChannel(), message.getControllerNumber(),
                                             message.getControllerValue(), parameter) &&
        parameter.value < 128)
        getControls().drift.setValueAndRefresh (parameter.value, juce::dontSendNotification);
}
