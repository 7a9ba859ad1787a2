/*
 * Builds the voice page for each of four instrument models and carries values both ways between
 * its controls and the instrument. The create function picks a page class and a constant Model
 * from the frame's model id, and the Model's flags then steer captions, sending, receiving and
 * painting. Edits arrive in the listener callbacks, which turn a control's position into a control
 * change or an NRPN and pass it to link. Incoming messages arrive in setUiVal, which applies the
 * reverse mapping and updates the controls without notification, so a report does not trigger the
 * sending callbacks.
 */
#include "pages/live/ZelkaDravikVoicePages.h"

#include "app/layout/TovinAppLayoutHelper.h"
#include "editor/colours/AppColourIds.h"
#include "editor/controls/UnreportedValue.h"
#include "editor/layout/ProportionalGrid.h"
#include "editor/layout/ProportionalLayout.h"
#include "frames/ZelkaDravikFrames.h"
#include "frames/device/ZelkaDravikControllers.h"

namespace
{
namespace LiveTables = LivePageTables;
namespace ZelkaDravikCc = ZelkaDravikControllers::Cc;
// The frame hands the 8-voice page its NRPNs as (0xB0, id, value).
constexpr int driftId = 151, widthId = 152, vintageId = 196;

// The pages keep a reference to their Model, so these constants need static storage. Here the
// third knob is "Drift", the menu opens on "Mono", and firmware before 3.0 greys "Vintage" out but
// leaves it visible.
const EightVoiceKeyboardPage::Model zelka8Voice { 24, true, true, "3.0", false, false };
const EightVoiceKeyboardPage::Model dravik8Voice { 25, false, false, "2.0", true, true };

// The modes member is a reference to a static inside a function, built on the first call, so this
// constant does not depend on the initialisation order of other source files. An arpeggiator
// threshold of 1 shows any non-zero value as on, and controller 0 routes the fourth knob through
// an NRPN.
const FiveSKeyboardPage::Model dravik5SVoice {
    26,
    LiveTables::dravik5SVoiceModes(),
    1,
    "Width",
    0,
    // Glide sits above Width, as on the Zelka 5S, so
    // that Width does not cover Glide's caption.
    { { { 0.5, 2.5 }, { 3, 5 }, { 5.5, 8.5 }, { 9, 12 } } },
    { { { 2, 5, 4, 4 }, { 2, 10, 4, 4 }, { 2, 16, 4, 6 }, { 2, 24, 4, 6 } } }
};
// With a threshold of 127, only the full controller value shows the arpeggiator as on; 126 still
// reads as off.
const FiveSKeyboardPage::Model zelka5SVoice {
    27,
    LiveTables::zelka5SVoiceModes(),
    127,
    "Distortion",
    ZelkaDravikCc::distortion,
    { { { 0.5, 2.5 }, { 3, 5 }, { 5.5, 8.5 }, { 9, 12 } } },
    { { { 2, 5, 4, 4 }, { 2, 10, 4, 4 }, { 2, 16, 4, 6 }, { 2, 24, 4, 6 } } }
};
} // namespace

// Only the 8-voice pages take the tree, because their firmware gate works from it; the 5S pages
// have no such gate.
std::unique_ptr<ZelkaDravikKeyboardPage> ZelkaDravikKeyboardPage::create (ZelkaDravikFrame& frame, int deviceIndex,
                                                                          juce::ValueTree tree)
{
    switch (frame.getFrameModel().modelId)
    {
        case 25:
            return std::make_unique<EightVoiceKeyboardPage> (frame, deviceIndex, tree, dravik8Voice);
        case 26:
            return std::make_unique<FiveSKeyboardPage> (frame, deviceIndex, dravik5SVoice);
        case 27:
            return std::make_unique<FiveSKeyboardPage> (frame, deviceIndex, zelka5SVoice);
        // Model 24 lands here together with any id not listed, so an unknown model gets the Zelka
        // 8 page and not a null pointer.
        default:
            return std::make_unique<EightVoiceKeyboardPage> (frame, deviceIndex, tree, zelka8Voice);
    }
}

