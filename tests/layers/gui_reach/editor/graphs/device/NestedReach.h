#pragma once

#include "editor/graphs/device/WaveShapeTables.h"
#include "editor/graphs/QVT_Path_Drawer.h"
