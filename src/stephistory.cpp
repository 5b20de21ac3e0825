// SPDX-FileCopyrightText: 2026 Ordavex developers <dev@ordavex.example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "stephistory.h"
#include "mainwindow.h"

#include <QGraphicsRectItem>

namespace {

// Every int a step of any algorithm may change, so that one copy serves
// all ten.
constexpr int MainWindow::*cursorMembers[] = {
    &MainWindow::outerIndex,        &MainWindow::leftIndex,        &MainWindow::rightIndex,
    &MainWindow::innerIndex,        &MainWindow::quickLow,         &MainWindow::quickHigh,
    &MainWindow::quickPivotIndex,   &MainWindow::quickPivotHeight, &MainWindow::heapLargest,
    &MainWindow::selectionMinIndex, &MainWindow::extremeValue,     &MainWindow::heapLeft,
    &MainWindow::heapRight,         &MainWindow::heapSize,         &MainWindow::heapRoot,
    &MainWindow::heapPhase,         &MainWindow::heapBuildIndex,   &MainWindow::shellGap,
    &MainWindow::mergeWidth,        &MainWindow::mergeStart,       &MainWindow::radixPass,
    &MainWindow::radixPassCount,    &MainWindow::radixDigit,
};

// Shortens a list that a step grew back to its size before the step.
template <typename T> void shrinkTo(QList<T> &list, qsizetype size)
{
    // Only a longer list is cut back; a list the step shortened is left as it is, since emptied
    // lists are given back separately.
    if (list.size() > size)
        list.resize(size);
}

} // namespace

StepHistory::StepHistory(MainWindow *window, StepLog *log)
    : window(window)
    , log(log)
{
    // The member table and Step::cursors must agree in length: a cursor added to the table without
    // raising cursorCount fails to compile.
    static_assert(std::size(cursorMembers) == cursorCount);
    // Reserved at full size so that emplace_back in beginStep never moves the ring while a
    // reference from newest() is held.
    steps.reserve(maxSteps);
}

void StepHistory::clear()
{
    // The ring's slots are kept: with oldest and kept at zero, the next beginStep writes over slot
    // 0 instead of growing steps.
    recording = false;
    forgotten = false;
    oldest = kept = 0;
    changes.clear();
    removedBars.clear();
    emptiedInts.clear();
    emptiedDoubles.clear();
}

void StepHistory::beginStep()
{
    // A full ring drops its oldest step first, freeing the slot about to be written: with oldest 0
    // and kept 100000, oldest becomes 1, kept 99999, and at is 100000 % 100000 = 0.
    if (kept == size_t(maxSteps))
        forgetOldest();
    const size_t at = (oldest + kept) % maxSteps;
    // Equal only while the ring has not yet been filled once; afterwards at always names an
    // allocated slot.
    if (at == steps.size())
        steps.emplace_back(); // the ring is still growing
    kept += 1;
    Step &step = steps[at];
    for (int k = 0; k < cursorCount; ++k)
        step.cursors[size_t(k)] = window->*cursorMembers[k];
    step.swapCount = window->swapCount;
    step.comparisons = log->comparisons();
    step.logged = log->lastStep();
    step.mergeActive = window->mergeActive;
    step.pitchKept = false;
    step.pitch = 0;
    step.changes = step.removals = step.emptiedInts = step.emptiedDoubles = 0;
    step.quickStackSize = window->quickStack.size();
    // A step may take one range off the stack, so its top is saved to be put back; an empty stack
    // stores (0, 0), which undoStep never appends since the size did not drop.
    step.quickStackTop = window->quickStack.isEmpty() ? std::pair(0, 0) : window->quickStack.constLast();
    step.radixOrderSize = window->radixOrder.size();
    step.mergeLeftSize = window->mergeLeft.size();
    step.mergeRightSize = window->mergeRight.size();
    // Set before the step runs, so that swapping, removing, emptying and retuning during it are
    // recorded.
    recording = true;
    log->beginStep();
}

void StepHistory::timeoutStarting()
{
    // A reshuffle's timeouts record nothing; recording stays false, so the matching endStep leaves
    // the log alone.
    if (window->runningStep && !window->shuffling)
        beginStep();
}

void StepHistory::endStep()
{
    // Still recording: the tone may follow the step's comparison.
    if (recording)
        log->endStep();
    recording = false;
}

void StepHistory::keepPitch(Step &step)
{
    // Only the first call in a step stores a pitch, so the pitch kept is the one from before the
    // step, whatever retunings follow.
    if (!step.pitchKept) {
        step.pitch = window->tonePitch;
        step.pitchKept = true;
    }
}

void StepHistory::retuning()
{
    if (recording)
        keepPitch(newest());
}

