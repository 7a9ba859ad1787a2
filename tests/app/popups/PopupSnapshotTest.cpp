// Renders every popup kind over a stand-in editor window into PNG files (in the temporary folder,
// "vaz_popups/"), for a person to look at, and checks what must show in each: the veil, the
// panel's colours, the grey logo, and the texts' labels in place.

#include "PopupTestSupport.h"
#include "app/popups/QVT_Info_Popup.h"
#include "app/popups/QVT_Loading_Popup.h"
#include "support/MessagePump.h"
#include "support/gui/Pictures.h"

#include <gtest/gtest.h>

using namespace popup_test;

namespace
{
void writePopupPicture (const juce::Image& image, const juce::String& name)
{
    Pictures::writeForReview (image, "vaz_popups", name);
}

// The right and bottom edges are exclusive, so an area at x 10 with width 5 covers columns 10 to
// 14. Only exact matches count, which leaves out pixels that antialiasing has blended. A position
// outside the image reads as transparent black and so never matches an opaque colour.
int countPixels (const juce::Image& image, juce::Rectangle<int> area, juce::Colour colour)
{
    auto count = 0;
    for (auto y = area.getY(); y < area.getBottom(); ++y)
        for (auto x = area.getX(); x < area.getRight(); ++x)
            count += image.getPixelAt (x, y) == colour ? 1 : 0;
    return count;
}

// Blending the veil can round a channel differently from overlaidWith, so each channel may differ
// by up to 2: 58 against 60 passes, 58 against 61 does not. Alpha is not compared.
bool near (juce::Colour a, juce::Colour b)
{
    const auto close = [] (juce::uint8 x, juce::uint8 y) { return std::abs ((int) x - (int) y) <= 2; };
    return close (a.getRed(), b.getRed()) && close (a.getGreen(), b.getGreen()) && close (a.getBlue(), b.getBlue());
}

struct Kind
{
    const char* name;
    // Must return a popup that is still open, because the test reads its bounds, logo and children
    // without a null check.
    std::function<QVT_Popup*(juce::Component&)> open;
    int settleMs = 0; // the progress bar eases towards its value on its own timer
};

// GoogleTest finds this through the namespace of Kind and prints the name in failure messages;
// without it the parameter would appear as raw bytes.
void PrintTo (const Kind& kind, std::ostream* os) { *os << kind.name; }

class PopupSnapshot : public testing::TestWithParam<Kind>
{
};
} // namespace

TEST_P (PopupSnapshot, ShowsThePanelWithLogoAndContentOverTheVeil)
{
    // Declared first so that it outlives the editor and its components, as locals are destroyed in
    // reverse order.
    ScopedGlobalLookAndFeel lookAndFeel;
    EditorStandIn editor;
    juce::Label underneath ({}, "Editor page underneath");
    editor.page.addAndMakeVisible (underneath);
    underneath.setBounds (20, 20, 400, 40);
    auto* popup = GetParam().open (editor.page);
    if (GetParam().settleMs > 0)
        pumpMessagesFor (GetParam().settleMs);

    const auto image = snapshotOf (editor);
    // The pictures are written before the checks, so a failing case still leaves something to look
    // at.
    writePopupPicture (image, GetParam().name);
    // The popup's bounds are relative to the overlay, which fills the editor from its origin, so
    // they also serve as image coordinates as long as the snapshot has one pixel per unit.
    writePopupPicture (image.getClippedImage (popup->getBounds()), juce::String (GetParam().name) + "_panel");

    // The veil darkens the window around the panel; the panel has its own background.
    const auto veiled = juce::Colour (0xff3a4a5a).overlaidWith (juce::Colour (QVT_Popup_Manager::veilColour));
    // The point lies near the bottom left corner of the 1440 by 810 window, clear of the label
    // above. The base colour behind `veiled` repeats the one EditorStandIn paints, so the two must
    // change together.
    EXPECT_TRUE (near (image.getPixelAt (5, 800), veiled)) << image.getPixelAt (5, 800).toString();
    const auto panel = popup->getBounds();
    // Six pixels in from the corner avoids the outline, which the next check samples one pixel in
    // from the left edge.
    EXPECT_EQ (image.getPixelAt (panel.getX() + 6, panel.getBottom() - 6), juce::Colour (0xff1a1a1a));
    EXPECT_EQ (image.getPixelAt (panel.getX() + 1, panel.getCentreY()), juce::Colour (0xff505050)); // outline

    // The logo's bounds are relative to the panel, so adding the panel's position turns them into
    // window coordinates.
    const auto logo = popup->getLogo().getBounds() + panel.getPosition();
    // A logo of 80 by 20 would need more than 200 of its 1600 pixels in the exact grey.
    EXPECT_GT (countPixels (image, logo, juce::Colour (0xff505050)), logo.getWidth() * logo.getHeight() / 8);

    // Every visible child of the panel lies inside its content area or is the logo.
    const auto content = popup->getContentArea();
    for (auto* child : popup->getChildren())
    {
        if (child->isVisible() && child != &popup->getLogo())
        {
            EXPECT_TRUE (content.contains (child->getBounds())) << child->getBounds().toString();
        }
    }
}

// The popups are opened inside the test body, once the look-and-feel and editor exist, and not at
// registration. Each name becomes part of a test name as well as a file name, so it must be unique
// and use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P (
    EveryKind, PopupSnapshot,
    testing::Values (
        Kind { "info_two_buttons",
               [] (juce::Component& page) -> QVT_Popup*
               {
                   return new QVT_Info_Popup (&page, 0, "Firmware update",
                                              "A newer firmware is available. Install it now?", { "OK", "Cancel" });
               } },
        Kind { "info_one_button",
               [] (juce::Component& page) -> QVT_Popup*
               { return new QVT_Info_Popup (&page, 0, "Import", "'bass.syx' is not a ZELKA patch.", { "OK" }); } },
        Kind { "info_no_buttons",
               [] (juce::Component& page) -> QVT_Popup*
               { return new QVT_Info_Popup (&page, 0, "Saved", "Click anywhere to continue.", {}); } },
        Kind { "loading_asking",
               [] (juce::Component& page) -> QVT_Popup* {
                   return new QVT_Loading_Popup (&page, "Preset Manager", "", "Request all presets from the synth?",
                                                 false);
               } },
        Kind { "loading_working",
               [] (juce::Component& page) -> QVT_Popup*
               {
                   auto* popup = new QVT_Loading_Popup (&page, "Preset Manager", "", "Receiving presets...", true);
                   // The total is set before the two increments, giving a partly filled bar at two
                   // of five. The 600 ms given below let the bar's timer move it before the
                   // snapshot.
                   popup->setTotal (5);
                   popup->increment();
                   popup->increment();
                   return popup;
               },
               600 },
        Kind { "loading_done",
               [] (juce::Component& page) -> QVT_Popup*
               {
                   auto* popup = new QVT_Loading_Popup (&page, "Preset Manager", "", "All presets received.", false);
                   popup->showProgress();
                   // The popup has to survive this call, since the test goes on to measure it.
                   popup->finish (false);
                   return popup;
               } },
        Kind { "cascade_of_two",
               [] (juce::Component& page) -> QVT_Popup*
               {
                   // Only the second popup is returned, so the panel checks apply to the one on
                   // top. The veil check still expects the window to be darkened once, not once
                   // per popup.
                   new QVT_Info_Popup (&page, 0, "First", "Underneath", { "OK" });
                   return new QVT_Info_Popup (&page, 0, "Second", "Twenty pixels right and down", { "OK" });
               } }),
    [] (const testing::TestParamInfo<Kind>& kind) { return std::string (kind.param.name); });
