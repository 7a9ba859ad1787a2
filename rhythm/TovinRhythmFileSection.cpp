/*
 * Sends WAV samples into the rhythm instrument's numbered slots and manages those slots. A click
 * in the browser loads a file for preview and keeps the chosen files as a queue; dragging them
 * onto a slot button fixes the target slot, asks where needed and starts the upload. Progress
 * comes back from the sender, while the instrument's replies enter through setUiVal and are passed
 * to one handler per kind. Questions are asynchronous, so their answers return through
 * handleAlertResult. An upload can outlive the page: the destructor gives the sender to the
 * instrument's state object, and a new page picks up one still running.
 */
#include "rhythm/TovinRhythmFileSection.h"

#include "app/popups/QVT_Info_Popup.h"
#include "core/audio/QVT_Audio_Device_Manager.h"
#include "frames/TovinRhythmFrame.h"
#include "frames/device/TovinRhythmMessages.h"
#include "instruments/tovin/state/TovinRhythm.h"
#include "library/device/SampleFileReading.h"

namespace
{
using RhythmSample::Reply;

constexpr int fileSlotCount = RhythmSample::slotCount;
constexpr int fileBankCount = 8;
// With 64 slots in 8 banks, each bank holds 8.
constexpr int fileSlotsPerBank = fileSlotCount / fileBankCount;
constexpr int bankRadioGroup = 1;
constexpr int pageSize = 800;
constexpr float captionHeight = 8.0f;
// A slider position, not a gain: sliderValueChanged squares the position before it reaches the
// player.
constexpr double initialVolume = 0.7;
} // namespace

