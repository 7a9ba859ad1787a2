#include "core/devices/QVT_Velto_Device.h"

#include "core/devices/QVT_Velto_Messages.h"
#include "core/midi/QVT_Message_Numbers.h"
#include "core/rules/QVT_Display_Rules.h"
#include "core/shared/QVT_Sysex_Helpers.h"
#include "core/shared/QVT_Text_Helpers.h"
#include "core/trees/QVT_Tree_Ids.h"

namespace
{
constexpr int resendIntervalMs = 3000;
constexpr int giveUpDelayMs = 2000;
constexpr int sessionIdIndex = 7;
constexpr int versionMajorIndex = 6;
constexpr int versionMinorIndex = 7;

const char* const firmwareTypeNames[] { "Unidentified", "Application", "Bootloader" };

/** A channel or system message with all the bytes its status byte calls for, none above 0x7F. */
bool isWholeShortMessage (const juce::uint8* bytes, int size)
{
    if (size < 1 || bytes[0] < 0x80 || size < juce::MidiMessage::getMessageLengthFromFirstByte (bytes[0]))
        return false;

    for (int i = 1; i < size; ++i)
        if (bytes[i] > 0x7F)
            return false;

    return true;
}

/** "major.minor" of a firmware-version message (F0, identifier, model, 0x09, major, minor, F7 at
    least); empty for any other message. */
juce::String firmwareVersionIn (const QVT_Sysex_Reader& message)
{
    if (!message.isType (QVT_Velto_Messages::Type::firmwareVersion, versionMinorIndex))
        return {};

    return juce::String (message.dataByte (versionMajorIndex)) + "." +
           juce::String (message.dataByte (versionMinorIndex));
}
} // namespace

QVT_Velto_Device::QVT_Velto_Device (juce::ValueTree deviceTree, UpdaterMaker updaterMaker,
                                    const QVT_Midi_Context& context)
    : QVT_Midi_Device (deviceTree, context)
    , QVT_Display_Functions (deviceTree.getChildWithName (QVT_Tree_Ids::discovery))
    , valueIO (std::make_unique<QVTV2_Value_IO> (deviceTree, nullptr, context.clock))
    , discovery (deviceTree.getChildWithName (QVT_Tree_Ids::discovery))
    , makeUpdater (updaterMaker)
    , updater (makeUpdater != nullptr ? makeUpdater (deviceTree) : nullptr)
    , updaterTree (deviceTree.getChildWithName (QVT_Tree_Ids::updater))
    , modelId ((int) discovery[QVT_Tree_Ids::modelId])
    , resendTimer (context.timers.createTimer ([this] { timerCallback (resendTimerId); }))
    , giveUpTimer (context.timers.createTimer ([this] { timerCallback (giveUpTimerId); }))
{
    valueIO->setNetwork (getNetwork());
    discovery.addListener (this);
    updaterTree.addListener (this);

    if (updater != nullptr)
        updater->setListener (this);

    addGenericComplexMessageHandlers();
    applySendThrottle();

    if (discovery[QVT_Tree_Ids::inputUUID].toString() == "-" && discovery[QVT_Tree_Ids::outputUUID].toString() == "-")
        primeReflash();
}

QVT_Velto_Device::~QVT_Velto_Device()
{
    resendTimer->stop();
    giveUpTimer->stop();
    discovery.removeListener (this);
    updaterTree.removeListener (this);
    updater.reset();
    valueIO.reset();
}

void QVT_Velto_Device::resetToBuiltState()
{
    resendTimer->stop();
    giveUpTimer->stop();
    resendCount = 0;
    collectedMessages.clear();
    collectedNumbers.clear();
    valueIO->forgetIncoming();

    // An engine that has done nothing yet is as a new one: only one that did is made anew.
    if (updater != nullptr && !updater->isAsMade())
    {
        updater.reset();
        updater = makeUpdater (state);
        updater->setListener (this);
    }
}

//==============================================================================
void QVT_Velto_Device::connect()
{
    if (!hasPortIdentifiers())
        return;

    discovery.setProperty (QVT_Tree_Ids::connected, "True", nullptr);
    startConnecting();
}

bool QVT_Velto_Device::hasPortIdentifiers() const
{
    return discovery[QVT_Tree_Ids::inputUUID].toString() != "-" &&
           discovery[QVT_Tree_Ids::outputUUID].toString() != "-";
}

