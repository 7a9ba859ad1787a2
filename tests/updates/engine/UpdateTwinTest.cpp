// A second instrument of the model on the desk while one is updated: switched on while the updated
// one restarts, it is never taken for it and never sent a reboot, start or firmware message; the
// updated one still finishes. When two come back that both fit what the update waits for, it takes
// neither, and its card says so, until the one it was not updating is gone.

#include "app/VaziruraV3AudioProcessor.h"
#include "app/plugin/QVT_Velto_Device_Plugin_Manager.h"
#include "core/manager/QVT_Returning_Instrument.h"
#include "support/ScopedCreationHook.h"
#include "updates/engine/UpdateRig.h"
#include "updates/view/Velto_Updater_View.h"

namespace
{
using Firmware = SimulatedBootloader::Firmware;

struct TwinCase
{
    const char* name;
    const ServedModel* model;
    bool plugin; // in a plug-in host, where only the chosen instrument is a device
};

void PrintTo (const TwinCase& c, std::ostream* os) { *os << c.name; }

const TwinCase twinCases[] {
    { "Zelka8", &zelka8, false },
    { "Synth2", &tovin2, false },
    { "Zelka8InPlugin", &zelka8, true },
    { "Synth2InPlugin", &tovin2, true },
};
} // namespace

struct UpdateTwin : UpdateRig, testing::WithParamInterface<TwinCase>
{
    ~UpdateTwin() override
    {
        view.reset();
        processor.reset();
    }

    /** The model's instrument running and, in a plug-in host, chosen. */
    void startParam()
    {
        const auto& model = *GetParam().model;
        if (!GetParam().plugin)
        {
            start (model);
            return;
        }

        serve (model);
        processor = std::make_unique<VaziruraV3AudioProcessor> (
            QVT_Velto_Device_Manager::Environment { rig.context(), folder, {} });
        managerInUse = &processor->getDeviceManager();
        instrument->plugIn (Firmware::application);
        ASSERT_TRUE (runUntil ([this] { return stubs().getNumChildren() == 1; }, 5000));
        stubs().getChild (0).setProperty ("Selected", "True", nullptr);
        ASSERT_TRUE (runUntil ([this] { return discovery ("State") == "Running"; }, 10000));
        takeDevice();
    }

    juce::ValueTree stubs() const { return dynamic_cast<QVT_Velto_Device_Plugin_Manager&> (*managerInUse).getStubs(); }

    /** Confirms the update and runs until the updated instrument's ports are gone. */
    void confirmAndRunToReboot()
    {
        ASSERT_TRUE (runUntilState ("Confirm"));
        setUpdater ("State", "Confirmed");
        ASSERT_TRUE (runUntil ([this] { return discovery ("Connected") == "False"; }, 20000))
            << states.seen.joinIntoString (" | ");
    }

    /** Whether the plug-in's chosen stub is the one on the updated device's ports. */
    bool chosenIsTheUpdatedDevice() const
    {
        if (!GetParam().plugin)
            return true;

        juce::StringArray chosen;
        for (const auto& stub : stubs())
            if (stub["Selected"].toString() == "True")
                chosen.add (stub["InputUUID"].toString());
        return chosen == juce::StringArray (discovery ("InputUUID"));
    }

    ScopedCreationHook pluginBuild { false };
    std::unique_ptr<VaziruraV3AudioProcessor> processor;
    std::unique_ptr<Velto_Updater_View> view;
};

TEST_P (UpdateTwin, SwitchedOnDuringTheRebootIsNeverTakenForTheUpdatedInstrument)
{
    ASSERT_NO_FATAL_FAILURE (startParam());
    const auto updated = device;
    ASSERT_NO_FATAL_FAILURE (confirmAndRunToReboot());

    // While the updated instrument restarts, its twin is switched on running its application.
    plugInTwin (*GetParam().model, Firmware::application);
    ASSERT_TRUE (runUntil ([this] { return updater ("Success") != "-"; }, 40000)) << states.seen.joinIntoString (" | ");
    run (2000);

    EXPECT_TRUE (sentNothingOfAnUpdate (*twin))
        << "reboots " << twin->getRebootsTaken() << ", firmware messages " << twin->getFirmwareMessagesReceived();
    EXPECT_EQ (updater ("Success"), "True") << states.seen.joinIntoString (" | ");
    EXPECT_EQ (instrument->getInstalledFiles().size(), GetParam().model->filePaths.size());
    EXPECT_EQ (instrument->getFirmware(), Firmware::application);
    EXPECT_EQ (discovery ("Version"), GetParam().model->newVersion);
    EXPECT_EQ (device, updated);
    EXPECT_EQ (discovery ("Connected"), "True");
    EXPECT_TRUE (chosenIsTheUpdatedDevice());

    // The standalone application shows the twin as an instrument of its own; a plug-in instance
    // drives only the chosen one, so the device that heard the twin's answer is gone.
    EXPECT_EQ (devices().getNumChildren(), GetParam().plugin ? 1 : 2);
    if (!GetParam().plugin)
        EXPECT_EQ (DeviceProbe::discoveryText (devices().getChild (1), "Stable"), "True");
}

TEST_P (UpdateTwin, TwoThatFitAreNeitherTakenAndTheCardSaysSoUntilOneIsGone)
{
    ASSERT_NO_FATAL_FAILURE (startParam());
    const auto updated = device;
    view = std::make_unique<Velto_Updater_View> (device);
    ASSERT_NO_FATAL_FAILURE (confirmAndRunToReboot());

    // The updated instrument comes back in its bootloader, and at the same moment a twin that
    // also starts in its bootloader.
    ASSERT_TRUE (runUntil ([this] { return instrument->isPluggedIn(); }, 5000));
    plugInTwin (*GetParam().model, Firmware::bootloader);
    // Both answer on their own threads: on a loaded machine the second answer may come late.
    EXPECT_TRUE (runUntil ([this] { return view->getErrorLabel().isVisible(); }, 10000));
    run (1000);

    EXPECT_EQ (discovery ("Connected"), "False") << "neither is taken";
    EXPECT_TRUE (sentNothingOfAnUpdate (*twin));
    EXPECT_EQ (instrument->getFirmwareMessagesReceived(), 0);
    EXPECT_TRUE (view->getErrorLabel().isVisible());
    EXPECT_EQ (view->getErrorLabel().getText(), QVT_Returning_Instrument::undecidedText);

    // The twin is switched off: the one left is the updated instrument, and its update goes on.
    twin->unplug();
    ASSERT_TRUE (runUntil ([this] { return updater ("Success") != "-"; }, 40000)) << states.seen.joinIntoString (" | ");
    run (2000);

    EXPECT_EQ (updater ("Success"), "True") << states.seen.joinIntoString (" | ");
    EXPECT_TRUE (sentNothingOfAnUpdate (*twin));
    EXPECT_EQ (instrument->getFirmware(), Firmware::application);
    EXPECT_EQ (discovery ("Version"), GetParam().model->newVersion);
    EXPECT_EQ (device, updated);
    EXPECT_FALSE (view->getErrorLabel().isVisible());
    EXPECT_TRUE (chosenIsTheUpdatedDevice());
}

INSTANTIATE_TEST_SUITE_P (Models, UpdateTwin, testing::ValuesIn (twinCases),
                          [] (const auto& testInfo) { return std::string (testInfo.param.name); });
