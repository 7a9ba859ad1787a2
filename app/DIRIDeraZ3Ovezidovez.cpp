#include "app/DIRIDeraZ3Ovezidovez.h"

#include "app/ApplicationIdentity.h"
#include "app/VaziruraV3AudioProcessorEditor.h"
#include "app/layout/TovinAppLayoutHelper.h"
#include "core/catalogue/QVT_Device_Catalogue.h"
#include "editor/lookandfeel/LookAndFeelResources.h"
#include "updates/appversion/TovinAppUpdater.h"

#include <cstdlib>

DIRIDeraZ3Ovezidovez::DIRIDeraZ3Ovezidovez() = default;

DIRIDeraZ3Ovezidovez::~DIRIDeraZ3Ovezidovez()
{
    // The update thread goes first; it waits for a check still in flight.
    appUpdater = nullptr;
    mainWindow = nullptr;
}

const juce::String DIRIDeraZ3Ovezidovez::getApplicationName() { return ApplicationIdentity::name; }
const juce::String DIRIDeraZ3Ovezidovez::getApplicationVersion() { return ApplicationIdentity::version; }

// The framework's check is one lock for the whole machine; the per-user lock in `initialise` replaces it.
bool DIRIDeraZ3Ovezidovez::moreThanOneInstanceAllowed() { return true; }

void DIRIDeraZ3Ovezidovez::initialise (const juce::String& commandLine)
{
    instanceLock = std::make_unique<PerUserInstanceLock> (getApplicationName());

    if (!instanceLock->isHeld())
    {
        quit(); // this user's copy is already running
        return;
    }

    // While the looks and the window are built; a look asking for a typeface still being parsed waits for it.
    LookAndFeelResources::loadForTheFirstFrameInBackground();
    juce::LookAndFeel::setDefaultLookAndFeel (&TovinAppLayoutHelper::getInstance()->globalLookAndFeel);
    QVT_Device_Catalogue::mergeSecondPartAtStart();
    mainWindow = std::make_unique<MainWindow> (getApplicationName());
    // The start-up measurement (bench/startup) counts the start alone: the process ends as soon as
    // the first frame is on the screen, without shutting down.
    if (commandLine.contains (quitAfterFirstFrameOption))
    {
        mainWindow->onFirstPaint = [] { std::_Exit (0); };
        return;
    }

    // The version check's network work would only compete with the first paint.
    mainWindow->onFirstPaint = [this] { appUpdater = std::make_unique<TovinAppUpdater>(); };
}

void DIRIDeraZ3Ovezidovez::shutdown()
{
    // The start's load may still decode the logo into the image cache, which goes with the
    // framework's other shut-down objects once this returns.
    LookAndFeelResources::finishLoadingInBackground();
    juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
    mainWindow = nullptr;
}

void DIRIDeraZ3Ovezidovez::anotherInstanceStarted (const juce::String&) {}

void DIRIDeraZ3Ovezidovez::systemRequestedQuit() { quit(); }

DIRIDeraZ3Ovezidovez::MainWindow::MainWindow (const juce::String& title,
                                              VaziruraV3AudioProcessor::Environment environment)
    : juce::DocumentWindow (
          title, juce::LookAndFeel::getDefaultLookAndFeel().findColour (juce::ResizableWindow::backgroundColourId),
          juce::DocumentWindow::allButtons, false)
{
    using Editor = VaziruraV3AudioProcessorEditor;

    // Off the desktop until it is complete: the title-bar and resizer settings each rebuild a
    // native window that already exists, and show the rebuilt one, so the user would see a second,
    // empty window flash up while the content is built.
    setUsingNativeTitleBar (true);
    setContentOwned (new MainComponent (std::move (environment)), true);
    setResizable (true, true);
    setResizeLimits (Editor::minimumWidth, Editor::minimumHeight, Editor::maximumWidth, Editor::maximumHeight);
    getConstrainer()->setFixedAspectRatio (Editor::aspectRatio);
    centreWithSize (Editor::defaultWidth, Editor::defaultHeight);
    addToDesktop();
    setVisible (true);
}

void DIRIDeraZ3Ovezidovez::MainWindow::paintOverChildren (juce::Graphics&)
{
    // Told from the message loop, once this paint is on the screen.
    if (!std::exchange (painted, true))
        triggerAsyncUpdate();
}

void DIRIDeraZ3Ovezidovez::MainWindow::handleAsyncUpdate()
{
    if (onFirstPaint != nullptr)
        onFirstPaint();
}

void DIRIDeraZ3Ovezidovez::MainWindow::closeButtonPressed()
{
    juce::JUCEApplication::getInstance()->systemRequestedQuit();
}
