// Frequency intervals of an analysis: a single frequency, or a linear or
// logarithmic distribution between two bounds, expanded into a sorted list.
#pragma once

enum interval_type {
    SINGLE_FREQUENCY = 1,
    LINEAR_DISTRIBUTION = 2,
    LOGARITHMIC_DISTRIBUTION = 3,
};

struct interval {
    int number = 0;      // the number of its INTERVAL statement (messages only)
    int type = 0;
    double frequency = 0;
    double min_frequency = 0;
    double max_frequency = 0;
    int number_of_frequencies = 0;
    double weight = 0;   // ratio of the logarithmic distribution
};

struct gnfoList;

// Expands an interval into frequencies added to a list of owned doubles
// (member size 8) with gnfoList_Add; a frequency the list refuses as a
// repeat is dropped.  0, -1 for an unknown type (or a null argument or a
// list of other members), -3 when a value cannot be allocated (the values
// added before stay).
int interval_add_to_list(const interval *in, gnfoList *list);

// False when a frequency of the interval would be infinite or NaN (bounds
// or weight out of range); true for an interval that gives none.
bool interval_values_are_finite(const interval *in);

// Adds one newly allocated double holding the value; 0, -3 when out of
// memory, -1 for a null list or a list of other members.
int iinterval_add_one_value(gnfoList *list, double value);
