#pragma once

#include "app/tabs/Velto_Tab.h"

/** The per-model tabs: one per model on the tab base. Six add nothing; the Tovin synthesizer 2.0's
    adds "Factory reset" to the tab's menu, the first Tovin synthesizer's adds "Polychain". */

class Velto_Z8_Tab : public Velto_Tab
{
public:
    using Velto_Tab::Velto_Tab;
};

class Velto_D8_Tab : public Velto_Tab
{
public:
    using Velto_Tab::Velto_Tab;
};

class Velto_D5S_Tab : public Velto_Tab
{
public:
    using Velto_Tab::Velto_Tab;
};

class Velto_Z5S_Tab : public Velto_Tab
{
public:
    using Velto_Tab::Velto_Tab;
};

class Velto_TR1_Tab : public Velto_Tab
{
public:
    using Velto_Tab::Velto_Tab;
};

class Velto_Wendra_Tab : public Velto_Tab
{
public:
    using Velto_Tab::Velto_Tab;
};

/** Its menu's "Factory reset" asks for confirmation; "Yes" writes the device's `FactoryReset`
    command, which the device carries out. */
class Velto_TS2_Tab : public Velto_Tab
{
public:
    explicit Velto_TS2_Tab (juce::ValueTree tree);

    /** What the menu entry does: opens the confirmation popup, linked to this tab so that it
        closes when the tab goes. */
    void confirmFactoryReset();

    static constexpr const char* factoryResetText = "Factory reset";
    static const juce::String factoryResetQuestion;
};

/** Its menu's "Polychain" switches the manager's poly mode, in which several first-model Tovin
    synthesizers play as one, led by the device that switched it on. Closing the leader's tab ends
    poly mode. */
class Velto_TS1_Tab : public Velto_Tab
{
public:
    explicit Velto_TS1_Tab (juce::ValueTree tree);
    ~Velto_TS1_Tab() override;

    /** What the menu entry does. */
    void togglePolychain();

    static constexpr const char* polychainText = "Polychain";
};
