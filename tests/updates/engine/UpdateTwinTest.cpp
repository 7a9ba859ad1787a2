// A second instrument of the model on the desk while one is updated: switched on while the updated
// one restarts, at any of its reboots, it is never taken for it and never sent a reboot, start or
// firmware message; the updated one still finishes. What the update installed tells them apart: the
// version it waits for after the last file, and the ports it left where the instrument comes back
// on them. When two come back that both fit, it takes neither, and its card says so, until the one
// it was not updating is gone.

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

/** A twin switched on at one reboot of the update. */
struct RebootCase
{
    const char* name;
    const ServedModel* model;
    bool plugin;
    int reboot; // which of the updated instrument's reboots, from 0: into its bootloader first
    Firmware twinRuns;
    bool twinUpdated;       // the twin runs the version the update installs already
    bool keepsPorts;        // the platform hands the returning instrument its old port identifiers
    int corruptedFile = -1; // the bootloader reports this file corrupted once: the update retries
};

void PrintTo (const RebootCase& c, std::ostream* os) { *os << c.name; }

constexpr auto app = Firmware::application;
constexpr auto boot = Firmware::bootloader;

// clang-format off
const RebootCase switchedOnCases[] {
    { "LastRebootTwinOnTheOldVersion",               &zelka8,   false, 1, app,  false, false },
    { "LastRebootTwinOnTheOldVersionInPlugin",       &zelka8,   true,  1, app,  false, false },
    { "Synth2LastRebootTwinOnTheOldVersion",         &tovin2,   false, 1, app,  false, false },
    { "Synth2LastRebootTwinOnTheOldVersionInPlugin", &tovin2,   true,  1, app,  false, false },
    { "LastRebootUpdatedTwinOnOtherPorts",           &zelka8,   false, 1, app,  true,  true },
    { "LastRebootUpdatedTwinOnOtherPortsInPlugin",   &zelka8,   true,  1, app,  true,  true },
    { "Synth2LastRebootUpdatedTwinOnOtherPorts",     &tovin2,   false, 1, app,  true,  true },
    { "RetryRebootTwinInItsBootloader",              &dravik5S, false, 1, boot, false, true, 2 },
    { "RetryRebootTwinInItsBootloaderInPlugin",      &dravik5S, true,  1, boot, false, true, 2 },
};

// Both come back at the same moment, each fitting what the update waits for.
const RebootCase bothBackCases[] {
    { "LastRebootUpdatedTwin",         &zelka8, false, 1, app, true, false },
    { "LastRebootUpdatedTwinInPlugin", &zelka8, true,  1, app, true, false },
    { "Synth2LastRebootUpdatedTwin",   &tovin2, false, 1, app, true, false },
};
// clang-format on
} // namespace

struct TwinRig : UpdateRig
{
    ~TwinRig() override
    {
        view.reset();
        processor.reset();
    }

    /** The model's instrument running and, in a plug-in host, chosen. */
    void startOn (const ServedModel& model, bool plugin)
    {
        inPlugin = plugin;
        if (!plugin)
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
        if (!inPlugin)
            return true;

        juce::StringArray chosen;
        for (const auto& stub : stubs())
            if (stub["Selected"].toString() == "True")
                chosen.add (stub["InputUUID"].toString());
        return chosen == juce::StringArray (discovery ("InputUUID"));
    }

    /** The update ended well on the instrument it was for, and the twin took no part in it. */
    void expectTheUpdatedInstrumentFinished (const ServedModel& model, const juce::ValueTree& updated) const
    {
        if (twin != nullptr)
            EXPECT_TRUE (sentNothingOfAnUpdate (*twin))
                << "reboots " << twin->getRebootsTaken() << ", firmware messages "
                << twin->getFirmwareMessagesReceived();
        if (twinsAtReboots != nullptr)
            EXPECT_FALSE (twinsAtReboots->anyWasSentAnUpdate());
        EXPECT_EQ (updater ("Success"), "True") << states.seen.joinIntoString (" | ");
        EXPECT_EQ (instrument->getInstalledFiles().size(), model.filePaths.size());
        EXPECT_EQ (instrument->getFirmware(), Firmware::application);
        EXPECT_EQ (discovery ("Version"), model.newVersion);
        EXPECT_EQ (device, updated);
        EXPECT_EQ (discovery ("Connected"), "True");
        EXPECT_EQ (discovery ("InputUUID"), instrument->getPortIdentifiers()[0]) << "on the updated one's ports";
        EXPECT_TRUE (chosenIsTheUpdatedDevice());
    }

    ScopedCreationHook pluginBuild { false };
    std::unique_ptr<VaziruraV3AudioProcessor> processor;
    std::unique_ptr<Velto_Updater_View> view;
    bool inPlugin = false;
};

struct UpdateTwin : TwinRig, testing::WithParamInterface<TwinCase>
{
    void startParam() { startOn (*GetParam().model, GetParam().plugin); }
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

    expectTheUpdatedInstrumentFinished (*GetParam().model, updated);

