// SPDX-FileCopyrightText: 2026 Ordavex developers <dev@ordavex.example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "studyview.h"
#include "announcer.h"
#include "barmarks.h"
#include "steplog.h"

#include <QFontMetrics>
#include <QLabel>
#include <QShortcut>

#include <algorithm>

namespace {

QString exchangeText(qint64 count)
{
    return QString("Nombre d'échanges : \n%1").arg(count);
}

QString comparisonText(qint64 count)
{
    return QString("Nombre de comparaisons : \n%1").arg(count);
}

} // namespace

StudyView::StudyView(QWidget *window, QLabel *exchangeCounter, QWidget *exitHint, StepLog *log,
                     BarMarks *marks, Announcer *announcer)
    : QObject(window)
    , exchangeCounter(exchangeCounter)
    , exitHint(exitHint)
    , log(log)
    , marks(marks)
    , announcer(announcer)
{
    // A window shortcut: in a number field C types, as P does.
    auto *key = new QShortcut(QKeySequence(Qt::Key_C), window);
    connect(key, &QShortcut::activated, this, &StudyView::toggle);
    refreshTimer.setInterval(refreshMs);
    connect(&refreshTimer, &QTimer::timeout, this, &StudyView::refresh);
}

void StudyView::toggle()
{
    on = !on;
    if (on) {
        // Made when first shown: until then the top bar holds the form alone.
        if (!comparisons) {
            comparisons = new QLabel(exchangeCounter->parentWidget());
            comparisons->setObjectName("comparisonNumberLabel");
            comparisons->setAlignment(exchangeCounter->alignment());
        }
        restingGeometry = exchangeCounter->geometry();
        restingFont = exchangeCounter->font();
        layOut();
        comparisons->show();
        if (sorting && sorting())
            showCounts(exchanges(), log->comparisons());
        else
            comparisons->setText(comparisonText(log->comparisons()));
        marks->show(log->lastStep());
        log->changed = [this](bool afterStep) { logChanged(afterStep); };
        refreshTimer.start();
        announcer->announce("Comparaisons affichées");
    } else {
        log->changed = nullptr;
        refreshTimer.stop();
        comparisons->hide();
        exchangeCounter->setFont(restingFont);
        exchangeCounter->setGeometry(restingGeometry);
        // During a run the counter of exchanges counts in silence again.
        if (sorting && sorting())
            exchangeCounter->setText("Nombre d'échanges : \n...");
        marks->clear();
        announcer->announce("Comparaisons masquées");
    }
}

void StudyView::showExactCounts()
{
    if (comparisons)
        comparisons->setText(comparisonText(log->comparisons()));
}

QString StudyView::endOfRun() const
{
    return QString("Nombre d'échanges : %1, comparaisons : %2").arg(exchanges()).arg(log->comparisons());
}

void StudyView::logChanged(bool afterStep)
{
    const StepLog::Step &step = log->lastStep();
    marks->show(step);
    // A step that only compares sounds the first value its rule names; an
    // exchange or a removal has set the tone already.
    if (afterStep && step.compared() && step.exchangeCount == 0 && step.removedSlot < 0 && sound)
        sound(step.valueA);
}

void StudyView::refresh()
{
    if (sorting && sorting())
        showCounts(exchanges(), log->comparisons());
}

void StudyView::showCounts(qint64 exchangeCount, qint64 comparisonCount)
{
    const QString exchanged = exchangeText(exchangeCount);
    if (exchangeCounter->text() != exchanged)
        exchangeCounter->setText(exchanged);
    const QString compared = comparisonText(comparisonCount);
    if (comparisons->text() != compared)
        comparisons->setText(compared);
}

void StudyView::layOut()
{
    const QRect beside = restingGeometry.translated(restingGeometry.width(), 0);
    if (beside.right() < exitHint->x()) {
        comparisons->setFont(restingFont);
        comparisons->setGeometry(beside);
        return;
    }
    // One above the other, in the exit hint's small font, as wide as the
    // longer text and ending before the exit hint.
    const QFont small = exitHint->font();
    const int width = QFontMetrics(small).horizontalAdvance("Nombre de comparaisons :") + 4;
    const int right = std::min(restingGeometry.right(), exitHint->x() - 2);
    const int half = (exchangeCounter->parentWidget()->height() - 12) / 2;
    exchangeCounter->setFont(small);
    comparisons->setFont(small);
    exchangeCounter->setGeometry(right - width + 1, 6, width, half);
    comparisons->setGeometry(right - width + 1, 6 + half + 2, width, half);
}
