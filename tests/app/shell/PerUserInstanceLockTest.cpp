// One copy of the standalone application per user: the lock's name carries the user's name, so a
// second copy of one user is refused while another user's copy runs beside it.

#include "app/PerUserInstanceLock.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

namespace
{
/** Whether a separate process could take the lock of `userName` (locks are per process, so
    this process's own attempt would always succeed). */
bool anotherProcessGets (const juce::String& applicationName, const juce::String& userName)
{
    const auto child = ::fork();

    if (child == 0)
    {
        const PerUserInstanceLock lock (applicationName, userName);
        ::_exit (lock.isHeld() ? 0 : 1);
    }

    int status = -1;
    EXPECT_EQ (::waitpid (child, &status, 0), child);
    EXPECT_TRUE (WIFEXITED (status));
    return WIFEXITED (status) && WEXITSTATUS (status) == 0;
}
} // namespace

TEST (PerUserInstanceLock, TheFrameworksLockNameGainsTheUsersName)
{
    EXPECT_EQ (PerUserInstanceLock::lockNameFor ("VAZIRura", "alice"), "juceAppLock_VAZIRura_alice");
    EXPECT_NE (PerUserInstanceLock::lockNameFor ("VAZIRura", "alice"),
               PerUserInstanceLock::lockNameFor ("VAZIRura", "bob"));
    EXPECT_FALSE (PerUserInstanceLock::lockNameFor ("VAZIRura", "../../etc/x").containsChar ('/'))
        << "a user name never leaves the temporary folder";
}

TEST (PerUserInstanceLock, TwoUsersEachRunOneCopy)
{
    // A name of its own, so no application running on this machine takes part.
    const auto application = "VAZIRuraLockTest" + juce::Uuid().toString();

    {
        const PerUserInstanceLock alice (application, "alice");
        ASSERT_TRUE (alice.isHeld());

        EXPECT_FALSE (anotherProcessGets (application, "alice")) << "a second copy of the same user quits";
        EXPECT_TRUE (anotherProcessGets (application, "bob")) << "another user's copy starts";
    }

    EXPECT_TRUE (anotherProcessGets (application, "alice")) << "the lock goes with the copy that held it";

    // The framework leaves its lock files in the shared temporary folder.
    for (const auto* folder : { "/var/tmp", "/tmp" })
        for (const auto* user : { "alice", "bob" })
            juce::File (folder).getChildFile (PerUserInstanceLock::lockNameFor (application, user)).deleteFile();
}
