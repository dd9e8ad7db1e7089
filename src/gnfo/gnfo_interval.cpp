#include "gnfo/gnfo_interval.h"

#include <cmath>

#include "gnfo/gnfo_list.h"

int iinterval_add_one_value(gnfoList *list, double value) {
    if (!list || list->nMemberSize != static_cast<int>(sizeof(double))) return -1;
    // A repeat refused by the list is simply not added.
    int result = gnfoList_AddValue(list, value);
    return result == -3 ? -3 : 0;
}

int interval_add_to_list(const interval *in, gnfoList *list) {
    if (!in || !list || list->nMemberSize != static_cast<int>(sizeof(double))) return -1;
    if (in->type != SINGLE_FREQUENCY && in->type != LINEAR_DISTRIBUTION &&
        in->type != LOGARITHMIC_DISTRIBUTION)
        return -1;
    if (in->type == SINGLE_FREQUENCY) return iinterval_add_one_value(list, in->frequency);

    const int n = in->number_of_frequencies;
    const double a = in->min_frequency;
    const double b = in->max_frequency;
    const double r = in->weight;
    if (n < 2) return iinterval_add_one_value(list, a);

    if (in->type == LINEAR_DISTRIBUTION) {
        for (int i = 0; i < n; ++i)
            if (iinterval_add_one_value(list, a + i * (b - a) / (n - 1)) != 0) return -3;
        return 0;
    }

    if (r == 1.0) {
        // Equal steps: the limit of the geometric distribution as the ratio
        // tends to 1 (its formula would divide zero by zero).
        for (int i = 0; i < n; ++i)
            if (iinterval_add_one_value(list, a + (b - a) * (i + 1) / n) != 0) return -3;
        return 0;
    }
    // Steps growing (r > 1) or shrinking (r < 1) by the factor r, the last
    // value at b: a + (b - a)(1 - r^(i+1)) / (1 - r^n) as a running sum.
    const double f = (1 - r) / (1 - std::pow(r, n));
    double sum = 0;
    for (int i = 0; i < n; ++i) {
        sum = sum + f * std::pow(r, i);
        if (iinterval_add_one_value(list, a + (b - a) * sum) != 0) return -3;
    }
    return 0;
}
