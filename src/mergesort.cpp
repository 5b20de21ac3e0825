// SPDX-FileCopyrightText: 2026 Ordavex developers <dev@ordavex.example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "mainwindow.h"

// Bottom-up merge sort, in place: each tick brings the next merged value to
// its position with one exchange of two bars.

void MainWindow::MergeSort()
{
    // Width 1 makes the first pass merge single bars in pairs, and mergeActive false makes the
    // first tick set up that pair instead of moving a bar.
    mergeWidth = 1;
    mergeStart = 0;
    mergeActive = false;
    leftIndex = 0;
    rightIndex = 0;
    innerIndex = 0;
    startStepping(&MainWindow::MergeSortStep);
}

void MainWindow::MergeSortStep()
{
    const int n = barCount();
    // The run ends once the width covers the whole row with no merge under way: with 5 bars the
    // widths go 1, 2, 4, then 8 stops it, and a row of 0 or 1 bar stops on the first tick.
    if (mergeWidth >= n && !mergeActive) {
        stopTimer();
        return;
    }

    if (!mergeActive) {
        // A pair is set up only when at least one bar follows the left half: with 5 bars and width
        // 2, start 0 gives mid 2, while start 4 fails (4 < 3 is false), so the tail bar waits for
        // a wider pass.
        if (mergeStart < n - mergeWidth) {
            const int mid = mergeStart + mergeWidth;
            // The right half is cut at the row's end: with 5 bars, width 4 and start 0, mid is 4
            // and the right half holds 1 bar.
            const int rightLength = mid + mergeWidth > n ? n - mid : mergeWidth;
            stepHistory.emptying(mergeLeft);
            stepHistory.emptying(mergeRight);
            mergeLeft.clear();
            mergeRight.clear();
            // Both halves are copied because the exchanges below reorder values while the merge
            // still reads the halves in their first order.
            for (int k = mergeStart; k < mid; ++k)
                mergeLeft.append(values[k]);
            for (int k = mid; k < mid + rightLength; ++k)
                mergeRight.append(values[k]);
            leftIndex = 0;
            rightIndex = 0;
            innerIndex = mergeStart;
            mergeActive = true;
            stepLog.note(StepLog::MergeSetUp, mergeStart, mid + rightLength - 1);
        } else {
            mergeStart = 0;
            mergeWidth *= 2;
            stepLog.note(StepLog::NewWidth, mergeWidth);
            if (mergeWidth >= n)
                stopTimer();
        }
        return;
    }

    const bool leftLeft = leftIndex < mergeLeft.size();
    const bool rightLeft = rightIndex < mergeRight.size();
    // With both halves spent the pair is merged, and the next pair begins two widths further on.
    if (!leftLeft && !rightLeft) {
        stepLog.note(StepLog::MergeDone);
        mergeStart += 2 * mergeWidth;
        mergeActive = false;
        return;
    }
    if (leftLeft && rightLeft)
        stepLog.compare(valuePositions.slotOf(int(mergeLeft[leftIndex])),
                        valuePositions.slotOf(int(mergeRight[rightIndex])));
    // Ties go to the left half, which keeps equal values in their order.
    const bool takeLeft = leftLeft && (!rightLeft || mergeLeft[leftIndex] <= mergeRight[rightIndex]);
    const double target = takeLeft ? mergeLeft[leftIndex] : mergeRight[rightIndex];

    // The values are distinct: the one slot that holds the target is the
    // slot a scan of the row would find.
    if (double(values[innerIndex]) != target) {
        // When the lookup gives a negative slot no exchange is made, but the cursors below still
        // advance.
        const int p = valuePositions.slotOf(int(target));
        if (p >= 0)
            swapItems(p, innerIndex, true);
    } else {
        stepLog.note(StepLog::InPlace, int(target), innerIndex);
    }
    if (takeLeft)
        leftIndex += 1;
    else
        rightIndex += 1;
    // innerIndex stays equal to mergeStart + leftIndex + rightIndex, the slot the next merged
    // value belongs in.
    innerIndex += 1;
}
