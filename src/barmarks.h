// SPDX-FileCopyrightText: 2026 Ordavex developers <dev@ordavex.example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef BARMARKS_H
#define BARMARKS_H

#include "steplog.h"

#include <QList>
#include <QRgb>

#include <array>
#include <utility>

class FrameLimiter;
class QGraphicsRectItem;

// The bars that the study view draws white: those that the last step
// compared or exchanged. A new step repaints only the bars that gained or
// lost their mark; the selection sort's scan is kept as one range of slots,
// so that marking the whole tail costs no more than marking two bars.
class BarMarks
{
public:
    BarMarks(const QList<QGraphicsRectItem *> &bars, FrameLimiter *frames);

    static constexpr QRgb colour = 0xffffffff; // white, which no bar's hue is

    // Marks what `step` compared and exchanged, and nothing else.
    void show(const StepLog::Step &step);
    void clear() { show(StepLog::Step()); }
    bool contains(qsizetype slot) const;
    bool isEmpty() const { return markCount == 0 && rangeFirst == rangeEnd; }

private:
    struct Mark
    {
        int slot;
        qreal left; // where the bar stood when marked, to repaint it there
        qreal right;
    };

    void add(int slot);
    void repaint(qreal left, qreal right);
    void repaintSlots(int first, int end);
    void flushRepaints();

    const QList<QGraphicsRectItem *> &bars;
    FrameLimiter *frames;
    std::array<Mark, 6> marks{};
    int markCount = 0;
    int rangeFirst = 0; // the slots first..end-1
    int rangeEnd = 0;
    std::array<std::pair<qreal, qreal>, 16> repaints{}; // the areas to repaint, gathered
    int repaintCount = 0;
};

#endif // BARMARKS_H
