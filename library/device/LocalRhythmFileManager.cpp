/*
 * Keeps a rhythm library in three XML files, one each for patterns, kits and fills, behind one
 * shared manager. On startup each file is checked, or built from one parsed factory document and
 * filled up with default items. Afterwards getters look up an item and leave its decoding to
 * `LocalRhythmElements`, while setters build a complete new element there and replace the old one.
 * Pattern steps go in packed, as bytes, and come out unpacked, as flags.
 */
#include "library/device/LocalRhythmFileManager.h"

#include "library/device/KitTransferBuffer.h"
#include "library/device/LocalLibraryBanks.h"
#include "library/device/LocalLibraryDiagnostics.h"
#include "library/device/LocalLibraryRegistry.h"
#include "library/device/LocalRhythmElements.h"

namespace
{
// One sound's 19 values in slot order; `defaultKit` repeats them for each sound.
const juce::uint8 defaultKitSound[TovinRhythmKit::slotsPerSound] { 127, 63,  63,  127, 0, 0,   0,   127, 127, 63,
                                                                   0,   127, 127, 63,  0, 127, 127, 0,   0 };

TovinRhythm::Kit defaultKit()
{
    TovinRhythm::Kit kit {};

    // The remainder restarts the table at each sound: value 20 is slot 1 of sound 1 and gets 63.
    for (size_t i = 0; i < kit.size(); ++i)
        kit[i] = defaultKitSound[i % TovinRhythmKit::slotsPerSound];

    return kit;
}

TovinRhythm::AnimationBlock defaultAnimation()
{
    TovinRhythm::AnimationBlock block {};
    // The block is 80 bytes: the first 64 all hold 63, and the 16 settings fill positions 64 to
    // 79, so the values 1, 2, 3 land at 69 to 71.
    std::fill (block.begin(), block.begin() + 64, (juce::uint8) 63);
    const juce::uint8 settings[] { 0, 0, 0, 0, 0, 1, 2, 3, 1, 1, 1, 1, 0, 0, 0, 0 };
    std::copy (std::begin (settings), std::end (settings), block.begin() + 64);
    return block;
}

juce::Array<juce::uint8> emptySteps()
{
    juce::Array<juce::uint8> packed;
    // Sixteen zero bytes stand for 128 steps that are all off.
    packed.insertMultiple (0, 0, LocalRhythmElements::packedStepBytes);
    return packed;
}

/** The embedded factory document, whose children 0, 1 and 2 are the fills, kits and patterns. */
struct FactoryDocument
{
    explicit FactoryDocument (const LocalLibraryFactoryData& data)
    {
        juce::XmlDocument parser (data.getDocumentText ("rhythmFactoryData_xml"));
        root = parser.getDocumentElement();
        // The error text is kept because the parser is gone once the constructor ends, while
        // `copyOfChild` may need the text later.
        parseError = parser.getLastParseError();
    }

    /** A copy of child `index`, or an empty element named `emptyRootName` after logging why. */
    std::unique_ptr<juce::XmlElement> copyOfChild (int index, const LocalLibraryFile& file) const
    {
        // A copy is handed out because the caller owns and extends its document, while this one
        // stays whole for the other files.
        if (auto* child = root != nullptr ? root->getChildElement (index) : nullptr)
            return std::make_unique<juce::XmlElement> (*child);

        // The parse error is empty when the document was read but lacks this child, so the log
        // then names the missing index instead.
        LocalLibraryDiagnostics::logLine (file.getTexts().factoryError + (parseError.isNotEmpty()
                                                                              ? parseError
                                                                              : "no element " + juce::String (index)));
        return std::make_unique<juce::XmlElement> (file.getFormat().emptyRootName);
    }

    std::unique_ptr<juce::XmlElement> root;
    juce::String parseError;
};

/** The factory patterns, then banks of "INIT" patterns up to the eighth. */
std::unique_ptr<juce::XmlElement> buildPatterns (const FactoryDocument& factory, const LocalLibraryFile& file)
{
    auto root = factory.copyOfChild (2, file);
    // Banks are added after those copied from the factory: if it supplied three, banks 3 to 7 are
    // made here. With an empty root, all eight are.
    LocalLibraryBanks::appendBanksUpTo (
        *root, LocalRhythmFileManager::bankCount, LocalRhythmFileManager::patternsPerBank,
        [&] (int item)
        { return LocalRhythmElements::makePattern (file.itemTag (item), "INIT", emptySteps(), defaultAnimation()); });
    return root;
}

/** The factory kits, then banks of "INIT" kits up to the eighth. */
std::unique_ptr<juce::XmlElement> buildKits (const FactoryDocument& factory, const LocalLibraryFile& file)
{
    auto root = factory.copyOfChild (1, file);
    // Each added kit has the same default sound settings, under the tag that fits its slot.
    LocalLibraryBanks::appendBanksUpTo (
        *root, LocalRhythmFileManager::bankCount, LocalRhythmFileManager::kitsPerBank,
        [&] (int item) { return LocalRhythmElements::makeKit (file.itemTag (item), "INIT", defaultKit()); });
    return root;
}

/** The factory fills, or without them one bank of empty fills (fills carry no names). */
std::unique_ptr<juce::XmlElement> buildFills (const FactoryDocument& factory, const LocalLibraryFile& file)
{
    auto root = factory.copyOfChild (0, file);

    // Fills are not topped up: a factory element with any child is used as it is, and the default
    // bank is made just for an empty root.
    if (root->getNumChildElements() == 0)
    {
        auto* bank = root->createNewChildElement ("bank_0");

        for (int fill = 0; fill < LocalRhythmFileManager::fillCount; ++fill)
            bank->addChildElement (LocalRhythmElements::makeFill (file.itemTag (fill), emptySteps()).release());
    }

    return root;
}
} // namespace

