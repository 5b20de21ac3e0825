// SPDX-FileCopyrightText: 2026 Ordavex developers <dev@ordavex.example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "accessibleform.h"
#include "mainwindow.h"
#include "pausecontrol.h"
#include "studyview.h"
#include "ui_mainwindow.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>

void MainWindow::startSorting()
{
    // Start and reset are ignored while a reshuffle runs.
    if (shuffling)
        return;
    // After a run the row is reshuffled first, and the algorithm is not called in this call;
    // startPending records that a start was asked.
    if (needsReshuffle) {
        reset();
        startPending = true;
    }
    // The pitch offset returns to 0 once twice its value reaches the item count.
    if (2 * pitchOffset >= itemCount)
        pitchOffset = 0;
    tone.play();
    ui->stepNumberLabel->setText("Nombre d'échanges : \n...");
    if (!needsReshuffle)
        algorithms[selectedAlgorithm]();
    // Set on both paths, so the next start reshuffles first.
    needsReshuffle = true;
}

void MainWindow::reset()
{
    if (shuffling)
        return;
    pauseControl->forget();
    stepHistory.clear();
    resetSmoothEndSound();
    sortTimer->stop();
    showSwapCount();
    initializeData();
    startPending = false;
}

void MainWindow::onComboBoxIndexChanged(int index)
{
    selectedAlgorithm = index;
}

void MainWindow::startStepping(void (MainWindow::*step)())
{
    // Every earlier timeout connection is dropped so that only the new step runs on each tick.
    QObject::disconnect(sortTimer, nullptr, nullptr, nullptr);
    connect(sortTimer, &QTimer::timeout, this, step);
    runningStep = step;
    using Step = void (MainWindow::*)();
    // The position of step in this table becomes runningAlgorithm; a step not listed gives 10, one
    // past the end.
    const Step steps[] = {&MainWindow::QuickSortStep,     &MainWindow::MergeSortStep,
                          &MainWindow::RadixSortStep,     &MainWindow::HeapSortStep,
                          &MainWindow::ShellSortStep,     &MainWindow::ExchangeSortStep,
                          &MainWindow::BubbleSortStep,    &MainWindow::InsertionSortStep,
                          &MainWindow::SelectionSortStep, &MainWindow::StalinSortStep};
    runningAlgorithm = int(std::find(std::begin(steps), std::end(steps), step) - std::begin(steps));
    stepHistory.clear();
    stepLog.clear();
    startTimer();
}

void MainWindow::runStep()
{
    // Every change a tick makes falls between these two calls, which lets the history take back
    // one tick as a whole.
    stepHistory.beginStep();
    std::invoke(runningStep, this);
    stepHistory.endStep();
}

void MainWindow::startTimer()
{
    // NaN reads as no delay; a delay beyond what a millisecond count holds
    // is the longest one the timer takes.
    const double delay = ui->delayLineEdit->text().toFloat();
    // Non-numeric text reads as 0 through toFloat, "-5" becomes 0, and "1e12" becomes INT_MAX.
    const double interval = std::isnan(delay) ? 0.0 : std::min(std::max(delay, 0.0), double(INT_MAX));
    sortTimer->start(int(interval));
}

void MainWindow::stopTimer()
{
    sortTimer->stop();
    // The marks of the last step go with the run.
    stepLog.forgetStep();
    showSwapCount();
    announcer.announce(studyView->isOn() ? studyView->endOfRun() : ui->stepNumberLabel->text().simplified());
    // With no bars there is nothing to sweep: the first tick ends the sweep.
    const int bars = barCount();
    // Each bar of the sweep gets smoothEndDuration / bars, at least 1 ms: 1000 ms over 1500 bars
    // is 0, so 1.
    finishTimer->start(bars > 0 ? std::max(smoothEndDuration / bars, 1) : 1);
}

void MainWindow::holdRun(bool held)
{
    if (held) {
        sortTimer->stop();
        tone.stop();
        showSwapCount();
    } else {
        ui->stepNumberLabel->setText("Nombre d'échanges : \n...");
        if (tone.getStatus() != sf::Sound::Playing)
            tone.play();
        sortTimer->start(); // with the interval the run started with
    }
}

QString MainWindow::runSummary() const
{
    // Singular for 0 and 1, plural above 1.
    const auto counted = [](qint64 count, const char *one, const char *many) {
        return QString("%1 %2").arg(count).arg(count > 1 ? many : one);
    };
    QString state = "au repos";
    int algorithm = selectedAlgorithm;
    if (shuffling) {
        state = "mélange en cours";
    } else if (needsReshuffle && runningAlgorithm >= 0) {
        algorithm = runningAlgorithm;
        if (pauseControl->isPaused())
            state = "en pause";
        else if (sortTimer->isActive())
            state = "en cours";
        else if (finishTimer->isActive())
            state = "balayage final";
        else
            state = "terminé";
    }
    // Read as a run reads it.
    const double delay = ui->delayLineEdit->text().toFloat();
    // The same clamp as startTimer, so the summary states the delay a run would use.
    const int milliseconds = std::isnan(delay) ? 0 : int(std::min(std::max(delay, 0.0), double(INT_MAX)));
    return QString("%1 %2, %3, %4, %5, délai %6 ms")
        .arg(algorithmNames.value(algorithm), state, counted(barCount(), "barre", "barres"),
             counted(swapCount, "échange", "échanges"),
             counted(stepLog.comparisons(), "comparaison", "comparaisons"))
        .arg(milliseconds);
}

void MainWindow::showSwapCount()
{
    ui->stepNumberLabel->setText(QString("Nombre d'échanges : \n%1").arg(swapCount));
    studyView->showExactCounts();
}

void MainWindow::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape)
        QCoreApplication::quit();
    if (event->key() == Qt::Key_Return) {
        // A push button outside a dialog leaves Return to its window; on a
        // button reached with Tab, the key means that button.
        if (auto *button = qobject_cast<QPushButton *>(focusWidget()))
            button->click();
        else
            startSorting();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool MainWindow::focusNextPrevChild(bool next)
{
    // The form is told only when Tab actually moved the focus.
    const bool moved = QMainWindow::focusNextPrevChild(next);
    if (moved)
        accessibleForm->focusMovedByTab(focusWidget());
    return moved;
}

void MainWindow::openLink()
{
    // TolerantMode accepts a URL with small errors in its text.
    QDesktopServices::openUrl(QUrl(ORDAVEX_HOMEPAGE_URL, QUrl::TolerantMode));
}
