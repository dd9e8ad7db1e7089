/*
 * Implements gnfoList as a growable array of member pointers. gnfoList_Add finds a position with
 * the shared binary search when the list is sorted, and gnfoList_Insert grows the array through
 * make_room and shifts the entries up. Functions that allocate members pass them through
 * add_owned, which frees any member the list does not keep. Whether a member is freed on delete or
 * clear depends only on nMemberSize. gnfoList_LoadStringsFromFile reads a whole file first and
 * then adds one owned text member per line.
 */
#include "gnfo/gnfo_list.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <new>
#include <utility>
#include <vector>

#include "gnfo/fatal.h"

namespace {

void report_missing_comparison() {
    std::fputs("gnfoList_Find: List comparison function not defined!\n", stderr);
}

// A member size of -1 (text lines) counts as owning, just as a positive one does.
bool owns_members(const gnfoList *list) {
    return list->nMemberSize != 0;
}

// Makes room for one more entry: the pointer array grows in blocks of 64
// slots, by half its size (at least one block) so that a list of millions of
// members is not copied over again every 64 additions.
bool make_room(gnfoList *list) {
    // Capacity 0 grows to 64. Capacity 1000 adds 1000/2/64*64 = 448 slots, giving 1448. The result
    // is capped at INT_MAX/64*64.
    if (list->nCount < list->nCapacity) return true;
    // Refuses before the sum could overflow an int.
    if (list->nCapacity > INT_MAX - 64) return false;
    const long long wanted = static_cast<long long>(list->nCapacity) + std::max(64, list->nCapacity / 2 / 64 * 64);
    const int capacity = static_cast<int>(std::min<long long>(wanted, INT_MAX / 64 * 64));
    // A list already at the cap cannot grow, so the add fails with -3 rather than writing past the
    // array.
    if (capacity <= list->nCapacity) return false;
    std::unique_ptr<void *[]> members(new (std::nothrow) void *[static_cast<size_t>(capacity)]);
    if (!members) return false;
    // Only the nCount used pointers are copied. The old array is released when the new one
    // replaces it.
    for (int i = 0; i < list->nCount; ++i) members[i] = list->ppMembers[i];
    list->ppMembers = std::move(members);
    list->nCapacity = capacity;
    return true;
}

// The binary search shared by insertion and look-up.  Returns whether an
// equal member was met; *position is where the key belongs: the equal member
// met (duplicates mode other than 1) or the first member not before the key.
bool search(const gnfoList *list, const void *key, int *position) {
    // For members [1,3,3,5] and key 3 in mode 1, the equal member at 1 sets hi to 0, then 1 < 3
    // sets lo to 1, so position is 1, the first 3. For key 4, lo ends at 3, before the 5.
    int lo = 0;
    int hi = list->nCount - 1;
    bool equal = false;
    while (lo <= hi) {
        int mid = lo + (hi - lo) / 2;
        int c = list->fxnCompare(list->ppMembers[mid], key);
        if (c < 0) {
            lo = mid + 1;
        } else {
            hi = mid - 1;
            if (c == 0) {
                equal = true;
                // Mode 1 keeps narrowing to the left to reach the first equal member. Other modes
                // stop at the first equal member found, which may be any of a run.
                if (list->nDuplicates != 1) {
                    lo = mid;
                    break;
                }
            }
        }
    }
    *position = lo;
    return equal;
}

void take_out(gnfoList *list, int position) {
    // Entries after the position move down one slot, which keeps a sorted list in order.
    for (int i = position; i + 1 < list->nCount; ++i) list->ppMembers[i] = list->ppMembers[i + 1];
    --list->nCount;
    list->ppMembers[list->nCount] = nullptr;
}

struct member_deleter {
    void operator()(void *member) const noexcept { gnfoList_FreeMember(member); }
};
using member_ptr = std::unique_ptr<void, member_deleter>;

// Adds an owned member; a member the list does not keep is freed.
int add_owned(gnfoList *list, member_ptr member) {
    int position = gnfoList_Add(list, member.get());
    // The pointer is released only when the list kept it. On -99 or -3 the deleter frees the
    // member as it leaves scope.
    if (position >= 0) member.release();
    return position;
}

}  // namespace

void *gnfoList_NewMember(std::size_t bytes) {
    // A request for 0 bytes still allocates one, so a successful call never returns null.
    void *member = ::operator new(bytes == 0 ? 1 : bytes, std::nothrow);
    // Callers rely on the zeroing: text lines get their terminating NUL from it.
    if (member) std::memset(member, 0, bytes);
    return member;
}

void gnfoList_FreeMember(void *member) {
    ::operator delete(member);
}

gnfoList_ptr gnfoList_Create(int nMemberSize) {
    gnfoList_ptr list(new (std::nothrow) gnfoList);
    if (list) list->nMemberSize = nMemberSize;
    return list;
}

