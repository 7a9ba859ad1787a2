/*
 * Keeps an on-screen X/Y pad, its lock and its range selector in step with a hardware joystick
 * over MIDI. User changes arrive in the slider and button callbacks, pass through the family hooks
 * where a page has its own controls, and leave through the frame link as controllers, NRPNs or
 * SysEx. Reports enter through setUiVal and are written into the same controls without
 * notification, which keeps them from being sent back. The two axis sliders hold the position that
 * both directions share. The derived pages add a model record, a layout and their extra controls.
 */
#include "pages/modulation/ZelkaDravikJoystickPage.h"

#include "app/layout/TovinAppLayoutHelper.h"
#include "editor/colours/AppColourIds.h"
#include "editor/layout/JoystickSettingsBackground.h"
#include "editor/layout/ProportionalLayout.h"
#include "frames/ZelkaDravikFrames.h"
#include "frames/device/ZelkaDravikControllers.h"
#include "pages/modulation/FiveSJoystickPages.h"

namespace
{
// Selectors are the upper seven bits of the NRPN's 14-bit value; sendSetting and nrpnReceived have
// to agree on them.
constexpr int settingSelector = 0, lockSelector = 1;
constexpr int joystickOn = 127;
constexpr int numRanges = 12;
} // namespace

// The lock button takes its caption from modelToUse because the model member is declared after it
// and is not bound yet. That member is a reference, so the record passed in must outlive the page.
ZelkaDravikJoystickPage::ZelkaDravikJoystickPage (ZelkaDravikFrame& frame, int deviceIndex, const Model& modelToUse,
                                                  ZelkaFamilyLookAndFeel& modelLook)
    : ZelkaDravikPage (frame, deviceIndex, {}, "Joystick")
    , look (modelLook)
    , layoutHelper (*TovinAppLayoutHelper::getInstance())
    , lockButton (modelToUse.lockCaption)
    , link (frame, PageFrameLink::joystickSource)
    , model (modelToUse)
{
    // The axis sliders are the pad's store of its position; the pad draws them.
    for (auto* axis : { &xSlider, &ySlider })
    {
        // Zero is the centre, and the sign tells which of the axis's two controllers a position
        // belongs to.
        axis->setRange (-127.0, 127.0, 1.0);
        axis->addListener (this);
        axis->setValue (0.0, juce::dontSendNotification);
        addChildComponent (*axis);
    }

    lockButton.setButtonText (model.lockCaption);
    lockButton.setClickingTogglesState (true);
    lockButton.addListener (this);
    addAndMakeVisible (lockButton);

    setUpRangeSelector (rangeSelector);
    addAndMakeVisible (rangeSelector);

    addAndMakeVisible (*graph);
    graph->setXSlider (&xSlider);
    graph->setYSlider (&ySlider);
    graph->updatePath();

    addAndMakeVisible (titleLabel);
    styleTitle (titleLabel, model.title);
}

ZelkaDravikJoystickPage::~ZelkaDravikJoystickPage()
{
    // The pad lets go of the sliders before they go.
    graph.reset();
}

// DravikJoystickSection uses this for its panel's selector too. Both copies then share one value
// scale, which familySliderChanged relies on when it copies a raw value across.
void ZelkaDravikJoystickPage::setUpRangeSelector (ZelkaTextSlider& selector)
{
    selector.getNameLabel().setText ("Range", juce::dontSendNotification);
    // Twelve consecutive values, labelled 1 to 12. With a firstRangeValue of 0 the slider runs
    // from 0 to 11 and value 0 reads "1"; with 1 it runs from 1 to 12 and value and label agree.
    selector.setRange (model.firstRangeValue, model.firstRangeValue + numRanges - 1, 1.0);
    for (int range = 1; range <= numRanges; ++range)
        selector.setItemText (model.firstRangeValue + range - 1, juce::String (range));
    selector.addListener (this);
    // The initial value is in the selector's own numbering, not a range byte: 12 on the Zelka 8
    // reads "12", 0 on the Dravik 8 reads "1".
    selector.setValueAndText (model.initialRangeValue, juce::dontSendNotification);
}

