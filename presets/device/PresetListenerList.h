#pragma once

#include <juce_core/juce_core.h>

/** The listeners of a preset page or of one of its drag-and-drop buttons, held by plain pointer
    and never owned.

    A notice goes to the last registered listener first. A listener may remove itself or any other
    during its call: the walk goes on with the listener that was next before the removal, so no one
    is skipped and no one hears the notice twice. A null or an already registered listener is not
    added. Message thread. */
template <typename Listener>
class PresetListenerList
{
public:
    void add (Listener* listener)
    {
        if (listener != nullptr)
            listeners.add (listener);
    }

    void remove (Listener* listener)
    {
        if (listener != nullptr)
            listeners.remove (listener);
    }

    bool contains (Listener* listener) const { return listeners.contains (listener); }
    int size() const { return listeners.size(); }

    /** Calls `notice (listener)`, with a reference, for every listener, last registered first. */
    template <typename Notice>
    void call (Notice&& notice)
    {
        // The framework's list walks backwards and moves its walk when a listener before it goes.
        listeners.call (notice);
    }

private:
    juce::ListenerList<Listener> listeners;
};
