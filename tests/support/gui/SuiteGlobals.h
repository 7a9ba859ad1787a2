#pragma once

#include <gtest/gtest.h>

#include <memory>

/** Makes every GUI test leave the process's globals as it found them, so that no test's outcome
    depends on the tests that ran before it in its process.

    What a test sets itself (the default look-and-feel, the desktop's scale, the layout singleton's
    small layout) it must set back, through the guards in support/gui (AppLookAndFeel.h,
    SmallScreen.h); so must a test that builds a look of the framework's own, which takes the hook
    by which our font names find their faces (FrameworkLook.h). A test that leaves one changed
    fails, naming the test and the global, and the global goes back. What the editor's own code
    changes as it draws and lays out (the layout singleton's metrics and family fonts, which every
    frame publishes for its pages; the framework's squeeze of fitted text) goes back without a fault
    as each test ends. A suite's own set-up and tear-down are held to the same as its suite ends,
    which also drops the typefaces cached under a font name. */
class SuiteGlobalsRestorer final : public testing::EmptyTestEventListener
{
public:
    SuiteGlobalsRestorer();
    ~SuiteGlobalsRestorer() override;

    void OnTestSuiteStart (const testing::TestSuite& suite) override;
    void OnTestStart (const testing::TestInfo& test) override;
    void OnTestEnd (const testing::TestInfo& test) override;
    void OnTestSuiteEnd (const testing::TestSuite& suite) override;

    struct Globals;

private:
    std::unique_ptr<Globals> atSuiteStart, atTestStart;
};

/** Has every test of the process restored as `SuiteGlobalsRestorer` says. Call before the tests
    run. */
void restoreGlobalsAfterEachSuite();
