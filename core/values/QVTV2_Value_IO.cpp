/*
 * Translates between the Value properties of a device tree's parameter nodes and MIDI messages, in
 * both directions. A changed Value goes through the rule book and leaves by the port as messages
 * built from the node's tag. An incoming message is reduced to a tag and a wire value; the tag
 * finds the node in an index made for the current firmware version, and the decoded value is
 * written there. The indexes are caches, which the listener callbacks mark stale when tags or
 * nodes change.
 */
#include "core/values/QVTV2_Value_IO.h"

#include "core/shared/QVT_Controller_Messages.h"
#include "core/trees/QVT_Tree_Ids.h"
#include "core/values/QVT_Parameter_Tag.h"
#include "core/values/QVT_Version_Entries.h"

#include <algorithm>

namespace
{
constexpr int sysExTypeIndex = 5;
constexpr int sysExValueIndex = 6;
constexpr int parameterSysExSize = 8; // F0, manufacturer (3), model, type, value, F7

/** These trees carry no parameter nodes: their instruments are driven by their own SysEx only. */
bool hasParameterNodes (const juce::ValueTree& deviceTree)
{
    return !deviceTree.hasType ("TS1") && !deviceTree.hasType ("TR1");
}

/** The tag of a message no parameter answers to; shared, as most messages carry none. */
const juce::String& noTag()
{
    static const juce::String none ("-");
    return none;
}
} // namespace

QVTV2_Value_IO::QVTV2_Value_IO (juce::ValueTree tree, juce::UndoManager* um, const QVT_Clock& clock)
    : deviceTree (std::move (tree))
    , undoManager (um)
    , gestures (clock)
{
    // For these trees properties stays empty and no rule book is made, so no tag finds a node;
    // complex message handlers still work.
    if (!hasParameterNodes (deviceTree))
        return;

    properties = deviceTree.getChildWithName (QVT_Tree_Ids::properties);
    // JUCE ties a listener to the ValueTree object it was added to, so it has to be this member
    // and not a temporary handle. The destructor removes it from the same object.
    properties.addListener (this);
    ruleBook = std::make_unique<RuleBook> (deviceTree);
}

QVTV2_Value_IO::~QVTV2_Value_IO() { properties.removeListener (this); }

void QVTV2_Value_IO::setNetwork (QVT_Midi_Network& network)
{
    // The callback captures this, so the object must stay alive while the port can deliver
    // messages.
    port.callback = [this] (const juce::MidiMessage& message) { processIncoming (message); };
    network.addPort (port);
}

void QVTV2_Value_IO::addComplexMessageHandler (ComplexMessageHandler handler)
{
    complexMessageHandlers.push_back (std::move (handler));
}

void QVTV2_Value_IO::forgetIncoming()
{
    // All three are cleared together, so controllers received before the call cannot complete a
    // sequence or continue a gesture after it.
    rpnDetector.reset();
    lastRpn = {};
    gestures.reset();
}

//==============================================================================
void QVTV2_Value_IO::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    if (property == QVT_Tree_Ids::tag)
    {
        invalidateIndexes();
        return;
    }

    // Listeners also hear changes further down the tree; the parent check lets only direct
    // children of Properties through.
    if (property != QVT_Tree_Ids::value || tree.getParent() != properties)
        return;

    juce::var value = tree[QVT_Tree_Ids::value];

    if (ruleBook != nullptr)
        ruleBook->applyRules (this, tree.getType().toString(), value);

    // Built from the node after the rules have run, not from the copy above, so the messages carry
    // the Value the node holds by then.
    for (const auto& message : buildMessagesForNode (tree, property))
        port.send (message);
}

void QVTV2_Value_IO::valueTreeChildAdded (juce::ValueTree&, juce::ValueTree&) { invalidateIndexes(); }

void QVTV2_Value_IO::valueTreeChildRemoved (juce::ValueTree&, juce::ValueTree&, int) { invalidateIndexes(); }