//==============================================================================
void ZelkaDravikJoystickPage::sendSetting (int selector, int state) const
{
    link.sendNrpn (ZelkaDravikControllers::Nrpn::voice, ZelkaDravikControllers::Nrpn::joystickLsb, selector, state);
}

// Turns the selector's value into a range byte from 1 to 12: the Dravik 8's 0 gives 0 - 0 + 1 = 1,
// the Zelka 8's 12 gives 12 - 1 + 1 = 12. showRange is the inverse, so the two must change
// together.
void ZelkaDravikJoystickPage::sendRangeOf (const juce::Slider& selector) const
{
    link.send (JoystickSettingsMessages::rangeMessage (model.modelId, juce::roundToInt (selector.getValue()) -
                                                                          model.firstRangeValue + 1));
}

void ZelkaDravikJoystickPage::showRange (ZelkaTextSlider& selector, int rangeByte) const
{
    selector.setValueAndText (rangeByte - 1 + model.firstRangeValue, juce::dontSendNotification);
}

// The link counts channels from 0 and JUCE from 1, hence the + 1.
void ZelkaDravikJoystickPage::sendController (int controller, int value) const
{
    // The joystick plays: with MPE on it goes out on the master channel. Nothing without a device.
    if (const auto channel = link.channelIndex (true))
        link.send (juce::MidiMessage::controllerEvent (*channel + 1, controller, value & 0x7f));
}

void ZelkaDravikJoystickPage::sliderValueChanged (juce::Slider* slider)
{
    // The family hook goes first so that a page can take over even rangeSelector:
    // DravikJoystickSection answers true for it, and the range branch below is then not reached.
    if (familySliderChanged (*slider))
        return;

    if (slider == &xSlider)
        axisMoved (xAxis, xSlider);
    else if (slider == &ySlider)
        axisMoved (yAxis, ySlider);
    else if (slider == &rangeSelector)
        sendRangeOf (rangeSelector);
}

void ZelkaDravikJoystickPage::axisMoved (JoystickAxis& axis, const juce::Slider& slider)
{
    // One move can yield several controller messages, sent in the order the axis returns them.
    // axisReceived updates the same axis object, so sending and following work on one state.
    for (const auto& change : axis.moveTo (juce::roundToInt (slider.getValue())))
        sendController (change.controller, change.value);
}

void ZelkaDravikJoystickPage::buttonClicked (juce::Button* button)
{
    if (button != &lockButton)
        return familyButtonClicked (*button);

    // JUCE flips a toggling button before it calls the listeners, so this is already the new
    // state.
    const auto locked = lockButton.getToggleState();
    graph->setLocked (locked);
    lockSwitched (locked);
    sendSetting (lockSelector, locked ? joystickOn : 0);
}

void ZelkaDravikJoystickPage::clearLock()
{
    // Without notification buttonClicked does not run, so no NRPN goes out.
    lockButton.setToggleState (false, juce::dontSendNotification);
    graph->clearLockQuietly();
}

//==============================================================================
void ZelkaDravikJoystickPage::setUiVal (const juce::MidiMessage& message, int)
{
    if (message.isPitchWheel())
    {
        // Dropping six of the wheel's 14 bits leaves 0 to 255, and the two middle steps 127 and
        // 128 both become 0. Wheel 0 gives -127, 8192 gives 128 - 127 - 1 = 0 and 16383 gives 255
        // - 127 - 1 = 127.
        const auto coarse = message.getPitchWheelValue() >> 6;
        axisReceived (xAxis, xSlider, coarse - 127 - (coarse >= 128 ? 1 : 0));
    }
    else if (message.isController())
    {
        const auto controller = message.getControllerNumber();
        const auto value = message.getControllerValue();
        // Each direction of an axis has its own controller with a value from 0 to 127, so the
        // negative ones are negated: 100 on x.negative puts X at -100.
        if (controller == JoystickAxis::y.positive)
            axisReceived (yAxis, ySlider, value);
        else if (controller == JoystickAxis::x.positive)
            axisReceived (xAxis, xSlider, value);
        else if (controller == JoystickAxis::x.negative)
            axisReceived (xAxis, xSlider, -value);
        else if (controller == JoystickAxis::y.negative)
            axisReceived (yAxis, ySlider, -value);
        else
            controllerReceived (controller, value);

        juce::MidiRPNMessage parameter;
        // An NRPN is spread over several controller messages, so the detector is fed each of them,
        // including those handled above, and returns true once a value is complete.
        if (nrpnDetector.parseControllerMessage (message.getChannel(), controller, value, parameter))
            nrpnReceived (parameter);
    }
    else if (message.isSysEx())
    {
        // A message may carry a range, a Z locking state, both or neither, so the two are tested
        // independently.
        const auto report = JoystickSettingsMessages::read (message);
        if (report.range)
            rangeReceived (*report.range);
        if (report.zLocking)
            zLockingReceived (*report.zLocking, report.type == JoystickSettingsMessages::settingsDumpType);
    }
}

