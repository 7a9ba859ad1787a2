#pragma once

#include "editor/graphs/QVT_Path_Drawer.h"
#include "editor/graphs/device/WaveShapeTables.h"
