/*
 * Ties each model's device class to the legacy layer by inheriting `Velto_Legacy_Model_Device`
 * with its constructors. Construction therefore runs the model's device first and then makes the
 * handle, which needs that device's name, ports and bus. The classes add no behaviour of their own
 * and differ only in the model class and in the flag that picks the handle's tree.
 */
#pragma once

#include "instruments/legacy/Velto_Device_Legacy.h"
#include "instruments/tovin/QVT_TR1_Device.h"
#include "instruments/tovin/QVT_TS1_Device.h"
#include "instruments/tovin/QVT_TS2_Device.h"
#include "instruments/wendra/QVT_Wendra_Device.h"
#include "instruments/zelka_dravik/QVT_Dravik_5S_Device.h"
#include "instruments/zelka_dravik/QVT_Dravik_8_Device.h"
#include "instruments/zelka_dravik/QVT_Zelka_5S_Device.h"
#include "instruments/zelka_dravik/QVT_Zelka_Device.h"

// The device classes the running program builds, one per model.

class Velto_Z8_Device_Legacy final : public Velto_Legacy_Model_Device<QVT_Zelka_Device>
{
    using Velto_Legacy_Model_Device::Velto_Legacy_Model_Device;
};

class Velto_D8_Device_Legacy final : public Velto_Legacy_Model_Device<QVT_Dravik_8_Device>
{
    using Velto_Legacy_Model_Device::Velto_Legacy_Model_Device;
};

class Velto_D5S_Device_Legacy final : public Velto_Legacy_Model_Device<QVT_Dravik_5S_Device>
{
    using Velto_Legacy_Model_Device::Velto_Legacy_Model_Device;
};

class Velto_Z5S_Device_Legacy final : public Velto_Legacy_Model_Device<QVT_Zelka_5S_Device>
{
    using Velto_Legacy_Model_Device::Velto_Legacy_Model_Device;
};

// With `true` the handle gets the device tree itself, and a ValueTree copy shares its data, so
// both sides see each other's changes. The other classes give it a separate, empty tree.
class Velto_TS1_Device_Legacy final : public Velto_Legacy_Model_Device<QVT_TS1_Device, true>
{
    using Velto_Legacy_Model_Device::Velto_Legacy_Model_Device;
};

class Velto_TR1_Device_Legacy final : public Velto_Legacy_Model_Device<QVT_TR1_Device>
{
    using Velto_Legacy_Model_Device::Velto_Legacy_Model_Device;
};

class Velto_TS2_Device_Legacy final : public Velto_Legacy_Model_Device<QVT_TS2_Device>
{
    using Velto_Legacy_Model_Device::Velto_Legacy_Model_Device;
};

class Velto_Wendra_Device_Legacy final : public Velto_Legacy_Model_Device<QVT_Wendra_Device>
{
    using Velto_Legacy_Model_Device::Velto_Legacy_Model_Device;
};
