// Frequency intervals of an analysis: a single frequency, or a linear or
// logarithmic distribution between two bounds, expanded into a sorted list.
#pragma once

enum interval_type {
    SINGLE_FREQUENCY = 1,
    LINEAR_DISTRIBUTION = 2,
    LOGARITHMIC_DISTRIBUTION = 3,
};

struct interval {
    int type = 0;
    double frequency = 0;
    double min_frequency = 0;
    double max_frequency = 0;
    int number_of_frequencies = 0;
    double weight = 0;   // ratio of the logarithmic distribution
};
