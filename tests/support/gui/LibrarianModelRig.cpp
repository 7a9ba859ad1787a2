#include "support/gui/LibrarianModelRig.h"

#include "app/plugin/QVT_Velto_Device_Plugin_Manager.h"
#include "core/handle/OwedAnswers.h"
#include "core/host/QVT_Host_Midi_Queue.h"
#include "core/midi/QVT_Midi_Receiver.h"
#include "core/midi/QVT_Midi_Transmitter.h"
#include "support/gui/ShownValues.h"
#include "support/models/DeviceProbe.h"
#include "support/models/SimulatedModels.h"
#include "updates/engine/QVT_Updater.h"
#include "updates/net/QVT_File_Downloader.h"

#include <algorithm>

namespace
{
/** The longest wait any librarian keeps open, with room for what it sends when the wait ends. */
constexpr int pastEveryTimeoutMs = 6000;
/** Long enough for what a fresh editor asks for on its timers to be answered. */
constexpr int freshEditorAsksMs = 1000;
/** How far an update moves on at a time while time passes for nothing else. */
constexpr int updateStepMs = 50;
/** The shortest step of the driven clock: a timer due sooner fires with the next. */
constexpr double minimumStepMs = 5;
/** The rounds of held-back answers sent: each round's may ask once more (a bank fetch's next
    preset), a bank's worth at most. */
constexpr int mostHeldBackRounds = 20;

/** Every slider of the editor, by path: the sound it shows; not those of the `skipped` components,
    nor those their page hides (a slot's control its type has no use for), whose values no one sees,
    nor those `showsSound` leaves out: a page not on show hides itself, not its sliders, so those
    are compared. */
juce::StringArray shownSoundOf (const juce::Component& root, const juce::StringArray& skipped,
                                const std::function<bool (const juce::Component&)>& showsSound,
                                const juce::String& path = {})
{
    juce::StringArray shown;
    for (auto* child : root.getChildren())
    {
        if (skipped.contains (child->getName()) || !showsSound (*child))
            continue;
        // An unnamed control is named by its class, for the report to say which it is.
        const auto childPath =
            path + "/" + (child->getName().isNotEmpty() ? child->getName() : juce::String (typeid (*child).name()));
        if (auto* slider = dynamic_cast<const juce::Slider*> (child); slider != nullptr && slider->isVisible())
            shown.add (childPath + ": " + juce::String (slider->getValue()));
        shown.addArray (shownSoundOf (*child, skipped, showsSound, childPath));
    }
    return shown;
}
} // namespace

LibrarianModelRig::LibrarianModelRig (int modelIdToUse, AnswerStyles::Questions questions, Teach teachToUse)
    : styles (std::move (questions))
    , modelId (modelIdToUse)
    , teach (std::move (teachToUse))
{
}

LibrarianModelRig::~LibrarianModelRig()
{
    if (plugin != nullptr)
        letGo();
}

void LibrarianModelRig::letGo()
{
    beforeRestart();
    other.reset();
    twin.reset();
    dropUpdate();
    // The pages let go of the run's libraries while they are there; the run's library location
    // goes before the rig's, as it came after it.
    plugin->closeEditor();
    fresh.reset();
    plugin.reset();
    QVT_Updater::useTimeForTesting (nullptr, nullptr);
}

void LibrarianModelRig::teachAll (SimulatedInstrument& instrument)
{
    if (teach)
        teach (instrument);
    styles.attach (instrument);
    // Sent into its bootloader, the instrument is taken over by the run's update.
    instrument.addReply (
        [this] (const juce::MidiMessage& m)
        {
            auto* running = updateInUse.load();
            return running != nullptr && running->isReboot (m);
        },
        [this, &instrument] (const juce::MidiMessage&)
        {
            updateInUse.load()->rebootFrom (instrument);
            return std::vector<juce::MidiMessage> {};
        });
}

bool LibrarianModelRig::start()
{
    // The update engine a device makes runs on the driven clock, as the librarians do.
    QVT_Updater::useTimeForTesting (&plugin->rig.clock, &plugin->rig.clock);
    // Every run opens the editor on its own libraries (`beginRun`).
    return plugin->startClosed (modelId, [this] (SimulatedInstrument& instrument) { teachAll (instrument); });
}

