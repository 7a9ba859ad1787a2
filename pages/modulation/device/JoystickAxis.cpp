/*
 * Turns a signed axis position into control changes, using the remembered position to tell which
 * half is being left.
 */
#include "pages/modulation/device/JoystickAxis.h"

std::vector<JoystickAxis::ControlChange> JoystickAxis::moveTo (int value)
{
    std::vector<ControlChange> changes;
    if (value >= 0 && position < 0)
        changes.push_back ({ controllers.negative, 0 });
    else if (value < 0 && position > 0)
        changes.push_back ({ controllers.positive, 0 });

    // On X, 50 to -20 gives 116 = 0, then 117 = 20.
    if (value >= 0)
        changes.push_back ({ controllers.positive, value & 0x7f });
    else
        changes.push_back ({ controllers.negative, -value & 0x7f });

    position = value;
    return changes;
}
