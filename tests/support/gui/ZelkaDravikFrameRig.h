#pragma once

#include "app/layout/TovinAppLayoutHelper.h"
#include "frames/ZelkaDravikFrames.h"
#include "instruments/legacy/Legacy_Velto_Device_Factory.h"
#include "instruments/legacy/Velto_Device_Legacy.h"
#include "instruments/zelka_dravik/state/ZelkaDravikState.h"
#include "support/VirtualMidiRig.h"
#include "support/gui/ZelkaDravikModels.h"
#include "support/models/DeviceProbe.h"

#include <gtest/gtest.h>

/** One line of what the receivers of a frame were told: "live B0 3A 05 /3" (receiver, bytes in
    hex, source code), or for the sequencer page its operation: "seq settings 532". */
using Heard = std::vector<juce::String>;

inline juce::String hexOf (const juce::MidiMessage& message)
{
    return juce::String::toHexString (message.getRawData(), message.getRawDataSize(), 0).toUpperCase();
}

/** A page that writes what it is told into the rig's log, under its role's name. */
struct RecordingPage final : UiSection
{
    RecordingPage (const char* pageName, Heard& heardLog)
        : name (pageName)
        , log (heardLog)
    {
    }

    void setUiVal (const juce::MidiMessage& message, int source) override
    {
        log.push_back (juce::String (name) + " " + hexOf (message) + " /" + juce::String (source));
    }

    const char* name;
    Heard& log;
};

/** The sequencer page, as the frame's dispatch reaches it. */
struct RecordingSequencer final : SequencerInterface::InputListener
{
    explicit RecordingSequencer (Heard& heardLog)
        : log (heardLog)
    {
    }

    void noteBlockReceived (const juce::Array<juce::uint8>& b) override { add ("notes " + juce::String (b.size())); }
    void settingsBlockReceived (const juce::Array<juce::uint8>& b) override
    {
        add ("settings " + juce::String (b.size()));
    }
    void midiMessageReceived (const juce::MidiMessage& m) override { add ("midi " + hexOf (m)); }
    void nrpnReceived (const juce::MidiRPNMessage& n) override
    {
        add ("nrpn " + juce::String (n.parameterNumber >> 7) + "/" + juce::String (n.parameterNumber & 0x7F) + " = " +
             juce::String (n.value));
    }
    void setViewMode (int mode) override { add ("view " + juce::String (mode)); }
    void sequenceNameReceived (const juce::String& name, int, int) override { add ("name " + name); }
    void recordStateChanged (bool off) override { add (off ? "record off" : "record on"); }

    void add (const juce::String& line) { log.push_back ("seq " + line); }
    Heard& log;
};

/** The codes of the senders that gave a frame's sendMidi a message, with the message in hex. */
struct SentSources
{
    std::vector<std::pair<juce::String, int>> sources;

    std::vector<int> codes() const
    {
        std::vector<int> senderCodes;
        for (const auto& source : sources)
            senderCodes.push_back (source.second);
        return senderCodes;
    }
};

/** A model's frame that notes each sender's code before it sends. */
template <typename Frame>
struct SourceNotingFrame final : Frame, SentSources
{
    using Frame::Frame;

    void sendMidi (int source, const juce::MidiMessage& message) override
    {
        sources.push_back ({ hexOf (message), source });
        Frame::sendMidi (source, message);
    }
};

/** A Zelka or Dravik instrument's device on virtual ports with its frame, registered as its tab
    registers it, and a port on the device's bus that records what the frame sends. The frame's
    pages and sequencer page can be swapped for recorders. */
struct ZelkaDravikFrameRig
{
    using FrameMaker = std::unique_ptr<ZelkaDravikFrame> (*) (int modelId, MidiDevice&, juce::ValueTree);

