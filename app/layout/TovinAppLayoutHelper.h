#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "editor/lookandfeel/TovinGlobalLookAndFeel.h"
#include "editor/lookandfeel/TovinSynth2LookAndFeel.h"
#include "editor/lookandfeel/ZelkaFamilyLookAndFeel.h"

/** The process-wide layout singleton: the look-and-feels that every editor of one family shares,
    whether the primary display is small enough for the editors' small layout (a window's size never
    chooses it: every desk window, down to the smallest, shows the full layout), the desktop
    orientations allowed for that class of screen, and two metrics that the editor frames publish
    for their pages. Created on first use and deleted at shut-down; message thread only (or under
    the message manager's lock, as a plug-in wrapper builds an editor). */
class TovinAppLayoutHelper : public juce::DeletedAtShutdown
{
public:
    /** A component that rearranges itself when the layout class changes. */
    class Listener
    {
    public:
        virtual ~Listener();
        virtual void layoutModeChanged (bool smallLayout) = 0;
    };

    /** Created on first use, which reads the primary display once. */
    static TovinAppLayoutHelper* getInstance();
    static TovinAppLayoutHelper* getInstanceWithoutCreating() noexcept;

    ~TovinAppLayoutHelper() override;

    /** Re-reads the desktop's primary display. */
    void updateLayoutMode();
    /** The same from a given display list (the primary one is the first marked as main); listeners
        hear only a real change of the small-layout flag. A list without a main display changes
        nothing. */
    void updateLayoutMode (const juce::Array<juce::Displays::Display>& displays);

    /** Appends the listener (twice means called twice) and tells it the current flag at once. */
    void addListener (Listener* listener);
    /** Removes the listener's first occurrence. */
    void removeListener (Listener* listener);

    bool isSmallLayout() const noexcept { return smallLayout; }
    bool isLandscape() const noexcept { return landscape; }
    int getScreenWidth() const noexcept { return screenWidth; }
    int getScreenHeight() const noexcept { return screenHeight; }
    int getAllowedOrientations() const noexcept { return allowedOrientations; }
    float getEdgeWidth() const noexcept { return edgeWidth; }
    float getCornerRadius() const noexcept { return cornerRadius; }
    int getHeaderHeight() const noexcept { return headerHeight; }

    void setEdgeWidth (float newEdgeWidth) noexcept { edgeWidth = newEdgeWidth; }
    void setCornerRadius (float newCornerRadius) noexcept { cornerRadius = newCornerRadius; }

    /** A display of this many pixels or more in both directions gets the normal layout. */
    static constexpr int smallScreenLimit = 501;
    static constexpr int portraitOrientations = juce::Desktop::upright | juce::Desktop::upsideDown;
    static constexpr int landscapeOrientations = juce::Desktop::rotatedClockwise | juce::Desktop::rotatedAntiClockwise;

    // The shared look-and-feels, constructed in this order; callers take references and keep none
    // beyond the singleton's life.
    WendraLookAndFeel wendraLookAndFeel;
    TovinGlobalLookAndFeel globalLookAndFeel;
    TovinSynth2LookAndFeel tovinSynth2LookAndFeel;
    ZelkaLookAndFeel zelkaLookAndFeel;
    DravikLookAndFeel dravikLookAndFeel;

private:
    TovinAppLayoutHelper();

    int screenWidth = 0, screenHeight = 0;
    int allowedOrientations = juce::Desktop::allOrientations;
    bool landscape = false;
    bool smallLayout = false;
    float edgeWidth = 0.0f;
    float cornerRadius = 0.0f;
    const int headerHeight = 0;
    juce::Array<Listener*> listeners;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TovinAppLayoutHelper)
};

/** Whether the editors show their small layout (creates the helper on first use). */
inline bool isSmallLayout() { return TovinAppLayoutHelper::getInstance()->isSmallLayout(); }
