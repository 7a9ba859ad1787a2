/*
 * Builds the main menu afresh for each opening and turns a picked entry into a small action.
 * Button state changes reach handleStateChange, which uses a timer to tell a short press from a
 * held one and calls showMenu; that takes the menu from createMenu and hands it to the
 * environment's display function. The entries act later, on their own: they write a property into
 * the shared manager tree, hand over a link, or call back into the button if it still exists. Menu
 * display, mail, links, ports and timers come in through Environment, so they can be swapped
 * without touching the logic.
 */
#include "app/menu/Velto_Main_Menu.h"

#include "app/ApplicationIdentity.h"
#include "app/audiosettings/QVT_Audio_Settings_Popup.h"
#include "app/popups/QVT_Info_Popup.h"
#include "core/catalogue/QVT_Device_Catalogue.h"
#include "core/trees/QVT_Tree_Ids.h"
#include "updates/server/QVT_Update_Server.h"

#include <BinaryData.h>

namespace
{
// Holds no year, because showAbout appends the current one after it.
constexpr const char* rightsNotice = "Copyright (c) Velto. All rights reserved.";

/** The report's name for each Windows version; anything else is "Unknown OS". */
juce::String operatingSystemName()
{
    using OS = juce::SystemStats::OperatingSystemType;
    static const std::pair<OS, const char*> names[] = {
        { OS::Win2000, "Windows 2000" }, { OS::WinXP, "Windows XP" },       { OS::WinVista, "Windows Vista" },
        { OS::Windows7, "Windows 7" },   { OS::Windows8_0, "Windows 8.0" }, { OS::Windows8_1, "Windows 8.1" },
        { OS::Windows10, "Windows 10" }, { OS::Windows11, "Windows 11" },
    };

    const auto current = juce::SystemStats::getOperatingSystemType();
    for (const auto& [type, name] : names)
        if (type == current)
            return name;

    return "Unknown OS";
}

// Adds a blank line, the heading and one "name : identifier" line per port. The heading is written
// even for an empty list, so the report shows that no ports were found.
void appendPorts (juce::String& body, const char* heading, const juce::Array<juce::MidiDeviceInfo>& ports)
{
    body << "\n" << heading << "\n";
    for (const auto& port : ports)
        body << port.name << " : " << port.identifier << "\n";
}
} // namespace

Velto_Main_Menu::Velto_Main_Menu (juce::ValueTree tree, QVT_Audio_Device_Manager& audioToUse)
    : Velto_Main_Menu (std::move (tree), audioToUse, Environment {})
{
}

// Members initialise in declaration order, so environment must stay declared before longPress,
// whose timer comes from environment.timers. longPress is declared last and thus destroyed first,
// before the members its callback uses. The timers and ports pointers are used without a null
// check and must be valid; the function members may be empty.
Velto_Main_Menu::Velto_Main_Menu (juce::ValueTree tree, QVT_Audio_Device_Manager& audioToUse,
                                  Environment environmentToUse)
    : juce::Button ("MainMenu")
    , environment (std::move (environmentToUse))
    , menuIcon (juce::ImageCache::getFromMemory (BinaryData::veltoBADGEBOXWHITErev250_png,
                                                 BinaryData::veltoBADGEBOXWHITErev250_pngSize))
    , managerTree (std::move (tree))
    , audio (audioToUse)
    , longPress (environment.timers->createTimer ([this] { showMenu (true); }))
{
    // A click alone opens nothing, since it cannot tell a short press from one that has already
    // opened the extended menu.
    onClick = [] {};
    onStateChange = [this] { handleStateChange(); };
}

Velto_Main_Menu::~Velto_Main_Menu() = default;

juce::String Velto_Main_Menu::makerWebSite()
{
    return juce::String ("https://") + QVT_Update_Server::makerWebHost + "/";
}

void Velto_Main_Menu::handleStateChange()
{
    // A click opens the menu on release; a press held for a second opens the extended menu while
    // the button is still down, and its release then opens nothing. A press that did not come from
    // hovering (the keyboard) opens the menu at once.
    const auto state = getState();

    if (state == buttonDown)
    {
        if (lastButtonState == buttonOver)
            longPress->start (longPressMs);
        else if (lastButtonState == buttonNormal)
            showMenu (false);
        else
            longPress->stop();
    }
    else if (state == buttonOver && lastButtonState == buttonDown)
    {
        // A timer still running means the press was shorter than longPressMs. Released after 300
        // ms, the button opens the plain menu; released after 1200 ms, it opens nothing, because
        // showMenu (true) has already run and stopped the timer.
        if (longPress->isRunning())
            showMenu (false);
    }
    else
    {
        // Dragging off the held button ends up here, so the timer cannot fire for an abandoned
        // press.
        longPress->stop();
    }

    // Updated last, because the branches above compare the new state with the previous one.
    lastButtonState = state;
}

