#pragma once

// One librarian family in the plug-in for seeded model runs: the real processor, its editor as a
// host opens and closes it, and a simulated instrument whose answers to the librarian's questions
// take a style the run chooses. The actions and checks every family shares live here; each family
// adds its transfers, its instrument's own reports and its invariants.

#include "support/IsolatedRun.h"
#include "support/ModelRuns.h"
#include "support/TemporaryRoot.h"
#include "support/gui/PluginEditorRig.h"
#include "support/models/AnswerStyles.h"
#include "support/models/UpdateTakingOver.h"

#include <algorithm>
#include <atomic>

#include <gtest/gtest.h>

class LibrarianModelRig
{
public:
    using Teach = std::function<void (SimulatedInstrument&)>;

    LibrarianModelRig (int modelIdToUse, AnswerStyles::Questions questions, Teach teachToUse);
    virtual ~LibrarianModelRig();

    /** Plugs the instrument in, the editor closed until a run begins; false when it does not run. */
    bool start();

    /** Everything on its way has landed: the instrument's answers, the editor's next requests. */
    void settle();
    /** Moves the driven clock by `milliseconds`, in steps, the instrument answering between them. */
    void passTime (int milliseconds);
    /** The instrument answers again, sends what it held back, and time runs past every time-out. */
    void settleAll();

    /** The instrument sends what it held back, time passes until nothing is owed and then for
        `quietMs` more (a page's own wait ends, an answer can no longer come late), again until
        nothing is held back: a wait's end may ask it again (a page chooses its preset anew), and
        that answer too comes before what the instrument does next. For an instrument whose own
        report reads exactly as the answer to a question (the same messages in the same order):
        while such a question is open nothing can tell them apart. */
    void sendWhatIsHeldBack (int quietMs);
    /** The instrument sends what it held back before what it reports next, as it answers in
        order: the answers to what those answers ask in turn (a fetch's next preset) too. No time
        passes, so what it was asked and did not hold back stays open. */
    void sendHeldBackAtOnce();

    /** Brings the rig to a run's start: every wait over, the editor open on local libraries and a
        home folder of the run's own, no twin. */
    void beginRun (ModelRun& run);

    /** Where this run's local libraries live. */
    const QVT_App_Data_Location& runLibraries() const { return fresh->libraries; }

    // The actions every family shares.
    void closeEditor (ModelRun& run);
    void openEditor (ModelRun& run);
    void reopenEditor (ModelRun& run);
    void chooseStyle (ModelRun& run);
    void lateAnswersArrive (ModelRun& run);
    void timePasses (ModelRun& run);
    void unplugAndReplug (ModelRun& run);
    void twinAppears (ModelRun& run);
    /** A second instance of the plug-in opens on the instrument, with its editor; it stays until
        the run ends. */
    void otherInstanceOpens (ModelRun& run);
    /** The host sends a program change of one of `programs` through the plug-in; the instrument,
        once it has it, plays that program and reports it as `plays` says (none: its answer to a
        program change is already taught). */
    void hostChangesProgram (ModelRun& run, int programs, const std::function<void (int program)>& plays = {});

    /** The instrument's own report `report` as it comes: now and then with its channel reply (as
        it answers the settings page and the handshake) between two of its messages; half of those
        name another channel, the musician's turn of its channel knob there and back, the way back
        reported after the report. `channelOneByte`: the byte the model's reply names channel 1 by. */
    std::vector<juce::MidiMessage> withAChannelReplyBetween (ModelRun& run, std::vector<juce::MidiMessage> report,
                                                             int channelOneByte) const;

    /** The musician starts the instrument's update on the card, with another instrument of the
        model switched on at each of its reboots, and confirms it when asked. It runs on as time
        passes, its reboots and files among the run's next actions; once it ends (at the latest in
        `settleAll`) the run checks that it ended well and the editor follows the updated
        instrument, on its new version. Once a run. */
    void anUpdateBegins (ModelRun& run);
    /** Whether an update ran in this run. */
    bool updateRan() const { return update != nullptr; }
    /** Whether the instrument is taken by an update that has not ended: it plays and reports
        nothing of its own, and once in its bootloader answers no librarian. Notes it in `run`. */
    bool instrumentUpdating (ModelRun& run) const;

    /** How the campaign's updates met the librarian's work. */
    struct UpdateFigures
    {
        int begun = 0;
        /** Begun while an answer was owed. */
        int answerOwed = 0;
        /** Between their reboots, an instance owed an answer. */
        int openQuestionBetweenReboots = 0;
        /** Between their reboots, the run took an action of the librarian's (not only time passing,
            nor one held off until the instrument runs again). */
        int workBetweenReboots = 0;

        UpdateFigures& operator+= (const UpdateFigures& more);
        juce::String summary (const juce::String& family) const;
    };
    const UpdateFigures& getUpdateFigures() const { return updateFigures; }
    /** The run takes the action named `name` next; `actionEnded` once it has. */
    void actionBegins (const juce::String& name);
    void actionEnded();

