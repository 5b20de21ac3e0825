// SPDX-FileCopyrightText: 2026 Ordavex developers <dev@ordavex.example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "mainwindow.h"

// Shell and heap sorts, unrolled so that a tick makes at most one comparison
// and at most one exchange.

void MainWindow::ShellSort()
{
    // The gap starts at half the row: 10 bars give 5, and fewer than 2 bars give 0, which ends the
    // run on the first tick.
    shellGap = barCount() / 2;
    leftIndex = shellGap;
    rightIndex = shellGap;
    startStepping(&MainWindow::ShellSortStep);
}

void MainWindow::ShellSortStep()
{
    // leftIndex is the element being inserted and rightIndex the slot it has reached, moving left
    // by one gap per exchange.
    if (shellGap <= 0) {
        stopTimer();
    } else if (leftIndex >= barCount()) {
        // Once every element has been inserted the gap halves, 5, 2, 1, then 0 ends the run.
        shellGap /= 2;
        leftIndex = rightIndex = shellGap;
        stepLog.note(StepLog::NewGap, shellGap);
    } else if (rightIndex < shellGap) {
        // The element cannot move further left: take the next one.
        stepLog.note(StepLog::ElementPlaced, rightIndex);
        leftIndex = rightIndex = leftIndex + 1;
    } else {
        stepLog.compare(rightIndex - shellGap, rightIndex);
        if (values[rightIndex - shellGap] > values[rightIndex]) {
            swapItems(rightIndex, rightIndex - shellGap, true);
            rightIndex -= shellGap;
        } else {
            // The element is in its place: take the next one.
            leftIndex = rightIndex = leftIndex + 1;
        }
    }
}

void MainWindow::HeapSort()
{
    heapSize = barCount();
    // Building starts at the last parent: 10 bars give index 4, then 3 down to 0.
    heapBuildIndex = barCount() / 2 - 1;
    heapPhase = 0;
    heapRoot = 0;
    startStepping(&MainWindow::HeapSortStep);
}

void MainWindow::HeapSortStep()
{
    // During building, each tick either starts a sift or carries one on; the sift started for
    // index 0 leaves heapBuildIndex at -1, so the extraction branch finishes it.
    if (heapBuildIndex >= 0) {
        if (heapPhase != 0) {
            HeapifyStep();
        } else {
            stepLog.note(StepLog::SiftFrom, heapBuildIndex);
            HeapifyInit(heapBuildIndex);
            heapBuildIndex -= 1;
        }
    } else {
        if (heapSize <= 1) {
            stopTimer();
            return;
        }
        if (heapPhase != 0) {
            HeapifyStep();
        } else {
            // The largest value at the root goes to the end of the heap, which shrinks by one
            // before the new root is sifted down.
            heapSize -= 1;
            swapItems(0, heapSize, true);
            HeapifyInit(0);
        }
    }
    // Stops in the same tick that leaves one bar in the heap after building, without waiting for
    // another tick.
    if (heapSize <= 1 && heapBuildIndex < 0)
        stopTimer();
}

void MainWindow::HeapifyInit(int node)
{
    heapRoot = node;
    heapLargest = node;
    heapLeft = 2 * node + 1;
    heapRight = 2 * node + 2;
    heapPhase = 1;
}

void MainWindow::HeapifyStep()
{
    // Phases 1 and 2 each compare one child with the largest so far, and phase 3 either ends the
    // sift or exchanges and goes on one level down.
    switch (heapPhase) {
    case 1:
        if (heapLeft < heapSize) {
            stepLog.compare(heapLeft, heapLargest);
            if (values[heapLeft] > values[heapLargest])
                heapLargest = heapLeft;
        } else {
            stepLog.note(StepLog::NoChild);
        }
        heapPhase = 2;
        break;
    case 2:
        if (heapRight < heapSize) {
            stepLog.compare(heapRight, heapLargest);
            if (values[heapRight] > values[heapLargest])
                heapLargest = heapRight;
        } else {
            stepLog.note(StepLog::NoChild);
        }
        heapPhase = 3;
        break;
    case 3:
        if (heapLargest == heapRoot) {
            stepLog.note(StepLog::SiftDone, heapRoot);
            heapPhase = 0;
        } else {
            swapItems(heapRoot, heapLargest, true);
            // The sift continues from the child's slot, where the old root now sits.
            HeapifyInit(heapLargest);
        }
        break;
    default:
        break;
    }
}