TovinRhythmFileSection::TovinRhythmFileSection (TovinRhythmSection& owner, Services servicesToUse)
    : TovinRhythmPage (owner)
    , services (std::move (servicesToUse))
    , sender (std::make_unique<FileSender> (SampleFileReading::readTwoChannels))
    , browser (juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles,
               juce::File::getSpecialLocation (juce::File::userHomeDirectory), &wavFilter, services.browser)
{
    setName ("TovinRhythmFileSection");

    for (auto* button : { &sendButton, &minusButton, &plusButton, &blankPanel, &deleteSlotsButton, &optionsButton })
        addAndMakeVisible (*button);
    for (auto* button : { &exitButton, &deleteButton })
        addChildComponent (*button);
    // blankPanel is left out here: it is shown, but its clicks do nothing on this page.
    for (auto* button :
         { &sendButton, &minusButton, &plusButton, &deleteSlotsButton, &optionsButton, &exitButton, &deleteButton })
        button->addListener (this);

    slotSelector.nameLabel.setText ("SLOT", juce::dontSendNotification);
    slotSelector.setValueAndRefresh (1.0, juce::dontSendNotification); // shown before the range holds it
    slotSelector.setRange (1.0, fileSlotCount, 1.0);
    slotSelector.addListener (this);
    slotSelector.addMouseListener (this, false);
    addAndMakeVisible (slotSelector);

    progressBar.setRange (0.0, 100.0, 0.1);
    progressBar.setInterceptsMouseClicks (false, false);
    addAndMakeVisible (progressBar);

    memoryBar.setRange (0.0, 100.0, 1.0);
    memoryBar.setTextValueSuffix ("%");
    memoryBar.setInterceptsMouseClicks (false, false);
    addAndMakeVisible (memoryBar);

    volumeSlider.setRange (0.0, 1.0, 0.01);
    volumeSlider.setValue (initialVolume, juce::dontSendNotification);
    volumeSlider.addListener (this);
    addAndMakeVisible (volumeSlider);
    volumeLabel.setJustificationType (juce::Justification::centred);
    volumeLabel.setFont (captionHeight);
    volumeLabel.setInterceptsMouseClicks (false, false);
    volumeLabel.setColour (juce::Label::backgroundColourId, juce::Colours::transparentBlack);
    addAndMakeVisible (volumeLabel);

    addAndMakeVisible (browser);
    // The true also delivers events from the browser's nested components, so a drag begun on a
    // file row reaches mouseDrag, which turns away the scroll bar and the go-up button.
    browser.addMouseListener (this, true);
    browser.addListener (this);

    waveform.setInterceptsMouseClicks (false, false);
    addAndMakeVisible (waveform);

    for (int slot = 0; slot < fileSlotCount; ++slot)
    {
        // Captions count from 1, while the array index, targetSlot and the value sent to the
        // instrument count from 0.
        auto* button = slotButtons.add (new TovinDragAndDropTextButton (juce::String (slot + 1)));
        button->addListener (this);
        button->addButtonListener (this);
        addAndMakeVisible (button);
    }

    for (int bank = 0; bank < fileBankCount; ++bank)
    {
        // A bank is captioned with its last slot: bank 0 gives (0 + 1) * 8 = 8 and bank 7 gives
        // 64, when a bank holds 8 slots.
        auto* button = bankButtons.add (new juce::TextButton (juce::String ((bank + 1) * fileSlotsPerBank)));
        button->setClickingTogglesState (true);
        button->setRadioGroupId (bankRadioGroup);
        button->addListener (this);
        addChildComponent (button);
    }
    // Set silently, so that buttonClicked does not run showBank while the page is still being
    // built.
    bankButtons[0]->setToggleState (true, juce::dontSendNotification);

    overlay.setJustificationType (juce::Justification::centred);
    overlay.setColour (juce::Label::backgroundColourId, juce::Colour (0x80000000));
    overlay.setAlwaysOnTop (true);
    addChildComponent (overlay);

    sender->addListener (this);
    // The device callback pulls from audioSourcePlayer, which pulls from player. The destructor
    // takes this chain apart in the opposite order.
    audioSourcePlayer.setSource (&player);
    getFrame().getAudioDevices().addAudioCallback (&audioSourcePlayer);

    blinkTimer = timerSource().createTimer ([this] { blinkTick(); });
    answerTimer = timerSource().createTimer ([this] { timedOut(); });

    setSize (pageSize, pageSize);
    overlay.toFront (false);

    if (auto* rhythm = rhythmState())
    {
        // The device and state are remembered as they are now, because the instrument may have
        // another state by the time the page closes; the destructor compares them before it
        // unregisters.
        listenedDevice = getFrame().getMidiDevice();
        listenedState = rhythm;
        rhythm->addUploadListener (this);
        // A page closed during an upload leaves it with the state object, so a page opened
        // meanwhile has to take up the display of that upload.
        if (auto* inFlight = rhythm->uploadInFlight())
            followUploadInFlight (*inFlight);
    }
}

TovinRhythmFileSection::~TovinRhythmFileSection()
{
    // The upload's thread calls this page: it ends, or goes on without the page, before anything
    // here goes. A page closed mid-upload (the plug-in editor closed) leaves the sample in flight to
    // the state object, which stays with the instrument, so that it gets its end message; the
    // state object asks what the page awaited again, with what was left of its wait.
    sender->removeListener (this);
    // listenedState is only compared here, not dereferenced. It is used below only if the device
    // still holds that same state; otherwise there is nothing to unregister from.
    const bool stateThere = listenedDevice != nullptr && listenedDevice->getState() == listenedState;
    if (stateThere)
    {
        stopFollowing();
        listenedState->removeUploadListener (this);
    }
    // Three stages count as unfinished: armed, transferring, and all data sent with the stored
    // answer still awaited. In any of them the sender is handed over, provided there is a rhythm
    // state to take it; otherwise it is stopped.
    if (auto* rhythm = rhythmState(); rhythm != nullptr && (sender->isArmed() || sender->isTransferring() ||
                                                            awaits (OwedAnswers::Kind::sampleStored)))
    {
        // Read before endWaiting() closes the page's own wait, so that the state object can
        // continue with the remaining time instead of a full new one.
        const auto waitLeftMs = rhythm->owedAnswers()->msLeft (openQuestion);
        endWaiting();
        // Ownership moves here and sender is null afterwards, so nothing below may use it.
        rhythm->finishUpload (std::move (sender), targetSlot, waitLeftMs);
    }
    else
        sender->stop();
    // Comes after the listener is removed: progressChanged can then post no further update, and
    // one already posted is dropped before the members it uses go.
    cancelPendingUpdate();
    if (locked)
        getFrame().lockControls (false); // the frame outlives its pages
    // The callback is removed first, so the audio device has stopped pulling before the source is
    // detached.
    getFrame().getAudioDevices().removeAudioCallback (&audioSourcePlayer);
    audioSourcePlayer.setSource (nullptr);
}

