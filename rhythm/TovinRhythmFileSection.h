#pragma once

#include "core/handle/OwedAnswers.h"
#include "editor/controls/TovinBoxSlider.h"
#include "editor/controls/TovinDragAndDropTextButton.h"
#include "editor/graphs/TovinWaveformGraph.h"
#include "instruments/tovin/state/TovinRhythm.h"
#include "library/AudioFilePlayer.h"
#include "library/TovinFileBrowser.h"
#include "library/WavFileFilter.h"
#include "library/device/FileSender.h"
#include "rhythm/TovinRhythmPage.h"

#include <atomic>

/** What tests must control in the sample page: its timers (time-outs, blink) and its browser's. */
struct SamplePageServices
{
    QVT_Timer_Source* timers = nullptr; // null: the instrument's, or the framework's without one
    FileBrowserServices browser;
};

/** The rhythm machine's SAMPLES page: browse audio files, preview them, and upload them into the
    instrument's 64 sample slots, one file or several into consecutive slots (by SEND or by dragging
    onto a slot); it shows which slots are used and how full the sample memory is, deletes selected
    slots or all of them and starts the memory optimisation.

    While it waits for the instrument (an upload, a delete, an optimisation) the page is locked
    under a veil and the frame's controls are disabled. Every wait for an answer ends: when the
    instrument stays silent for `answerTimeoutMs` the page unlocks with "Operation timed out". The
    data phase of an upload, in which the instrument says nothing, is not timed. Each wait is a
    question put to the instrument's ledger of owed answers (an upload's start, open until its data
    is through, and its end, each slot deleted, the optimisation), so that answers move only the
    page that asked for them: a delete's reply meets the question that named its slot, a refusal
    meets the upload's, and the replies to a gone page's questions change nothing here.

    The instrument takes one upload at a time: while the upload of a page that went (the plug-in
    editor closed mid-upload) still runs, the page shows it under its veil, with its slot and
    progress, and starts none of its own until it ends.

    Message thread, except `progressChanged` (the upload's thread). */
