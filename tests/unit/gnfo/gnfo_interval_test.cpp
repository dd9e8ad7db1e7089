/*
 * Checks how interval_add_to_list expands one frequency interval into the sorted list of doubles
 * without repeats that frequency_list builds. A single frequency adds only itself. A linear
 * distribution spreads its points from min to max, both included. A logarithmic one starts one
 * step above min and ends at max, each step the weight times the one before. Several intervals
 * share one list, so a bound they have in common appears once. Unknown types, null arguments and a
 * list of another member size are refused with -1.
 */
#include "gnfo/gnfo_interval.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "gnfo/gnfo_list.h"

namespace {

// Comparison for fxnCompare: negative when the member lies below the key, so a sorted list keeps
// ascending order.
int ascending_double(const void *member, const void *key) {
    double a = *static_cast<const double *>(member);
    double b = *static_cast<const double *>(key);
    return a < b ? -1 : (a > b ? 1 : 0);
}

// The solver input writer's frequency list: ascending doubles, no repeats.
gnfoList_ptr frequency_list() {
    gnfoList_ptr list = gnfoList_Create(sizeof(double));
    // Set after gnfoList_Create, which leaves the list unsorted with no comparison; nDuplicates 0
    // makes a repeated value be dropped.
    list->bSorted = 1;
    list->nDuplicates = 0;
    list->fxnCompare = ascending_double;
    return list;
}

std::vector<double> frequencies(const gnfoList *list) {
    std::vector<double> v;
    for (int i = 0; i < list->nCount; ++i) v.push_back(gnfoList_Value<double>(list, i));
    return v;
}

// Fills every field, so a case can give non-zero values to the fields its type ignores; "single"
// passes min 1, max 9, five points and weight 2 yet expects only 2500.
interval make(int type, double frequency, double min, double max, int n, double weight) {
    interval in;
    in.type = type;
    in.frequency = frequency;
    in.min_frequency = min;
    in.max_frequency = max;
    in.number_of_frequencies = n;
    in.weight = weight;
    return in;
}

// Logarithmic worked example, min 0, max 7, three points, weight 2: the first step is (1 - 2) / (1
// - 8) = 1/7 of the span, so the running sums 1/7, 3/7 and 7/7 give 1, 3 and 7. Weight 0.5 gives
// steps of 4/7, 2/7 and 1/7, so 4, 6 and 7. Weight 1 gives equal steps of span / n. A count of 1
// or less gives min alone for either distribution.
TEST(GnfoInterval, Expansions) {
    struct Case {
        const char *name;
        interval in;
        std::vector<double> expected;
    } cases[] = {
        {"single", make(SINGLE_FREQUENCY, 2500, 1, 9, 5, 2), {2500}},
        {"linear", make(LINEAR_DISTRIBUTION, 0, 100, 200, 3, 0), {100, 150, 200}},
        {"linear n=2", make(LINEAR_DISTRIBUTION, 0, 10, 20, 2, 0), {10, 20}},
        {"log r=2", make(LOGARITHMIC_DISTRIBUTION, 0, 0, 7, 3, 2), {1, 3, 7}},
        {"log r=0.5", make(LOGARITHMIC_DISTRIBUTION, 0, 0, 7, 3, 0.5), {4, 6, 7}},
        {"log r=1", make(LOGARITHMIC_DISTRIBUTION, 0, 0, 10, 4, 1), {2.5, 5, 7.5, 10}},
        {"log r=1 offset", make(LOGARITHMIC_DISTRIBUTION, 0, 100, 400, 3, 1), {200, 300, 400}},
        {"linear n=1", make(LINEAR_DISTRIBUTION, 0, 100, 200, 1, 0), {100}},
        {"linear n=0", make(LINEAR_DISTRIBUTION, 0, 100, 200, 0, 0), {100}},
        {"log n=1", make(LOGARITHMIC_DISTRIBUTION, 0, 100, 200, 1, 2), {100}},
        {"log n=0", make(LOGARITHMIC_DISTRIBUTION, 0, 100, 200, 0, 2), {100}},
        {"log n<0", make(LOGARITHMIC_DISTRIBUTION, 0, 100, 200, -4, 2), {100}},
    };
    for (const Case &c : cases) {
        gnfoList_ptr list = frequency_list();
        // Each expansion goes into a fresh list, so no case sees another's values.
        EXPECT_EQ(interval_add_to_list(&c.in, list.get()), 0) << c.name;
        std::vector<double> got = frequencies(list.get());
        ASSERT_EQ(got.size(), c.expected.size()) << c.name;
        for (size_t i = 0; i < got.size(); ++i) EXPECT_DOUBLE_EQ(got[i], c.expected[i]) << c.name << " " << i;
    }
}

// The values come from the running sum, not from the closed form: they
// differ in the last bits, and the solver input must not change.
TEST(GnfoInterval, LogarithmicValuesFollowTheRunningSum) {
    const double a = 20, b = 20000, r = 1.3;
    const int n = 25;
    interval in = make(LOGARITHMIC_DISTRIBUTION, 0, a, b, n, r);
    gnfoList_ptr list = frequency_list();
    ASSERT_EQ(interval_add_to_list(&in, list.get()), 0);
    std::vector<double> got = frequencies(list.get());
    ASSERT_EQ(got.size(), static_cast<size_t>(n));
    // f is the first step as a fraction of max - min; the n steps f, f r, f r^2 ... add up to 1.
    double f = (1 - r) / (1 - std::pow(r, n));
    double sum = 0;
    int differ_from_closed_form = 0;
    for (int i = 0; i < n; ++i) {
        sum = sum + f * std::pow(r, i);
        // Exact equality: the value must be min plus span times the sum built term by term.
        EXPECT_EQ(got[i], a + (b - a) * sum) << i;
        double closed = a + (b - a) * (1 - std::pow(r, i + 1)) / (1 - std::pow(r, n));
        if (closed != got[i]) ++differ_from_closed_form;
        if (i > 0) {   // each step r times the one before
            double step = got[i] - got[i - 1];
            // For i of 1 the step before is the first one, from min to got[0].
            double before = i > 1 ? got[i - 1] - got[i - 2] : got[0] - a;
            EXPECT_NEAR(step / before, r, 1e-9) << i;
        }
    }
    // At least one value differs from the closed form, so computing the values that way would fail
    // the EXPECT_EQ above.
    EXPECT_GT(differ_from_closed_form, 0);
}

// The writer expands every interval into one list: a frequency shared by
// two intervals, or repeated by a single one, appears once.
TEST(GnfoInterval, SharedBoundsOnce) {
    gnfoList_ptr list = frequency_list();
    interval low = make(LINEAR_DISTRIBUTION, 0, 100, 200, 3, 0);
    interval high = make(LINEAR_DISTRIBUTION, 0, 200, 300, 3, 0);
    interval single = make(SINGLE_FREQUENCY, 150, 0, 0, 0, 0);
    interval same = make(LINEAR_DISTRIBUTION, 0, 50, 50, 4, 0);
    // Added from high to low and out of order: the sorted list still ends ascending, with 200, 150
    // and the four 50s each kept once.
    EXPECT_EQ(interval_add_to_list(&high, list.get()), 0);
    EXPECT_EQ(interval_add_to_list(&low, list.get()), 0);
    EXPECT_EQ(interval_add_to_list(&single, list.get()), 0);
    EXPECT_EQ(interval_add_to_list(&same, list.get()), 0);
    EXPECT_EQ(frequencies(list.get()), (std::vector<double>{50, 100, 150, 200, 250, 300}));
}

TEST(GnfoInterval, Refusals) {
    gnfoList_ptr list = frequency_list();
    interval unknown = make(0, 100, 100, 200, 3, 2);
    // Type 0 and type 4 are outside the known types; neither adds anything, as the count of 0
    // confirms.
    EXPECT_EQ(interval_add_to_list(&unknown, list.get()), -1);
    unknown.type = 4;
    EXPECT_EQ(interval_add_to_list(&unknown, list.get()), -1);
    EXPECT_EQ(list->nCount, 0);
    interval single = make(SINGLE_FREQUENCY, 100, 0, 0, 0, 0);
    EXPECT_EQ(interval_add_to_list(nullptr, list.get()), -1);
    EXPECT_EQ(interval_add_to_list(&single, nullptr), -1);
    // A list of other members cannot take doubles.
    gnfoList_ptr ints = gnfoList_Create(sizeof(int));
    // A list whose members are int-sized is refused before anything is added.
    EXPECT_EQ(interval_add_to_list(&single, ints.get()), -1);
    EXPECT_EQ(iinterval_add_one_value(ints.get(), 1.0), -1);
    EXPECT_EQ(ints->nCount, 0);

    // Adding a value already present still returns 0, not an error; the count of 1 shows the
    // repeat was not stored.
    EXPECT_EQ(iinterval_add_one_value(list.get(), 5.0), 0);
    EXPECT_EQ(iinterval_add_one_value(list.get(), 5.0), 0);   // repeat dropped
    EXPECT_EQ(list->nCount, 1);
}

}  // namespace
