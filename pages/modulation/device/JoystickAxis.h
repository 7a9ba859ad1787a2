#pragma once

#include <vector>

/** One axis of the joystick as the instrument hears it: two controllers, one per half, each
    carrying the distance from the centre on its side (X: CC 116 right, CC 117 left; Y: CC 1 up,
    CC 118 down).

    When the axis leaves a half, by crossing the centre or by returning to it, the controller of
    that half is set to 0 as well; otherwise the instrument would keep applying its last value
    after the joystick shown on screen has let go. */
class JoystickAxis
{
public:
    struct Controllers
    {
        int positive, negative;
    };

    struct ControlChange
    {
        int controller, value;
        bool operator== (const ControlChange& other) const
        {
            return controller == other.controller && value == other.value;
        }
    };

    static constexpr Controllers x { 116, 117 };
    static constexpr Controllers y { 1, 118 };

    explicit JoystickAxis (Controllers controllersOfHalves)
        : controllers (controllersOfHalves)
    {
    }

    /** The control changes that move the axis to `value` (-127..127), the reset of the half it
        leaves first; the axis then stands there. */
    std::vector<ControlChange> moveTo (int value);

    /** Takes a position the instrument reported, sending nothing. */
    void follow (int value) { position = value; }

    int getPosition() const { return position; }

private:
    Controllers controllers;
    int position = 0;
};