    // The standalone application shows the twin as an instrument of its own; a plug-in instance
    // drives only the chosen one, so the device that heard the twin's answer is gone.
    EXPECT_EQ (devices().getNumChildren(), GetParam().plugin ? 1 : 2);
    if (!GetParam().plugin)
        EXPECT_EQ (DeviceProbe::discoveryText (devices().getChild (1), "Stable"), "True");
}

TEST_P (UpdateTwin, OneSwitchedOnAtEveryRebootIsNeverTakenForTheUpdatedInstrument)
{
    ASSERT_NO_FATAL_FAILURE (startParam());
    const auto updated = device;
    switchOnATwinAtEachReboot (*GetParam().model);

    ASSERT_TRUE (confirmAndRunToEnd (40000)) << states.seen.joinIntoString (" | ");
    run (2000);

    EXPECT_EQ (twinsAtReboots->getTwins().size(), 2u) << "into the bootloader, and back after the last file";
    expectTheUpdatedInstrumentFinished (*GetParam().model, updated);
    EXPECT_EQ (devices().getNumChildren(), GetParam().plugin ? 1 : 3);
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

struct UpdateTwinAtReboot : TwinRig, testing::WithParamInterface<RebootCase>
{
    void startCase()
    {
        const auto& c = GetParam();
        ASSERT_NO_FATAL_FAILURE (startOn (*c.model, c.plugin));
        if (c.keepsPorts)
            instrument->keepPortsAcrossReboots();

        SimulatedBootloader::Misbehaviour corrupted;
        corrupted.corruptedReportFile = c.corruptedFile;
        corrupted.corruptedReports = c.corruptedFile >= 0 ? 1 : 0;
        instrument->misbehave (corrupted);
    }
};

struct UpdateTwinSwitchedOn : UpdateTwinAtReboot
{
};

TEST_P (UpdateTwinSwitchedOn, AtThatRebootIsNeverTakenForTheUpdatedInstrument)
{
    const auto& c = GetParam();
    ASSERT_NO_FATAL_FAILURE (startCase());
    const auto updated = device;

    instrument->whenPortsGoForReboot (
        [this, &c] (SimulatedBootloader::Reboot reboot)
        {
            if (reboot.index == c.reboot && twin == nullptr)
                plugInTwin (*c.model, c.twinRuns, c.twinUpdated);
        });

    ASSERT_TRUE (confirmAndRunToEnd (40000)) << states.seen.joinIntoString (" | ");
    run (2000);

    ASSERT_NE (twin, nullptr) << "the reboot came";
    expectTheUpdatedInstrumentFinished (*c.model, updated);

    // The standalone application shows the twin as an instrument of its own; a plug-in instance
    // drives only the chosen one.
    ASSERT_EQ (devices().getNumChildren(), c.plugin ? 1 : 2);
    if (!c.plugin)
    {
        EXPECT_EQ (DeviceProbe::discoveryText (devices().getChild (1), "Stable"), "True");
        EXPECT_EQ (DeviceProbe::discoveryText (devices().getChild (1), "InputUUID"), twin->getPortIdentifiers()[0]);
    }
}

struct UpdateTwinBothBack : UpdateTwinAtReboot
{
};

TEST_P (UpdateTwinBothBack, NeitherIsTakenAndTheCardSaysSoUntilOneIsGone)
{
    const auto& c = GetParam();
    ASSERT_NO_FATAL_FAILURE (startCase());
    const auto updated = device;
    view = std::make_unique<Velto_Updater_View> (device);

    auto back = false;
    instrument->whenPortsGoForReboot ([&back, &c] (SimulatedBootloader::Reboot reboot)
                                      { back = back || reboot.index == c.reboot; });
    ASSERT_TRUE (runUntilState ("Confirm"));
    setUpdater ("State", "Confirmed");
    ASSERT_TRUE (runUntil ([&] { return back && instrument->isPluggedIn(); }, 40000))
        << states.seen.joinIntoString (" | ");
    plugInTwin (*c.model, c.twinRuns, c.twinUpdated);

    EXPECT_TRUE (runUntil ([this] { return view->getErrorLabel().isVisible(); }, 10000));
    run (1000);

    EXPECT_EQ (discovery ("Connected"), "False") << "neither is taken";
    EXPECT_EQ (updater ("Success"), "-");
    EXPECT_TRUE (view->getErrorLabel().isVisible());
    EXPECT_EQ (view->getErrorLabel().getText(), QVT_Returning_Instrument::undecidedText);

    twin->unplug();
    ASSERT_TRUE (runUntil ([this] { return updater ("Success") != "-"; }, 40000)) << states.seen.joinIntoString (" | ");
    run (2000);

    expectTheUpdatedInstrumentFinished (*c.model, updated);
    EXPECT_FALSE (view->getErrorLabel().isVisible());
}

INSTANTIATE_TEST_SUITE_P (Reboots, UpdateTwinSwitchedOn, testing::ValuesIn (switchedOnCases),
                          [] (const auto& testInfo) { return std::string (testInfo.param.name); });
INSTANTIATE_TEST_SUITE_P (Reboots, UpdateTwinBothBack, testing::ValuesIn (bothBackCases),
                          [] (const auto& testInfo) { return std::string (testInfo.param.name); });
