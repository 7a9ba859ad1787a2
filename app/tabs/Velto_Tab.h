#pragma once

#include "app/popups/QVT_Popup.h"
#include "app/tabs/PageFit.h"
#include "editor/controls/PageView.h"
#include "updates/view/Velto_Updater_View.h"

#include <juce_gui_basics/juce_gui_basics.h>

class Velto_Tab_Button;

/** What the content area shows for one instrument: its editor once the instrument is connected,
    running and identified as running its application firmware; the firmware update panel while an
    update runs; otherwise a spinning indicator with "Setting up your " and the instrument's name.

    The per-model tabs derive from it, create their editor, hand it to `showInPageView` and return
    it from `getContent`. The editor fills the tab; in the full layout it is never laid out smaller
    than its model's `readableFloorOf`: in a smaller tab it is drawn scaled down to fit, and only
    where that would take its smallest text under `smallestScaledText` does it scroll (`pageFitOf`),
    so a small window shows the whole full layout with every text readable instead of relaying it
    out. A small screen's layout fills the tab as it is.
    The tab bar owns every tab; the tab manager parents a tab only while it is shown. The tab owns
    its button, which the tab bar parents in the header strip. */
class Velto_Tab : public juce::Component,
                  public juce::ValueTree::Listener,
                  public QVT_Popup::Listener,
                  private juce::ComponentListener
{
public:
    /** When a per-model tab builds its editor: at once (a tab on its own), or when the tab is first
        shown (the tab strip's tabs, of which one is shown at a time). */
    enum class EditorBuild
    {
        atOnce,
        whenFirstShown
    };

    explicit Velto_Tab (juce::ValueTree deviceTree);
    ~Velto_Tab() override;

    /** The per-model editor, in this tab's page view; null while a model has none or its tab has
        not built it yet. */
    virtual juce::Component* getContent() = 0;

    /** The smallest page area the model's editor is laid out in: its full layout, drawn in
        proportion to it, keeps every text at the readable minimum there and leaves nothing out.
        Each is the page area of a 16:9 window under the header; a model without a row gets the
        largest. */
    static juce::Rectangle<int> readableFloorOf (int modelId);

    /** How the model's editor fills `pageArea`: laid out at least at its floor, drawn scaled down
        to fit while its smallest text stays `smallestScaledText` high, scrolled below that. A small
        screen's layout fills the page area as it is. */
    static PageFit pageFitOf (int modelId, juce::Rectangle<int> pageArea);

    /** What shows the editor, and scrolls it where even scaled down it does not fit. */
    PageView& getPageView() noexcept { return pageView; }

    /** Shows the editor, the update panel or the set-up indicator, as the instrument's discovery
        state calls for. */
    virtual void updateVisibility();

    /** Called by the tab strip, which shows one tab at a time: from now on the editor may leave
        streamed values waiting while it is hidden and take the latest when shown. A tab on its
        own keeps its editor current with every message. */
    virtual void holdEditorWhileHidden() {}

    Velto_Tab_Button& getTabButton() noexcept { return *tabButton; }
    juce::ValueTree getDeviceTree() const { return deviceTree; }
    juce::ValueTree getManagerTree() const { return managerTree; }

    Velto_Updater_View& getUpdaterView() noexcept { return updaterView; }

    /** The set-up text, e.g. "Setting up your DRAVIK8...". */
    juce::String getStatusText() const { return statusLabel.getText(); }

    /** What the tab shows now. */
    enum class Display
    {
        editor,
        updater,
        settingUp
    };
    Display getDisplay() const noexcept { return display; }

    void resized() override;
    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;

protected:
    /** Shows `editor` (which the per-model tab owns) in the page view, hidden until
        `updateVisibility` shows it; the page view shows while the editor does. */
    void showInPageView (juce::Component& editor);

private:
    void componentVisibilityChanged (juce::Component& component) override;
    static Display displayFor (const juce::ValueTree& states);

    std::unique_ptr<Velto_Tab_Button> tabButton;
    juce::ValueTree deviceTree;
    juce::ValueTree discovery;
    juce::ValueTree managerTree;
    Velto_Updater_View updaterView;
    PageView pageView;
    double progress = -1.0; // spins without a percentage
    juce::ProgressBar progressBar { progress };
    juce::Label statusLabel;
    Display display = Display::settingUp;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Velto_Tab)
};
