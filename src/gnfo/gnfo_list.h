// gnfoList: an array of member pointers that can keep its members ordered by
// a comparison function, refuse or admit equal members, and own its members.
//
// Ownership follows nMemberSize: > 0, members are owned blocks of that many
// bytes; -1, owned blocks of any size (text lines); 0, borrowed members the
// list never frees.  Owned members are allocated with gnfoList_NewMember (or
// added by gnfoList_AddValue, which does it), since the list frees them with
// gnfoList_FreeMember.  The creator sets bSorted, nDuplicates and fxnCompare
// after gnfoList_Create.
#pragma once

#include <cstring>
#include <memory>

// Negative, 0, positive as the member orders before, equal to, after the key.
using gnfoList_CompareFunction = int (*)(const void *member, const void *key);

struct gnfoList {
    int nBlockSize = 32;       // kept for callers that read it; not consulted
    int nMemberSize = 0;
    int nCapacity = 0;         // pointer slots allocated
    int nCount = 0;            // members in use
    int bSorted = 0;           // non-zero: insertions keep the order of fxnCompare
    // 0: an equal member is refused; 1: inserted before all equal members;
    // other: inserted at the equal member met by the binary search.
    int nDuplicates = 0;
    gnfoList_CompareFunction fxnCompare = nullptr;
    std::unique_ptr<void *[]> ppMembers;   // nCapacity slots, nCount in use
};

void gnfoList_Free(gnfoList *list);

struct gnfoList_deleter {
    void operator()(gnfoList *list) const noexcept { gnfoList_Free(list); }
};
using gnfoList_ptr = std::unique_ptr<gnfoList, gnfoList_deleter>;

// Owned member blocks: zeroed, null when memory runs out.
void *gnfoList_NewMember(std::size_t bytes);
void gnfoList_FreeMember(void *member);

// New empty list; null when memory runs out.
gnfoList_ptr gnfoList_Create(int nMemberSize);

// Inserts a member: at the end of an unsorted list, at its ordered place in
// a sorted one.  The position, -99 when refused as a duplicate (the caller
// keeps the member), -3 when the array cannot grow (likewise), -1 for a
// null list or member.
int gnfoList_Add(gnfoList *list, void *member);

// Inserts at a position 0..nCount, shifting the rest; 0, -3 when the array
// cannot grow, -1 for a position outside the list.
int gnfoList_Insert(gnfoList *list, int position, void *member);

// Adds a new zeroed member of nMemberSize bytes; its position, -99, -2 when
// nMemberSize <= 0, -3 when out of memory.
int gnfoList_AddNew(gnfoList *list);

// Adds the other list's member pointers, shared, as gnfoList_Add does.  Only
// a list of borrowed members (nMemberSize 0) can share them: 0, -4 for an
// owning list, -3 when out of memory.
int gnfoList_AddListValues(gnfoList *list, const gnfoList *other);

// Adds a copy of nMemberSize bytes of each member of the other list; 0, -4
// when nMemberSize <= 0 or the other list's members are smaller, -3 when out
// of memory.
int gnfoList_AddList(gnfoList *list, const gnfoList *other);

// Binary search: 1 and the position of an equal member (the first one in
// duplicates mode 1), or -2 with the insertion point (also without a
// comparison function, then position 0).
int gnfoList_Find(const gnfoList *list, const void *key, int *position);

// Position of an equal member, -1 when none, -2 without comparison function.
int gnfoList_IndexOf(const gnfoList *list, const void *key);

// Takes an entry out without freeing it / frees an owned member and takes
// it out / swaps two entries.  0, or -1 for a position outside the list.
int gnfoList_Remove(gnfoList *list, int position);
int gnfoList_Delete(gnfoList *list, int position);
int gnfoList_Exchange(gnfoList *list, int i, int j);

// Sorts an unsorted, non-empty list with the given comparison (the list's
// own when null) and marks it sorted; 0, -2 without comparison function.
int gnfoList_Sort(gnfoList *list, gnfoList_CompareFunction compare);
void gnfoList_QuickSort(gnfoList *list, int first, int last, gnfoList_CompareFunction compare);

// Frees owned members and empties the list; a null list is ignored.
void gnfoList_Clear(gnfoList *list);

// Adds every line of a file (CR, LF or CR LF breaks) as a text member; the
// number of members, -4 when nMemberSize is not -1, -2 when the file cannot
// be read, -3 when out of memory.
int gnfoList_LoadStringsFromFile(gnfoList *list, const char *path);

// Member i (0-based), or null outside the list.
inline void *gnfoList_Member(const gnfoList *list, int i) {
    if (!list || i < 0 || i >= list->nCount) return nullptr;
    return list->ppMembers[i];
}

// Adds an owned copy of a value to a list whose members are that type; the
// result of gnfoList_Add (a refused copy is freed), -3 when out of memory,
// -4 when the list's member size is not sizeof(T).
template <class T>
int gnfoList_AddValue(gnfoList *list, const T &value) {
    if (!list || list->nMemberSize != static_cast<int>(sizeof(T))) return -4;
    void *member = gnfoList_NewMember(sizeof(T));
    if (!member) return -3;
    std::memcpy(member, &value, sizeof(T));
    int position = gnfoList_Add(list, member);
    if (position < 0) gnfoList_FreeMember(member);
    return position;
}

// The value of member i of a list of T (a zero T outside the list).
template <class T>
T gnfoList_Value(const gnfoList *list, int i) {
    T value{};
    if (const void *member = gnfoList_Member(list, i)) std::memcpy(&value, member, sizeof(T));
    return value;
}