// A handshake starts from nothing: no reply of an earlier one is replayed or judged with the new
// ones, and no give-up of an earlier one is pending.
void QVT_Velto_Device::startConnecting()
{
    collectedMessages.clear();
    collectedNumbers.clear();
    giveUpTimer->stop();
    setState ("Creating Tab");
    setState ("Connecting");
    sendIdentityRequest();
    resendCount = 0;
    resendTimer->start (resendIntervalMs);
}

void QVT_Velto_Device::sendIdentityRequest() { send (QVT_Velto_Messages::identityRequest()); }

void QVT_Velto_Device::sendSyncRequest() { send (QVT_Velto_Messages::syncRequest()); }

void QVT_Velto_Device::setState (const juce::String& newState)
{
    discovery.setProperty (QVT_Tree_Ids::state, newState, nullptr);
}

void QVT_Velto_Device::timerCallback (int timerId)
{
    if (timerId == resendTimerId)
    {
        ++resendCount;
        sendIdentityRequest();

        if (resendCount > (silentInBootloader() ? 1 : 2))
        {
            resendTimer->stop();
            giveUpTimer->start (giveUpDelayMs);
        }
        return;
    }

    giveUpTimer->stop();
    resendTimer->stop();
    DBG ("[QVT_Velto_Device] " << state[QVT_Tree_Ids::name].toString() << " did not identify itself.");

    if (silentInBootloader())
    {
        discovery.setProperty (QVT_Tree_Ids::firmwareType, "Bootloader", nullptr);
        return;
    }

    primeReflash();
    discovery.setProperty (QVT_Tree_Ids::firmwareType, "Unidentified", nullptr);
}

void QVT_Velto_Device::setFirmwareType (int result)
{
    giveUpTimer->stop();
    resendTimer->stop();

    if (result != 1 && result != 2)
    {
        result = 0;
        primeReflash();
    }

    DBG ("[QVT_Velto_Device] " << state[QVT_Tree_Ids::name].toString()
                               << " firmware type: " << firmwareTypeNames[result]);
    discovery.setProperty (QVT_Tree_Ids::firmwareType, firmwareTypeNames[result], nullptr);
}

// Hands an instrument that runs no usable application to the update engine, unless an update is
// already under way: a failing handshake never interrupts a running update.
void QVT_Velto_Device::primeReflash()
{
    if (updaterTree[QVT_Tree_Ids::state].toString() != "Waiting")
        return;

    setState ("Displaying Tab");
    setState ("Running");
    updaterTree.setProperty (QVT_Tree_Ids::reflash, "True", nullptr);
    updaterTree.setProperty (QVT_Tree_Ids::state, "Primed", nullptr);
}

void QVT_Velto_Device::finishConnection()
{
    setState ("Presyncing To Host");

    auto replay = std::move (collectedMessages);
    collectedMessages.clear();
    replayNumbers = std::exchange (collectedNumbers, {});
    handleMessages (replay);
    replayNumbers.clear();

    if (updaterTree[QVT_Tree_Ids::state].toString() != "Waiting")
    {
        setState ("Updating");
        return;
    }

    if (discovery[QVT_Tree_Ids::firmwareType].toString() != "Application")
    {
        primeReflash();
        return;
    }

    setState ("Displaying Tab");
    setState ("Running");

    if (updater != nullptr)
        updater->updateVersionFileUrl();
}

void QVT_Velto_Device::takeOverConnection (QVT_Velto_Device& fresh)
{
    swapPorts (fresh);
    collectedMessages.swapWith (fresh.collectedMessages);
    collectedNumbers.swapWith (fresh.collectedNumbers);
    discovery.setProperty (QVT_Tree_Ids::connected, "True", nullptr);

    for (const auto& id : { QVT_Tree_Ids::inputUUID, QVT_Tree_Ids::outputUUID, QVT_Tree_Ids::firmwareType })
        discovery.setProperty (id, fresh.discovery[id], nullptr);

    discovery.setProperty (QVT_Tree_Ids::expectingFirmwareType, "-", nullptr);
    connectionTakenOver();

    // The send thread came with the new ports; it keeps this instrument's spacing.
    applySendThrottle();
    discovery.setProperty (QVT_Tree_Ids::stable, "True", nullptr);
}

