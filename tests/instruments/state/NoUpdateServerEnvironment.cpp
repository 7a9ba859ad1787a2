// Every device these suites build has a firmware updater; none of them may wait on the network to
// learn whether an update server answers.

#include "support/IsolatedRun.h"
#include "updates/server/QVT_Update_Server.h"

#include <gtest/gtest.h>

namespace
{
class NoUpdateServer final : public ::testing::Environment
{
public:
    void SetUp() override
    {
        QVT_Update_Server::setProbeForTesting ([] (const juce::String&) { return false; });
    }

    void TearDown() override { IsolatedRun::refuseUpdateServers(); }
};

[[maybe_unused]] auto* const noUpdateServer = ::testing::AddGlobalTestEnvironment (new NoUpdateServer);
} // namespace
