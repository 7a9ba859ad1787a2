// What the layout checker lets pass, each with its reason.

#include "LayoutCheck.h"

// Each pattern is matched against the whole fault line, the place checked and then ": " and the
// fault, ignoring case; the leading "*" stands for the place. "page: overlap: Slider 'A' at 0 0 40
// 20 and BarCaption 'A' at 0 0 40 10" passes by the Slider and BarCaption entry. An overlap names
// the two controls in their parent's child order, so a caption that came before its slider would
// not match. Rewording a fault in the checker means rewording its patterns here.
const std::vector<LayoutCheck::Allowance>& LayoutCheck::layoutsMeanIt()
{
    // Static because callers get a reference, and `allowanceFor` returns a pointer into the list
    // it searches.
    static const std::vector<Allowance> meant {
        { "*: outside its parent: *Keyboard* at * in Component at *",
          "a live keyboard is wider than its window and scrolls under it; the zoom chooses how many keys show" },
        { "*: text partly covered *: *Keyboard* *",
          "a live keyboard's octave names scroll under its window's edge with the keys" },
        { "*: overlap: * and Label 'MOD ERROR'*",
          "the modulation matrix's duplicate-assignment message lies over the whole matrix until the routing changes" },
        { "*: overlap: * and Label 'FX ERROR'*",
          "the effects page's refusal message lies over the slots until it is dismissed" },
        { "*error*: text contrast *",
          "a refusal message dims the page it lies over (the matrix, the slots) until it goes; the message reads" },
        { "*error*: text partly covered *", "a refusal message's dimming lies over the page's text until it goes" },
        { "*dragging a refused type: text contrast *",
          "an effect type the slot refuses greys out while it is dragged, as a control out of use" },
        { "*: overlap: Slider * and BarCaption *",
          "a header bar's caption lies over its bar; its halo keeps the value line out of the letters" },
        { "*: overlap: SwingBar * and BarCaption \"SWING\" *",
          "the swing bar's caption lies over it as a header bar's does, with the same halo" },
        { "*: overlap: WendraBox* 'KNOB *' * and WendraTextSlider 'KNOB * PARAMETER' *",
          "a live knob slot's parameter selector is its caption, over the name band of its knob or switch" },
        { "*: overlap: TileButton 'PRESET SLOT' at * and Label \"*\" at *",
          "a preset slot's name is the caption of the slot's button, which lies under it without a look of its own" },
        { "*: overlap: * and * 'SLOT * SWITCH' at *",
          "a modulation slot's switch lies over the whole slot: it shades a slot switched off and takes the "
          "clicks in MUTE, letting them through to the slot's controls in ASSIGN" },
    };
    return meant;
}
