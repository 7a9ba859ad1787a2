#pragma once

#include "core/shared/QVT_Text_Helpers.h"
#include "editor/framework/UiSection.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <utility>

/** What the Wendra and Tovin synthesizer 2.0 frames call on their preset page. */
class TovinWendraPresetView : public juce::Component, public UiSection
{
public:
    virtual void updateCurrentPatchHighlight() = 0;
    /** Moves the highlight to the instrument's current patch if that changed since it was last
        shown (a patch dump the instrument sent of its own accord names no patch by a name reply). */
    virtual void followCurrentPatch() = 0;
    virtual void refreshLocalPatchNames() = 0;
};

/** Where the preset pages find the local libraries: the user's data folder unless a test points
    them elsewhere for as long as it holds a `Scope`. */
struct PresetLibraryLocation
{
    static const QVT_App_Data_Location& get()
    {
        return current() != nullptr ? *current() : QVT_App_Data_Location::system();
    }

    struct Scope
    {
        explicit Scope (const QVT_App_Data_Location& location)
            : saved (std::exchange (current(), &location))
        {
        }
        ~Scope() { current() = saved; }
        const QVT_App_Data_Location* saved;
    };

private:
    static const QVT_App_Data_Location*& current()
    {
        static const QVT_App_Data_Location* location = nullptr;
        return location;
    }
};
