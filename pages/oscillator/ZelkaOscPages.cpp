/*
 * Builds the oscillator page for two variants, told apart by variant.fiveS, and ties its sliders
 * to controllers through one table of rows. A row joins a slider and a number with a function that
 * gives the value to send and one that shows a received value, so sliderValueChanged and setUiVal
 * work from the same table; the % and Free buttons are handled beside it. Bank texts and wave
 * pictures depend on the range in banks, which the firmware version can change. Controls are built
 * first, then the rows, then the firmware gate whose callback uses them.
 */
#include "pages/oscillator/ZelkaOscPages.h"

#include "app/layout/TovinAppLayoutHelper.h"
#include "core/shared/QVT_Constant_Tables.h"
#include "frames/ZelkaDravikFrames.h"
#include "frames/device/ZelkaDravikControllers.h"

using namespace OscillatorTables;

namespace
{

void setItemTexts (ZelkaTextSlider& slider, const juce::StringArray& texts)
{
    for (int i = 0; i < texts.size(); ++i)
        slider.setItemText (i, texts[i]);
}

} // namespace

using OscillatorRowKinds::valueOf;

ZelkaWaveOscPage::ZelkaWaveOscPage (ZelkaDravikFrame& frame, int deviceIndex, juce::ValueTree tree, const Variant& v,
                                    ZelkaFamilyLookAndFeel& look)
    : ZelkaDravikOscPage (frame, deviceIndex, std::move (tree))
    , variant (v)
    , link (frame, v.route, v.source, look)
{
    setOpaque (true);
    buildControls();
    buildRows();

    // Only this variant has a Free button, which applyFirmware uses without a null check, so the
    // 5S must not get a gate.
    if (!variant.fiveS)
        firmwareGate = std::make_unique<FirmwareGate> (getDeviceTree(), [this] (const juce::String& version)
                                                       { applyFirmware (version); });
}

ZelkaWaveOscPage::~ZelkaWaveOscPage()
{
    // The gate goes first so that its callback, which captures this page, can't run while the rest
    // is taken apart.
    firmwareGate.reset();
    for (const auto& row : rows)
        row.slider->removeListener (this);
}

void ZelkaWaveOscPage::buildControls()
{
    auto& c = controls;
    const auto name = [] (auto& slider, const char* caption)
    { slider.nameLabel.setText (caption, juce::dontSendNotification); };
    const auto knob = [] (ZelkaRotarySlider& slider, double low, double high, double interval)
    {
        slider.setRange (low, high, interval);
        slider.setValueAndRefresh (0.0, juce::dontSendNotification);
    };

    name (c.mix, "Mix");
    knob (c.mix, -63.0, variant.fiveS ? 63.0 : 64.0, 1.0);
    c.bank1.getNameLabel().setText ("Bank1", juce::dontSendNotification);
    c.bank2.getNameLabel().setText ("Bank2", juce::dontSendNotification);
    // Must come before anything that reads banks. The current range is the default; a device with
    // firmware below 2.6 gets the older one through applyFirmware.
    setBanks (currentBanks);

    for (auto* wavMod : { &c.wavMod1, &c.wavMod2 })
    {
        wavMod->getNameLabel().setText (wavMod == &c.wavMod1 ? "WavMod1" : "WavMod2", juce::dontSendNotification);
        setItemTexts (*wavMod, QVT_Tables::waveShapingModeNames());
        wavMod->setRange (0.0, 32.0, 1.0);
        wavMod->setValueAndText (0.0, juce::dontSendNotification);
    }

    for (auto* wave : { &c.wave1, &c.wave2 })
    {
        name (*wave, wave == &c.wave1 ? "Wave1" : "Wave2");
        wave->setRange (0.0, 127.0, 1.0);
        wave->setValueAndShape (0.0, juce::dontSendNotification);
    }

    // The fine knobs turn freely; what they send, and then show, is the instrument's step.
    name (c.fine1, "Fine1");
    name (c.fine2, "Fine2");
    for (auto* fine : { &c.fine1, &c.fine2 })
        knob (*fine, variant.fiveS ? -49.0 : -100.0, variant.fiveS ? 50.0 : 100.0, 0.0);

    name (c.tune1, "Tune1");
    name (c.tune2, "Tune2");
    for (auto* tune : { &c.tune1, &c.tune2 })
    {
        tune->setRange (0.0, tuneSteps - 1, 1.0);
        tune->setValueAndText (tuneCentre, juce::dontSendNotification);
    }

    name (c.oscMod, "OscMod");
    knob (c.oscMod, 0.0, 127.0, 1.0);

    name (c.spread, "Spread");
    for (int value = 0; value < 128; ++value)
        c.spread.setTextForValue (value, spreadText (value));
    c.spread.setRange (0.0, 127.0, 1.0);
    c.spread.setValueAndText (0.0, juce::dontSendNotification);

    name (c.glide, variant.fiveS ? "Drift" : "Glide");
    if (variant.fiveS)
        knob (c.glide, 0.0, 127.0, 1.0);
    else
        knob (c.glide, -63.0, 64.0, 1.0);

    c.mode.getNameLabel().setText ("Mode", juce::dontSendNotification);
    setItemTexts (c.mode, zelkaModeNames());
    c.mode.setRange (0.0, 7.0, 1.0);
    c.mode.setValueAndText (0.0, juce::dontSendNotification);

    // The % button exists on both variants, as a text button or an LED, while freeMode stays null
    // on the 5S; code that touches it has to allow for that.
    if (variant.fiveS)
    {
        c.percent = std::make_unique<juce::TextButton> ("%");
        c.percent->setButtonText ("%");
    }
    else
    {
        auto led = std::make_unique<ZelkaLedButton> ("%");
        led->setCaptionMode (ZelkaLedButton::captionBelow);
        c.percent = std::move (led);
        c.freeMode = std::make_unique<ZelkaLedButton> ("Free");
        c.freeMode->setCaptionMode (ZelkaLedButton::captionBelow);
    }

    for (juce::Component* child : std::initializer_list<juce::Component*> {
             &c.mix, &c.bank1, &c.wavMod1, &c.bank2, &c.wavMod2, &c.wave1, &c.wave2, &c.fine1, &c.tune1, &c.fine2,
             &c.tune2, &c.oscMod, &c.spread, &c.glide, &c.mode, &c.title, c.percent.get(), c.freeMode.get() })
        if (child != nullptr)
            addAndMakeVisible (child);

    for (auto* button : { c.percent.get(), static_cast<juce::Button*> (c.freeMode.get()) })
        if (button != nullptr)
        {
            button->setClickingTogglesState (true);
            button->addListener (this);
        }
}

