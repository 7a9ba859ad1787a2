#pragma once

#include "app/popups/QVT_Info_Popup.h"
#include "core/audio/QVT_Audio_Device_Manager_Plugin.h"
#include "core/catalogue/QVT_Device_Catalogue.h"
#include "frames/TovinRhythmFrame.h"
#include "instruments/legacy/Legacy_Velto_Device_Factory.h"
#include "instruments/legacy/Velto_Device_Legacy.h"
#include "instruments/tovin/state/TovinRhythm.h"
#include "rhythm/TovinRhythmFileSection.h"
#include "support/HeldClock.h"
#include "support/MessagePump.h"
#include "support/TemporaryRoot.h"
#include "support/VirtualMidiRig.h"
#include "support/gui/AudioFiles.h"
#include "support/gui/ControlGestures.h"
#include "support/models/DeviceProbe.h"
#include "support/models/SimulatedDumps.h"
#include "support/models/SimulatedModels.h"
#include "support/models/SimulatedRhythmSamples.h"

#include <gtest/gtest.h>

/** Writes WAV files into `folder` and chooses them in the sample page's browser, in this order. */
inline void chooseSamples (TovinRhythmFileSection& page, const juce::File& folder,
                           const std::vector<juce::String>& names,
                           const AudioFiles::Shape& shape = { 44100.0, 1, 16, 441 })
{
    for (const auto& name : names)
        AudioFiles::write (folder.getChildFile (name), shape);

    auto& browser = page.getBrowser();
    browser.setRoot (folder);
    browser.refresh();
    EXPECT_TRUE (pumpMessagesUntil ([&] { return !browser.getContents().isStillLoading(); }));
    EXPECT_TRUE (pumpPostedMessages()); // the list hears of the new folder before rows are chosen

    // The list hears of a new folder when the scan's last change message arrives, which may
    // come just after the scan reads as finished, and then drops the selection: choose again.
    auto& list = browser.getList();
    for (int attempt = 0; attempt == 0 || (attempt < 5 && page.getQueue().size() != (int) names.size()); ++attempt)
    {
        list.deselectAllRows();
        for (const auto& name : names)
            for (int i = 0; i < browser.getContents().getNumFiles(); ++i)
                if (browser.getContents().getFile (i).getFileName() == name)
                    list.selectRow (i, false, false);
        pumpPendingMessages();
    }
    EXPECT_EQ (page.getQueue().size(), (int) names.size());
}

/** The sample page on the rhythm frame of a legacy rhythm machine, whose simulated instrument
    knows the sample protocol, in a window with a popup overlay. The instrument's SysEx takes the
    whole way (port, device, handle, state object) and reaches the page as the preset manager page
    hands it on. The page's timers and the instrument's run on the driven clock; the device paces
    uploads on a clock the test may hold, to catch an upload in its data phase. */
struct SamplePageRig
{
    /** Hands the instrument's messages to the frame and its SysEx to the page. */
    struct Relay final : DeviceUiTab
    {
        explicit Relay (SamplePageRig& owner)
            : rig (owner)
        {
        }

        void receiveMidi (const juce::MidiMessage& message, int source) override
        {
            rig.frame->receiveMidi (message, source);
            if (message.isSysEx() && rig.page != nullptr)
                rig.page->setUiVal (message, source);
        }
        void setMidiDevice (juce::WeakReference<MidiDevice> newDevice) override
        {
            rig.frame->setMidiDevice (newDevice);
        }
        void storeInPatchImage (const juce::MidiMessage& message) override { rig.frame->storeInPatchImage (message); }

        SamplePageRig& rig;
    };

    /** With `holdUploads` the device's clock stands still until `uploadClock.letFlow()`; the frame
        gets `audioDevices`, or a plug-in's audio, which does nothing, when none is given. */
    explicit SamplePageRig (bool holdUploads = false, QVT_Audio_Device_Manager* audioDevices = nullptr)
        : audio (audioDevices != nullptr ? *audioDevices : pluginAudio)
        , instrument (midi.ports, SimulatedModels::forModel (SimulatedDumps::rhythmModel).portName, midi.clock)
    {
        QVT_Device_Catalogue::mergeSecondPartAtStart();
        samples.teach (instrument);
        instrument.acceptSilently ([] (const juce::MidiMessage&) { return true; });
        if (!holdUploads)
            uploadClock.letFlow();

        device = Legacy_Velto_Device_Factory (context).createDevice (
            SimulatedDumps::rhythmModel, instrument.getHostInput().identifier, instrument.getHostOutput().identifier);
        handle = Velto_Device_Legacy::findMidiDevice (*device);
        rhythm = dynamic_cast<TovinRhythm*> (handle->getState());
        frame = std::make_unique<TovinRhythmSection> (handle, device->getState(), audio);
        handle->setUiListener (&relay);

        // In the frame, as the preset manager page holds it, so it draws with the frame's look.
        window.setSize (1000, 800);
        window.addAndMakeVisible (*frame);
        frame->setBounds (window.getLocalBounds());
        openPage();
        window.addChildComponent (overlay);
        overlay.setBounds (window.getLocalBounds());

        sounds.folder.createDirectory();
    }

