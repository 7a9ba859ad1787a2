// Two Wendra preset pages sharing one local library, as two plug-in instances on one computer do:
// a question one page asks about a local bank (a window, a file chooser) and answers after the other
// page deleted a bank acts on the bank it named, wherever that bank lies now, or, once that bank
// itself is gone, on none, and says so.

#include "ScriptedPresetFileDialogs.h"
#include "TovinWendraPresetPages.h"

#include "library/device/LocalWendraFileManager.h"
#include "support/gui/TovinWendraFrameRig.h"

#include <gtest/gtest.h>

using namespace TovinWendraFrameRig;
using namespace PresetFileFlows;

namespace
{
/** The bank the asking page's question names, and the slot a single patch goes to. */
constexpr int namedBank = 2, namedSlot = 5;

juce::String recordName (int bank, int slot) { return "B" + juce::String (bank) + "-" + juce::String (slot); }
juce::Array<juce::uint8> recordData (int bank, int slot) { return patch (bank * 16 + slot, 81); }

/** The asking page and the other one, each in its own editor, over one library whose banks 1 to 3
    hold records named after their bank and slot; the asking page shows bank 2. */
struct TwoPages
{
    TwoPages()
    {
        for (auto* rig : { &asking, &other })
            rig->frame->setSize (1440, 810);
        askingEditor.page.addAndMakeVisible (*asking.frame);
        otherEditor.page.addAndMakeVisible (*other.frame);
        for (int bank = 1; bank <= 3; ++bank)
            for (int slot = 0; slot < 16; ++slot)
                banks.setRecord (bank, slot, recordData (bank, slot), recordName (bank, slot));
        askingPatches.localBanks->getBank (namedBank)->getButton().triggerClick();
        pumpPendingMessages();
    }

    ~TwoPages()
    {
        askingEditor.page.removeChildComponent (asking.frame.get());
        otherEditor.page.removeChildComponent (other.frame.get());
    }

    /** The other page deletes local bank `bank` through its own window. */
    void otherDeletes (int bank)
    {
        auto& patches = wendraPage (other).area (0);
        patches.localBanks->getBank (bank)->getButton().triggerClick();
        patches.deleteLocalBank.triggerClick();
        pumpPendingMessages();
        ASSERT_EQ (windows (otherEditor).size(), 1u);
        windows (otherEditor)[0]->reportResult (1, true); // "Delete"
        pumpPendingMessages();
    }

    /** The asking page's one open window, answered with its button `index`. */
    void answerWindow (int index)
    {
        ASSERT_EQ (windows (askingEditor).size(), 1u);
        windows (askingEditor)[0]->reportResult (index, true);
        pumpPendingMessages();
    }

    /** Where the bank first named `bank` lies now; -1 when gone. */
    int placeOf (int bank) const
    {
        for (int k = 0; k < banks.getNumBanks(); ++k)
            if (banks.getName (k, 15) == recordName (bank, 15))
                return k;
        return -1;
    }

    /** Each bank's names and records, to compare before and after an answer. */
    std::vector<std::pair<juce::StringArray, std::vector<juce::Array<juce::uint8>>>> contents() const
    {
        std::vector<std::pair<juce::StringArray, std::vector<juce::Array<juce::uint8>>>> all;
        for (int k = 0; k < banks.getNumBanks(); ++k)
        {
            all.push_back ({ banks.getNames (k), {} });
            for (int slot = 0; slot < 16; ++slot)
            {
                juce::Array<juce::uint8> record;
                banks.getRecord (k, slot, record);
                all.back().second.push_back (record);
            }
        }
        return all;
    }

