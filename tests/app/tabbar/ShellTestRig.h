#pragma once

// What the header-strip tests share: a device manager with the program's legacy factory on virtual
// MIDI ports, a driven clock and a settings folder of its own, instruments to plug in, and a
// recorder for popup menus that a test reads and clicks through.

#include "app/menu/QVT_Popup_Menu_Display.h"
#include "instruments/legacy/Legacy_Velto_Device_Factory.h"
#include "support/InstrumentBench.h"
#include "support/IsolatedRun.h"
#include "support/gui/Pictures.h"
#include "updates/server/QVT_Update_Server.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

namespace shell_test
{
struct ManagerOptions
{
    bool standalone = false;
    bool detect = true;
    std::function<std::unique_ptr<juce::AudioIODeviceType>()> audioDeviceType;
};

struct HeaderStripRig : InstrumentBench
{
    HeaderStripRig()
        : InstrumentBench ("vaz_shell_test_")
    {
        // Connected instruments ask for their newest firmware; no test waits on the network for it.
        QVT_Update_Server::setProbeForTesting ([] (const juce::String&) { return false; });
    }

    ~HeaderStripRig() { IsolatedRun::refuseUpdateServers(); }

    std::unique_ptr<QVT_Velto_Device_Manager> makeManager (ManagerOptions options = {})
    {
        QVT_Velto_Device_Manager::Options managerOptions;
        managerOptions.standalone = options.standalone;
        managerOptions.noDetection = !options.detect;
        auto manager = std::make_unique<QVT_Velto_Device_Manager> (
            managerOptions, QVT_Velto_Device_Manager::Environment { rig.context(), folder, options.audioDeviceType });
        manager->setFactory (std::make_unique<Legacy_Velto_Device_Factory> (rig.context()));
        return manager;
    }
};

/** Keeps the last menu a button would have shown, and finds and runs its entries by path. */
struct MenuRecorder
{
    QVT_Show_Popup_Menu hook()
    {
        return [this] (juce::PopupMenu menu, juce::Component&)
        {
            last = std::move (menu);
            ++shown;
        };
    }

    /** The entry reached by texts, each a submenu's text but the last; null when there is none. */
    const juce::PopupMenu::Item* find (const juce::StringArray& path) const { return find (last, path, 0); }

    /** The texts of a menu's entries (separators as "-"), at the end of a path of submenus. */
    juce::StringArray texts (const juce::StringArray& submenuPath = {}) const
    {
        const auto* menu = &last;
        for (const auto& step : submenuPath)
        {
            const auto* item = find (*menu, { step }, 0);
            if (item == nullptr || item->subMenu == nullptr)
                return { "<no submenu " + step + ">" };
            menu = item->subMenu.get();
        }

        juce::StringArray result;
        for (juce::PopupMenu::MenuItemIterator it (*menu); it.next();)
            result.add (it.getItem().isSeparator ? juce::String ("-") : it.getItem().text);
        return result;
    }

    /** Runs the action of the entry at the path, as choosing it would. */
    bool choose (const juce::StringArray& path) const
    {
        const auto* item = find (path);
        if (item == nullptr || item->action == nullptr)
            return false;
        item->action();
        return true;
    }

    juce::PopupMenu last;
    int shown = 0;

private:
    static const juce::PopupMenu::Item* find (const juce::PopupMenu& menu, const juce::StringArray& path, int depth)
    {
        for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        {
            const auto& item = it.getItem();
            if (item.isSeparator || item.text != path[depth])
                continue;
            if (depth == path.size() - 1)
                return &item;
            return item.subMenu != nullptr ? find (*item.subMenu, path, depth + 1) : nullptr;
        }
        return nullptr;
    }
};

inline void writePng (const juce::Image& image, const juce::String& name)
{
    Pictures::writeForReview (image, "vaz_header", name);
}
} // namespace shell_test
