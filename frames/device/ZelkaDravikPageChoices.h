#pragma once

#include "frames/device/ZelkaDravikFrameTables.h"

#include <vector>

/** Which pages the Zelka and Dravik frames show for each choice: the large layout's six main-page
    buttons and the small layout's tab strip, as data. A page a model lacks (LFO 3 outside the
    Dravik 8) is listed and skipped by the frame. */
namespace ZelkaDravikPageChoices
{
using Role = ZelkaDravikFrameTables::Role;

/** A page and the small-screen view it is shown in; `noView` leaves the view alone. For the
    sequencer tab the view is its view mode (0 settings, 1 lanes). */
struct PageView
{
    static constexpr int noView = -1;

    Role role;
    int view = noView;
};

/** The pages a main-page button hides before it shows its group: all but the six always there. */
const std::vector<Role>& switchablePages();

/** The group of main-page button `index` (0 "Preset Manager" ... 5 "Settings"). */
const std::vector<Role>& mainPageGroup (bool fiveS, int index);

/** What tab `index` of the strip shows (20 tabs on the 8 models, 18 on the 5S), or an empty
    list past the strip's end. */
const std::vector<PageView>& tabPages (bool fiveS, int index);

/** The "Manager" tab, which also shows the instrument's current bank on the preset page. */
int managerTab (bool fiveS);
} // namespace ZelkaDravikPageChoices
