/*
 * Carries one instrument's messages in both directions. Outgoing messages get their channel, pass
 * the note follower and the value IO, and go on to the mapping port if that is on the network.
 * Incoming ones arrive through the port callback and split by kind: SysEx goes to the state
 * object, while notes, controllers, pitch wheel, Start and Stop go to the editor frame or, for the
 * first synth in poly mode, to the poly chain. The state object's ledger is registered beside its
 * neighbours for as long as the handle reads from that input.
 */
#include "core/handle/MidiDevice.h"

#include "core/midi/QVT_Message_Numbers.h"
#include "core/shared/QVT_Controller_Messages.h"
#include "core/values/QVTV2_Value_IO.h"

#include <juce_events/juce_events.h>

namespace
{
constexpr int firstTovinSynth = 100;

/** Whether the calling thread holds the message-manager lock already, as the message thread always
    does: taking it again there would change nothing and costs a lock object per message. */
bool callerHoldsMessageManagerLock()
{
    // Asking must not create a message manager; without one the answer is no.
    const auto* messageManager = juce::MessageManager::getInstanceWithoutCreating();
    return messageManager != nullptr && messageManager->currentThreadHasLockedMessageManager();
}

/** The message with its channel replaced; SysEx and system messages stay as they are. */
juce::MidiMessage onChannel (const juce::MidiMessage& message, int channel)
{
    const auto* data = message.getRawData();
    // Status bytes from 0xF0 up have no channel in their low nibble, so rewriting it would turn
    // them into another message.
    if (message.getRawDataSize() < 1 || data[0] >= 0xF0)
        return message;

    juce::HeapBlock<juce::uint8> bytes (message.getRawDataSize());
    std::memcpy (bytes, data, (size_t) message.getRawDataSize());
    // Channels count from 1 but the nibble from 0: a controller status 0xB0 sent to channel 3
    // becomes 0xB0 | 2 = 0xB2.
    bytes[0] = (juce::uint8) ((bytes[0] & 0xF0) | ((channel - 1) & 0x0F));
    return juce::MidiMessage (bytes, message.getRawDataSize(), message.getTimeStamp());
}
} // namespace

MidiDevice::MidiDevice (int modelIdToUse, const juce::String& input, const juce::String& output,
                        QVTV2_Value_IO& valueIOToUse, juce::ValueTree tree, const QVT_Midi_Context& context,
                        const juce::String& inputPort)
    : modelId (modelIdToUse)
    , inputName (input)
    , outputName (output)
    , polyNoteTime ((juce::uint32) (juce::int64) context.clock.nowMs())
    , ports (context.ports)
    , clock (context.clock)
    , timers (context.timers)
    , timer (timers.createTimer ([this] { timerCallback(); }))
    , valueIO (valueIOToUse)
{
    JUCE_ASSERT_MESSAGE_MANAGER_IS_LOCKED
    juce::Logger::writeToLog ("MidiDevice: " + inputName + " + " + outputName);
    // The order matters: readsFrom asks the state object for its ledger, and the callback comes
    // last so that an incoming message finds both in place.
    state = createMidiDeviceState (modelId, *this, tree);
    readsFrom (inputPort);
    port.callback = [this] (const juce::MidiMessage& message) { handleIncoming (message); };
}

MidiDevice::~MidiDevice()
{
    JUCE_ASSERT_MESSAGE_MANAGER_IS_LOCKED
    juce::Logger::writeToLog ("~MidiDevice: " + inputName + " + " + outputName);
    leftovers.clear(); // they send through this handle
    timer.reset();
    masterReference.clear();
    uiListener = nullptr;
    port.callback = nullptr;
    ledgerMembership.reset();
    state.reset();
}

// The old membership must end before the new one is built. Assigning over it would run its
// destructor last, which detaches this same ledger from the list it had just joined. An empty
// inputPort falls back to the input name.
void MidiDevice::readsFrom (const juce::String& inputPort)
{
    JUCE_ASSERT_MESSAGE_MANAGER_IS_LOCKED
    ledgerMembership.reset();
    if (auto* ledger = state != nullptr ? state->owedAnswers() : nullptr)
        ledgerMembership = std::make_unique<InstrumentLedgers::Membership> (
            ports, inputPort.isNotEmpty() ? inputPort : inputName, *ledger);
}

// Finished work is only cleared out when new work arrives, so the last pieces stay here until the
// next call or the destructor.
void MidiDevice::keepUntilFinished (std::unique_ptr<Leftover> work)
{
    JUCE_ASSERT_MESSAGE_THREAD
    leftovers.erase (std::remove_if (leftovers.begin(), leftovers.end(),
                                     [] (const auto& leftover) { return leftover->hasFinished(); }),
                     leftovers.end());
    leftovers.push_back (std::move (work));
}

void MidiDevice::startTimer (int intervalMs)
{
    JUCE_ASSERT_MESSAGE_THREAD
    timer->start (intervalMs);
}

void MidiDevice::stopTimer()
{
    JUCE_ASSERT_MESSAGE_THREAD
    timer->stop();
}

bool MidiDevice::isTimerRunning() const { return timer->isRunning(); }

void MidiDevice::timerCallback()
{
    // The timer works as a single shot: its first tick clears the flag and stops it, until
    // startTimer is called again.
    patchAnswered = false;
    timer->stop();
}