bool LibrarianModelRig::restart()
{
    letGo();
    styles.set (AnswerStyles::Style::answers);
    styles.takeLate();
    plugin = std::make_unique<PluginEditorRig>();
    return start();
}

void LibrarianModelRig::settle()
{
    // Quiet twice in a row: nothing left to send either way, nothing new asked of the instrument.
    for (int quiet = 0, round = 0; quiet < 2 && round < 100; ++round)
    {
        const auto before = plugin->instrument->getReceived().size();
        EXPECT_TRUE (pumpMessagesUntil ([this] { return !streamsOnItsOwnThread(); })) << "a stream did not end";
        // What the editor queued leaves at the send thread's pace; a send thread pausing on the
        // driven clock moves it on itself, so waiting is enough.
        EXPECT_TRUE (pumpMessagesUntil ([] { return !QVT_Midi_Transmitter::anyHoldsUnsent(); }))
            << "a send thread kept what it was given";
        plugin->instrument->waitUntilRepliesSent();
        if (twin != nullptr)
            twin->waitUntilRepliesSent();
        // What an input took waits for the message thread, or for the next display frame while the
        // editor shows what the instrument sends; either comes.
        EXPECT_TRUE (pumpMessagesUntil ([] { return !QVT_Midi_Receiver::anyHoldsUndelivered(); }))
            << "an input kept what it took";
        pumpPostedMessages();
        const auto asked = plugin->instrument->getReceived().size() != before;
        quiet = !asked && !QVT_Midi_Transmitter::anyHoldsUnsent() ? quiet + 1 : 0;
    }
}

void LibrarianModelRig::passTime (int milliseconds)
{
    // From one timer's due time to the next, the instrument answering between them.
    auto& clock = plugin->rig.clock;
    const auto end = clock.nowMs() + milliseconds;
    while (clock.nowMs() < end)
    {
        const auto next = clock.nextDueMs().value_or (end);
        clock.advance (juce::jmin (end - clock.nowMs(), juce::jmax (minimumStepMs, next - clock.nowMs())));
        if (update != nullptr)
            update->poll();
        settle();
        if (updateUnderway())
            keepUpdateGoing();
    }
}

void LibrarianModelRig::settleAll()
{

    styles.set (AnswerStyles::Style::answers);
    sendLate (styles.takeLate());
    settle();
    letUpdateEnd();
    passTime (pastEveryTimeoutMs);
}

void LibrarianModelRig::sendLate (const std::vector<juce::MidiMessage>& late)
{
    if (!late.empty())
        beforeLateAnswersLeave (late);
    plugin->fromInstrument (late);
}

void LibrarianModelRig::letOwedAnswersEnd()
{
    constexpr int stepMs = 100;
    // The second instance's questions are put to the same instrument.
    const auto owes = [this]
    {
        for (auto* handle : { &plugin->handle(), other != nullptr ? other->findHandle() : nullptr })
            if (auto* state = handle != nullptr ? handle->getState() : nullptr;
                state != nullptr && state->owedAnswers()->owesAnything())
                return true;
        return false;
    };
    for (int waited = 0; owes() && waited < pastEveryTimeoutMs; waited += stepMs)
        passTime (stepMs);
}

void LibrarianModelRig::sendWhatIsHeldBack (int quietMs)
{
    auto held = styles.takeLate();
    for (int round = 0; round < mostHeldBackRounds; ++round)
    {
        sendLate (held);
        letOwedAnswersEnd();
        passTime (quietMs);
        held = styles.takeLate();
        if (held.empty())
            return;
    }
}

void LibrarianModelRig::sendHeldBackAtOnce()
{
    for (int round = 0; round < mostHeldBackRounds; ++round)
    {
        const auto held = styles.takeLate();
        if (held.empty())
            return;
        sendLate (held);
        settle();
    }
}

