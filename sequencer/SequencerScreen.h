#pragma once

#include "app/layout/TovinAppLayoutHelper.h"

/** Whether the sequencer lays itself out for a small screen; read at every layout and paint, as the
    flag may change while the page lives. */
inline bool isSequencerOnSmallScreen() { return TovinAppLayoutHelper::getInstance()->isSmallLayout(); }
