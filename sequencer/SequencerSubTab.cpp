/*
 * Connects the instrument with the settings panel, the lane bar and the lanes. Incoming blocks,
 * controllers and NRPNs are decoded and set on these children, whose resulting callbacks carry
 * send = false; the user's changes come back through the listener methods, which build a message
 * and queue it. Lane 0 is the note lane and lane k + 1 is animation lane k, in both lane lists as
 * in the bar. The view mode and the layout class together decide what is visible and where it
 * lies.
 */
#include "sequencer/SequencerSubTab.h"

#include "sequencer/SequencerColours.h"
#include "sequencer/device/SequenceMessages.h"
#include "sequencer/device/SequenceSettings.h"

using namespace SequenceMessages;

namespace
{
constexpr int subTabSmallWindow = 8, subTabLargeWindow = 16;
constexpr int realtimeLengthValue = 32, stepSeqStepLength = 2;
constexpr int pressedValue = 127;
constexpr int clearNoteLane = 0x10;
} // namespace

SequencerSubTab::SequencerSubTab (SequencerInterface* interfaceToUse, int model, int slotsPerStep)
    : modelId (model)
    , sequencerInterface (interfaceToUse)
    , laneWord (SequenceSettings::LaneWord::initial)
{
    if (sequencerInterface != nullptr)
        sequencerInterface->setInputListener (this);

    controlPanel = std::make_unique<SequencerControlPanel> (modelId);
    controlPanel->setListener (this);
    addAndMakeVisible (*controlPanel);

    // The bar starts without a lane control because the lanes are made after it; Anim1's control
    // is handed over below.
    selectionBar = std::make_unique<SequencerSelectionBar> (nullptr);
    selectionBar->setListener (this);
    addAndMakeVisible (*selectionBar);

    const auto addLane = [this] (SequencerComponent* lane)
    {
        lane->setListener (this);
        addChildComponent (lane);
        lanes.add (lane);
        laneComponents.add (lane);
    };

    // The order fixes the indices: the note lane must come first, since code below reaches
    // animation lane k as lanes[k + 1] and matches positions to the lane box's ids.
    addLane (new StepSequencerComponent (slotsPerStep));
    for (int lane = 0; lane < SequenceSettings::numAnimationLanes; ++lane)
        addLane (new AnimationLaneComponent (modelId, lane));

    // Anim1 matches the bar's own first choice, so the page is right before the bar's asynchronous
    // notice arrives.
    lanes[1]->setVisible (true);
    selectionBar->setLaneControl (lanes[1]->getControlComponent());
    // The lane buttons start as the word says: the note lane on, the animation lanes off.
    selectionBar->showLaneWord (laneWord);

    // Registering tells the tab the current layout class at once.
    TovinAppLayoutHelper::getInstance()->addListener (this);
}

SequencerSubTab::~SequencerSubTab()
{
    if (sequencerInterface != nullptr && sequencerInterface->getInputListener() == this)
        sequencerInterface->setInputListener (nullptr);
}

// What the instrument sends ----------------------------------------------------------------------

void SequencerSubTab::noteBlockReceived (const juce::Array<juce::uint8>& noteBlock)
{
    for (auto* lane : lanes)
        lane->setNoteBlock (noteBlock);
}