void LibrarianModelRig::beginRun (ModelRun& run)
{
    playing = &run;
    // Every run after the first starts on a new processor, instrument and clock, with no second
    // instance, twin or update: nothing an earlier run left (a store its ledger still awaits, an
    // answer held back, the time) shapes it, so a seed replays alone as it ran in its campaign.
    if (std::exchange (runBegun, true))
        EXPECT_TRUE (restart()) << "a new plug-in finds the instrument";
    // Its pages open the run's own local libraries, which hold what a first start writes.
    plugin->closeEditor();
    fresh.reset();
    fresh = std::make_unique<FreshFolders>();
    plugin->openEditor();
    settle();
    plugin->instrument->clearReceived();
    run.step ("begin: a fresh editor open, the instrument answering");
}

void LibrarianModelRig::closeEditor (ModelRun&)
{
    beforeEditorCloses();
    plugin->closeEditor();
    settle();
}

void LibrarianModelRig::openEditor (ModelRun& run)
{
    if (editorOpen())
    {
        run.note ("already open");
        return;
    }
    plugin->openEditor();
    settle();
}

void LibrarianModelRig::reopenEditor (ModelRun&)
{
    beforeEditorCloses();
    plugin->reopen();
    settle();
}

void LibrarianModelRig::chooseStyle (ModelRun& run)
{
    const auto style = (AnswerStyles::Style) run.below (AnswerStyles::styleCount);
    styles.set (style);
    run.note (AnswerStyles::nameOf (style));
}

void LibrarianModelRig::lateAnswersArrive (ModelRun& run)
{
    const auto late = styles.takeLate();
    run.note (juce::String ((int) late.size()) + " messages");
    sendLate (late);
    settle();
}

void LibrarianModelRig::timePasses (ModelRun& run)
{
    const auto milliseconds = run.pick (std::vector<int> { 25, 100, 500, 2500 });
    run.note (juce::String (milliseconds) + " ms");
    passTime (milliseconds);
}

void LibrarianModelRig::unplugAndReplug (ModelRun& run)
{
    // No musician pulls the cable of an instrument being updated.
    if (instrumentUpdating (run))
        return;
    run.check (plugInAgain(), "the instrument runs again after its replug");
    afterReplug (run);
}

bool LibrarianModelRig::plugInAgain()
{
    // The same port comes back, as when the cable is plugged into the same socket again.
    const auto input = plugin->instrument->getHostInput(), output = plugin->instrument->getHostOutput();
    plugin->instrument->withdraw();
    // What the instrument held back went with the pulled cable: the answers a late style keeps
    // are for the connection that asked.
    styles.takeLate();
    plugin->scan();
    settle();
    plugin->instrument = std::make_unique<SimulatedInstrument> (
        plugin->rig.ports, input.name, plugin->rig.clock, juce::StringArray { input.identifier, output.identifier });
    if (update != nullptr)
        update->teachUpdated (*plugin->instrument);
    else
        SimulatedModels::teach (*plugin->instrument, SimulatedModels::forModel (modelId),
                                SimulatedModels::Firmware::application);
    teachAll (*plugin->instrument);
    SimulatedModels::acceptCommands (*plugin->instrument, modelId);
    plugin->instrument->acceptSilently ([] (const juce::MidiMessage&) { return true; });

    plugin->scan();
    const auto list = InstrumentBench::devicesOf (plugin->processor->getDeviceManager());
    const auto runs = pumpMessagesUntil ([&] { return InstrumentBench::allRunning (list, 1); }, 20000);
    settle();
    return runs;
}

void LibrarianModelRig::dropUpdate()
{
    if (update == nullptr)
        return;
    // The instrument, which may be the one it handed over and so call it, goes first.
    updateInUse = nullptr;
    updateOver = false;
    plugin->instrument.reset();
    update.reset();
}

juce::ValueTree LibrarianModelRig::deviceTree() const
{
    return plugin->processor->getDeviceManager().getStateTree().getChildWithName ("Device").getChild (0);
}

