// Seeded random runs of the Zelka and Dravik librarian in the plug-in: transfers started, asked
// about and answered, the editor closed and reopened, the instrument answering in every style and
// reporting its own patch and sequence; after each run the state object holds what the instrument
// last reported as its own, nothing waits, and the editor shows what a fresh one shows.

#include "ZelkaDravikTransferRig.h"
#include "instruments/decoding/QVT_Patch_Dump_Walk.h"
#include "support/gui/ControlGestures.h"
#include "support/gui/LibrarianModelRig.h"

namespace ZelkaDravikModelRuns
{
namespace
{
constexpr int zelka8 = 24;

class ZelkaDravikFamily : public LibrarianModelRig
{
public:
    ZelkaDravikFamily()
        : LibrarianModelRig (zelka8, SimulatedPresetMemory::questions(),
                             [this] (SimulatedInstrument& instrument) { memory.teach (instrument); })
    {
    }

    ZelkaDravikFrame* frame() const { return plugin->shownFrame<ZelkaDravikFrame>(); }
    ZelkaDravikPresetPage* page() const
    {
        auto* f = frame();
        return f != nullptr ? dynamic_cast<ZelkaDravikPresetPage*> (f->getPage (ZelkaDravikFrameTables::Role::preset))
                            : nullptr;
    }
    ZelkaDravikState& state() const { return plugin->state<ZelkaDravikState>(); }

    void begin (ModelRun& run)
    {
        beginRun (run);
        reportOwnPatch (run);
        reportOwnSequence (run);
    }

    void end (ModelRun& run)
    {
        run.step ("end: the open question answered no, every answer sent, every time-out run");
        if (auto* popup = page() != nullptr && !page()->getTransfer().isPanelModeOn()
                              ? page()->getTransfer().getProgressPopup()
                              : nullptr)
            clickOn (*popup->getButton (QVT_Loading_Popup::noButton));
        settleAll();
        run.check (!state().awaitsNames(), "no bank's names are left awaited");
        checkNothingOwed (run);
        run.check (state().patchImage == ownImage, "the current patch is the instrument's own (" +
                                                       describeImage (state().patchImage) + " / " +
                                                       describeImage (ownImage) + ")");
        run.check (state().patchName == ownName,
                   "the current patch's name is the instrument's own: " + state().patchName + " / " + ownName);
        run.check (state().sequenceNotes == ownSequence,
                   "the current sequence is the instrument's own (slot " + juce::String (state().sequenceSlot) + ")");
        checkTwinUntouched (run);
        checkNoUpdateBegun (run);
        checkReopenedEqualsFresh (run, ownReports());
    }

    /** No update runs: the instrument was sent neither its reboot into the bootloader nor an
        update's start. */
    void checkNoUpdateBegun (ModelRun& run)
    {
        const auto reboot = SimulatedModels::frame (modelId, { 0x7F });
        const auto start = SimulatedModels::frame (modelId, { 0x01, 0x04, 0x01 });
        const auto same = [] (const juce::MidiMessage& a, const juce::MidiMessage& b)
        {
            return a.getRawDataSize() == b.getRawDataSize() &&
                   std::equal (a.getRawData(), a.getRawData() + a.getRawDataSize(), b.getRawData());
        };
        for (const auto& received : plugin->instrument->getReceived())
            if (same (received.message, reboot) || same (received.message, start))
                return run.fail ("the instrument was sent a bootloader message");
    }

    // The instrument's own reports: the musician picks a patch or a sequence on it.
    void reportOwnPatch (ModelRun& run)
    {
        letOwedAnswersEnd();
        const auto bank = run.below (4), slot = run.below (100), shift = run.below (128);
        const auto dump =
            SimulatedDumps::zelkaDravikPatchDump (modelId, [shift] (int p) { return (p * 5 + shift) % 128; });
        const auto name = "Own " + juce::String (bank) + "-" + juce::String (slot);
        run.note ("bank " + juce::String (bank) + " slot " + juce::String (slot) + ", values from " +
                  juce::String (shift));
        if (const auto patch = QVT_Patch_Dump_Walk::walkPatchDump (state().model.tables, dump.getRawData(),
                                                                   dump.getRawDataSize(), state().midiChannel))
        {
            ownImage.clearQuick();
            for (const auto value : patch->image)
                ownImage.add ((juce::uint16) value);
        }
        ownName = name;
        ownPatchReport = { dump, SimulatedDumps::zelkaDravikName (modelId, 0x03, bank, slot, name) };
        plugin->fromInstrument (ownPatchReport);
        settle();
    }

    void reportOwnSequence (ModelRun& run)
    {
        letOwedAnswersEnd();
        const auto slot = run.below (100), shift = run.below (256);
        std::vector<juce::uint8> notes (3073), settings (532);
        for (size_t i = 0; i < notes.size(); ++i)
            notes[i] = (juce::uint8) ((int) i * 3 + shift);
        for (size_t i = 0; i < settings.size(); ++i)
            settings[i] = (juce::uint8) ((int) i + shift);
        run.note ("slot " + juce::String (slot) + ", notes from " + juce::String (shift));
        ownSequence.clearQuick();
        for (const auto byte : notes)
            ownSequence.add (byte);
        ownSequenceReport = SimulatedDumps::zelkaDravikSequence (modelId, slot, notes, settings, 11);
        plugin->fromInstrument (ownSequenceReport);
        settle();
    }