ZelkaDravikKeyboardPage::ZelkaDravikKeyboardPage (ZelkaDravikFrame& frame, int deviceIndex, juce::ValueTree tree)
    : ZelkaDravikPage (frame, deviceIndex, std::move (tree), "Voice")
    , link (frame, ZelkaDravikFrameTables::Source::voice)
    , layoutHelper (*TovinAppLayoutHelper::getInstance())
{
}

void ZelkaDravikKeyboardPage::sendController (int controller, int value) const
{
    // The message is built on channel 1. A controller value must be 0 to 127, so callers convert
    // signed or indexed values first.
    link.send (juce::MidiMessage::controllerEvent (1, controller, value));
}

void ZelkaDravikKeyboardPage::paintPanel (juce::Graphics& g, bool titleOutline) const
{
    const auto& look = getLookAndFeel();
    // The fill covers the whole component, so it has to come before the outline.
    g.fillAll (AppColourIds::find (look, AppColourIds::boxColourId));
    g.setColour (AppColourIds::find (look, titleOutline ? AppColourIds::frameLineColourId
                                                        : AppColourIds::editorBackgroundColourId));
    g.drawRect (getLocalBounds().toFloat(), 1.0f);
}

void ZelkaDravikKeyboardPage::setUpKnob (ZelkaRotarySlider& knob, const char* caption, int minimum, int maximum)
{
    knob.nameLabel.setText (caption, juce::dontSendNotification);
    // The range is set before the value so that 0 is checked against the final limits. Registering
    // the listener first is harmless because the value is set without notification, so building a
    // page sends nothing.
    knob.setRange (minimum, maximum, 1.0);
    knob.addListener (this);
    knob.setValueAndRefresh (0.0, juce::dontSendNotification);
    addAndMakeVisible (knob);
}

//==============================================================================
EightVoiceKeyboardPage::EightVoiceKeyboardPage (ZelkaDravikFrame& frame, int deviceIndex, juce::ValueTree tree,
                                                const Model& modelToUse)
    : ZelkaDravikKeyboardPage (frame, deviceIndex, tree)
    , model (modelToUse)
{
    addAndMakeVisible (voiceModeSelector);
    voiceModeSelector.setJustificationType (juce::Justification::centred);
    // Ids start at 1 because a ComboBox uses 0 for "nothing selected". The mode index is therefore
    // the id minus 1, and an empty menu reads as -1.
    voiceModeSelector.addItemList (LiveTables::eightVoiceModes().names, 1);
    if (model.startsOnFirstMode)
        voiceModeSelector.setSelectedId (1, juce::dontSendNotification);
    else
        voiceModeSelector.setTextWhenNothingSelected (unreportedValueText); // until the instrument reports its mode
    voiceModeSelector.addListener (this);

    // The same flag is tested again when sending and receiving, so caption, range and message type
    // have to change together in all three places.
    if (model.hasDrift)
        setUpKnob (thirdKnob, "Drift", 0, 127);
    else
        setUpKnob (thirdKnob, "Glide", -63, 64);
    setUpKnob (vintageKnob, "Vintage", 0, 127);

    addAndMakeVisible (widthSlider);
    widthSlider.getNameLabel().setText ("Width", juce::dontSendNotification);
    widthSlider.setRange (0, 127, 1.0);
    widthSlider.addListener (this);
    for (int i = 0; i < 128; ++i)
        widthSlider.setItemText (i, juce::String (i));
    widthSlider.setValueAndText (0, juce::dontSendNotification);

    // The button flips its own state before the click callback runs, which lets buttonClicked read
    // the new state directly.
    arpButton.setClickingTogglesState (true);
    addAndMakeVisible (arpButton);
    arpButton.addListener (this);

    // After the knobs are shown: the version already known when the page is built gates
    // "Vintage" as a later report does.
    firmwareGate =
        std::make_unique<FirmwareGate> (tree, [this] (const juce::String& version) { gateVintage (version); });
}

