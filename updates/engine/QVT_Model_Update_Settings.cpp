/*
 * Holds the constant table of per-model update settings and finds the row for a model id.
 * forModel() hands out a reference into that table, or to a fallback row when no id matches, so
 * callers need no null check.
 */
#include "updates/engine/QVT_Model_Update_Settings.h"

#include <vector>

namespace
{
using Settings = QVT_Model_Update_Settings;
using ReRequests = Settings::ReRequests;
using Instruction = Settings::Instruction;

// Short names for the table's columns. Rows are filled by position, so a field added to the struct
// needs its value at the same place in each row and in unknownModel.
constexpr auto refused = ReRequests::refused;
constexpr auto served = ReRequests::served;
constexpr auto from1_2 = ReRequests::servedFromBootloader1_2;
constexpr auto reflashOnly = Instruction::onReflashOnly;
// The three table rows that use this are the three without a reboot message, where restarting by
// hand is the way into the bootloader.
constexpr auto always = Instruction::always;

// The Zelka and Dravik bootloaders are started by hand the same way; only the name and the second
// button differ.
#define VAZ_ZELKA_DRAVIK_RESTART(name, button)                                                                         \
    "Please make sure your " name " is connected before turning it on holding the shift and " button                   \
    " buttons\n\n If the screen displays 'Update | Factory Reset', press and hold the page param dial to start "       \
    "the update process"

// clang-format off
const std::vector<Settings> updateSettingsRows {
    // model requests awaits  reboot  send  waits    request reboot  install time-outs         re-request retry  instruction  handshake
    //       files    first   message  ms   install  ms      ms      (file index mod 3)
    { 100,   false,   true,   false,   10,  false,   1000,   15000,  { -1, -1, -1 },           refused,   false, always,      false,
      "Please turn off your Tovin Synth, then turn on holding the PAGE/PRESET button" },
    {  25,   true,    true,   true,    10,  true,    1000,   15000,  { 12000, 12000, 50000 },  served,    false, reflashOnly, false,
      VAZ_ZELKA_DRAVIK_RESTART ("DRAVIK8", "init") },
    {  26,   true,    false,  true,    15,  true,    10000,  15000,  { 15000, 15000, 15000 },  served,    true,  reflashOnly, true,
      VAZ_ZELKA_DRAVIK_RESTART ("DRAVIK5S", "mod") },
    {  27,   true,    false,  true,    15,  true,    10000,  15000,  { 15000, 15000, 15000 },  served,    true,  reflashOnly, true,
      VAZ_ZELKA_DRAVIK_RESTART ("ZELKA5S", "mod") },
    { 104,   false,   true,   true,    10,  false,   1000,   15000,  { -1, -1, -1 },           refused,   false, reflashOnly, false,
      "Please turn your Tovin Synth 2 on while holding the pinhole reset button until the touchpad LEDs stop flashing" },
    { 102,   false,   true,   false,   10,  false,   1000,   15000,  { -1, -1, -1 },           refused,   false, always,      false,
      "Please turn off your Tovin Rhythm, then turn on holding the SELECT/CLEAR button" },
    { 120,   false,   true,   false,   15,  false,   1000,   15000,  { -1, -1, -1 },           refused,   false, always,      false,
      "Please turn your Wendra Synth on while holding the RINGMOD/LFO2 button until the touchpad LEDs stop flashing" },
    {  24,   true,    true,   true,    10,  true,    1000,   15000,  { 12000, 12000, 80000 },  from1_2,   false, reflashOnly, false,
      VAZ_ZELKA_DRAVIK_RESTART ("ZELKA8", "init") },
};
#undef VAZ_ZELKA_DRAVIK_RESTART

// Lets an engine be built for an id without a row: file requests, reboot message and retries are
// off, and -1 arms no installation time-out.
const Settings unknownModel { -1, false, true, false, 10, false, 1000, 15000, { -1, -1, -1 }, refused, false, reflashOnly, false, "-" };
// clang-format on
} // namespace

// The reference stays valid until the program ends, so an engine may keep it. The table is filled
// during static initialisation, so don't call this from another file's static initialiser.
const QVT_Model_Update_Settings& QVT_Model_Update_Settings::forModel (int modelId)
{
    // The ids are unique, so row order does not matter. Id 24 finds the last row, where file index
    // 5 gives 5 mod 3 = 2 and so an 80000 ms installation time-out.
    for (const auto& row : updateSettingsRows)
        if (row.modelId == modelId)
            return row;

    return unknownModel;
}
