#pragma once

#include "app/MainComponent.h"
#include "app/PerUserInstanceLock.h"

#include <juce_gui_basics/juce_gui_basics.h>

class TovinAppUpdater;

/** The standalone application: one window holding the processor and its editor. One copy runs per
    user: a second start by the same user quits at once, without a window. */
class DIRIDeraZ3Ovezidovez : public juce::JUCEApplication
{
public:
    DIRIDeraZ3Ovezidovez();
    ~DIRIDeraZ3Ovezidovez() override;

    const juce::String getApplicationName() override;
    const juce::String getApplicationVersion() override;
    bool moreThanOneInstanceAllowed() override;

    /** Ends the process at once after the first frame of the main window: the start-up measurement's runs. */
    static constexpr const char* quitAfterFirstFrameOption = "--quit-after-first-frame";

    void initialise (const juce::String& commandLine) override;
    void shutdown() override;
    void anotherInstanceStarted (const juce::String& commandLine) override;
    void systemRequestedQuit() override;

    class MainWindow : public juce::DocumentWindow, private juce::AsyncUpdater
    {
    public:
        /** Holds a `MainComponent` on the environment (the system's ports unless a test says). */
        explicit MainWindow (const juce::String& title, VaziruraV3AudioProcessor::Environment environment =
                                                            VaziruraV3AudioProcessor::Environment {});
        MainComponent& getMainComponent() { return *dynamic_cast<MainComponent*> (getContentComponent()); }
        void closeButtonPressed() override;

        /** Called once on the message thread, after the first paint of the window has finished:
            the start's work that the window does not show waits for it. */
        std::function<void()> onFirstPaint;

    private:
        void paintOverChildren (juce::Graphics& g) override;
        void handleAsyncUpdate() override;

        bool painted = false;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MainWindow)
    };

private:
    std::unique_ptr<PerUserInstanceLock> instanceLock;
    std::unique_ptr<TovinAppUpdater> appUpdater;
    std::unique_ptr<MainWindow> mainWindow;
};
