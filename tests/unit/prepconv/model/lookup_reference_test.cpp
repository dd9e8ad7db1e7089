// The indexed property lookup and the merged frequency list against the
// plain walks they replace, on random input with many repeats: the same
// indices, the same list, value for value.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "gnfo/gnfo_interval.h"
#include "gnfo/gnfo_list.h"
#include "prepconv/model/model.h"
#include "prepconv/writer/write_voran_file.h"

namespace {

// Each round feeds 300 random properties, drawn from small pools so that repeats are frequent,
// both to add_property_shared on `indexed` and to a linear search of the plain table `walked`; the
// two must give the same index every time. The walk's answer is the index of the match it finds,
// or else the slot where the copy is appended.
TEST(PropertyLookup, SameIndicesAsTheWalkThroughTheTable) {
    std::mt19937 random(11);
    // pick(n) reduces the generator's output modulo n, giving 0 to n-1; the fixed seed makes a
    // failing round repeat exactly.
    auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Both zeros, NaN and a subnormal are included so that the indexed lookup must decide equality
    // on these values the same way the walk does.
    const float reals[] = {0.0f, -0.0f, 1.0f, 2.5f, nan, 1e-40f};
    auto real = [&] { return reals[pick(6)]; };
    for (int round = 0; round < 200; ++round) {
        auto indexed = new_problem();
        table<property> walked;
        for (int i = 0; i < 300; ++i) {
            auto c = new_property();
            c->kind = 1 + pick(5);
            c->polarization = pick(4);
            c->axes = pick(4) - 1;
            c->geometry_number = pick(8) == 0 ? 3 : -1;
            c->thickness = real();
            c->stiffness = pick(3) == 0 ? real() : 0;
            c->shell_radius = pick(5) == 0 ? real() : 0;
            c->impedance_n1 = pick(3);
            c->impedance_n2 = pick(3);
            for (float &r : c->impedance_r) r = pick(6) == 0 ? real() : 0;
            c->convection_h = pick(3) == 0 ? real() : 0;
            c->convection_t = pick(3) == 0 ? real() : 0;
            // Now and then a property stored directly, as a writer might.
            if (pick(40) == 0) {
                // Storing straight into both tables can leave duplicate entries, so later lookups
                // check that the indexed search settles on the same one of several equal entries
                // as the walk.
                walked.push_back(std::make_unique<property>(*c));
                indexed->properties.push_back(std::move(c));
                continue;
            }
            // A negative result means no match; the copy then goes at the end, e.g. with 7 entries
            // the expected index is 7.
            int expected = is_this_property_exist(walked, *c);
            if (expected < 0) {
                walked.push_back(std::make_unique<property>(*c));
                expected = static_cast<int>(walked.size() - 1);
            }
            // c is moved only here, after the walk has read *c.
            ASSERT_EQ(add_property_shared(*indexed, std::move(c)), expected) << "round " << round << ", " << i;
        }
        // A repeat found by the walk must not be stored by add_property_shared either, so both
        // tables grow in step.
        ASSERT_EQ(indexed->properties.size(), walked.size());
    }
}

// The distributions as written down, each value added on its own to a
// sorted list that refuses repeats.
void add_one_by_one(const interval &in, gnfoList *list) {
    auto add = [&](double v) { gnfoList_AddValue(list, v); };
    const int n = in.number_of_frequencies;
    const double a = in.min_frequency, b = in.max_frequency, r = in.weight;
    // A single frequency ignores the count and the bounds.
    if (in.type == SINGLE_FREQUENCY) return add(in.frequency);
    // A count of 0 or 1 gives only the minimum, which also keeps the linear step from dividing by
    // n - 1 = 0.
    if (n < 2) return add(a);
    if (in.type == LINEAR_DISTRIBUTION) {
        // n points from a to b inclusive, e.g. a = 100, b = 200, n = 3 gives 100, 150, 200.
        for (int i = 0; i < n; ++i) add(a + i * (b - a) / (n - 1));
    } else if (r == 1.0) {
        // With weight 1 the n points start one step above a and end at b, e.g. a = 100, b = 200, n
        // = 4 gives 125, 150, 175, 200.
        for (int i = 0; i < n; ++i) add(a + (b - a) * (i + 1) / n);
    } else {
        // f scales the terms f * r^i so that their n partial sums end at 1, e.g. r = 0.5, n = 2: f
        // = 0.5 / 0.75 = 2/3, and the sums are 2/3 and 1. With weight 0 f is 1, every sum is 1 and
        // every point is b, which the list stores once.
        const double f = (1 - r) / (1 - std::pow(r, n));
        double sum = 0;
        for (int i = 0; i < n; ++i) {
            sum = sum + f * std::pow(r, i);
            add(a + (b - a) * sum);
        }
    }
}

// Both lists are built the same way (sorted, no duplicates, double comparison, capacity 8 at
// first), so their contents can be compared position by position.
gnfoList_ptr frequency_list() {
    gnfoList_ptr list = gnfoList_Create(8);
    list->bSorted = 1;
    list->nDuplicates = 0;
    list->fxnCompare = fxnDoubleCompare;
    return list;
}

// The bounds include both zeros, a maximum below the minimum and a value a hair above 100; the
// weights include 0 and 1.0001, which just misses the weight-1 branch.
TEST(FrequencyList, SameValuesAsAddingThemOneByOne) {
    std::mt19937 random(5);
    auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    const double bounds[] = {0.0, -0.0, 100.0, 200.0, 150.0, 1e5, -50.0, 100.0 + 1e-13};
    const double weights[] = {0.5, 1.0, 2.0, 1.0001, 0.0};
    for (int round = 0; round < 2000; ++round) {
        gnfoList_ptr merged = frequency_list(), plain = frequency_list();
        for (int k = 0, count = 1 + pick(4); k < count; ++k) {
            interval in;
            in.type = 1 + pick(3);
            in.frequency = bounds[pick(8)];
            in.min_frequency = bounds[pick(8)];
            in.max_frequency = bounds[pick(8)];
            in.number_of_frequencies = pick(4) == 0 ? pick(3) : pick(300);
            in.weight = weights[pick(5)];
            ASSERT_EQ(interval_add_to_list(&in, merged.get()), 0);
            add_one_by_one(in, plain.get());
        }
        ASSERT_EQ(merged->nCount, plain->nCount) << "round " << round;
        // The merged list is expected to keep its capacity at a multiple of 64.
        EXPECT_EQ(merged->nCapacity % 64, 0);
        for (int i = 0; i < plain->nCount; ++i) {
            const double x = gnfoList_Value<double>(merged.get(), i), y = gnfoList_Value<double>(plain.get(), i);
            // memcmp compares bits, so a 0.0 against a -0.0, or a difference in the last bit,
            // fails where == would pass.
            ASSERT_EQ(std::memcmp(&x, &y, sizeof x), 0) << "round " << round << ", value " << i << ": " << x << " " << y;
        }
    }
}

}  // namespace
