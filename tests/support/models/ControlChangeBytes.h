#pragma once

#include <vector>

/** The bytes of a control change on the first channel. */
inline std::vector<int> ccBytes (int controller, int value) { return { 0xB0, controller, value }; }