void LibrarianModelRig::anUpdateBegins (ModelRun& run)
{
    const auto* model = servedUpdate();
    if (model == nullptr)
        return run.note ("the model takes no update beside a librarian");
    if (update != nullptr)
        return run.note ("already updated");
    updatedDevice = deviceTree();
    if (!updatedDevice.isValid())
        return run.note ("no instrument chosen");

    update = std::make_unique<UpdateTakingOver> (plugin->rig.ports, plugin->rig.clock, *model,
                                                 [this] (SimulatedInstrument& instrument)
                                                 {
                                                     teachAll (instrument);
                                                     instrument.acceptSilently ([] (const juce::MidiMessage&)
                                                                                { return true; });
                                                 });
    updateInUse = update.get();
    updateOver = metOpenQuestion = metWork = false;
    updateBeganMs = plugin->rig.clock.nowMs();
    ++updateFigures.begun;
    auto* state = plugin->handle().getState();
    auto* ledger = state != nullptr ? state->owedAnswers() : nullptr;
    const auto owed = ledger != nullptr ? (int) ledger->openEntries().size() : 0;
    updateFigures.answerOwed += owed > 0 ? 1 : 0;
    run.note (juce::String (owed) + " answers owed");

    // The musician starts it on the card; it runs on as time passes.
    updatedDevice.getChildWithName ("Updater").setProperty ("State", "Primed", nullptr);
    passTime (updateStepMs);
}

std::vector<juce::MidiMessage> LibrarianModelRig::withAChannelReplyBetween (ModelRun& run,
                                                                            std::vector<juce::MidiMessage> report,
                                                                            int channelOneByte) const
{
    if (report.size() < 2 || !run.oneIn (3))
        return report;
    const auto& answers = SimulatedModels::forModel (modelId).syncAnswers;
    const auto channel =
        std::find_if (answers.begin(), answers.end(),
                      [] (const juce::MidiMessage& m) { return m.getRawDataSize() > 6 && m.getRawData()[5] == 0x0A; });
    const auto at = 1 + run.below ((int) report.size() - 1);
    auto between = juce::MemoryBlock (channel->getRawData(), (size_t) channel->getRawDataSize());
    if (run.oneIn (2))
        between[6] = (char) (channelOneByte + run.below (16));
    run.note ("its channel " + juce::String ((int) between[6] - channelOneByte + 1) + " between its messages");
    report.insert (report.begin() + at, juce::MidiMessage (between.getData(), (int) between.getSize()));
    if ((int) between[6] != (int) channel->getRawData()[6])
        report.push_back (*channel);
    return report;
}

bool LibrarianModelRig::instrumentUpdating (ModelRun& run) const
{
    if (!updateUnderway())
        return false;
    run.note ("the instrument is being updated");
    heldOff = true;
    return true;
}

void LibrarianModelRig::actionBegins (const juce::String& name)
{
    const auto onlyTime = name == "time passes" || name == "the instrument changes how it answers";
    actionBetweenReboots = !onlyTime && updateUnderway() && update->tookOver();
    heldOff = false;
}

void LibrarianModelRig::actionEnded() { metWork = metWork || (actionBetweenReboots && !heldOff); }

bool LibrarianModelRig::anythingOwed() const
{
    const auto owes = [] (MidiDevice* handle)
    {
        auto* state = handle != nullptr ? handle->getState() : nullptr;
        auto* ledger = state != nullptr ? state->owedAnswers() : nullptr;
        return ledger != nullptr && ledger->owesAnything();
    };
    return owes (plugin->findHandle()) || (other != nullptr && owes (other->findHandle()));
}

void LibrarianModelRig::keepUpdateGoing()
{
    // The downloads run in real time.
    pumpMessagesUntil ([this] { return update->idle() && !QVT_File_Downloader::anyBusy(); }, 10000);
    auto updater = updatedDevice.getChildWithName ("Updater");
    // The musician confirms it when asked.
    if (updater["State"].toString() == "Confirm")
        updater.setProperty ("State", "Confirmed", nullptr);
    metOpenQuestion = metOpenQuestion || (update->tookOver() && anythingOwed());
    if (updater["Success"].toString() != "-" && playing != nullptr)
        updateEnded (*playing);
}

