/*
 * Exercises gnfoList, a growable array of member pointers whose member size, fixed at
 * gnfoList_Create, decides ownership. A positive size makes the list allocate its members and copy
 * values in. A size of 0 makes it hold borrowed pointers that it never frees, and -1 holds strings
 * of any length as loaded from a file. For order, callers set bSorted, nDuplicates and fxnCompare
 * directly after creation, as sorted_list does. Each addition then searches for its place and
 * drops a repeat or places it among equals by the duplicates mode. Failures come back as negative
 * codes, -1 for an index out of range and -99 for a refused repeat.
 */
#include "gnfo/gnfo_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Reverses the usual sign, so a sorted list keeps its highest value first; comparing as unsigned
// puts 0xffffffff above every other number.
int descending_unsigned(const void *member, const void *key) {
    unsigned a = *static_cast<const unsigned *>(member);
    unsigned b = *static_cast<const unsigned *>(key);
    return a < b ? 1 : (a > b ? -1 : 0);
}

int ascending_int(const void *member, const void *key) {
    int a = *static_cast<const int *>(member);
    int b = *static_cast<const int *>(key);
    return a < b ? -1 : (a > b ? 1 : 0);
}

// Orders by the first int only, so that members with the same key can be
// told apart by the second.
struct tagged {
    int key;
    int tag;
};
// Reads only the int at the start of the member, which is key, so a pointer to a plain int can
// serve as the search key.
int by_key(const void *member, const void *key) {
    return ascending_int(member, key);
}

template <class T>
std::vector<T> values(const gnfoList *list) {
    // Copies the members in list order, reading each as a T; T must match the list's member size.
    std::vector<T> v;
    for (int i = 0; i < list->nCount; ++i) v.push_back(gnfoList_Value<T>(list, i));
    return v;
}

// gnfoList_Create leaves the list unsorted with no comparison, so these fields are set afterwards,
// before the first addition.
gnfoList_ptr sorted_list(int size, gnfoList_CompareFunction compare, int duplicates) {
    gnfoList_ptr list = gnfoList_Create(size);
    list->bSorted = 1;
    list->nDuplicates = duplicates;
    list->fxnCompare = compare;
    return list;
}

TEST(GnfoList, CreateGivesAnEmptyList) {
    gnfoList_ptr list = gnfoList_Create(4);
    ASSERT_TRUE(list);
    // A fresh list allocates nothing: its capacity stays 0 until the first member arrives.
    EXPECT_EQ(list->nBlockSize, 32);
    EXPECT_EQ(list->nMemberSize, 4);
    EXPECT_EQ(list->nCount, 0);
    EXPECT_EQ(list->nCapacity, 0);
    EXPECT_EQ(list->bSorted, 0);
    EXPECT_EQ(list->nDuplicates, 0);
    EXPECT_EQ(list->fxnCompare, nullptr);
}

// The node-removal list: distinct node numbers, highest first.
TEST(GnfoList, DescendingWithoutDuplicates) {
    gnfoList_ptr list = sorted_list(4, descending_unsigned, 0);
    // gnfoList_AddValue returns the index the value went in at: 3 lands after 5, the repeated 5 is
    // refused with -99 and 9 goes to the front.
    EXPECT_EQ(gnfoList_AddValue(list.get(), 5u), 0);
    EXPECT_EQ(gnfoList_AddValue(list.get(), 3u), 1);
    EXPECT_EQ(gnfoList_AddValue(list.get(), 5u), -99);
    EXPECT_EQ(gnfoList_AddValue(list.get(), 9u), 0);
    EXPECT_EQ(values<unsigned>(list.get()), (std::vector<unsigned>{9, 5, 3}));

    // The caller keeps a refused member.
    void *member = gnfoList_NewMember(4);
    *static_cast<unsigned *>(member) = 3;
    // Refused, and the list takes no ownership, so the test frees the member itself.
    EXPECT_EQ(gnfoList_Add(list.get(), member), -99);
    EXPECT_EQ(list->nCount, 3);
    gnfoList_FreeMember(member);

    // Unsigned order: 4294967295 is the highest node number.
    EXPECT_EQ(gnfoList_AddValue(list.get(), 0xffffffffu), 0);
}