// The gate's callback captures this page and changes vintageKnob, so the gate is destroyed while
// the knob still exists. The explicit reset keeps that true even if the members are reordered.
EightVoiceKeyboardPage::~EightVoiceKeyboardPage() { firmwareGate.reset(); }

juce::Slider* EightVoiceKeyboardPage::findKnob (const juce::String& caption)
{
    for (auto* slider : { (juce::Slider*) &widthSlider, (juce::Slider*) &thirdKnob, (juce::Slider*) &vintageKnob })
    {
        // The two slider classes expose their captions differently. The cast is valid because
        // everything in the list other than widthSlider is a ZelkaRotarySlider.
        const auto& name = slider == &widthSlider ? widthSlider.getNameLabel().getText()
                                                  : static_cast<ZelkaRotarySlider*> (slider)->nameLabel.getText();
        if (name == caption)
            return slider;
    }
    return nullptr;
}

void EightVoiceKeyboardPage::comboBoxChanged (juce::ComboBox*)
{
    // Runs for a user's pick and for chooseVoiceMode alike. "Unison-2" has id 3, so index 2 gives
    // 2 * 127 / 7 + 1 = 37.28, sent as 37.
    sendController (ZelkaDravikCc::voiceMode,
                    LiveTables::eightVoiceModes().valueOf (voiceModeSelector.getSelectedId() - 1));
}

void EightVoiceKeyboardPage::buttonClicked (juce::Button*)
{
    sendController (ZelkaDravikCc::arp, arpButton.getToggleState() ? 127 : 0);
}

void EightVoiceKeyboardPage::sliderValueChanged (juce::Slider* slider)
{
    const auto value = (int) slider->getValue();

    // Width and Vintage go out as NRPNs on both models. The third knob is reached by elimination:
    // an NRPN when it is Drift, otherwise a control change with the signed glide shifted to 0 to
    // 127.
    if (slider == &widthSlider)
        link.sendNrpn (ZelkaDravikControllers::Nrpn::voice, ZelkaDravikControllers::Nrpn::widthLsb, 0, value);
    else if (slider == &vintageKnob)
        link.sendNrpn (ZelkaDravikControllers::Nrpn::voice, ZelkaDravikControllers::Nrpn::vintageLsb, 0, value);
    else if (model.hasDrift)
        link.sendNrpn (ZelkaDravikControllers::Nrpn::voice, ZelkaDravikControllers::Nrpn::driftLsb, 0, value);
    else
        sendController (ZelkaDravikCc::glide, LiveTables::glideToController (value));
}

void EightVoiceKeyboardPage::setUiVal (const juce::MidiMessage& message, int)
{
    if (!message.isController())
        return;

    const auto value = message.getControllerValue();
    const auto quiet = juce::dontSendNotification;

    // The NRPN ids are all above 127, so they cannot collide with a real control change number in
    // this switch.
    switch (message.getControllerNumber())
    {
        case ZelkaDravikCc::voiceMode:
            // The reverse of comboBoxChanged: 37 / 15.875 truncates to index 2, which is id 3,
            // "Unison-2".
            voiceModeSelector.setSelectedId (LiveTables::eightVoiceModes().indexOf (value) + 1, quiet);
            break;
        case ZelkaDravikCc::arp:
            arpButton.setToggleState (value > 0, quiet);
            break;
        case ZelkaDravikCc::glide:
            // On the Drift model this knob has another meaning, so a glide report is dropped.
            // Otherwise 0 to 127 becomes -63 to 64, with 63 as the centre.
            if (!model.hasDrift)
                thirdKnob.setValueAndRefresh (value - 63, quiet);
            break;
        case driftId:
            if (model.hasDrift)
                thirdKnob.setValueAndRefresh (value, quiet);
            break;
        case widthId:
            widthSlider.setValueAndText (value, quiet);
            break;
        case vintageId:
            vintageKnob.setValueAndRefresh (value, quiet);
            break;
        default:
            break;
    }
}

