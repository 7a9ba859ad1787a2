/*
 * Runs the rhythm machine's editor: it places the pages, the transport and the section buttons,
 * and moves messages between the pages, the instrument and the patch image. What a page sends goes
 * through sendMidi() with a source, which passes it to the instrument, records control changes and
 * delivers it to the pages the routing names. Incoming messages take receiveMidi(), which records
 * and delivers without sending them back. Patterns, kits and lane blocks therefore have separate
 * routines for sending them out and for showing them here. The device has to be set before the
 * library and the pages are created.
 */
#include "frames/TovinRhythmFrame.h"

#include "app/layout/TovinAppLayoutHelper.h"
#include "core/shared/QVT_Rounding.h"
#include "editor/layout/SmallestText.h"
#include "frames/device/TovinRhythmMessages.h"
#include "library/device/KitTransferBuffer.h"
#include "library/device/LocalRhythmFileManager.h"

#include <BinaryData.h>

#include <cmath>

namespace
{
using TovinRhythmMessages::firstStepCc, TovinRhythmMessages::stepPositionCc;
// The source given to receiveMidi() for messages the frame makes itself but wants handled like
// incoming ones.
constexpr int asIfFromInstrument = 3;
// Must not be 0, which in JUCE means that a button belongs to no radio group.
constexpr int sectionRadioGroup = 1;

// The transport and setup pictures are asked for again at each change of state; the image cache
// saves decoding them anew while they are still held.
juce::Image rhythmFrameImage (const char* data, int size) { return juce::ImageCache::getFromMemory (data, size); }
juce::Image playImage() { return rhythmFrameImage (BinaryData::play_png, BinaryData::play_pngSize); }
juce::Image pauseImage() { return rhythmFrameImage (BinaryData::pause_png, BinaryData::pause_pngSize); }
juce::Image setupImage() { return rhythmFrameImage (BinaryData::setup_png, BinaryData::setup_pngSize); }
juce::Image setupAlertImage() { return rhythmFrameImage (BinaryData::setupalert_png, BinaryData::setupalert_pngSize); }

struct SectionLook
{
    const char* caption;
    const char* image;
    int imageSize;
};

/** In the order of `TovinRhythmSection::Section`. */
const SectionLook sectionLooks[] = {
    { "GLOBAL", BinaryData::tempo_png, BinaryData::tempo_pngSize },
    { "MANAGER", BinaryData::manager_png, BinaryData::manager_pngSize },
    { "KIT", BinaryData::param_png, BinaryData::param_pngSize },
    { "PATTERN", BinaryData::block_png, BinaryData::block_pngSize },
    { "ANIM", BinaryData::anim_png, BinaryData::anim_pngSize },
    { "LIVE", BinaryData::livepads_png, BinaryData::livepads_pngSize },
    { "SETUP", BinaryData::setup_png, BinaryData::setup_pngSize },
};

using QVT_Shared::roundHalfEven;

/** Around the transport picture in the full layout's tall button, in pixels. */
constexpr float fullLayoutPlayInset = 5.0f;
} // namespace

