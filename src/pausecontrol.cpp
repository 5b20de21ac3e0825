// SPDX-FileCopyrightText: 2026 Ordavex developers <dev@ordavex.example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "pausecontrol.h"
#include "announcer.h"
#include "stephistory.h"
#include "steplog.h"
#include "stepnarration.h"

#include <QShortcut>
#include <QWidget>

PauseControl::PauseControl(QWidget *window, Announcer *announcer, StepLog *log, StepHistory *history)
    : QObject(window)
    , announcer(announcer)
    , log(log)
    , history(history)
{
    // Window shortcuts work wherever the focus is, except in a number field,
    // which keeps the keys it types with, and the plain arrows in the bars'
    // view, which reads with them. The arrows are only taken from the
    // controls while a run is paused.
    auto *pauseKey = new QShortcut(QKeySequence(Qt::Key_P), window);
    connect(pauseKey, &QShortcut::activated, this, &PauseControl::togglePause);
    for (const Qt::KeyboardModifiers shift : {Qt::NoModifier, Qt::ShiftModifier}) {
        auto *stepKey = new QShortcut(QKeySequence(shift | Qt::Key_Right), window);
        auto *backKey = new QShortcut(QKeySequence(shift | Qt::Key_Left), window);
        connect(stepKey, &QShortcut::activated, this, &PauseControl::stepOnce);
        connect(backKey, &QShortcut::activated, this, &PauseControl::stepBack);
        stepKeys << stepKey << backKey;
    }
    for (QShortcut *key : std::as_const(stepKeys))
        key->setEnabled(false);
}

void PauseControl::togglePause()
{
    if (paused) {
        setPaused(false);
        hold(false);
        announcer->announce("Reprise");
    } else if (canPause()) {
        setPaused(true);
        hold(true);
        announcer->announce("Pause");
    }
}

void PauseControl::stepOnce()
{
    if (!paused)
        return;
    if (!step()) {
        // That was the last step: the run has ended, and its sweep sounds.
        setPaused(false);
        return;
    }
    showStep();
    announcer->announce(narrateStep(log->lastStep()));
}

void PauseControl::stepBack()
{
    if (!paused)
        return;
    const StepLog::Step undone = log->lastStep();
    if (!history->undoStep()) {
        announcer->announce(history->reachesRunStart() ? "Début" : "Limite");
        return;
    }
    showStep();
    QString told = narrateStep(undone);
    told[0] = told[0].toLower();
    announcer->announce("Annulé : " + told);
}

void PauseControl::forget()
{
    setPaused(false);
}

void PauseControl::setPaused(bool on)
{
    paused = on;
    for (QShortcut *key : std::as_const(stepKeys))
        key->setEnabled(on);
}