void Velto_Main_Menu::showMenu (bool extended)
{
    // Stopped before the menu is built, since the extended menu may block on the server probe. The
    // stopped timer also tells the later release that a menu has been opened.
    longPress->stop();
    const auto menu = createMenu (extended);

    if (environment.showPopupMenu != nullptr)
        environment.showPopupMenu (menu, *this);
}

juce::PopupMenu Velto_Main_Menu::createMenu (bool extended)
{
    juce::PopupMenu menu;
    // The menu is shown asynchronously and may outlive the button. Entries that need the button
    // therefore hold a SafePointer, which turns null when the button is deleted, and then do
    // nothing.
    const juce::Component::SafePointer<Velto_Main_Menu> self (this);
    const auto whileAlive = [self] (void (Velto_Main_Menu::*action)())
    {
        return [self, action]
        {
            if (auto* button = self.getComponent())
                (button->*action)();
        };
    };

    menu.addItem ("About", whileAlive (&Velto_Main_Menu::showAbout));

    if (extended)
    {
        // Asked only for the extended menu, so a normal click never waits for the server.
        if (QVT_Update_Server::checkUpdateServerReachable())
        {
            juce::PopupMenu reflash;
            // An entry only writes its model id into the manager tree; the work is left to whoever
            // watches that property. The captured ValueTree is a handle on the same shared data,
            // so the entry needs no button, and the lambda is mutable because setProperty is not
            // const.
            for (const auto& [key, entry] : QVT_Device_Catalogue::shared().getRows())
                reflash.addItem (key, [tree = managerTree, modelId = entry.modelId]() mutable
                                 { tree.setProperty (QVT_Tree_Ids::forcedDevicesToAdd, modelId, nullptr); });

            juce::PopupMenu tools;
            tools.addSubMenu ("Reflash", reflash);
            menu.addSubMenu ("Tools", tools);
        }
        else
        {
            // Created while the menu is still being put together; the menu then opens without
            // Tools but with the remaining entries.
            new QVT_Info_Popup (this, 0, "Tools Menu",
                                "Reflash options are disabled as the Update Server is currently unreachable.",
                                { "OK" });
        }
    }

    juce::PopupMenu manuals;
    populateManualsSubmenu (manuals);
    menu.addSubMenu ("Manuals", manuals);

    // ValueTree listeners hear a write only when the value changes, so a second Refresh is noticed
    // only after the property has been set to something other than "True". The same holds for the
    // panic flag.
    menu.addItem ("Refresh",
                  [tree = managerTree]() mutable { tree.setProperty (QVT_Tree_Ids::refresh, "True", nullptr); });
    menu.addItem ("Midi Panic", whileAlive (&Velto_Main_Menu::midiPanic));

    if (environment.standalone)
    {
        menu.addItem ("Audio/Midi Setup",
                      [self]
                      {
                          if (auto* button = self.getComponent())
                              new QVT_Audio_Settings_Popup (button, 0, "Audio/Midi Setup", {}, button->audio,
                                                            button->managerTree);
                      });
        menu.addItem ("Report a problem", whileAlive (&Velto_Main_Menu::reportProblem));
    }

    return menu;
}

// Nests the links by model, variant and language. A model with no suffix letters gets no entry,
// and JUCE greys out a submenu that ends up empty, as when a variant has no manual in any
// language.
void Velto_Main_Menu::populateManualsSubmenu (juce::PopupMenu& manuals)
{
    const auto site = makerWebSite();
    const auto& languages = QVT_Tables::languageList();

    for (const auto& [key, entry] : QVT_Device_Catalogue::shared().getRows())
    {
        const auto variants = entry.suffixLetters;
        juce::PopupMenu modelMenu;

        for (const auto letter : variants)
        {
            // An underscore marks the variant without a suffix. Other letters go into the link in
            // lower case but into the menu label unchanged.
            const auto plain = letter == '_';
            const auto variant = plain ? juce::String() : juce::String::charToString (letter).toLowerCase();

            juce::PopupMenu languageMenu;
            for (size_t n = 0; n < languages.size(); ++n)
            {
                const auto& language = languages[n];
                if (!entry.hasManualIn (language))
                    continue;

                // With manualName "abc", letter 'X' and language code "de", the link is the site
                // plus "abcx-manual-de". The plain variant in English gives "abc-manual", as
                // English carries no code.
                const auto link = site + entry.manualName + variant + "-manual" +
                                  (language.code == "en" ? juce::String() : "-" + language.code);

                juce::PopupMenu::Item item (language.name);
                // JUCE reserves ID 0 for "nothing chosen", hence the + 1. The ID follows the
                // position in the language list, so the third language gets 3 even when the second
                // was skipped. IDs repeat between submenus, which does not matter because the
                // item's own action does the work.
                item.itemID = (int) n + 1;
                item.action = [open = environment.openLink, link]
                {
                    if (open != nullptr)
                        open (link);
                };
                languageMenu.addItem (std::move (item));
            }

            // One variant goes straight under "Manuals"; several get a submenu of their own, where
            // the plain variant's label ends in a space.
            if (variants.length() < 2)
                manuals.addSubMenu (key + (plain ? juce::String() : juce::String::charToString (letter)), languageMenu);
            else
                modelMenu.addSubMenu (key + juce::String::charToString (plain ? ' ' : letter), languageMenu);
        }

        if (variants.length() >= 2)
            manuals.addSubMenu (key, modelMenu);
    }
}