TovinRhythmSection::TovinRhythmSection (juce::WeakReference<MidiDevice> handle, juce::ValueTree tree,
                                        QVT_Audio_Device_Manager& audio)
    : OwnLookEditorFrame (EditorFrameModels::tovinRhythm, std::move (tree))
    , audioDevices (audio)
    , playButton ("PLAY", playImage())
{
    // Comes first because it fills in the device number and the timers used just below. The pages
    // do not exist yet at this point, so the animation page is given the handle separately once
    // they do.
    setMidiDevice (handle);

    library = LocalRhythmFileManager::open (QVT_App_Data_Location::system(), *timers);
    pages = std::make_unique<TovinRhythmPages> (*this, deviceNumber, getDeviceTree());
    pages->anim.setMidiDevice (handle);
    for (auto* page : pages->inAddingOrder())
        addAndMakeVisible (*page);
    pages->show (Section::pattern);

    clockCaption.setJustificationType (juce::Justification::centred);
    clockCaption.setFont (8.0f);
    addAndMakeVisible (clockCaption);

    // The transport acts on press, through the frame's mouseDown, not on the button's click.
    playButton.setClickingTogglesState (false);
    playButton.addMouseListener (this, true);
    addAndMakeVisible (playButton);

    for (size_t i = 0; i < sectionButtons.size(); ++i)
    {
        const auto& sectionLook = sectionLooks[i];
        auto& button = sectionButtons[i];
        button = std::make_unique<TovinImageTextButton> (sectionLook.caption,
                                                         rhythmFrameImage (sectionLook.image, sectionLook.imageSize));
        button->setClickingTogglesState (true);
        // With the radio group, switching one section on switches the others off.
        button->setRadioGroupId (sectionRadioGroup);
        button->addListener (this);
        addAndMakeVisible (*button);
    }
    // Set silently: the pattern page is already shown, and a notification would run the section
    // change a second time.
    getSectionButton (Section::pattern).setToggleState (true, juce::dontSendNotification);

    commands.registerAllCommandsForTarget (this);
    commands.setFirstCommandTarget (this);
    // Lets key presses that reach the frame find the play/stop command through the key mappings.
    addKeyListener (commands.getKeyMappings());

    // Created last, since its callback changes the setup button and the setup page, and both must
    // exist by then.
    firmwareWatcher = std::make_unique<FirmwareNoticeWatcher> (
        getDeviceTree(), [this] (const juce::String& current, const juce::String& latest, bool newer)
        { showFirmwareNotice (current, latest, newer); });
}

TovinRhythmSection::~TovinRhythmSection()
{
    // The watcher goes first because its callback uses the pages. The pages go while the rest of
    // the frame is still whole: they may send messages on their way out, and reset() has already
    // emptied the pointer by then, so sendMidi() passes those to the instrument without delivering
    // them to pages.
    firmwareWatcher.reset();
    pages.reset();
    library.reset();
    // The mappings belong to the commands member, which is destroyed after this body, so the frame
    // must let go of them now.
    removeKeyListener (commands.getKeyMappings());
    commands.setFirstCommandTarget (nullptr);
}

void TovinRhythmSection::setMidiDevice (juce::WeakReference<MidiDevice> newDevice)
{
    EditorFrame::setMidiDevice (newDevice);
    if (auto* live = newDevice.get())
    {
        deviceNumber = live->deviceIndex;
        clock = &live->getClock();
        timers = &live->getTimers();
    }
    // Still null when the constructor calls this.
    if (pages != nullptr)
        pages->anim.setMidiDevice (newDevice);
}

// Null when the device is gone or its state is of another type, so callers check the result before
// use.
TovinRhythm* TovinRhythmSection::getRhythmState() const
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

void TovinRhythmSection::sendMidi (int source, const juce::MidiMessage& message)
{
    // With the device gone the message is dropped entirely: it is neither recorded nor passed on
    // to other pages.
    if (getMidiDevice() == nullptr)
        return;

    EditorFrame::sendMidi (message);

    if (message.isController())
    {
        // The change is recorded before a track selection is handed to the recorder, so the
        // selection message itself is recorded under the track that was selected until then.
        storeInPatchImage (message);
        noteTrackSelect (message);
    }
    else if (message.isMidiStart() && !isPlaying())
    {
        // A start sent by a page only has to change the button's look; the command itself went out
        // above.
        showRunning (true);
    }
    // Pages that go send what ends their work while the frame takes them down.
    if (pages != nullptr)
        pages->deliver (TovinRhythmRouting::forSent (source, message), message, source);
}

void TovinRhythmSection::pickOnInstrument (int source, const juce::MidiMessage& selection)
{
    // The state learns of the request before the message leaves, so it already knows about the
    // pick when the pages or the instrument react.
    if (auto* rhythm = getRhythmState())
        rhythm->pickAsked (selection);
    sendMidi (source, selection);
}

void TovinRhythmSection::receiveMidi (const juce::MidiMessage& message, int source)
{
    // Only the recording is skipped for the step position; the message still reaches the pages
    // below.
    if (message.isController())
    {
        // The step position runs with the sequencer and is no edit.
        if (!message.isControllerOfType (stepPositionCc))
            storeInPatchImage (message);
    }
    else if (message.isMidiStart() || message.isMidiStop())
    {
        showRunning (message.isMidiStart());
    }
    if (pages != nullptr)
        pages->deliver (TovinRhythmRouting::forIncoming (message), message, source);
    // Follows the delivery, so the pages handle a track selection before the recorder changes its
    // track.
    noteTrackSelect (message);
}