// Mode 1 puts a new member before every equal one: {2,1}, then {2,2} before it, {1,3} at the front
// and {2,4} before both 2s, which gives tags 3, 4, 2, 1.
TEST(GnfoList, DuplicatesMode1InsertsBeforeAllEqual) {
    gnfoList_ptr list = sorted_list(sizeof(tagged), by_key, 1);
    gnfoList_AddValue(list.get(), tagged{2, 1});
    gnfoList_AddValue(list.get(), tagged{2, 2});
    gnfoList_AddValue(list.get(), tagged{1, 3});
    gnfoList_AddValue(list.get(), tagged{2, 4});
    std::vector<int> tags;
    for (const tagged &t : values<tagged>(list.get())) tags.push_back(t.tag);
    EXPECT_EQ(tags, (std::vector<int>{3, 4, 2, 1}));

    int key = 2;
    // Preset to a value Find cannot produce, to show that Find overwrites it.
    int position = -7;
    // Found at the first of the equal keys, index 1.
    EXPECT_EQ(gnfoList_Find(list.get(), &key, &position), 1);
    EXPECT_EQ(position, 1);
    EXPECT_EQ(gnfoList_IndexOf(list.get(), &key), 1);
    key = 3;
    // Absent: -2, with position set to where the key would go, here after all four members;
    // IndexOf gives -1 instead.
    EXPECT_EQ(gnfoList_Find(list.get(), &key, &position), -2);
    EXPECT_EQ(position, 4);
    EXPECT_EQ(gnfoList_IndexOf(list.get(), &key), -1);
    key = 0;
    // A key below every member gives position 0.
    EXPECT_EQ(gnfoList_Find(list.get(), &key, &position), -2);
    EXPECT_EQ(position, 0);
}

TEST(GnfoList, DuplicatesMode1WithPlainInts) {
    gnfoList_ptr list = sorted_list(sizeof(int), ascending_int, 1);
    for (int v : {2, 2, 1}) gnfoList_AddValue(list.get(), v);
    EXPECT_EQ(values<int>(list.get()), (std::vector<int>{1, 2, 2}));
    int key = 2;
    int position = -1;
    EXPECT_EQ(gnfoList_Find(list.get(), &key, &position), 1);
    EXPECT_EQ(position, 1);
}

// Any other mode inserts at the equal member the search meets first: with
// five equal members that is the middle one, (0 + 4) / 2.
TEST(GnfoList, OtherDuplicatesModeInsertsAtTheMemberMet) {
    gnfoList_ptr list = sorted_list(sizeof(tagged), by_key, 2);
    for (int tag = 0; tag < 5; ++tag) {
        void *member = gnfoList_NewMember(sizeof(tagged));
        *static_cast<tagged *>(member) = {7, tag};
        // Insert at nCount appends without a search, which is how five equal keys get in with tags
        // 0 to 4.
        ASSERT_EQ(gnfoList_Insert(list.get(), list->nCount, member), 0);
    }
    // The binary search over indices 0 to 4 meets index 2 first, so the new member goes in there
    // and tag 2 moves to index 3.
    EXPECT_EQ(gnfoList_AddValue(list.get(), tagged{7, 99}), 2);
    EXPECT_EQ(gnfoList_Value<tagged>(list.get(), 2).tag, 99);
    EXPECT_EQ(gnfoList_Value<tagged>(list.get(), 3).tag, 2);
}