// The quiet setValue also means that no callback refreshes the pad, so it is done by hand here.
// The axis follows the slider's value and not the raw one, because the slider has limited it to
// -127..127.
void ZelkaDravikJoystickPage::axisReceived (JoystickAxis& axis, juce::Slider& slider, int value)
{
    slider.setValue (value, juce::dontSendNotification);
    axis.follow (juce::roundToInt (slider.getValue()));
    graph->updatePath();
    graph->repaint();
}

void ZelkaDravikJoystickPage::nrpnReceived (const juce::MidiRPNMessage& message)
{
    // Without its data LSB an NRPN 36/1 carries no selector.
    if (!message.isNRPN || !message.is14BitValue)
        return;

    // For example, 192 is 1 * 128 + 64: selector 1, the lock, with state 64.
    const auto selector = message.value >> 7, state = message.value & 0x7f;
    if (selector == settingSelector)
        settingReceived (state);
    else if (selector == lockSelector)
    {
        // With a threshold of 64, state 64 locks and 63 unlocks, although buttonClicked sends just
        // 127 or 0.
        const auto locked = state >= model.lockThreshold;
        lockButton.setToggleState (locked, juce::dontSendNotification);
        graph->setLocked (locked);
    }
}

//==============================================================================
void ZelkaDravikJoystickPage::decorateSmallTitle()
{
    const auto border = juce::roundToInt (8.0f * layoutHelper.getEdgeWidth());
    titleLabel.setColour (juce::Label::outlineColourId,
                          AppColourIds::find (getLookAndFeel(), AppColourIds::frameLineColourId));
    // JUCE takes the border as top, left, bottom, right, so only the sides are inset.
    titleLabel.setBorderSize ({ 0, border, 0, border });
    titleLabel.setFont (juce::Font (smallTextHeight (titleLabel, 0.25f)));
}

void ZelkaDravikJoystickPage::layOutSmallCells (juce::Component& third)
{
    // The grid has 36 rows and 16 columns, while each item gives column, row, width and height.
    // The bottom controls end at row 35 and column 15.
    ProportionalLayout layout (36, 16);
    layout.addItem (titleLabel, 0, 0, 14, 4);
    layout.addItem (*graph, 2, 6, 12, 24);
    layout.addItem (lockButton, 1, 32, 4, 2);
    layout.addItem (rangeSelector, 6, 31, 4, 4);
    layout.addItem (third, 11, 32, 4, 2);
    layout.performLayout (getLocalBounds());
    decorateSmallTitle();
}

void ZelkaDravikJoystickPage::paint (juce::Graphics& g)
{
    const auto& pageLook = getLookAndFeel();
    g.fillAll (AppColourIds::find (pageLook, AppColourIds::boxColourId));
    g.setColour (AppColourIds::find (pageLook, model.outlineColourId));
    g.drawRect (getLocalBounds(), 1);
}

//==============================================================================
XYJoystickPage::XYJoystickPage (ZelkaDravikFrame& frame, int deviceIndex, const Model& modelToUse,
                                ZelkaFamilyLookAndFeel& modelLook)
    : ZelkaDravikJoystickPage (frame, deviceIndex, modelToUse, modelLook)
{
    pitchBendButton.setButtonText ("PitchB");
    pitchBendButton.setClickingTogglesState (true);
    pitchBendButton.addListener (this);
    addAndMakeVisible (pitchBendButton);
}

