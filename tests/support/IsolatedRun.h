#pragma once

#include <juce_core/juce_core.h>

/** Keeps a test or benchmark executable away from the outside world for as long as it lives: every
    update server address refuses at once on the loopback address, and the user's home folder (and
    with it the application data folder, where settings and update logs go) is a fresh temporary
    folder, deleted again at the end. The main of the executable makes one before anything runs. */
class IsolatedRun
{
public:
    IsolatedRun();
    ~IsolatedRun();

    /** Every update server address refuses at once, and any other address a test probes gets the
        real probe: how the run starts, and how a test that pointed the server elsewhere leaves it
        (never at the real addresses). */
    static void refuseUpdateServers();

private:
    juce::File home;
    juce::String previousHome;
    bool hadHome = false;

    JUCE_DECLARE_NON_COPYABLE (IsolatedRun)
};
