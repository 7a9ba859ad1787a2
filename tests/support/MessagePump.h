#pragma once

#include <functional>

/** Runs the message loop until `condition` holds or `timeoutMs` of real time pass; returns whether
    it holds. For waiting on another thread's hand-over to the message thread, never on time. */
bool pumpMessagesUntil (const std::function<bool()>& condition, int timeoutMs = 5000);

/** Runs the message loop for `milliseconds` of real time, e.g. to let a component's own timer
    animate. (The framework's modal dispatch loop is compiled out: the program runs none.) */
void pumpMessagesFor (int milliseconds);

/** Runs every message already posted, however long the loop lags under load, and then the loop for a
    few milliseconds more for what those post in turn: e.g. to let a pending asynchronous update
    happen before checking what it delivered. */
void pumpPendingMessages();

/** Runs the message loop until every message posted before the call has been handled, however long
    the loop lags under load (at most `timeoutMs`); returns whether it got there. E.g. after a
    button's `triggerClick`, which posts the click. */
bool pumpPostedMessages (int timeoutMs = 5000);

/** Waits at most `timeoutMs` for the message loop's next event and handles what is ready then, as
    one turn of the application's own loop: for a benchmark that must wake the message thread no
    more often than the application would. */
void dispatchNextMessages (int timeoutMs);

/** How many posted messages wait for the message loop now: e.g. to check that what several threads
    hand over wakes the message thread once. */
int postedMessagesWaiting();
