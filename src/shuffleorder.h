// SPDX-FileCopyrightText: 2026 Ordavex developers <dev@ordavex.example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef SHUFFLEORDER_H
#define SHUFFLEORDER_H

// The order a reshuffle puts the bars in. Besides the random one, the best
// and worst cases a lesson shows: a reversed row, a nearly sorted one, a
// sorted one.
enum class ShuffleOrder { Random, Reversed, NearlySorted, Sorted };

#endif // SHUFFLEORDER_H