TEST(GnfoList, FindAndIndexOfEdgeCases) {
    gnfoList_ptr list = sorted_list(sizeof(int), ascending_int, 0);
    int key = 5;
    int position = -1;
    // Searching an empty list still sets position, to 0.
    EXPECT_EQ(gnfoList_Find(list.get(), &key, &position), -2);
    EXPECT_EQ(position, 0);

    // Without a comparison function: -2 and a message on standard error.
    list->fxnCompare = nullptr;
    testing::internal::CaptureStderr();
    EXPECT_EQ(gnfoList_Find(list.get(), &key, &position), -2);
    // IndexOf reports through the same message, prefixed gnfoList_Find.
    EXPECT_EQ(gnfoList_IndexOf(list.get(), &key), -2);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "gnfoList_Find: List comparison function not defined!\n"
              "gnfoList_Find: List comparison function not defined!\n");

    // Unsorted lists search linearly for the first equal member.
    gnfoList_ptr plain = gnfoList_Create(sizeof(int));
    plain->fxnCompare = ascending_int;
    for (int v : {4, 8, 1, 8}) gnfoList_AddValue(plain.get(), v);
    key = 8;
    // The linear search returns the first 8, at index 1, not the one at index 3.
    EXPECT_EQ(gnfoList_IndexOf(plain.get(), &key), 1);
    key = 2;
    EXPECT_EQ(gnfoList_IndexOf(plain.get(), &key), -1);
}

// Without a comparison each search prints the message and gives index 0, so every addition goes to
// the front and 1, 2 end up as 2, 1.
TEST(GnfoList, SortedListWithoutComparisonInsertsAtTheFront) {
    gnfoList_ptr list = gnfoList_Create(sizeof(int));
    list->bSorted = 1;
    testing::internal::CaptureStderr();
    EXPECT_EQ(gnfoList_AddValue(list.get(), 1), 0);
    EXPECT_EQ(gnfoList_AddValue(list.get(), 2), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "gnfoList_Find: List comparison function not defined!\n"
              "gnfoList_Find: List comparison function not defined!\n");
    EXPECT_EQ(values<int>(list.get()), (std::vector<int>{2, 1}));
}

TEST(GnfoList, UnsortedAppendsAndSortsOnce) {
    gnfoList_ptr list = gnfoList_Create(sizeof(int));
    int expected_position = 0;
    // An unsorted list appends, so each return equals the count before the call.
    for (int v : {5, 1, 4}) EXPECT_EQ(gnfoList_AddValue(list.get(), v), expected_position++);
    EXPECT_EQ(values<int>(list.get()), (std::vector<int>{5, 1, 4}));
    EXPECT_EQ(gnfoList_Sort(list.get(), ascending_int), 0);
    EXPECT_EQ(list->bSorted, 1);
    // The function passed to gnfoList_Sort is used for this call only.
    EXPECT_EQ(list->fxnCompare, nullptr);   // the list's own field is not set
    EXPECT_EQ(values<int>(list.get()), (std::vector<int>{1, 4, 5}));
    // Already marked sorted: a second call changes nothing.
    gnfoList_Exchange(list.get(), 0, 2);
    // bSorted is already 1, so the call returns without sorting: after changing the order, a
    // caller must clear bSorted before sorting again.
    gnfoList_Sort(list.get(), ascending_int);
    EXPECT_EQ(values<int>(list.get()), (std::vector<int>{5, 4, 1}));
}

