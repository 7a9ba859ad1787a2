/*
 * Runs the preset manager page: it lays out the buttons, the list and the error label, and passes
 * button presses, renames and instrument replies to the list or to the transfer. A press changes
 * the shown type or bank; names already held appear at once, others are requested, and their
 * replies return through `setUiVal`. Moves, imports and exports share one path: the transfer
 * prepares the operation, a popup asks, and the answer starts or ends it. Callbacks from popups
 * and choosers hold a safe pointer, since the page can be gone before they fire.
 */
#include "presets/zelka_dravik/ZelkaDravikPresetPages.h"

#include "app/layout/TovinAppLayoutHelper.h"
#include "core/devices/QVT_Velto_Messages.h"
#include "editor/colours/AppColourIds.h"
#include "editor/controls/ButtonLooks.h"
#include "editor/layout/ProportionalLayout.h"
#include "frames/ZelkaDravikFrames.h"
#include "frames/device/ZelkaDravikSysexTypes.h"
#include "instruments/zelka_dravik/state/ZelkaDravikState.h"
#include "presets/zelka_dravik/PresetFileOperations.h"

namespace
{
namespace Command = ZelkaDravikSysexType;

bool isNameReply (int command)
{
    return command == Command::patchName || command == Command::sequenceName || command == Command::fxPresetName;
}

/** Where a button sits in the column layout: column 1 or 2, row 1 to 5. */
struct ColumnPlace
{
    int widget, column, row;
};

/** Where a widget sits in the small layout's grid of 32 columns by 36 rows. */
struct GridPlace
{
    int widget;
    double x, y, width, height;
};

// The page's widgets by number: Patch, Seq, FX, banks 0-4, Seq Bank, FX Bank, Replace, Swap.
constexpr int patch = 0, seq = 1, fx = 2, bank0 = 3, seqBank = 8, fxBank = 9, replace = 10, swap = 11;

// clang-format off
const std::vector<ColumnPlace> eightVoiceColumns {
    { patch, 1, 1 }, { seq, 1, 2 }, { fx, 1, 3 }, { replace, 1, 4 }, { swap, 1, 5 },
    { bank0, 2, 1 }, { bank0 + 1, 2, 2 }, { bank0 + 2, 2, 3 }, { bank0 + 3, 2, 4 }, { bank0 + 4, 2, 5 },
    { seqBank, 2, 3 }, { fxBank, 2, 3 },
};
// The sequence bank button shares column 2, row 3 with bank 1. `showPresetType` shows the bank
// buttons or the sequence button, not both, so they don't collide.
const std::vector<ColumnPlace> fiveVoiceColumns {
    { patch, 1, 1 }, { seq, 1, 2 }, { replace, 1, 4 }, { swap, 1, 5 },
    { bank0, 2, 2 }, { bank0 + 1, 2, 3 }, { bank0 + 2, 2, 4 }, { seqBank, 2, 3 },
};
// Both single bank buttons span 30 columns over the places of the five patch banks, which are
// hidden whenever one of them shows.
const std::vector<GridPlace> eightVoiceGrid {
    { patch, 1, 1, 8, 2 }, { seq, 10, 1, 8, 2 }, { fx, 19, 1, 8, 2 },
    { bank0, 1, 5, 5, 2 }, { bank0 + 1, 7, 5, 5, 2 }, { bank0 + 2, 13, 5, 5, 2 }, { bank0 + 3, 19, 5, 5, 2 },
    { bank0 + 4, 25, 5, 5, 2 }, { seqBank, 1, 5, 30, 2 }, { fxBank, 1, 5, 30, 2 },
    { replace, 1, 33, 14, 2 }, { swap, 17, 33, 14, 2 },
};
// Has no entry for FX or for banks 3 and 4: with three bank buttons, `widget` would return null
// for those banks and the layout dereferences its result.
const std::vector<GridPlace> fiveVoiceGrid {
    { patch, 7, 1, 8, 2 }, { seq, 16, 1, 8, 2 },
    { bank0, 7, 5, 5, 2 }, { bank0 + 1, 13, 5, 5, 2 }, { bank0 + 2, 19, 5, 5, 2 }, { seqBank, 11.5, 5, 8, 2 },
    { replace, 1, 33, 14, 2 }, { swap, 17, 33, 14, 2 },
};
// clang-format on

constexpr int presetGridColumns = 32, presetGridRows = 36;
constexpr int progressPopupId = 0;
// The confirmation's answers: its button indices plus 1.
constexpr int alwaysYesAnswer = 1, yesAnswer = 2, noAnswer = 3;
// The list fills rows 8 to 32 of the 36, between the bank buttons, which end at row 7, and Replace
// and Swap, which start at row 33.
constexpr double listX = 0, listY = 8, listWidth = 32, listHeight = 24;
constexpr int smallListWidths = 6;  // the small layout's list is six page widths long
constexpr int columnListWidths = 2; // the column layout's, twice the list area
// ARGB: an alpha of 0xE6 (230 of 255) lets about a tenth of the list show through the label.
constexpr juce::uint32 errorLabelBackground = 0xE6505050;

/** Column geometry of the normal layout, in the page's pixels. */
struct Columns
{
    // The unit is a twelfth of the width and a tenth of the height. A page of 1200 by 800 gives u
    // = 100, v = 80, column edges at 100 and 200, and buttons of 75 by 80.
    explicit Columns (juce::Rectangle<int> page)
        : u ((float) page.getWidth() / 12.0f)
        , v ((float) page.getHeight() / 10.0f)
        , a (juce::roundToInt (u))
        , b (juce::roundToInt (2.0f * u))
        , buttonWidth (juce::roundToInt (0.75f * u))
        , buttonHeight (juce::jmax (0, juce::roundToInt (v)))
    {
    }