void SequencerSubTab::settingsBlockReceived (const juce::Array<juce::uint8>& settingsBlock)
{
    const auto sequence = SequenceSettings::readSettingsBlock (settingsBlock);

    // The mode has to come first: setMode() leads to modeChanged(), which puts starting values on
    // the sliders (length 32, or steps 0 and step length 2). Set any later, it would overwrite the
    // values read from the block.
    controlPanel->setMode (sequence.mode);
    controlPanel->setLength (sequence.length);
    // One stored length serves both modes, as Length in Realtime and as Step Length in Step Seq,
    // so both sliders get it.
    controlPanel->setStepLength (sequence.length);
    controlPanel->setSteps (sequence.steps);
    controlPanel->setOverdubMode (sequence.overdubMode);
    controlPanel->setPlaybackMode (sequence.playbackMode);
    laneWord = sequence.laneWord;

    // No reporting lane means the change came from the instrument, and -1 asks for the lane's
    // present parameter as the previous one. That is read before the lanes are given the block
    // below.
    for (int lane = 0; lane < SequenceSettings::numAnimationLanes; ++lane)
        laneParameterChanged (nullptr, lane, sequence.lanes[(size_t) lane].parameterId, -1);

    for (auto* lane : lanes)
        lane->setSettingsBlock (settingsBlock);

    selectionBar->showLaneWord (laneWord);
}

void SequencerSubTab::midiMessageReceived (const juce::MidiMessage& message)
{
    if (isStepEdit (message))
    {
        // Only a step the grid took lengthens the sequence: an edit it ignores (a step from 64 to
        // 126, a slot the model lacks) or one that clears every step leaves the length alone.
        std::optional<int> changedStep;
        for (auto* lane : lanes)
            if (const auto step = lane->handleStepEdit (message))
                changedStep = step;

        // Steps count from 0, so an edit at step 11 needs 12 steps: a count of 8 grows to 12,
        // while an edit at step 5 leaves it at 8.
        if (changedStep && controlPanel->getSteps() < *changedStep + 1)
            controlPanel->setSteps (*changedStep + 1);
        // A step edit ends here even when no lane took it, so it is never read as one of the
        // controllers below.
        return;
    }

    // Quantise is accepted in two forms, this one and the plain controller further down.
    if (const auto quantise = quantiseOf (message))
    {
        controlPanel->setQuantise (*quantise);
        return;
    }

    if (!message.isController())
        return;

    const auto value = message.getControllerValue();
    const auto controller = (Controller) message.getControllerNumber();

    if (controller == Controller::length)
    {
        controlPanel->setLength (value);
        controlPanel->setStepLength (value);
    }
    else if (controller == Controller::quantise)
    {
        controlPanel->setQuantise (value);
    }
    else if (controller == Controller::laneWord)
    {
        // Kept as well as shown, because laneToggled() changes one bit of it and sends the whole
        // word.
        laneWord = SequenceSettings::LaneWord::fromController (value);
        selectionBar->showLaneWord (laneWord);
    }
}

void SequencerSubTab::nrpnReceived (const juce::MidiRPNMessage& nrpn)
{
    // Both numbers carry 14 bits as two 7-bit halves: 300 splits into 2 and 44.
    const auto parameterMsb = nrpn.parameterNumber >> 7;
    const auto parameterLsb = nrpn.parameterNumber & 0x7F;

    // For a sequence setting the value's upper half names the setting and the lower half carries
    // its value. Animation NRPNs pass the value on whole, as a lane's parameter id uses all of it.
    if (parameterMsb == Nrpn::sequence && parameterLsb == Nrpn::settingLsb)
        handleSequenceNrpn (nrpn.value >> 7, nrpn.value & 0x7F);
    else if (parameterMsb == Nrpn::animation)
        handleAnimationNrpn (parameterLsb, nrpn.value);
}

void SequencerSubTab::handleSequenceNrpn (int valueMsb, int valueLsb)
{
    switch ((Setting) valueMsb)
    {
        case Setting::playbackMode:
            controlPanel->setPlaybackMode (valueLsb);
            break;
        case Setting::overdubMode:
            controlPanel->setOverdubMode (valueLsb);
            break;
        case Setting::steps:
            controlPanel->setSteps (valueLsb);
            break;
        case Setting::mode:
            controlPanel->setMode (valueLsb);
            break;
        default:
            break;
    }
}

