/*
 * Checks the control changes a joystick axis sends when each direction from the centre has its own
 * controller: the half being left gets a zero before the other half gets its value. Cases either
 * run moveTo through a list of positions or first set the position with follow, as a report from
 * the instrument would.
 */
#include "pages/modulation/device/JoystickAxis.h"

#include <gtest/gtest.h>

namespace
{
using CC = JoystickAxis::ControlChange;

// Works on its own copy of the axis, whose position carries over from one move to the next.
std::vector<CC> moveThrough (JoystickAxis axis, std::initializer_list<int> positions)
{
    std::vector<CC> sent;
    for (const auto position : positions)
        for (const auto& change : axis.moveTo (position))
            sent.push_back (change);
    return sent;
}
} // namespace

TEST (JoystickAxis, AHalfTheAxisLeavesIsSetToZero)
{
    struct Case
    {
        const char* what;
        JoystickAxis::Controllers axis;
        std::initializer_list<int> positions;
        std::vector<CC> expected;
    };
    const auto x = JoystickAxis::x;
    const auto y = JoystickAxis::y;
    // Zero counts as the positive half: -50 to 0 sends 117 = 0, then 116 = 0, while 40 to 0 sends
    // just 116 = 0.
    const Case cases[] = {
        { "X across the centre", x, { -5, 3 }, { { 117, 5 }, { 117, 0 }, { 116, 3 } } },
        { "X released from the left", x, { -50, 0 }, { { 117, 50 }, { 117, 0 }, { 116, 0 } } },
        { "X from the right to the left", x, { 20, -20 }, { { 116, 20 }, { 116, 0 }, { 117, 20 } } },
        { "X released from the right", x, { 40, 0 }, { { 116, 40 }, { 116, 0 } } },
        { "X within the left half", x, { -10, -127 }, { { 117, 10 }, { 117, 127 } } },
        { "Y across the centre", y, { -5, 3 }, { { 118, 5 }, { 118, 0 }, { 1, 3 } } },
        { "Y released from below", y, { -50, 0 }, { { 118, 50 }, { 118, 0 }, { 1, 0 } } },
        { "Y from the top to the bottom", y, { 127, -127 }, { { 1, 127 }, { 1, 0 }, { 118, 127 } } },
    };
    for (const auto& c : cases)
        EXPECT_EQ (moveThrough (JoystickAxis (c.axis), c.positions), c.expected) << c.what;
}

TEST (JoystickAxis, APositionTheInstrumentReportedIsTheOneLeft)
{
    JoystickAxis axis (JoystickAxis::x);
    axis.follow (-10);
    EXPECT_EQ (axis.moveTo (5), (std::vector<CC> { { 117, 0 }, { 116, 5 } }));
    // With 0 reported neither half needs clearing, so -1 sends a single change.
    axis.follow (0);
    EXPECT_EQ (axis.moveTo (-1), (std::vector<CC> { { 117, 1 } }));
}
