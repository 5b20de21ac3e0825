// SPDX-FileCopyrightText: 2026 Ordavex developers <dev@ordavex.example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "barmarks.h"
#include "framelimiter.h"

#include <QGraphicsRectItem>

#include <algorithm>

BarMarks::BarMarks(const QList<QGraphicsRectItem *> &bars, FrameLimiter *frames)
    : bars(bars)
    , frames(frames)
{}

void BarMarks::show(const StepLog::Step &step)
{
    // The old marks and range are copied first, since the steps below overwrite them and the
    // repaints work from the difference.
    const std::array<Mark, 6> before = marks;
    const int beforeCount = markCount;
    const int beforeFirst = rangeFirst;
    const int beforeEnd = rangeEnd;

    markCount = 0;
    // A removed bar is gone, and the bars after it have moved one slot down.
    const auto slotNow = [&step](int slot) {
        if (step.removedSlot < 0 || slot < step.removedSlot)
            return slot;
        return slot == step.removedSlot ? -1 : slot - 1;
    };
    if (step.compared()) {
        add(slotNow(step.slotA));
        add(slotNow(step.slotB));
    }
    for (int k = 0; k < step.exchangeCount; ++k) {
        add(step.exchanges[size_t(k)].i);
        add(step.exchanges[size_t(k)].j);
    }
    // The end is clamped to at least the first slot, so an empty or reversed scan becomes the
    // empty range first == end.
    rangeFirst = std::clamp(step.scanFirst, 0, int(bars.size()));
    rangeEnd = std::clamp(step.scanEnd, rangeFirst, int(bars.size()));

    // An old mark that is neither marked nor in the range now is repainted at the edges recorded
    // when it was marked.
    for (int k = 0; k < beforeCount; ++k) {
        if (!contains(before[size_t(k)].slot))
            repaint(before[size_t(k)].left, before[size_t(k)].right);
    }
    for (int k = 0; k < markCount; ++k) {
        const int slot = marks[size_t(k)].slot;
        const bool wasMarked = std::any_of(before.begin(), before.begin() + beforeCount,
                                           [slot](const Mark &m) { return m.slot == slot; })
                               || (slot >= beforeFirst && slot < beforeEnd);
        if (!wasMarked)
            repaint(marks[size_t(k)].left, marks[size_t(k)].right);
    }
    // The scanned range: what it gained or lost at either end.
    if (beforeFirst == beforeEnd || rangeFirst == rangeEnd) {
        repaintSlots(beforeFirst, beforeEnd);
        repaintSlots(rangeFirst, rangeEnd);
    } else {
        repaintSlots(std::min(beforeFirst, rangeFirst), std::max(beforeFirst, rangeFirst));
        repaintSlots(std::min(beforeEnd, rangeEnd), std::max(beforeEnd, rangeEnd));
    }
    flushRepaints();
}

bool BarMarks::contains(qsizetype slot) const
{
    if (slot >= rangeFirst && slot < rangeEnd)
        return true;
    for (int k = 0; k < markCount; ++k) {
        if (marks[size_t(k)].slot == slot)
            return true;
    }
    return false;
}

void BarMarks::add(int slot)
{
    // Drops slots out of the row (such as the -1 of a removed bar), any mark past the six that
    // fit, and duplicates.
    if (slot < 0 || slot >= bars.size() || markCount == int(marks.size()))
        return;
    for (int k = 0; k < markCount; ++k) {
        if (marks[size_t(k)].slot == slot)
            return;
    }
    const QRectF rect = bars[slot]->rect();
    marks[size_t(markCount++)] = {slot, rect.left(), rect.right()};
}

void BarMarks::repaint(qreal left, qreal right)
{
    // When all sixteen places are taken, the gathered areas go out early, so nothing is lost.
    if (repaintCount == int(repaints.size()))
        flushRepaints();
    repaints[size_t(repaintCount++)] = {left, right};
}

void BarMarks::flushRepaints()
{
    // Neighbours as one area: a mark that moves on by one bar, as most do,
    // costs the frame limiter one call.
    std::sort(repaints.begin(), repaints.begin() + repaintCount);
    for (int k = 0; k < repaintCount;) {
        auto [left, right] = repaints[size_t(k++)];
        // After the sort by left edge, each area that starts at or before the current right edge
        // is merged into it.
        while (k < repaintCount && repaints[size_t(k)].first <= right)
            right = std::max(right, repaints[size_t(k++)].second);
        frames->barChanged(QRectF(left, 0, right - left, 1));
    }
    repaintCount = 0;
}

void BarMarks::repaintSlots(int first, int end)
{
    first = std::max(first, 0);
    end = std::min(end, int(bars.size()));
    if (first < end)
        repaint(bars[first]->rect().left(), bars[end - 1]->rect().right());
}
