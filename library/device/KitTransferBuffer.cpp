/*
 * Defines the one shared kit, value-initialised by the empty braces.
 */
#include "library/device/KitTransferBuffer.h"

TovinRhythm::Kit kitTransferBuffer {};
