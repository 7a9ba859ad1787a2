#pragma once

#include "ScriptedPresetWindows.h"
#include "ZelkaDravikTransferRig.h"
#include "support/TemporaryRoot.h"
#include "support/gui/OnScreen.h"

#include <memory>

/** A Zelka or Dravik preset page open on its frame in the window, on screen, with the instrument's
    preset memory, file windows answered by script and a fresh folder for files. The model is the
    Zelka 8 unless a fixture names another. */
struct ZelkaDravikScriptedPageRig : ZelkaDravikTransferRig
{
    SimulatedPresetMemory memory;
    ScriptedPresetWindows::Script script;
    TemporaryRoot root;
    std::unique_ptr<OnScreen> screen;

    void SetUp() override
    {
        ZelkaDravikTransferRig::SetUp();
        openModel (model(), &memory);
        openPresetPage();
        page().setWindows (std::make_unique<ScriptedPresetWindows> (script));
        screen = std::make_unique<OnScreen> (window);
        ASSERT_TRUE (root.folder.createDirectory().wasOk());
    }

    void TearDown() override
    {
        screen.reset();
        ZelkaDravikTransferRig::TearDown();
    }

    virtual int model() const { return ZelkaDravikModels::zelka8; }

    ZelkaDravikPresetList& list() const { return page().getPresetList(); }
};