    // The checks every family shares, after `settleAll`.
    /** Nothing is owed past its time-out, by each instance's state object's ledger. */
    void checkNothingOwed (ModelRun& run);
    /** A second instrument of the model was sent nothing beyond the handshake. */
    void checkTwinUntouched (ModelRun& run);
    /** The editor that lived through the run shows the sound a fresh editor shows, each fed the
        instrument's `own` reports of its current state. */
    void checkReopenedEqualsFresh (ModelRun& run, const std::vector<juce::MidiMessage>& own);

    bool editorOpen() const { return plugin->host.getEditor() != nullptr && plugin->host.shownTab() != nullptr; }

    /** A new processor, editor, instrument and clock: every run begins on them, and a failed run
        leaves them behind too. */
    bool restart();
    /** Lets go of the processor, editor, instruments and update, before the family that teaches
        the instrument its answers goes. */
    void letGo();

    std::unique_ptr<PluginEditorRig> plugin = std::make_unique<PluginEditorRig>();
    /** The second instance on the instrument, once one has opened in the run. */
    std::unique_ptr<OtherPluginInstance> other;
    AnswerStyles styles;
    const int modelId;
    /** The names of the parts of the editor whose controls hold the user's own settings, not the
        instrument's: a fresh editor starts them anew, so they are not compared. */
    juce::StringArray userSettings;

protected:
    /** The run `beginRun` began. */
    ModelRun& runPlayed() const { return *playing; }
    /** What the instrument reports of its own once it runs again after a replug. */
    virtual void afterReplug (ModelRun&) {}
    /** A second instance has just opened: it heard none of the instrument's reports before. */
    virtual void afterOtherInstanceOpens() {}
    /** The update its instrument's model takes; none when it takes none the librarian could run
        beside (its bootloader is entered by hand). */
    virtual const ServedModel* servedUpdate() const { return nullptr; }
    /** The editor is about to close (or close to reopen): whatever its pages still do ends cut short. */
    virtual void beforeEditorCloses() {}
    /** Lets go of what the family holds of the rig before a restart. */
    virtual void beforeRestart() {}
    /** The answers the instrument held back, `late`, are about to reach the editor, in order. */
    virtual void beforeLateAnswersLeave (const std::vector<juce::MidiMessage>& late) { juce::ignoreUnused (late); }
    /** Whether the editor streams something on a thread of its own that paces itself on the driven
        clock, moving it on as it goes: that needs no time passed, only waiting for. */
    virtual bool streamsOnItsOwnThread() const { return false; }
    /** Whether a control of the editor shows part of the current sound now: one that keeps a
        value only for when another control chooses it holds what the editor last heard, which a
        fresh editor never heard, until then. */
    virtual bool showsPartOfTheSound (const juce::Component&) const { return true; }

private:
    void teachAll (SimulatedInstrument& instrument);
    /** Unplugs the instrument and plugs a fresh one of the model in on its ports, on the version
        it runs now; whether it runs. */
    bool plugInAgain();
    /** Lets go of the run's update, and of the instrument it handed over. */
    void dropUpdate();
    juce::ValueTree deviceTree() const;
    /** Time passes until the state object owes nothing. */
    void letOwedAnswersEnd();
    /** The instrument sends the answers it held back (`beforeLateAnswersLeave` first). */
    void sendLate (const std::vector<juce::MidiMessage>& late);
    /** Whether an update has begun and not yet ended. */
    bool updateUnderway() const { return update != nullptr && !updateOver; }
    /** The update takes its next step at the time the driven clock shows: the musician confirms
        it when asked, the instrument reboots, the downloads run; once it has ended, its checks. */
    void keepUpdateGoing();
    /** Time passes until the update has ended. */
    void letUpdateEnd();
    /** The update has ended: the instrument it hands over is the one the librarian talks to from
        now on, and the run checks how it ended. */
    void updateEnded (ModelRun& run);
    /** Whether any instance's ledger owes an answer. */
    bool anythingOwed() const;

    /** What a run starts on, so that nothing an earlier run wrote shapes it. */
    struct FreshFolders
    {
        ScopedHome home;
        TemporaryRoot libraries { "vaz_model_library_" };
        PresetLibraryLocation::Scope scope { libraries };
    };

    Teach teach;
    std::unique_ptr<SimulatedInstrument> twin;
    std::unique_ptr<FreshFolders> fresh;
    std::unique_ptr<UpdateTakingOver> update;
    /** The run being played, whose update ends while time passes. */
    ModelRun* playing = nullptr;
    /** The device the update is for, as the editor followed it when it began. */
    juce::ValueTree updatedDevice;
    bool updateOver = false;
    /** Whether a run began on the rig already: the next one restarts it. */
    bool runBegun = false;
    double updateBeganMs = 0;
    /** What the update met between its reboots so far. */
    bool metOpenQuestion = false, metWork = false;
    /** The action being taken began between the update's reboots, and was held off. */
    bool actionBetweenReboots = false;
    mutable bool heldOff = false;
    UpdateFigures updateFigures;
    /** `update`, for the instrument's reply thread. */
    std::atomic<UpdateTakingOver*> updateInUse { nullptr };
};

