#pragma once

#include <juce_core/juce_core.h>

/** Where the tests keep the files of the code under test (application data, libraries, settings):
    the shared-memory folder where there is one, else the system's temporary folder. The product
    syncs each file it saves to the disk; on a memory file system that costs nothing, where on a
    disk it was half the time of the suites that build a frame per case. */
inline juce::File scratchFolder()
{
    static const auto folder = []
    {
        const juce::File memory ("/dev/shm");
        return memory.isDirectory() && memory.hasWriteAccess()
                   ? memory
                   : juce::File::getSpecialLocation (juce::File::tempDirectory);
    }();
    return folder;
}
