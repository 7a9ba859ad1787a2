#pragma once

#include "core/catalogue/QVT_Device_Catalogue.h"
#include "core/manager/QVT_Velto_Device_Manager.h"
#include "core/midi/QVT_Midi_Receiver.h"
#include "support/LoopbackHttpServer.h"
#include "support/ScopedServerAddresses.h"
#include "support/ScratchFolder.h"
#include "support/VirtualMidiRig.h"
#include "support/models/DeviceProbe.h"
#include "support/models/ServedUpdates.h"
#include "support/models/SimulatedBootloader.h"
#include "support/models/TwinAtEachReboot.h"
#include "updates/engine/QVT_Updater.h"

#include <gtest/gtest.h>

using ServedUpdates::dravik5S;
using ServedUpdates::tovin2;
using ServedUpdates::wendra;
using ServedUpdates::zelka8;

/** An update server on the loopback interface, an instrument that can be updated, and the device
    manager that finds it, all on driven time: the engines' timers, the manager's scans and the
    send pacing follow the rig's clock; only the HTTP transfers and the MIDI threads run in real
    time, and the test waits for them by pumping messages. */
struct UpdateRig : testing::Test
{
    static constexpr int messagesPerFile = 12;

    UpdateRig()
    {
        QVT_Device_Catalogue::mergeSecondPartAtStart();
        QVT_Updater::useTimeForTesting (&rig.clock, &rig.clock);
    }

    ~UpdateRig() override
    {
        manager.reset();
        twinsAtReboots.reset();
        instrument.reset();
        twin.reset();
        QVT_Updater::useTimeForTesting (nullptr, nullptr);
        folder.deleteRecursively();
    }

    /** Serves the model's version file and firmware files, and plugs its instrument in running
        its application; returns once the device runs. */
    void start (const ServedModel& model, const char* servedVersion = nullptr)
    {
        serve (model, servedVersion);

        QVT_Velto_Device_Manager::Options options;
        manager = std::make_unique<QVT_Velto_Device_Manager> (
            options, QVT_Velto_Device_Manager::Environment { rig.context(), folder, {} });
        managerInUse = manager.get();

        instrument->plugIn (SimulatedBootloader::Firmware::application);
        ASSERT_TRUE (
            runUntil ([this] { return devices().getNumChildren() == 1 && discovery ("State") == "Running"; }, 5000));
        takeDevice();
        ASSERT_EQ (discovery ("Version"), model.installedVersion);
    }

    /** Serves the model's version file (the new version, or `servedVersion`) and firmware files,
        and makes its instrument, not yet plugged in. */
    void serve (const ServedModel& model, const char* servedVersion = nullptr)
    {
        std::vector<juce::MemoryBlock> files;

        for (int i = 0; i < (int) model.filePaths.size(); ++i)
        {
            files.push_back (SimulatedBootloader::makeFile (model.modelId, i, messagesPerFile));
            server.serveFile (model.filePaths[(size_t) i], files.back());
        }

        servedFiles = files;
        server.serveText (model.versionPath,
                          juce::String (servedVersion != nullptr ? servedVersion : model.newVersion) + "\n");
        instrument =
            std::make_unique<SimulatedBootloader> (rig.ports, rig.clock, model.modelId, files, model.newVersion);
    }

    /** A second instrument of the served model, one the update is not for, switched on running
        `firmware` (`updated`: the version the update installs); it is polled with the first. */
    void plugInTwin (const ServedModel& model, SimulatedBootloader::Firmware firmware, bool updated = false)
    {
        twin =
            std::make_unique<SimulatedBootloader> (rig.ports, rig.clock, model.modelId, servedFiles, model.newVersion);
        if (updated)
            twin->markUpdated();
        twin->plugIn (firmware);
    }

    /** Whether an instrument was sent nothing of an update: no reboot, no start, no firmware. */
    static bool sentNothingOfAnUpdate (const SimulatedBootloader& target) { return !target.wasSentAnUpdate(); }

    /** From now on another instrument of the served model is switched on at each of the updated
        one's reboots. */
    void switchOnATwinAtEachReboot (const ServedModel& model)
    {
        twinsAtReboots = std::make_unique<TwinAtEachReboot> (*instrument, rig.ports, rig.clock, model.modelId,
                                                             servedFiles, model.newVersion);
    }

    /** Takes the manager's one device as the device of the test, its updates logged into the
        test's folder and its states recorded. */
    void takeDevice()
    {
        device = devices().getChild (0);
        updaterNode = device.getChildWithName ("Updater");
        updaterNode.setProperty ("LogPath", logFolder().getFullPathName(), nullptr);
        updaterNode.addListener (&states);
    }

    juce::ValueTree devices() const { return managerInUse->getStateTree().getChildWithName ("Device"); }

    /** Where the update logs go: inside the test's own folder, never the user's. */
    juce::File logFolder() const { return folder.getChildFile ("logs"); }

    juce::String discovery (const char* property) const
    {
        return device.isValid() ? DeviceProbe::discoveryText (device, property)
                                : DeviceProbe::discoveryText (devices().getChild (0), property);
    }