void QVTV2_Value_IO::valueTreeChildOrderChanged (juce::ValueTree&, int, int) { invalidateIndexes(); }

void QVTV2_Value_IO::valueTreeRedirected (juce::ValueTree&) { invalidateIndexes(); }

void QVTV2_Value_IO::invalidateIndexes()
{
    // Only marks the indexes; the next lookup rebuilds the one it needs. Adding many nodes in a
    // row thus costs one rebuild per version asked for, not one per node.
    for (auto& index : indexes)
        index.isCurrent = false;
}

juce::Array<juce::MidiMessage> QVTV2_Value_IO::buildMessagesForNode (const juce::ValueTree& node,
                                                                     const juce::Identifier& property)
{
    if (property != QVT_Tree_Ids::value)
        return {};

    // Before the instrument reports its version the newest entry applies; when no entry suits the
    // firmware the first one is used, so a value is still sent.
    juce::ValueTree entry;
    selectVersionEntry (entry, node, getFirmwareVersion());

    if (!entry.isValid())
        return {};

    const auto tag = QVT_Parameter_Tag::parse (entry[QVT_Tree_Ids::tag].toString());
    return buildMessagesForTag (
        tag, (int) node[QVT_Tree_Ids::value],
        { getMidiChannel(), getModelId(), (int) entry[QVT_Tree_Ids::min], (int) entry[QVT_Tree_Ids::max] });
}

//==============================================================================
bool QVTV2_Value_IO::processIncoming (const juce::MidiMessage& message)
{
    if (message.isSysEx() && offerToComplexMessageHandlers (message))
        return true;

    int wireValue = 0;
    const auto tag = tagForMessage (message, wireValue);

    if (tag == "-")
        return false;

    const auto* match = findNodeForTag (tag);

    if (match == nullptr)
        return false;

    // The index gives out const access, so writing needs this copy of the handle, which still
    // refers to the same node.
    auto node = match->node;
    // Has to come before the value is written: a new gesture opens a new undo transaction, and the
    // value must land in that one.
    countSynthGesture (node);

    juce::var value (decodeWireValue (wireValue, match->entry[QVT_Tree_Ids::min], match->entry[QVT_Tree_Ids::max]));

    // Written here only when applyRules returns false. Leaving this listener out keeps
    // valueTreePropertyChanged from sending the value out again, while other listeners still hear
    // it. The rule book exists at this point, because a match needs the nodes that come with it.
    if (!ruleBook->applyRules (this, node.getType().toString(), value))
        node.setPropertyExcludingListener (this, QVT_Tree_Ids::value, value, undoManager);

    return true;
}

bool QVTV2_Value_IO::handleIncomingFromDevice (const juce::MidiMessage& message, QVT_Midi_Network::Port* devicePort)
{
    const auto consumed = processIncoming (message);
    // Passed on whether or not a parameter took the message.
    port.send (message, devicePort);
    return consumed;
}

bool QVTV2_Value_IO::offerToComplexMessageHandlers (const juce::MidiMessage& message)
{
    const auto* data = message.getRawData();
    const auto size = message.getRawDataSize();

    for (size_t i = 0; i < complexMessageHandlers.size(); ++i)
    {
        // A handler may register another one: the deque keeps this one in place meanwhile.
        const auto& handler = complexMessageHandlers[i];

        // Empty handlers are skipped, as calling one would throw. The first to return true ends
        // the search.
        if (handler && handler (data, size))
            return true;
    }

    return false;
}

