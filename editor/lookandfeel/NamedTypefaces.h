#pragma once

#include "editor/lookandfeel/LookAndFeelResources.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** Which embedded typeface each font name our looks use means: "WendraFont", "ZelkaFont" (and
    "DravikFont", the same family face), "TovinFont", and the framework's default sans-serif name
    that our looks' unnamed fonts carry (the regular face, or the heavy one for a bold style). */
class NamedTypefaces
{
public:
    NamedTypefaces();

    /** Our typeface for the font's name, or nullptr for a name we do not own. */
    juce::Typeface::Ptr find (const juce::Font& font) const;

    /** The regular face, or the heavy one when the font's style is bold. */
    juce::Typeface::Ptr textFaceFor (const juce::Font& font) const;

private:
    using Source = LookAndFeelResources::TypefaceSource;
    const Source display, condensedBold, regular, heavy;
};

/** While any instance lives, every font in the process finds its typeface in NamedTypefaces first
    and, for a name we do not own, through the default look-and-feel as before.

    JUCE 7 resolves a font's name only through the default look-and-feel. The standalone makes the
    application's look that default, but a plug-in must leave the default to its host process, so
    this goes into the framework's typeface hook instead. The framework points that hook back at
    the default look-and-feel whenever any look-and-feel is built; our looks call reclaimHook() as
    they are built, so they never leave it there, and so does every new instance. The last instance
    to go restores the framework's hook. Message thread only. */
class ScopedNamedTypefaces
{
public:
    ScopedNamedTypefaces();
    ~ScopedNamedTypefaces();

    /** Points the framework's hook back at our names if an instance lives. */
    static void reclaimHook();

    /** Whether our names find their faces: no instance lives, or the hook points at them. */
    static bool holdsHook();

    JUCE_DECLARE_NON_COPYABLE (ScopedNamedTypefaces)
};
