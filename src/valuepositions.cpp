// SPDX-FileCopyrightText: 2026 Ordavex developers <dev@ordavex.example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "valuepositions.h"

#include <algorithm>

// Keeps a reference to the row and reads it live, so the row must outlive this object.
ValuePositions::ValuePositions(const QList<int> &values)
    : values(values)
{}

int ValuePositions::slotOf(int value)
{
    // A slot of -1, out of range, or now holding another value all count as stale.
    const auto isAt = [&](int slot) { return slot >= 0 && slot < values.size() && values[slot] == value; };
    // Any miss rereads the whole row once before answering.
    if (value < 0 || size_t(value) >= slotByValue.size() || !isAt(slotByValue[size_t(value)]))
        readRow();
    if (value < 0 || size_t(value) >= slotByValue.size())
        return -1;
    const int slot = slotByValue[size_t(value)];
    return isAt(slot) ? slot : -1;
}

void ValuePositions::exchanged(int i, int j)
{
    // Runs after the swap, so values[slot] is already the new value; values beyond the table are
    // left for the next reread.
    const auto note = [this](int slot) {
        const int value = values[slot];
        if (value >= 0 && size_t(value) < slotByValue.size())
            slotByValue[size_t(value)] = slot;
    };
    if (!slotByValue.empty()) {
        note(i);
        note(j);
    }
}

void ValuePositions::readRow()
{
    // The table spans 0..largest value and ignores negatives, e.g. {3, 1, 2} gives four entries
    // with entry 0 left at -1.
    const int largest = values.isEmpty() ? 0 : std::max(0, *std::max_element(values.cbegin(), values.cend()));
    slotByValue.assign(size_t(largest) + 1, -1);
    // From the back, so that a value held twice gives its first slot.
    for (int k = int(values.size()) - 1; k >= 0; --k) {
        if (values[k] >= 0)
            slotByValue[size_t(values[k])] = k;
    }
}