// A state in the upper half of 0 to 127 counts as on.
void XYJoystickPage::settingReceived (int state)
{
    pitchBendButton.setToggleState (state >= 64, juce::dontSendNotification);
}

void XYJoystickPage::familyButtonClicked (juce::Button& button)
{
    if (&button == &pitchBendButton)
        sendSetting (settingSelector, button.getToggleState() ? joystickOn : 0);
}

//==============================================================================
namespace
{
// These records live at namespace scope because the page keeps a reference to its model.
const ZelkaDravikJoystickPage::Model zelka8Joystick {
    0x18, 1, 12, 64, "XYLock", "XY", AppColourIds::editorBackgroundColourId
};
const ZelkaDravikJoystickPage::Model dravik8Joystick {
    0x19, 0, 0, 64, "XYLock", "XY", AppColourIds::frameLineColourId
};
} // namespace

ZelkaJoystickSection::ZelkaJoystickSection (ZelkaDravikFrame& frame, int deviceIndex)
    : XYJoystickPage (frame, deviceIndex, zelka8Joystick, TovinAppLayoutHelper::getInstance()->zelkaLookAndFeel)
{
}

void ZelkaJoystickSection::resized()
{
    if (layoutHelper.isSmallLayout())
        return layOutSmallCells (pitchBendButton);

    // A tenth of the height per row: the title on top, the square pad centred in the left three
    // quarters, the buttons and the range down the right.
    const auto width = (float) getWidth(), height = (float) getHeight(), row = height / 10.0f;
    const auto titleX = juce::roundToInt (2.0f * layoutHelper.getEdgeWidth());
    titleLabel.setBounds (titleX, 0, getWidth() - titleX, juce::roundToInt (row));
    titleLabel.setJustificationType (juce::Justification::centredLeft);
    // decorateSmallTitle gives the label an outline colour; it is cleared here for a page that
    // returns from the small layout.
    titleLabel.setColour (juce::Label::outlineColourId, juce::Colours::transparentBlack);
    const auto border = juce::roundToInt (8.0f * layoutHelper.getEdgeWidth());
    titleLabel.setBorderSize ({ 0, border, 0, border });
    titleLabel.setFont (juce::Font (smallTextHeight (titleLabel, 0.5f)));

    // At 800 by 400 a row is 40, padArea is 600 and side is 320, so the pad sits at x (600 - 320)
    // / 2 = 140 and y (400 - 320) / 2 = 40.
    const auto padArea = juce::roundToInt (0.75f * width);
    const auto side = juce::roundToInt (8.0f * row);
    graph->setBounds ((padArea - side) / 2, (getHeight() - side) / 2, side, side);

    const auto right = juce::roundToInt (0.9375f * width);
    // Both edges are rounded from their own multiple of the row, so ranges that share an edge meet
    // without a gap. With a row of 40, rows 7 to 9 cover 280 to 360.
    const auto rows = [row] (float from, float to)
    { return juce::Range<int> (juce::roundToInt (from * row), juce::roundToInt (to * row)); };
    const auto place = [&] (juce::Component& component, juce::Range<int> ys)
    { component.setBounds (padArea, ys.getStart(), right - padArea, ys.getLength()); };
    place (lockButton, rows (1.0f, 2.0f));
    place (pitchBendButton, rows (5.0f, 6.0f));
    place (rangeSelector, rows (7.0f, 9.0f));
}

//==============================================================================
DravikJoystickSettingsSection::DravikJoystickSettingsSection()
{
    // The panel just holds and places its controls; DravikJoystickSection owns it, sets them up
    // and listens to them.
    addAndMakeVisible (pitchBendButton);
    addAndMakeVisible (rangeSelector);
}

