#include "support/gui/NamedFonts.h"

#include "editor/lookandfeel/NamedTypefaces.h"

#include <gtest/gtest.h>

namespace
{
/** Set up on the message thread once the run starts, torn down before the framework's shutdown. */
class NamedFontsEnvironment : public testing::Environment
{
public:
    void SetUp() override { names = std::make_unique<ScopedNamedTypefaces>(); }
    void TearDown() override { names.reset(); }

private:
    std::unique_ptr<ScopedNamedTypefaces> names;
};
} // namespace

void resolveNamedFontsForTheWholeRun() { testing::AddGlobalTestEnvironment (new NamedFontsEnvironment()); }