    // Rows are two units apart, starting half a unit down: with v = 80, row 1 is at 40, row 2 at
    // 200 and row 5 at 680.
    int rowY (int row) const { return juce::roundToInt ((0.5f + 2.0f * (float) (row - 1)) * v); }
    // Centres a button in its column: with the edges at 100 and 200 and a width of 75, column 1
    // gives 12 and column 2 gives 112.
    int columnX (int column) const
    {
        return column == 1 ? (a - buttonWidth) / 2 : a + (juce::jmax (0, b - a) - buttonWidth) / 2;
    }

    // Members are initialised in the order declared here, and the ones below are computed from `u`
    // and `v`, so these two must stay first.
    const float u, v;
    const int a, b, buttonWidth, buttonHeight;
};
} // namespace

ZelkaDravikPresetPage::ZelkaDravikPresetPage (ZelkaDravikFrame& frame, int deviceIndex)
    : ZelkaDravikPage (frame, deviceIndex, {}, "Preset Manager")
    , model (ZelkaDravikPresetModel::forModel (frame.getFrameModel().modelId))
    , layoutHelper (TovinAppLayoutHelper::getInstance())
    , nameRequestTimer (frame.getTimers().createTimer (
          [this]
          {
              // Stopped first so that it fires once per start. The request reads the pending type
              // and bank at this moment, so it carries the latest wish.
              nameRequestTimer->stop();
              getFrame().requestPresetNames (pendingNameRequestType, pendingNameRequestBank);
          }))
    , autoScrollTimer (frame.getTimers().createTimer ([this] { autoScroll(); }))
    , errorLabelTimer (frame.getTimers().createTimer (
          [this]
          {
              errorLabelTimer->stop();
              presetErrorLabel.setText ({}, juce::dontSendNotification);
              presetErrorLabel.setVisible (false);
          }))
    , windows (PresetPageWindows::makeDefault())
{
    setName ("PresetSection");

    setUpButton (patchButton, 1, true);
    setUpButton (seqButton, 1, true);
    if (model.hasFxPresets)
        setUpButton (fxButton, 1, true);
    // The initial toggles are silent because a notification would run `buttonClicked`, which
    // reaches into `presetList` before it exists.
    patchButton.setToggleState (true, juce::dontSendNotification);

    // A button's index in `bankButtons` is its bank number; `buttonClicked`, `selectCurrentBank`
    // and `widget` rely on that.
    for (int bank = 0; bank < model.patchBanks; ++bank)
    {
        auto& button = *bankButtons.add (std::make_unique<ZelkaButton> ("Bank " + juce::String (bank)));
        setUpButton (button, 2, true);
        button.setName ("Bank-" + juce::String (bank));
        button.addMouseListener (this, true);
    }
    bankButtons[0]->setToggleState (true, juce::dontSendNotification);

    setUpButton (replaceButton, 3, true);
    setUpButton (swapButton, 3, true);
    replaceButton.setToggleState (true, juce::dontSendNotification);

    // Alone in its radio group, this button can't be clicked off, and `buttonClicked` has no case
    // for it. It acts as a label for the single sequence bank.
    setUpButton (seqBankButton, 4, false);
    seqBankButton.setName ("SeqBank");
    seqBankButton.addMouseListener (this, true);
    seqBankButton.setToggleState (true, juce::dontSendNotification);
    if (model.hasFxPresets)
    {
        setUpButton (fxBankButton, 5, false);
        fxBankButton.setName ("FxBank");
        fxBankButton.addMouseListener (this, true);
        fxBankButton.setToggleState (true, juce::dontSendNotification);
    }

    addAndMakeVisible (presetListViewport);
    presetList = std::make_unique<ZelkaDravikPresetList> (frame, *this);
    // False leaves ownership with the page's `presetList`, which is why the destructor detaches
    // the list before deleting it.
    presetListViewport.setViewedComponent (presetList.get(), false);
    // Touch scrolls the list; a mouse or pen drag moves presets, and would otherwise also move the
    // list under the pointer.
    presetListViewport.setScrollOnDragMode (juce::Viewport::ScrollOnDragMode::nonHover);
    presetListViewport.setScrollBarsShown (false, false, false, true);

    presetErrorLabel.setColour (juce::Label::backgroundColourId, juce::Colour (errorLabelBackground));
    presetErrorLabel.setColour (juce::Label::textColourId, juce::Colours::white);
    presetErrorLabel.setJustificationType (juce::Justification::centred);
    presetErrorLabel.setAlwaysOnTop (true);
    // Added hidden; `errorLabelTimer` hides it again after an error has been shown.
    addChildComponent (presetErrorLabel);

    transfer = std::make_unique<PresetTransfer> (frame, static_cast<PresetTransfer::Page&> (*this));
}