void DravikJoystickSettingsSection::resized()
{
    ProportionalLayout layout (8, 8);
    layout.addItem (pitchBendButton, 1, 1, 6, 2);
    layout.addItem (rangeSelector, 1, 3, 6, 4);
    layout.performLayout (getLocalBounds());
}

void DravikJoystickSettingsSection::paint (juce::Graphics& g) { paintJoystickSettingsBackground (g, *this); }

DravikJoystickSection::DravikJoystickSection (ZelkaDravikFrame& frame, int deviceIndex)
    : XYJoystickPage (frame, deviceIndex, dravik8Joystick, TovinAppLayoutHelper::getInstance()->dravikLookAndFeel)
{
    titleLabel.setJustificationType (juce::Justification::centred);

    auto& panelPitchBend = settingsPanel.getPitchBendButton();
    panelPitchBend.setClickingTogglesState (true);
    panelPitchBend.addListener (this);
    setUpRangeSelector (settingsPanel.getRangeSelector());
}

DravikJoystickSection::~DravikJoystickSection()
{
    // The panel is a member and is destroyed after this body, so the page stops listening first
    // and cannot be called while it is being taken apart.
    settingsPanel.getPitchBendButton().removeListener (this);
    settingsPanel.getRangeSelector().removeListener (this);
}

void DravikJoystickSection::settingReceived (int state)
{
    XYJoystickPage::settingReceived (state);
    settingsPanel.getPitchBendButton().setToggleState (state >= 64, juce::dontSendNotification);
}

// Replaces the base version and writes both selectors quietly, so neither triggers
// familySliderChanged.
void DravikJoystickSection::rangeReceived (int rangeByte)
{
    showRange (rangeSelector, rangeByte);
    showRange (settingsPanel.getRangeSelector(), rangeByte);
}

bool DravikJoystickSection::familySliderChanged (juce::Slider& slider)
{
    // The page's range and the panel's are one setting: either sends, and the other follows.
    auto& panelRange = settingsPanel.getRangeSelector();
    if (&slider != &rangeSelector && &slider != &panelRange)
        return false;

    auto& other = &slider == &rangeSelector ? panelRange : rangeSelector;
    other.setValueAndText (slider.getValue(), juce::dontSendNotification);
    sendRangeOf (slider);
    // Answering false for the page's selector would let sliderValueChanged send the same range a
    // second time.
    return true;
}

void DravikJoystickSection::familyButtonClicked (juce::Button& button)
{
    auto& panelPitchBend = settingsPanel.getPitchBendButton();
    if (&button != &pitchBendButton && &button != &panelPitchBend)
        return;

    auto& other = &button == &pitchBendButton ? panelPitchBend : pitchBendButton;
    // With a notification the other button would call back here and the setting would go out
    // twice.
    other.setToggleState (button.getToggleState(), juce::dontSendNotification);
    sendSetting (settingSelector, button.getToggleState() ? joystickOn : 0);
}

void DravikJoystickSection::resized()
{
    if (layoutHelper.isSmallLayout())
        return layOutSmallCells (pitchBendButton);

    titleLabel.setFont (look.font);
    ProportionalLayout layout (10, 32);
    layout.addItem (titleLabel, 0, 0, 5, 1);
    layout.addItem (*graph, 4, 1, 24, 6);
    layout.addItem (lockButton, 4, 8, 24, 1);
    layout.performLayout (getLocalBounds());

    // Its pitch-bend switch and range live on the settings panel in this layout.
    pitchBendButton.setBounds ({});
    // Empty bounds take both controls off the page without touching their visible flag;
    // layOutSmallCells gives them room again.
    rangeSelector.setBounds ({});
}

// The template arguments are positional, with Zelka first for the 8 models but Dravik first for
// the 5S models. All four classes share this base, so keep that order when editing.
std::unique_ptr<ZelkaDravikJoystickPage> ZelkaDravikJoystickPage::create (ZelkaDravikFrame& frame, int deviceIndex)
{
    return createTwinPage<ZelkaDravikJoystickPage, ZelkaJoystickSection, DravikJoystickSection, Dravik5SJoystickSection,
                          Zelka5SJoystickSection> (frame.getFrameModel().modelId, frame, deviceIndex);
}
