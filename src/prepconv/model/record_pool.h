// Storage for the records that a large model holds millions of (nodes,
// elements).  Taking them one by one from the general heap costs more than
// reading them: every record is a separate allocation when it is read and a
// separate release when the model goes.  A pool takes blocks for thousands
// of records at a time and keeps released records in a list for reuse.
//
// A record type opts in with class operators new and delete that call
// pooled_new / pooled_delete; the tables still own their records through
// std::unique_ptr.  A conversion runs in one thread, and so does the pool.
// Under AddressSanitizer every record comes from the general heap, so that
// a use after release is still caught.
#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <vector>

template <std::size_t Size, std::size_t Align>
class record_pool {
public:
    void *allocate() {
        if (free_) {
            slot *s = free_;
            free_ = s->next;
            return s;
        }
        if (used_ == slots_per_chunk) {
            chunks_.push_back(std::make_unique_for_overwrite<slot[]>(slots_per_chunk));
            used_ = 0;
        }
        return &chunks_.back()[used_++];
    }

    void release(void *p) noexcept {
        slot *s = static_cast<slot *>(p);
        s->next = free_;
        free_ = s;
    }

private:
    union slot {
        slot *next;
        alignas(Align) unsigned char bytes[Size];
    };
    static constexpr std::size_t slots_per_chunk = 4096;

    std::vector<std::unique_ptr<slot[]>> chunks_;
    std::size_t used_ = slots_per_chunk;
    slot *free_ = nullptr;
};

#if defined(__SANITIZE_ADDRESS__)
#define VORAN_RECORD_POOL 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VORAN_RECORD_POOL 0
#endif
#endif
#ifndef VORAN_RECORD_POOL
#define VORAN_RECORD_POOL 1
#endif

// The pool of one record type.  It is never destroyed: a record may be
// released by a destructor that runs late in the program's exit, and the
// pool's blocks go with the process.
template <class T>
record_pool<sizeof(T), alignof(T)> &pool_of() {
    static auto *const pool = new record_pool<sizeof(T), alignof(T)>();
    return *pool;
}

template <class T>
void *pooled_new(std::size_t size) {
    if (!VORAN_RECORD_POOL || size != sizeof(T)) return ::operator new(size);
    return pool_of<T>().allocate();
}

template <class T>
void pooled_delete(void *p, std::size_t size) noexcept {
    if (!p) return;
    if (!VORAN_RECORD_POOL || size != sizeof(T)) {
        ::operator delete(p);
        return;
    }
    pool_of<T>().release(p);
}