ZelkaDravikPresetPage::~ZelkaDravikPresetPage()
{
    // The transfer's popup goes first; the list lets go of the page's mouse listening.
    transfer.reset();
    presetListViewport.setViewedComponent (nullptr, false);
    presetList.reset();
}

void ZelkaDravikPresetPage::setUpButton (ZelkaButton& button, int radioGroup, bool visible)
{
    button.setClickingTogglesState (true);
    button.setRadioGroupId (radioGroup);
    button.addListener (this);
    if (visible)
        addAndMakeVisible (button);
    else
        addChildComponent (button);
}

juce::Component* ZelkaDravikPresetPage::widget (int which)
{
    switch (which)
    {
        case patch:
            return &patchButton;
        case seq:
            return &seqButton;
        case fx:
            return &fxButton;
        case seqBank:
            return &seqBankButton;
        case fxBank:
            return &fxBankButton;
        case replace:
            return &replaceButton;
        case swap:
            return &swapButton;
        // Any other number is taken as a bank, counted from `bank0`; a bank the model lacks gives
        // null.
        default:
            return bankButtons[which - bank0];
    }
}

//==============================================================================
void ZelkaDravikPresetPage::setUiVal (const juce::MidiMessage& message, int size)
{
    // The raw data starts with F0 and the command is byte 5, so a message needs at least six bytes
    // to be sorted into name replies and transfer replies.
    if (!message.isSysEx() || message.getRawDataSize() <= 5)
        return;

    // The ledger of the state object awaits the names a page asks for, and ends that wait.
    if (isNameReply (message.getRawData()[5]))
        presetList->setUiVal (message, size);
    else
        transfer->handleReply (message, size);
}

