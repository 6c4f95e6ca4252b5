#include "scene.h"

#include <array>
#include <new>
#include <vector>

namespace lumera {

namespace storage {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif
#else
constexpr bool kPooled = true;
#endif

constexpr std::size_t kGrain = 16, kClasses = 8, kBlock = 64 * 1024;

struct Free {
    Free* next;
};

struct SizeClass {
    Free* free = nullptr;
    std::byte* next = nullptr;
    std::byte* end = nullptr;
};

struct Pools {
    std::array<SizeClass, kClasses> classes;
    std::vector<std::byte*> blocks;  // kept to the end of the program
};

Pools& pools() {
    static Pools* made = new Pools;  // never destroyed: objects may be released during exit
    return *made;
}

}  // namespace

void* allocate(std::size_t size) {
    const std::size_t c = (size + kGrain - 1) / kGrain;
    if (!kPooled || c == 0 || c > kClasses) return ::operator new(size);
    SizeClass& sc = pools().classes[c - 1];
    if (Free* f = sc.free) {
        sc.free = f->next;
        return f;
    }
    const std::size_t bytes = c * kGrain;
    if (std::size_t(sc.end - sc.next) < bytes) {
        auto* block = static_cast<std::byte*>(::operator new(kBlock));
        pools().blocks.push_back(block);
        sc.next = block;
        sc.end = block + kBlock / bytes * bytes;
    }
    void* p = sc.next;
    sc.next += bytes;
    return p;
}

void release(void* p, std::size_t size) noexcept {
    if (!p) return;
    const std::size_t c = (size + kGrain - 1) / kGrain;
    if (!kPooled || c == 0 || c > kClasses) {
        ::operator delete(p, size);
        return;
    }
    SizeClass& sc = pools().classes[c - 1];
    sc.free = new (p) Free{sc.free};
}

}  // namespace storage

namespace {
template <typename List>
void emptyInOrder(List& list) {
    for (auto& element : list) element.reset();
    list.clear();
}
}  // namespace

void Scene::clear() {
    emptyInOrder(Points);
    emptyInOrder(Lines);
    emptyInOrder(Circles);
}

}  // namespace lumera