void TovinRhythmSection::sendPattern (int slot, const TovinRhythm::StepFlags& steps)
{
    sendMidi (deviceNumber, TovinRhythmMessages::pattern (slot, steps));
}

// Plays the steps to the pattern page alone, as control changes. Nothing goes to the instrument or
// into the patch image.
void TovinRhythmSection::showPattern (const TovinRhythm::StepFlags& steps)
{
    if (pages == nullptr)
        return;
    for (int track = 0; track < TovinRhythm::trackCount; ++track)
        for (int step = 0; step < TovinRhythm::stepCount; ++step)
        {
            // The step number sits in the low six bits and the flag adds 64: step 5 gives 69 when
            // its flag is 1 and 5 when it is 0. The track is told by the controller number,
            // counted up from the first one.
            const int value = step + 64 * steps[(size_t) track][(size_t) step];
            pages->pattern.setUiVal (juce::MidiMessage::controllerEvent (1, firstStepCc + track, value & 0x7F),
                                     UiSection::valueSource);
        }
}

// Clears the pattern selected in the manager: an empty one goes to the instrument's slot, then the
// pattern page and the state's steps are emptied to match.
void TovinRhythmSection::resendPattern()
{
    const TovinRhythm::StepFlags empty {};
    sendPattern (pages->manager.getSelectedPatternIndex(), empty);
    showPattern (empty);
    if (auto* rhythm = getRhythmState())
        rhythm->steps = empty;
}

void TovinRhythmSection::sendKit (int slot)
{
    sendMidi (deviceNumber, TovinRhythmMessages::kit (slot, kitTransferBuffer));
}

// Takes the transfer buffer into the editor by replaying it as incoming messages, so the pages and
// the patch image follow and the instrument is sent nothing. The replay is built once, with the
// track selected beforehand; a track selection within it does not alter the messages still to
// come.
void TovinRhythmSection::applyKit()
{
    for (const auto& message : TovinRhythmMessages::kitReplay (kitTransferBuffer, recorder.getSelectedTrack()))
        receiveMidi (message, asIfFromInstrument);
}

void TovinRhythmSection::sendLiveBlock (const TovinRhythm::AnimationBlock& block)
{
    sendMidi (deviceNumber, TovinRhythmMessages::laneBlock (block));

    // The follow-ups come from the block sent: a caller may store it in the state only afterwards,
    // and the state's lanes would then name another pattern's targets.
    if (auto* rhythm = getRhythmState())
        for (const auto& message : TovinRhythmMessages::laneFollowUps (block, rhythm->kit, rhythm->selectedTrack))
            sendMidi (deviceNumber, message);
}

// The counterpart of sendLiveBlock(): the block is handled as if it had come in, and the message's
// byte count serves as the source.
void TovinRhythmSection::applyLiveBlock (const TovinRhythm::AnimationBlock& block)
{
    const auto message = TovinRhythmMessages::laneBlock (block);
    receiveMidi (message, message.getRawDataSize());
}

void TovinRhythmSection::selectDataSet (bool skip, bool second)
{
    auto* rhythm = getRhythmState();
    if (skip || rhythm == nullptr)
        return;

    // Remembered before the messages below go out, so whatever reads the state in the meantime
    // finds the new choice.
    rhythm->secondSet = second;
    const auto& steps = second ? rhythm->secondSteps : rhythm->steps;
    // A copy, unlike the steps: showing the block runs the pages, and whatever they change in the
    // state, the same block is sent afterwards.
    const auto lanes = second ? rhythm->secondAnimation : rhythm->animation;
    showPattern (steps);
    sendPattern (rhythm->currentPattern, steps);
    applyLiveBlock (lanes);
    sendLiveBlock (lanes);
}

// Sends through the base class, because this frame's own sendMidi() would choose the pages by the
// routing for sent messages. The play button has a routing of its own, used in the last line.
void TovinRhythmSection::setPlaying (bool run)
{
    showRunning (run);
    const auto command = run ? juce::MidiMessage::midiStart() : juce::MidiMessage::midiStop();
    EditorFrame::sendMidi (command);
    pages->deliver (TovinRhythmRouting::forPlayButton(), command, UiSection::transportSource);
}

