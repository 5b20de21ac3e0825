// SPDX-FileCopyrightText: 2026 Ordavex developers <dev@ordavex.example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef VALUEPOSITIONS_H
#define VALUEPOSITIONS_H

#include <QList>

#include <vector>

// Where each value of the row stands, for the sorts that look for the slot
// holding a value (the merge and radix placements): the values of the row
// are distinct, so the slot kept up to date with every exchange is the one
// a search of the row would find, at once instead of after a pass over it.
//
// Exchanges keep it up to date; any other change of the row (a removal, a
// new row) is found at the next look, which then reads the row again.
class ValuePositions
{
public:
    explicit ValuePositions(const QList<int> &values);

    // The slot holding `value`, or -1 when no slot holds it.
    int slotOf(int value);
    // Slots i and j of the row have just exchanged their values.
    void exchanged(int i, int j);

private:
    void readRow();

    const QList<int> &values;
    std::vector<int> slotByValue; // by value; empty until first asked
};

#endif // VALUEPOSITIONS_H
