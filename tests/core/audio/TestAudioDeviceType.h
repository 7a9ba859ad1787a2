/*
 * Answers a JUCE audio manager from fixed data: the type lists the output names it was given and
 * builds a device for a listed one, and the device reports one rate and one buffer size. Every
 * device writes into the Log its type was built with, so the counts survive the device's deletion
 * by the manager. Opening and starting are separate steps: open marks the device open, start hands
 * it the callback, and close stops it first. A helper builds the saved settings from which a
 * manager can choose such an output.
 */
#pragma once

#include <juce_audio_devices/juce_audio_devices.h>

/** An audio device type without hardware: its devices open, start and close instantly and count
    what happens to them, so the audio managers can be tested without a sound card. */
class TestAudioDeviceType final : public juce::AudioIODeviceType
{
public:
    static constexpr const char* typeName = "Test Audio";

    /** What the devices of one type have been through; shared with the test, which outlives them. */
    struct Log
    {
        /* Counts calls of open, repeated ones included, whereas closes counts only a close that
           finds the device open. */
        int opens = 0;
        int closes = 0;
        bool isOpen = false;
        juce::String lastOpened;
    };

    TestAudioDeviceType (Log& logToUse, juce::StringArray outputNamesToUse)
        : AudioIODeviceType (typeName)
        , log (logToUse)
        , outputNames (std::move (outputNamesToUse))
    {
    }

    void scanForDevices() override {}
    juce::StringArray getDeviceNames (bool wantInputNames) const override
    {
        return wantInputNames ? juce::StringArray() : outputNames;
    }
    /* The condition covers both tests: inputs or an empty list give -1, otherwise the first output
       is the default. */
    int getDefaultDeviceIndex (bool forInput) const override { return forInput || outputNames.isEmpty() ? -1 : 0; }
    int getIndexOfDevice (juce::AudioIODevice* device, bool asInput) const override
    {
        return device == nullptr || asInput ? -1 : outputNames.indexOf (device->getName());
    }
    bool hasSeparateInputsAndOutputs() const override { return true; }

    juce::AudioIODevice* createDevice (const juce::String& outputName, const juce::String&) override
    {
        /* The caller owns the new device; an unlisted output name gives null, and the input name
           plays no part. */
        return outputNames.contains (outputName) ? new Device (outputName, log) : nullptr;
    }

private:
    class Device final : public juce::AudioIODevice
    {
    public:
        Device (const juce::String& deviceName, Log& logToUse)
            : AudioIODevice (deviceName, TestAudioDeviceType::typeName)
            , log (logToUse)
        {
        }
        ~Device() override { close(); }

        juce::StringArray getOutputChannelNames() override { return { "Left", "Right" }; }
        juce::StringArray getInputChannelNames() override { return {}; }
        juce::Array<double> getAvailableSampleRates() override { return { 48000.0 }; }
        juce::Array<int> getAvailableBufferSizes() override { return { 256 }; }
        int getDefaultBufferSize() override { return 256; }

        /* An empty string means success to JUCE. The requested rate and buffer size are ignored,
           as the getters report 48000 and 256 anyway. */
        juce::String open (const juce::BigInteger&, const juce::BigInteger& outputs, double, int) override
        {
            activeOutputs = outputs;
            open_ = true;
            log.isOpen = true;
            log.lastOpened = getName();
            ++log.opens;
            return {};
        }

        void close() override
        {
            /* The destructor closes once more, so without this check an explicit close would be
               counted twice. */
            if (!open_)
                return;

            stop();
            open_ = false;
            log.isOpen = false;
            ++log.closes;
        }

        bool isOpen() override { return open_; }

        void start (juce::AudioIODeviceCallback* callbackToUse) override
        {
            /* Stored before the call, so isPlaying() is already true inside
               audioDeviceAboutToStart. */
            callback = callbackToUse;

            if (callback != nullptr)
                callback->audioDeviceAboutToStart (this);
        }

        void stop() override
        {
            /* The member is cleared before the callback is told, so a second stop, even from
               within audioDeviceStopped, does nothing. */
            if (auto* stopping = std::exchange (callback, nullptr))
                stopping->audioDeviceStopped();
        }

        bool isPlaying() override { return callback != nullptr; }
        juce::String getLastError() override { return {}; }
        int getCurrentBufferSizeSamples() override { return 256; }
        double getCurrentSampleRate() override { return 48000.0; }
        int getCurrentBitDepth() override { return 32; }
        juce::BigInteger getActiveOutputChannels() const override { return activeOutputs; }
        juce::BigInteger getActiveInputChannels() const override { return {}; }
        int getOutputLatencyInSamples() override { return 0; }
        int getInputLatencyInSamples() override { return 0; }

    private:
        Log& log;
        bool open_ = false;
        juce::BigInteger activeOutputs;
        juce::AudioIODeviceCallback* callback = nullptr;
    };

    Log& log;
    juce::StringArray outputNames;
};

/** The saved audio set-up that names one output of the test type. */
inline std::unique_ptr<juce::XmlElement> savedSetupNaming (const juce::String& outputName)
{
    /* The tag and attribute names are those AudioDeviceManager uses for its saved state. */
    auto xml = std::make_unique<juce::XmlElement> ("DEVICESETUP");
    xml->setAttribute ("deviceType", TestAudioDeviceType::typeName);
    xml->setAttribute ("audioOutputDeviceName", outputName);
    return xml;
}