// The parameter's low half selects one of three uses: a step value of the lane it names, the
// parameter of a lane counted from an offset, or one value for all steps, with the lane in the
// value's upper half. The range checks also reject negative results of the subtraction, so no lane
// index leaves the list.
void SequencerSubTab::handleAnimationNrpn (int parameterLsb, int value)
{
    const auto valueMsb = value >> 7;
    const auto valueLsb = value & 0x7F;
    constexpr auto numAnimationLanes = SequenceSettings::numAnimationLanes;

    // Example: value 740 on parameter 0 is 5 * 128 + 100, so the first animation lane gets 5 and
    // 100.
    if (juce::isPositiveAndBelow (parameterLsb, numAnimationLanes))
        lanes[parameterLsb + 1]->setStepValue (valueMsb, valueLsb);
    else if (juce::isPositiveAndBelow (parameterLsb - Nrpn::parameterLsbOffset, numAnimationLanes))
        laneParameterChanged (nullptr, parameterLsb - Nrpn::parameterLsbOffset, value, -1);
    else if (parameterLsb == Nrpn::allStepsLsb && juce::isPositiveAndBelow (valueMsb, numAnimationLanes))
        lanes[valueMsb + 1]->setAllStepValues (valueLsb);
}

// Switches between the settings and the lanes. A mode other than these two is stored but leaves
// the visibility as it is.
void SequencerSubTab::setViewMode (int mode)
{
    viewMode = mode;

    if (mode == settingsView)
    {
        controlPanel->setVisible (true);
        selectionBar->setVisible (false);
        for (auto* lane : laneComponents)
            lane->setVisible (false);
    }
    else if (mode == lanesView)
    {
        // Lanes must be shown or hidden before resized() below, which lays out only the first
        // visible one.
        showChosenLane();
        controlPanel->setVisible (false);
        selectionBar->setVisible (true);
    }

    resized();
}

void SequencerSubTab::sequenceNameReceived (const juce::String& name, int bank, int slot)
{
    controlPanel->getPresetEditor().setPreset (name, bank, slot);
}

void SequencerSubTab::recordStateChanged (bool recordingOff)
{
    for (auto* lane : lanes)
        lane->recordStateChanged (recordingOff);
}

// The lane bar -----------------------------------------------------------------------------------

void SequencerSubTab::showLane (int laneIndex)
{
    // In the settings view the lanes stay hidden; the choice remains in the lane box, and
    // showChosenLane() picks it up when the lanes view returns.
    const auto lanesShown = viewMode == noView || viewMode == lanesView;

    for (int i = 0; i < laneComponents.size(); ++i)
        laneComponents[i]->setVisible (lanesShown && i == laneIndex);

    if (auto* lane = lanes[laneIndex])
        selectionBar->setLaneControl (lane->getControlComponent());

    resized();
}

void SequencerSubTab::laneToggled (int laneIndex, bool on)
{
    const auto bit = laneIndex == 0 ? SequenceSettings::LaneWord::noteLaneOn
                                    : SequenceSettings::LaneWord::animationLaneOff (laneIndex - 1);
    // The note lane's bit says on, an animation lane's says off.
    const auto setBit = laneIndex == 0 ? on : !on;
    // Example: with the word at 0x1F, switching animation lane 2 on clears bit 1 and sends 0x1D;
    // switching the note lane off then clears bit 4 and sends 0x0D.
    laneWord = setBit ? (laneWord | bit) : (laneWord & ~bit);
    queue (controlChange (Controller::laneWord, laneWord));
}

void SequencerSubTab::xButtonClicked (int laneIndex)
{
    // The value is a bit for the lane: lane 3 sends 1 << 2 = 4, the note lane 0x10.
    queue (controlChange (Controller::clearLane, laneIndex == 0 ? clearNoteLane : 1 << (laneIndex - 1)));
}

void SequencerSubTab::loopChanged (bool pressed)
{
    queue (controlChange (Controller::loop, pressed ? pressedValue : 0));
}

void SequencerSubTab::holdChanged (bool pressed)
{
    queue (controlChange (Controller::hold, pressed ? pressedValue : 0));
}

