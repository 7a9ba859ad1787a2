#pragma once

#include "core/midi/QVT_Midi_Context.h"
#include "core/midi/QVT_Midi_Device_Entry.h"

#include <vector>

/** Watches the MIDI ports: on each tick it lists inputs and outputs, drops ignored ports, strips
    index suffixes from the names, pairs outputs with inputs of equal name and reports what was
    removed, then what was added, then the whole list. Message thread only. */
class QVT_Midi_Device_Detector
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void devicesRemoved (const juce::Array<QVT_Midi_Device_Entry>& entries) = 0;
        virtual void devicesAdded (const juce::Array<QVT_Midi_Device_Entry>& entries) = 0;
        virtual void allConnectedDevices (const juce::Array<QVT_Midi_Device_Entry>& entries) = 0;
        virtual void beforeRefresh() {}
    };

    /** The application's own port name, never taken for an instrument. */
    static constexpr const char* ownPortName = "VAZIRura";

    explicit QVT_Midi_Device_Detector (const QVT_Midi_Context& context = QVT_Midi_Context::system());
    ~QVT_Midi_Device_Detector();

    /** Listeners live as long as the detector; they are called in the order added. */
    void addListener (Listener* listener);

    /** Scans every `intervalMs` from now on. */
    void start (int intervalMs);

    /** One detection pass, as on each tick. */
    void scan();

    /** Ignores ports with this raw name from the next scan on; false when it was already ignored. */
    bool addIgnoredName (const juce::String& name);

    /** Ignores ports with this identifier; with `scanNow`, scans at once. */
    void addIgnoredId (const juce::String& identifier, bool scanNow);

    /** Reports the stored pair that has this input or output identifier as removed, then as added,
        so its device can be built afresh; the stored list is left as it is. */
    void reannounce (const juce::String& identifier);

    /** Reports every stored pair as removed, forgets the ignore lists but the own port name, and
        scans at once (every present pair is then reported as added). */
    void refresh();

    /** Strips every index suffix ("[2]", "(1)") from a port name, leaving everything else. */
    static juce::String cleanName (const juce::String& portName);

    const juce::Array<QVT_Midi_Device_Entry>& getConnectedDevices() const { return connectedDevices; }
    int getIntervalMs() const { return intervalMs; }

private:
    juce::Array<QVT_Midi_Device_Entry> listPorts();
    juce::Array<juce::MidiDeviceInfo> withoutIgnored (const juce::Array<juce::MidiDeviceInfo>& ports) const;
    template <typename Report>
    void tellListeners (Report report, const juce::Array<QVT_Midi_Device_Entry>& entries);

    QVT_Midi_Port_Layer& ports;
    std::unique_ptr<QVT_Timer_Source::Timer> timer;
    int intervalMs = 1000;
    std::vector<Listener*> listeners;
    juce::Array<QVT_Midi_Device_Entry> connectedDevices;
    juce::StringArray ignoredNames { ownPortName };
    juce::StringArray ignoredIds;

    JUCE_DECLARE_NON_COPYABLE (QVT_Midi_Device_Detector)
};
