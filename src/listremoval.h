// SPDX-FileCopyrightText: 2026 Ordavex developers <dev@ordavex.example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef LISTREMOVAL_H
#define LISTREMOVAL_H

#include <QList>

#include <algorithm>

// Removes entry `index` of `list`, as QList::removeAt does, by moving the
// entries on the shorter side of it. QList drops its first entry without
// moving the others, so a removal near the front, where a Stalin sort
// removes its bars, costs no more than one near the back.
template <typename T> void removeFromShorterSide(QList<T> &list, qsizetype index)
{
    if (index < list.size() / 2) {
        std::move_backward(list.begin(), list.begin() + index, list.begin() + index + 1);
        list.removeFirst();
    } else {
        list.removeAt(index);
    }
}

#endif // LISTREMOVAL_H
