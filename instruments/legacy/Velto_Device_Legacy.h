#pragma once

#include "core/devices/QVT_Sent_By_Others.h"
#include "core/devices/QVT_Velto_Device.h"
#include "core/handle/MidiDevice.h"

/** What every legacy device adds to its model's device: one `MidiDevice`, built after the model's
    device and put on its bus, through which the editor frame and the model's state object talk to
    the instrument. As the second base it is destroyed first, so the handle leaves the bus before
    the device goes. */
class Velto_Device_Legacy
{
public:
    virtual ~Velto_Device_Legacy() = default;

    MidiDevice& getMidiDevice() { return *midiDevice; }

    /** The handle of a legacy device; null for any other device. */
    static MidiDevice* findMidiDevice (QVT_Velto_Device& device);

protected:
    /** `handedTree` goes to the handle's state object: the device tree itself only for the first
        Tovin synthesizer, whose state object follows its `Discovery`. `context` is the one the
        device was built on: the handle keeps its time. */
    Velto_Device_Legacy (QVT_Velto_Device& device, juce::ValueTree handedTree, const QVT_Midi_Context& context);

    /** Replaces the handle, with its state object, by a new one on the bus: editors holding the old
        one see it gone. */
    void renewMidiDevice();

    /** The handle hears beside the other instances reading the input port the device reads from
        now: called once the device continues on other ports. */
    void followInputPort();

private:
    std::unique_ptr<MidiDevice> makeMidiDevice() const;

    QVT_Velto_Device& device;
    const juce::ValueTree handedTree;
    const QVT_Midi_Context deviceContext;
    std::unique_ptr<MidiDevice> midiDevice;

    JUCE_DECLARE_NON_COPYABLE (Velto_Device_Legacy)
};

/** A model's device class with its `MidiDevice`. */
template <typename ModelDevice, bool handsDeviceTree = false>
class Velto_Legacy_Model_Device : public ModelDevice, public Velto_Device_Legacy, public QVT_Sent_By_Others
{
public:
    explicit Velto_Legacy_Model_Device (juce::ValueTree deviceTree,
                                        const QVT_Midi_Context& context = QVT_Midi_Context::system())
        : ModelDevice (deviceTree, context)
        , Velto_Device_Legacy (*this, handsDeviceTree ? deviceTree : juce::ValueTree ("-"), context)
    {
    }

    /** The handle and its state object are made anew too. */
    void resetToBuiltState() override
    {
        ModelDevice::resetToBuiltState();
        renewMidiDevice();
    }

    void updateEnded() override { getMidiDevice().instrumentRestarted(); }

    void connectionTakenOver() override { followInputPort(); }

    /** The handle's state object is told of what reaches the instrument. */
    void sentByOthers (const juce::MidiMessage& message) override
    {
        if (auto* told = dynamic_cast<QVT_Sent_By_Others*> (getMidiDevice().getState());
            told != nullptr && !this->isClosedToOthers())
            told->sentByOthers (message);
    }
};
