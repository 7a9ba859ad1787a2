#pragma once

#include "updates/engine/QVT_Updater.h"

/** The update engine of one model: the engine on its model's settings row. Each model's device
    creates its engine on its device tree and then owns it. */
template <int modelId>
class QVT_Model_Updater : public QVT_Updater
{
public:
    explicit QVT_Model_Updater (juce::ValueTree tree)
        : QVT_Updater (tree, QVT_Model_Update_Settings::forModel (modelId))
    {
    }

    QVT_Model_Updater (juce::ValueTree tree, QVT_Clock& clockToUse, QVT_Timer_Source& timerSource)
        : QVT_Updater (tree, QVT_Model_Update_Settings::forModel (modelId), clockToUse, timerSource)
    {
    }
};

class QVT_Zelka_Updater final : public QVT_Model_Updater<24>
{
public:
    using QVT_Model_Updater::QVT_Model_Updater;
};

class QVT_Dravik_8_Updater final : public QVT_Model_Updater<25>
{
public:
    using QVT_Model_Updater::QVT_Model_Updater;
};

/** The Dravik 5S engine. */
class QVT_Dravik_Updater final : public QVT_Model_Updater<26>
{
public:
    using QVT_Model_Updater::QVT_Model_Updater;
};

class QVT_Zelka_5S_Updater final : public QVT_Model_Updater<27>
{
public:
    using QVT_Model_Updater::QVT_Model_Updater;
};

/** The first Tovin synthesizer's engine. */
class QVT_TS1_Updater final : public QVT_Model_Updater<100>
{
public:
    using QVT_Model_Updater::QVT_Model_Updater;
};

class QVT_TS2_Updater final : public QVT_Model_Updater<104>
{
public:
    using QVT_Model_Updater::QVT_Model_Updater;
};

class QVT_TR1_Updater final : public QVT_Model_Updater<102>
{
public:
    using QVT_Model_Updater::QVT_Model_Updater;
};

class QVT_Wendra_Updater final : public QVT_Model_Updater<120>
{
public:
    using QVT_Model_Updater::QVT_Model_Updater;
};
