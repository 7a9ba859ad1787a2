#pragma once

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_data_structures/juce_data_structures.h>

/** The firmware-update engine of one instrument, bound to its device tree's `Updater` and
    `Discovery` children. The device that creates it owns it and is its listener.

    This is the engine's outward shape with the least behaviour behind it: a run cannot start yet,
    so "Primed" is answered as when the update server is unreachable. The per-model engines derive
    from it and add their own operations. */
class QVT_Updater : private juce::ValueTree::Listener
{
public:
    /** How the engine reaches its instrument. Held by weak reference, so a destroyed device is
        never called. */
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void sendToDevice (const juce::MidiMessage& message) = 0;

    private:
        JUCE_DECLARE_WEAK_REFERENCEABLE (Listener)
    };

    explicit QVT_Updater (juce::ValueTree deviceTree);
    ~QVT_Updater() override;

    void setListener (Listener* newListener) { listener = newListener; }

    /** One message from the instrument while the device is "Updating" (file requests, progress and
        error reports). */
    virtual void handleIncomingMidi (const juce::MidiMessage& message);

    /** Has the newest firmware version of the model looked up once the device is "Running". */
    virtual void updateVersionFileUrl();

    /** What `Error` holds after "Primed" when no update server answers. */
    static const char* const unreachableServerText;

protected:
    /** Sends through the listener, when there still is one. */
    void sendToDevice (const juce::MidiMessage& message);

    juce::ValueTree updaterTree;
    juce::ValueTree discovery;

private:
    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;
    void refusePrimedRun();

    juce::WeakReference<Listener> listener;

    JUCE_DECLARE_NON_COPYABLE (QVT_Updater)
};