// Many members (several growths of the pointer array), with repeats, in a
// scrambled order: the quicksort must give the ascending order, and the
// sorted insertion must give the same distinct members.
TEST(GnfoList, QuickSortAndSortedInsertionAgree) {
    std::vector<int> input;
    unsigned seed = 12345;
    // A fixed seed makes the 1000 values the same on every run; with only 300 possible values,
    // repeats are certain.
    for (int i = 0; i < 1000; ++i) {
        seed = seed * 1103515245u + 12345u;
        input.push_back(static_cast<int>((seed >> 8) % 300));
    }
    gnfoList_ptr plain = gnfoList_Create(sizeof(int));
    gnfoList_ptr ordered = sorted_list(sizeof(int), ascending_int, 0);
    for (int v : input) {
        gnfoList_AddValue(plain.get(), v);
        gnfoList_AddValue(ordered.get(), v);
    }
    EXPECT_EQ(plain->nCount, 1000);
    // After several growths the capacity covers all 1000 members and stays a multiple of 64.
    EXPECT_GE(plain->nCapacity, 1000);
    EXPECT_EQ(plain->nCapacity % 64, 0);
    gnfoList_Sort(plain.get(), ascending_int);
    std::vector<int> expected = input;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(values<int>(plain.get()), expected);
    // std::unique on the sorted copy leaves each value once, which is what the list without
    // duplicates must hold.
    expected.erase(std::unique(expected.begin(), expected.end()), expected.end());
    EXPECT_EQ(values<int>(ordered.get()), expected);

    // Already sorted and reversed inputs, and a part of a list.
    gnfoList_ptr runs = gnfoList_Create(sizeof(int));
    // The first 250 values run from 249 down to 0; the rest, 250 to 499, are already in order.
    for (int v = 0; v < 500; ++v) gnfoList_AddValue(runs.get(), v < 250 ? 249 - v : v);
    // Both bounds are inclusive: sorting indices 0 to 249 turns the reversed run ascending and
    // leaves the rest alone, so the whole list reads 0 to 499.
    gnfoList_QuickSort(runs.get(), 0, 249, ascending_int);
    for (int i = 0; i < 500; ++i) ASSERT_EQ(gnfoList_Value<int>(runs.get(), i), i);
}

TEST(GnfoList, InsertRemoveDeleteExchange) {
    gnfoList_ptr list = gnfoList_Create(sizeof(int));
    for (int v : {1, 2, 3}) gnfoList_AddValue(list.get(), v);
    void *member = gnfoList_NewMember(sizeof(int));
    *static_cast<int *>(member) = 9;
    EXPECT_EQ(gnfoList_Insert(list.get(), 1, member), 0);
    EXPECT_EQ(values<int>(list.get()), (std::vector<int>{1, 9, 2, 3}));
    // With four members index 4 would append, but 5 is past the end; -1 is refused too, so the
    // member is in the list only once.
    EXPECT_EQ(gnfoList_Insert(list.get(), 5, member), -1);
    EXPECT_EQ(gnfoList_Insert(list.get(), -1, member), -1);

    // Remove detaches the member and leaves it to the caller, so it still reads 9 and is freed by
    // the test.
    EXPECT_EQ(gnfoList_Remove(list.get(), 1), 0);   // not freed: still ours
    EXPECT_EQ(*static_cast<int *>(member), 9);
    gnfoList_FreeMember(member);
    // Delete takes out the member at 0, the list's own copy of 1.
    EXPECT_EQ(gnfoList_Delete(list.get(), 0), 0);
    EXPECT_EQ(values<int>(list.get()), (std::vector<int>{2, 3}));
    EXPECT_EQ(gnfoList_Exchange(list.get(), 0, 1), 0);
    EXPECT_EQ(values<int>(list.get()), (std::vector<int>{3, 2}));
    // Index 2 equals the count of 2, so it is out of range.
    EXPECT_EQ(gnfoList_Remove(list.get(), 2), -1);
    EXPECT_EQ(gnfoList_Delete(list.get(), -1), -1);
    EXPECT_EQ(gnfoList_Exchange(list.get(), 0, 2), -1);

    gnfoList_Clear(list.get());
    EXPECT_EQ(list->nCount, 0);
    // A null list is accepted without effect.
    gnfoList_Clear(nullptr);
}

