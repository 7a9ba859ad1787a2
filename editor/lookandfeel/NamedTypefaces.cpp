#include "editor/lookandfeel/NamedTypefaces.h"

#include "editor/lookandfeel/LookAndFeelResources.h"

namespace juce
{
// The framework's font code asks this for the typeface of a name it has not cached.
using GetTypefaceForFont = Typeface::Ptr (*) (const Font&);
extern GetTypefaceForFont juce_getTypefaceForFont;
} // namespace juce

NamedTypefaces::NamedTypefaces()
    : display (LookAndFeelResources::displayTypeface)
    , condensedBold (LookAndFeelResources::condensedBoldTypeface)
    , regular (LookAndFeelResources::regularTypeface)
    , heavy (LookAndFeelResources::boldTypeface)
{
}

juce::Typeface::Ptr NamedTypefaces::find (const juce::Font& font) const
{
    const auto& name = font.getTypefaceName();

    if (name == juce::Font::getDefaultSansSerifFontName())
        return textFaceFor (font);

    const struct
    {
        const char* name;
        Source face;
    } rows[] = {
        { "WendraFont", condensedBold },
        { "ZelkaFont", regular },
        // The live pages of the Dravik family name "DravikFont"; it is the same family face.
        { "DravikFont", regular },
        { "TovinFont", display },
    };

    for (const auto& row : rows)
        if (name == row.name)
            return row.face();

    return nullptr;
}

juce::Typeface::Ptr NamedTypefaces::textFaceFor (const juce::Font& font) const
{
    return font.getTypefaceStyle().contains ("Bold") ? heavy() : regular();
}

namespace
{
struct Installation
{
    int users = 0;
    std::unique_ptr<NamedTypefaces> names;
    juce::GetTypefaceForFont frameworkHook = nullptr;
    // Fonts may be resolved off the message thread while the last instance goes.
    juce::CriticalSection lock;
};

Installation& installation()
{
    static Installation instance;
    return instance;
}

juce::Typeface::Ptr resolve (const juce::Font& font)
{
    {
        const juce::ScopedLock sl (installation().lock);
        if (installation().names != nullptr)
            if (auto face = installation().names->find (font))
                return face;
    }

    // What the framework's own hook does.
    return juce::LookAndFeel::getDefaultLookAndFeel().getTypefaceForFont (font);
}
} // namespace

ScopedNamedTypefaces::ScopedNamedTypefaces()
{
    JUCE_ASSERT_MESSAGE_THREAD
    auto& state = installation();

    if (state.users++ == 0)
    {
        {
            const juce::ScopedLock sl (state.lock);
            state.names = std::make_unique<NamedTypefaces>();
        }

        // Builds the framework's default look-and-feel now if nobody has yet, as that resets the hook.
        juce::LookAndFeel::getDefaultLookAndFeel();
        state.frameworkHook = juce::juce_getTypefaceForFont;
    }

    reclaimHook();
}

ScopedNamedTypefaces::~ScopedNamedTypefaces()
{
    JUCE_ASSERT_MESSAGE_THREAD
    auto& state = installation();

    if (--state.users > 0)
        return;

    if (juce::juce_getTypefaceForFont == resolve)
        juce::juce_getTypefaceForFont = state.frameworkHook;

    {
        const juce::ScopedLock sl (state.lock);
        state.names.reset();
    }
    juce::Typeface::clearTypefaceCache();
}

void ScopedNamedTypefaces::reclaimHook()
{
    if (installation().users == 0 || juce::juce_getTypefaceForFont == resolve)
        return;

    juce::juce_getTypefaceForFont = resolve;
    // Names resolved while the framework held the hook are cached with its fallback face.
    juce::Typeface::clearTypefaceCache();
}

bool ScopedNamedTypefaces::holdsHook() { return installation().users == 0 || juce::juce_getTypefaceForFont == resolve; }
