#pragma once

#include "editor/tabs/Velto_Device_Tab.h"
#include "editor/tabs/Velto_Model_Tabs.h"
#include "frames/TovinRhythmFrame.h"
#include "frames/TovinSynthFrame.h"
#include "frames/TovinWendraFrames.h"
#include "frames/ZelkaDravikFrames.h"

/** The tab the tab strip builds for each model's device, with the `MidiDevice` of the model's
    legacy device object and its device tree. */

class Velto_Z8_Tab_Legacy : public Velto_Device_Tab<Velto_Z8_Tab, ZelkaSection>
{
public:
    using Velto_Device_Tab::Velto_Device_Tab;
};

class Velto_D8_Tab_Legacy : public Velto_Device_Tab<Velto_D8_Tab, DravikSection>
{
public:
    using Velto_Device_Tab::Velto_Device_Tab;
};

class Velto_D5S_Tab_Legacy : public Velto_Device_Tab<Velto_D5S_Tab, Dravik5SSection>
{
public:
    using Velto_Device_Tab::Velto_Device_Tab;
};

class Velto_Z5S_Tab_Legacy : public Velto_Device_Tab<Velto_Z5S_Tab, Zelka5SSection>
{
public:
    using Velto_Device_Tab::Velto_Device_Tab;
};

/** The first Tovin synthesizer's and the rhythm machine's frames keep the patch image (and the
    poly chain) with every control change they receive, so once built their messages never wait. */
class Velto_TS1_Tab_Legacy : public Velto_Device_Tab<Velto_TS1_Tab, TovinSynthSection>
{
public:
    using Velto_Device_Tab::Velto_Device_Tab;
    void holdEditorWhileHidden() override {}
};

class Velto_TS2_Tab_Legacy : public Velto_Device_Tab<Velto_TS2_Tab, TovinSynth2Section>
{
public:
    using Velto_Device_Tab::Velto_Device_Tab;
};

class Velto_Wendra_Tab_Legacy : public Velto_Device_Tab<Velto_Wendra_Tab, WendraSection>
{
public:
    using Velto_Device_Tab::Velto_Device_Tab;
};

/** The rhythm machine's tab also takes the manager's audio devices, for its frame. */
class Velto_TR1_Tab_Legacy : public Velto_Device_Tab<Velto_TR1_Tab, TovinRhythmSection>
{
public:
    Velto_TR1_Tab_Legacy (MidiDevice& device, juce::ValueTree tree, QVT_Audio_Device_Manager& audioDevices,
                          EditorBuild build = EditorBuild::atOnce)
        : Velto_Device_Tab (device, tree, build,
                            [tree, &audioDevices] (MidiDevice& handle)
                            { return std::make_unique<TovinRhythmSection> (&handle, tree, audioDevices); })
    {
    }

    void holdEditorWhileHidden() override {}
};
