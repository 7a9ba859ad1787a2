// The framework's plain window application: a native-title-bar window of the standalone's size
// with an empty content component, set up as the framework's own application template does.
// Named .cc so the benchmark executable's *.cpp glob leaves it out. Like the standalone, it ends
// after its first frame when started with --quit-after-first-frame.

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdlib>

namespace
{
class EmptyWindowApplication : public juce::JUCEApplication
{
public:
    const juce::String getApplicationName() override { return "EmptyWindow"; }
    const juce::String getApplicationVersion() override { return "1.0"; }

    void initialise (const juce::String& commandLine) override
    {
        window = std::make_unique<Window> (getApplicationName(), commandLine.contains ("--quit-after-first-frame"));
    }
    void shutdown() override { window = nullptr; }

private:
    class Window : public juce::DocumentWindow, private juce::AsyncUpdater
    {
    public:
        Window (const juce::String& name, bool quitAfterFirstFrame)
            : juce::DocumentWindow (name, juce::Colours::darkgrey, juce::DocumentWindow::allButtons)
            , quitAfterFirstPaint (quitAfterFirstFrame)
        {
            setUsingNativeTitleBar (true);
            setContentOwned (new juce::Component(), false);
            setResizable (true, true);
            centreWithSize (1440, 810);
            setVisible (true);
        }

        void closeButtonPressed() override { juce::JUCEApplication::getInstance()->systemRequestedQuit(); }

    private:
        // As the standalone's main window tells its first paint: from the message loop, after it.
        void paintOverChildren (juce::Graphics&) override
        {
            if (quitAfterFirstPaint)
                triggerAsyncUpdate();
        }
        void handleAsyncUpdate() override { std::_Exit (0); }

        const bool quitAfterFirstPaint;
    };

    std::unique_ptr<Window> window;
};
} // namespace

START_JUCE_APPLICATION (EmptyWindowApplication)
