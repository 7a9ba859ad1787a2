// The local bank columns: rows follow the bank count, names follow position, a drag carries the
// row's name, and the index read is clamped to the last bank.

#include "presets/tovin_wendra/LocalBankList.h"
#include "presets/tovin_synth2/TovinSynth2DragDropButtons.h"
#include "presets/wendra/WendraDragDropButtons.h"
#include "support/gui/MouseEvents.h"

#include <gtest/gtest.h>

namespace
{
/** The page as a list sees it: the drag owner and the listener of each bank. */
struct PageStandIn : PresetDragOwner, juce::Button::Listener, WendraDragDropBankButton::Listener
{
    // Keeps the name of the component the event carries, so a test can read afterwards which row a
    // drag came from.
    void buttonDragged (const juce::MouseEvent& event) override { descriptions.add (event.eventComponent->getName()); }
    void buttonClicked (juce::Button*) override {}
    void itemDropped (WendraDragDropBankButton&, const juce::String&) override {}

    juce::StringArray descriptions;
};

using BankList = LocalBankList<WendraDragDropBankButton, PageStandIn>;

// Joins each row's button text and its bank's name with a bar; a bank without a name leaves
// nothing after the bar, as in "BANK 4|".
juce::StringArray textsOf (const BankList& list)
{
    juce::StringArray texts;
    for (int i = 0; i < list.getNumBanks(); ++i)
        texts.add (list.getBank (i)->getButton().getButtonText() + "|" + list.getBank (i)->getName());
    return texts;
}
} // namespace

TEST (LocalBankList, RowsFillTheHeightInWholePixelsAndTheRestShowsTheListFill)
{
    PageStandIn page;
    BankList list (page, 5);
    list.setBounds (0, 0, 60, 103);

    // 103 pixels over 5 rows gives 20 whole pixels each, so the last row ends at y = 100 and 3
    // pixels are left over.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ (list.getBank (i)->getBounds(), juce::Rectangle<int> (0, i * 20, 60, 20)) << i;

    // y = 101 lies in the leftover strip below the last row, where no button covers the list's own
    // fill.
    const auto picture = list.createComponentSnapshot (list.getLocalBounds());
    EXPECT_EQ (picture.getPixelAt (30, 101), juce::Colour (BankList::fillArgb));
}

TEST (LocalBankList, CountChangesDropAndAppendButtonsThatAreNamedOnlyWhenThePageSaysSo)
{
    PageStandIn page;
    BankList list (page, 5);
    list.setBankNames ("LOCAL PATCH BANK");

    // The surviving rows keep their names; button texts count from 1, names from 0.
    list.setNumBanks (3);
    EXPECT_EQ (textsOf (list), (juce::StringArray { "BANK 1|LOCAL PATCH BANK 0", "BANK 2|LOCAL PATCH BANK 1",
                                                    "BANK 3|LOCAL PATCH BANK 2" }));
    EXPECT_EQ (list.getNumChildComponents(), 3);

    // Rows 3 to 5 are new and get a button text at once, but their names stay empty until
    // setBankNames is called again.
    list.setNumBanks (6);
    EXPECT_EQ (textsOf (list).joinIntoString (","),
               "BANK 1|LOCAL PATCH BANK 0,BANK 2|LOCAL PATCH BANK 1,BANK 3|LOCAL PATCH BANK 2,BANK 4|,BANK 5|,BANK 6|");

    list.setBankNames ("LOCAL SEQ BANK");
    EXPECT_EQ (list.getBank (5)->getName(), "LOCAL SEQ BANK 5");
}

TEST (LocalBankList, ABankIsReadClampedToTheLastAndADragCarriesItsRowsName)
{
    PageStandIn page;
    BankList list (page, 10);
    list.setBankNames ("LOCAL PATCH BANK");
    list.setSize (60, 200);

    // Only the upper end is clamped: 40 gives bank 9, while -1 gives null, as does index 0 in a
    // list without banks.
    EXPECT_EQ (list.getBank (40), list.getBank (9));
    EXPECT_EQ (list.getBank (-1), nullptr);
    EXPECT_EQ (BankList (page, 0).getBank (0), nullptr);

    auto& third = list.getBank (2)->getButton();
    list.getBank (2)->mouseDrag (mouseEventAt (third, { 45.0f, 5.0f }, {}, juce::Point<float> { 5.0f, 5.0f }, true));
    // Comparing the whole array also checks that one mouseDrag call reports the drag once.
    EXPECT_EQ (page.descriptions, juce::StringArray { "LOCAL PATCH BANK 2" });

    list.selectFirstBank();
    EXPECT_TRUE (list.getBank (0)->getButton().getToggleState());
}
