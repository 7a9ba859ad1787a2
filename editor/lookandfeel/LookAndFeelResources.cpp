#include "editor/lookandfeel/LookAndFeelResources.h"

#include "editor/lookandfeel/EmbeddedTypeface.h"

#include <BinaryData.h>

#include <map>
#include <thread>
#include <vector>

void applyColourTable (juce::LookAndFeel& lookAndFeel, std::initializer_list<ColourTableEntry> table)
{
    for (const auto& entry : table)
        lookAndFeel.setColour (entry.colourId, juce::Colour (entry.argb));
}

namespace LookAndFeelResources
{
namespace
{
/** Each embedded typeface parsed once and shared: a parsed face with its glyph tables holds some
    300 KB, and every look-and-feel (a page may have its own) asks for one. Let go with the framework's
    other shut-down objects, so none outlives its leak checks. */
class ParsedTypefaces : private juce::DeletedAtShutdown
{
public:
    ~ParsedTypefaces() override
    {
        finishLoad();
        clearSingletonInstance();
    }

    juce::Typeface::Ptr get (const char* data, int size)
    {
        const juce::ScopedLock sl (lock);
        auto& typeface = parsed[data];
        if (typeface == nullptr)
            typeface = createEmbeddedTypeface (data, (size_t) size);
        return typeface;
    }

    /** Runs the loads in order on a thread of its own; each result stays for its first caller. */
    void loadInBackground (std::initializer_list<void (*)()> loads)
    {
        if (std::exchange (loadStarted, true))
            return;
        backgroundParse = std::thread (
            [all = std::vector<void (*)()> (loads)]
            {
                juce::Thread::setCurrentThreadName (backgroundLoadThreadName);
                for (auto load : all)
                    load();
            });
    }

    void finishLoad()
    {
        if (backgroundParse.joinable())
            backgroundParse.join();
    }

    JUCE_DECLARE_SINGLETON (ParsedTypefaces, false)

private:
    juce::CriticalSection lock;
    std::map<const char*, juce::Typeface::Ptr> parsed;
    std::thread backgroundParse;
    bool loadStarted = false;
};

juce::Typeface::Ptr typefaceFrom (const char* data, int size)
{
    return ParsedTypefaces::getInstance()->get (data, size);
}

JUCE_IMPLEMENT_SINGLETON (ParsedTypefaces)

juce::Image cachedPicture (const char* data, int size)
{
    // One decode at a time: a picture asked for while the start's thread decodes it waits for that
    // decode and then finds it in the cache, rather than decoding it a second time.
    static juce::CriticalSection decoding;
    const juce::ScopedLock sl (decoding);
    return juce::ImageCache::getFromMemory (data, size);
}
} // namespace

juce::Typeface::Ptr condensedBoldTypeface()
{
    return typefaceFrom (BinaryData::typefaceCondensedBold_ttf, BinaryData::typefaceCondensedBold_ttfSize);
}

juce::Typeface::Ptr displayTypeface()
{
    return typefaceFrom (BinaryData::typefaceDisplay_ttf, BinaryData::typefaceDisplay_ttfSize);
}

juce::Typeface::Ptr regularTypeface()
{
    return typefaceFrom (BinaryData::typefaceLight_ttf, BinaryData::typefaceLight_ttfSize);
}

juce::Typeface::Ptr boldTypeface()
{
    return typefaceFrom (BinaryData::typefaceHeavy_ttf, BinaryData::typefaceHeavy_ttfSize);
}

void loadForTheFirstFrameInBackground()
{
    JUCE_ASSERT_MESSAGE_THREAD
    // The text faces first, then the logo that the window's first paint draws (the image cache
    // keeps an unused picture for seconds, long past that paint).
    ParsedTypefaces::getInstance()->loadInBackground ({
        [] { regularTypeface(); },
        [] { boldTypeface(); },
        [] { displayTypeface(); },
        [] { condensedBoldTypeface(); },
        [] { logoPicture(); },
    });
}

void finishLoadingInBackground()
{
    JUCE_ASSERT_MESSAGE_THREAD
    if (auto* typefaces = ParsedTypefaces::getInstanceWithoutCreating())
        typefaces->finishLoad();
}

const juce::Image& keyboardPicture()
{
    static const juce::Image picture = cachedPicture (BinaryData::keyboard_png, BinaryData::keyboard_pngSize);
    return picture;
}
juce::Image namedPicture (const char* resourceName)
{
    int size = 0;
    const auto* data = BinaryData::getNamedResource (resourceName, size);
    jassert (data != nullptr);
    return cachedPicture (data, size);
}

juce::Image logoPicture() { return cachedPicture (BinaryData::veltologoLOW_png, BinaryData::veltologoLOW_pngSize); }
juce::Image folderRowIcon() { return cachedPicture (BinaryData::copy_png, BinaryData::copy_pngSize); }
juce::Image fileRowIcon() { return cachedPicture (BinaryData::sample_png, BinaryData::sample_pngSize); }
} // namespace LookAndFeelResources