void ZelkaDravikPresetPage::setPresetName (int type, const juce::String& name, int bank, int number)
{
    auto* record = presetList->getBank (type, bank);
    if (record == nullptr || !juce::isPositiveAndBelow (number, PresetBank::slots))
        return;

    // The name is stored even when its bank is out of view, so that a later switch can show it.
    // Only patches have several banks, so for the other types the type alone decides whether the
    // button changes too.
    record->setName (number, name);
    if (type == shownPresetType && (type != patchPreset || bank == patchBank))
        presetList->buttons[number]->setPresetName (name);
}

// Decides by comparing records instead of type and bank. `destination.number` must be a slot from
// 0 to 99, since it indexes the buttons without a check.
void ZelkaDravikPresetPage::showWrittenName (int type, const PresetItem& destination, const juce::String& name)
{
    auto* record = presetList->getBank (type, destination.bank);
    if (record == nullptr)
        return;

    record->setName (destination.number, name);
    if (record == presetList->getShownBank())
        presetList->buttons[destination.number]->setPresetName (name);
}

void ZelkaDravikPresetPage::selectCurrentBank()
{
    const auto* state = getFrame().getModelState();
    // The instrument may report a bank for which the page has no button; the page then stays as it
    // is.
    if (state == nullptr || !juce::isPositiveAndBelow (state->patchBank, bankButtons.size()))
        return;

    const auto bank = state->patchBank;
    if (shownPresetType != patchPreset)
    {
        // The other views stay; Patch returns to the current bank.
        patchBank = (juce::uint8) bank;
        bankButtons[bank]->setToggleState (true, juce::dontSendNotification);
        return;
    }

    // Bank 0 goes off first, so a page still on bank 0 asks for its names again.
    shownBank = PresetItem::noAddress;
    bankButtons[0]->setToggleState (false, juce::dontSendNotification);
    bankButtons[bank]->setToggleState (true, juce::sendNotification);
    // If the bank's button was already on, no notification came and `showBank` didn't run, so the
    // placeholder set above has to be replaced here.
    shownBank = (juce::uint8) bank;
    patchBank = (juce::uint8) bank;
}

//==============================================================================
void ZelkaDravikPresetPage::buttonClicked (juce::Button* button)
{
    // Turning one radio button on turns the others in its group off, and those report a click as
    // well. Only the button that went on counts.
    if (!button->getToggleState())
        return;

    if (const auto bank = bankButtons.indexOf (dynamic_cast<ZelkaButton*> (button)); bank >= 0)
        showBank (bank);
    else if (button == &patchButton)
        showPresetType (patchPreset);
    else if (button == &seqButton)
        showPresetType (sequencePreset);
    else if (button == &fxButton)
        showPresetType (fxPreset);
}

void ZelkaDravikPresetPage::showBank (int bank)
{
    // With sequences or effects on view, the bank is only remembered, and `showPresetType` returns
    // to it when Patch is pressed.
    if (shownPresetType != patchPreset)
    {
        patchBank = (juce::uint8) bank;
        return;
    }

    // A second press on the shown bank asks for nothing. `selectCurrentBank` gets past this test
    // by setting `shownBank` to `noAddress`.
    if (bank == shownBank)
        return;

    shownBank = (juce::uint8) bank;
    patchBank = (juce::uint8) bank;
    showNamesOrAsk (patchPreset, bank);
    // Presets selected in other banks stay selected.
    presetList->refreshSelection();
}

