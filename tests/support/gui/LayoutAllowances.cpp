// What the layout checker lets pass, each with its reason.

#include "LayoutCheck.h"

const std::vector<LayoutCheck::Allowance>& LayoutCheck::layoutsMeanIt()
{
    static const std::vector<Allowance> meant {
        { "*: outside its parent: MidiKeyboardComponent at * in Component at *",
          "a live keyboard is wider than its window and scrolls under it; the zoom chooses how many keys show" },
        { "*: overlap: * and Label 'MOD ERROR'*",
          "the modulation matrix's duplicate-assignment message lies over the whole matrix until the routing changes" },
        { "*: overlap: * and Label 'FX ERROR'*",
          "the effects page's refusal message lies over the slots until it is dismissed" },
        { "*: overlap: Slider * and BarCaption *",
          "a header bar's caption lies over its bar; its halo keeps the value line out of the letters" },
        { "*: overlap: SwingBar * and BarCaption \"SWING\" *",
          "the swing bar's caption lies over it as a header bar's does, with the same halo" },
        { "*: overlap: WendraBox* 'KNOB *' * and WendraTextSlider 'KNOB * PARAMETER' *",
          "a live knob slot's parameter selector is its caption, over the name band of its knob or switch" },
        { "*: overlap: * and TextButton 'SLOT * SWITCH' at *",
          "a modulation slot's switch lies over the whole slot: it shades a slot switched off and takes the "
          "clicks in MUTE, letting them through to the slot's controls in ASSIGN" },
    };
    return meant;
}

const std::vector<LayoutCheck::Allowance>& LayoutCheck::faultsAwaitingMends()
{
    // Faults whose mends are under way, each with the fault lines it covers, what is wrong and the
    // work that mends it. Empty: every page of every family holds the check. An entry is removed
    // when its mend lands, so the check holds those pages again.
    static const std::vector<Allowance> awaited;
    return awaited;
}