juce::MidiMessage MidiDevice::withOutgoingChannel (const juce::MidiMessage& message) const
{
    if (message.isSysEx())
        return message;
    if (!mpeEnabled)
        return onChannel (message, midiChannel);

    // With MPE on, controllers other than 74 and program changes move to the master channel, and
    // the rest keeps its own. Controller 1 on channel 5 leaves on the master channel; controller
    // 74 or a note on channel 5 stays there.
    const auto toMaster = (message.isController() && message.getControllerNumber() != 74) || message.isProgramChange();
    return toMaster ? onChannel (message, mpeMasterChannel) : message;
}

void MidiDevice::send (const juce::MidiMessage& message)
{
    JUCE_ASSERT_MESSAGE_THREAD
    if (message.isController())
        valueSetInEditor (message);

    // The follower gets both the message as it came and its rechannelled form, and what it returns
    // is what goes out.
    const auto outgoing = soundingNotes.follow (message, withOutgoingChannel (message));
    valueIO.processIncoming (outgoing);

    auto& mappingPort = valueIO.getPort();
    if (mappingPort.isOnNetwork())
        mappingPort.send (outgoing, &port);
}

void MidiDevice::instrumentRestarted()
{
    JUCE_ASSERT_MESSAGE_THREAD
    if (auto* ledger = state != nullptr ? state->owedAnswers() : nullptr)
        ledger->instrumentRestarted();
}

void MidiDevice::routeSysExToState (juce::MidiMessage message)
{
    JUCE_ASSERT_MESSAGE_THREAD
    // The model byte follows the three-byte maker identifier; the state object checks the rest.
    if (state != nullptr && message.getRawDataSize() > 4 && message.getRawData()[4] == modelId)
    {
        // The number is set before the state object reads the message, so the ledger already has
        // it while the message is handled.
        if (auto* ledger = state->owedAnswers())
            ledger->messageNumbered (QVT_Message_Numbers::handedOut());
        state->handleSysEx (std::move (message));
    }
}

bool MidiDevice::isFirstTovinSynth() const { return modelId == firstTovinSynth; }

// The models with a state object are the ones createMidiDeviceState knows; it made ours, or none.
bool MidiDevice::hasStateModel() const { return state != nullptr; }

bool MidiDevice::goesToPolyChain() const
{
    const auto* chain = MidiDevicePolyChain::get();
    return isFirstTovinSynth() && chain != nullptr && chain->isPolyMode();
}

void MidiDevice::handleIncoming (juce::MidiMessage message)
{
    JUCE_ASSERT_MESSAGE_THREAD
    if (message.getRawDataSize() < 1)
        return;

    if (message.isSysEx())
    {
        routeSysExToState (std::move (message));
        return;
    }

    // Checked after the SysEx branch, so holding channel input back does not stop SysEx from
    // reaching the state object.
    if (channelInputHeld)
        return;

    const auto toChainOr = [this, &message] (int source, bool lock)
    {
        // The chain takes the message in place of this handle's frame, never in addition to it,
        // and without the source tag.
        if (goesToPolyChain())
            MidiDevicePolyChain::get()->handleMidiMessage (nullptr, message);
        else
            notifyUiListener (message, source, lock);
    };

    if (message.isController())
    {
        // Controllers depend on the model: the first synth's go to the chain or frame, those of a
        // model with a state object go to both that object and the frame, and the others are
        // dropped. Notes and pitch wheel below pass for every model.
        if (isFirstTovinSynth())
            toChainOr (3, false);
        else if (hasStateModel())
        {
            // The state object hears the change first, so the frame is told after it has been
            // taken in.
            state->heardControlChange (message);
            notifyUiListener (message, 3, QVT_Controller_Messages::isNrpnController (message.getControllerNumber()));
        }
    }
    else if (message.isNoteOnOrOff() || message.isPitchWheel())
    {
        toChainOr (3, false);
    }
    else if (message.isMidiStart() || message.isMidiStop())
    {
        toChainOr (1, false);
    }
}

void MidiDevice::notifyUiListener (const juce::MidiMessage& message, int source, bool lock)
{
    // Without the lock the caller must be on the message thread, since the frame is then called
    // directly.
    jassert (lock || juce::MessageManager::existsAndIsCurrentThread());
    if (uiListener == nullptr)
        return;

    if (lock && !callerHoldsMessageManagerLock())
    {
        const juce::MessageManagerLock messageManagerLock;
        // Read again because the frame may have been deleted while this thread waited for the
        // lock.
        if (auto* listener = uiListener.get())
            listener->receiveMidi (message, source);
        return;
    }
    uiListener->receiveMidi (message, source);
}

void MidiDevice::valueSetInEditor (const juce::MidiMessage& controlChange)
{
    JUCE_ASSERT_MESSAGE_THREAD
    if (auto* listener = uiListener.get())
        listener->valueSetInEditor (controlChange);
}

void MidiDevice::setUiListener (juce::WeakReference<DeviceUiTab> listener)
{
    JUCE_ASSERT_MESSAGE_THREAD
    uiListener = listener;
    // A null listener just detaches the current frame. A new one receives a weak reference to this
    // handle, which becomes null when the destructor clears the master reference.
    if (auto* frame = uiListener.get())
        frame->setMidiDevice (this);
}
