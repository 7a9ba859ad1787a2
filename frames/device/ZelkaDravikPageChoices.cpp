/*
 * Holds constant tables that turn a button or tab index into the pages to show, with separate rows
 * for the 8 and the 5S models. The tables are function-local statics, built on first use and
 * handed out by const reference, so a caller may keep the reference. An index outside a table
 * gives a shared empty list instead of an error. The manager tab is searched for in the same table
 * the tab lookup reads, so the two still agree when tabs are moved.
 */
#include "frames/device/ZelkaDravikPageChoices.h"

namespace ZelkaDravikPageChoices
{
namespace
{
using Tab = std::vector<PageView>;

// A row's position is the index given to tabPages, so the rows must keep the order of the captions
// on the strip. Index 2 gives the voice page with its view left alone, then the live page in view
// 1; index 19 gives that same live page in view 0.
const std::vector<Tab>& eightModelTabs()
{
    static const std::vector<Tab> tabs {
        { { Role::osc } },                                  // "Osc"
        { { Role::filter } },                               // "Filter"
        { { Role::voice }, { Role::live, 1 } },             // "Voice"
        { { Role::filterEnvelope } },                       // "FEG"
        { { Role::ampEnvelope } },                          // "AEG"
        { { Role::modEnvelope } },                          // "MEG"
        { { Role::joystick } },                             // "XY"
        { { Role::lfo1 }, { Role::lfo2 }, { Role::lfo3 } }, // "LFO"
        { { Role::depth } },                                // "Depth"
        { { Role::modulation } },                           // "Mod-Matrix"
        { { Role::effects, 0 } },                           // "FX"
        { { Role::effects, 1 } },                           // "FX-1"
        { { Role::effects, 2 } },                           // "FX-2"
        { { Role::effects, 3 } },                           // "FX-3"
        { { Role::sequencer, 0 } },                         // "Seq"
        { { Role::sequencer, 1 } },                         // "Tracks"
        { { Role::settings, 0 } },                          // "MIDI"
        { { Role::settings, 1 } },                          // "Settings"
        { { Role::preset } },                               // "Manager"
        { { Role::live, 0 } },                              // "Keyboard"
    };
    return tabs;
}

// The order differs from the 8 models towards the end: index 14 is "Keyboard" here but "Seq"
// there, so an index must not be carried from one list to the other.
const std::vector<Tab>& fiveSTabs()
{
    static const std::vector<Tab> tabs {
        { { Role::osc } },                      // "Osc"
        { { Role::filter } },                   // "Filter"
        { { Role::voice }, { Role::live, 1 } }, // "Voice"
        { { Role::filterEnvelope } },           // "FEG"
        { { Role::ampEnvelope } },              // "AEG"
        { { Role::modEnvelope } },              // "MEG"
        { { Role::joystick } },                 // "XYZ"
        { { Role::lfo1 }, { Role::lfo2 } },     // "LFO"
        { { Role::depth } },                    // "Depth"
        { { Role::modulation } },               // "Mod-Matrix"
        { { Role::effects, 0 } },               // "Chorus"
        { { Role::effects, 1 } },               // "Delay"
        { { Role::sequencer, 0 } },             // "Seq"
        { { Role::sequencer, 1 } },             // "Tracks"
        { { Role::live, 0 } },                  // "Keyboard"
        { { Role::preset } },                   // "Manager"
        { { Role::settings, 0 } },              // "MIDI"
        { { Role::settings, 1 } },              // "Settings"
    };
    return tabs;
}
} // namespace

// A page named in a main-page group has to be listed here too, or it would stay visible when
// another button is pressed.
const std::vector<Role>& switchablePages()
{
    static const std::vector<Role> pages { Role::preset,    Role::joystick, Role::modEnvelope, Role::lfo1,
                                           Role::lfo2,      Role::lfo3,     Role::depth,       Role::effects,
                                           Role::sequencer, Role::live,     Role::settings };
    return pages;
}

const std::vector<Role>& mainPageGroup (bool fiveS, int index)
{
    static const std::vector<Role> groups[2][6] {
        {
            // 8 models
            { Role::preset },
            { Role::joystick, Role::modEnvelope, Role::lfo1, Role::lfo2, Role::lfo3, Role::depth },
            { Role::effects },
            { Role::sequencer },
            { Role::live },
            { Role::settings },
        },
        {
            // 5S models: the effects page shares the bottom with the joystick
            { Role::preset },
            { Role::joystick, Role::modEnvelope, Role::lfo1, Role::lfo2, Role::depth },
            { Role::joystick, Role::effects },
            { Role::sequencer },
            { Role::live },
            { Role::settings },
        },
    };
    static const std::vector<Role> none;
    // The range test guards the array access: -1 or 6 gives the empty list.
    return index >= 0 && index < 6 ? groups[fiveS ? 1 : 0][index] : none;
}

const std::vector<PageView>& tabPages (bool fiveS, int index)
{
    static const Tab none;
    const auto& tabs = fiveS ? fiveSTabs() : eightModelTabs();
    return index >= 0 && index < (int) tabs.size() ? tabs[(size_t) index] : none;
}

// Looks for the tab that holds the preset page alone, which gives 18 on the 8 models and 15 on the
// 5S. Adding a second page to that tab would end the match and return -1.
int managerTab (bool fiveS)
{
    const auto& tabs = fiveS ? fiveSTabs() : eightModelTabs();
    for (size_t i = 0; i < tabs.size(); ++i)
        if (tabs[i].size() == 1 && tabs[i].front().role == Role::preset)
            return (int) i;

    jassertfalse;
    return -1;
}
} // namespace ZelkaDravikPageChoices