//==============================================================================
TovinRhythm* TovinRhythmFileSection::rhythmState() const
{
    // Null both without a device and when the device's state is of another type, so callers have
    // to test the result.
    auto* device = getFrame().getMidiDevice();
    return device != nullptr ? dynamic_cast<TovinRhythm*> (device->getState()) : nullptr;
}

bool TovinRhythmFileSection::isSlotUsed (int slot) const
{
    // Without a rhythm state, or with an index outside the table, a slot counts as unused, and a
    // drop on it then uploads without the overwrite question.
    const auto* rhythm = rhythmState();
    return rhythm != nullptr && slot >= 0 && slot < rhythm->sampleSlots.size() && rhythm->sampleSlots[slot];
}

QVT_Timer_Source& TovinRhythmFileSection::timerSource() const
{
    // Timers passed in with the services come first, then the device's own, and the system's only
    // when there is neither.
    if (services.timers != nullptr)
        return *services.timers;
    if (auto* device = getFrame().getMidiDevice())
        return device->getTimers();
    return QVT_Timer_Source::system();
}

int TovinRhythmFileSection::selectorSlot() const { return (int) slotSelector.getValue() - 1; }

void TovinRhythmFileSection::paint (juce::Graphics& g) { g.fillAll (juce::Colours::black); }

//==============================================================================
void TovinRhythmFileSection::setUiVal (const juce::MidiMessage& message, int)
{
    // Messages that do not parse as a sample reply are ignored, so other traffic from the
    // instrument may pass through here harmlessly.
    const auto reply = RhythmSample::parseReply (message);
    if (!reply.has_value())
        return;

    switch (reply->kind)
    {
        case Reply::Kind::ready:
            onReady();
            break;
        case Reply::Kind::done:
            onDone();
            break;
        case Reply::Kind::error:
            onError (reply->code);
            break;
        case Reply::Kind::slotTable:
            onSlotTable();
            break;
        case Reply::Kind::deleted:
            onDeleted (reply->slot);
            break;
        case Reply::Kind::optimiseProgress:
            onOptimiseProgress (reply->blocks, reply->slot);
            break;
        case Reply::Kind::optimiseComplete:
            onOptimiseComplete();
            break;
    }
}

void TovinRhythmFileSection::buttonClicked (juce::Button* button)
{
    // Notifies synchronously, so sliderValueChanged has moved the pending marks before this
    // returns. The slider's range holds the value at the first and last slot.
    if (button == &sendButton)
        send();
    else if (button == &minusButton || button == &plusButton)
        slotSelector.setValue (slotSelector.getValue() + (button == &plusButton ? 1.0 : -1.0),
                               juce::sendNotificationSync);
    else if (button == &deleteSlotsButton)
        setSlotSelectionMode (true);
    else if (button == &exitButton)
    {
        setSlotSelectionMode (false);
        dropSlotSelection();
    }
    else if (button == &deleteButton)
        deleteSelected();
    else if (button == &optionsButton)
    {
        juce::PopupMenu menu;
        menu.addItem (1, "DELETE ALL SLOTS");
        menu.addItem (2, "OPTIMISE MEMORY");
        // The menu answers later, when the page may already be closed; the safe pointer is then
        // null and the answer is dropped.
        juce::Component::SafePointer<TovinRhythmFileSection> safe (this);
        menu.showMenuAsync (juce::PopupMenu::Options()
                                .withTargetComponent (&optionsButton)
                                .withParentComponent (this)
                                .withStandardItemHeight (30),
                            [safe] (int result)
                            {
                                if (safe != nullptr)
                                    safe->optionsMenuCallback (result);
                            });
    }
    else if (const int bank = bankButtons.indexOf (static_cast<juce::TextButton*> (button)); bank >= 0)
    {
        // A radio group reports a click for the button it switches off as well, so only the one
        // that is now on may choose the bank.
        if (button->getToggleState())
            showBank (bank);
    }
    else
    {
        // The slot buttons are wrappers and the click comes from the button inside, hence the
        // comparison with getInnerButton(). The slot goes out counted from 0.
        for (int slot = 0; slot < fileSlotCount; ++slot)
            if (&slotButtons[slot]->getInnerButton() == button)
                getFrame().sendMidi (slotSource,
                                     juce::MidiMessage::controllerEvent (1, TovinRhythmMessages::sampleSlotCc, slot));
    }
}

