#pragma once

#include <juce_core/juce_core.h>

#include <map>
#include <memory>

/** One manager per library file in the process, found by the file's full path, so every owner of a
    library (the editors of two instruments of one model, say) changes the one document and none
    overwrites what another saved. Managers are held weakly: the last owner to let go ends it, and
    the next owner starts a new one from the file. Message thread only. */
template <typename Manager>
class LocalLibraryRegistry
{
public:
    /** The manager of the file at `path`, made by `make` when there is none. */
    template <typename Make>
    static std::shared_ptr<Manager> find (const juce::String& path, Make&& make)
    {
        auto& managers = all();

        for (auto it = managers.begin(); it != managers.end();)
            it = it->second.expired() ? managers.erase (it) : std::next (it);

        if (auto existing = managers[path].lock())
            return existing;

        std::shared_ptr<Manager> made (make());
        managers[path] = made;
        return made;
    }

private:
    static std::map<juce::String, std::weak_ptr<Manager>>& all()
    {
        static std::map<juce::String, std::weak_ptr<Manager>> managers;
        return managers;
    }
};
