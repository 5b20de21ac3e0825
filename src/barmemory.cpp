// SPDX-FileCopyrightText: 2026 Ordavex developers <dev@ordavex.example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "barmemory.h"
#include "baritem.h"

#include <algorithm>
#include <new>
#include <vector>

namespace {

struct Block
{
    char *memory;
    char *end;
    char *next; // the last bar handed out; bars go below it
    int live;
};

// A few blocks at most: the row's, and the old row's while it is rebuilt.
std::vector<Block> &blocks()
{
    static std::vector<Block> all;
    return all;
}

void freeBlock(std::vector<Block>::iterator block)
{
    ::operator delete(block->memory);
    blocks().erase(block);
}

} // namespace

void BarMemory::reserve(int count)
{
    std::vector<Block> &all = blocks();
    if (!all.empty() && all.back().live == 0)
        freeBlock(all.end() - 1);
    if (count <= 0)
        return;
    const std::size_t bytes = std::size_t(count) * sizeof(BarItem);
    auto *memory = static_cast<char *>(::operator new(bytes));
    all.push_back({memory, memory + bytes, memory + bytes, 0});
}

void *BarMemory::allocate(std::size_t size)
{
    std::vector<Block> &all = blocks();
    if (size == sizeof(BarItem) && !all.empty()
        && all.back().next - all.back().memory >= std::ptrdiff_t(size)) {
        Block &block = all.back();
        block.next -= size;
        block.live += 1;
        return block.next;
    }
    return ::operator new(size);
}

void BarMemory::release(void *bar)
{
    std::vector<Block> &all = blocks();
    const auto block = std::find_if(all.begin(), all.end(), [bar](const Block &b) {
        return static_cast<char *>(bar) >= b.memory && static_cast<char *>(bar) < b.end;
    });
    if (block == all.end()) {
        ::operator delete(bar);
        return;
    }
    // A block goes once its last bar does, unless more of its row may come.
    block->live -= 1;
    if (block->live == 0 && (block + 1 != all.end() || block->next == block->memory))
        freeBlock(block);
}
