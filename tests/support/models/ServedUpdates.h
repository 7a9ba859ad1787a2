#pragma once

#include <vector>

/** Where one model's update lives on a test server, and what its instrument runs before. */
struct ServedModel
{
    int modelId;
    const char* installedVersion; // what the simulated application reports
    const char* newVersion;
    const char* versionPath;
    std::vector<const char*> filePaths; // in file-index order
};

namespace ServedUpdates
{
// clang-format off
inline const ServedModel zelka8 { 24, "2.7", "2.8", "/Zelka_8/release/VERSION",
    { "/Zelka_8/release/Zelka8_panel_2-8.syx", "/Zelka_8/release/Zelka8_master_2-8.syx",
      "/Zelka_8/release/Zelka8_slave_2-8.syx" } };
inline const ServedModel dravik5S { 26, "3.0", "3.1", "/Dravik_S/release/VERSION",
    { "/Dravik_S/release/DravikS_panel_3-1.syx", "/Dravik_S/release/DravikS_master_3-1.syx",
      "/Dravik_S/release/DravikS_slave_3-1.syx" } };
inline const ServedModel wendra { 120, "1.9", "2.0", "/Wendra/Synth/VERSION", { "/Wendra/Synth/wendrasynth_2.0.syx" } };
inline const ServedModel tovin2 { 104, "1.5", "1.6", "/Tovin_2.0/Synth/VERSION", { "/Tovin_2.0/Synth/tovinsynth2_1.6.syx" } };
// clang-format on
} // namespace ServedUpdates
