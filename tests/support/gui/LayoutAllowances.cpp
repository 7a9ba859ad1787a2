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
        { "Zelka *: overlap: Zelka* and *", "sound page cells: knobs overlap their LED buttons, titles, combo "
                                            "boxes and neighbouring knobs (open: no helper)" },
        { "Dravik *: overlap: Zelka* and *", "sound page cells: knobs overlap their LED buttons, titles, combo "
                                             "boxes and neighbouring knobs (open: no helper)" },
        { "Dravik *: overlap: Dravik* and *",
          "Dravik 8 filter and wave cells overlap their captions (open: no helper)" },
        { "Zelka *: overlap: Label * and ComboBox *", "envelope titles over the curve selector (open: no helper)" },
        { "Zelka *: overlap: SoundPageTitle * and *", "oscillator title over an LED button (open: no helper)" },
        { "Zelka *: overlap: ZelkaLedButton * and *", "LED buttons overlap each other or a caption (open: no helper)" },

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

        // The first Tovin synthesizer.
        { "Tovin synth *: overlap: TovinTouchPad * and TovinTouchPad *",
          "the keyboard section's pads overlap (item 5, vtovin)" },
        { "Tovin synth small *: overlap: Slider * and Label \"VOLUME\"*",
          "the small layouts' volume caption lies over its bar (open: no helper)" },
        { "Tovin synth small landscape *: outside its parent: TovinTouchPad *",
          "pads past their section in the small landscape layout (item 5, vtovin)" },
        { "Tovin synth *: overlap: TovinCircleImageButton * and TovinPWSlider *",
          "the wave button lies over the pulse-width ring (open: no helper)" },
        { "Tovin synth *: outside its parent: Tovin*Graph *",
          "envelope and filter graphs past their section (open: no helper)" },

        // The rhythm machine.
        { "Tovin rhythm * kit: outside its parent: *", "kit view graphs past their section (item 5, vtovin)" },
        { "Tovin rhythm small *: overlap: Label * and TextButton *",
          "librarian captions over the list buttons in the small layout (open: no helper)" },
    };
    return awaited;
}
