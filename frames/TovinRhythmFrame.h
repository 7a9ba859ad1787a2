#pragma once

#include "editor/controls/TovinImageTextButton.h"
#include "editor/lookandfeel/TovinRhythmLookAndFeel.h"
#include "frames/EditorFrameModels.h"
#include "frames/TovinRhythmPages.h"
#include "frames/device/FirmwareNoticeWatcher.h"
#include "frames/device/TovinRhythmRecorder.h"

class LocalRhythmFileManager;
class QVT_Audio_Device_Manager;

/** The rhythm machine's frame owns its look-and-feel and keeps the audio devices, which its
    sample pages use. It is the hub of the rhythm editor: it sends the pages' messages, keeps the
    instrument's state object in step with every control change that passes, builds the bulk
    pattern, kit and lane-block messages and replays kits into the editor. The transport starts
    and stops on press (and on the space bar while the editor shows); seven section buttons choose
    the page.

    Its pages (`TovinRhythmPages`) hear the instrument through the routing table and send through
    `sendMidi (source, message)`; they read the instrument's state with `getRhythmState` and keep the
    device's time with `getClock` and `getTimers`, so tests drive their holds and blinks. */
class TovinRhythmSection : public OwnLookEditorFrame<TovinRhythmLookAndFeel>,
                           public juce::ApplicationCommandTarget,
                           private juce::Button::Listener
{
public:
    TovinRhythmSection (juce::WeakReference<MidiDevice> device, juce::ValueTree tree,
                        QVT_Audio_Device_Manager& audioDevices);

    ~TovinRhythmSection() override;

    QVT_Audio_Device_Manager& getAudioDevices() const { return audioDevices; }

    using Section = TovinRhythmRouting::Page;
    static constexpr int sectionCount = TovinRhythmRouting::pageCount;
    static constexpr int playStopCommand = 1;

    void receiveMidi (const juce::MidiMessage& message, int source) override;
    void setMidiDevice (juce::WeakReference<MidiDevice> device) override;

    using EditorFrame::sendMidi;
    void sendMidi (int source, const juce::MidiMessage& message) override;

    /** Sends `selection` (a program change picks a kit, controller 0 a pattern) as a pick on the
        state object's ledger: the instrument answers it with the item it then plays, ahead of any
        question of that item put after. */
    void pickOnInstrument (int source, const juce::MidiMessage& selection);

    /** The pattern to the instrument's slot (127: the fill pattern). */
    void sendPattern (int slot, const TovinRhythm::StepFlags& steps);

    /** Shows a pattern on the pattern page as if the instrument had reported each step. */
    void showPattern (const TovinRhythm::StepFlags& steps);

    /** Sends and shows an empty pattern in the pattern librarian's slot and clears the first
        pattern buffer. */
    void resendPattern();

    /** The kit a local file loaded (`kitTransferBuffer`) to the instrument's slot. */
    void sendKit (int slot);

    /** Shows the loaded kit in the editor, sound by sound, as if the instrument reported it. */
    void applyKit();

    /** The lane block, then the kit value of each of its lanes' targets. */
    void sendLiveBlock (const TovinRhythm::AnimationBlock& block);

    /** Feeds the lane block to the pages as if the instrument had sent it. */
    void applyLiveBlock (const TovinRhythm::AnimationBlock& block);

    /** Switches to the first or second data set and sends its pattern and lane block. */
    void selectDataSet (bool skip, bool second);

    void setPlaying (bool run);
    bool isPlaying() const { return playButton.getToggleState(); }

    /** Shows the pages of a section button, as its click does. */
    void showSection (Section section);

    /** Disables the transport and the section buttons while a transfer runs. */
    void lockControls (bool busy);

    /** The SETUP button warns while a newer firmware is available. */
    void showFirmwareNotice (const juce::String& current, const juce::String& latest, bool newerAvailable);

    TovinImageTextButton& getPlayButton() { return playButton; }
    TovinImageTextButton& getSectionButton (Section section) { return *sectionButtons[(size_t) section]; }
    Section getShownSection() const { return shownSection; }
    TovinRhythmPages& getPages() { return *pages; }

    /** The local rhythm library the librarians read and write. */
    LocalRhythmFileManager& getLibrary() const { return *library; }

    /** The instrument's state object; null without a device. */
    TovinRhythm* getRhythmState() const;

    /** The device's time (the system's without a device), for the frame and its pages. */
    const QVT_Clock& getClock() const { return *clock; }
    QVT_Timer_Source& getTimers() const { return *timers; }
    juce::ApplicationCommandManager& getCommandManager() { return commands; }

    void mouseDown (const juce::MouseEvent& event) override;
    void resized() override;
    /** The full layout's column of the transport and section switches. */
    juce::Rectangle<int> getKeptColumn() const override;
    /** Draws nothing; in the small layout it restores the orientations the layout allows. */
    void paint (juce::Graphics&) override;

    juce::ApplicationCommandTarget* getNextCommandTarget() override { return nullptr; }
    void getAllCommands (juce::Array<juce::CommandID>& ids) override;
    void getCommandInfo (juce::CommandID id, juce::ApplicationCommandInfo& info) override;
    bool perform (const InvocationInfo& info) override;

    int getSelectedTrack() const { return recorder.getSelectedTrack(); }
    bool isAllTracks() const { return recorder.isAllTracks(); }

    /** The page bit the frame's own bulk messages go out with. */
    int getDeviceNumber() const { return deviceNumber; }

protected:
    void writePatchImage (MidiDeviceState& state, const juce::MidiMessage& controlChange) override;

private:
    void noteTrackSelect (const juce::MidiMessage& message);
    void showRunning (bool run);
    void buttonClicked (juce::Button* button) override;
    void layOutFull();
    void layOutSmall();

    QVT_Audio_Device_Manager& audioDevices;
    TovinRhythmRecorder recorder;
    int deviceNumber = -1;
    const QVT_Clock* clock = &QVT_Clock::system();
    QVT_Timer_Source* timers = &QVT_Timer_Source::system();
    Section shownSection = Section::pattern;
    std::shared_ptr<LocalRhythmFileManager> library;
    std::unique_ptr<TovinRhythmPages> pages;

    juce::Label clockCaption { {}, "CLOCK" };
    TovinImageTextButton playButton;
    std::array<std::unique_ptr<TovinImageTextButton>, sectionCount> sectionButtons;
    juce::ApplicationCommandManager commands;
    std::unique_ptr<FirmwareNoticeWatcher> firmwareWatcher;
};
