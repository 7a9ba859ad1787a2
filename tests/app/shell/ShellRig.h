#pragma once

#include "app/MainComponent.h"
#include "app/tabs/Velto_Tab.h"
#include "core/audio/TestAudioDeviceType.h"
#include "support/InstrumentBench.h"
#include "support/ScopedCreationHook.h"
#include "support/gui/PluginDeviceSelector.h"

#include <gtest/gtest.h>

/** Runs the message loop until the condition holds. The generous bound only ends a failing test:
    on a loaded machine the instruments' threads and the device checks can take seconds. */
inline bool waitFor (const std::function<bool()>& condition) { return pumpMessagesUntil (condition, 20000); }

/** The shell on virtual MIDI ports, a driven clock, a settings folder of its own and an audio device
    type without hardware, with simulated instruments to plug in. */
struct ShellRig : testing::Test, InstrumentBench
{
    ShellRig()
        : InstrumentBench ("vaz_shell_test_")
    {
        // The window system comes up as in the application, with its X error handlers: without a
        // window manager some window properties are missing, which Xlib's own handler treats as fatal.
        juce::Desktop::getInstance().getDisplays();
    }

    VaziruraV3AudioProcessor::Environment environment()
    {
        return { rig.context(), folder, [this] {
                    return std::make_unique<TestAudioDeviceType> (audioLog, juce::StringArray { "Test Output" });
                } };
    }

    std::unique_ptr<MainComponent> makeShell() { return std::make_unique<MainComponent> (environment()); }

    static juce::ValueTree deviceList (QVT_Velto_Device_Manager& manager) { return devicesOf (manager); }

    static juce::String discoveryText (const juce::ValueTree& deviceTree, const char* property)
    {
        return DeviceProbe::discoveryText (deviceTree, property);
    }

    /** Waits until `count` devices sit under `Device` and all of them run. */
    static bool waitUntilRunning (QVT_Velto_Device_Manager& manager, int count)
    {
        const auto list = devicesOf (manager);
        return waitFor ([&] { return allRunning (list, count); });
    }

    ScopedCreationHook standalone { true };
    TestAudioDeviceType::Log audioLog;
};