void ZelkaDravikPresetPage::showPresetType (int type)
{
    shownPresetType = type;
    // Sequences and effect presets have the single bank 0; patches return to the bank last chosen.
    shownBank = type == patchPreset ? patchBank : (juce::uint8) 0;

    for (auto* bankButton : bankButtons)
        bankButton->setVisible (type == patchPreset);
    seqBankButton.setVisible (type == sequencePreset);
    fxBankButton.setVisible (type == fxPreset && model.hasFxPresets);

    showNamesOrAsk (type, shownBank);
    // Exports and imports apply the shown type to the selection, so a selection must not outlive a
    // change of type, whereas it may span several patch banks.
    presetList->clearSelection();
}

// The record is looked up for the bank on view, not from the arguments, which serve only the
// request. Callers therefore update the shown type and bank first.
void ZelkaDravikPresetPage::showNamesOrAsk (int type, int bank)
{
    const auto* record = presetList->getShownBank();
    if (record != nullptr && record->namesLoaded)
        presetList->showBankNames();
    else
        requestBankNames (type, bank);
}

void ZelkaDravikPresetPage::requestBankNames (int type, int bank)
{
    auto* state = getFrame().getModelState();
    // The pending fields hold a single wish: pressing banks 1, 2 and 3 while names are awaited
    // leaves only bank 3 to be asked for. Without a state object there is nothing to wait for, and
    // the request goes out directly.
    if (state != nullptr && state->awaitsNames())
    {
        // One request at a time: the latest wish goes out once the running one has had its turn.
        pendingNameRequestType = type;
        pendingNameRequestBank = bank;
        nameRequestTimer->start (nameRequestDelayMs);
        return;
    }

    getFrame().requestPresetNames (type, bank);
}

//==============================================================================
void ZelkaDravikPresetPage::labelTextChanged (juce::Label* label)
{
    // The text carries the slot in its first two characters and the name after them: "07Strings"
    // renames slot 7 to "Strings". Exactly two characters give an empty name.
    const auto text = label->getText();
    const auto* shown = presetList->getShownBank();
    if (shown == nullptr || text.length() < 2)
        return;

    auto item = shown->itemAt (text.substring (0, 2).getIntValue());
    // `itemAt` answers a slot outside 0 to 99 with the default item, recognised here by its
    // number.
    if (item.number == PresetItem::noAddress)
        return;

    item.name = text.substring (2);
    renamePreset (item);
}

// Opens the popup that asks the question and then stays with the transfer for its progress. The
// transfer must already be prepared, since an answer is ignored while it is idle.
void ZelkaDravikPresetPage::displayConfirmationWindow (const PresetQuestion& question)
{
    transfer->clearFailureText();
    // The popup belongs to the overlay it opens on; the transfer lets go of it when it closes.
    auto* popup = new QVT_Loading_Popup (this, "Preset Manager", "", question.getText(), transfer->alwaysYes);
    popup->onResult = [page = juce::Component::SafePointer<ZelkaDravikPresetPage> (this)] (int index)
    {
        // Once the transfer has let go of its popup, a late result is dropped. Button 0 becomes
        // answer 1, "always yes", and button 2 becomes answer 3, "no".
        if (page != nullptr && page->transfer->getProgressPopup() != nullptr)
            page->tovinAlertWindowCallback (progressPopupId, index + 1);
    };
    transfer->attachPopup (popup);
    // The popup still opens after an earlier "always yes", but is answered at once. This must
    // follow `attachPopup`, so that the transfer has its popup when it starts.
    if (transfer->alwaysYes)
        tovinAlertWindowCallback (progressPopupId, yesAnswer);
}

void ZelkaDravikPresetPage::tovinAlertWindowCallback (int popupId, int answer)
{
    if (popupId != progressPopupId || transfer->getOperation() == PresetOperation::idle)
        return;

    switch (answer)
    {
        case alwaysYesAnswer:
            // Set before the start and left on, so later questions are answered without a press.
            transfer->alwaysYes = true;
            transfer->start();
            break;
        case yesAnswer:
            transfer->start();
            break;
        case noAnswer:
            transfer->finishOperation (true);
            break;
        default:
            break;
    }
}