void TovinRhythmFileSection::sliderValueChanged (juce::Slider* slider)
{
    if (slider == &volumeSlider)
    {
        const auto value = (float) volumeSlider.getValue();
        // Squaring gives finer control at low levels: position 0.7 plays at gain 0.49, and 0.5 at
        // 0.25.
        player.setGain (value * value);
    }
    else if (slider == &slotSelector)
    {
        markPendingSlots (selectorSlot());
    }
}

void TovinRhythmFileSection::optionsMenuCallback (int result)
{
    // Both choices only ask first; the work starts in handleAlertResult. A menu closed without a
    // choice gives 0 and does nothing. handleAlertResult also calls this with 2 to open the
    // optimise question.
    if (result == 1)
        showAlert (clearAllSlots, "Clear All Slots",
                   "Are you sure you want to clear all 64 sample slots?\nSample data will be permanently deleted.",
                   { "OK", "Cancel" });
    else if (result == 2)
        showAlert (optimiseMemory, "Sample Memory Optimise",
                   "This will optimise the free space in Rhythm's sample memory.\nOperation may take around 1 minute.",
                   { "OK", "Cancel" });
}

//==============================================================================
void TovinRhythmFileSection::selectionChanged()
{
    queue = browser.getChosenFiles();
    if (!queue.isEmpty())
    {
        markPendingSlots (selectorSlot());
        return;
    }

    markPendingSlots (-1);
    player.stopIfPlaying();
    waveform.setVisible (false);
}

void TovinRhythmFileSection::fileClicked (const juce::File& file, const juce::MouseEvent&)
{
    queue = browser.getChosenFiles();
    // An unsuitable file only ends the preview. It stays in the queue, and mouseDrag refuses it
    // when a drag is tried.
    if (isSuitable (file))
    {
        player.loadFile (file);
        showWaveform (file);
        markPendingSlots (selectorSlot());
    }
    else
    {
        player.stopIfPlaying();
        waveform.setVisible (false);
    }
}

void TovinRhythmFileSection::mouseDrag (const juce::MouseEvent& event)
{
    const auto* source = event.eventComponent;
    const juce::Component* refused[] = {
        &browser, &browser.getVerticalScrollBar(), &browser.getGoUpButton(), &slotSelector, &memoryBar, &volumeSlider,
        this
    };
    if (std::find (std::begin (refused), std::end (refused), source) != std::end (refused) || isDragAndDropActive() ||
        !browser.isDragReady() || queue.isEmpty())
        return;

    for (const auto& file : queue)
    {
        // One unsuitable file refuses the whole drag, so a batch never starts with only part of
        // the selection.
        if (!isSuitable (file))
        {
            showAlert (invalidFile, "Invalid File", "One or more files are not suitable for upload, please try again.",
                       { "OK" });
            return;
        }
    }

    const auto& image = browser.getDragImage();
    // The offset runs from the pointer to the image's top left corner: a browser 400 wide and an
    // image 20 high give (-200, -10), which centres an image of the browser's width on the
    // pointer.
    const juce::Point<int> offset (-browser.getWidth() / 2, -image.getImage().getHeight() / 2);
    // Only the first file's path travels as the description. descriptionDropped uses it for a
    // single file; for several it works from the queue.
    startDragging (queue.getFirst().getFullPathName(), event.eventComponent, image, false, &offset);
}