// The functions in the rows hold references to the sliders and to this page, so the table must not
// outlive them. A slider that is to send needs a row, as the listeners are attached from the
// table.
void ZelkaWaveOscPage::buildRows()
{
    namespace Kind = OscillatorRowKinds;
    auto& c = controls;
    const auto waveRow = [] (ZelkaWaveformSlider& wave, int controller) -> OscillatorRow
    {
        return { &wave, controller, [&wave] { return valueOf (wave); },
                 [&wave] (int value) { wave.setValueAndShape (value, juce::dontSendNotification); } };
    };
    const auto wavModRow = [] (ZelkaTextSlider& wavMod, ZelkaWaveformSlider& wave, int controller) -> OscillatorRow
    {
        return { &wavMod, controller,
                 [&wavMod, &wave]
                 {
                     // The reading function has an effect of its own: it gives the picture the new
                     // modification, so an edit reshapes the wave as it is sent.
                     wave.setWaveMod (valueOf (wavMod));
                     return valueOf (wavMod);
                 },
                 [&wavMod, &wave] (int value)
                 {
                     wavMod.setValueAndText (value, juce::dontSendNotification);
                     wave.setWaveMod (value);
                 } };
    };

    rows = {
        Kind::knob (c.mix, 18, 63),
        Kind::knob (c.oscMod, 19),
        Kind::tune (c.tune1, 14),
        Kind::tune (c.tune2, 30),
        Kind::fine (c.fine1, 15, variant.fiveS),
        Kind::fine (c.fine2, 31, variant.fiveS),
        waveRow (c.wave1, 16),
        waveRow (c.wave2, 17),
        { &c.bank1, 62,
          [this]
          {
              showBank (1);
              return valueOf (controls.bank1);
          },
          [this] (int value)
          {
              controls.bank1.setValueAndText (value, juce::dontSendNotification);
              showBank (1);
          } },
        { &c.bank2, 63,
          [this]
          {
              showBank (2);
              // The range in use translates between bank 2's position and its controller value,
              // here and in the function below; bank 1 sends its position as it is.
              return banks->bank2ToController (valueOf (controls.bank2));
          },
          [this] (int value)
          {
              controls.bank2.setValueAndText (banks->bank2FromController (value), juce::dontSendNotification);
              showBank (2);
          } },
        { &c.mode, 21, [this] { return modeToController (valueOf (controls.mode)); },
          [this] (int value)
          { controls.mode.setValueAndText (modeFromController (value), juce::dontSendNotification); } },
        Kind::knob (c.glide, variant.fiveS ? ZelkaDravikControllers::PageParameter::drift : 5, variant.fiveS ? 0 : 63),
        { &c.spread, 20, [this] { return valueOf (controls.spread); },
          [this] (int value) { controls.spread.setValueAndText (value, juce::dontSendNotification); } },
        wavModRow (c.wavMod1, c.wave1, 3),
        wavModRow (c.wavMod2, c.wave2, 13),
    };

    for (const auto& row : rows)
        row.slider->addListener (this);
}

