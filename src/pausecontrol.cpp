// SPDX-FileCopyrightText: 2026 Ordavex developers <dev@ordavex.example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "pausecontrol.h"
#include "announcer.h"
#include "mainwindow.h"
#include "shortsound.h"
#include "stepnarration.h"
#include "ui_mainwindow.h"

#include <QLabel>
#include <QShortcut>

PauseControl::PauseControl(MainWindow *window)
    : QObject(window)
    , window(window)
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
        window->ui->stepNumberLabel->setText("Nombre d'échanges : \n...");
        if (window->tone.getStatus() != sf::Sound::Playing)
            window->tone.play();
        window->sortTimer->start(); // with the interval the run started with
        window->announcer.announce("Reprise");
    } else if (window->sortTimer->isActive() && !window->shuffling) {
        setPaused(true);
        window->sortTimer->stop();
        window->tone.stop();
        window->showSwapCount();
        window->announcer.announce("Pause");
    }
}

void PauseControl::stepOnce()
{
    if (!paused)
        return;
    window->runStep();
    if (window->finishTimer->isActive()) {
        // That was the last step: the run has ended, and its sweep sounds.
        setPaused(false);
        if (window->tone.getStatus() != sf::Sound::Playing)
            window->tone.play();
        return;
    }
    soundStep();
    window->announcer.announce(narrateStep(window->stepLog.lastStep()));
}

void PauseControl::stepBack()
{
    if (!paused)
        return;
    const StepLog::Step undone = window->stepLog.lastStep();
    if (!window->stepHistory.undoStep()) {
        window->announcer.announce(window->stepHistory.reachesRunStart() ? "Début" : "Limite");
        return;
    }
    soundStep();
    QString told = narrateStep(undone);
    told[0] = told[0].toLower();
    window->announcer.announce("Annulé : " + told);
}

void PauseControl::soundStep()
{
    window->showSwapCount();
    window->shortSound->start();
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