juce::String QVTV2_Value_IO::tagForMessage (const juce::MidiMessage& message, int& value)
{
    if (message.isController())
    {
        const auto controller = message.getControllerNumber();

        if (!QVT_Controller_Messages::isNrpnController (controller))
        {
            value = message.getControllerValue();
            return QVT_Parameter_Tag::forControlChange (controller);
        }

        // One controller is only part of an NRPN, so there is no tag until the detector has a
        // complete one.
        if (!rpnDetector.parseControllerMessage (message.getChannel(), controller, message.getControllerValue(),
                                                 lastRpn))
            return noTag();

        // The upper seven bits of the data value belong to the tag and only the lower seven are
        // the value. Parameter number 643 with value 300 gives 5, 3 and 2 for the tag (5 * 128 +
        // 3, 2 * 128 + 44) and 44 as the value.
        value = lastRpn.value & 0x7F;
        return QVT_Parameter_Tag::forNrpn (lastRpn.parameterNumber >> 7, lastRpn.parameterNumber & 0x7F,
                                           lastRpn.value >> 7);
    }

    // A parameter SysEx carries its type and value at fixed offsets; in anything shorter those
    // bytes are the closing F7 or missing.
    if (message.isSysEx() && message.getRawDataSize() >= parameterSysExSize)
    {
        const auto* data = message.getRawData();
        value = data[sysExValueIndex];
        return QVT_Parameter_Tag::forSysEx (data[sysExTypeIndex]);
    }

    return noTag();
}

const QVTV2_Value_IO::TaggedNode* QVTV2_Value_IO::findNodeForTag (const juce::String& tag)
{
    const auto& nodesByTag = indexFor (getFirmwareVersion()).nodesByTag;
    const auto found = nodesByTag.find (tag);
    return found != nodesByTag.end() ? &found->second : nullptr;
}

const QVTV2_Value_IO::TagIndex& QVTV2_Value_IO::indexFor (const juce::String& version)
{
    // A stale index does not match even when its version is right, so it is never used before a
    // rebuild.
    const auto made =
        std::find_if (indexes.begin(), indexes.end(),
                      [&version] (const TagIndex& index) { return index.isCurrent && index.version == version; });

    // The one asked for goes first; a new one takes the place of the one asked for longest ago.
    const auto taken = made != indexes.end() ? made : indexes.end() - 1;
    // Moves the taken index to the front and shifts those before it back by one: A, B, C becomes
    // C, A, B when C is taken. Afterwards made may point at a different index, so it serves only
    // to tell whether one was found.
    std::rotate (indexes.begin(), taken, taken + 1);
    auto& index = indexes.front();

    if (made != indexes.end())
        return index;

    index.nodesByTag.clear();
    const QVT_Version_Selector selector (version);

    for (const auto& node : properties)
    {
        juce::ValueTree entry;

        // Only an entry that suits the firmware matches: an older instrument ignores newer tags.
        if (selector.select (entry, node) && entry.isValid())
            index.nodesByTag.emplace (entry[QVT_Tree_Ids::tag].toString(),
                                      TaggedNode { node, entry }); // the first node wins
    }

    index.version = version;
    // Set only after all nodes are in, so an index marked current is complete.
    index.isCurrent = true;
    return index;
}

void QVTV2_Value_IO::countSynthGesture (juce::ValueTree& node)
{
    // Only the message that begins a gesture counts; the ones that follow stay in the same undo
    // transaction.
    if (!gestures.beginsGesture())
        return;

    // Written without the undo manager, so undoing a value leaves the count alone.
    node.setPropertyExcludingListener (this, QVT_Tree_Ids::synthCount, (int) node[QVT_Tree_Ids::synthCount] + 1,
                                       nullptr);

    if (undoManager != nullptr)
        undoManager->beginNewTransaction();
}

// The var converts text and integers alike; the template's "-" reads as 0 until a model id is
// written.
int QVTV2_Value_IO::getModelId() const { return getDiscoveryValue (deviceTree, QVT_Tree_Ids::modelId); }

int QVTV2_Value_IO::getMidiChannel() const { return getDiscoveryValue (deviceTree, QVT_Tree_Ids::midiChannel); }

juce::String QVTV2_Value_IO::getFirmwareVersion() const
{
    // Version lies outside the Properties this object listens to, so it is read at each lookup; a
    // new version then selects or builds another index.
    return getDiscoveryValue (deviceTree, QVT_Tree_Ids::version).toString();
}