void ZelkaDravikPresetPage::movePresets (PresetOperation kind, int type, const juce::Array<PresetItem>& sources,
                                         const juce::Array<PresetItem>& destinations)
{
    // A refused move ends here, before any popup is opened.
    if (!transfer->prepareMove (kind, type, sources, destinations))
        return;

    PresetQuestion question;
    question.kind = kind == PresetOperation::swap ? PresetQuestion::swap : PresetQuestion::replace;
    question.presetType = type;
    for (const auto& item : sources)
        question.sourcePositions.add (item.getPosition());
    for (const auto& item : destinations)
        question.destinationPositions.add (item.getPosition());
    displayConfirmationWindow (question);
}

void ZelkaDravikPresetPage::importFiles (int type, juce::Array<PresetItem> destinations,
                                         const juce::Array<juce::File>& files)
{
    // The destinations may have been selected in any order; sorting by position makes them run
    // upwards through the slots. The array is passed by value so that the caller's stays
    // untouched.
    std::sort (destinations.begin(), destinations.end(),
               [] (const PresetItem& a, const PresetItem& b) { return a.getPosition() < b.getPosition(); });
    const int slots = destinations.size();
    // `files` can refer to the page's `chosenFiles`, which `importFilesChosen` clears as soon as
    // this method returns, so the check captures a copy.
    const auto check = [this, type, files, slots]
    { PresetFileOperations::checkImportFiles (*transfer, type, model.modelId, files, slots); };
    if (files.isEmpty() || !transfer->prepareImport (type, destinations, check))
        return;

    PresetQuestion question;
    question.kind = PresetQuestion::importPresets;
    question.presetType = type;
    question.fileCount = files.size();
    for (const auto& item : destinations)
        question.destinationPositions.add (item.getPosition());
    displayConfirmationWindow (question);
}

void ZelkaDravikPresetPage::exportPresets (int type, const juce::Array<PresetItem>& presets, const juce::File& folder)
{
    const auto askForFolder = [this]
    {
        windows->chooseExportFolder (
            lastFolder,
            [page = juce::Component::SafePointer<ZelkaDravikPresetPage> (this)] (const auto& results)
            {
                if (page != nullptr)
                    page->exportFolderChosen (results);
            });
    };
    // Without a folder the transfer is given the chooser to call, and `exportFolderChosen`
    // supplies the writer later through `beginExport`. With one, the writer is handed over from
    // the start.
    const auto prepared =
        folder == juce::File()
            ? transfer->prepareExport (type, presets, {}, askForFolder)
            : transfer->prepareExport (type, presets, PresetFileOperations::exportInto (*transfer, folder));
    if (!prepared)
        return;

    PresetQuestion question;
    question.kind = PresetQuestion::exportPresets;
    question.presetType = type;
    for (const auto& item : presets)
        question.sourcePositions.add (item.getPosition());
    displayConfirmationWindow (question);
}

void ZelkaDravikPresetPage::renamePreset (const PresetItem& item)
{
    // The payload is the command, type, bank and slot, followed by one value per character without
    // a length.
    juce::Array<int> payload { Command::rename, shownPresetType, item.bank, item.number };
    for (const auto character : item.name)
        payload.add ((int) character);

    // The selection holds copies of the items, so their names have to be changed as well as the
    // bank's record.
    for (auto& selected : presetList->selection)
        if (selected.isSamePreset (item))
            selected.name = item.name;
    if (auto* shown = presetList->getShownBank())
        shown->setName (item.number, item.name);

    auto& frame = getFrame();
    frame.sendMidi (ZelkaDravikFrameTables::Source::preset, QVT_Velto_Messages::makeFrame (model.modelId, payload));

    const auto* state = frame.getModelState();
    if (state == nullptr)
        return;

    // Only a rename of the instrument's current patch or sequence reaches beyond the list; for
    // other presets the work is done.
    if (shownPresetType == patchPreset && state->patchBank == item.bank && state->patchSlot == item.number)
    {
        frame.setPatchDisplay (item.name, item.bank, item.number);
    }
    else if (shownPresetType == sequencePreset && item.bank == 0 && state->sequenceSlot == item.number)
    {
        // The sequencer page and the list hear the new name as if the instrument had reported it.
        juce::Array<int> name { Command::sequenceName, item.bank, item.number, item.name.length() };
        for (const auto character : item.name)
            name.add ((int) character);
        const auto message = QVT_Velto_Messages::makeFrame (model.modelId, name);
        // The raw size counts the closing F7, so minus 2 gives the index of the byte before it: in
        // a message of 20 bytes, F7 is at 19 and 18 is passed.
        frame.receiveMidi (message, message.getRawDataSize() - 2);
    }
}