    ~SamplePageRig()
    {
        page.reset();
        window.removeAllChildren();
        if (handle != nullptr)
            handle->setUiListener (nullptr);
    }

    /** Builds the page in the frame, as the preset manager page does. */
    void openPage()
    {
        page = std::make_unique<TovinRhythmFileSection> (*frame, pageServices);
        page->onLockChanged = [this] (bool locked) { lockReports.push_back (locked); };
        frame->addAndMakeVisible (*page);
        page->setBounds (window.getLocalBounds());
    }

    /** The page goes, as with its editor, and a new one is built: device, state and frame stay. */
    void reopenPage()
    {
        page.reset();
        openPage();
        pumpPendingMessages();
    }

    /** Writes WAV files into the page's folder and chooses them in the browser, in this order. */
    void choose (const std::vector<juce::String>& names, const AudioFiles::Shape& shape = { 44100.0, 1, 16, 441 })
    {
        chooseSamples (*page, sounds.folder, names, shape);
    }

    /** The open alert with this tag, or null. */
    QVT_Info_Popup* alert (int tag) const
    {
        for (int i = overlay.getNumPopups(); --i >= 0;)
            if (auto* popup = dynamic_cast<QVT_Info_Popup*> (overlay.getPopup (i));
                popup != nullptr && popup->getTag() == tag)
                return popup;
        return nullptr;
    }

    std::vector<int> openAlerts() const
    {
        std::vector<int> tags;
        for (int i = 0; i < overlay.getNumPopups(); ++i)
            tags.push_back (overlay.getPopup (i)->getTag());
        return tags;
    }

    /** Presses the button of the open alert `tag` that reads `text`. */
    void answer (int tag, const juce::String& text)
    {
        auto* popup = alert (tag);
        ASSERT_NE (popup, nullptr) << "alert " << tag;
        for (int i = 0; i < popup->getNumButtons(); ++i)
            if (popup->getButton (i)->getButtonText() == text)
            {
                clickOn (*popup->getButton (i));
                return;
            }
        FAIL() << "no button " << text;
    }

    void fromInstrument (const juce::MidiMessage& message)
    {
        instrument.sendToHost (message);
        EXPECT_TRUE (instrument.waitUntilRepliesSent());
        pumpPendingMessages();
    }

    /** Moves both clocks on: the device's, which measures how long an answer is owed, and the
        one the timers run on. */
    void advance (double milliseconds)
    {
        uploadClock.advance (milliseconds);
        midi.clock.advance (milliseconds);
    }

    bool waitUntil (const std::function<bool()>& condition) { return pumpMessagesUntil (condition, 20000); }

    size_t uploadsEnded() const
    {
        size_t ended = 0;
        for (const auto& upload : samples.uploads())
            ended += upload.ended ? 1 : 0;
        return ended;
    }

    /** What reached the instrument other than the upload's own messages. */
    std::vector<std::vector<int>> requests() const
    {
        std::vector<std::vector<int>> result;
        for (const auto& bytes : DeviceProbe::receivedBytes (instrument))
            if (!(bytes.size() > 6 && bytes[5] == 0x64))
                result.push_back (bytes);
        return result;
    }

    juce::String sendText() { return page->getSendButton().getButtonText(); }

    QVT_Audio_Device_Manager_Plugin pluginAudio;
    QVT_Audio_Device_Manager& audio;
    VirtualMidiRig midi;
    HeldClock uploadClock;
    QVT_Midi_Context context { midi.ports, uploadClock, midi.clock };
    SimulatedInstrument instrument;
    SimulatedRhythmSamples samples;
    std::unique_ptr<QVT_Velto_Device> device;
    MidiDevice* handle = nullptr;
    TovinRhythm* rhythm = nullptr;
    TemporaryRoot data { "vaz_samples_data_" };
    TemporaryRoot sounds { "vaz_samples_" };
    // The page's own timers are the device's, which run on the driven clock.
    SamplePageServices pageServices { nullptr, FileBrowserServices { midi.clock, [] { return true; }, {}, data } };
    std::unique_ptr<TovinRhythmSection> frame;
    Relay relay { *this };
    std::unique_ptr<TovinRhythmFileSection> page;
    juce::Component window;
    QVT_Popup_Manager overlay;
    std::vector<bool> lockReports;
};
