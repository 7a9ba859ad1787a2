#pragma once

#include "updates/engine/QVT_Updater.h"

// The update engine of each model. Each is created on its device tree by the model's device, which
// then owns it; the model-specific stages (server folder, file names, reboot message) join here.

class QVT_Zelka_Updater : public QVT_Updater
{
public:
    using QVT_Updater::QVT_Updater;
};

class QVT_Dravik_8_Updater : public QVT_Updater
{
public:
    using QVT_Updater::QVT_Updater;
};

/** The Dravik 5S engine. */
class QVT_Dravik_Updater : public QVT_Updater
{
public:
    using QVT_Updater::QVT_Updater;
};

class QVT_Zelka_5S_Updater : public QVT_Updater
{
public:
    using QVT_Updater::QVT_Updater;
};

/** The first Tovin synthesizer's engine. */
class QVT_TS1_Updater : public QVT_Updater
{
public:
    using QVT_Updater::QVT_Updater;
};

class QVT_TS2_Updater : public QVT_Updater
{
public:
    using QVT_Updater::QVT_Updater;
};

class QVT_TR1_Updater : public QVT_Updater
{
public:
    using QVT_Updater::QVT_Updater;
};

class QVT_Wendra_Updater : public QVT_Updater
{
public:
    using QVT_Updater::QVT_Updater;
};
