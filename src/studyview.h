// SPDX-FileCopyrightText: 2026 Ordavex developers <dev@ordavex.example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef STUDYVIEW_H
#define STUDYVIEW_H

#include <QFont>
#include <QObject>
#include <QRect>
#include <QTimer>

#include <functional>

class Announcer;
class BarMarks;
class QLabel;
class QWidget;
class StepLog;

// What the algorithm compares, seen and heard, shown and hidden with C: a
// second counter, of the comparisons, beside the counter of exchanges, both
// counting during a run; the bars that the last step compared or exchanged
// drawn white; the tone following comparisons too. Hidden, nothing of it
// shows, and the counter of exchanges is what it always was.
//
// Where the top bar leaves room, the second counter stands beside the first
// as its twin; on narrower screens both stand one above the other in the
// small font, clear of the exit hint.
class StudyView : public QObject
{
public:
    StudyView(QWidget *window, QLabel *exchangeCounter, QWidget *exitHint, StepLog *log, BarMarks *marks,
              Announcer *announcer);

    // Counted at most this often during a run: a frame's time.
    static constexpr int refreshMs = 33;

    // The exchanges counted so far, whether a run is stepping, and the tone
    // set for a value; given by the window.
    std::function<qint64()> exchanges;
    std::function<bool()> sorting;
    std::function<void(int value)> sound;

    bool isOn() const { return on; }
    void toggle();
    // Both counters at their exact values now: a pause, the end of a run, a
    // reset.
    void showExactCounts();
    // What a screen reader hears at the end of a run.
    QString endOfRun() const;
    // The counter of comparisons, made the first time the view is shown.
    QLabel *comparisonCounter() const { return comparisons; }

private:
    void logChanged(bool afterStep);
    void refresh();
    void showCounts(qint64 exchangeCount, qint64 comparisonCount);
    void layOut();

    QLabel *exchangeCounter;
    QWidget *exitHint;
    QLabel *comparisons = nullptr;
    StepLog *log;
    BarMarks *marks;
    Announcer *announcer;
    QTimer refreshTimer;
    bool on = false;
    QRect restingGeometry; // of the counter of exchanges, while hidden
    QFont restingFont;
};

#endif // STUDYVIEW_H
