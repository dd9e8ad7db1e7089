#include "gnfo/gnfo_interval.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <memory>
#include <new>
#include <numeric>
#include <vector>

#include "gnfo/gnfo_list.h"

namespace {

// Calls visit(value) for each frequency of the interval, in the order of the
// distribution; stops early when visit returns false.  False for a type that
// is no distribution.
template <class Visit>
bool for_each_value(const interval &in, Visit visit) {
    if (in.type != SINGLE_FREQUENCY && in.type != LINEAR_DISTRIBUTION && in.type != LOGARITHMIC_DISTRIBUTION)
        return false;
    if (in.type == SINGLE_FREQUENCY) {
        visit(in.frequency);
        return true;
    }
    const int n = in.number_of_frequencies;
    const double a = in.min_frequency;
    const double b = in.max_frequency;
    const double r = in.weight;
    if (n < 2) {
        visit(a);
        return true;
    }
    if (in.type == LINEAR_DISTRIBUTION) {
        for (int i = 0; i < n; ++i)
            if (!visit(a + i * (b - a) / (n - 1))) break;
        return true;
    }
    if (r == 1.0) {
        // Equal steps: the limit of the geometric distribution as the ratio
        // tends to 1 (its formula would divide zero by zero).
        for (int i = 0; i < n; ++i)
            if (!visit(a + (b - a) * (i + 1) / n)) break;
        return true;
    }
    // Steps growing (r > 1) or shrinking (r < 1) by the factor r, the last
    // value at b: a + (b - a)(1 - r^(i+1)) / (1 - r^n) as a running sum.
    const double f = (1 - r) / (1 - std::pow(r, n));
    double sum = 0;
    for (int i = 0; i < n; ++i) {
        sum = sum + f * std::pow(r, i);
        if (!visit(a + (b - a) * sum)) break;
    }
    return true;
}

// Adds many values to a sorted list that refuses repeats, with the result of
// adding them one by one: every value in order, the first of equal values
// kept (a value already in the list stays).  Inserting one by one shifts the
// array at each value that does not go to its end, which a descending
// distribution of a million values turns into hours; here the new values are
// sorted and merged in one pass.  Only for a comparison that orders every
// pair of values (no NaN): the caller sees to it.
int merge_into_sorted_list(gnfoList *list, const std::vector<double> &values) {
    const auto compare = list->fxnCompare;
    auto before = [&](std::size_t x, std::size_t y) { return compare(&values[x], &values[y]) < 0; };
    std::vector<std::size_t> order(values.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // A distribution runs up or down: a descending one is turned round
    // (equal neighbours keeping their order), anything else sorted.
    if (std::is_sorted(order.begin(), order.end(), before)) {
    } else if (std::is_sorted(order.rbegin(), order.rend(), before)) {
        std::reverse(order.begin(), order.end());
        for (std::size_t i = 0; i < order.size();) {
            std::size_t j = i + 1;
            while (j < order.size() && !before(order[i], order[j])) ++j;
            std::reverse(order.begin() + static_cast<std::ptrdiff_t>(i), order.begin() + static_cast<std::ptrdiff_t>(j));
            i = j;
        }
    } else {
        std::stable_sort(order.begin(), order.end(), before);
    }
    // The first of each run of equal values, in sorted order.
    std::vector<std::size_t> distinct;
    distinct.reserve(order.size());
    for (std::size_t k : order)
        if (distinct.empty() || compare(&values[distinct.back()], &values[k]) != 0) distinct.push_back(k);

    const std::size_t old_count = static_cast<std::size_t>(list->nCount);
    std::vector<void *> merged;
    merged.reserve(old_count + distinct.size());
    std::vector<void *> added;   // owned until they are in the list
    struct release {
        std::vector<void *> &members;
        ~release() {
            for (void *m : members) gnfoList_FreeMember(m);
        }
    } release_on_failure{added};
    added.reserve(distinct.size());
    std::size_t i = 0;
    for (std::size_t k : distinct) {
        const double *value = &values[k];
        while (i < old_count && compare(list->ppMembers[i], value) < 0) merged.push_back(list->ppMembers[i++]);
        if (i < old_count && compare(list->ppMembers[i], value) == 0) continue;   // a repeat: refused
        void *member = gnfoList_NewMember(sizeof(double));
        if (!member) return -3;
        std::memcpy(member, value, sizeof(double));
        added.push_back(member);
        merged.push_back(member);
    }
    while (i < old_count) merged.push_back(list->ppMembers[i++]);

    // The pointer array in whole blocks of 64 slots, as the list grows it.
    const std::size_t capacity = std::max<std::size_t>((merged.size() + 63) / 64 * 64,
                                                       static_cast<std::size_t>(list->nCapacity));
    if (capacity > static_cast<std::size_t>(INT_MAX)) return -3;
    std::unique_ptr<void *[]> members(new (std::nothrow) void *[capacity]());
    if (!members) return -3;
    std::copy(merged.begin(), merged.end(), members.get());
    list->ppMembers = std::move(members);
    list->nCapacity = static_cast<int>(capacity);
    list->nCount = static_cast<int>(merged.size());
    added.clear();   // the list owns them now
    return 0;
}

}  // namespace

int iinterval_add_one_value(gnfoList *list, double value) {
    if (!list || list->nMemberSize != static_cast<int>(sizeof(double))) return -1;
    // A repeat refused by the list is simply not added.
    int result = gnfoList_AddValue(list, value);
    return result == -3 ? -3 : 0;
}

int interval_add_to_list(const interval *in, gnfoList *list) {
    if (!in || !list || list->nMemberSize != static_cast<int>(sizeof(double))) return -1;
    std::vector<double> values;
    bool orderable = true;
    try {
        const bool known = for_each_value(*in, [&](double v) {
            values.push_back(v);
            orderable = orderable && !std::isnan(v);
            return true;
        });
        if (!known) return -1;
    } catch (const std::bad_alloc &) {
        return -3;
    }
    const bool merge = list->bSorted && list->fxnCompare && list->nDuplicates == 0 && orderable &&
                       values.size() > 1;
    if (merge) {
        try {
            return merge_into_sorted_list(list, values);
        } catch (const std::bad_alloc &) {
            return -3;
        }
    }
    for (double v : values)
        if (iinterval_add_one_value(list, v) != 0) return -3;
    return 0;
}

bool interval_values_are_finite(const interval *in) {
    if (!in) return true;
    bool finite = true;
    for_each_value(*in, [&](double v) {
        finite = std::isfinite(v);
        return finite;
    });
    return finite;
}