int gnfoList_Add(gnfoList *list, void *member) {
    if (!list || !member) return -1;
    // Unsorted lists append; position stays nCount.
    int position = list->nCount;
    if (list->bSorted) {
        if (!list->fxnCompare) {
            report_missing_comparison();
            // Without a comparison function, a sorted list puts the member at the front after
            // printing the message.
            position = 0;
        } else if (search(list, member, &position) && list->nDuplicates == 0) {
            return -99;
        }
    }
    // On failure the member has not been stored and stays with the caller.
    if (gnfoList_Insert(list, position, member) != 0) return -3;
    return position;
}

// bSorted is not consulted, so in a sorted list the caller must pick a position that keeps the
// order.
int gnfoList_Insert(gnfoList *list, int position, void *member) {
    if (!list || position < 0 || position > list->nCount) return -1;
    if (!make_room(list)) return -3;
    for (int i = list->nCount; i > position; --i) list->ppMembers[i] = list->ppMembers[i - 1];
    list->ppMembers[position] = member;
    ++list->nCount;
    return 0;
}

int gnfoList_AddNew(gnfoList *list) {
    if (!list) return -1;
    if (list->nMemberSize <= 0) {
        std::puts("gnfoList_AddNew: Cannot allocate memory for nMemberSize <= 0");
        return -2;
    }
    member_ptr member(gnfoList_NewMember(static_cast<size_t>(list->nMemberSize)));
    if (!member) return -3;
    // In a sorted list of mode 0, the new zeroed member can be refused with -99 if it compares
    // equal to an existing one. It is then freed.
    return add_owned(list, std::move(member));
}

int gnfoList_AddListValues(gnfoList *list, const gnfoList *other) {
    if (!list || !other) return -1;
    // Shared pointers in a list that frees its members would be freed twice
    // (or a borrowed member freed by the wrong owner).
    if (owns_members(list)) return -4;
    // The pointers are copied first, so adding a list to itself does not read slots that the
    // insertions shift or reallocate.
    std::vector<void *> members(other->ppMembers.get(), other->ppMembers.get() + other->nCount);
    for (void *member : members)
        if (gnfoList_Add(list, member) == -3) return -3;
    return 0;
}

int gnfoList_AddList(gnfoList *list, const gnfoList *other) {
    if (!list || !other) return -1;
    if (list->nMemberSize <= 0) {
        std::puts("gnfoList_AddList: Cannot add list items to list with nMemberSize <= 0");
        return -4;
    }
    // Copying nMemberSize bytes must not read past a smaller member.
    if (other->nMemberSize < 0 || (other->nMemberSize > 0 && other->nMemberSize < list->nMemberSize))
        return -4;
    // This is the same snapshot as in gnfoList_AddListValues, for the same reason.
    std::vector<void *> members(other->ppMembers.get(), other->ppMembers.get() + other->nCount);
    for (void *source : members) {
        member_ptr member(gnfoList_NewMember(static_cast<size_t>(list->nMemberSize)));
        if (!member) return -3;
        std::memcpy(member.get(), source, static_cast<size_t>(list->nMemberSize));
        // add_owned frees a copy the list refuses.
        if (add_owned(list, std::move(member)) == -3) return -3;
    }
    return 0;
}

int gnfoList_Find(const gnfoList *list, const void *key, int *position) {
    int where = 0;
    // A null list or null key yields -2 with position 0. bSorted is not checked, so the result
    // only means something for an ordered list.
    int result = -2;
    if (list && !list->fxnCompare) {
        report_missing_comparison();
    } else if (list && key && search(list, key, &where)) {
        result = 1;
    }
    if (position) *position = where;
    return result;
}

int gnfoList_IndexOf(const gnfoList *list, const void *key) {
    if (!list) return -1;
    if (!list->fxnCompare) {
        report_missing_comparison();
        return -2;
    }
    if (!key) return -1;
    // Sorted lists use the binary search. Others fall back to a linear scan with the same
    // comparison.
    if (list->bSorted) {
        int position = 0;
        return gnfoList_Find(list, key, &position) == 1 ? position : -1;
    }
    for (int i = 0; i < list->nCount; ++i)
        if (list->fxnCompare(list->ppMembers[i], key) == 0) return i;
    return -1;
}

int gnfoList_Remove(gnfoList *list, int position) {
    // The member is not freed, so the caller takes it over.
    if (!list || position < 0 || position >= list->nCount) return -1;
    take_out(list, position);
    return 0;
}

int gnfoList_Delete(gnfoList *list, int position) {
    if (!list || position < 0 || position >= list->nCount) return -1;
    if (owns_members(list)) gnfoList_FreeMember(list->ppMembers[position]);
    take_out(list, position);
    return 0;
}

