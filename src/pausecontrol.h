// SPDX-FileCopyrightText: 2026 Ordavex developers <dev@ordavex.example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef PAUSECONTROL_H
#define PAUSECONTROL_H

#include <QList>
#include <QObject>

#include <functional>

class Announcer;
class QShortcut;
class QWidget;
class StepHistory;
class StepLog;

// Holds a run still, for a teacher to explain it: P pauses the run and
// resumes it, and while it is paused the Right arrow runs one step and the
// Left arrow takes one back, each heard in a short sound and told to a
// screen reader. With Shift they do the same from the bars' view too, where
// the plain arrows read the row. Nothing else of the run changes: the step
// timer keeps its step and its interval, and the counter shows the
// exchanges so far while the run stands still.
//
// Only a run of an algorithm pauses; the reshuffle and the end sweep go on.
// A start or a reset while paused does what it does during a run.
class PauseControl : public QObject
{
public:
    // The keys work in window; each step is undone from history and told
    // from log.
    PauseControl(QWidget *window, Announcer *announcer, StepLog *log, StepHistory *history);

    // What the window does for the run, set before the first key.
    std::function<bool()> canPause; // an algorithm's run ticks (not the reshuffle)
    std::function<void(bool)> hold; // stops the run's tick and tone (true) or restarts them
    std::function<bool()> step;     // one step of the run; false when it was the last
    std::function<void()> showStep; // the exchanges at once, and the step's short sound

    bool isPaused() const { return paused; }
    void togglePause();
    void stepOnce();
    void stepBack();
    // The run was cut off (start or reset): nothing is paused any more.
    void forget();

private:
    void setPaused(bool on);

    Announcer *announcer;
    StepLog *log;
    StepHistory *history;
    QList<QShortcut *> stepKeys; // forward and back, each plain and with Shift
    bool paused = false;
};

#endif // PAUSECONTROL_H