void TovinRhythmSection::showRunning (bool run)
{
    // Silent, so that a change coming from a message or a key is not reported as a click.
    playButton.setToggleState (run, juce::dontSendNotification);
    playButton.setImage (run ? pauseImage() : playImage());
    playButton.setLabelText (isSmallLayout() ? juce::String() : juce::String (run ? "STOP" : "PLAY"));
}

// The frame listens to the button and its children and also gets presses on itself, hence the
// check of where the press fell. A mouse listener hears presses on a disabled button too, so the
// lock has to be tested here.
void TovinRhythmSection::mouseDown (const juce::MouseEvent& event)
{
    const bool onPlayButton = event.eventComponent == &playButton || playButton.isParentOf (event.eventComponent);
    if (onPlayButton && playButton.isEnabled())
        setPlaying (!isPlaying());
}

void TovinRhythmSection::lockControls (bool busy)
{
    playButton.setEnabled (!busy);
    for (auto& button : sectionButtons)
        button->setEnabled (!busy);
    if (pages != nullptr)
        pages->manager.setTabsLocked (busy);
}

// Buttons that the radio group switches off can report here as well; only the one that is now on
// selects its section. The cast relies on the buttons standing in the order of the enum.
void TovinRhythmSection::buttonClicked (juce::Button* button)
{
    for (size_t i = 0; i < sectionButtons.size(); ++i)
        if (sectionButtons[i].get() == button && button->getToggleState())
            showSection ((Section) i);
}

void TovinRhythmSection::showSection (Section section)
{
    shownSection = section;
    getSectionButton (section).setToggleState (true, juce::dontSendNotification);
    // The local banks are read again each time the manager is opened, before its page appears.
    if (section == Section::manager)
        pages->manager.refreshLocalBanks();
    pages->show (section);
}

void TovinRhythmSection::showFirmwareNotice (const juce::String& current, const juce::String& latest,
                                             bool newerAvailable)
{
    getSectionButton (Section::setup).setImage (newerAvailable ? setupAlertImage() : setupImage());
    pages->setup.setFirmwareVersions (current, latest, newerAvailable);
}

void TovinRhythmSection::getAllCommands (juce::Array<juce::CommandID>& ids) { ids.add (playStopCommand); }

void TovinRhythmSection::getCommandInfo (juce::CommandID id, juce::ApplicationCommandInfo& info)
{
    if (id != playStopCommand)
        return;

    info.setInfo ("Play/Stop", "Starts or Stops Rhythm with spacebar", "Rhythm", 0);
    info.addDefaultKeypress (juce::KeyPress::spaceKey, juce::ModifierKeys::noModifiers);
    // An inactive command is not carried out, so the space bar does nothing for a frame that is
    // not on screen.
    info.setActive (isShowing());
}

// Acts only on the space bar without shift, ctrl or alt. Returning true in the other cases too
// counts the command as handled, so it is not offered to another target.
bool TovinRhythmSection::perform (const InvocationInfo& info)
{
    const auto held = info.keyPress.getModifiers();
    if (info.keyPress.getKeyCode() == juce::KeyPress::spaceKey && !held.isShiftDown() && !held.isCtrlDown() &&
        !held.isAltDown())
        setPlaying (!isPlaying());
    return true;
}

// Replaces the base class's background fill. In the small layout, painting is the moment at which
// the allowed screen orientations are applied.
void TovinRhythmSection::paint (juce::Graphics&)
{
    if (isSmallLayout())
        juce::Desktop::getInstance().setOrientationsEnabled (
            TovinAppLayoutHelper::getInstance()->getAllowedOrientations());
}

void TovinRhythmSection::resized()
{
    if (isSmallLayout())
        layOutSmall();
    else
        layOutFull();
}

juce::Rectangle<int> TovinRhythmSection::getKeptColumn() const
{
    if (isSmallLayout())
        return {};
    // In the full layout the section buttons share one left edge and width, so the first one gives
    // the column's right edge. The left margin is included.
    return { sectionButtons.front()->getRight(), getHeight() };
}

