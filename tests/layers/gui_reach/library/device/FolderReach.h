#pragma once

#include "editor/controls/QVT_Slider.h"
