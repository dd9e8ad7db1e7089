/*
 * Tests the gnfoString functions for creating, appending, copying, clearing, duplicating and
 * upper-casing a growable text buffer, checking both the returned values and the fields they leave
 * behind. Most tests call expect_consistent after changing a string, so every path is checked for
 * the same buffer layout. Taken together, the cases pin down the growth rule: new capacity is the
 * needed length plus one eighth of the old capacity. They also show that a null argument yields
 * nullptr, or -1 from str_cap.
 */
#include "gnfo/gnfo_string.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Reads only up to the first zero byte, so a stray terminator inside the text would show here even
// if length looked right.
std::string text(const gnfoString *s) {
    return std::string(s->text.data());
}

// The buffer holds capacity + 1 bytes and every byte from length on is 0.
void expect_consistent(const gnfoString *s) {
    // The extra byte beyond capacity keeps room for the terminator when the text fills the whole
    // capacity.
    ASSERT_EQ(s->text.size(), static_cast<size_t>(s->capacity) + 1);
    EXPECT_EQ(std::strlen(s->text.data()), static_cast<size_t>(s->length));
    for (size_t i = static_cast<size_t>(s->length); i < s->text.size(); ++i)
        ASSERT_EQ(s->text[i], '\0') << "byte " << i;
}

TEST(GnfoString, CreateClampsNegativeCapacityAndGrowsByTheRule) {
    gnfoString_ptr s = str_create(-5);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->capacity, 0);
    EXPECT_EQ(s->length, 0);
    // The call returns its first argument on success; needing 3 with old capacity 0 gives 3 + 0 /
    // 8 = 3.
    EXPECT_EQ(str_cats(s.get(), "abc"), s.get());
    EXPECT_EQ(s->capacity, 3);   // 3 + 0 / 8
    EXPECT_EQ(text(s.get()), "abc");
    expect_consistent(s.get());
}

// In each case the first text fits the initial capacity and the second forces growth, except where
// the sum fits exactly.
TEST(GnfoString, GrowthRuleTable) {
    struct Case {
        int initial;
        const char *first;   // fills the string
        const char *second;  // appended next
        int capacity;        // capacity after the second append
    } cases[] = {
        {16, "0123456789abcdef", "wxyz", 22},   // 20 + 16 / 8
        {16, "0123456789", "abcdef", 16},       // fits exactly: no growth
        {7, "1234567", "8", 8},                 // 8 + 7 / 8
        {40, "", "0123456789012345678901234567890123456789x", 46},   // 41 + 5
    };
    for (const Case &c : cases) {
        gnfoString_ptr s = str_create(c.initial);
        ASSERT_TRUE(str_cats(s.get(), c.first));
        ASSERT_TRUE(str_cats(s.get(), c.second));
        EXPECT_EQ(s->capacity, c.capacity) << c.initial << " " << c.first << "+" << c.second;
        EXPECT_EQ(text(s.get()), std::string(c.first) + c.second);
        expect_consistent(s.get());
    }
}

TEST(GnfoString, CapGrowsOnlyWhenNeeded) {
    gnfoString_ptr s = str_create(8);
    EXPECT_EQ(str_cap(s.get(), 4), 0);
    EXPECT_EQ(s->capacity, 8);
    EXPECT_EQ(str_cap(s.get(), 10), 0);
    EXPECT_EQ(s->capacity, 11);   // 10 + 8 / 8
    expect_consistent(s.get());
    EXPECT_EQ(str_cap(nullptr, 10), -1);
}

TEST(GnfoString, CatsfAppendsResultsOfAnyLength) {
    gnfoString_ptr s = str_create(0);
    str_cats(s.get(), "<");
    std::string long_text(600, 'q');
    long_text[599] = 'Z';
    // The 600-character argument is longer than any small first attempt; the closing 'Z' shows the
    // tail was not cut.
    ASSERT_EQ(str_catsf(s.get(), "%s|%d", long_text.c_str(), 42), s.get());
    EXPECT_EQ(s->length, 1 + 600 + 3);
    EXPECT_EQ(text(s.get()), "<" + long_text + "|42");
    expect_consistent(s.get());

    // Exactly at the small-buffer limit: 511 characters fit, 512 do not.
    for (int n : {510, 511, 512, 513}) {
        gnfoString_ptr t = str_create(4);
        // "%0*d" pads 7 with zeros to width n, so the result is exactly n characters and the cases
        // fall on both sides of the 511/512 limit.
        ASSERT_TRUE(str_catsf(t.get(), "%0*d", n, 7));
        EXPECT_EQ(t->length, n);
        EXPECT_EQ(t->text[n - 1], '7');
        expect_consistent(t.get());
    }
}

