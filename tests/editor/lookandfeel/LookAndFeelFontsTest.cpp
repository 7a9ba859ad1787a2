#include "editor/lookandfeel/EmbeddedTypeface.h"
#include "editor/lookandfeel/LookAndFeelResources.h"
#include "editor/lookandfeel/NamedTypefaces.h"
#include "editor/lookandfeel/TovinGlobalLookAndFeel.h"
#include "editor/lookandfeel/TovinSynth2LookAndFeel.h"
#include "editor/lookandfeel/ZelkaFamilyLookAndFeel.h"

#include <BinaryData.h>
#include <gtest/gtest.h>

#include <cstring>

namespace
{
juce::String faceOf (const juce::Typeface::Ptr& typeface)
{
    return typeface == nullptr ? juce::String ("<none>") : typeface->getName() + " / " + typeface->getStyle();
}

TEST (LookAndFeelFonts, GlobalPicksTheEmbeddedFaceByName)
{
    TovinGlobalLookAndFeel laf;
    namespace R = LookAndFeelResources;

    const auto wendra = faceOf (R::condensedBoldTypeface()), tovin = faceOf (R::displayTypeface()),
               regular = faceOf (R::regularTypeface()), bold = faceOf (R::boldTypeface());

    // The four faces are distinct, so the table below tells them apart.
    juce::StringArray unique;
    for (const auto& face : { wendra, tovin, regular, bold })
        unique.addIfNotAlreadyThere (face);
    ASSERT_EQ (unique.size(), 4);

    const struct
    {
        juce::Font font;
        juce::String expected;
    } cases[] = {
        { juce::Font ("WendraFont", 15.0f, juce::Font::plain), wendra },
        { juce::Font ("ZelkaFont", 15.0f, juce::Font::bold), regular },
        { juce::Font ("DravikFont", 15.0f, juce::Font::plain), regular },
        { juce::Font ("TovinFont", 15.0f, juce::Font::plain), tovin },
        { juce::Font (16.0f), regular },
        { juce::Font (16.0f, juce::Font::bold), bold },
        { juce::Font (16.0f, juce::Font::bold | juce::Font::italic), bold },
        { juce::Font ("wendrafont", 15.0f, juce::Font::plain), regular },
    };

    for (const auto& c : cases)
        EXPECT_EQ (faceOf (laf.getTypefaceForFont (c.font)), c.expected)
            << c.font.getTypefaceName() << " " << c.font.getTypefaceStyle();
}

// As in a plug-in: the default look-and-feel is the framework's, and the names still reach our faces,
// also after a look-and-feel of the framework's own has been built (which takes the font hook back)
// and once our look or a new installation (a plug-in editor) follows it.
TEST (LookAndFeelFonts, NamesResolveWithTheFrameworksDefaultLook)
{
    const ScopedNamedTypefaces names;
    ASSERT_EQ (dynamic_cast<TovinGlobalLookAndFeel*> (&juce::LookAndFeel::getDefaultLookAndFeel()), nullptr);
    namespace R = LookAndFeelResources;

    const juce::Font notOurs ("<Monospaced>", 15.0f, juce::Font::plain);
    const struct
    {
        juce::Font font;
        juce::String expected;
    } cases[] = {
        { juce::Font ("TovinFont", 15.0f, juce::Font::plain), faceOf (R::displayTypeface()) },
        { juce::Font ("WendraFont", 15.0f, juce::Font::plain), faceOf (R::condensedBoldTypeface()) },
        { juce::Font ("DravikFont", 15.0f, juce::Font::plain), faceOf (R::regularTypeface()) },
        { juce::Font (16.0f), faceOf (R::regularTypeface()) },
        { juce::Font (16.0f, juce::Font::bold), faceOf (R::boldTypeface()) },
        { notOurs, faceOf (juce::Font::getDefaultTypefaceForFont (notOurs)) },
    };

    // A copy would share the typeface its original has found; a new font looks it up.
    const auto faceFound = [] (const juce::Font& font)
    { return juce::Font (font.getTypefaceName(), font.getHeight(), font.getStyleFlags()).getTypefacePtr(); };
    const auto check = [&cases, &faceFound] (const char* when)
    {
        for (const auto& c : cases)
            EXPECT_EQ (faceOf (faceFound (c.font)), c.expected)
                << when << ": " << c.font.getTypefaceName() << " " << c.font.getTypefaceStyle();
    };
    // While the framework holds the hook, the names are cached with its fallback faces.
    const auto resolveUnderTheFrameworksHook = [&cases, &faceFound]
    {
        const juce::LookAndFeel_V4 frameworkLook;
        for (const auto& c : cases)
            faceFound (c.font);
    };

    juce::Typeface::clearTypefaceCache();
    check ("installed");
    {
        resolveUnderTheFrameworksHook();
        const WendraLookAndFeel ourLook;
        check ("after the framework's look and then ours");
    }
    {
        resolveUnderTheFrameworksHook();
        const ScopedNamedTypefaces another;
        check ("after the framework's look and then a second installation");
    }
    check ("after the second installation ended");
}

// Each embedded face is parsed once for every look, also while the application has them parsed on a
// thread of its own as its looks are built and their fonts resolved.
TEST (LookAndFeelFonts, LooksShareOneParseOfEachFace)
{
    LookAndFeelResources::loadForTheFirstFrameInBackground();
    ZelkaLookAndFeel zelka, anotherZelka;
    DravikLookAndFeel dravik;
    WendraLookAndFeel wendra, anotherWendra;
    const juce::Font anyName ("AnyName", 10.0f, 0);

    const auto familyFace = dravik.getTypefaceForFont (anyName);
    ASSERT_NE (familyFace, nullptr);
    EXPECT_EQ (familyFace, LookAndFeelResources::regularTypeface());
    for (auto* look : { &zelka, &anotherZelka })
        EXPECT_EQ (look->getTypefaceForFont (anyName), familyFace);

    EXPECT_EQ (wendra.getTypefaceForFont (anyName), anotherWendra.getTypefaceForFont (anyName));
    EXPECT_NE (wendra.getTypefaceForFont (anyName), familyFace);

    // Every face asked for waits for its parse; once all are here the thread touches no font
    // code again, so no later test meets it there.
    namespace R = LookAndFeelResources;
    for (auto source : { R::regularTypeface, R::boldTypeface, R::displayTypeface, R::condensedBoldTypeface })
        EXPECT_NE (source(), nullptr);
}

// Our parse of an embedded face, which skips the framework's scan of the system's fonts, must look
// exactly as the framework's parse of the same data: the same names and metrics, and text drawn
// pixel for pixel alike, so every glyph outline, advance and kerning pair is the same.
TEST (LookAndFeelFonts, EmbeddedFacesDrawAsTheFrameworksParseOfThem)
{
    const struct
    {
        const char* data;
        int size;
    } faces[] = {
        { BinaryData::typefaceLight_ttf, BinaryData::typefaceLight_ttfSize },
        { BinaryData::typefaceHeavy_ttf, BinaryData::typefaceHeavy_ttfSize },
        { BinaryData::typefaceDisplay_ttf, BinaryData::typefaceDisplay_ttfSize },
        { BinaryData::typefaceCondensedBold_ttf, BinaryData::typefaceCondensedBold_ttfSize },
    };

    // Every printable ASCII character, then pairs that kern in most faces, and a few from Latin-1.
    juce::String text;
    for (auto c = 32; c < 127; ++c)
        text += juce::String::charToString ((juce::juce_wchar) c);
    text +=
        juce::String (juce::CharPointer_UTF8 ("  AV To Wa LT Yo P. 7, \xc2\xb0 \xc2\xb5 \xc3\xa9 \xc3\x84 \xc2\xb1 "));

    const auto draw = [&text] (const juce::Typeface::Ptr& typeface)
    {
        juce::Image image (juce::Image::ARGB, 2400, 40, true);
        juce::Graphics g (image);
        g.setColour (juce::Colours::white);
        g.setFont (juce::Font (typeface).withHeight (23.5f));
        g.drawSingleLineText (text, 3, 30);
        return image;
    };
    const auto sameImages = [] (const juce::Image& a, const juce::Image& b)
    {
        const juce::Image::BitmapData da (a, juce::Image::BitmapData::readOnly),
            db (b, juce::Image::BitmapData::readOnly);
        for (auto y = 0; y < a.getHeight(); ++y)
            if (std::memcmp (da.getLinePointer (y), db.getLinePointer (y), (size_t) da.lineStride) != 0)
                return false;
        return true;
    };

    for (const auto& face : faces)
    {
        const auto ours = createEmbeddedTypeface (face.data, (size_t) face.size);
        const auto frameworks = juce::Typeface::createSystemTypefaceFor (face.data, (size_t) face.size);
        const auto name = frameworks->getName() + " / " + frameworks->getStyle();
        SCOPED_TRACE (name.toStdString());
        EXPECT_EQ (faceOf (ours), name);
        EXPECT_EQ (ours->getAscent(), frameworks->getAscent());
        EXPECT_EQ (ours->getDescent(), frameworks->getDescent());
        EXPECT_EQ (ours->getStringWidth (text), frameworks->getStringWidth (text));
        EXPECT_TRUE (sameImages (draw (ours), draw (frameworks)));
    }
}

TEST (LookAndFeelFonts, GlobalFontHeights)
{
    TovinGlobalLookAndFeel laf;
    juce::Label header ("InfoHeader"), other ("Other");
    juce::TextButton button;
    juce::ComboBox box;

    EXPECT_EQ (laf.getLabelFont (header).getHeight(), 19.0f);
    EXPECT_EQ (laf.getLabelFont (other).getHeight(), 16.0f);
    EXPECT_EQ (laf.getTextButtonFont (button, 80).getHeight(), 16.0f);
    EXPECT_EQ (laf.getComboBoxFont (box).getHeight(), 16.0f);
    EXPECT_EQ (laf.getPopupMenuFont().getHeight(), 16.0f);
}

TEST (LookAndFeelFonts, FamilyFontsAndLiveSectionLabels)
{
    DravikLookAndFeel dravik;
    juce::Label label;
    label.setFont (juce::Font (31.0f));
    juce::TextButton button;

    // Every family font is the member font, whatever the button height.
    dravik.font.setHeight (12.0f);
    EXPECT_EQ (dravik.getTextButtonFont (button, 200).getHeight(), 12.0f);
    // Small text takes the heavy face, whose strokes reach their ink; larger text the family font.
    EXPECT_EQ (dravik.getLabelFont (label).getTypefaceName(), LookAndFeelResources::boldTypeface()->getName());
    dravik.font.setHeight (13.0f);
    EXPECT_EQ (dravik.getLabelFont (label).getTypefaceName(), "ZelkaFont");
    EXPECT_TRUE (dravik.getTypefaceForFont (juce::Font ("AnyName", 10.0f, 0)) != nullptr);

    const struct
    {
        std::unique_ptr<juce::LookAndFeel> laf;
        const char* name;
    } live[] = {
        { std::make_unique<ZelkaLiveSectionLookAndFeel>(), "ZelkaFont" },
        { std::make_unique<DravikLiveSectionLookAndFeel>(), "DravikFont" },
        { std::make_unique<Dravik5SLiveSectionLookAndFeel>(), "DravikFont" },
        { std::make_unique<Zelka5SLiveSectionLookAndFeel>(), "DravikFont" },
    };
    for (const auto& l : live)
    {
        const auto font = l.laf->getLabelFont (label);
        EXPECT_EQ (font.getTypefaceName(), l.name);
        EXPECT_EQ (font.getHeight(), 15.0f);
    }
}

TEST (LookAndFeelFonts, AccentButtonFontFollowsTheButtonHeightFromTheSmallestTextUpToTwenty)
{
    WendraLookAndFeel laf;
    juce::TextButton button;
    juce::Label label;
    label.setFont (juce::Font (23.0f));

    EXPECT_FLOAT_EQ (laf.getTextButtonFont (button, 29).getHeight(), 9.0f) << "a phone's settings row";
    EXPECT_FLOAT_EQ (laf.getTextButtonFont (button, 40).getHeight(), 12.0f);
    EXPECT_FLOAT_EQ (laf.getTextButtonFont (button, 67).getHeight(), 20.0f);
    EXPECT_FLOAT_EQ (laf.getTextButtonFont (button, 300).getHeight(), 20.0f);
    EXPECT_EQ (laf.getTextButtonFont (button, 40).getTypefaceName(), "WendraFont");
    EXPECT_EQ (laf.getLabelFont (label).getHeight(), 23.0f);
    EXPECT_EQ (laf.getComboBoxFont (*std::make_unique<juce::ComboBox>()).getHeight(), 15.0f);

    // A box too low for the family font gets a smaller one of the same face.
    juce::ComboBox box;
    for (const auto& [height, expected] : { std::pair { 40, 15.0f }, std::pair { 20, 14.0f }, std::pair { 10, 7.0f } })
    {
        box.setSize (100, height);
        EXPECT_FLOAT_EQ (laf.getComboBoxFont (box).getHeight(), expected) << height;
        EXPECT_EQ (laf.getComboBoxFont (box).getTypefaceName(), "WendraFont");
    }
}
} // namespace
