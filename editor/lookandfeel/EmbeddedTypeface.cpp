#include "editor/lookandfeel/EmbeddedTypeface.h"

#if JUCE_LINUX || JUCE_BSD

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

namespace
{
/** The face's glyphs, loaded on first use as the framework's FreeType typeface loads them:
    unhinted outlines in font units, scaled so that ascent plus descent is 1. The framework would
    also add the pairs of a legacy kerning table, which none of our faces has. One FreeType library
    per face, so faces on different threads share nothing. */
class MemoryFreeTypeTypeface final : public juce::CustomTypeface
{
public:
    MemoryFreeTypeTypeface (const void* data, size_t size)
        : fontData (data, size)
    {
        if (FT_Init_FreeType (&library) != 0)
        {
            library = nullptr;
            return;
        }

        if (FT_New_Memory_Face (library, static_cast<const FT_Byte*> (fontData.getData()), (FT_Long) fontData.getSize(),
                                0, &face) != 0)
        {
            face = nullptr;
            return;
        }

        if (FT_Select_Charmap (face, FT_ENCODING_UNICODE) != 0 && face->num_charmaps > 0)
            FT_Set_Charmap (face, face->charmaps[0]);

        unitsPerHeight = (float) (face->ascender - face->descender);
        setCharacteristics (face->family_name, face->style_name, (float) face->ascender / unitsPerHeight, L' ');
    }

    ~MemoryFreeTypeTypeface() override
    {
        if (face != nullptr)
            FT_Done_Face (face);
        if (library != nullptr)
            FT_Done_FreeType (library);
    }

protected:
    bool loadGlyphIfPossible (juce::juce_wchar character) override
    {
        if (face == nullptr)
            return false;

        const auto glyphIndex = FT_Get_Char_Index (face, (FT_ULong) character);
        constexpr auto flags = FT_LOAD_NO_SCALE | FT_LOAD_NO_BITMAP | FT_LOAD_IGNORE_TRANSFORM | FT_LOAD_NO_HINTING;
        if (FT_Load_Glyph (face, glyphIndex, flags) != 0 || face->glyph->format != FT_GLYPH_FORMAT_OUTLINE)
            return false;

        juce::Path shape;
        if (!appendOutline (shape, face->glyph->outline))
            return false;

        // Times the inverse, not divided: the framework's rounding, to the last bit.
        addGlyph (character, shape, (float) face->glyph->metrics.horiAdvance * (1.0f / unitsPerHeight));
        return true;
    }

private:
    /** Decomposes the outline into the path, y up turned to y down and scaled to the height. */
    bool appendOutline (juce::Path& shape, FT_Outline& outline) const
    {
        struct Target
        {
            juce::Path& path;
            float scale;
            juce::Point<float> at (const FT_Vector* v) const { return { (float) v->x * scale, (float) v->y * -scale }; }
        } target { shape, 1.0f / unitsPerHeight };

        FT_Outline_Funcs funcs {};
        funcs.move_to = [] (const FT_Vector* to, void* user)
        {
            auto& t = *static_cast<Target*> (user);
            if (!t.path.isEmpty())
                t.path.closeSubPath();
            t.path.startNewSubPath (t.at (to));
            return 0;
        };
        funcs.line_to = [] (const FT_Vector* to, void* user)
        {
            auto& t = *static_cast<Target*> (user);
            t.path.lineTo (t.at (to));
            return 0;
        };
        funcs.conic_to = [] (const FT_Vector* control, const FT_Vector* to, void* user)
        {
            auto& t = *static_cast<Target*> (user);
            t.path.quadraticTo (t.at (control), t.at (to));
            return 0;
        };
        funcs.cubic_to = [] (const FT_Vector* control1, const FT_Vector* control2, const FT_Vector* to, void* user)
        {
            auto& t = *static_cast<Target*> (user);
            t.path.cubicTo (t.at (control1), t.at (control2), t.at (to));
            return 0;
        };

        if (FT_Outline_Decompose (&outline, &funcs, &target) != 0)
            return false;
        if (!shape.isEmpty())
            shape.closeSubPath();
        return true;
    }

    juce::MemoryBlock fontData; // FreeType reads the face from here for as long as it lives
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    float unitsPerHeight = 1.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MemoryFreeTypeTypeface)
};
} // namespace

juce::Typeface::Ptr createEmbeddedTypeface (const void* data, size_t size)
{
    return new MemoryFreeTypeTypeface (data, size);
}

#else

juce::Typeface::Ptr createEmbeddedTypeface (const void* data, size_t size)
{
    return juce::Typeface::createSystemTypefaceFor (data, size);
}

#endif
