#include <dlfcn.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <new>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TOLVARINE_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define TOLVARINE_ASAN 1
#endif

#ifdef TOLVARINE_ASAN
// Under the address sanitizer a failed malloc must return null, as the C library's does,
// instead of ending the program.
extern "C" const char* __asan_default_options() { return "allocator_may_return_null=1"; }
#endif

namespace {

// The sized form where the compiler declares it (clang does only when asked).
void DeleteSized(void* block, std::size_t size)
{
#ifdef __cpp_sized_deallocation
    ::operator delete(block, size);
#else
    (void)size;
    ::operator delete(block);
#endif
}

std::string ObjectFileOf(const void* address)
{
    Dl_info info{};
    if (dladdr(address, &info) == 0 || info.dli_fname == nullptr)
        return {};
    return info.dli_fname;
}

}  // namespace

// The operators must be the program's own, not the C++ run time's.
TEST(GlobalMemory, OperatorsAreLinkedIntoTheProgram)
{
    void* (*scalarNew)(std::size_t) = &::operator new;
    void (*scalarDelete)(void*) noexcept = &::operator delete;
    const std::string self = ObjectFileOf(reinterpret_cast<const void*>(&ObjectFileOf));
    ASSERT_FALSE(self.empty());
    EXPECT_EQ(ObjectFileOf(reinterpret_cast<const void*>(scalarNew)), self);
    EXPECT_EQ(ObjectFileOf(reinterpret_cast<const void*>(scalarDelete)), self);
}

TEST(GlobalMemory, AllocatesAndFrees)
{
    void* a = ::operator new(0);
    void* b = ::operator new(0);
    EXPECT_NE(a, nullptr);
    EXPECT_NE(a, b);
    ::operator delete(a);
    ::operator delete(b);
    ::operator delete(nullptr);

    auto* value = new std::uint64_t(42);
    EXPECT_EQ(*value, 42u);
    delete value;
}

TEST(GlobalMemory, ExhaustionThrowsBadAlloc)
{
    // Read from a volatile so the size is not known when compiling.
    volatile std::size_t hugeSize = std::numeric_limits<std::size_t>::max() - 4096;
    const std::size_t huge = hugeSize;
    // Kept in a volatile so the compiler cannot drop an allocation whose result is unused.
    void* volatile block = nullptr;
    EXPECT_THROW(block = ::operator new(huge), std::bad_alloc);
    block = ::operator new(huge, std::nothrow);
    EXPECT_EQ(block, nullptr);
}

// Freed small blocks are handed out again by size class: every block given back, sized or not,
// must hold the whole of any later request it serves, on the thread that freed it, also when
// another thread made it.
TEST(GlobalMemory, ReusedBlocksHoldTheirWholeRequest)
{
    std::vector<void*> made;
    for (std::size_t size = 1; size <= 300; ++size)
        made.push_back(::operator new(size));
    for (std::size_t k = 0; k < made.size(); ++k) {
        if (k % 2 == 0)
            DeleteSized(made[k], k + 1);
        else
            ::operator delete(made[k]);
    }
    std::thread other([] {
        std::vector<void*> blocks;
        for (std::size_t size = 1; size <= 300; ++size)
            blocks.push_back(::operator new(size));
        for (void* block : blocks)
            ::operator delete(block);
    });
    other.join();
    std::vector<void*> forOther;
    for (std::size_t size = 1; size <= 300; ++size)
        forOther.push_back(::operator new(size));
    std::thread freer([&forOther] {
        for (void* block : forOther)
            ::operator delete(block);
    });
    freer.join();
    std::vector<std::pair<unsigned char*, std::size_t>> again;
    for (std::size_t size = 300; size >= 1; --size) {
        auto* block = static_cast<unsigned char*>(::operator new(size));
        std::memset(block, static_cast<int>(size & 0xff), size);
        again.emplace_back(block, size);
    }
    for (const auto& [block, size] : again) {
        for (std::size_t i = 0; i < size; ++i)
            ASSERT_EQ(block[i], static_cast<unsigned char>(size & 0xff)) << "size " << size;
        DeleteSized(block, size);
    }
}
