#pragma once

#include "editor/lookandfeel/TovinRhythmLookAndFeel.h"
#include "frames/EditorFrameModels.h"
#include "frames/device/TovinRhythmRecorder.h"

class QVT_Audio_Device_Manager;

/** The rhythm machine's frame owns its look-and-feel and keeps the audio devices, which its
    sample pages use. It is the hub of the rhythm editor: it sends the pages' messages, keeps the
    instrument's state object in step with every control change that passes, builds the bulk
    pattern, kit and lane-block messages and replays kits into the editor. */
class TovinRhythmSection : public OwnLookEditorFrame<TovinRhythmLookAndFeel>
{
public:
    TovinRhythmSection (juce::WeakReference<MidiDevice> device, juce::ValueTree tree,
                        QVT_Audio_Device_Manager& audioDevices);

    QVT_Audio_Device_Manager& getAudioDevices() const { return audioDevices; }

    void receiveMidi (const juce::MidiMessage& message, int source) override;
    void setMidiDevice (juce::WeakReference<MidiDevice> device) override;

    using EditorFrame::sendMidi;
    void sendMidi (int source, const juce::MidiMessage& message) override;

    /** The pattern to the instrument's slot (127: the fill pattern). */
    void sendPattern (int slot, const TovinRhythm::StepFlags& steps);

    /** The kit a local file loaded (`kitTransferBuffer`) to the instrument's slot. */
    void sendKit (int slot);

    /** Shows the loaded kit in the editor, sound by sound, as if the instrument reported it. */
    void applyKit();

    /** The lane block, then each lane target's kit value from the data set shown. */
    void sendLiveBlock (const TovinRhythm::AnimationBlock& block);

    /** Switches to the first or second data set and sends its pattern and lane block. */
    void selectDataSet (bool skip, bool second);

    void setPlaying (bool run);
    bool isPlaying() const { return playing; }

    int getSelectedTrack() const { return recorder.getSelectedTrack(); }
    bool isAllTracks() const { return recorder.isAllTracks(); }

    /** The page bit the frame's own bulk messages go out with. */
    int getDeviceNumber() const { return deviceNumber; }

protected:
    void writePatchImage (MidiDeviceState& state, const juce::MidiMessage& controlChange) override;

private:
    TovinRhythm* rhythmState() const;
    void noteTrackSelect (const juce::MidiMessage& message);

    QVT_Audio_Device_Manager& audioDevices;
    TovinRhythmRecorder recorder;
    int deviceNumber = -1;
    bool playing = false;
};