//==============================================================================
void ZelkaDravikPresetPage::paint (juce::Graphics& g)
{
    g.fillAll (ButtonLooks::colourOf (*this, AppColourIds::boxColourId));
    g.setColour (ButtonLooks::colourOf (*this, model.pageLineColourId));

    if (layoutHelper->isSmallLayout())
    {
        // Two eighteenths of the height equal four of the grid's 36 rows, which frames the kind
        // buttons in rows 1 and 2. A page 900 high gets a box of 100.
        g.drawRect (juce::Rectangle<int> (0, 0, getWidth(), juce::roundToInt (2.0f * ((float) getHeight() / 18.0f))),
                    1);
        return;
    }

    // The columns, and the links between the kind buttons and between Replace and Swap.
    const Columns c (getLocalBounds());
    g.drawRect (0, 0, c.a, getHeight(), 1);
    g.drawRect (c.a, 0, juce::jmax (0, c.b - c.a), getHeight(), 1);
    g.drawRect (c.b, 0, juce::jmax (0, getWidth() - c.b), getHeight(), 1);

    // The links run through the middle of column 1. Child buttons are painted over their parent,
    // so the lines show only in the gaps between them.
    const auto x = (float) (c.a / 2);
    const auto half = c.buttonHeight / 2;
    // An end row of 3 carries the line on to FX, and 2 stops it at Seq, where the model has no
    // button below.
    g.drawLine (x, (float) (c.rowY (1) + half), x, (float) (c.rowY (model.kindLinkEndRow) + half), 2.0f);
    g.drawLine (x, (float) (c.rowY (4) + half), x, (float) (c.rowY (5) + half), 2.0f);
}

void ZelkaDravikPresetPage::resized()
{
    if (layoutHelper->isSmallLayout())
        layOutProportionally();
    else
        layOutColumns();
}

void ZelkaDravikPresetPage::layOutColumns()
{
    const Columns c (getLocalBounds());
    for (const auto& place : model.hasFxPresets ? eightVoiceColumns : fiveVoiceColumns)
        widget (place.widget)->setBounds (c.columnX (place.column), c.rowY (place.row), c.buttonWidth, c.buttonHeight);

    const juce::Rectangle<int> listArea (c.b, 0, juce::jmax (0, getWidth() - c.b), getHeight());
    presetListViewport.setBounds (listArea);
    presetErrorLabel.setBounds (listArea);
    // Twice the width of its viewport, so the list scrolls sideways: a page 1200 wide leaves an
    // area of 1000 and a list of 2000.
    presetList->setSize (columnListWidths * listArea.getWidth(), listArea.getHeight());
}

void ZelkaDravikPresetPage::layOutProportionally()
{
    // This constructor takes rows before columns, the reverse of the x, y order used for the
    // items.
    ProportionalLayout grid (presetGridRows, presetGridColumns);
    for (const auto& place : model.hasFxPresets ? eightVoiceGrid : fiveVoiceGrid)
        grid.addItem (*widget (place.widget), place.x, place.y, place.width, place.height);
    grid.addItem (presetListViewport, listX, listY, listWidth, listHeight);
    grid.addItem (presetErrorLabel, listX, listY, listWidth, listHeight);
    grid.performLayout (getLocalBounds());

    // Must follow `performLayout`, which gives the viewport the height read here. A page 400 wide
    // gets a list of 2400.
    presetList->setSize (juce::jmax (0, smallListWidths * getWidth()), presetListViewport.getHeight());
}