int gnfoList_Exchange(gnfoList *list, int i, int j) {
    if (!list || i < 0 || j < 0 || i >= list->nCount || j >= list->nCount) return -1;
    std::swap(list->ppMembers[i], list->ppMembers[j]);
    return 0;
}

int gnfoList_Sort(gnfoList *list, gnfoList_CompareFunction compare) {
    if (!list) return -1;
    if (!compare) compare = list->fxnCompare;
    if (!compare) {
        report_missing_comparison();
        return -2;
    }
    // A list already marked sorted is left untouched, whatever compare is given. The flag makes
    // later gnfoList_Add calls search with fxnCompare.
    if (list->nCount > 0 && !list->bSorted) {
        gnfoList_QuickSort(list, 0, list->nCount - 1, compare);
        list->bSorted = 1;
    }
    return 0;
}

void gnfoList_QuickSort(gnfoList *list, int first, int last, gnfoList_CompareFunction compare) {
    if (!list || !compare) return;
    // Bounds outside the list are clamped to it. The pivot is a member pointer, so it stays valid
    // while the swaps move it about.
    if (first < 0) first = 0;
    if (last >= list->nCount) last = list->nCount - 1;
    void **m = list->ppMembers.get();
    while (first < last) {
        void *pivot = m[first + (last - first) / 2];
        int i = first;
        int j = last;
        do {
            // The bounds only matter for a comparison that is not a
            // consistent order; with a consistent one the pivot stops both runs.
            while (i < last && compare(m[i], pivot) < 0) ++i;
            while (j > first && compare(m[j], pivot) > 0) --j;
            // Hoare partition: afterwards, first..j holds nothing after the pivot and i..last
            // nothing before it.
            if (i <= j) {
                std::swap(m[i], m[j]);
                ++i;
                --j;
            }
        } while (i <= j);
        // The two parts are disjoint, so sorting the smaller one first gives
        // the same result as left-then-right and bounds the recursion depth.
        if (j - first < last - i) {
            if (first < j) gnfoList_QuickSort(list, first, j, compare);
            // The larger part is handled by the loop instead of a call, so the recursion depth
            // stays logarithmic.
            first = i;
        } else {
            if (i < last) gnfoList_QuickSort(list, i, last, compare);
            last = j;
        }
    }
}

void gnfoList_Clear(gnfoList *list) {
    if (!list) return;
    // The pointer array and nCapacity are kept, so later additions reuse them.
    for (int i = 0; i < list->nCount; ++i) {
        if (owns_members(list)) gnfoList_FreeMember(list->ppMembers[i]);
        list->ppMembers[i] = nullptr;
    }
    list->nCount = 0;
}

int gnfoList_LoadStringsFromFile(gnfoList *list, const char *path) {
    if (!list) return -1;
    if (list->nMemberSize != -1) {
        std::puts("gnfoList_LoadStringsFromFile: List must have nMembersize set to -1 "
                  "(dynamically allocated items)");
        return -4;
    }
    if (!path) return -2;
    file_ptr file(std::fopen(path, "rb"));
    if (!file) return -2;
    std::vector<char> text;
    // Growing the vector may throw std::bad_alloc, which is reported as -3.
    try {
        char block[16384];
        size_t n;
        while ((n = std::fread(block, 1, sizeof block, file.get())) > 0)
            text.insert(text.end(), block, block + n);
    } catch (const std::exception &) {
        return -3;
    }
    // fread also returns 0 on a read error, so ferror tells a failed read from the end of the
    // file.
    if (std::ferror(file.get())) return -2;

    auto add_line = [list](const char *begin, size_t length) {
        member_ptr member(gnfoList_NewMember(length + 1));
        if (!member) return false;
        std::memcpy(member.get(), begin, length);   // NUL from the zeroed block
        return add_owned(list, std::move(member)) != -3;
    };
    size_t start = 0;
    size_t size = text.size();
    // The extra pass at i == size emits a last line that has no break after it. For "a\r\nb", the
    // CR adds "a", the LF is skipped, and the end adds "b".
    for (size_t i = 0; i <= size; ++i) {
        bool end = i == size;
        if (end && start == size) break;   // no last line without a break
        // A break right after another break produces an empty member, one zeroed byte long.
        if (!end && text[i] != '\n' && text[i] != '\r') continue;
        if (!add_line(text.data() + start, i - start)) {
            // Clear also frees members the list held before the call.
            gnfoList_Clear(list);
            return -3;
        }
        if (!end && text[i] == '\r' && i + 1 < size && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    // The count includes any members the list already had.
    return list->nCount;
}

void gnfoList_Free(gnfoList *list) {
    // Clear ignores a null list, and deleting null does nothing.
    gnfoList_Clear(list);
    delete list;
}