    ScriptedDialogs dialogs;
    TemporaryRoot files;
    WendraRig asking;
    WendraRig other { {}, &asking.libraryRoot };
    popup_test::EditorStandIn askingEditor, otherEditor;
    WendraPresetSection& askingPage = wendraPage (asking);
    WendraPresetSection::Area& askingPatches = askingPage.area (0);
    const std::shared_ptr<LocalWendraFileManager> library = LocalWendraFileManager::open (asking.libraryRoot);
    LocalRecordBanks& banks = library->getPatchBanks();
};

/** One kind of question about local bank 2: how it opens, how it is answered, and what its answer
    does to the bank it named, found where it lies now. */
struct Question
{
    const char* name;
    std::function<void (TwoPages&)> open, answer;
    std::function<void (TwoPages&, int named)> expectActedOn;
};

juce::Array<juce::File> importFiles (TwoPages& pages, int count)
{
    juce::Array<juce::File> chosen;
    const auto folder = pages.files.created();
    for (int i = 0; i < count; ++i)
        chosen.add (writePatchFile (folder, "Import" + juce::String (i) + ".syx", PatchFileModel::wendra, 60 + i));
    return chosen;
}

juce::File exportFolder (TwoPages& pages) { return pages.files.created().getChildFile ("export"); }

const Question questions[] {
    { "the window asking to delete it",
      [] (TwoPages& pages)
      {
          pages.askingPatches.deleteLocalBank.triggerClick();
          pumpPendingMessages();
      },
      [] (TwoPages& pages) { pages.answerWindow (1); }, // "Delete"
      [] (TwoPages& pages, int) { EXPECT_EQ (pages.placeOf (namedBank), -1) << "deleted"; } },

    { "the window asking to overwrite it with imported files",
      [] (TwoPages& pages)
      {
          pages.dialogs.fileAnswers.push_back (importFiles (pages, 3));
          rightClick (*pages.askingPatches.localBanks->getBank (namedBank), pages.dialogs, 4);
          ASSERT_EQ (windows (pages.askingEditor).size(), 1u);
          EXPECT_EQ (windows (pages.askingEditor)[0]->getTitleLabel().getText(), "Overwrite Bank");
      },
      [] (TwoPages& pages) { pages.answerWindow (1); }, // "OK"
      [] (TwoPages& pages, int named)
      {
          for (int slot = 0; slot < 3; ++slot)
          {
              EXPECT_EQ (pages.banks.getName (named, slot), "Import" + juce::String (slot));
              juce::Array<juce::uint8> stored;
              pages.banks.getRecord (named, slot, stored);
              EXPECT_EQ (stored, patch (60 + slot, 81));
          }
          EXPECT_EQ (pages.banks.getName (named, 3), recordName (namedBank, 3)) << "only three files";
      } },

    { "the file chooser of a single patch import into one of its slots",
      [] (TwoPages& pages)
      {
          pages.dialogs.holdChoosers = true;
          rightClick (*pages.askingPatches.local[namedSlot], pages.dialogs, 2);
      },
      [] (TwoPages& pages) { pages.dialogs.answerChooser (importFiles (pages, 1)); },
      [] (TwoPages& pages, int named)
      {
          EXPECT_EQ (pages.banks.getName (named, namedSlot), "Import0");
          juce::Array<juce::uint8> stored;
          pages.banks.getRecord (named, namedSlot, stored);
          EXPECT_EQ (stored, patch (60, 81));
      } },

    { "the folder chooser of its bank export",
      [] (TwoPages& pages)
      {
          pages.dialogs.holdChoosers = true;
          rightClick (*pages.askingPatches.localBanks->getBank (namedBank), pages.dialogs, 3);
      },
      [] (TwoPages& pages)
      {
          exportFolder (pages).createDirectory();
          pages.dialogs.answerChooser ({ exportFolder (pages) });
      },
      [] (TwoPages& pages, int named)
      {
          // Sixteen files named after the bank that holds their patches, where it lies now.
          EXPECT_EQ (exportFolder (pages).getNumberOfChildFiles (juce::File::findFiles), 16);
          for (int slot = 0; slot < 16; ++slot)
          {
              const auto name = PatchFiles::numberedFileName (named * 16 + slot, recordName (namedBank, slot));
              const auto bytes = fileBytes (exportFolder (pages).getChildFile (name));
              ASSERT_EQ (bytes.size(), 90u) << name;
              EXPECT_EQ (bytes[6], named) << name;
              EXPECT_EQ (bytes[7], slot) << name;
              const auto record = recordData (namedBank, slot);
              EXPECT_EQ (std::vector<int> (bytes.begin() + 8, bytes.end() - 1),
                         std::vector<int> (record.begin(), record.end()))
                  << name;
          }
      } },

    { "the window asking to copy it into the toolbox",
      [] (TwoPages& pages)
      {
          pages.askingPage.decodeMoveOperationStrings (pages.askingPatches.localBanks->getBank (namedBank)->getName(),
                                                       pages.askingPatches.toolbox[0]->getName());
          ASSERT_EQ (windows (pages.askingEditor).size(), 1u);
          EXPECT_EQ (windows (pages.askingEditor)[0]->getTitleLabel().getText(), "Overwrite Slots");
      },
      [] (TwoPages& pages) { pages.answerWindow (1); }, // "OK"
      [] (TwoPages& pages, int)
      {
          ASSERT_TRUE (pumpMessagesUntil ([&] { return pages.askingPage.getMoveQueue().isEmpty(); }));
          for (int slot = 0; slot < 16; ++slot)
              EXPECT_EQ (pages.askingPatches.toolboxNames[slot], recordName (namedBank, slot));
      } },
};

/** The other page deletes a bank before the named one while the question is open. */
void answerAfterABankBeforeWentAway (const Question& question)
{
    TwoPages pages;
    question.open (pages);
    pages.otherDeletes (0);
    ASSERT_EQ (pages.placeOf (namedBank), namedBank - 1);
    const auto neighbour = pages.contents()[(size_t) namedBank];

    question.answer (pages);
    question.expectActedOn (pages, namedBank - 1);
    const auto after = pages.contents();
    const auto neighbourNow = pages.placeOf (namedBank + 1);
    EXPECT_EQ (neighbourNow, pages.placeOf (namedBank) < 0 ? namedBank - 1 : namedBank);
    ASSERT_TRUE (juce::isPositiveAndBelow (neighbourNow, (int) after.size()));
    EXPECT_EQ (after[(size_t) neighbourNow], neighbour) << "the neighbour is left alone";
    EXPECT_TRUE (windows (pages.askingEditor).empty());
}

/** The other page deletes the named bank itself while the question is open. */
void answerAfterTheNamedBankWentAway (const Question& question)
{
    TwoPages pages;
    question.open (pages);
    pages.otherDeletes (namedBank);
    ASSERT_EQ (pages.placeOf (namedBank), -1);
    const auto before = pages.contents();
    const auto toolboxBefore = pages.askingPatches.toolboxNames;

    question.answer (pages);
    pumpMessagesUntil ([&] { return pages.askingPage.getMoveQueue().isEmpty(); });
    EXPECT_EQ (pages.contents(), before) << "no bank changed";
    EXPECT_EQ (pages.askingPatches.toolboxNames, toolboxBefore);
    EXPECT_FALSE (exportFolder (pages).exists() &&
                  exportFolder (pages).getNumberOfChildFiles (juce::File::findFiles) > 0)
        << "no file written";
    ASSERT_EQ (windows (pages.askingEditor).size(), 1u);
    EXPECT_EQ (windows (pages.askingEditor)[0]->getTag(), WendraPresetSection::bankGoneWindow);
    EXPECT_EQ (windows (pages.askingEditor)[0]->getTitleLabel().getText(), "Local Bank Deleted");
    windows (pages.askingEditor)[0]->reportResult (0, true);
}
} // namespace

TEST (SharedLocalLibrary, AQuestionAnsweredAfterTheOtherPageDeletedABankBeforeItActsOnTheBankItNamed)
{
    for (const auto& question : questions)
    {
        SCOPED_TRACE (question.name);
        answerAfterABankBeforeWentAway (question);
    }
}

TEST (SharedLocalLibrary, AQuestionAnsweredAfterTheOtherPageDeletedItsBankChangesNothingAndSaysSo)
{
    for (const auto& question : questions)
    {
        SCOPED_TRACE (question.name);
        answerAfterTheNamedBankWentAway (question);
    }
}
