// The embedded resources: the name lookup's hash and its examples, the trailing zero byte, every
// name the program asks for with its kind and picture size, and the factory data's structure.

#include "support/gui/Pictures.h"

#include <BinaryData.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

#include <set>

namespace
{
/** The lookup's hash: times 31 plus each byte read as a signed 8-bit number, modulo 2^32. */
juce::uint32 nameHash (const char* name)
{
    juce::uint32 hash = 0;
    // The null test makes a null name hash to 0, the same as an empty one.
    for (; name != nullptr && *name != 0; ++name)
        hash = hash * 31u + (juce::uint32) (juce::int8) *name;
    // The unsigned type makes overflow wrap instead of being undefined. The cast to a signed byte
    // fixes the result on platforms where plain char is unsigned.
    return hash;
}

// The tests go through this wrapper instead of calling the library directly, so a size left over
// from an earlier lookup can't pass for a fresh one.
const char* lookUp (const char* name, int& size)
{
    size = -1; // so a lookup that leaves the size alone shows
    return BinaryData::getNamedResource (name, size);
}

/** Another name with the same hash: the next-to-last byte 4 higher, the last one 124 lower, which
    takes it above 0x7F, where it counts as a negative number. */
std::string twinOf (std::string name)
{
    // Raising the next-to-last byte by 4 adds 4 * 31 = 124 to the hash, and the last byte takes
    // the 124 away again. For "ng": 110 * 31 + 103 = 3513, and the twin gives 114 * 31 - 21 =
    // 3513. The name needs at least two bytes, and the last must be below 124 to come out
    // negative.
    const auto n = name.size();
    name[n - 2] = (char) (name[n - 2] + 4);
    name[n - 1] = (char) ((unsigned char) name[n - 1] - 124);
    return name;
}

// Reads the picture size from the PNG header without decoding the pixels, which keeps the check of
// the long wave-shape list cheap. Data that is too short or not a PNG gives the point (0, 0),
// which matches no expected size.
juce::Point<int> pngSize (const char* data, int size)
{
    // The size is tested first, so null data with a size of 0 or -1 is never read. 24 bytes are
    // needed because the height ends at byte 23. The letters "PNG" start at byte 1, after the
    // signature's first non-text byte.
    if (size < 24 || juce::String (juce::CharPointer_ASCII (data + 1), 3) != "PNG")
        return {};
    const auto* bytes = reinterpret_cast<const juce::uint8*> (data);
    // The 8-byte signature and the first chunk's 4-byte length and 4-byte type put the width at
    // offset 16 and the height at offset 20, both big-endian.
    return { (int) juce::ByteOrder::bigEndianInt (bytes + 16), (int) juce::ByteOrder::bigEndianInt (bytes + 20) };
}

struct Picture
{
    const char* name;
    // Set both or neither: the size check looks at the width alone to decide whether to compare.
    int width = 0, height = 0; // 0: any size
};

// Every picture the components use by its own name, with the sizes that are fixed.
const std::vector<Picture> usedPictures {
    { "anim_png" },
    { "animator_png" },
    { "block_png" },
    { "copy_png", 96, 79 },
    { "destdial_png" },
    { "detunedial_png" },
    { "dial_png2" },
    { "down_png" },
    { "eg_png2" },
    { "exit_png" },
    { "fx_png" },
    { "joystick_png" },
    { "keyb_png" },
    { "keyboard_png", 3743, 239 },
    { "lfo_png" },
    { "lfodial_png" },
    { "livepads_png" },
    { "manager_png" },
    { "mixdial_png" },
    { "mod_png" },
    { "noise_png" },
    { "osc_png" },
    { "param_png" },
    { "parameter_png" },
    { "patch_png" },
    { "pause_png" },
    { "performance_png" },
    { "play_png" },
    { "pw_png" },
    { "sample_png", 96, 79 },
    { "saw_png" },
    { "sequence_png2" },
    { "setup_png" },
    { "setupalert_png" },
    { "sine_png" },
    { "spreaddial_png" },
    { "standarddial_png" },
    { "synth_png" },
    { "tempo_png" },
    { "tri_png" },
    { "up_png" },
    { "vcaeg_png" },
    { "vcf_png" },
    { "vcfeg_png" },
    { "veltoBADGEBOXWHITErev250_png", 50, 50 },
    { "veltologoLOW_png", 451, 439 },
    { "wave1dial_png" },
    { "wave2dial_png" },
};

// The signatures contain zero bytes, so they must be compared as four raw bytes. A string
// comparison would stop at the first byte.
const std::vector<std::pair<const char*, const char*>> usedTypefaces {
    // name, the first four bytes: TrueType outlines
    { "typefaceCondensedBold_ttf", "\x00\x01\x00\x00" },
    { "typefaceHeavy_ttf", "\x00\x01\x00\x00" },
    { "typefaceLight_ttf", "\x00\x01\x00\x00" },
    { "typefaceDisplay_ttf", "\x00\x01\x00\x00" },
};

const std::vector<const char*> usedDocuments { "tovin2LOGO_svg", "wendralogo_svg", "factorySynthPatches_xml",
                                               "rhythmFactoryData_xml" };

// The numbered wave-shape families: prefix, first and last number after it, picture size.
std::vector<std::pair<juce::String, juce::Point<int>>> wavePictureNames()
{
    // The numbers are joined without a separator: wave 1, frame 1 is "ts2_WF11_png" and wave 9,
    // frame 128 is "ts2_WF9128_png". The wave is a single digit, so no two pairs give the same
    // name. This family counts frames from 1 to 128, the other three from 0 to 127, which makes 9
    // * 128 + 3 * 128 = 1536 names.
    std::vector<std::pair<juce::String, juce::Point<int>>> names;
    for (int wave = 1; wave <= 9; ++wave)
        for (int frame = 1; frame <= 128; ++frame)
            names.push_back ({ "ts2_WF" + juce::String (wave) + juce::String (frame) + "_png", { 256, 256 } });
    for (const auto* prefix : { "wf1", "wf2", "lwf" })
        for (int frame = 0; frame < 128; ++frame)
            names.push_back ({ prefix + juce::String (frame) + "_png", { 1134, 680 } });
    return names;
}

// Gives null both when the name isn't found and when the text isn't well-formed XML, so callers
// check the result before using it.
std::unique_ptr<juce::XmlElement> parseDocument (const char* name)
{
    int size = 0;
    // Read as the libraries do: as zero-terminated text, ignoring the size.
    const auto* text = lookUp (name, size);
    return text != nullptr ? juce::parseXML (juce::String::fromUTF8 (text)) : nullptr;
}
} // namespace

