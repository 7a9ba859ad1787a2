// The editor's look in a plug-in host: the application-wide look-and-feel sits on the editor
// itself, the framework's process-wide default stays as the host's other plug-ins know it, and the
// header menus, which open in windows of their own, take the editor's look with them.

#include "ShellRig.h"
#include "app/layout/TovinAppLayoutHelper.h"
#include "app/menu/QVT_Popup_Menu_Display.h"

namespace
{
/** The popup menu window on the desktop, if one is open. */
juce::Component* openMenuWindow()
{
    auto& desktop = juce::Desktop::getInstance();
    for (int i = 0; i < desktop.getNumComponents(); ++i)
        if (auto* component = desktop.getComponent (i); component->getName() == "menu")
            return component;
    return nullptr;
}
} // namespace

using EditorLook = ShellRig;

TEST_F (EditorLook, InAHostTheEditorAndItsMenusDrawInTheApplicationLookAndTheDefaultStays)
{
    const ScopedCreationHook plugin { false };
    auto& applicationLook = TovinAppLayoutHelper::getInstance()->globalLookAndFeel;
    auto& hostDefault = juce::LookAndFeel::getDefaultLookAndFeel();
    ASSERT_NE (&hostDefault, &applicationLook);

    VaziruraV3AudioProcessor processor (environment());
    std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditor());
    auto& tabManager = dynamic_cast<VaziruraV3AudioProcessorEditor&> (*editor).getTabManager();
    EXPECT_EQ (&editor->getLookAndFeel(), &applicationLook);
    EXPECT_EQ (&tabManager.getPrompt().getLookAndFeel(), &applicationLook) << "the editor's children inherit it";
    EXPECT_EQ (&juce::LookAndFeel::getDefaultLookAndFeel(), &hostDefault);

    editor->addToDesktop (0);
    editor->setVisible (true);
    juce::PopupMenu menu;
    menu.addItem ("Item", [] {});
    QVT_Popup_Menu_Display::showAt (menu, tabManager.getMainMenu());
    auto* menuWindow = openMenuWindow();
    ASSERT_NE (menuWindow, nullptr);
    EXPECT_EQ (&menuWindow->getLookAndFeel(), &applicationLook);

    juce::PopupMenu::dismissAllActiveMenus();
    EXPECT_TRUE (waitFor ([] { return openMenuWindow() == nullptr; }));
}