void TovinRhythmSection::layOutFull()
{
    // A frame of 1124 by 604 has a margin of 12 and a content area of 1100 by 580, which makes the
    // button column 100 wide and a row 10 high.
    const int margin = roundHalfEven (0.02 * getHeight());
    const auto content = getLocalBounds().reduced (margin);
    // The pages also cover the button column; the buttons were added after them and so lie in
    // front.
    for (auto* page : pages->inAddingOrder())
        page->setBounds (content);
    const int width = roundHalfEven (content.getWidth() / 11.0);
    const double row = content.getHeight() / 58.0;

    // Takes the top in rows and the bottom in pixels, and gets the height from the two rounded
    // edges, so neighbours meet without a gap. In the example above, rows 2 to 9 put the play
    // button at 32 with a height of 70.
    const auto place = [&] (juce::Component& component, double fromRows, int bottom)
    {
        component.setBounds (margin, margin + roundHalfEven (fromRows * row), width,
                             bottom - margin - roundHalfEven (fromRows * row));
    };
    const auto bottomOf = [&] (double rows) { return margin + roundHalfEven (rows * row); };

    place (clockCaption, 0, bottomOf (2));
    place (playButton, 2, bottomOf (9));
    // Each number is the row where that button ends, and the next button starts there. The order
    // on screen differs from the enum's.
    const std::pair<Section, double> column[] = { { Section::global, 16 },  { Section::kit, 23 },
                                                  { Section::pattern, 30 }, { Section::anim, 37 },
                                                  { Section::live, 44 },    { Section::manager, 51 } };
    double top = 9;
    for (const auto& [section, bottom] : column)
    {
        place (getSectionButton (section), top, bottomOf (bottom));
        top = bottom;
    }
    // Ends at the content's edge instead of at a rounded row, so the column closes flush with the
    // pages.
    place (getSectionButton (Section::setup), top, content.getBottom());

    // The captions are set again because the small layout empties them.
    playButton.setLabelText (isPlaying() ? "STOP" : "PLAY");
    playButton.setImagePadding (fullLayoutPlayInset);
    for (size_t i = 0; i < sectionButtons.size(); ++i)
        sectionButtons[i]->setLabelText (sectionLooks[i].caption);
    clockCaption.setVisible (true);
    clockCaption.setFont (juce::jmax (smallestTextHeight, (float) clockCaption.getHeight() / 2.0f));
}

void TovinRhythmSection::layOutSmall()
{
    for (auto* page : pages->inAddingOrder())
        page->setBounds (getLocalBounds());
    // Four buttons of two columns each fill a strip, and the strips take the top two and bottom
    // two of 26 rows. At a height of 520 they cover 0 to 40 and 480 to 520, over the pages, which
    // fill the whole frame.
    const double column = getWidth() / 8.0;
    const double row = getHeight() / 26.0;
    // Rounded edges, with widths taken as their differences, leave no gap: a width of 401 gives
    // edges at 0, 100, 200, 301 and 401.
    const int columnEdges[] = { 0, roundHalfEven (2 * column), roundHalfEven (4 * column), roundHalfEven (6 * column),
                                getWidth() };

    juce::Component* top[] = { &playButton, &getSectionButton (Section::global), &getSectionButton (Section::kit),
                               &getSectionButton (Section::pattern) };
    juce::Component* bottom[] = { &getSectionButton (Section::anim), &getSectionButton (Section::live),
                                  &getSectionButton (Section::manager), &getSectionButton (Section::setup) };
    const int topBottom = roundHalfEven (2 * row);
    const int bottomTop = roundHalfEven (24 * row);

    for (int i = 0; i < 4; ++i)
    {
        const int width = columnEdges[i + 1] - columnEdges[i];
        top[i]->setBounds (columnEdges[i], 0, width, topBottom);
        bottom[i]->setBounds (columnEdges[i], bottomTop, width, getHeight() - bottomTop);
    }

    playButton.setLabelText ({});
    // The strip's buttons are too low for the full layout's inset: the picture fills its share
    // like the section pictures beside it.
    playButton.setImagePadding (0.0f);
    for (auto& button : sectionButtons)
        button->setLabelText ({});
    clockCaption.setVisible (false);
}
