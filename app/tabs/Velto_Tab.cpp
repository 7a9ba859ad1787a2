#include "app/tabs/Velto_Tab.h"

#include "app/layout/TovinAppLayoutHelper.h"
#include "app/tabbar/Velto_Tab_Button.h"
#include "core/shared/QVT_Text_Helpers.h"
#include "core/trees/QVT_Tree_Ids.h"
#include "editor/layout/ProportionalGrid.h"
#include "editor/layout/SmallestText.h"
#include "frames/EditorFrame.h"

namespace
{
struct ReadableFloor
{
    int modelId, width, height;
};

// Measured on every page: there each family's smallest text that scales with the page (a dial's
// value, a box's caption) is 1 to 5 % above the readable minimum. The 5S models' filter graphs keep
// their points, and their pads' captions their contrast, only from the larger floor.
const ReadableFloor readableFloors[] = {
    { 24, 1120, 580 },  // Zelka 8
    { 25, 1120, 580 },  // Dravik 8
    { 26, 1227, 640 },  // Dravik 5S
    { 27, 1227, 640 },  // Zelka 5S
    { 100, 1227, 640 }, // Tovin synthesizer
    { 102, 1253, 655 }, // Tovin rhythm machine
    { 104, 1080, 558 }, // Tovin synthesizer 2.0
    { 120, 1120, 580 }, // Wendra
};
} // namespace

juce::Rectangle<int> Velto_Tab::readableFloorOf (int modelId)
{
    juce::Rectangle<int> largest;
    for (const auto& floor : readableFloors)
    {
        const juce::Rectangle<int> area (floor.width, floor.height);
        if (floor.modelId == modelId)
            return area;
        largest = largest.getUnion (area);
    }
    return largest;
}

PageFit Velto_Tab::pageFitOf (int modelId, juce::Rectangle<int> pageArea)
{
    // A small screen's layout is made for its size: only the full layout keeps a floor.
    if (TovinAppLayoutHelper::getInstance()->isSmallLayout())
        return PageFit::of (pageArea, {}, 1.0f, PageView::barThickness);
    // At its floor every text of the page is at least the smallest text height.
    return PageFit::of (pageArea, readableFloorOf (modelId), smallestScaledText / smallestTextHeight,
                        PageView::barThickness);
}

Velto_Tab::Velto_Tab (juce::ValueTree tree)
    : tabButton (std::make_unique<Velto_Tab_Button> (tree.getParent(), tree))
    , deviceTree (tree)
    , updaterView (tree)
{
    managerTree = QVT_Shared::findAncestorWithType (deviceTree, QVT_Tree_Ids::veltoDeviceManager);
    discovery = deviceTree.getChildWithName (QVT_Tree_Ids::discovery);
    discovery.addListener (this);

    addChildComponent (updaterView);
    statusLabel.setJustificationType (juce::Justification::centredBottom);
    statusLabel.setText ("Setting up your " + deviceTree[QVT_Tree_Ids::name].toString() + "...",
                         juce::dontSendNotification);
    addAndMakeVisible (progressBar);
    addAndMakeVisible (statusLabel);
    // In front of the set-up text, as the editor always was: an editor shown by hand takes the clicks.
    addChildComponent (pageView);
}

Velto_Tab::~Velto_Tab() { discovery.removeListener (this); }

Velto_Tab::Display Velto_Tab::displayFor (const juce::ValueTree& states)
{
    const auto state = states[QVT_Tree_Ids::state].toString();
    const auto ready = states[QVT_Tree_Ids::connected].toString() == "True" && state == "Running" &&
                       states[QVT_Tree_Ids::firmwareType].toString() == "Application";

    if (ready)
        return Display::editor;
    return state == "Updating" ? Display::updater : Display::settingUp;
}

void Velto_Tab::updateVisibility()
{
    display = displayFor (discovery);

    if (auto* content = getContent())
        content->setVisible (display == Display::editor);
    updaterView.setVisible (display == Display::updater);
    progressBar.setVisible (display == Display::settingUp);
    statusLabel.setVisible (display == Display::settingUp);

    resized();
}

void Velto_Tab::resized()
{
    ProportionalGrid grid (11, 11, 0.0f, 2.0f);
    grid.addComponent (progressBar, 5, 5, 1, 1, true);
    grid.addComponent (statusLabel, 3, 0, 5, 4);
    auto area = getLocalBounds();
    grid.performLayout (area);

    pageView.setBounds (getLocalBounds());
    if (auto* content = getContent())
    {
        const auto fit = pageFitOf (discovery[QVT_Tree_Ids::modelId], getLocalBounds());
        content->setTransform (fit.transform());
        content->setBounds (fit.layout);
        // Bars only the ways the page scrolls: a page scaled to fit may round a pixel over the view.
        pageView.setScrolling (fit.scrollsAcross, fit.scrollsDown);
        const auto* frame = dynamic_cast<EditorFrame*> (content);
        pageView.keepHeaderStrip (frame != nullptr ? frame->getHeaderStripHeight() : 0,
                                  frame != nullptr ? frame->getKeptColumn() : juce::Rectangle<int>());
    }
    updaterView.setBounds (getLocalBounds());
}

void Velto_Tab::showInPageView (juce::Component& editor)
{
    pageView.setViewedComponent (&editor, false);
    editor.addComponentListener (this);
    editor.setVisible (false);
}

void Velto_Tab::componentVisibilityChanged (juce::Component& component)
{
    if (&component == getContent())
        pageView.setVisible (component.isVisible());
}

void Velto_Tab::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    if (tree != discovery)
        return;

    if (property == QVT_Tree_Ids::state || property == QVT_Tree_Ids::firmwareType ||
        property == QVT_Tree_Ids::expectingFirmwareType || property == QVT_Tree_Ids::resync)
        updateVisibility();
}
