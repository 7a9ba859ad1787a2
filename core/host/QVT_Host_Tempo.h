#pragma once

/** The host tempo as the instruments take it: the `TempoMSB` and `TempoLSB` parameter values. */
namespace QVT_Host_Tempo
{
struct Values
{
    int msb; // 0 .. 127
    int lsb; // 63 for the odd half step, else 0
};

/** t = bpm - 40, rounded to the nearest whole number (halves to the even one) and limited to
    0 .. 255; the MSB carries t / 2 and the LSB its odd half. A tempo that is not a number gives 0. */
Values toParameterValues (double bpm);
} // namespace QVT_Host_Tempo
