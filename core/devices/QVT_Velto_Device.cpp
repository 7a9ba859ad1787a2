#include "core/devices/QVT_Velto_Device.h"

#include "core/devices/QVT_Velto_Messages.h"
#include "core/rules/QVT_Display_Rules.h"
#include "core/shared/QVT_Sysex_Helpers.h"
#include "core/shared/QVT_Text_Helpers.h"

namespace
{
const juce::Identifier connectedId ("Connected");
const juce::Identifier inputUuidId ("InputUUID");
const juce::Identifier outputUuidId ("OutputUUID");
const juce::Identifier stableId ("Stable");
const juce::Identifier sessionIdId ("SessionId");
const juce::Identifier midiChannelId ("MidiChannel");
const juce::Identifier modelIdId ("ModelId");
const juce::Identifier versionId ("Version");
const juce::Identifier firmwareTypeId ("FirmwareType");
const juce::Identifier expectingFirmwareTypeId ("ExpectingFirmwareType");
const juce::Identifier resyncId ("Resync");
const juce::Identifier panicId ("Panic");
const juce::Identifier factoryResetId ("FactoryReset");
const juce::Identifier throttleId ("MillisecondSendThrottle");
const juce::Identifier openedId ("Opened");
const juce::Identifier ledAnimCodeId ("LedAnimCode");
const juce::Identifier midiMessageId ("MidiMessage");
const juce::Identifier reflashId ("Reflash");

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
} // namespace

QVT_Velto_Device::QVT_Velto_Device (juce::ValueTree deviceTree, QVT_Updater* updaterToOwn,
                                    const QVT_Midi_Context& context)
    : QVT_Midi_Device (deviceTree, context)
    , QVT_Display_Functions (deviceTree.getChildWithName ("Discovery"))
    , valueIO (std::make_unique<QVTV2_Value_IO> (deviceTree, nullptr, context.clock))
    , discovery (deviceTree.getChildWithName ("Discovery"))
    , updater (updaterToOwn)
    , updaterTree (deviceTree.getChildWithName ("Updater"))
    , modelId ((int) discovery[modelIdId])
    , resendTimer (context.timers.createTimer ([this] { timerCallback (resendTimerId); }))
    , giveUpTimer (context.timers.createTimer ([this] { timerCallback (giveUpTimerId); }))
{
    valueIO->setNetwork (getNetwork());
    discovery.addListener (this);

    if (updater != nullptr)
        updater->setListener (this);

    addGenericComplexMessageHandlers();
    applySendThrottle();

    if (discovery[inputUuidId].toString() == "-" && discovery[outputUuidId].toString() == "-")
        primeReflash();
}

QVT_Velto_Device::~QVT_Velto_Device()
{
    resendTimer->stop();
    giveUpTimer->stop();
    discovery.removeListener (this);
    updater.reset();
    valueIO.reset();
}

//==============================================================================
void QVT_Velto_Device::connect()
{
    if (!hasPortIdentifiers())
        return;

    discovery.setProperty (connectedId, "True", nullptr);
    startConnecting();
}

bool QVT_Velto_Device::hasPortIdentifiers() const
{
    return discovery[inputUuidId].toString() != "-" && discovery[outputUuidId].toString() != "-";
}

void QVT_Velto_Device::startConnecting()
{
    setState ("Creating Tab");
    setState ("Connecting");
    sendIdentityRequest();
    resendCount = 0;
    resendTimer->start (resendIntervalMs);
}

void QVT_Velto_Device::sendIdentityRequest() { send (QVT_Velto_Messages::identityRequest()); }

void QVT_Velto_Device::sendSyncRequest() { send (QVT_Velto_Messages::syncRequest()); }

void QVT_Velto_Device::setState (const juce::String& newState) { discovery.setProperty (stateId, newState, nullptr); }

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
    DBG ("[QVT_Velto_Device] " << state["Name"].toString() << " did not identify itself.");

    if (silentInBootloader())
    {
        discovery.setProperty (firmwareTypeId, "Bootloader", nullptr);
        return;
    }

    primeReflash();
    discovery.setProperty (firmwareTypeId, "Unidentified", nullptr);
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

    DBG ("[QVT_Velto_Device] " << state["Name"].toString() << " firmware type: " << firmwareTypeNames[result]);
    discovery.setProperty (firmwareTypeId, firmwareTypeNames[result], nullptr);
}

// Hands an instrument that runs no usable application to the update engine, unless an update is
// already under way: a failing handshake never interrupts a running update.
void QVT_Velto_Device::primeReflash()
{
    if (updaterTree[stateId].toString() != "Waiting")
        return;

    setState ("Displaying Tab");
    setState ("Running");
    updaterTree.setProperty (reflashId, "True", nullptr);
    updaterTree.setProperty (stateId, "Primed", nullptr);
}

