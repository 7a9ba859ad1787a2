#pragma once

#include <juce_core/juce_core.h>

/** A fresh, empty home folder in the scratch folder for as long as this lives (and with it the
    application data folder, where settings, update logs and the local libraries go); the home
    before comes back, and the folder with all it holds is deleted, when this goes. */
class ScopedHome
{
public:
    ScopedHome();
    ~ScopedHome();

    juce::File getFolder() const { return home; }

private:
    juce::File home;
    juce::String previousHome;
    bool hadHome = false;

    JUCE_DECLARE_NON_COPYABLE (ScopedHome)
};

/** Keeps a test or benchmark executable away from the outside world for as long as it lives: every
    update server address refuses at once on the loopback address, and the user's home folder is a
    fresh temporary one. The main of the executable makes one before anything runs. */
class IsolatedRun
{
public:
    IsolatedRun();

    /** Every update server address refuses at once, and any other address a test probes gets the
        real probe: how the run starts, and how a test that pointed the server elsewhere leaves it
        (never at the real addresses). */
    static void refuseUpdateServers();

private:
    ScopedHome home;

    JUCE_DECLARE_NON_COPYABLE (IsolatedRun)
};
