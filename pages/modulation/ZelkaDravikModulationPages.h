#pragma once

// The modulation pages of the Zelka and Dravik frames: the matrix, the depths and the joystick.
#include "pages/modulation/FiveSJoystickPages.h"
#include "pages/modulation/ZelkaDravikDepthPage.h"
#include "pages/modulation/ZelkaDravikJoystickPage.h"
#include "pages/modulation/ZelkaDravikModPage.h"
