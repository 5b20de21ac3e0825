// SPDX-FileCopyrightText: 2026 Ordavex developers <dev@ordavex.example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef STEPLOG_H
#define STEPLOG_H

#include <QList>

#include <array>
#include <functional>

// What the steps of a run compare: every comparison of two values counted,
// and what the last step compared, exchanged and removed, for the study
// view to mark and for a listener to be told.
//
// The steps call compare() or scan() where their rules compare, and note()
// where a step compares nothing; swapItems and destroyItem tell of the
// exchanges and removals. Only the steps of a run, between beginStep() and
// endStep(), are logged; the count goes on whatever calls the steps.
class StepLog
{
public:
    explicit StepLog(const QList<int> &values);

    // What a step that compares nothing did, with up to two numbers.
    enum Note {
        NoNote,
        PassEnd,       // a pass of the bubble sort is over: its number
        RowEnd,        // the exchange sort's slot is filled: the slot
        ElementPlaced, // an element can go no further left: its slot
        NewGap,        // the Shell sort's next gap: the gap
        SiftFrom,      // the heap is sifted down from a slot: the slot
        NoChild,       // the child to compare lies outside the heap
        SiftDone,      // the sift-down stops: the slot it stops at
        NewRange,      // the quick sort takes up a range: its first and last slots
        RangeDone,     // the range is split around its pivot: the pivot's slot
        MergeSetUp,    // two runs are copied for a merge: the first and last slots
        MergeDone,     // the merge is over
        NewWidth,      // a pass of the merge sort is over: the next run width
        InPlace,       // a value already stands where it goes: the value, the slot
        Gathered,      // the radix sort lists the values of a digit: the digit, the pass
        NextPass,      // the radix sort starts a pass: its number
        Kept,          // the Stalin sort keeps the bar it compared
    };

    struct Exchange
    {
        int i;
        int j;
        int valueI; // before the exchange
        int valueJ;
    };

    // What one step did. A slot of -1 holds no bar: the value 0 that a
    // Stalin sort starts from.
    struct Step
    {
        qint64 comparisons = 0;
        int slotA = -1; // the two values compared, as the rule names them
        int slotB = -1;
        int valueA = 0;
        int valueB = 0;
        int scanFirst = 0; // the slots a selection scan compared
        int scanEnd = 0;
        std::array<Exchange, 2> exchanges{};
        int exchangeCount = 0;
        int removedSlot = -1;
        int removedValue = 0;
        Note note = NoNote;
        int noteA = 0;
        int noteB = 0;

        bool compared() const { return comparisons > 0; }
    };

    // Called after every change of the last step logged: after each step,
    // and when the log is cleared or set back. Set only while someone
    // shows the steps: a step of every run calls it.
    std::function<void(bool afterStep)> changed;

    qint64 comparisons() const { return count; }
    const Step &lastStep() const { return last; }

    // A new run, or none: no comparison yet, nothing logged.
    void clear();
    // Around each step of a run.
    void beginStep();
    void endStep();
    // The run has ended: its last step is no longer shown.
    void forgetStep() { last = Step(); }
    // Back to the count and the last step of before (a step taken back).
    void restore(qint64 comparisons, const Step &step);

    // The values in slots a and b are compared, a first as the rule names it.
    void compare(int slotA, int slotB);
    // Every value of slots first..end-1 is compared with a value held.
    void scan(int first, int end);
    void note(Note what, int a = 0, int b = 0);
    // Called by swapItems and destroyItem before they change anything.
    void exchanging(int i, int j);
    void removing(int index);

private:
    const QList<int> &values;
    qint64 count = 0;
    Step last;
    bool logging = false;
};

#endif // STEPLOG_H
