// SPDX-FileCopyrightText: 2026 Ordavex developers <dev@ordavex.example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef BARMEMORY_H
#define BARMEMORY_H

#include <cstddef>

// The memory of the bars: the bars of a row in one block, the first bar at
// its top and each next one below, so that their addresses fall from left
// to right.
//
// The scene keeps its items in a list sorted by address, and takes an item
// out by moving every item above it down one place. A Stalin sort takes its
// bars out from the left: with addresses rising from left to right, as the
// heap gave them, each removal moved the rest of the row, a fifth of a
// millisecond at 100,000 bars; falling, it moves only the bars kept so far.
// The rebuild of the row, which takes the old bars out from the left, gains
// the same way.
//
// Bars made beyond what was reserved, such as a bar put back by a step
// back, come from the heap as usual.
namespace BarMemory {

// The next `count` bars made are those of a new row, from the left.
void reserve(int count);
void *allocate(std::size_t size);
void release(void *bar);

} // namespace BarMemory

#endif // BARMEMORY_H