void LibrarianModelRig::letUpdateEnd()
{
    constexpr int longestUpdateMs = 40000;
    for (int waited = 0; updateUnderway() && waited < longestUpdateMs; waited += updateStepMs)
        passTime (updateStepMs);
    if (updateUnderway() && playing != nullptr)
        updateEnded (*playing);
}

void LibrarianModelRig::updateEnded (ModelRun& run)
{
    updateOver = true;
    updateFigures.openQuestionBetweenReboots += metOpenQuestion ? 1 : 0;
    updateFigures.workBetweenReboots += metWork ? 1 : 0;
    const auto updater = updatedDevice.getChildWithName ("Updater");
    run.step ("the update ends");
    // How long it took is told, not noted: the step of the driven clock in which its download
    // thread ends varies, and a run's report is the same wherever it runs.
    if (ModelRuns::replaying())
        std::cout << "    (" << juce::roundToInt (plugin->rig.clock.nowMs() - updateBeganMs) << " ms after it began)"
                  << std::endl;
    run.note (juce::String ((int) update->getTwins().getTwins().size()) + " twins switched on" +
              (metOpenQuestion ? ", an answer owed between its reboots" : "") +
              (metWork ? ", librarian work between its reboots" : ""));
    run.check (updater["Success"].toString() == "True",
               "the update ended well: " + updater["Success"].toString() + ", " + updater["Error"].toString());
    run.check (update->installedWhole(), "every file arrived whole, and nothing else reached the bootloader");
    run.check (!update->getTwins().anyWasSentAnUpdate(), "no twin was sent anything of the update");

    // The instrument that came back is the one the librarian talks to from now on; what the one
    // that went held back went with it.
    auto running = update->handOver();
    const auto cameBack = running != nullptr;
    if (cameBack)
        plugin->instrument = std::move (running);
    styles.takeLate();
    settle();
    if (!cameBack)
        return run.fail ("the updated instrument did not come back");

    const auto updatedPort = plugin->instrument->getHostInput().identifier;
    const auto now = deviceTree();
    run.check (now == updatedDevice, "the device that was updated is the one the editor follows");
    run.check (DeviceProbe::discoveryText (now, "Version") == juce::String (update->getModel().newVersion),
               "the device reports the installed version, not " + DeviceProbe::discoveryText (now, "Version"));
    run.check (DeviceProbe::discoveryText (now, "InputUUID") == updatedPort,
               "the device is on the updated instrument's ports");
    juce::StringArray chosen;
    for (const auto& stub :
         dynamic_cast<QVT_Velto_Device_Plugin_Manager&> (plugin->processor->getDeviceManager()).getStubs())
        if (stub["Selected"].toString() == "True")
            chosen.add (stub["InputUUID"].toString());
    run.check (chosen == juce::StringArray (updatedPort),
               "the instance's chosen instrument is the updated one: " + chosen.joinIntoString (", "));
    // It restarted: what it reports of its own then, as after a replug.
    afterReplug (run);
}

void LibrarianModelRig::twinAppears (ModelRun& run)
{
    if (twin != nullptr)
    {
        run.note ("already there");
        return;
    }
    twin = plugin->plugIn (modelId);
    twin->acceptSilently ([] (const juce::MidiMessage&) { return true; });
    plugin->scan();
    settle();
}

void LibrarianModelRig::hostChangesProgram (ModelRun& run, int programs, const std::function<void (int)>& plays)
{
    auto* handle = plugin->findHandle();
    if (handle == nullptr)
        return run.note ("no instrument chosen");
    const auto program = run.below (programs);
    run.note ("program " + juce::String (program));
    // An instrument being updated plays nothing; what reaches it must not break the update.
    const auto updating = updateUnderway();
    if (updating)
        run.note ("the instrument is being updated");
    const auto asked = [&] (const juce::MidiMessage& m)
    { return m.isProgramChange() && m.getProgramChangeNumber() == program; };
    const auto before = plugin->instrument->getReceived().size();
    plugin->fromHost ({ juce::MidiMessage::programChange (handle->midiChannel, program) });
    passTime (QVT_Host_Midi_Queue::drainIntervalMs);
    const auto received = plugin->instrument->getReceived();
    const auto reached = std::any_of (received.begin() + (std::ptrdiff_t) juce::jmin (before, received.size()),
                                      received.end(), [&] (const auto& r) { return asked (r.message); });
    if (updating)
        return;
    run.check (reached, "the host's program change reached the instrument");
    if (reached && plays)
        plays (program);
}

