#pragma once

#include "updates/view/Velto_Updater_View.h"
