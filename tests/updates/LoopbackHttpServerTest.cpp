#include "updates/net/QVT_Update_Url_Checker.h"

#include "support/LoopbackHttpServer.h"

#include <gtest/gtest.h>

namespace
{
TEST (LoopbackHttpServer, ListensOnLoopbackOnlyAndStopsByItself)
{
    LoopbackHttpServer server (300);
    server.serveText ("/a", "x");

    ASSERT_TRUE (server.getBaseUrl().startsWith ("http://127.0.0.1:"));
    EXPECT_TRUE (QVT_Update_Url_Checker (server.urlFor ("/a")).isReachable());

    juce::Thread::sleep (400); // past its lifetime
    EXPECT_FALSE (QVT_Update_Url_Checker (server.urlFor ("/a")).isReachable());
    EXPECT_EQ (server.countRequests ("/a"), 1);
}
} // namespace