TEST (ResourceLookup, HashesNamesAsSignedBytes)
{
    // 97 * 31 + 98 = 3105.
    EXPECT_EQ (nameHash ("ab"), 3105u);
    // The bytes count as -61 and -87: -61 * 31 - 87 = -1978, which is 0xFFFFF846 modulo 2^32. Read
    // as unsigned bytes they would give a different hash.
    EXPECT_EQ (nameHash ("\xC3\xA9"), 0xFFFFF846u);
    EXPECT_EQ (nameHash ("rhythmFactoryData_xml"), 0x888869B6u);
    EXPECT_EQ (nameHash (""), 0u);
    EXPECT_EQ (nameHash (nullptr), 0u);
}

TEST (ResourceLookup, NullEmptyAndAbsentNamesFindNothing)
{
    // Near misses of real names: frame 0 and frame 129 of a family that runs from 1 to 128, a
    // frame with a leading zero, frame 128 of a family that ends at 127, a prefix without a
    // number, and a different letter case. The cast gives the list one element type, as a bare
    // nullptr has a type of its own.
    for (const auto* name : { (const char*) nullptr, "", "ab", "\xC3\xA9", "no_such_picture_png", "ts2_WF10_png",
                              "ts2_WF1129_png", "ts2_WF101_png", "wf1128_png", "lwf_png", "rhythmFactoryData_XML" })
    {
        SCOPED_TRACE (name == nullptr ? "null" : name);
        int size = 0;
        EXPECT_EQ (lookUp (name, size), nullptr);
        // The wrapper put -1 here, so 0 proves that a failed lookup writes the size itself.
        EXPECT_EQ (size, 0);
    }
}

TEST (ResourceLookup, EveryResourceIsFoundByItsNameOrAnyNameOfEqualHashAndEndsInAZeroByte)
{
    std::set<juce::uint32> hashes;

    for (int i = 0; i < BinaryData::namedResourceListSize; ++i)
    {
        const std::string name = BinaryData::namedResourceList[i];
        SCOPED_TRACE (name);
        hashes.insert (nameHash (name.c_str()));

        int size = 0;
        const auto* data = lookUp (name.c_str(), size);
        ASSERT_NE (data, nullptr);
        ASSERT_GT (size, 0);
        // This byte lies just past the reported size. The XML documents are read as
        // zero-terminated text and depend on it.
        EXPECT_EQ (data[size], 0);

        // Only the hash is compared, and bytes above 0x7F count as negative.
        const auto twin = twinOf (name);
        ASSERT_EQ (nameHash (twin.c_str()), nameHash (name.c_str()));
        int twinSize = 0;
        // The same address, not just equal content: the twin reaches the very same resource.
        EXPECT_EQ (lookUp (twin.c_str(), twinSize), data);
        EXPECT_EQ (twinSize, size);
    }

    // Two names with one hash would shrink the set, and the lookup could not tell them apart. A
    // name listed twice would show here too.
    EXPECT_EQ ((int) hashes.size(), BinaryData::namedResourceListSize);
    // Null and empty names hash to 0, so a resource with that hash would be found by them.
    EXPECT_EQ (hashes.count (0u), 0u);
}