// Keeps the address of the range, so the range must outlive the page. It is stored first because
// showBank, called at the end, looks up the picture through it.
void ZelkaWaveOscPage::setBanks (const BankRange& range)
{
    banks = &range;
    const auto& names = QVT_Tables::oscillatorWaveNames();
    auto& c = controls;

    // lastBank1 and lastBank2 are positions, not counts, hence the <= in both loops: a last
    // position of 5 gives six texts.
    for (int position = 0; position <= range.lastBank1(); ++position)
        c.bank1.setItemText (position, names[position]);
    for (int position = 0; position <= range.lastBank2(); ++position)
        c.bank2.setItemText (position, names[range.nameIndexOfBank2 (position)]);

    // The range holds the values; the texts of the values left show again.
    c.bank1.setRange (0.0, range.lastBank1(), 1.0);
    c.bank2.setRange (0.0, range.lastBank2(), 1.0);
    c.bank1.setValueAndText (c.bank1.getValue(), juce::dontSendNotification);
    c.bank2.setValueAndText (c.bank2.getValue(), juce::dontSendNotification);
    showBank (1);
    showBank (2);
}

// Reads the bank from its slider, so callers set the slider first. The current range turns that
// position into a wave number and a display mode; WavMod2 can be used in mode 0 alone, while
// WavMod1 isn't touched.
void ZelkaWaveOscPage::showBank (int oscillator)
{
    auto& bank = oscillator == 1 ? controls.bank1 : controls.bank2;
    auto& wave = oscillator == 1 ? controls.wave1 : controls.wave2;
    const auto display = banks->displayOf (valueOf (bank));
    wave.setWaveform (display.waveNumber, display.mode);

    // A further source has no wavetable to modify.
    if (oscillator == 2)
        controls.wavMod2.setEnabled (display.mode == 0);
}

// Adapts the page to the instrument's version: 2.5 hides both buttons and selects the older banks,
// 2.8 shows % with the current banks but not Free, and 3.0 shows both.
void ZelkaWaveOscPage::applyFirmware (const juce::String& version)
{
    FirmwareGate::compare (version, "2.6",
                           [this] (int result)
                           {
                               controls.percent->setVisible (result >= 0);
                               setBanks (result < 0 ? olderBanks : currentBanks);
                           });
    FirmwareGate::compare (version, "3.0", [this] (int result) { controls.freeMode->setVisible (result >= 0); });
    // The line from % to Tune2 is drawn by paint only while % is visible, so a change of
    // visibility needs a redraw of the page itself.
    repaint();
}

void ZelkaWaveOscPage::sliderValueChanged (juce::Slider* slider)
{
    // The row is found by its slider and its reading function gives the value; the two functions
    // passed in are the two ways out, as a controller or as a page parameter.
    OscillatorRowKinds::sendRowOf (
        rows, slider, [this] (int controller, int value) { link.sendController (controller, value); },
        [this] (int parameter, int value) { link.sendPageParameter (parameter, value); });
}

// A button other than % counts as Free, so a third one would need a case of its own. The state
// read is the new one, as both buttons toggle before the call.
void ZelkaWaveOscPage::buttonClicked (juce::Button* button)
{
    const auto state = button->getToggleState() ? 1 : 0;
    link.sendPageParameter (button == controls.percent.get() ? ZelkaDravikControllers::PageParameter::percent
                                                             : ZelkaDravikControllers::PageParameter::free,
                            state);
}

void ZelkaWaveOscPage::setUiVal (const juce::MidiMessage& message, int)
{
    if (!message.isController())
        return;

    const auto controller = message.getRawData()[1];
    const auto value = message.getRawData()[2];

    // These two have no row and are handled first. On the 5S, where freeMode is null, a message
    // with Free's number goes on to the rows.
    if (controller == ZelkaDravikControllers::PageParameter::percent)
        controls.percent->setToggleState (value != 0, juce::dontSendNotification);
    else if (controller == ZelkaDravikControllers::PageParameter::free && controls.freeMode != nullptr)
        controls.freeMode->setToggleState (value != 0, juce::dontSendNotification);
    else
        OscillatorRowKinds::showOnRows (rows, controller, value);
}

//==============================================================================
ZelkaOscSection::ZelkaOscSection (ZelkaDravikFrame& frame, int deviceIndex, juce::ValueTree tree)
    : ZelkaWaveOscPage (frame, deviceIndex, std::move (tree), { SoundPageLink::Route::device, 0, false },
                        TovinAppLayoutHelper::getInstance()->zelkaLookAndFeel)
{
}

// Passes an empty device tree, which will do here: ZelkaWaveOscPage asks for the tree when it
// makes the firmware gate, and the 5S variant makes none.
Zelka5SOscSection::Zelka5SOscSection (ZelkaDravikFrame& frame, int deviceIndex)
    : ZelkaWaveOscPage (frame, deviceIndex, {},
                        { SoundPageLink::Route::frame, ZelkaDravikFrameTables::Source::osc, true },
                        TovinAppLayoutHelper::getInstance()->zelkaLookAndFeel)
{
}
