#pragma once

#include "core/time/QVT_Clock.h"
#include "core/values/QVT_Gesture_Counter.h"

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_data_structures/juce_data_structures.h>

#include <functional>

/** Keeps a page's private tree in step with the instrument through control changes only. Each child
    of the tree is one parameter whose `MessageID` is its controller number. A written `Value` is
    reported through onValueChanged (the page sends it); an incoming control change sets the `Value`
    of the first child with that controller, on any channel, without reporting it back. */
class QVT_Value_IO : private juce::ValueTree::Listener
{
public:
    /** The clock times gestures, which are counted only with an undo manager. */
    QVT_Value_IO (juce::ValueTree tree, juce::UndoManager* undoManager, const QVT_Clock& clock = QVT_Clock::system());
    ~QVT_Value_IO() override;

    /** Called with the controller number and value of every `Value` written into a child. */
    std::function<void (int messageId, int value)> onValueChanged;

    void processIncomingMessage (const juce::MidiMessage& message);

private:
    void valueTreePropertyChanged (juce::ValueTree& child, const juce::Identifier& property) override;
    void countGesture (juce::ValueTree child);

    juce::ValueTree tree;
    juce::UndoManager* undoManager;
    QVT_Gesture_Counter gestures;

    JUCE_DECLARE_NON_COPYABLE (QVT_Value_IO)
};