TEST(GnfoList, BorrowedMembersAreNeverFreed) {
    int a = 1, b = 2;
    // Member size 0: the list stores the pointers it is given and never frees them, so stack
    // addresses may go in.
    gnfoList_ptr list = gnfoList_Create(0);
    gnfoList_Add(list.get(), &a);
    gnfoList_Add(list.get(), &b);
    EXPECT_EQ(gnfoList_Delete(list.get(), 0), 0);   // would crash if freed
    gnfoList_Clear(list.get());
    EXPECT_EQ(a + b, 3);
}

TEST(GnfoList, AddNewAndCopies) {
    gnfoList_ptr list = gnfoList_Create(sizeof(int));
    // AddNew adds a zero-filled member and returns its index.
    EXPECT_EQ(gnfoList_AddNew(list.get()), 0);
    EXPECT_EQ(gnfoList_Value<int>(list.get(), 0), 0);

    gnfoList_ptr borrowed = gnfoList_Create(0);
    testing::internal::CaptureStdout();
    // A list of borrowed members has no size to allocate or copy, so AddNew gives -2 and AddList
    // -4; these messages go to standard output, unlike the comparison message of Find.
    EXPECT_EQ(gnfoList_AddNew(borrowed.get()), -2);
    EXPECT_EQ(gnfoList_AddList(borrowed.get(), list.get()), -4);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "gnfoList_AddNew: Cannot allocate memory for nMemberSize <= 0\n"
              "gnfoList_AddList: Cannot add list items to list with nMemberSize <= 0\n");

    // Sorted without duplicates: a zeroed member equal to one present is refused.
    gnfoList_ptr ordered = sorted_list(sizeof(int), ascending_int, 0);
    gnfoList_AddValue(ordered.get(), 0);
    // A new member is zeroed, so it equals the 0 already present and is refused with -99.
    EXPECT_EQ(gnfoList_AddNew(ordered.get()), -99);
    EXPECT_EQ(ordered->nCount, 1);

    // Copies are independent of the source list's members.
    gnfoList_ptr source = gnfoList_Create(sizeof(int));
    for (int v : {7, 3, 7, 5}) gnfoList_AddValue(source.get(), v);
    // Copies 7, 3, 7 and 5 into the sorted list that holds 0: the second 7 is dropped, leaving 0,
    // 3, 5, 7.
    EXPECT_EQ(gnfoList_AddList(ordered.get(), source.get()), 0);
    EXPECT_EQ(values<int>(ordered.get()), (std::vector<int>{0, 3, 5, 7}));
    *static_cast<int *>(gnfoList_Member(source.get(), 1)) = 100;
    // Changing the source's 3 to 100 does not reach the copy.
    EXPECT_EQ(gnfoList_Value<int>(ordered.get(), 1), 3);
    // Adding a list to itself: every member is a repeat, so 0 comes back and the count stays 4.
    EXPECT_EQ(gnfoList_AddList(ordered.get(), ordered.get()), 0);   // all repeats
    EXPECT_EQ(ordered->nCount, 4);

    // Members smaller than the copy size would be read past their end.
    gnfoList_ptr wide = gnfoList_Create(sizeof(double));
    // The list of doubles would copy 8 bytes from 4-byte members, so it refuses with -4.
    EXPECT_EQ(gnfoList_AddList(wide.get(), source.get()), -4);

    // Shared pointers only go into a list of borrowed members.
    EXPECT_EQ(gnfoList_AddListValues(borrowed.get(), source.get()), 0);
    EXPECT_EQ(borrowed->nCount, 4);
    // The borrowed list holds the source's own pointers, not copies.
    EXPECT_EQ(gnfoList_Member(borrowed.get(), 2), gnfoList_Member(source.get(), 2));
    // A list that owns its members refuses shared pointers with -4.
    EXPECT_EQ(gnfoList_AddListValues(list.get(), source.get()), -4);
}