//==============================================================================
void QVT_Velto_Device::handleMessages (juce::Array<juce::MidiMessage>& messages)
{
    for (int i = 0; i < messages.size(); ++i)
    {
        const QVT_Message_Numbers::HandingOut handingOut (replayNumbers[i]);
        handleMidiMessage (messages.getReference (i));
    }
}

int QVT_Velto_Device::identifyCollecting (const juce::MidiMessage& message)
{
    const auto result = identify (message, collectedMessages);
    while (collectedNumbers.size() < collectedMessages.size())
        collectedNumbers.add (QVT_Message_Numbers::handedOut());
    return result;
}

void QVT_Velto_Device::handleMidiMessage (const juce::MidiMessage& message)
{
    if (!accepts (message))
        return;

    const auto currentState = discovery[QVT_Tree_Ids::state].toString();
    const QVT_Sysex_Reader reader (message);

    // The message's own bytes are tested before the state's text: most messages are no identity reply.
    if (reader.isIdentityReply() && currentState == "Connecting")
    {
        handleIdentityReply (message);
    }
    else if (currentState == "Identifying")
    {
        // The instrument's answer to a repeated identity request tells nothing new.
        if (reader.isApplicationIdentityReply())
            return;

        if (const auto result = identifyCollecting (message); result != 0)
            setFirmwareType (result);
    }
    else
    {
        route (message, currentState);
    }
}

// Accepts every whole channel or system message, and a whole SysEx frame only when it carries the
// maker's identifier and this device's model id (any model when the id is -1). Anything truncated
// or carrying a status byte inside is dropped before any of its bytes is read.
bool QVT_Velto_Device::accepts (const juce::MidiMessage& message) const
{
    const auto* bytes = message.getRawData();
    const auto size = message.getRawDataSize();

    if (size < 1 || bytes == nullptr)
        return false;

    if (bytes[0] != 0xF0)
        return isWholeShortMessage (bytes, size);

    const QVT_Sysex_Reader reader (bytes, size);
    return QVT_Shared::hasSysExHeaderLength (size) && reader.isWholeFrame() && reader.hasMakerId() &&
           QVT_Shared::matchesModelId (bytes, size, modelId);
}

void QVT_Velto_Device::handleIdentityReply (const juce::MidiMessage& message)
{
    // An 8-byte reply carries no session: its byte 7 is the closing F7.
    const QVT_Sysex_Reader reader (message);

    if (reader.hasDataByte (sessionIdIndex))
        discovery.setProperty (QVT_Tree_Ids::sessionId, reader.dataByte (sessionIdIndex), nullptr);

    if (const auto result = identifyCollecting (message); result != 0)
    {
        setFirmwareType (result);
        return;
    }

    setState ("Identifying");
    sendSyncRequest();
}

void QVT_Velto_Device::route (const juce::MidiMessage& message, const juce::String& currentState)
{
    // Written for every message. A change announces itself; an unchanged value is announced again
    // only while the MIDI tab switch (kept on the manager's tree above) follows every message: each
    // announcement costs every listener of the tree a call, at the instrument's message rate.
    const juce::var isController (message.isController());

    if (discovery[QVT_Tree_Ids::midiMessage] != isController)
        discovery.setProperty (QVT_Tree_Ids::midiMessage, isController, nullptr);
    else if (tabSwitchFollowsMessages())
        discovery.sendPropertyChangeMessage (QVT_Tree_Ids::midiMessage);

    // A listener of the tree may remove this device while the value mapping writes it.
    const juce::WeakReference<QVT_Updater::Listener> alive (this);
    valueIO->handleIncomingFromDevice (message, &getPort());

    if (alive != nullptr && currentState == "Updating" && updater != nullptr)
        updater->handleIncomingMidi (message);
}

bool QVT_Velto_Device::tabSwitchFollowsMessages() const
{
    // The tab strip switches on these two settings and ignores any other.
    // Read for every message: an unset switch (no manager's tree above) is told without a text.
    const auto root = discovery.getRoot();
    const auto& setting = root[QVT_Tree_Ids::midiTabSwitch];
    if (!setting.isString())
        return false;

    const auto text = setting.toString();
    return text == "All" || text == "CC";
}