void EightVoiceKeyboardPage::gateVintage (const juce::String& version)
{
    // The knob changes only inside the callback. A result of 0 or more means the firmware is at
    // least vintageFrom, and a later report can bring the knob back as well as take it away.
    FirmwareGate::compare (version, model.vintageFrom,
                           [this] (int result)
                           {
                               if (model.firmwareHides)
                                   vintageKnob.setVisible (result >= 0);
                               else
                                   vintageKnob.setEnabled (result >= 0);
                           });
}

void EightVoiceKeyboardPage::resized()
{
    // Each layout places all five controls and the small one returns early, so a new control has
    // to be added to both branches.
    if (layoutHelper.isSmallLayout())
    {
        ProportionalLayout layout (36, 16);
        layout.addItem (voiceModeSelector, 1.5, 4, 6, 6);
        layout.addItem (arpButton, 3, 10, 3, 3);
        layout.addItem (widthSlider, 3, 14, 3, 6);
        layout.addItem (thirdKnob, 2.5, 20, 4, 6);
        layout.addItem (vintageKnob, 2.5, 27, 4, 6);
        layout.performLayout (getLocalBounds());
        return;
    }

    ProportionalGrid grid (8, 24);
    auto area = getLocalBounds();
    grid.addComponent (voiceModeSelector, 1, 1, 6, 2, false);
    grid.addComponent (arpButton, 2, 3.75f, 4, 2, false);
    grid.addComponent (widthSlider, 2, 6.5f, 4, 4, false);
    grid.addComponent (thirdKnob, 1, 11, 6, 6, false);
    grid.addComponent (vintageKnob, 1, 18, 6, 6, false);
    grid.performLayout (area);
}

void EightVoiceKeyboardPage::paint (juce::Graphics& g) { paintPanel (g, model.titleOutline); }

//==============================================================================
FiveSKeyboardPage::FiveSKeyboardPage (ZelkaDravikFrame& frame, int deviceIndex, const Model& modelToUse)
    : ZelkaDravikKeyboardPage (frame, deviceIndex, {})
    , model (modelToUse)
    , arpButton (makeZelkaToggleButton ("Arp", "Off", "On"))
{
    addAndMakeVisible (voiceModeSelector);
    voiceModeSelector.getNameLabel().setText ("Voice", juce::dontSendNotification);
    // The slider's value is the mode index itself, with no offset as in the 8-voice menu, so
    // getVoiceMode can return it unchanged.
    voiceModeSelector.setRange (0, model.modes.names.size() - 1, 1.0);
    for (int i = 0; i < model.modes.names.size(); ++i)
        voiceModeSelector.setItemText (i, model.modes.names[i]);
    voiceModeSelector.setValueAndText (0, juce::dontSendNotification);
    voiceModeSelector.addListener (this);

    setUpKnob (glideKnob, "Glide", -63, 64);
    setUpKnob (fourthKnob, model.fourthCaption, 0, 127);

    addAndMakeVisible (*arpButton);
    arpButton->addListener (this);
}

juce::Slider* FiveSKeyboardPage::findKnob (const juce::String& caption)
{
    if (caption == "Glide")
        return &glideKnob;
    // The caption comes from the model, so asking the Zelka 5S page for "Width" gives null.
    return caption == model.fourthCaption ? &fourthKnob : nullptr;
}

