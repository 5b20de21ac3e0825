// SPDX-FileCopyrightText: 2026 Ordavex developers <dev@ordavex.example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "steplog.h"

// The log reads the window's list through a reference, so each value is taken as it stands when
// compare, exchanging or removing is called.
StepLog::StepLog(const QList<int> &values)
    : values(values)
{}

void StepLog::clear()
{
    count = 0;
    last = Step();
    logging = false;
    if (changed)
        changed(false);
}

void StepLog::beginStep()
{
    // What tells a step apart: the rest is read only where these say so.
    last.comparisons = 0;
    last.scanFirst = last.scanEnd = 0;
    last.exchangeCount = 0;
    // A removedSlot of -1 marks a step that removed no bar.
    last.removedSlot = -1;
    last.note = NoNote;
    logging = true;
}

void StepLog::endStep()
{
    logging = false;
    if (changed)
        changed(true);
}

void StepLog::restore(qint64 comparisons, const Step &step)
{
    count = comparisons;
    last = step;
    if (changed)
        changed(false);
}

void StepLog::compare(int slotA, int slotB)
{
    count += 1;
    if (!logging)
        return;
    last.comparisons += 1;
    last.slotA = slotA;
    last.slotB = slotB;
    // A slot of -1 reads no value: a Stalin sort at slot 0 compares with slot -1 and gets 0.
    last.valueA = slotA >= 0 ? values[slotA] : 0;
    last.valueB = slotB >= 0 ? values[slotB] : 0;
}

void StepLog::scan(int first, int end)
{
    if (end <= first)
        return;
    // A scan of slots 3 to 6 (first 3, end 7) counts 4 comparisons; an empty or reversed range
    // counts none.
    count += end - first;
    if (!logging)
        return;
    last.comparisons += end - first;
    last.scanFirst = first;
    last.scanEnd = end;
}

void StepLog::note(Note what, int a, int b)
{
    if (!logging)
        return;
    last.note = what;
    last.noteA = a;
    last.noteB = b;
}

void StepLog::exchanging(int i, int j)
{
    // At most two exchanges are kept per step; any further ones are not recorded.
    if (!logging || last.exchangeCount == int(last.exchanges.size()))
        return;
    // Called before the exchange, so the values stored are those before it.
    last.exchanges[size_t(last.exchangeCount++)] = {i, j, values[i], values[j]};
}

void StepLog::removing(int index)
{
    if (!logging)
        return;
    last.removedSlot = index;
    last.removedValue = values[index];
}