TEST (ResourceLookup, WaveShapePicturesExistForEveryWaveAndFrameAtTheirSize)
{
    for (const auto& [name, expected] : wavePictureNames())
    {
        int size = 0;
        const auto* data = lookUp (name.toRawUTF8(), size);
        ASSERT_NE (data, nullptr) << name;
        ASSERT_EQ (pngSize (data, size), expected) << name;
    }

    // A sample of them decodes with transparency, as the waveform knobs draw them as masks.
    for (const auto* name : { "ts2_WF11_png", "ts2_WF9128_png", "wf10_png", "wf2127_png", "lwf64_png" })
    {
        int size = 0;
        const auto* data = lookUp (name, size);
        const auto image = juce::ImageFileFormat::loadFrom (data, (size_t) size);
        EXPECT_TRUE (image.isValid() && image.hasAlphaChannel()) << name;
    }
}

TEST (EmbeddedResources, PicturesDecodeAtTheirFixedSizes)
{
    for (const auto& picture : usedPictures)
    {
        SCOPED_TRACE (picture.name);
        int size = 0;
        const auto* data = lookUp (picture.name, size);
        ASSERT_NE (data, nullptr);

        const auto image = juce::ImageFileFormat::loadFrom (data, (size_t) size);
        ASSERT_TRUE (image.isValid());
        EXPECT_TRUE (image.hasAlphaChannel());
        // Pictures listed without a size are still decoded and checked for transparency.
        if (picture.width != 0)
        {
            EXPECT_EQ (juce::Point<int> (image.getWidth(), image.getHeight()),
                       juce::Point<int> (picture.width, picture.height));
        }
    }

    // The fixed-name resources are the same bytes the lookup returns.
    int size = 0;
    // Compares addresses, so the named array and the lookup must share one copy of the data.
    EXPECT_EQ (lookUp ("veltologoLOW_png", size), BinaryData::veltologoLOW_png);
    EXPECT_EQ (size, BinaryData::veltologoLOW_pngSize);
}

TEST (EmbeddedResources, TypefacesLoadWithTheirOutlineKinds)
{
    for (const auto& [name, signature] : usedTypefaces)
    {
        SCOPED_TRACE (name);
        int size = 0;
        const auto* data = lookUp (name, size);
        ASSERT_NE (data, nullptr);
        EXPECT_EQ (std::memcmp (data, signature, 4), 0);

        const auto typeface = juce::Typeface::createSystemTypefaceFor (data, (size_t) size);
        ASSERT_NE (typeface, nullptr);
        // Widths are measured at a font height of 1, so these fourteen characters together must be
        // wider than the font is high.
        EXPECT_GT (typeface->getStringWidth ("Preset Manager"), 1.0f);
    }
}

TEST (EmbeddedResources, DrawingsAreScalableAndFactoryDataHasItsRootElements)
{
    for (const auto* name : { "tovin2LOGO_svg", "wendralogo_svg" })
    {
        int size = 0;
        const auto* data = lookUp (name, size);
        const auto drawable = juce::Drawable::createFromImageData (data, (size_t) size);
        ASSERT_NE (drawable, nullptr) << name;
        const auto bounds = drawable->getDrawableBounds();
        // The image below takes its size from these bounds, so empty ones must stop the test
        // first.
        ASSERT_FALSE (bounds.isEmpty()) << name;

        // Drawn on grey into the temporary folder ("vaz_resources/"), for a person to look at.
        juce::Image image (juce::Image::RGB, 2 * (int) bounds.getWidth(), 2 * (int) bounds.getHeight(), true);
        {
            // The inner scope ends the drawing context before the image is read, so all drawing
            // has reached the pixels.
            juce::Graphics g (image);
            g.fillAll (juce::Colour (0xff303030));
            drawable->drawWithin (g, image.getBounds().toFloat(), juce::RectanglePlacement::centred, 1.0f);
        }
        // The top middle pixel must still show the grey, so the drawing has no opaque background
        // covering that spot.
        EXPECT_EQ (image.getPixelAt (image.getWidth() / 2, 0), juce::Colour (0xff303030)) << name;

        Pictures::writeForReview (image, "vaz_resources", name);
    }

    const auto patches = parseDocument ("factorySynthPatches_xml");
    ASSERT_NE (patches, nullptr);
    EXPECT_EQ (patches->getTagName(), "localPatches");
    ASSERT_GE (patches->getNumChildElements(), 1);
    EXPECT_LE (patches->getNumChildElements(), 32);
    const auto* bank = patches->getChildElement (0);
    EXPECT_EQ (bank->getTagName(), "bank_0");
    EXPECT_TRUE (bank->hasAttribute ("name"));
    // Asserted, not just expected, because the loop dereferences sixteen children by position.
    ASSERT_EQ (bank->getNumChildElements(), 16);
    for (int p = 0; p < 16; ++p)
    {
        const auto* patch = bank->getChildElement (p);
        // The number in the tag must equal the position, so this checks the order of the patches
        // as well as their names.
        EXPECT_EQ (patch->getTagName(), "patch_" + juce::String (p));
        EXPECT_TRUE (patch->hasAttribute ("name"));
        EXPECT_EQ (patch->getNumAttributes(), 33); // the name and 32 controllers
        EXPECT_TRUE (patch->hasAttribute ("cc:16") && patch->hasAttribute ("cc:42"));
    }
}

