#pragma once

#include "app/menu/QVT_Popup_Menu_Display.h"
#include "core/audio/QVT_Audio_Device_Manager.h"
#include "core/midi/QVT_Midi_Port_Layer.h"
#include "core/time/QVT_Timer_Source.h"

#include <juce_data_structures/juce_data_structures.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

/** The square button at the left end of the editor's header. A click opens the main menu: about
    box, manuals, refresh of the device list, MIDI panic and, in the standalone application, the
    audio and MIDI settings and a problem report by e-mail. Held for a second it opens the extended
    menu, which adds Tools > Reflash (a port-less device of a chosen model, to reflash it) while the
    update server answers. Every entry writes the manager tree or a device tree, opens a popup or
    hands a link to the system. */
class Velto_Main_Menu : public juce::Button
{
public:
    /** Where the menu meets the system; the defaults are the real ones, tests observe them. */
    struct Environment
    {
        /** The standalone application shows the audio settings and the problem report. */
        bool standalone = juce::JUCEApplicationBase::isStandaloneApp();
        /** Hands a link (manual page, mailto) to the system's default handler. */
        std::function<bool (const juce::String& link)> openLink = [] (const juce::String& link)
        { return juce::URL (link).launchInDefaultBrowser(); };
        /** Hands an e-mail to the system's mail service; false when it refuses. */
        std::function<bool (const juce::String& to, const juce::String& subject, const juce::String& body)> sendMail =
            [] (const juce::String& to, const juce::String& subject, const juce::String& body)
        { return juce::Process::openEmailWithAttachments (to, subject, body, {}); };
        QVT_Show_Popup_Menu showPopupMenu = QVT_Popup_Menu_Display::showAt;
        /** The MIDI ports the problem report lists. */
        QVT_Midi_Port_Layer* ports = &QVT_Midi_Port_Layer::system();
        /** The long-press timer's source. */
        QVT_Timer_Source* timers = &QVT_Timer_Source::system();
    };

    Velto_Main_Menu (juce::ValueTree managerTree, QVT_Audio_Device_Manager& audio);
    Velto_Main_Menu (juce::ValueTree managerTree, QVT_Audio_Device_Manager& audio, Environment environment);
    ~Velto_Main_Menu() override;

    /** Set by the owner to show a component in its content area; no entry uses it. */
    std::function<void (juce::Component*)> showComponent;

    /** The menu as it would open now; the extended one probes the update server first (blocking). */
    juce::PopupMenu createMenu (bool extended);

    /** The e-mail body of the problem report, from the system's ports and the registered devices. */
    juce::String createProblemReport() const;

    void paintButton (juce::Graphics& g, bool highlighted, bool down) override;

    static constexpr int longPressMs = 1000;
    static constexpr const char* supportAddress = "support@velto.example";
    static constexpr const char* reportSubject = "Technical Support";
    /** The maker's web site, ending in a slash; the manuals live under it. */
    static juce::String makerWebSite();

private:
    void handleStateChange();
    void showMenu (bool extended);
    void populateManualsSubmenu (juce::PopupMenu& manuals);
    void showAbout();
    void midiPanic();
    void reportProblem();

    Environment environment;
    juce::Button::ButtonState lastButtonState = buttonNormal;
    juce::Image menuIcon;
    juce::ValueTree managerTree;
    QVT_Audio_Device_Manager& audio;
    std::unique_ptr<QVT_Timer_Source::Timer> longPress;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Velto_Main_Menu)
};
