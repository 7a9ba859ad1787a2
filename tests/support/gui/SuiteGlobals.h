#pragma once

#include <gtest/gtest.h>

#include <memory>

/** Makes a GUI suite leave the process's globals as it found them, so that no test's outcome
    depends on the suites that ran before it in its process. What a suite's tests set themselves
    (the default look-and-feel, the desktop's scale, the layout singleton's small layout) must be set
    back by the suite, through the guards in support/gui (AppLookAndFeel.h, SmallScreen.h): a suite
    that leaves one changed fails, naming it. What the editor's own code changes as it draws and lays
    out (the layout singleton's metrics and family fonts, which every frame publishes for its pages;
    the framework's squeeze of fitted text; the typefaces cached under a font name) goes back as each
    suite ends. The hook by which our font names find their faces goes back after each test: any
    look-and-feel the framework builds takes it (a test's own plain look), and a later test would
    then draw its default font in the system's face instead of ours. */
class SuiteGlobalsRestorer final : public testing::EmptyTestEventListener
{
public:
    SuiteGlobalsRestorer();
    ~SuiteGlobalsRestorer() override;

    void OnTestSuiteStart (const testing::TestSuite& suite) override;
    void OnTestEnd (const testing::TestInfo& test) override;
    void OnTestSuiteEnd (const testing::TestSuite& suite) override;

private:
    struct Globals;
    std::unique_ptr<Globals> found;
};

/** Has every suite of the process restored as `SuiteGlobalsRestorer` says. Call before the tests
    run. */
void restoreGlobalsAfterEachSuite();