// The settings panel -----------------------------------------------------------------------------

void SequencerSubTab::modeChanged (int mode, bool send)
{
    // Runs for the user's choice (send true) and for a mode set through setMode() (send false).
    // The bar and lanes learn the mode first, then the new mode's sliders get their starting
    // values.
    selectionBar->setSequencerMode (mode);
    for (auto* lane : lanes)
        lane->setSequencerMode (mode);

    if (mode == SequencerControlPanel::realtime)
    {
        controlPanel->show (SequencerControlPanel::lengthSlider, realtimeLengthValue);
        if (controlPanel->getShownMode() == SequencerControlPanel::realtime)
        {
            // show() notifies nobody, so the lanes would keep their old step count without this
            // direct call.
            stepsChanged (realtimeLengthValue, false);
            lengthChanged (realtimeLengthValue, false);
        }
    }
    else if (mode == SequencerControlPanel::stepSeq)
    {
        // Step Seq begins with no steps; the count then grows with step edits in
        // midiMessageReceived() or follows a received setting.
        controlPanel->show (SequencerControlPanel::stepsSlider, 0);
        if (controlPanel->getShownMode() == SequencerControlPanel::stepSeq)
            stepsChanged (0, false);

        controlPanel->show (SequencerControlPanel::stepLengthSlider, stepSeqStepLength);
        controlPanel->show (SequencerControlPanel::playbackModeSlider, 0);
        controlPanel->show (SequencerControlPanel::overdubModeSlider, 0);
    }

    // Only the mode itself is sent; the starting values above are shown but not queued.
    if (send)
        queue (setting (Setting::mode, mode));
}

void SequencerSubTab::stepLengthChanged (int value, bool send)
{
    // Uses the same controller as lengthChanged(), which is why a received length is set on both
    // sliders.
    if (send)
        queue (controlChange (Controller::length, value));
}

// Needs no send flag, like the overdub mode: received values are put on these two sliders
// silently, so a call here comes from the user.
void SequencerSubTab::playbackModeChanged (int value) { queue (setting (Setting::playbackMode, value)); }

void SequencerSubTab::overdubModeChanged (int value) { queue (setting (Setting::overdubMode, value)); }

void SequencerSubTab::lengthChanged (int value, bool send)
{
    if (send)
        queue (controlChange (Controller::length, value));
}

void SequencerSubTab::quantiseChanged (int value, bool send)
{
    if (send)
        queue (controlChange (Controller::quantise, value));
}

void SequencerSubTab::stepsChanged (int steps, bool send)
{
    // The lanes follow the count even when it is not sent, which is how a received value reaches
    // them without being echoed.
    for (auto* lane : lanes)
        lane->setNumSteps (steps);

    if (send)
        queue (setting (Setting::steps, steps));
}

// The lanes --------------------------------------------------------------------------------------

void SequencerSubTab::visibleStepsChanged (SequencerComponent* reportingLane, int firstStep, int numSteps)
{
    // The note lane reports a window set on it once more; the animation lanes do not, which ends
    // the copying.
    for (auto* lane : lanes)
        if (lane != reportingLane)
            lane->setVisibleSteps (firstStep, numSteps);
}

// Serves both directions. A reporting lane means the user changed it there, so the change is sent
// and the lane is not set again; null means it was received, so the lane is set and nothing is
// sent.
void SequencerSubTab::laneParameterChanged (SequencerComponent* reportingLane, int laneIndex, int parameterId,
                                            int previousId)
{
    auto* animated = lanes[laneIndex + 1];

    if (animated == nullptr)
        return;

    if (reportingLane != nullptr)
        queue (laneParameter (laneIndex, parameterId));

    // Must be read before setLaneParameter() below replaces it.
    if (previousId == -1)
        previousId = animated->getLaneParameter();

    if (reportingLane == nullptr)
        animated->setLaneParameter (parameterId);

    // The other lanes hear both ids: after a change from 20 to 35 they get 35 as the new one and
    // 20 as the previous one.
    for (auto* lane : lanes)
        if (lane != animated)
            lane->otherLaneParameterChanged (parameterId, previousId);
}