void StepHistory::noteChange(Change change)
{
    Step &step = newest();
    keepPitch(step);
    changes.push_back(change);
    step.changes += 1;
}

void StepHistory::removing(int index)
{
    if (!recording)
        return;
    noteChange({index, removal});
    // Value, brush and rectangle are read before destroyItem changes anything, so restoreItem can
    // put the bar back as it was.
    removedBars.push_back({window->values[index], window->brushes[index], window->items[index]->rect()});
    newest().removals += 1;
}

void StepHistory::emptying(QList<int> &list)
{
    if (!recording)
        return;
    emptiedInts.emplace_back(&list, list); // shares the data: the list's clear() leaves it here
    newest().emptiedInts += 1;
}

void StepHistory::emptying(QList<double> &list)
{
    if (!recording)
        return;
    emptiedDoubles.emplace_back(&list, list);
    newest().emptiedDoubles += 1;
}

bool StepHistory::undoStep()
{
    // Off first, so the swaps and restorations made below are not noted as changes of another
    // step.
    recording = false;
    if (kept == 0)
        return false;
    // A copy: once kept drops, newest() names the step before, and the fields must stay readable
    // through the loops.
    const Step step = newest();
    kept -= 1;

    // The changes in reverse: an exchange made again undoes itself.
    for (int c = 0; c < step.changes; ++c) {
        // All steps share one deque in step order, so this step's changes are its last
        // step.changes entries, taken from the back.
        const Change change = changes.back();
        changes.pop_back();
        if (change.j == removal) {
            const RemovedBar &bar = removedBars.back();
            window->restoreItem(change.i, bar.value, bar.brush, bar.rect);
            removedBars.pop_back();
        } else {
            window->swapItems(change.i, change.j, false);
        }
    }

    shrinkTo(window->radixOrder, step.radixOrderSize);
    shrinkTo(window->mergeLeft, step.mergeLeftSize);
    shrinkTo(window->mergeRight, step.mergeRightSize);
    // Lists the step emptied get their contents back, the last emptied first.
    for (int k = 0; k < step.emptiedInts; ++k) {
        *emptiedInts.back().first = std::move(emptiedInts.back().second);
        emptiedInts.pop_back();
    }
    for (int k = 0; k < step.emptiedDoubles; ++k) {
        *emptiedDoubles.back().first = std::move(emptiedDoubles.back().second);
        emptiedDoubles.pop_back();
    }
    // A step takes one range off the stack or puts some on it.
    if (window->quickStack.size() < step.quickStackSize)
        window->quickStack.append(step.quickStackTop);
    // A step that popped one range takes the size from 3 to 2, and the append above makes it 3
    // again; one that pushed two leaves 5, cut to 3.
    shrinkTo(window->quickStack, step.quickStackSize);

    // Cursors, counters and the log are set back after the bars, so the next step runs exactly as
    // it first did.
    for (int k = 0; k < cursorCount; ++k)
        window->*cursorMembers[k] = step.cursors[size_t(k)];
    window->swapCount = step.swapCount;
    window->mergeActive = step.mergeActive;
    log->restore(step.comparisons, step.logged);
    // The pitch is set back only when the step changed it.
    if (step.pitchKept) {
        window->tonePitch = step.pitch;
        window->tone.setPitch(step.pitch);
    }
    return true;
}

void StepHistory::forgetOldest()
{
    const Step &step = steps[oldest];
    // The oldest step's entries lie at the front of each deque, since entries are appended in step
    // order.
    changes.erase(changes.begin(), changes.begin() + step.changes);
    removedBars.erase(removedBars.begin(), removedBars.begin() + step.removals);
    emptiedInts.erase(emptiedInts.begin(), emptiedInts.begin() + step.emptiedInts);
    emptiedDoubles.erase(emptiedDoubles.begin(), emptiedDoubles.begin() + step.emptiedDoubles);
    oldest = (oldest + 1) % maxSteps;
    kept -= 1;
    // Stays set until clear(), so reachesRunStart() is false for the rest of the run.
    forgotten = true;
}

qint64 StepHistory::memoryUse() const
{
    // Counts kept steps, not steps.size(): ring slots already allocated but undone or forgotten
    // are left out.
    const size_t fixed =
        kept * sizeof(Step) + changes.size() * sizeof(Change) + removedBars.size() * sizeof(RemovedBar);
    auto bytes = qint64(fixed);
    // Each emptied list counts its QList object plus the capacity of the copy held for it.
    for (const auto &[list, copy] : emptiedInts)
        bytes += qint64(sizeof(*list) + size_t(copy.capacity()) * sizeof(int));
    for (const auto &[list, copy] : emptiedDoubles)
        bytes += qint64(sizeof(*list) + size_t(copy.capacity()) * sizeof(double));
    return bytes;
}
