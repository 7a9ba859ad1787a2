#pragma once

#include "editor/controls/TovinImageButton.h"
#include "editor/framework/DeferredControlChanges.h"
#include "rhythm/TovinRhythmChannelSection.h"

#include <functional>
#include <memory>
#include <vector>

/** The rhythm machine's kit mixer: it chooses the track whose sound is edited (or all eight) by
    CC 95, holds the eight sound pages and shows the chosen one, restores a track's default sound
    (INIT), and shows the polyphony the instrument reports. It hands the instrument's kit values to
    the page of their track.

    A track's page is built when it is first shown on screen (or asked for): the eight cost most of
    the kit page, and one shows at a time. The build waits for the message loop's next turn, so a
    kit dump, which chooses each track in turn, builds only the track chosen last. Until then the
    track's control changes wait for it in order (of a value the page only shows, the latest), and
    it takes the mixer's ALL and TRIGGER states when built. What waits has a budget: past it the
    page is built at once. */
class TovinRhythmMixerSection : public juce::Component,
                                public UiSection,
                                private juce::Button::Listener,
                                private juce::AsyncUpdater
{
public:
    static constexpr int trackCount = 8;
    static constexpr int allButton = trackCount; // the ninth track button

    using PageMaker = std::function<std::unique_ptr<TovinRhythmChannelSection> (TovinRhythmMixerSection&,
                                                                                TovinRhythmSection&, int track)>;

    /** Builds each page with `makePage` (by default the sound pages) when it is first shown. */
    explicit TovinRhythmMixerSection (TovinRhythmSection& frame, PageMaker makePage = {});
    ~TovinRhythmMixerSection() override;

    /** The track's page, built now if it was not; it is visible when its track is the one shown. */
    TovinRhythmChannelSection& getChannelPage (int track);
    bool isChannelPageBuilt (int track) const { return pages[(size_t) track] != nullptr; }

    /** A control change for the track's page to show: at once, or when the page is built. */
    void tellTrack (int track, const juce::MidiMessage& controlChange);

    /** The TRIGGER toggle, shared by the pages. */
    void setTriggerOn (bool on);

    void setUiVal (const juce::MidiMessage& message, int source) override;

    /** INIT: the default sound, all but the sample, to the chosen track or with ALL to every track. */
    void sendInitSound();

    /** Shows that track's sound page and hides the other seven; builds it while on screen. */
    void showChannelPage (int track);

    /** The track of a per-track kit controller, 8 for the shared CC 70-83, -1 for any other. */
    static int ccToTrack (int controller);

    /** The ALL toggle: the flag on every page. */
    void setAllInstruments (bool on);

    /** The chosen track as received (8 and above: all tracks). */
    int getSelectedTrack() const { return selectedTrack; }
    int getPolyphony() const { return polyphony; }

    juce::TextButton& getTrackButton (int index) { return *trackButtons[(size_t) index]; }
    juce::Button& getUpButton() { return upButton; }
    juce::Button& getDownButton() { return downButton; }
    juce::TextButton& getTrackNumberButton() { return trackNumberButton; }
    juce::TextButton& getInitButton() { return initButton; }
    juce::TextButton& getCopyButton() { return copyButton; }
    juce::TextButton& getPasteButton() { return pasteButton; }
    const juce::Label& getPolyphonyLabel() const { return polyphonyLabel; }

    void paint (juce::Graphics&) override {}
    void resized() override;

private:
    void buttonClicked (juce::Button*) override;
    void chooseTrack (int track);
    void stepTrack (int step);
    void showPolyphony();
    void placePage (TovinRhythmChannelSection& page) const;
    /** Whether the mixer and every component above it are visible. */
    bool isShownInItsFrame() const;
    /** Builds the shown track's page on the next turn while the mixer is shown. */
    void buildShownPageIfShown();
    void handleAsyncUpdate() override;

    /** Tells the mixer when it or a component above it is shown or hidden, or moves elsewhere. It
        follows visibility, not a window, so that a frame drawn into a picture shows its page. */
    class ShownWatch : private juce::ComponentListener
    {
    public:
        explicit ShownWatch (TovinRhythmMixerSection& m)
            : mixer (m)
        {
            watchChain();
        }
        ~ShownWatch() override { unwatch(); }

    private:
        void watchChain()
        {
            unwatch();
            for (juce::Component* component = &mixer; component != nullptr; component = component->getParentComponent())
            {
                component->addComponentListener (this);
                watched.emplace_back (component);
            }
        }
        void unwatch()
        {
            for (auto& component : watched)
                if (component != nullptr)
                    component->removeComponentListener (this);
            watched.clear();
        }
        void componentVisibilityChanged (juce::Component&) override { mixer.buildShownPageIfShown(); }
        void componentParentHierarchyChanged (juce::Component&) override
        {
            watchChain();
            mixer.buildShownPageIfShown();
        }

        TovinRhythmMixerSection& mixer;
        std::vector<juce::Component::SafePointer<juce::Component>> watched;
    };

    TovinRhythmSection& frame;
    int selectedTrack = 0;
    int shownTrack = 0;
    int polyphony = 8;
    bool allTracks = false, triggerOn = false;
    PageMaker makePage;

    juce::Label trackCaption;
    std::array<std::unique_ptr<TovinRhythmChannelSection>, trackCount> pages;
    /** What waits for a page may hold: every kit value of the track several times over. */
    static constexpr size_t heardBeforeBuiltBudget = 1024;
    std::vector<DeferredControlChanges> heardBeforeBuilt {
        trackCount, DeferredControlChanges { TovinRhythmChannelSection::plainValueControllers() }
    };
    std::array<std::unique_ptr<juce::TextButton>, trackCount + 1> trackButtons;
    TovinImageButton downButton, upButton;
    juce::TextButton trackNumberButton { "1" };
    juce::TextButton copyButton { "COPY" }, pasteButton { "PASTE" }, initButton { "INIT" };
    juce::Label polyphonyLabel;
    ShownWatch shownWatch { *this }; // last: it goes first

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TovinRhythmMixerSection)
};
