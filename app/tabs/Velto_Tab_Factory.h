#pragma once

#include "app/tabs/Velto_Tab.h"

class QVT_Velto_Device_Manager;

/** The tab of the instrument whose device tree this is, built on that very device object (found by
    its tree, so two port-less devices of one model get a tab each): the model's tab class by the
    `ModelId` in `Discovery`. Null when the manager has no device for the tree, the device is not a
    legacy device with an editors' handle, or the model has no tab. `build` says when the tab builds
    its editor. */
std::unique_ptr<Velto_Tab> createVeltoTab (juce::ValueTree deviceTree, QVT_Velto_Device_Manager& deviceManager,
                                           Velto_Tab::EditorBuild build = Velto_Tab::EditorBuild::atOnce);