void LibrarianModelRig::otherInstanceOpens (ModelRun& run)
{
    if (other != nullptr)
        return run.note ("already open");
    // It chooses the instrument by its ports, which an update renews.
    if (instrumentUpdating (run))
        return;
    other = std::make_unique<OtherPluginInstance> (*plugin);
    run.check (other->choose (*plugin), "the second instance runs on the instrument");
    settle();
    afterOtherInstanceOpens();
}

void LibrarianModelRig::checkNothingOwed (ModelRun& run)
{
    // A state object that keeps no ledger yet owes nothing by it; its family checks what it shows.
    const auto check = [&run] (MidiDevice* handle, const juce::String& whose)
    {
        auto* state = handle != nullptr ? handle->getState() : nullptr;
        auto* ledger = state != nullptr ? state->owedAnswers() : nullptr;
        if (ledger == nullptr)
            return;
        ledger->expire();
        juce::String open;
        for (const auto& entry : ledger->openEntries())
            open << " kind " << (int) entry.question.kind << " bank " << entry.question.bank << " slot "
                 << entry.question.slot << (entry.orphaned ? " (orphaned)" : "");
        run.check (!ledger->owesAnything(), "nothing is owed past its time-out, yet " + whose + " ledger holds" + open);
    };
    check (plugin->findHandle(), "the first instance's");
    if (other != nullptr)
        check (other->findHandle(), "the second instance's");
}

void LibrarianModelRig::checkTwinUntouched (ModelRun& run)
{
    if (twin == nullptr)
        return;
    for (const auto& received : twin->getReceived())
    {
        const auto& m = received.message;
        if (m.isSysEx() && !SimulatedModels::isIdentityRequest (m) && !SimulatedModels::isSyncRequest (m))
        {
            run.fail ("the second instrument was sent " +
                      juce::String::toHexString (m.getRawData(), juce::jmin (12, m.getRawDataSize())));
            return;
        }
    }
}

void LibrarianModelRig::checkReopenedEqualsFresh (ModelRun& run, const std::vector<juce::MidiMessage>& own)
{
    // The editor that lived through the run and a fresh one hear the instrument's own state again,
    // and what the fresh one asks for on its timers is answered.
    if (!editorOpen())
        plugin->openEditor();
    plugin->fromInstrument (own);
    passTime (freshEditorAsksMs);
    const auto showsSound = [this] (const juce::Component& control) { return showsPartOfTheSound (control); };
    const auto lived = shownSoundOf (*plugin->host.shownTab()->getContent(), userSettings, showsSound);
    plugin->reopen();
    plugin->fromInstrument (own);
    passTime (freshEditorAsksMs);
    const auto fresh = shownSoundOf (*plugin->host.shownTab()->getContent(), userSettings, showsSound);
    const auto differ = shownValuesDiffer (fresh, lived, 3);
    run.check (differ.isEmpty(), "the editor that lived through the run shows what a fresh one shows: " + differ);
}

LibrarianModelRig::UpdateFigures& LibrarianModelRig::UpdateFigures::operator+= (const UpdateFigures& more)
{
    begun += more.begun;
    answerOwed += more.answerOwed;
    openQuestionBetweenReboots += more.openQuestionBetweenReboots;
    workBetweenReboots += more.workBetweenReboots;
    return *this;
}

juce::String LibrarianModelRig::UpdateFigures::summary (const juce::String& family) const
{
    juce::String text;
    text << family << " updates: " << begun << " begun, " << answerOwed << " while an answer was owed, "
         << openQuestionBetweenReboots << " met an owed answer between their reboots, " << workBetweenReboots
         << " met librarian work between their reboots";
    return text;
}