    // The user's actions on the preset page.
    void showPresetPage (ModelRun& run)
    {
        if (frame() == nullptr)
            return run.note ("no editor");
        clickOn (*frame()->getControls().mainPageButtons[ZelkaDravikControls::presetManager]);
        settle();
    }

    void askBankNames (ModelRun& run)
    {
        if (page() == nullptr)
            return run.note ("no page");
        frame()->showMainPage (ZelkaDravikControls::presetManager);
        page()->selectCurrentBank();
        settle();
    }

    void prepare (ModelRun& run)
    {
        auto* p = page();
        if (p == nullptr)
            return run.note ("no page");
        // The user is on the preset page to start one.
        frame()->showMainPage (ZelkaDravikControls::presetManager);
        auto& transfer = p->getTransfer();
        const auto type = run.oneIn (3) ? sequencePreset : patchPreset;
        const auto item = [&] (int slot) { return p->getPresetList().getBank (type, 0)->itemAt (slot); };
        const auto a = run.below (100), b = run.below (100);
        const auto what = run.below (4);
        const char* names[] = { "replace", "swap", "export", "import" };
        run.note (juce::String (names[what]) + (type == sequencePreset ? " sequence " : " patch ") + juce::String (a) +
                  " onto " + juce::String (b));
        bool prepared = false;
        if (what == 0 || what == 1)
            prepared = transfer.prepareMove (what == 0 ? PresetOperation::replace : PresetOperation::swap, type,
                                             { item (a) }, { item (b) });
        else if (what == 2)
            prepared = transfer.prepareExport (type, { item (a), item (b) },
                                               [] (const auto&, const auto&) { return PresetTransfer::Written::yes; });
        else if (type == patchPreset)
        {
            prepared = transfer.prepareImport (type, { item (b) });
            if (prepared)
                transfer.addImportedPreset (item (a), { SimulatedPresetMemory::patchDump (0, a, modelId) });
        }
        if (!prepared)
            return run.note ("refused by the page");
        p->displayConfirmationWindow ({});
        settle();
    }

    void answerQuestion (ModelRun& run)
    {
        auto* p = page();
        auto* popup = p != nullptr ? p->getTransfer().getProgressPopup() : nullptr;
        // Until it is answered the operation is prepared, not started: the panel mode is still off.
        if (popup == nullptr || p->getTransfer().isPanelModeOn())
            return run.note ("no question open");
        const auto yes = !run.oneIn (4);
        run.note (yes ? "yes" : "no");
        if (auto* button = popup->getButton (yes ? QVT_Loading_Popup::yesButton : QVT_Loading_Popup::noButton))
            clickOn (*button);
        settle();
    }

    std::vector<juce::MidiMessage> ownReports() const
    {
        auto reports = ownPatchReport;
        reports.insert (reports.end(), ownSequenceReport.begin(), ownSequenceReport.end());
        return reports;
    }

    void afterReplug (ModelRun& run) override
    {
        reportOwnPatch (run);
        reportOwnSequence (run);
    }

    SimulatedPresetMemory memory;
    juce::Array<juce::uint16> ownImage;
    juce::String ownName;
    juce::Array<juce::uint8> ownSequence;
    std::vector<juce::MidiMessage> ownPatchReport, ownSequenceReport;

private:
    static juce::String describeImage (const juce::Array<juce::uint16>& image)
    {
        juce::String text;
        for (int i = 0; i < juce::jmin (6, image.size()); ++i)
            text << image[i] << " ";
        return text.trimEnd() + (image.size() > 6 ? " ..." : "");
    }
};

std::vector<ModelAction<ZelkaDravikFamily>> zelkaDravikActions()
{
    auto actions = sharedActions<ZelkaDravikFamily>();
    const std::vector<ModelAction<ZelkaDravikFamily>> own {
        { "show the preset page", 4, [] (auto& f, auto& run) { f.showPresetPage (run); } },
        { "ask a bank's names", 2, [] (auto& f, auto& run) { f.askBankNames (run); } },
        { "prepare a transfer and ask", 8, [] (auto& f, auto& run) { f.prepare (run); } },
        { "answer the open question", 6, [] (auto& f, auto& run) { f.answerQuestion (run); } },
        { "start a transfer, confirmed at once", 6,
          [] (auto& f, auto& run)
          {
              f.prepare (run);
              f.answerQuestion (run);
          } },
        { "the instrument reports its own patch", 2, [] (auto& f, auto& run) { f.reportOwnPatch (run); } },
        { "the instrument reports its own sequence", 1, [] (auto& f, auto& run) { f.reportOwnSequence (run); } },
    };
    actions.insert (actions.end(), own.begin(), own.end());
    return actions;
}

TEST (LibrarianModel, ZelkaDravikRunsKeepTheInstrumentsOwnState)
{
    ZelkaDravikFamily family;
    runCampaign (family, "Zelka/Dravik", zelkaDravikActions(), 3, 10);
}
} // namespace
} // namespace ZelkaDravikModelRuns
