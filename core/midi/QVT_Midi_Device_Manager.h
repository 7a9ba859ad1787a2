#pragma once

#include "core/midi/QVT_Midi_Device_Detector.h"

/** The base of the device manager: owns the port detector and is its first listener. This level
    does nothing with the reports; the device manager derives from it and turns them into devices. */
class QVT_Midi_Device_Manager : public QVT_Midi_Device_Detector::Listener
{
public:
    /** With `detect`, listens to the detector and starts it scanning every 500 ms; without it, no
        port is ever detected. */
    explicit QVT_Midi_Device_Manager (bool detect, const QVT_Midi_Context& context = QVT_Midi_Context::system());
    ~QVT_Midi_Device_Manager() override = default;

    static constexpr int scanIntervalMs = 500;

    bool addIgnoredName (const juce::String& name) { return detector.addIgnoredName (name); }
    void addIgnoredId (const juce::String& identifier, bool scanNow) { detector.addIgnoredId (identifier, scanNow); }
    void reannounce (const juce::String& identifier) { detector.reannounce (identifier); }

    /** `beforeRefresh`, then the detector's full re-scan. */
    void refresh();

    void devicesRemoved (const juce::Array<QVT_Midi_Device_Entry>&) override {}
    void devicesAdded (const juce::Array<QVT_Midi_Device_Entry>&) override {}
    void allConnectedDevices (const juce::Array<QVT_Midi_Device_Entry>&) override {}

protected:
    QVT_Midi_Device_Detector& getDetector() { return detector; }

private:
    QVT_Midi_Device_Detector detector;

    JUCE_DECLARE_NON_COPYABLE (QVT_Midi_Device_Manager)
};
