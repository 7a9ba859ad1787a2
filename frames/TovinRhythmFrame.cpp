#include "frames/TovinRhythmFrame.h"

#include "frames/device/TovinRhythmMessages.h"
#include "library/device/KitTransferBuffer.h"

namespace
{
constexpr int stepPositionCc = 119;
constexpr int asIfFromInstrument = 3;
} // namespace

TovinRhythmSection::TovinRhythmSection (juce::WeakReference<MidiDevice> handle, juce::ValueTree tree,
                                        QVT_Audio_Device_Manager& audio)
    : OwnLookEditorFrame (EditorFrameModels::tovinRhythm, std::move (tree))
    , audioDevices (audio)
{
    setMidiDevice (handle);
}

void TovinRhythmSection::setMidiDevice (juce::WeakReference<MidiDevice> newDevice)
{
    EditorFrame::setMidiDevice (newDevice);
    if (auto* live = newDevice.get())
        deviceNumber = live->deviceIndex;
}

TovinRhythm* TovinRhythmSection::rhythmState() const
{
    auto* live = getMidiDevice();
    return live != nullptr ? dynamic_cast<TovinRhythm*> (live->getState()) : nullptr;
}

void TovinRhythmSection::writePatchImage (MidiDeviceState& state, const juce::MidiMessage& controlChange)
{
    if (auto* rhythm = dynamic_cast<TovinRhythm*> (&state))
        recorder.record (controlChange, TovinRhythmRecorder::Target::of (*rhythm));
}

void TovinRhythmSection::noteTrackSelect (const juce::MidiMessage& message)
{
    if (message.isControllerOfType (TovinRhythmMessages::selectTrackCc))
        recorder.selectTrack (message.getControllerValue());
}

void TovinRhythmSection::sendMidi (int, const juce::MidiMessage& message)
{
    if (getMidiDevice() == nullptr)
        return;

    EditorFrame::sendMidi (message);

    if (message.isController())
    {
        storeInPatchImage (message);
        noteTrackSelect (message);
    }
    else if (message.isMidiStart())
    {
        playing = true;
    }
}

void TovinRhythmSection::receiveMidi (const juce::MidiMessage& message, int)
{
    if (message.isController())
    {
        // The step position runs with the sequencer and is no edit.
        if (!message.isControllerOfType (stepPositionCc))
            storeInPatchImage (message);
        noteTrackSelect (message);
    }
    else if (message.isMidiStart() || message.isMidiStop())
    {
        playing = message.isMidiStart();
    }
}

void TovinRhythmSection::sendPattern (int slot, const TovinRhythm::StepFlags& steps)
{
    sendMidi (deviceNumber, TovinRhythmMessages::pattern (slot, steps));
}

void TovinRhythmSection::sendKit (int slot)
{
    sendMidi (deviceNumber, TovinRhythmMessages::kit (slot, kitTransferBuffer));
}

void TovinRhythmSection::applyKit()
{
    for (const auto& message : TovinRhythmMessages::kitReplay (kitTransferBuffer, recorder.getSelectedTrack()))
        receiveMidi (message, asIfFromInstrument);
}

void TovinRhythmSection::sendLiveBlock (const TovinRhythm::AnimationBlock& block)
{
    sendMidi (deviceNumber, TovinRhythmMessages::laneBlock (block));

    if (auto* rhythm = rhythmState())
    {
        const auto& shown = rhythm->isSecondSet() ? rhythm->secondAnimation : rhythm->animation;
        for (const auto& message : TovinRhythmMessages::laneFollowUps (shown, rhythm->kit, rhythm->selectedTrack))
            sendMidi (deviceNumber, message);
    }
}

void TovinRhythmSection::selectDataSet (bool skip, bool second)
{
    auto* rhythm = rhythmState();
    if (skip || rhythm == nullptr)
        return;

    rhythm->secondSet = second;
    sendPattern (rhythm->currentPattern, second ? rhythm->secondSteps : rhythm->steps);
    sendLiveBlock (second ? rhythm->secondAnimation : rhythm->animation);
}

void TovinRhythmSection::setPlaying (bool run)
{
    playing = run;
    EditorFrame::sendMidi (run ? juce::MidiMessage::midiStart() : juce::MidiMessage::midiStop());
}