std::shared_ptr<LocalRhythmFileManager> LocalRhythmFileManager::open (const QVT_App_Data_Location& location,
                                                                      QVT_Timer_Source& timers,
                                                                      const LocalLibraryFactoryData& factoryData)
{
    // The pattern file's path serves as the key for all three files, as they share one location.
    // The constructor is private, so the registry gets a lambda that can call it from inside this
    // member function.
    return LocalLibraryRegistry<LocalRhythmFileManager>::find (
        LocalLibraryFile::pathFor (LocalLibraryFormats::rhythmPatterns, location),
        [&] { return new LocalRhythmFileManager (location, timers, factoryData); });
}

LocalRhythmFileManager::LocalRhythmFileManager (const QVT_App_Data_Location& location, QVT_Timer_Source& timers,
                                                const LocalLibraryFactoryData& factoryData)
    : LocalLibraryManager ("LocalRhythmFileManager", timers)
    , patterns (LocalLibraryFormats::rhythmPatterns, location)
    , kits (LocalLibraryFormats::rhythmKits, location)
    , fills (LocalLibraryFormats::rhythmFills, location)
{
    // The three file objects are members, built before this body runs, so the check can already
    // use them.
    startUp ([&] { checkOrCreateFiles (factoryData); });
}

void LocalRhythmFileManager::checkOrCreateFiles (const LocalLibraryFactoryData& factoryData)
{
    // Parsed once for all three files. The recipes below refer to this local object, so they must
    // run before this function returns.
    const FactoryDocument factory (factoryData);

    // The second function belongs to the patterns alone, since neither kits nor fills have an
    // animation child. The builders ignore the item callback and return a finished document.
    checkOrCreate (patterns, { [&] (const ItemDone&) { return buildPatterns (factory, patterns); },
                               [this] (juce::XmlElement& pattern) { completeWithAnimation (pattern); } });
    checkOrCreate (kits, { [&] (const ItemDone&) { return buildKits (factory, kits); } });
    checkOrCreate (fills, { [&] (const ItemDone&) { return buildFills (factory, fills); } });
}

void LocalRhythmFileManager::completeWithAnimation (juce::XmlElement& pattern)
{
    // The empty braces make a block of 80 zeros, not the values of `defaultAnimation`, so a
    // completed pattern reads the same as one with no animation child.
    pattern.addChildElement (LocalRhythmElements::makeAnimation ({}).release());

    // The whole pattern document is written for each completed pattern, and it must be loaded,
    // because the pointer is used unchecked. A failed write is logged and the new child stays in
    // memory.
    if (!patterns.write (*patterns.getDocument(), false))
        LocalLibraryDiagnostics::logLine ("Local anim element creation failed.");
}

void LocalRhythmFileManager::getPattern (int bank, int pattern, TovinRhythm::StepFlags& steps,
                                         TovinRhythm::AnimationBlock& animation) const
{
    // The item may be null when the indices name nothing; both readers then give zeros, so the
    // outputs are overwritten either way.
    const auto* item = patterns.getItem (bank, pattern);
    LocalRhythmElements::readSteps (item, steps);
    LocalRhythmElements::readAnimation (item, animation);
}

void LocalRhythmFileManager::loadKit (int bank, int kit) const
{
    // The method is const because the library does not change, but the shared buffer does: each
    // load replaces the kit before it, so callers must use the values before loading another.
    LocalRhythmElements::readKit (kits.getItem (bank, kit), kitTransferBuffer);
}

void LocalRhythmFileManager::getFill (int fill, TovinRhythm::StepFlags& steps) const
{
    LocalRhythmElements::readSteps (fills.getItem (0, fill), steps);
}

void LocalRhythmFileManager::setPattern (int bank, int pattern, juce::Array<juce::uint8> packedSteps, juce::String name,
                                         const TovinRhythm::AnimationBlock& animation)
{
    // The old element is replaced whole, so name, steps and animation must all be supplied even
    // when just one of them changes. The tag comes from the slot, which keeps it in step with the
    // position.
    patterns.replaceItem (bank, pattern,
                          LocalRhythmElements::makePattern (patterns.itemTag (pattern), name, packedSteps, animation));
}

void LocalRhythmFileManager::setKit (int bank, int kit, const TovinRhythm::Kit& values, juce::String name)
{
    kits.replaceItem (bank, kit, LocalRhythmElements::makeKit (kits.itemTag (kit), name, values));
}

void LocalRhythmFileManager::setFill (int fill, juce::Array<juce::uint8> packedSteps)
{
    // Bank 0 matches `getFill`, and the new element carries steps alone.
    fills.replaceItem (0, fill, LocalRhythmElements::makeFill (fills.itemTag (fill), packedSteps));
}
