/*
 * Gives pages their title styling, cell placement and panel painting. A page calls setUpTitle
 * once, then one of the dress functions after each layout, because these take the font size from
 * the label's current height. Colours are looked up by id in a look-and-feel when needed, and the
 * edge width comes from the shared layout helper.
 */
#include "pages/envelopes/PanelStyle.h"

#include "app/layout/TovinAppLayoutHelper.h"
#include "editor/colours/AppColourIds.h"
#include "editor/controls/BoxDrawing.h"
#include "pages/ZelkaDravikPage.h"

#include <cmath>

namespace PanelStyle
{
// The family look-and-feels keep these colours under the program's own ids.
int pageBackgroundColourId() { return AppColourIds::boxColourId; }
int pageOutlineColourId() { return AppColourIds::editorBackgroundColourId; }
int panelOutlineColourId() { return AppColourIds::frameLineColourId; }

ZelkaFamilyLookAndFeel& familyLookOf (int modelId)
{
    auto* helper = TovinAppLayoutHelper::getInstance();
    // Any id other than these two, known or not, gets the Zelka look.
    if (modelId == 25 || modelId == 26)
        return helper->dravikLookAndFeel;
    return helper->zelkaLookAndFeel;
}

void setUpTitle (juce::Label& title, const juce::String& text)
{
    title.setText (text, juce::dontSendNotification);
    title.setFont (juce::Font (8.0f, juce::Font::plain));
    title.setJustificationType (juce::Justification::centredLeft);
    title.setEditable (false, false, false);
    title.setColour (juce::Label::backgroundColourId, juce::Colour());
    title.setColour (juce::Label::outlineColourId, juce::Colour());
    title.setInterceptsMouseClicks (false, false);
}

void dressSmallTitle (juce::Label& title, const juce::LookAndFeel& look)
{
    title.setColour (juce::Label::outlineColourId, AppColourIds::find (look, panelOutlineColourId()));
    const auto border = titleBorder();
    // The order is top, left, bottom, right, so only the sides are inset.
    title.setBorderSize ({ 0, border, 0, border });
    title.setFont (juce::Font (ZelkaDravikPage::smallTextHeight (title, 0.25f), juce::Font::plain));
}

void dressNormalTitle (juce::Label& title)
{
    title.setColour (juce::Label::outlineColourId, juce::Colour());
    const auto border = titleBorder();
    title.setBorderSize ({ 0, border, 0, border });
    title.setFont (juce::Font (ZelkaDravikPage::smallTextHeight (title, 0.5f), juce::Font::plain));
}

int titleBorder() { return roundEven (TovinAppLayoutHelper::getInstance()->getEdgeWidth() * 8.0f); }

// Relies on the default floating-point rounding mode: 2.5 gives 2 and 3.5 gives 4.
int roundEven (float value) { return (int) std::nearbyint (value); }

void placeCells (const juce::Component& page, std::initializer_list<QuarterSixthCell> cells)
{
    // Edges are rounded, not widths, so neighbouring cells meet without gap or overlap. A page 402
    // wide has quarters of 100.5 and edges at 0, 100, 201, 302 and 402.
    const auto quarter = (float) page.getWidth() / 4.0f, sixth = (float) page.getHeight() / 6.0f;
    for (const auto& cell : cells)
        cell.component->setBounds (juce::Rectangle<int>::leftTopRightBottom (
            roundEven (cell.left * quarter), roundEven (cell.top * sixth), roundEven (cell.right * quarter),
            roundEven (cell.bottom * sixth)));
}

void paintPanel (juce::Graphics& g, const juce::Component& page, int outlineColourId)
{
    const auto& look = page.getLookAndFeel();
    g.fillAll (AppColourIds::find (look, pageBackgroundColourId()));
    g.setColour (AppColourIds::find (look, outlineColourId));
    BoxDrawing::drawOutline (g, page.getLocalBounds());
}
} // namespace PanelStyle
