#pragma once

#include "support/InstrumentBench.h"

#include <gtest/gtest.h>

/** A device manager in a plug-in host on virtual ports, a driven clock and a settings folder of its
    own, with instruments to plug in. */
struct ManagerRig : testing::Test, InstrumentBench
{
    ManagerRig()
        : InstrumentBench ("vaz_manager_test_")
    {
    }

    std::unique_ptr<QVT_Velto_Device_Manager> makeManager (bool detect = true)
    {
        QVT_Velto_Device_Manager::Options options;
        options.noDetection = !detect;
        return std::make_unique<QVT_Velto_Device_Manager> (
            options, QVT_Velto_Device_Manager::Environment { rig.context(), folder, {} });
    }
};
