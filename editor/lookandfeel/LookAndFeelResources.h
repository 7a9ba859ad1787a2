#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <initializer_list>

/** One row of a look-and-feel's colour table: a colour id and its ARGB value. */
struct ColourTableEntry
{
    int colourId;
    juce::uint32 argb;
};

/** Writes the rows in order, so a later row for the same id wins. */
void applyColourTable (juce::LookAndFeel& lookAndFeel, std::initializer_list<ColourTableEntry> table);

/** The embedded typefaces and pictures the look-and-feels share. Each typeface is parsed on its
    first call and the same one returned from then on, on any thread. The pictures go through the
    framework's image cache, keyed by the address of their embedded bytes, so each is decoded once
    per process however many look-and-feels load it. */
namespace LookAndFeelResources
{
/** One of the typeface functions below: a look-and-feel keeps the function and asks it when a font
    is first resolved, so building a look parses nothing. */
using TypefaceSource = juce::Typeface::Ptr (*)();

juce::Typeface::Ptr condensedBoldTypeface(); // "WendraFont"
juce::Typeface::Ptr displayTypeface();       // "TovinFont"
juce::Typeface::Ptr regularTypeface();
juce::Typeface::Ptr boldTypeface();

/** Starts parsing every typeface and decoding the logo on a thread of its own, while the
    application builds its window; a typeface or picture asked for meanwhile waits for its load.
    The parse touches none of the framework's font state. Message thread; a later call does nothing. */
void loadForTheFirstFrameInBackground();
/** The name of the thread that load runs on. */
inline constexpr const char* backgroundLoadThreadName = "Typeface load";

/** Waits for that load to end, if one runs: the application ends it before the framework's shut-down
    objects it may still call into (the image cache, the timer thread) go. Message thread. */
void finishLoadingInBackground();

/** The keyboard picture the scroll bars over on-screen keyboards draw: a large picture, decoded on
    the first call (a bar's first paint, never the start) and kept for the process. */
const juce::Image& keyboardPicture();
/** The maker's logo, a single-colour mask, through the image cache. */
juce::Image logoPicture();
juce::Image folderRowIcon();
/** The embedded picture of that resource name, through the image cache. */
juce::Image namedPicture (const char* resourceName);
juce::Image fileRowIcon();
} // namespace LookAndFeelResources
