#pragma once

#include "core/midi/QVT_Midi_Network.h"
#include "core/time/QVT_Clock.h"
#include "core/values/QVT_Gesture_Counter.h"
#include "core/values/QVT_Rule_Book.h"

#include <juce_data_structures/juce_data_structures.h>

#include <array>
#include <deque>
#include <functional>
#include <memory>
#include <unordered_map>

/** The two-way mapping between the parameter nodes of one device tree and MIDI.

    Outgoing: a new `Value` in a parameter node runs that parameter's rules, then the node's tag for
    the instrument's firmware version becomes a control change, a four-message NRPN or a SysEx
    message, broadcast on the device's bus.

    Incoming: SysEx is offered first to the complex-message handlers, in registration order; the
    first that accepts it consumes it. Otherwise the message's tag finds the parameter node, whose
    rules run and whose `Value` is stored with this mapping left out of the notification, so an
    incoming value is never sent back.

    Runs on the message thread (and on the caller's thread when the editors' handle sends). */
class QVTV2_Value_IO : private juce::ValueTree::Listener
{
public:
    /** Receives a whole SysEx message (F0 first) and its length; true when it consumed it. */
    using ComplexMessageHandler = std::function<bool (const juce::uint8* data, int size)>;

    /** The clock times the gestures of incoming values (see countSynthGesture). */
    QVTV2_Value_IO (juce::ValueTree deviceTree, juce::UndoManager* undoManager,
                    const QVT_Clock& clock = QVT_Clock::system());
    ~QVTV2_Value_IO() override;

    /** Puts this mapping's port on the device's bus; what other ports send comes to processIncoming. */
    void setNetwork (QVT_Midi_Network& network);

    /** The port through which this mapping sends; the editors' handle broadcasts from it. */
    QVT_Midi_Network::Port& getPort() { return port; }

    /** The incoming path: true when a handler consumed the message or a node took its value. */
    bool processIncoming (const juce::MidiMessage& message);

    /** A message from the instrument: mirrored into the tree, then passed on the bus to every port
        but this mapping's and `devicePort`. */
    bool handleIncomingFromDevice (const juce::MidiMessage& message, QVT_Midi_Network::Port* devicePort);

    void addComplexMessageHandler (ComplexMessageHandler handler);

    /** Forgets what the incoming path keeps between messages (a half-read NRPN, the last gesture),
        as if no message had come in yet. */
    void forgetIncoming();

    /** Null for the trees without parameter nodes (the first Tovin synthesizer and the rhythm machine). */
    RuleBook* getRuleBook() { return ruleBook.get(); }

private:
    struct TaggedNode
    {
        juce::ValueTree node;
        juce::ValueTree entry;
    };

    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;
    void valueTreeChildAdded (juce::ValueTree&, juce::ValueTree&) override;
    void valueTreeChildRemoved (juce::ValueTree&, juce::ValueTree&, int) override;
    void valueTreeChildOrderChanged (juce::ValueTree&, int, int) override;
    void valueTreeRedirected (juce::ValueTree&) override;

    bool offerToComplexMessageHandlers (const juce::MidiMessage& message);
    juce::String tagForMessage (const juce::MidiMessage& message, int& value);
    juce::Array<juce::MidiMessage> buildMessagesForNode (const juce::ValueTree& node, const juce::Identifier& property);
    const TaggedNode* findNodeForTag (const juce::String& tag);
    void countSynthGesture (juce::ValueTree& node);
    int getModelId() const;
    int getMidiChannel() const;
    juce::String getFirmwareVersion() const;

    juce::ValueTree deviceTree;
    juce::ValueTree properties;
    juce::UndoManager* undoManager;
    QVT_Midi_Network::Port port;
    juce::MidiRPNDetector rpnDetector;
    juce::MidiRPNMessage lastRpn {};
    QVT_Gesture_Counter gestures;
    std::unique_ptr<RuleBook> ruleBook;
    std::deque<ComplexMessageHandler> complexMessageHandlers; // grows without moving what it holds

    /** Incoming matching: the first node (in tree order) per tag for one firmware version. */
    struct TagIndex
    {
        std::unordered_map<juce::String, TaggedNode> nodesByTag;
        juce::String version;
        bool isCurrent = false;
    };

    const TagIndex& indexFor (const juce::String& version);
    void invalidateIndexes();

    // A message costs one lookup instead of a walk over every node. The indexes are made again when
    // a tag or the set of nodes changes; those of the last few versions are kept, latest first, so
    // a version that comes back (a reconnect, a restored tree, an instrument that reports another
    // version and then its own again) finds its index made.
    std::array<TagIndex, 4> indexes;

    JUCE_DECLARE_NON_COPYABLE (QVTV2_Value_IO)
};