void SequencerSubTab::stepValueChanged (int laneIndex, int step, int value)
{
    queue (SequenceMessages::stepValue (laneIndex, step, value));
}

void SequencerSubTab::noteChanged (int step, int note, int slot, bool, int velocity)
{
    // The edit takes the slot before the note, while this callback takes the note first. The
    // unnamed flag is not sent.
    queue (stepEdit (modelId, { step, slot, note, velocity }));
}

// Layout -----------------------------------------------------------------------------------------

void SequencerSubTab::layoutModeChanged (bool smallLayout)
{
    // In the small layout the panel and bar stay hidden until setViewMode() picks one of them; in
    // the large layout both are shown beside the lane.
    showChosenLane();
    controlPanel->setVisible (!smallLayout);
    selectionBar->setVisible (!smallLayout);

    // Puts every lane back at step 0, with a window of 8 or 16 steps, so they all show the same
    // range after a change of layout.
    for (auto* lane : lanes)
        lane->setVisibleSteps (0, smallLayout ? subTabSmallWindow : subTabLargeWindow);

    resized();
}

void SequencerSubTab::showChosenLane()
{
    const auto chosen = selectionBar->getLaneBox().getSelectedId();

    // Box ids are one above the list positions; with nothing chosen the id is 0 and every lane is
    // hidden.
    for (int i = 0; i < laneComponents.size(); ++i)
        laneComponents[i]->setVisible (i + 1 == chosen);
}

juce::Component* SequencerSubTab::firstVisibleLane() const
{
    for (auto* lane : laneComponents)
        if (lane->isVisible())
            return lane;
    return nullptr;
}

void SequencerSubTab::resized()
{
    const auto w = getWidth();
    const auto h = getHeight();
    auto* lane = firstVisibleLane();

    if (!TovinAppLayoutHelper::getInstance()->isSmallLayout())
    {
        // Example: 1600 x 1000 gives a panel 400 wide at full height, a bar of 1200 x 200 to its
        // right, and a lane of 1200 x 800 under the bar.
        const auto panelWidth = juce::jmin (w, w / 4);
        const auto barHeight = juce::jmin (h, h / 5);
        controlPanel->setBounds (0, 0, panelWidth, h);
        selectionBar->setBounds (panelWidth, 0, w - panelWidth, barHeight);
        if (lane != nullptr)
            lane->setBounds (panelWidth, barHeight, w - panelWidth, h - barHeight);
        return;
    }

    if (viewMode == settingsView)
    {
        controlPanel->setBounds (getLocalBounds());
    }
    else if (viewMode == lanesView)
    {
        // The bar fills the page, and the lane, added to the page later, lies over its middle. A
        // height of 450 puts the lane at 100 with a height of 300, leaving 50 below it.
        selectionBar->setBounds (getLocalBounds());
        // The bar's top two ninths and bottom ninth stay uncovered.
        const auto top = juce::jmin (h, 2 * h / 9);
        if (lane != nullptr)
            lane->setBounds (0, top, w, (h - top) - juce::jmin (h - top, h / 9));
    }
}

void SequencerSubTab::paint (juce::Graphics& g)
{
    g.fillAll (SequencerColours::of (*this, SequencerColours::background));
}

// Sending ----------------------------------------------------------------------------------------

void SequencerSubTab::queue (const juce::MidiMessage& message)
{
    // Without an interface the page still works as a display, and its messages are dropped here.
    if (sequencerInterface != nullptr)
        sequencerInterface->queueMessage (message);
}

void SequencerSubTab::queue (const std::array<juce::MidiMessage, 4>& nrpn)
{
    // The receiver needs the parameter number before the value, so the four messages are queued in
    // the array's order.
    for (const auto& message : nrpn)
        queue (message);
}