TEST (EmbeddedResources, RhythmFactoryDataHoldsFillsKitsAndPatternsInThatOrder)
{
    const auto rhythm = parseDocument ("rhythmFactoryData_xml");
    ASSERT_NE (rhythm, nullptr);
    EXPECT_EQ (rhythm->getTagName(), "rhythmFactoryData");
    // The three sections below are fetched by position, so a missing one must end the test here.
    ASSERT_EQ (rhythm->getNumChildElements(), 3);

    const auto* fills = rhythm->getChildElement (0)->getChildByName ("bank_0");
    ASSERT_NE (fills, nullptr);
    EXPECT_EQ (rhythm->getChildElement (0)->getTagName(), "localRhythmFills");
    EXPECT_EQ (fills->getNumChildElements(), 8);
    EXPECT_TRUE (fills->getChildElement (7)->hasAttribute (":15"));

    const auto* kits = rhythm->getChildElement (1)->getChildByName ("bank_0");
    ASSERT_NE (kits, nullptr);
    EXPECT_EQ (rhythm->getChildElement (1)->getTagName(), "localRhythmKits");
    ASSERT_EQ (kits->getNumChildElements(), 8);
    // One instrument of one kit stands as a sample for the rest.
    const auto* instrument = kits->getChildElement (3)->getChildByName ("inst_7");
    ASSERT_NE (instrument, nullptr);
    EXPECT_EQ (instrument->getNumAttributes(), 19);
    EXPECT_TRUE (instrument->hasAttribute ("cc:16") && instrument->hasAttribute ("cc:59") &&
                 instrument->hasAttribute ("cc:83"));

    const auto* patterns = rhythm->getChildElement (2)->getChildByName ("bank_0");
    ASSERT_NE (patterns, nullptr);
    EXPECT_EQ (rhythm->getChildElement (2)->getTagName(), "localRhythmPatterns");
    ASSERT_EQ (patterns->getNumChildElements(), 16);
    for (auto* pattern : patterns->getChildIterator())
    {
        SCOPED_TRACE (pattern->getTagName());
        EXPECT_TRUE (pattern->hasAttribute ("name") && pattern->hasAttribute (":0") && pattern->hasAttribute (":15"));
        const auto* anim = pattern->getChildByName ("anim");
        ASSERT_NE (anim, nullptr);

        juce::MemoryBlock block;
        // This is JUCE's own text form, which starts with the byte count and is not standard
        // Base64. The call returns false for text it can't read.
        ASSERT_TRUE (block.fromBase64Encoding (anim->getStringAttribute ("data")));
        // Must come before the reads below, which go up to index 71.
        ASSERT_EQ (block.getSize(), 80u);
        EXPECT_EQ ((int) block[0], 63);
        EXPECT_EQ ((int) block[71], 3);
    }
}

TEST (EmbeddedResources, CarriesWhatTheProgramUsesAndNothingElse)
{
    // The list of used pictures has "dial_png2", "eg_png2" and "sequence_png2", so the plain names
    // have to be added here for the sets to match.
    std::set<juce::String> expected { "dial_png", "eg_png", "sequence_png" }; // namesakes of the "2" pictures
    for (const auto& picture : usedPictures)
        expected.insert (picture.name);
    for (const auto& typeface : usedTypefaces)
        expected.insert (typeface.first);
    for (const auto* document : usedDocuments)
        expected.insert (document);
    for (const auto& wave : wavePictureNames())
        expected.insert (wave.first);

    std::set<juce::String> carried;
    // A set hides a name listed twice. The count of distinct hashes in the lookup test covers that
    // case.
    for (int i = 0; i < BinaryData::namedResourceListSize; ++i)
        carried.insert (BinaryData::namedResourceList[i]);

    // Fails in both directions: for a used name that isn't embedded and for an embedded one that
    // no list mentions. A new resource therefore needs an entry in one of the lists above.
    EXPECT_EQ (carried, expected);
}
