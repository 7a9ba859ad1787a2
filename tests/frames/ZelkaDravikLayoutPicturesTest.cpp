// Pictures of the four Zelka and Dravik frames for review: the large layout at 1440 x 810 with each
// main-page button once, and the small layout in portrait, landscape and a short landscape window
// (720 x 405, where its text is smallest) with the strip and several tabs.

#include "support/MessagePump.h"
#include "support/gui/GlyphContrast.h"
#include "support/gui/LayoutCheck.h"
#include "support/gui/Pictures.h"
#include "support/gui/SmallScreen.h"
#include "support/gui/ZelkaDravikFrameRig.h"
#include "support/models/InstrumentControllers.h"

namespace
{
const std::pair<int, const char*> pictureModels[] = {
    { 24, "Zelka 8" }, { 25, "Dravik 8" }, { 26, "Dravik 5S" }, { 27, "Zelka 5S" }
};

void showInstrumentState (ZelkaDravikFrameRig& rig)
{
    // Volume and the two bar settings; the filter's morph, cutoff and resonance; the filter
    // envelope's depth below the middle, which turns its graph upside down.
    rig.fromInstrument ({ cc (7, 100), cc (76, 40), cc (77, 64), cc (33, 30), cc (34, 90), cc (35, 70), cc (32, 30) });
    rig.frame->setPatchDisplay ("Glass Bells", 1, 5);
}
} // namespace

TEST (ZelkaDravikLayoutPictures, LargeLayoutWithEachMainPage)
{
    for (const auto& [modelId, name] : pictureModels)
    {
        ZelkaDravikFrameRig rig (modelId);
        rig.frame->setBounds (0, 0, 1440, 810);
        showInstrumentState (rig);

        ContactSheet sheet;
        auto& buttons = rig.frame->getControls().mainPageButtons;
        for (size_t i = 0; i < buttons.size(); ++i)
        {
            buttons[i]->triggerClick();
            pumpPendingMessages();
            sheet.push_back ({ buttons[i]->getButtonText(),
                               LayoutCheck::checkedSnapshotOf (*rig.frame, juce::String (name) + " 1440x810 " +
                                                                               buttons[i]->getButtonText()) });
        }
        writeContactSheet (juce::String ("zelka_dravik_large_") + juce::String (modelId), sheet, 2);
    }
}

TEST (ZelkaDravikLayoutPictures, SmallLayoutPortraitAndLandscape)
{
    const SmallScreen smallScreen;
    for (const auto& [modelId, name] : pictureModels)
    {
        ZelkaDravikFrameRig rig (modelId);
        showInstrumentState (rig);
        auto& c = rig.frame->getControls();

        for (const auto& [width, height] : { std::pair { 405, 720 }, { 1440, 810 }, { 720, 405 } })
        {
            ContactSheet sheet;
            rig.frame->setBounds (0, 0, width, height);
            const auto size = juce::String (width) + "x" + juce::String (height);
            const auto orientation = juce::String (width < height ? "portrait" : "landscape");
            c.tabMenuButton->triggerClick();
            pumpPendingMessages();
            const auto where = juce::String (name) + " small " + orientation + " " + size;
            sheet.push_back ({ orientation + " strip", LayoutCheck::checkedSnapshotOf (*rig.frame, where + " strip") });

            for (const auto* caption : { "Osc", "Filter", "FEG", "Voice", "LFO", "Seq", "Manager", "Settings" })
            {
                c.tabButtons[c.tabNames.indexOf (caption)]->triggerClick();
                pumpPendingMessages();
                sheet.push_back ({ orientation + " " + caption,
                                   LayoutCheck::checkedSnapshotOf (*rig.frame, where + " " + caption) });
            }
            writeContactSheet ("zelka_dravik_small_" + orientation + "_" + size + "_" + juce::String (modelId), sheet,
                               width < height ? 9 : 3);
        }
    }
}

TEST (ZelkaDravikLayoutPictures, TheHeaderBarsShowTheirValuesByAFillThatStandsOut)
{
    // A header bar shows its value by how far its fill reaches: the fill stands out from the empty
    // part at the contrast of a graphic (3:1), as seen beside the caption, near each end of the bar.
    for (const auto& [modelId, name] : pictureModels)
    {
        ZelkaDravikFrameRig rig (modelId);
        rig.frame->setBounds (0, 0, 1440, 810);
        auto& c = rig.frame->getControls();
        for (auto* bar : { c.volumeSlider.get(), c.patchGainSlider.get(), c.tempoSlider.get() })
            bar->setValue (bar->proportionOfLengthToValue (0.5), juce::dontSendNotification);
        const auto picture = snapshotOf (*rig.frame);
        for (const auto& [barName, bar] : { std::pair { "Volume", c.volumeSlider.get() },
                                            { "Patch Gain", c.patchGainSlider.get() },
                                            { "Tempo", c.tempoSlider.get() } })
        {
            const auto area = rig.frame->getLocalArea (bar, bar->getLocalBounds());
            const auto y = area.getCentreY();
            const auto fill = picture.getPixelAt (area.getX() + area.getWidth() / 8, y),
                       empty = picture.getPixelAt (area.getRight() - area.getWidth() / 8, y);
            const auto contrast = GlyphContrast::ratioOf (fill, empty);
            EXPECT_GE (contrast, 3.0) << name << " " << barName << ": fill #" << fill.toDisplayString (false) << " on #"
                                      << empty.toDisplayString (false);
        }
        Pictures::writeForReview (picture, "zelka_dravik_bars", name);
    }
}
