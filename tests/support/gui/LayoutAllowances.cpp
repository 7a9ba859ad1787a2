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

        // Wendra and Tovin synthesizer 2.0 frames.
        { "Wendra *: overlap: *", "header captions under their sliders and buttons, modulation slots stacking "
                                  "their selector, depth and buttons in one cell, wave knobs under RING "
                                  "(open: no helper; vtw mends the small layouts, item 10)" },
        { "Tovin synth 2.0 *: overlap: *", "header captions under their sliders and buttons, modulation slots "
                                           "stacking their selector, depth and buttons in one cell (open: no "
                                           "helper; vtw mends the small layouts, item 10)" },
        { "Wendra 720x405 *: outside its parent: Tovin*Graph *",
          "envelope and filter graphs past their page at 720 x 405 (open: no helper)" },
        { "Tovin synth 2.0 720x405 *: outside its parent: Tovin*Graph *",
          "envelope and filter graphs past their page at 720 x 405 (open: no helper)" },
    };
    return awaited;
}