    /** `frameMaker` builds the frame in place of the model's own class (a frame is the costly part
        of the rig: build one per rig). */
    explicit ZelkaDravikFrameRig (int modelId, FrameMaker frameMaker = &ZelkaDravikModels::makeFrame)
        : device (Legacy_Velto_Device_Factory (rig.context()).createDevice (modelId))
        , handle (*Velto_Device_Legacy::findMidiDevice (*device))
    {
        TovinAppLayoutHelper::getInstance();
        probe.callback = [this] (const juce::MidiMessage& message) { sent.push_back (hexOf (message)); };
        device->getNetwork().addPort (probe);
        frame = frameMaker (modelId, handle, device->getState());
        handle.setUiListener (frame.get());
    }

    ~ZelkaDravikFrameRig()
    {
        frame.reset();
        if (device != nullptr)
            device->getNetwork().removePort (&probe);
    }

    static std::unique_ptr<ZelkaDravikFrame> makeFrame (int modelId, MidiDevice& handle, juce::ValueTree tree)
    {
        return ZelkaDravikModels::makeFrame (modelId, handle, tree);
    }

    /** The model's frame as a SourceNotingFrame. */
    static std::unique_ptr<ZelkaDravikFrame> makeSourceNotingFrame (int modelId, MidiDevice& handle,
                                                                    juce::ValueTree tree)
    {
        switch (modelId)
        {
            case ZelkaDravikModels::dravik8:
                return std::make_unique<SourceNotingFrame<DravikSection>> (handle, tree);
            case ZelkaDravikModels::dravik5S:
                return std::make_unique<SourceNotingFrame<Dravik5SSection>> (handle, tree);
            case ZelkaDravikModels::zelka5S:
                return std::make_unique<SourceNotingFrame<Zelka5SSection>> (handle, tree);
            default:
                return std::make_unique<SourceNotingFrame<ZelkaSection>> (handle, tree);
        }
    }

    /** What the frame noted, when makeSourceNotingFrame built it. */
    SentSources& sentSources() { return *dynamic_cast<SentSources*> (frame.get()); }

    /** Every page and the sequencer page tell the log instead of showing. */
    void useRecorders()
    {
        using PageRole = ZelkaDravikFrameTables::Role;
        const std::pair<PageRole, const char*> names[] = {
            { PageRole::osc, "osc" },
            { PageRole::lfo1, "lfo1" },
            { PageRole::lfo2, "lfo2" },
            { PageRole::lfo3, "lfo3" },
            { PageRole::filter, "filter" },
            { PageRole::voice, "voice" },
            { PageRole::filterEnvelope, "feg" },
            { PageRole::ampEnvelope, "aeg" },
            { PageRole::effects, "fx" },
            { PageRole::live, "live" },
            { PageRole::modEnvelope, "meg" },
            { PageRole::modulation, "mod" },
            { PageRole::settings, "settings" },
            { PageRole::depth, "depth" },
            { PageRole::joystick, "joystick" },
            { PageRole::preset, "preset" },
        };

        auto receivers = frame->getOwnReceivers();
        for (const auto& [role, name] : names)
            receivers.pages[(size_t) role] =
                recorders.emplace_back (std::make_unique<RecordingPage> (name, heard)).get();
        frame->getDispatcher().setReceivers (receivers);
        // Built first: a sequencer page built later would take the interface's input back.
        frame->getSequencerTab();
        frame->getSequencerInterface().setInputListener (&sequencerRecorder);
    }

    /** As the device hands the frame an instrument's message (control changes with code 3). */
    void fromInstrument (const juce::MidiMessage& message, int source = UiSection::valueSource)
    {
        frame->receiveMidi (message, source);
    }

    void fromInstrument (std::initializer_list<juce::MidiMessage> messages)
    {
        for (const auto& message : messages)
            fromInstrument (message);
    }

    ZelkaDravikState& state() { return *frame->getModelState(); }

    VirtualMidiRig rig;
    std::unique_ptr<QVT_Velto_Device> device;
    MidiDevice& handle;
    QVT_Midi_Network::Port probe;
    std::vector<juce::String> sent; // what reached the device's bus, in hex
    Heard heard;
    std::vector<std::unique_ptr<RecordingPage>> recorders;
    RecordingSequencer sequencerRecorder { heard };
    std::unique_ptr<ZelkaDravikFrame> frame;
};