class GnfoListFile : public testing::Test {
protected:
    // Named after the running test, in the temporary directory, so tests do not share a file;
    // TearDown removes it.
    std::filesystem::path path =
        std::filesystem::temp_directory_path() /
        ("gnfo_list_" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) + ".txt");
    void write(const std::string &bytes) {
        // Binary mode writes the bytes as given, with no line-ending translation.
        std::FILE *f = std::fopen(path.string().c_str(), "wb");
        ASSERT_TRUE(f);
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
    void TearDown() override { std::filesystem::remove(path); }
};

// Each case is written as raw bytes and loaded into a list of size -1, and the return is the
// number of lines. CR LF is one break, a lone CR or LF is one and LF followed by CR is two. A
// break at the very end adds no empty line, and an empty file gives none.
TEST_F(GnfoListFile, LineBreaks) {
    struct Case {
        std::string bytes;
        std::vector<std::string> lines;
    } cases[] = {
        {"x\r\ny\n\nz", {"x", "y", "", "z"}},
        {"", {}},
        {"one\n", {"one"}},
        {"\n", {""}},
        {"a\r\rb\r", {"a", "", "b"}},
        {"a\n\rb", {"a", "", "b"}},   // LF CR is two breaks
        {"tail", {"tail"}},
        {std::string("n\0ul\nz", 6), {"n", "z"}},   // a NUL ends the member's text
    };
    for (const Case &c : cases) {
        write(c.bytes);
        // Size -1: each line is allocated at its own length.
        gnfoList_ptr list = gnfoList_Create(-1);
        EXPECT_EQ(gnfoList_LoadStringsFromFile(list.get(), path.string().c_str()),
                  static_cast<int>(c.lines.size()));
        std::vector<std::string> got;
        for (int i = 0; i < list->nCount; ++i)
            got.emplace_back(static_cast<const char *>(gnfoList_Member(list.get(), i)));
        EXPECT_EQ(got, c.lines) << testing::PrintToString(c.bytes);
    }
}

TEST_F(GnfoListFile, Failures) {
    gnfoList_ptr list = gnfoList_Create(-1);
    // A file that cannot be opened, or no name at all, gives -2.
    EXPECT_EQ(gnfoList_LoadStringsFromFile(list.get(), "/nonexistent/dir/file.txt"), -2);
    EXPECT_EQ(gnfoList_LoadStringsFromFile(list.get(), nullptr), -2);

    write("a\n");
    gnfoList_ptr fixed = gnfoList_Create(4);
    testing::internal::CaptureStdout();
    // A fixed member size cannot take lines of any length, so the load refuses with -4 and prints
    // to standard output.
    EXPECT_EQ(gnfoList_LoadStringsFromFile(fixed.get(), path.string().c_str()), -4);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "gnfoList_LoadStringsFromFile: List must have nMembersize set to -1 "
              "(dynamically allocated items)\n");
}

int text_compare(const void *member, const void *key) {
    return std::strcmp(static_cast<const char *>(member), static_cast<const char *>(key));
}

// Lines go in as by gnfoList_Add: a sorted list without repeats orders them
// and drops repeated lines; the count returned is the list's.
TEST_F(GnfoListFile, SortedLines) {
    write("pear\napple\npear\nfig\n");
    gnfoList_ptr list = sorted_list(-1, text_compare, 0);
    // 3: of the four lines the repeated pear is dropped, and the rest are sorted as apple, fig,
    // pear.
    EXPECT_EQ(gnfoList_LoadStringsFromFile(list.get(), path.string().c_str()), 3);
    EXPECT_STREQ(static_cast<const char *>(gnfoList_Member(list.get(), 0)), "apple");
    EXPECT_STREQ(static_cast<const char *>(gnfoList_Member(list.get(), 2)), "pear");
    // Loading again adds only repeats, and 3 comes back because the count is the list's total, not
    // the number of lines read.
    EXPECT_EQ(gnfoList_LoadStringsFromFile(list.get(), path.string().c_str()), 3);
}

}  // namespace
