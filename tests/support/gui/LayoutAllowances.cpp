// What the layout checker lets pass, each with its reason.

#include "LayoutCheck.h"

const std::vector<LayoutCheck::Allowance>& LayoutCheck::layoutsMeanIt()
{
    static const std::vector<Allowance> meant {
        { "*: outside its parent: MidiKeyboardComponent at * in Component at *",
          "a live keyboard is wider than its window and scrolls under it; the zoom chooses how many keys show" },
        { "*: text partly covered *: MidiKeyboardComponent *",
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
        { "*: overlap: * and TextButton 'SLOT * SWITCH' at *",
          "a modulation slot's switch lies over the whole slot: it shades a slot switched off and takes the "
          "clicks in MUTE, letting them through to the slot's controls in ASSIGN" },
    };
    return meant;
}

namespace
{
/** The full layouts in the smallest windows (720 x 405, and the first Tovin synthesizer's up to
    1080 x 608): the frames hold their own fonts at the readable minimum there, but texts the pages
    size in proportion to their cells still fall under it, and a few held ones outgrow their cells.
    Each page's mend holds its texts at the minimum and lays out around them. */
std::vector<LayoutCheck::Allowance> smallestFullWindowTexts()
{
    const juce::String reason = "a page's text in the smallest full-layout window, drawn in proportion to its cell";
    const char* const families[] = { "Zelka 8", "Dravik 8",        "Dravik 5S",   "Zelka 5S",
                                     "Wendra",  "Tovin synth 2.0", "Tovin synth", "Tovin rhythm" };
    const char* const faults[] = { "text of *", "text cut*", "text run into *", "text contrast *",
                                   "text with no room *" };
    std::vector<LayoutCheck::Allowance> allowed;
    for (const juce::String family : families)
        for (const juce::String window : { " 720*405*", " editor 720x405*" })
            for (const juce::String fault : faults)
                allowed.push_back ({ family + window + ": " + fault, reason });
    for (const juce::String fault : faults)
        allowed.push_back ({ "Tovin synth editor 1080x608: " + fault, reason });
    // A modulation slot's depth dial is too small there for its value at the readable minimum.
    for (const juce::String family : { "Wendra", "Tovin synth 2.0" })
        allowed.push_back ({ family + " *720x405* leaves out what 1440x810 shows: Label \"0\"*",
                             "a modulation slot's depth value in the smallest full-layout window" });
    return allowed;
}
} // namespace

const std::vector<LayoutCheck::Allowance>& LayoutCheck::faultsAwaitingMends()
{
    // Faults whose mends are under way, each with the fault lines it covers, what is wrong and the
    // work that mends it. An entry is removed when its mend lands, so the check holds those pages
    // again.
    static const auto awaited = []
    {
        auto all = smallestFullWindowTexts();
        all.push_back ({ "Zelka 8 1440x810 sequencer after a dump: text contrast 4.*:1 *: TextButton 'X' at *",
                         "the sequencer panel's thin \"X\" reads just under 4.5:1 as drawn after the suites that "
                         "change the default typeface run before it; a heavier face for the panel's one-letter "
                         "buttons is to come" });
        return all;
    }();
    return awaited;
}