/** The actions every family shares, as rows for its table. */
template <typename Family>
std::vector<ModelAction<Family>> sharedActions()
{
    return {
        { "close the editor", 2, [] (Family& f, ModelRun& run) { f.closeEditor (run); } },
        { "open the editor", 2, [] (Family& f, ModelRun& run) { f.openEditor (run); } },
        { "reopen the editor", 2, [] (Family& f, ModelRun& run) { f.reopenEditor (run); } },
        { "the instrument changes how it answers", 6, [] (Family& f, ModelRun& run) { f.chooseStyle (run); } },
        { "late answers arrive", 3, [] (Family& f, ModelRun& run) { f.lateAnswersArrive (run); } },
        { "time passes", 6, [] (Family& f, ModelRun& run) { f.timePasses (run); } },
        { "unplug and plug in again", 1, [] (Family& f, ModelRun& run) { f.unplugAndReplug (run); } },
        { "a second instrument of the model appears", 1, [] (Family& f, ModelRun& run) { f.twinAppears (run); } },
        { "a second instance opens on the instrument", 1,
          [] (Family& f, ModelRun& run) { f.otherInstanceOpens (run); } },
        { "an update begins, a second instrument switched on at each reboot", 2,
          [] (Family& f, ModelRun& run) { f.anUpdateBegins (run); } },
    };
}

/** A campaign's subject whose every run is played on a family made as the run begins and let go
    of as it ends: nothing the family's model records, its rig or its instrument held outlives the
    run, so a run plays in a campaign as it plays alone, unless the application keeps something of
    an instance that is gone (a static, a cache shared by instances, a timer still armed). */
template <typename Family>
class FamilyPerRun
{
public:
    using Make = std::function<std::unique_ptr<Family>()>;

    explicit FamilyPerRun (Make makeToUse)
        : make (std::move (makeToUse))
    {
    }

    /** The family's actions as the campaign plays them: the family hears each action's name, to
        tell what ran while an update was between its reboots. */
    static std::vector<ModelAction<FamilyPerRun>> actions (const std::vector<ModelAction<Family>>& ofTheFamily)
    {
        std::vector<ModelAction<FamilyPerRun>> played;
        for (const auto& action : ofTheFamily)
            played.push_back (
                { action.name, action.weight,
                  [act = action.act, name = juce::String (action.name)] (FamilyPerRun& each, ModelRun& run)
                  {
                      each.family->actionBegins (name);
                      act (*each.family, run);
                      each.family->actionEnded();
                  } });
        return played;
    }

    void begin (ModelRun& run)
    {
        family = make();
        started = family->start();
        if (!started)
            return run.fail ("the plug-in finds no instrument");
        family->begin (run);
    }

    void end (ModelRun& run)
    {
        if (started)
            family->end (run);
        updates += family->getUpdateFigures();
        family->letGo();
        family.reset();
    }

    /** After a failed run: whether the next can run. */
    bool restart() const { return started; }

    /** How the campaign's updates met the librarian's work, over every run. */
    LibrarianModelRig::UpdateFigures updates;

private:
    const Make make;
    std::unique_ptr<Family> family;
    bool started = false;
};

/** Runs a family's campaign, each run on a family `make` makes, and fails the test with the first
    failing run's report. */
template <typename Family>
void runCampaign (const typename FamilyPerRun<Family>::Make& make, const char* name,
                  const std::vector<ModelAction<Family>>& actions, int defaultSeeds, int stepsPerRun)
{
    FamilyPerRun<Family> each (make);
    const auto figures = ModelRuns::campaign (each, FamilyPerRun<Family>::actions (actions), defaultSeeds, stepsPerRun);
    std::cout << figures.summary (name) << std::endl;
    if (each.updates.begun > 0)
        std::cout << each.updates.summary (name) << std::endl;
    EXPECT_EQ (figures.failed, 0) << name << "\n" << figures.firstFailure;
}

/** Plays the campaign's seeds (`ModelRuns::seeds (defaultSeeds)`) in one process in their order and
    then backwards, so that each seed's run comes after another run, and expects every seed's run
    to take the same steps to the same end both times: nothing a run leaves in the process shapes
    the next. */
template <typename Family>
void expectRunsAlikeInEitherOrder (const typename FamilyPerRun<Family>::Make& make,
                                   const std::vector<ModelAction<Family>>& actions, int defaultSeeds, int stepsPerRun)
{
    auto seedList = ModelRuns::seeds (defaultSeeds);
    FamilyPerRun<Family> each (make);
    const auto played = FamilyPerRun<Family>::actions (actions);
    const auto forwards = ModelRuns::playSeeds (each, played, seedList, stepsPerRun, true);
    std::reverse (seedList.begin(), seedList.end());
    const auto backwards = ModelRuns::playSeeds (each, played, seedList, stepsPerRun, true);
    ASSERT_EQ (forwards.reports.size(), seedList.size());
    ASSERT_EQ (backwards.reports.size(), seedList.size());
    for (size_t i = 0; i < seedList.size(); ++i)
        EXPECT_EQ (forwards.reports[(int) i], backwards.reports[(int) (seedList.size() - 1 - i)])
            << "seed " << (int) seedList[seedList.size() - 1 - i];
}