void QVT_Velto_Device::finishConnection()
{
    setState ("Presyncing To Host");

    auto replay = std::move (collectedMessages);
    collectedMessages.clear();
    handleMessages (replay);

    if (updaterTree[stateId].toString() != "Waiting")
    {
        setState ("Updating");
        return;
    }

    if (discovery[firmwareTypeId].toString() != "Application")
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
    discovery.setProperty (connectedId, "True", nullptr);

    for (const auto& id : { inputUuidId, outputUuidId, firmwareTypeId })
        discovery.setProperty (id, fresh.discovery[id], nullptr);

    discovery.setProperty (expectingFirmwareTypeId, "-", nullptr);

    // The send thread came with the new ports; it keeps this instrument's spacing.
    applySendThrottle();
    discovery.setProperty (stableId, "True", nullptr);
}

//==============================================================================
void QVT_Velto_Device::handleMessages (juce::Array<juce::MidiMessage>& messages)
{
    for (const auto& message : messages)
        handleMidiMessage (message);
}

void QVT_Velto_Device::handleMidiMessage (const juce::MidiMessage& message)
{
    if (!accepts (message))
        return;

    const auto currentState = discovery[stateId].toString();
    const QVT_Sysex_Reader reader (message);

    if (currentState == "Connecting" && reader.isIdentityReply())
    {
        handleIdentityReply (message);
    }
    else if (currentState == "Identifying")
    {
        // The instrument's answer to a repeated identity request tells nothing new.
        if (reader.isApplicationIdentityReply())
            return;

        if (const auto result = identify (message, collectedMessages); result != 0)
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
        discovery.setProperty (sessionIdId, reader.dataByte (sessionIdIndex), nullptr);

    if (const auto result = identify (message, collectedMessages); result != 0)
    {
        setFirmwareType (result);
        return;
    }

    setState ("Identifying");
    sendSyncRequest();
}

void QVT_Velto_Device::route (const juce::MidiMessage& message, const juce::String& currentState)
{
    // Written for every message, and announced even when unchanged: the tab switch follows it.
    discovery.setProperty (midiMessageId, message.isController(), nullptr);
    discovery.sendPropertyChangeMessage (midiMessageId);

    // A listener of the tree may remove this device while the value mapping writes it.
    const juce::WeakReference<QVT_Updater::Listener> alive (this);
    valueIO->handleIncomingFromDevice (message, &getPort());

    if (alive != nullptr && currentState == "Updating" && updater != nullptr)
        updater->handleIncomingMidi (message);
}

//==============================================================================
void QVT_Velto_Device::addGenericComplexMessageHandlers()
{
    valueIO->addComplexMessageHandler ([this] (const juce::uint8* data, int size)
                                       { return handleFirmwareVersion (data, size); });
}

// F0, identifier, model, 0x09, major, minor, F7 at least: a shorter message leaves the version alone.
bool QVT_Velto_Device::handleFirmwareVersion (const juce::uint8* data, int size)
{
    const QVT_Sysex_Reader message (data, size);

    if (!message.isType (QVT_Velto_Messages::Type::firmwareVersion, versionMinorIndex))
        return false;

    const auto version =
        juce::String (message.dataByte (versionMajorIndex)) + "." + juce::String (message.dataByte (versionMinorIndex));
    discovery.setProperty (versionId, version, nullptr);
    return true;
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

    if (!tree.hasType ("Discovery"))
        return;

    if (property == stableId)
    {
        if (tree[property].toString() == "True")
            finishConnection();
    }
    else if (property == resyncId)
    {
        sendSyncRequest();
        resetCommand (resyncId, "-");
    }
    else if (property == panicId)
    {
        sendPanic();
        resetCommand (panicId, "-");
    }
    else if (property == factoryResetId)
    {
        send (QVT_Velto_Messages::factoryReset ((int) discovery[modelIdId]));
        resetCommand (factoryResetId, "-");
    }
    else if (property == throttleId)
    {
        applySendThrottle();
    }
    else if (property == openedId)
    {
        sendLedAnimation();
        resetCommand (openedId, "False");
    }
}

void QVT_Velto_Device::resetCommand (const juce::Identifier& command, const juce::var& resetValue)
{
    discovery.setPropertyExcludingListener (this, command, resetValue, nullptr);
}

void QVT_Velto_Device::sendPanic()
{
    const auto channel = juce::jlimit (1, 16, (int) discovery[midiChannelId]);

    for (int note = 0; note < 128; ++note)
        send (juce::MidiMessage::noteOff (channel, note, (juce::uint8) 0));
}

void QVT_Velto_Device::sendLedAnimation()
{
    juce::Array<int> codes;

    for (const auto& token : juce::StringArray::fromTokens (discovery[ledAnimCodeId].toString(), ",", {}))
        codes.add (QVT_Shared::readLeadingInt (token));

    send (QVT_Velto_Messages::ledAnimation ((int) discovery[modelIdId], codes));
}

void QVT_Velto_Device::applySendThrottle()
{
    getTransmitter().setMillisecondSendThrottle ((int) discovery[throttleId]);
}

void QVT_Velto_Device::sendToDevice (const juce::MidiMessage& message)
{
    if (discovery[stateId].toString() == "Updating")
        send (message);
}