class TovinRhythmFileSection : public TovinRhythmPage,
                               public juce::DragAndDropContainer,
                               private juce::Button::Listener,
                               private juce::Slider::Listener,
                               private juce::FileBrowserListener,
                               private FileSender::Listener,
                               private juce::AsyncUpdater,
                               private TovinDragAndDropTextButton::Listener,
                               private TovinRhythm::UploadListener
{
public:
    using Services = SamplePageServices;

    static constexpr int answerTimeoutMs = RhythmSample::answerTimeoutMs;
    static constexpr int blinkMs = 60;
    static constexpr int blinkTicks = 17;
    static constexpr int sampleSource = 8; // the page's SysEx through the frame
    static constexpr int slotSource = 4;   // the slot to play
    static constexpr int noSlot = 255;     // a slot button whose text is no number

    /** Alerts, by their tag. */
    enum Alert
    {
        insufficientMemory = 0,
        optimisationNeeded,
        optimisationComplete,
        optimiseMemory,
        overwriteSlot,
        clearAllSlots,
        transferError,
        invalidFile,
        overwriteSlots,
        operationTimedOut
    };

    explicit TovinRhythmFileSection (TovinRhythmSection& frame, Services services = {});
    ~TovinRhythmFileSection() override;

    /** The instrument's SysEx messages (the preset manager page hands on every one). */
    void setUiVal (const juce::MidiMessage& message, int source) override;

    /** Told whenever the page locks or unlocks, so the page's host can disable its own tabs. */
    std::function<void (bool locked)> onLockChanged;

    bool isLocked() const { return locked; }
    /** True while the upload of a page that went runs and this page waits for it to end. */
    bool waitsForUploadInFlight() const { return followed != nullptr; }
    int getTargetSlot() const { return targetSlot; }
    const juce::Array<juce::File>& getQueue() const { return queue; }

    /** Acts as if the alert's button (1-based) were pressed. */
    void handleAlertResult (int alert, int button);
    void optionsMenuCallback (int result);

    TovinFileBrowser& getBrowser() { return browser; }
    AudioFilePlayer& getPlayer() { return player; }
    juce::AudioSourcePlayer& getAudioSourcePlayer() { return audioSourcePlayer; }
    TovinDragAndDropTextButton& getSlotButton (int slot) { return *slotButtons[slot]; }
    juce::TextButton& getBankButton (int bank) { return *bankButtons[bank]; }
    juce::TextButton& getSendButton() { return sendButton; }
    juce::TextButton& getDeleteSlotsButton() { return deleteSlotsButton; }
    juce::TextButton& getDeleteButton() { return deleteButton; }
    juce::TextButton& getExitButton() { return exitButton; }
    juce::TextButton& getOptionsButton() { return optionsButton; }
    juce::TextButton& getMinusButton() { return minusButton; }
    juce::TextButton& getPlusButton() { return plusButton; }
    juce::Slider& getProgressBar() { return progressBar; }
    juce::Slider& getMemoryBar() { return memoryBar; }
    juce::Slider& getVolumeSlider() { return volumeSlider; }
    TovinBoxSlider& getSlotSelector() { return slotSelector; }
    TovinWaveformGraph& getWaveform() { return waveform; }
    const juce::Label& getOverlay() const { return overlay; }

    void resized() override;
    void paint (juce::Graphics& g) override;
    void mouseDrag (const juce::MouseEvent& event) override;

private:
    void buttonClicked (juce::Button* button) override;
    void sliderValueChanged (juce::Slider* slider) override;
    void selectionChanged() override;
    void fileClicked (const juce::File& file, const juce::MouseEvent&) override;
    void fileDoubleClicked (const juce::File&) override {}
    void browserRootChanged (const juce::File&) override {}
    void progressChanged (int percent) override;
    void transferEnded (bool complete) override;
    void handleAsyncUpdate() override;
    void dragOverSlotChanged (int index, bool isOver) override;
    void descriptionDropped (int index, juce::String description) override;

    // Uploading, deleting, optimising.
    void send();
    void uploadCurrentFile();
    void startBatch();
    /** Ends an upload or batch that no answer will finish and unlocks the page. */
    void abandonUpload();
    void onReady();
    void onDone();
    void onError (int code);
    void onSlotTable();
    void onDeleted (int slot);
    void onOptimiseProgress (int blocks, int slot);
    void onOptimiseComplete();
    void deleteSelected();
    void deleteAll();
    void optimise();
    void showBatchConfirmation (bool fromDrop);
    void cancelBatch();
    /** Puts one of the page's questions to the instrument's ledger, with the wait of an answer. */
    void askInstrument (OwedAnswers::Question question);
    /** A reply that leaves more to come (a slot deleted, the optimisation's progress): what is still
        open gets its whole wait again. */
    void renewWait();
    void endWaiting();
    bool isWaiting() const;
    bool awaits (OwedAnswers::Kind kind) const;
    /** The end of the wait: what the page asked is taken back, and the page unlocks. */
    void timedOut();
    /** Whether an upload another page started still runs (SEND then does nothing). */
    bool instrumentBusy() const;
    void followUploadInFlight (UploadFinisher& upload);
    void handedOverUploadEnded (UploadFinisher::Outcome outcome, int code) override;
    void stopFollowing();
    void completeUpload (int slot);
    void showRefusal (int code);

    // Looks.
    void markPendingSlots (int start);
    void setTransferLock (bool lock, bool uploadMode);
    /** The veil over the page, with the controls of the mode above it. */
    void showVeil (bool lock, bool uploadMode);
    void showSlotLooks();
    void resetSlotButtons();
    /** Shows EXIT and DELETE (on) or DELETE SLOTS; on also makes the slots selectable. */
    void setSlotSelectionMode (bool on);
    void dropSlotSelection();
    void startBlink (int slot);
    void blinkTick();
    void showWaveform (const juce::File& file);
    /** The progress bar to 0, dropping a report of the upload still on its way. */
    void resetProgress (juce::NotificationType notification);
    QVT_Timer_Source& timerSource() const;
    void showAlert (Alert alert, const juce::String& title, const juce::String& message,
                    const juce::StringArray& buttons);
    void layOutFull();
    void layOutCompact();
    void showBank (int bank);
    juce::String deleteSlotsCaption() const;

    TovinRhythm* rhythmState() const;
    /** Keeps the state object's slot flags in step with what the instrument confirmed. */
    void markSlotUsed (int slot, bool used);
    bool isSlotUsed (int slot) const;
    int selectorSlot() const;
    bool isSuitable (const juce::File& file) const { return browser.isFileSuitable (file); }

    Services services;
    std::unique_ptr<FileSender> sender; // handed to the state object when the page goes mid-upload
    WavFileFilter wavFilter;

    juce::TextButton sendButton { "SEND" }, minusButton { "-" }, plusButton { "+" }, blankPanel,
        deleteSlotsButton { "DELETE SLOTS" }, optionsButton { "OPTIONS" }, exitButton { "EXIT" },
        deleteButton { "DELETE" };
    TovinBoxSlider slotSelector;
    juce::Slider progressBar { juce::Slider::LinearBar, juce::Slider::NoTextBox };
    juce::Slider memoryBar { juce::Slider::LinearBarVertical, juce::Slider::TextBoxBelow };
    juce::Slider volumeSlider { juce::Slider::LinearBar, juce::Slider::NoTextBox };
    juce::Label volumeLabel { {}, "VOLUME" };
    TovinFileBrowser browser;
    AudioFilePlayer player;
    juce::AudioSourcePlayer audioSourcePlayer;
    TovinWaveformGraph waveform;
    juce::OwnedArray<TovinDragAndDropTextButton> slotButtons;
    juce::OwnedArray<juce::TextButton> bankButtons;
    juce::Label overlay;

    juce::Array<juce::File> queue;
    juce::File currentFile;
    int targetSlot = 0;
    bool batch = false;
    int batchIndex = 0;
    bool uploading = false;
    bool yesToAll = false;
    bool locked = false;
    bool selectingSlots = false;
    juce::Array<int> pendingSlots;
    bool deletingSelected = false, deletingAll = false;
    int deleteAsked = 0, deleteReplies = 0;
    int optimiseSlot = 0;
    std::atomic<int> progressPercent { 0 }; // written by the upload's thread
    int blinkSlot = -1, blinkCount = 0;
    std::unique_ptr<OwedAnswers::Asker> asker; // the upload's questions, to the ledger it was made on
    juce::WeakReference<OwedAnswers> askedLedger;
    int openQuestion = 0;                           // the ticket of the latest open question, 0 for none
    juce::WeakReference<MidiDevice> listenedDevice; // whose state object tells this page of uploads
    TovinRhythm* listenedState = nullptr;
    UploadFinisher* followed = nullptr; // the upload in flight that this page shows

    std::unique_ptr<QVT_Timer_Source::Timer> blinkTimer;
    /** Runs while the page's questions wait for their answer; on the timers the page runs on, as
        every wait the musician sees. */
    std::unique_ptr<QVT_Timer_Source::Timer> answerTimer;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TovinRhythmFileSection)
};
