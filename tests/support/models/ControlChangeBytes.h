#pragma once

#include <vector>

/** The bytes of a control change, on the first channel unless told. */
inline std::vector<int> ccBytes (int controller, int value, int channel = 1)
{
    return { 0xB0 + channel - 1, controller, value };
}

/** The four control changes of NRPN msb/lsb in the order they go on the wire: 99, 98, then the
    data LSB on 38 and the data MSB on 6, which completes it. */
inline std::vector<std::vector<int>> nrpnBytes (int msb, int lsb, int dataLsb, int dataMsb = 0, int channel = 1)
{
    return { ccBytes (99, msb, channel), ccBytes (98, lsb, channel), ccBytes (38, dataLsb, channel),
             ccBytes (6, dataMsb, channel) };
}