//==============================================================================
void QVT_Velto_Device::addGenericComplexMessageHandlers()
{
    valueIO->addComplexMessageHandler ([this] (const juce::uint8* data, int size)
                                       { return handleFirmwareVersion (data, size); });
}

// A shorter message than a whole firmware-version message leaves the version alone.
bool QVT_Velto_Device::handleFirmwareVersion (const juce::uint8* data, int size)
{
    const auto version = firmwareVersionIn (QVT_Sysex_Reader (data, size));

    if (version.isEmpty())
        return false;

    discovery.setProperty (QVT_Tree_Ids::version, version, nullptr);
    return true;
}

juce::String QVT_Velto_Device::getReportedVersion() const
{
    if (const auto known = discovery[QVT_Tree_Ids::version].toString(); known.isNotEmpty() && known != "-")
        return known;

    for (int i = collectedMessages.size(); --i >= 0;)
        if (const auto version = firmwareVersionIn (QVT_Sysex_Reader (collectedMessages.getReference (i)));
            version.isNotEmpty())
            return version;

    return {};
}

void QVT_Velto_Device::addZelkaDravikCommonRuleBookPages()
{
    if (auto* book = getRuleBook())
        QVT_Display_Rules::addZelkaDravikCommonRuleBookPages (*book, *this);
}

//==============================================================================
void QVT_Velto_Device::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    QVT_Midi_Device::valueTreePropertyChanged (tree, property);

    // From the update's start to its end, through the instrument's reboots and handshakes, the
    // instrument hears the update alone: a bootloader takes any message in the model's frame for
    // firmware, and the editors are hidden behind the update panel.
    if (tree == updaterTree && property == QVT_Tree_Ids::state)
    {
        const auto wasUpdating = isClosedToOthers();
        closeToOthers (tree[property].toString() != "Waiting");
        if (wasUpdating && !isClosedToOthers())
            updateEnded();
    }

    if (!tree.hasType (QVT_Tree_Ids::discovery))
        return;

    if (property == QVT_Tree_Ids::stable)
    {
        if (tree[property].toString() == "True")
            finishConnection();
    }
    else if (property == QVT_Tree_Ids::resync)
    {
        sendSyncRequest();
        resetCommand (QVT_Tree_Ids::resync, "-");
    }
    else if (property == QVT_Tree_Ids::panic)
    {
        sendPanic();
        resetCommand (QVT_Tree_Ids::panic, "-");
    }
    else if (property == QVT_Tree_Ids::factoryReset)
    {
        send (QVT_Velto_Messages::factoryReset ((int) discovery[QVT_Tree_Ids::modelId]));
        resetCommand (QVT_Tree_Ids::factoryReset, "-");
    }
    else if (property == QVT_Tree_Ids::millisecondSendThrottle)
    {
        applySendThrottle();
    }
    else if (property == QVT_Tree_Ids::opened)
    {
        sendLedAnimation();
        resetCommand (QVT_Tree_Ids::opened, "False");
    }
}

void QVT_Velto_Device::resetCommand (const juce::Identifier& command, const juce::var& resetValue)
{
    discovery.setPropertyExcludingListener (this, command, resetValue, nullptr);
}

void QVT_Velto_Device::sendPanic()
{
    const auto channel = juce::jlimit (1, 16, (int) discovery[QVT_Tree_Ids::midiChannel]);

    for (int note = 0; note < 128; ++note)
        send (juce::MidiMessage::noteOff (channel, note, (juce::uint8) 0));
}

void QVT_Velto_Device::sendLedAnimation()
{
    juce::Array<int> codes;

    for (const auto& token : juce::StringArray::fromTokens (discovery[QVT_Tree_Ids::ledAnimCode].toString(), ",", {}))
        codes.add (QVT_Shared::readLeadingInt (token));

    send (QVT_Velto_Messages::ledAnimation ((int) discovery[QVT_Tree_Ids::modelId], codes));
}

void QVT_Velto_Device::applySendThrottle()
{
    getTransmitter().setMillisecondSendThrottle ((int) discovery[QVT_Tree_Ids::millisecondSendThrottle]);
}

void QVT_Velto_Device::sendToDevice (const juce::MidiMessage& message)
{
    if (discovery[QVT_Tree_Ids::state].toString() == "Updating")
        send (message);
}
