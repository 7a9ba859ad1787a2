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
    // FAULTS AWAITING MENDS. Each entry: the fault lines it covers (page, size, components), what is
    // wrong and the work that mends it ("item N" of the visual review, with who works on it, or
    // "open" where nobody does yet). Remove an entry once its mend has landed: the check then holds
    // those pages again.
    static const std::vector<Allowance> awaited {
        // Zelka / Dravik frames.
        { "Zelka *: overlap: TextButton at * and Label *",
          "patch name and FX preset buttons lie over their labels (items 3 and 4, vzd)" },
        { "Dravik *: overlap: TextButton at * and Label *",
          "patch name and FX preset buttons lie over their labels (items 3 and 4, vzd)" },
        { "zelka8 *: overlap: TextButton at * and Label *", "FX preset button over its label (item 4, vzd)" },
        { "dravik8 *: overlap: TextButton at * and Label *", "FX preset button over its label (item 4, vzd)" },
        { "zelka8 *: overlap: ZelkaTextSlider * and Label *", "FX slot captions over the type selector (item 4, vzd)" },
        { "dravik8 *: overlap: ZelkaTextSlider * and Label *",
          "FX slot captions over the type selector (item 4, vzd)" },
        // The sound pages hold; what the broad sound-page entries also covered on the
        // modulation-matrix strip and the FX pages, until their mends land (vzdframe).
        { "*1440x810*: overlap: ZelkaRotarySlider * and ZelkaLedButton *",
          "matrix depth knobs over the LED buttons between them, the 5S effects knob over its sync LED (vzdframe)" },
        { "* 8 720x405*: overlap: ZelkaRotarySlider * and ZelkaLedButton *",
          "matrix depth knobs over the LED buttons between them (vzdframe)" },
        { "* 5S 720x405*: overlap: ZelkaRotarySlider * and ZelkaLedButton *",
          "matrix depth knobs over the LED buttons between them, the 5S effects knob over its sync LED (vzdframe)" },
        { "*1440x810*: overlap: ZelkaRotarySlider * and Label *",
          "the matrix's fixed slots' captions over their knobs (vzdframe)" },
        { "*1440x810*: overlap: ZelkaTextSlider * and Label *", "FX slot captions over the type selector (vzdframe)" },
        { "* 8 720x405*: overlap: ZelkaTextSlider * and Label *",
          "FX slot captions over the type selector (vzdframe)" },
        { "Zelka * small *: overlap: TovinImageTextButton * and TovinImageTextButton *",
          "small-layout tab strip buttons overlap (open: no helper)" },
        { "Dravik * small *: overlap: TovinImageTextButton * and TovinImageTextButton *",
          "small-layout tab strip buttons overlap (open: no helper)" },
        { "Mod-Matrix *: overlap: ZelkaRotarySlider * and ZelkaLedButton *",
          "matrix depth knobs overlap the LED buttons between them (open: no helper)" },
        { "zelka5s *: overlap: ZelkaRotarySlider * and ZelkaLedButton *",
          "5S effects knob over its sync LED (item 4, vzd)" },
        { "dravik5s *: overlap: ZelkaRotarySlider * and ZelkaLedButton *",
          "5S effects knob over its sync LED (item 4, vzd)" },
    };
    return awaited;
}
