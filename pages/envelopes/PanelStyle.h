#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class ZelkaFamilyLookAndFeel;

/** What the Zelka and Dravik envelope and LFO pages draw alike: the title label, its small-layout
    dress, and the panel's fill and outline in the colours of the look-and-feel in force. */
namespace PanelStyle
{
/** The page fill, the Zelka 8 pages' outline and the other models' outline (and the small
    layout's title outline). */
int pageBackgroundColourId();
int pageOutlineColourId();
int panelOutlineColourId();

/** The shared look of a model (24 and 27 the Zelka look, 25 and 26 the Dravik look), whose label
    font the normal layouts give their titles. */
ZelkaFamilyLookAndFeel& familyLookOf (int modelId);

/** A title that takes no clicks (controls beside it may overlap it), is never edited, has no
    background or outline of its own and starts plain at height 8, left and vertically centred. */
void setUpTitle (juce::Label& title, const juce::String& text);

/** The small layout's title: outlined in the panel outline colour of `look`, the edge border left
    and right, a plain font a quarter of its height but never under the small layout's smallest. */
void dressSmallTitle (juce::Label& title, const juce::LookAndFeel& look);

/** The Zelka 8 normal layout's title: no outline, the edge border left and right, a plain font
    half its height. */
void dressNormalTitle (juce::Label& title);

/** 8 x the frames' published edge width, rounded: the title's left and right border. */
int titleBorder();

/** Rounds to the nearest integer, halves to even, as every page layout does. */
int roundEven (float value);

/** A control of a Zelka 8 envelope or LFO page in the normal layout: its edges in quarters of the
    page's width (left, right) and sixths of its height (top, bottom). */
struct QuarterSixthCell
{
    juce::Component* component;
    float left, right, top, bottom;
};

/** Places each cell's control on `page`, every edge rounded halves to even. */
void placeCells (const juce::Component& page, std::initializer_list<QuarterSixthCell> cells);

/** Fills the page and draws a 1-pixel outline in `outlineColourId`. A page painted so covers all
    of itself and says so (`setOpaque`), so that its controls repaint without the frame behind it. */
void paintPanel (juce::Graphics& g, const juce::Component& page, int outlineColourId);
} // namespace PanelStyle