TEST(GnfoString, CatsfFormatsLikePrintf) {
    gnfoString_ptr s = str_create(84);
    // "%-10s" pads "M0001" to 10, "%5d" gives "    3" and "%15.6e" pads the 12 characters of
    // "2.500000e-12" to 15, 30 in all.
    str_catsf(s.get(), "%-10s%5d%15.6e", "M0001", 3, 2.5e-12);
    EXPECT_EQ(text(s.get()), "M0001         3   2.500000e-12");
    EXPECT_EQ(str_catsf(nullptr, "%d", 1), nullptr);
}

TEST(GnfoString, CopyClearAndNullArguments) {
    gnfoString_ptr s = str_create(2);
    str_cats(s.get(), "hello world");
    // Saved so the checks below show that copying a shorter text and clearing never shrink the
    // buffer.
    int capacity = s->capacity;
    EXPECT_EQ(str_cpys(s.get(), "hi"), s.get());
    EXPECT_EQ(text(s.get()), "hi");
    EXPECT_EQ(s->capacity, capacity);
    expect_consistent(s.get());   // the old tail is cleared

    // A null source leaves the text as it was and returns the string, unlike str_cats and str_cpy,
    // which return nullptr.
    EXPECT_EQ(str_cpys(s.get(), nullptr), s.get());
    EXPECT_EQ(text(s.get()), "hi");
    EXPECT_EQ(str_cpys(nullptr, "x"), nullptr);
    EXPECT_EQ(str_cats(s.get(), nullptr), nullptr);
    EXPECT_EQ(str_cats(nullptr, "x"), nullptr);
    EXPECT_EQ(str_cpy(s.get(), nullptr), nullptr);
    EXPECT_EQ(str_cpy(nullptr, s.get()), nullptr);
    EXPECT_EQ(str_cat(s.get(), nullptr), nullptr);

    EXPECT_EQ(str_clr(s.get()), s.get());
    EXPECT_EQ(s->length, 0);
    EXPECT_EQ(s->capacity, capacity);
    expect_consistent(s.get());
    EXPECT_EQ(str_clr(nullptr), nullptr);
}

TEST(GnfoString, CatAndCpyUseTheOtherString) {
    gnfoString_ptr a = str_dups("abc");
    gnfoString_ptr b = str_dups("XY");
    ASSERT_TRUE(a && b);
    // str_dups sizes the capacity to the text exactly, with no growth margin.
    EXPECT_EQ(a->capacity, 3);
    str_cat(a.get(), b.get());
    EXPECT_EQ(text(a.get()), "abcXY");
    str_cpy(b.get(), a.get());
    EXPECT_EQ(text(b.get()), "abcXY");
    EXPECT_EQ(b->length, 5);
    expect_consistent(b.get());

    gnfoString_ptr c = str_dup(a.get());
    ASSERT_TRUE(c);
    EXPECT_NE(c->text.data(), a->text.data());
    EXPECT_EQ(text(c.get()), "abcXY");
    EXPECT_FALSE(str_dup(nullptr));
    EXPECT_FALSE(str_dups(nullptr));
}

// A text taken from the string itself stays valid although the buffer grows
// or is cleared on the way.
TEST(GnfoString, SelfReferenceIsSafe) {
    gnfoString_ptr s = str_dups("abcd");
    // The source points into s's own buffer, which must grow from 4 to at least 8 during this
    // append.
    str_cats(s.get(), s->text.data());
    EXPECT_EQ(text(s.get()), "abcdabcd");
    str_cat(s.get(), s.get());
    EXPECT_EQ(text(s.get()), "abcdabcdabcdabcd");
    // Offset 12 is the last "abcd"; the copy writes over the bytes it reads from.
    str_cpys(s.get(), s->text.data() + 12);
    EXPECT_EQ(text(s.get()), "abcd");
    str_cpy(s.get(), s.get());
    EXPECT_EQ(text(s.get()), "abcd");
    expect_consistent(s.get());
}

TEST(GnfoString, ToUpperChangesLettersOnly) {
    gnfoString_ptr s = str_dups("Piezo-5h \xe9 m0001");
    EXPECT_EQ(str_toupper(s.get()), s.get());
    EXPECT_EQ(text(s.get()), "PIEZO-5H \xe9 M0001");
    EXPECT_EQ(str_toupper(nullptr), nullptr);
}

}  // namespace
