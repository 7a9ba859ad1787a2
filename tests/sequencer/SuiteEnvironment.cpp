// The sequencer suite opens windows (the grid driven through its peer), so the window system
// comes up as in the application before any test touches the desktop.

#include "support/gui/PeerPointer.h"

namespace
{
const auto* const windowSystem = ::testing::AddGlobalTestEnvironment (new WindowSystemAsApplication);
}
