/*
 * Samples one group's pressure magnitude every 0.1 degree from 0 to 180 degrees and derives the
 * on-axis level, the -3 dB beamwidth and the directivity index from that series. The two-argument
 * measure_beam lets a caller that already holds the 1801 samples skip sampling them again.
 */
#include "tvrgraph/beam_measures.h"

#include <cmath>
#include <limits>

#include "gnfo/portable_trig.h"
#include "tvrgraph/pressure.h"

std::vector<double> sample_magnitudes(const pattern_group &group) {
    std::vector<double> magnitudes(beam_sample_steps + 1);
    for (int i = 0; i <= beam_sample_steps; ++i) {
        double p1, p2;
        pressure_components(group, i * tvr_pi / beam_sample_steps, p1, p2);
        // As in pressure_level, so that the level at 0 degrees is the TVR's.
        magnitudes[i] = std::sqrt(p1 * p1 + p2 * p2);
    }
    return magnitudes;
}

beam_measures measure_beam(const pattern_group &group, const std::vector<double> &magnitudes) {
    const double undefined = std::numeric_limits<double>::quiet_NaN();
    beam_measures m{pressure_level(group, 0), undefined, undefined};
    // at() throws on an empty series; the loops below read indices up to beam_sample_steps, so the
    // series needs all 1801 samples.
    const double m0 = magnitudes.at(0);
    // A NaN magnitude also fails m0 > 0, so only the on-axis level is set.
    if (!(m0 > 0) || !std::isfinite(m0)) return m;

    // 3 dB below the level at 0 degrees, as a pressure magnitude.
    const double threshold = m0 * std::pow(10.0, -3.0 / 20);
    for (int i = 1; i <= beam_sample_steps; ++i) {
        if (magnitudes[i] <= threshold) {
            // The sample before lies above the threshold, so the step is not zero.
            double before = magnitudes[i - 1];
            // Example: before = 0.72 and magnitudes[5] = 0.70 give fraction 0.6 and a beamwidth of
            // 2 * 4.6 * 0.1 = 0.92 degrees.
            double fraction = (before - threshold) / (before - magnitudes[i]);
            m.beamwidth = 2 * (i - 1 + fraction) * beam_sample_degrees;
            break;
        }
    }

    const double h = tvr_pi / beam_sample_steps;
    double sum = 0;
    for (int i = 0; i <= beam_sample_steps; ++i) {
        // Simpson weights 1, 4, 2, ..., 4, 1 need an even number of steps, which 1800 is.
        double weight = (i == 0 || i == beam_sample_steps) ? 1 : (i % 2 ? 4 : 2);
        double b = magnitudes[i] / m0;
        sum += weight * b * b * portable_sin(i * h);
    }
    const double integral = sum * h / 3;
    // With b = 1 everywhere, the integral of sin is 2 and the DI is 0 dB.
    if (integral > 0 && std::isfinite(integral)) m.directivity_index = 10 * std::log10(2 / integral);
    return m;
}

beam_measures measure_beam(const pattern_group &group) {
    return measure_beam(group, sample_magnitudes(group));
}
