#include "app/layout/TovinAppLayoutHelper.h"

#include <algorithm>

namespace
{
// Created and read on the message thread, or where a plug-in wrapper holds the message manager's
// lock while the host builds the editor on a thread of its own; it needs no lock of its own.
TovinAppLayoutHelper* instance = nullptr;
} // namespace

TovinAppLayoutHelper::Listener::~Listener()
{
    // Only an existing singleton: one made here at shut-down would outlive its own deletion.
    if (auto* helper = getInstanceWithoutCreating())
        helper->removeListener (this);
}

TovinAppLayoutHelper* TovinAppLayoutHelper::getInstance()
{
    JUCE_ASSERT_MESSAGE_MANAGER_IS_LOCKED

    if (instance == nullptr)
    {
        auto* created = new TovinAppLayoutHelper();
        created->updateLayoutMode();
        instance = created;
    }

    return instance;
}

TovinAppLayoutHelper* TovinAppLayoutHelper::getInstanceWithoutCreating() noexcept { return instance; }

TovinAppLayoutHelper::TovinAppLayoutHelper() = default;

TovinAppLayoutHelper::~TovinAppLayoutHelper()
{
    if (instance == this)
        instance = nullptr;

    listeners.clear();
}

void TovinAppLayoutHelper::updateLayoutMode()
{
    updateLayoutMode (juce::Desktop::getInstance().getDisplays().displays);
}

void TovinAppLayoutHelper::updateLayoutMode (const juce::Array<juce::Displays::Display>& displays)
{
    const auto* primary = std::find_if (displays.begin(), displays.end(), [] (const auto& d) { return d.isMain; });
    if (primary == displays.end())
        return;

    screenWidth = primary->totalArea.getWidth();
    screenHeight = primary->totalArea.getHeight();

    const auto wasSmall = smallLayout;
    smallLayout = screenWidth < smallScreenLimit || screenHeight < smallScreenLimit;
    landscape = screenWidth > screenHeight;
    allowedOrientations = smallLayout ? portraitOrientations : landscapeOrientations;

    auto& desktop = juce::Desktop::getInstance();
    if (desktop.getOrientationsEnabled() != allowedOrientations)
        desktop.setOrientationsEnabled (allowedOrientations);

    if (smallLayout == wasSmall)
        return;

    // A listener may remove itself, or others, while it is told: tell only those still listed.
    const auto toTell = listeners;
    for (auto* listener : toTell)
        if (listeners.contains (listener))
            listener->layoutModeChanged (smallLayout);
}

void TovinAppLayoutHelper::addListener (Listener* listener)
{
    if (listener == nullptr)
        return;

    listeners.add (listener);
    listener->layoutModeChanged (smallLayout);
}

void TovinAppLayoutHelper::removeListener (Listener* listener) { listeners.removeFirstMatchingValue (listener); }
