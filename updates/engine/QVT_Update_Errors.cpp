/*
 * Turns error codes and time-out ids into texts and durations by searching small constant tables.
 * Engine codes and device codes have a table each and share one search; time-out ids have their
 * own. An id without a row yields a fallback value, so a lookup does not fail.
 */
#include "updates/engine/QVT_Update_Errors.h"

namespace QVT_Update_Errors
{
namespace
{
struct Text
{
    int code;
    const char* text;
};

// clang-format off
const Text engineErrors[] {
    {   0, "'NO_ERROR' that shouldn't happen" },
    { 100, "Device not connected" },
    { 101, "Lost connection to device" },
    { 102, "Received a fragmented sysex message" },
    { 103, "Received a non-Velto sysex message" },
    { 104, "Received a sysex message that is not recognised by this device" },
    { 105, "Received a corrupted sysex message" },
    { 106, "Device was not booted into bootloader" },
    { 107, "The downloaded version file was invalid" },
    { 108, "Device requested a firmware file that has not yet been downloaded" },
    { 112, "Device not responsive" },
    { 400, "Device error" },
    { 401, "Device does not support re-requests" },
    { 402, "Device sent an unexpected firmware request" },
    { 500, "Failed to download firmware, please check your network connection before trying again" },
    { 501, "Failed to download firmware, No files buffered" },
    { 600, "Unknown error" },
};

// Numbered separately from the engine's codes: 0 is "Voice error" here but a 'NO_ERROR' text
// above, so a code must go to the matching lookup.
const Text deviceErrors[] {
    {   0, "Voice error" },
    {   1, "Bad firmware" },
    {   2, "Incorrect sub model" },
    {   3, "Received incomplete firmware packet" },
    {   4, "Received out of order firmware packet" },
    {   5, "Received corrupted firmware packet" },
    {   6, "Flash write failure" },
    {   7, "Flash erase failure" },
    {   8, "Received firmware packet with incorrect length" },
    {   9, "Bootloader timed out - 1" },
    {  10, "Missed firmware start packet" },
    {  11, "Bootloader timed out - 2" },
    { 255, "Update failed after multiple attempts" },
};

// Ties a time-out id to its stage; the ids 300 to 307 have one row each.
struct Stage
{
    int id;
    TimeoutStage stage;
};

// A duration of 0 stands for the model's own value.
const Stage stages[] {
    { reboot,            { "Reboot",              0 } },
    { handshakeResponse, { "Handshake response",  1000 } },
    { request,           { "Request",             0 } },
    { reRequest,         { "Rerequest",           5000 } },
    { installationStart, { "Installation Start",  1000 } },
    { installationEnd,   { "Installation End",    0 } },
    { rebootAfterUpdate, { "Reboot after update", 0 } },
    { unknown,           { "Unknown",             60000 } },
};
// clang-format on

template <size_t size>
const char* find (const Text (&table)[size], int code, const char* otherwise)
{
    // The table's size is deduced from the array, so rows can be added without a count or an end
    // marker. The first match wins.
    for (const auto& row : table)
        if (row.code == code)
            return row.text;

    return otherwise;
}
} // namespace

// A code without a row, such as 109, gives an empty text.
juce::String describe (int code) { return find (engineErrors, code, ""); }

// Unlike describe(), an unlisted code still gives a visible text: 12 yields "Missing definition of
// error".
juce::String describeDeviceError (int code) { return find (deviceErrors, code, "Missing definition of error"); }

// Id 303 gives "Rerequest" and 5000 ms. Id 302 gives a duration of 0, which the caller must
// replace with the model's own value before arming a timer.
TimeoutStage stageOf (int timeoutId)
{
    for (const auto& row : stages)
        if (row.id == timeoutId)
            return row.stage;

    return { "Unrecognised", 1000 };
}
} // namespace QVT_Update_Errors