void Velto_Main_Menu::showAbout()
{
    const auto aboutText = juce::String (ApplicationIdentity::name) + " V" + ApplicationIdentity::version + "\n\n" +
                           rightsNotice + " " + juce::String (juce::Time::getCurrentTime().getYear());

    new QVT_Info_Popup (this, 0, "About", aboutText, { "OK" });
}

// Sends no MIDI itself: it raises the panic flag in each device's discovery child for the code
// that watches it. Without a device list the loop has nothing to visit.
void Velto_Main_Menu::midiPanic()
{
    for (auto device : managerTree.getChildWithName (QVT_Tree_Ids::device))
        device.getChildWithName (QVT_Tree_Ids::discovery).setProperty (QVT_Tree_Ids::panic, "True", nullptr);
}

juce::String Velto_Main_Menu::createProblemReport() const
{
    juce::String body;
    body << "Please describe your problem below:\n\n\n" << juce::String::repeatedString ("_", 29) << "\n";
    body << "Operating system: " << operatingSystemName() << "\n";
    body << ApplicationIdentity::name << " v" << ApplicationIdentity::version << "\n";

    appendPorts (body, "Midi input devices connected at time of report:", environment.ports->getInputs());
    appendPorts (body, "Midi output devices connected at time of report:", environment.ports->getOutputs());

    body << "\nRegistered devices at time of report:\n";
    for (const auto& device : managerTree.getChildWithName (QVT_Tree_Ids::device))
    {
        const auto discovery = device.getChildWithName (QVT_Tree_Ids::discovery);
        const auto input = discovery[QVT_Tree_Ids::inputUUID].toString();
        const auto output = discovery[QVT_Tree_Ids::outputUUID].toString();

        body << device[QVT_Tree_Ids::name].toString() << device[QVT_Tree_Ids::suffix].toString();
        // Only "-" for both ports counts as disconnected. With input "A" and output "-" the line
        // still carries the version, as in "Name v1.0 : A : -".
        if (input != "-" || output != "-")
            body << " v" << discovery[QVT_Tree_Ids::version].toString() << " : " << input << " : " << output << "\n";
        else
            body << " - disconnected\n";
    }

    return body;
}

// Stops as soon as the mail service accepts the report; an empty sendMail function counts as a
// refusal and leads to the mailto link.
void Velto_Main_Menu::reportProblem()
{
    const auto body = createProblemReport();

    if (environment.sendMail != nullptr && environment.sendMail (supportAddress, reportSubject, body))
        return;

    // No mail service took it: the system's handler for mailto links gets a chance.
    const auto link = juce::String ("mailto:") + supportAddress +
                      "?subject=" + juce::URL::addEscapeChars (reportSubject, true) +
                      "&body=" + juce::URL::addEscapeChars (body, true);

    // Subject and body are escaped in the link, so an ampersand in a port name travels as %26 and
    // cannot end the body early. A refusal is only logged, and without an openLink function
    // nothing is logged either.
    if (environment.openLink != nullptr && !environment.openLink (link))
        juce::Logger::writeToLog ("[Velto_Main_Menu] No mail program took the problem report.");
}

void Velto_Main_Menu::paintButton (juce::Graphics& g, bool highlighted, bool down)
{
    getLookAndFeel().drawButtonBackground (g, *this, findColour (juce::TextButton::buttonColourId, false), highlighted,
                                           down);

    if (!menuIcon.isValid())
        return;

    // The icon fills half the button, centred, drawn in its own white.
    const auto iconWidth = (float) menuIcon.getWidth();
    const auto iconHeight = (float) menuIcon.getHeight();
    // The tighter direction decides, which keeps the icon's proportions. A 200 x 200 icon on a 100
    // x 50 button gives 0.5 * min (0.25, 0.5) = 0.125, so it is drawn 25 x 25.
    const auto factor = 0.5f * juce::jmin ((float) getHeight() / iconHeight, (float) getWidth() / iconWidth);
    const auto drawnWidth = iconWidth * factor;
    const auto drawnHeight = iconHeight * factor;

    // JUCE draws an image with the current colour's opacity, so an opaque colour is set in case
    // the background drawing left a translucent one.
    g.setColour (juce::Colours::white);
    g.drawImage (menuIcon, (int) ((float) getWidth() / 2.0f - drawnWidth / 2.0f),
                 (int) ((float) getHeight() / 2.0f - drawnHeight / 2.0f), (int) drawnWidth, (int) drawnHeight, 0, 0,
                 menuIcon.getWidth(), menuIcon.getHeight(), false);
}