void TovinRhythmFileSection::dragOverSlotChanged (int index, bool isOver)
{
    // When the drag leaves a slot, the marks return to the slot shown in the selector.
    markPendingSlots (isOver ? index : selectorSlot());
}

void TovinRhythmFileSection::descriptionDropped (int index, juce::String description)
{
    if (index >= fileSlotCount || queue.isEmpty() || instrumentBusy())
        return;

    targetSlot = index;
    // Changed without notification, since sliderValueChanged would mark the pending slots again
    // just as the drop clears them.
    slotSelector.setValueAndRefresh (index + 1, juce::dontSendNotification);
    markPendingSlots (-1);

    if (queue.size() == 1)
    {
        currentFile = juce::File (description);
        if (!isSlotUsed (targetSlot) || yesToAll)
            uploadCurrentFile();
        else
            showAlert (overwriteSlot, "Overwrite Slot",
                       "Are you sure you want to overwrite slot " + juce::String (targetSlot + 1) + " with\n\"" +
                           currentFile.getFileName() + "\" ?",
                       { "Yes to All", "Yes", "No" });
        return;
    }

    // A batch fills consecutive slots and is cut at the last one: with 64 slots, ten files dropped
    // on index 60 highlight only 60 to 63.
    for (int slot = targetSlot; slot < juce::jmin (fileSlotCount, targetSlot + queue.size()); ++slot)
        slotButtons[slot]->setHighlighted (true);
    showBatchConfirmation (true);
}

//==============================================================================
void TovinRhythmFileSection::progressChanged (int percent)
{
    // Runs on the upload's thread, so it only stores the number and leaves the components to
    // handleAsyncUpdate on the message thread. Several reports may merge into one update, which
    // shows the latest.
    progressPercent = percent;
    triggerAsyncUpdate();
}

void TovinRhythmFileSection::handleAsyncUpdate()
{
    progressBar.setValue (progressPercent.load(), juce::sendNotificationAsync);
    // The data goes on: a refusal on its way may still come.
    if (uploading && asker != nullptr)
        asker->renew (answerTimeoutMs);
}

void TovinRhythmFileSection::showAlert (Alert alert, const juce::String& title, const juce::String& message,
                                        const juce::StringArray& buttons)
{
    auto* popup = new QVT_Info_Popup (this, alert, title, message, buttons);
    juce::Component::SafePointer<TovinRhythmFileSection> safe (this);
    popup->onResult = [safe, alert] (int index)
    {
        // The popup counts its buttons from 0 and handleAlertResult from 1, so the first button,
        // such as "OK" or "Yes to All", arrives as 1.
        if (safe != nullptr)
            safe->handleAlertResult (alert, index + 1);
    };
}

void TovinRhythmFileSection::handleAlertResult (int alert, int button)
{
    switch (alert)
    {
        // The second button leads on to the optimise question, which has to be confirmed in turn
        // before optimise() runs.
        case optimisationNeeded:
            if (button == 2)
                optionsMenuCallback (2);
            break;
        case optimiseMemory:
            if (button == 1)
                optimise();
            break;
        case clearAllSlots:
            if (button == 1)
                deleteAll();
            break;
        case overwriteSlot:
            // "Yes to All" (1) also sets the flag that lets later single drops skip this question,
            // then uploads just as "Yes" (2) does.
            if (button == 1)
                yesToAll = true;
            if (button <= 2)
            {
                uploadCurrentFile();
                break;
            }
            // "No": nothing was sent, so nothing is awaited and the page unlocks.
            slotButtons[targetSlot]->setHighlighted (false);
            showSlotLooks();
            currentFile = juce::File();
            sendButton.setButtonText ("SEND");
            if (locked)
                setTransferLock (false, true);
            break;
        case overwriteSlots:
            if (button == 1)
                startBatch();
            else
                cancelBatch();
            break;
        default:
            break;
    }
}