void FiveSKeyboardPage::sliderValueChanged (juce::Slider* slider)
{
    const auto value = (int) slider->getValue();

    // For the voice control the value is a list index: on either 5S model, index 3 gives 3 * 25.4
    // + 1 = 77.2, sent as 77. A fourthController of 0 means "no controller", which leaves the NRPN
    // as the last case.
    if (slider == &voiceModeSelector)
        sendController (ZelkaDravikCc::voiceMode, model.modes.valueOf (value));
    else if (slider == &glideKnob)
        sendController (ZelkaDravikCc::glide, LiveTables::glideToController (value));
    else if (model.fourthController != 0)
        sendController (model.fourthController, value);
    else
        link.sendNrpn (ZelkaDravikControllers::Nrpn::voice, ZelkaDravikControllers::Nrpn::widthLsb, 0, value);
}

void FiveSKeyboardPage::buttonClicked (juce::Button*)
{
    sendController (ZelkaDravikCc::arp, arpButton->getToggleState() ? 127 : 0);
}

void FiveSKeyboardPage::setUiVal (const juce::MidiMessage& message, int)
{
    if (!message.isController())
        return;

    const auto controller = message.getControllerNumber();
    const auto value = message.getControllerValue();
    const auto quiet = juce::dontSendNotification;

    // This page receives an NRPN as its separate control changes, so the detector has to see each
    // of them and keeps its state between calls. The fourthController test comes first, so the
    // detector is fed only on the model whose fourth knob is an NRPN.
    juce::MidiRPNMessage nrpn {};
    if (model.fourthController == 0 &&
        nrpnDetector.parseControllerMessage (message.getChannel(), controller, value, nrpn) &&
        PageFrameLink::dataBytesOf (nrpn).parameterLsb == ZelkaDravikControllers::Nrpn::widthLsb)
        fourthKnob.setValueAndRefresh (PageFrameLink::dataBytesOf (nrpn).valueLsb, quiet);

    // These tests run even after the detector has taken the message, since it may equally be an
    // ordinary control change. Voice, glide and arpeggiator values are mapped back by the model's
    // own table and threshold.
    if (controller == ZelkaDravikCc::voiceMode)
        voiceModeSelector.setValueAndText (model.modes.indexOf (value), quiet);
    else if (controller == ZelkaDravikCc::glide)
        glideKnob.setValueAndRefresh (value - 63, quiet);
    else if (controller == ZelkaDravikCc::arp)
        arpButton->setToggleState (value >= model.arpOnFrom, quiet);
    else if (model.fourthController != 0 && controller == model.fourthController)
        fourthKnob.setValueAndRefresh (value, quiet);
}

std::array<juce::Component*, 4> FiveSKeyboardPage::controls()
{
    // This order is a contract: entry i uses rows[i] and smallCells[i] of the Model, so reordering
    // one means reordering all three.
    return { &voiceModeSelector, arpButton.get(), &glideKnob, &fourthKnob };
}

void FiveSKeyboardPage::resized()
{
    const auto all = controls();

    if (layoutHelper.isSmallLayout())
    {
        ProportionalLayout layout (36, 16);
        for (size_t i = 0; i < all.size(); ++i)
        {
            const auto& cell = model.smallCells[i];
            layout.addItem (*all[i], cell.x, cell.y, cell.width, cell.height);
        }
        layout.performLayout (getLocalBounds());
        return;
    }

    // The controls share a centred column of 70% of the width, and rows are counted in twelfths of
    // the height. At 200 by 240 the column runs from 30 to 170, and the Arp row { 3, 5 } from 60
    // to 100.
    const auto left = juce::roundToInt (0.15 * getWidth());
    const auto right = juce::roundToInt (0.85 * getWidth());
    const auto unit = getHeight() / 12.0;
    for (size_t i = 0; i < all.size(); ++i)
    {
        const auto top = juce::roundToInt (model.rows[i].first * unit);
        const auto bottom = juce::roundToInt (model.rows[i].second * unit);
        all[i]->setBounds (left, top, right - left, juce::jmax (0, bottom - top));
    }
}

void FiveSKeyboardPage::paint (juce::Graphics& g) { paintPanel (g, true); }