    juce::String updater (const char* property) const
    {
        return device.getChildWithName ("Updater")[property].toString();
    }

    void setUpdater (const char* property, const juce::String& value)
    {
        device.getChildWithName ("Updater").setProperty (property, value, nullptr);
    }

    /** Unplugs and forgets everything, so the next `start` begins afresh. */
    void restart()
    {
        updaterNode.removeListener (&states);
        manager.reset();
        managerInUse = nullptr;
        twinsAtReboots.reset();
        instrument.reset();
        twin.reset();
        device = {};
        updaterNode = {};
    }

    /** One step of driven time: timers fire, the instrument reboots if it was told to, and what the
        MIDI and download threads handed over is handled. What the instruments answered reaches the
        host first: on a busy machine their threads may otherwise lag the driven time. */
    void step (double ms)
    {
        rig.clock.advance (ms);
        instrument->poll();
        if (twin != nullptr)
            twin->poll();
        if (twinsAtReboots != nullptr)
            twinsAtReboots->poll();
        for (const auto* each : { instrument.get(), twin.get() })
            if (each != nullptr)
                each->waitUntilRepliesSent();
        pumpMessagesUntil ([] { return !QVT_Midi_Receiver::anyHoldsUndelivered(); }, 1000);
        pumpPendingMessages();
    }

    /** Steps until `condition` holds, for at most `maxMs` of driven time. Each step waits in real
        time for the downloads under way to end and reach the engine (or for `condition`): on a busy
        machine the download thread may otherwise not have run at all before the driven time is spent. */
    bool runUntil (const std::function<bool()>& condition, double maxMs, double stepMs = 50.0)
    {
        for (double elapsed = 0.0; elapsed <= maxMs; elapsed += stepMs)
        {
            if (condition())
                return true;
            step (stepMs);
            // A state shown while a file comes slowly is seen as it shows, not after the file.
            pumpMessagesUntil ([&] { return condition() || (!server.isServing() && !QVT_File_Downloader::anyBusy()); },
                               longestRealWaitPerStepMs);
        }
        return condition();
    }

    /** Far above a download from the loopback server, however loaded the machine. */
    static constexpr int longestRealWaitPerStepMs = 10000;

    /** Steps until the engine shows `state`; when it does not, says where the engine stood. */
    testing::AssertionResult runUntilState (const juce::String& state, double maxMs = 10000.0)
    {
        if (runUntil ([&] { return updater ("State") == state; }, maxMs))
            return testing::AssertionSuccess();

        return testing::AssertionFailure()
               << "still not \"" << state << "\" after " << maxMs << " ms: " << whereTheEngineStands();
    }

    /** The engine's and the device's states, the engine's error and the newest version the checker
        found: what a failed wait tells. */
    std::string whereTheEngineStands() const
    {
        return ("engine \"" + updater ("State") + "\" (states " + states.seen.joinIntoString (" | ") + "), error \"" +
                updater ("Error") + "\", device \"" + discovery ("State") + "\" running \"" +
                discovery ("FirmwareType") + "\", latest version \"" + discovery ("LatestVersion") + "\"")
            .toStdString();
    }

    void run (double ms)
    {
        runUntil ([] { return false; }, ms);
    }

    /** Confirms when the engine asks, then runs to the end of the update (or to `maxMs`). */
    bool confirmAndRunToEnd (double maxMs = 30000.0)
    {
        if (!runUntilState ("Confirm"))
            return false;

        setUpdater ("State", "Confirmed");
        return runUntil ([&] { return updater ("Success") != "-"; }, maxMs);
    }

    /** Every `State` the engine went through, in order. A write the engine answers at once by
        writing the next state (the panel's "Confirmed", the checker's "Primed", the engine's own
        "Starting") is heard or not depending on where the recorder stands among the node's listeners,
        an order the framework leaves open: heard after the engine, its notice reads the state the
        engine went on to, which the recorder heard already. So a state counts when it changes. */
    struct StateRecorder : juce::ValueTree::Listener
    {
        void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override
        {
            const auto state = tree[property].toString();
            if (property.toString() == "State" && (seen.isEmpty() || seen[seen.size() - 1] != state))
                seen.add (state);
        }
        juce::StringArray seen;
    };

    VirtualMidiRig rig;
    LoopbackHttpServer server { 300000 };
    ScopedServerAddresses addresses { LoopbackHttpServer::refusingUrl(), { server.getBaseUrl() } };
    juce::File folder = scratchFolder().getChildFile ("vaz_update_test_" + juce::Uuid().toString());
    StateRecorder states;
    std::unique_ptr<SimulatedBootloader> instrument;
    std::unique_ptr<SimulatedBootloader> twin;
    std::unique_ptr<TwinAtEachReboot> twinsAtReboots;
    std::vector<juce::MemoryBlock> servedFiles;
    std::unique_ptr<QVT_Velto_Device_Manager> manager;
    QVT_Velto_Device_Manager* managerInUse = nullptr; // the rig's own manager or a processor's
    juce::ValueTree device;
    juce::ValueTree updaterNode; // the recorder listens through this very object
};
