#include <cstdint>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "ZVXBlockCache.h"
#include "ZVXGroupOrFragment.h"
#include "ZVXNode.h"

namespace {

struct Block {
    unsigned char* data;
    std::size_t size;
};

void Fill(const Block& b, unsigned char value) { std::memset(b.data, value, b.size); }

bool Holds(const Block& b, unsigned char value)
{
    for (std::size_t i = 0; i < b.size; ++i)
        if (b.data[i] != value)
            return false;
    return true;
}

// Blocks handed out again after release must not overlap live ones, whatever sizes come and go
// (a block kept for one size serves every size of its class only).
TEST(ZVXBlockCache, ReusedBlocksNeverOverlapLiveOnes)
{
    std::vector<Block> live;
    for (std::size_t size = 1; size <= 1100; size += 7)
        live.push_back({static_cast<unsigned char*>(zvx_cache::Allocate(size)), size});
    for (std::size_t i = 0; i < live.size(); i += 2) {
        zvx_cache::Release(live[i].data, live[i].size);
        live[i].data = nullptr;
    }
    for (std::size_t i = 0; i < live.size(); i += 2) {
        const std::size_t size = live.size() - i;  // other sizes than before
        live[i] = {static_cast<unsigned char*>(zvx_cache::Allocate(size)), size};
    }
    for (std::size_t i = 0; i < live.size(); ++i) {
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(live[i].data) % alignof(std::max_align_t), 0u);
        Fill(live[i], static_cast<unsigned char>(i));
    }
    for (std::size_t i = 0; i < live.size(); ++i)
        EXPECT_TRUE(Holds(live[i], static_cast<unsigned char>(i))) << "block " << i;
    for (const Block& b : live)
        zvx_cache::Release(b.data, b.size);
}

// A tree built on one thread may be dropped on another, which keeps its blocks until it ends.
TEST(ZVXBlockCache, TreesMoveBetweenThreads)
{
    auto fragment = std::make_unique<ZVXFragment>(1);
    for (int i = 0; i < 300; ++i)
        fragment->AddChild(std::make_unique<ZVXNode>(i + 2));
    std::thread([owned = std::move(fragment)]() mutable {
        owned.reset();
        auto again = std::make_unique<ZVXFragment>(1);
        for (int i = 0; i < 300; ++i)
            again->AddChild(std::make_unique<ZVXNode>(i + 2));
        EXPECT_EQ(again->Children().size(), 300u);
    }).join();
    auto local = std::make_unique<ZVXFragment>(7);
    EXPECT_NE(local->AddChild(std::make_unique<ZVXNode>(8)), nullptr);
}

// Blocks of a thread's current chunk released on another thread, more of them than the holds
// the owner takes at a time, leave the chunk to its owner: what it hands out next stays intact
// while the other thread's memory comes and goes.
TEST(ZVXBlockCache, CurrentChunkOutlivesBlocksReleasedElsewhere)
{
    constexpr std::size_t kSize = 48;
    std::vector<void*> given;
    for (int i = 0; i < 150; ++i)
        given.push_back(zvx_cache::Allocate(kSize));
    std::thread([&given] {
        for (void* block : given)
            zvx_cache::Release(block, kSize);
        // Memory the C library hands out now must not be the owner's chunk.
        std::vector<std::unique_ptr<unsigned char[]>> other;
        for (int i = 0; i < 8; ++i) {
            other.emplace_back(new unsigned char[60000]);
            std::memset(other.back().get(), 0xAB, 60000);
        }
    }).join();
    std::vector<Block> later;
    for (int i = 0; i < 150; ++i) {
        later.push_back({static_cast<unsigned char*>(zvx_cache::Allocate(kSize)), kSize});
        Fill(later.back(), static_cast<unsigned char>(i));
    }
    std::vector<std::unique_ptr<unsigned char[]>> more;
    for (int i = 0; i < 8; ++i) {
        more.emplace_back(new unsigned char[60000]);
        std::memset(more.back().get(), 0xCD, 60000);
    }
    for (std::size_t i = 0; i < later.size(); ++i)
        EXPECT_TRUE(Holds(later[i], static_cast<unsigned char>(i))) << "block " << i;
    for (const Block& b : later)
        zvx_cache::Release(b.data, b.size);
}

}  // namespace
