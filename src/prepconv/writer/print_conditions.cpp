// The solver takes a prescribed value once, in EXCITATIONS, on the first node
// of a run of equal values; the other nodes of the run, the nodes fixed to
// zero and the nodes tied in a floating group are listed after END, one line
// per node and degree of freedom, referring to that first node.
#include "prepconv/writer/print_conditions.h"

#include <cmath>

#include "gnfo/gnfo_list.h"

namespace {

// Writes the keyword only while *first is set and then clears it, so every later call sharing the
// same flag adds its lines under that single keyword.
void section(std::FILE *f, int *first, const char *keyword) {
    if (*first) {
        std::fputs(keyword, f);
        *first = 0;
    }
}

// Degree-of-freedom code of a condition kind after END.
int dof_code(int kind) {
    // Pressure, temperature and displacement X all share code 1, and rotation X shares 4 with both
    // potentials, so the code alone does not identify the kind; any other kind gives 0.
    switch (kind) {
    case DISPLACEMENT_X: return 1;
    case DISPLACEMENT_Y: return 2;
    case DISPLACEMENT_Z: return 3;
    case ROTATION_X: return 4;
    case ROTATION_Y: return 5;
    case ROTATION_Z: return 6;
    case PRESSURE: return 1;
    case ELECTRIC_POTENTIAL: return 4;
    case MAGNETIC_POTENTIAL: return 4;
    case TEMPERATURE: return 1;
    default: return 0;
    }
}

// Solves the 3x3 system m x = v by elimination with partial pivoting;
// false when it is singular.
bool solve3(double m[3][3], double v[3], double x[3]) {
    // row keeps the pivot order instead of swapping rows of m, so m and v are reduced in place
    // through row[], and x comes out in column order.
    int row[3] = {0, 1, 2};
    for (int c = 0; c < 3; ++c) {
        int best = c;
        for (int r = c + 1; r < 3; ++r)
            if (std::fabs(m[row[r]][c]) > std::fabs(m[row[best]][c])) best = r;
        std::swap(row[c], row[best]);
        const double pivot = m[row[c]][c];
        // After the largest remaining magnitude has been chosen, a zero or non-finite pivot means
        // this column depends on the earlier ones, and the caller gets false.
        if (pivot == 0 || !std::isfinite(pivot)) return false;
        for (int r = c + 1; r < 3; ++r) {
            const double factor = m[row[r]][c] / pivot;
            for (int k = c; k < 3; ++k) m[row[r]][k] -= factor * m[row[c]][k];
            v[row[r]] -= factor * v[row[c]];
        }
    }
    for (int c = 2; c >= 0; --c) {
        double s = v[row[c]];
        for (int k = c + 1; k < 3; ++k) s -= m[row[c]][k] * x[k];
        x[c] = s / m[row[c]][c];
    }
    return true;
}

// Determinant of the matrix with rows (a,b,c), (d,e,g), (h,i,j), expanded along the first row.
double det3(double a, double b, double c, double d, double e, double g, double h, double i, double j) {
    return a * (e * j - g * i) - b * (d * j - g * h) + c * (d * i - e * h);
}

const char axis_message[] =
    "ERROR: Symmetry conditions if all nodes are located on the global axis please use clamped "
    "displacement conditions";

}  // namespace

void print_conditions_excitations(std::FILE *f, int *first, const table<condition> &conditions, float scale) {
    if (!conditions.empty()) {
        int last_kind = 0;
        float last_real = conditions.front()->real, last_imag = conditions.front()->imag;
        for (const auto &c : conditions) {
            if (c->real == 0 && c->imag == 0) continue;
            // After the first node of a kind and value has been written, the later nodes with the
            // same kind and values are skipped here and left to the node lines after END. Zero
            // values are skipped before this test and do not update last_*.
            if (c->kind == last_kind && c->real == last_real && c->imag == last_imag) continue;
            const double re = c->real, im = c->imag;
            // Only the three displacement kinds are multiplied by scale; every other kind is
            // written as stored.
            const double sre = scale * c->real, sim = scale * c->imag;
            const char *format = nullptr;
            bool scaled = false;
            switch (c->kind) {
            case CONDITION_UNDEFINED: fatal("ERROR: Undefined condition.");
            case DISPLACEMENT_X: format = " %6i UX    %10e %10e\n"; scaled = true; break;
            case DISPLACEMENT_Y: format = " %6i UY    %10e %10e\n"; scaled = true; break;
            case DISPLACEMENT_Z: format = " %6i UZ    %10e %10e\n"; scaled = true; break;
            case ROTATION_X: format = " %6i THETAX    %10e %10e\n"; break;
            case ROTATION_Y: format = " %6i THETAY    %10e %10e\n"; break;
            case ROTATION_Z: format = " %6i THETAZ    %10e %10e\n"; break;
            case PRESSURE: format = " %6i PRESSURE    %10e %10e\n"; break;
            case ELECTRIC_POTENTIAL: format = " %6i ELECPOT    %10e %10e\n"; break;
            case MAGNETIC_POTENTIAL: format = " %6i MAGNPOT    %10e %10e\n"; break;
            case TEMPERATURE: format = " %6i TEMPERATURE  %10e %10e\n"; break;
            default: break;   // inductors and symmetry have no EXCITATIONS line
            }
            if (format) {
                section(f, first, "EXCITATIONS\n");
                std::fprintf(f, format, c->node + 1, scaled ? sre : re, scaled ? sim : im);
            }
            last_kind = c->kind;
            last_real = c->real;
            last_imag = c->imag;
        }
    }
    // Inductors are numbered by their order among all inductor conditions, whatever their mode, so
    // CURRENT<n>, D_FLUX<n> and the n-th INDUCERS record all refer to the same inductor.
    int inductor = 0;
    for (const auto &c : conditions) {
        if (c->kind != INDUCTOR) continue;
        ++inductor;
        if (c->mode == MODE_UNIFORM_FIELD || c->mode == MODE_CURRENT) {
            section(f, first, "EXCITATIONS\n");
            std::fprintf(f, "1 CURRENT%d %10e %10e\n", inductor, static_cast<double>(c->real),
                         static_cast<double>(c->imag));
        }
    }
}

void print_loadings_for_voran(std::FILE *f, int *first, const table<loading> &loadings) {
    // Indexed by direction - 1: direction 1 gives LOADX, 7 gives CHARGEELE and 17 gives FLUX9.
    static const char *const formats[17] = {
        " %6i LOADX    %10f %10f\n",   " %6i LOADY    %10f %10f\n",   " %6i LOADZ    %10f %10f\n",
        " %6i MOMENTX    %10f %10f\n", " %6i MOMENTY    %10f %10f\n", " %6i MOMENTZ    %10f %10f\n",
        " %6i CHARGEELE   %10f %10f\n", " %6i CHARGMAG    %10f %10f\n", " %6i FLUX1   %10f %10f\n",
        " %6i FLUX2   %10f %10f\n",    " %6i FLUX3   %10f %10f\n",    " %6i FLUX4   %10f %10f\n",
        " %6i FLUX5   %10f %10f\n",    " %6i FLUX6   %10f %10f\n",    " %6i FLUX7   %10f %10f\n",
        " %6i FLUX8   %10f %10f\n",    " %6i FLUX9   %10f %10f\n",
    };
    for (const auto &l : loadings) {
        if (l->direction == 0) fatal("ERROR: Undefined loading !");
        // Direction 0 goes to fatal above; any other value outside 1 to 17 has no format and is
        // skipped without a line.
        if (l->direction < 1 || l->direction > 17) continue;
        section(f, first, "LOADS\n");
        std::fprintf(f, formats[l->direction - 1], l->node + 1, static_cast<double>(l->real),
                     static_cast<double>(l->imag));
    }
}

void print_conditions_loadings(std::FILE *f, int *first, const table<condition> &conditions) {
    int inductor = 0;
    for (const auto &c : conditions) {
        if (c->kind != INDUCTOR) continue;
        ++inductor;
        if (c->mode == MODE_VOLTAGE) {
            section(f, first, "LOADS\n");
            std::fprintf(f, "1 D_FLUX%d %10e %10e\n", inductor, static_cast<double>(c->real),
                         static_cast<double>(c->imag));
        }
    }
}

// Values taken from a and b are multiplied by s, direction components are not, and a[3..5] of a
// rectangle are written unscaled; a line ending in & continues on the next line.
void print_conditions_inductors(std::FILE *f, const table<condition> &conditions, float s) {
    int inductor = 0;
    for (const auto &c : conditions) {
        if (c->kind != INDUCTOR) continue;
        ++inductor;
        // Each record opens with its inductor number and closes with a blank line; an unknown
        // shape leaves only these two lines.
        std::fprintf(f, " %i\n", inductor);
        const float *d = c->inductor_direction, *a = c->inductor_a, *b = c->inductor_b;
        auto w = [](float v) { return static_cast<double>(v); };
        switch (c->inductor_shape) {
        case INDUCTOR_UNIFORM_FIELD: std::fprintf(f, " CONSTANT %10f %10f %10f\n", w(d[0]), w(d[1]), w(d[2])); break;
        case INDUCTOR_CYLINDRICAL:
            std::fprintf(f, " CYLINDER %6i %10f %10f %10f &\n %10f %10f %10f %10f %10f %10f\n", c->inductor_k,
                         w(s * a[0]), w(s * a[1]), w(s * a[2]), w(d[0]), w(d[1]), w(d[2]), w(s * b[1]), w(s * b[0]),
                         w(s * b[2]));
            break;
        case INDUCTOR_RECTANGULAR:
            std::fprintf(f,
                         " RECTANGLE %6i %10f %10f %10f &\n %10f %10f %10f %10f %10f %10f &\n"
                         " %10f %10f %10f %10f %10f\n",
                         c->inductor_k, w(s * a[0]), w(s * a[1]), w(s * a[2]), w(d[0]), w(d[1]), w(d[2]), w(a[3]),
                         w(a[4]), w(a[5]), w(s * b[3]), w(s * b[4]), w(s * b[5]), w(s * b[0]), w(s * b[2]));
            break;
        default: break;
        }
        std::fputc('\n', f);
    }
}

// Temperature conditions go through print_conditions as a separate list after all the others, so
// their runs and reference nodes never mix with the rest. The problem argument is not used.
void print_conditions_after_end(std::FILE *f, const table<condition> &conditions, int analysis,
                                const table<node> &nodes, bool planar, const problem &,
                                const gnfoList *frequencies) {
    std::vector<const condition *> list;
    for (const auto &c : conditions)
        if (c->kind != TEMPERATURE) list.push_back(c.get());
    if (!list.empty()) print_conditions(f, list, nodes, planar);

    if ((analysis == ANALYSIS_HARMONIC || analysis == ANALYSIS_HARMONIC_LOSSES) && frequencies &&
        frequencies->nCount > 0)
        print_impedances_after_end(f, conditions, frequencies);
    // Every analysis except static closes the first list with a zero line, even when that list was
    // empty.
    if (analysis != ANALYSIS_STATIC) std::fputs("     0      0      0\n", f);

    list.clear();
    for (const auto &c : conditions)
        if (c->kind == TEMPERATURE) list.push_back(c.get());
    if (!list.empty()) {
        print_conditions(f, list, nodes, planar);
        std::fputs("     0      0      0\n", f);
    }
}

void print_conditions(std::FILE *f, const std::vector<const condition *> &list, const table<node> &nodes,
                      bool planar) {
    if (list.empty()) return;
    // current_kind starts at the first kind with value 0, so a leading zero-valued forced
    // condition counts as part of a zero run and is tied to 0, which is the same line the else
    // branch would write.
    int current_kind = list.front()->kind;
    float current_real = 0, current_imag = 0;
    int current_group = -1;
    int reference = 0;
    bool symmetry = false;
    for (const condition *c : list) {
        if (c->kind == SYMMETRY) symmetry = true;
        if (c->kind == INDUCTOR || c->kind == SYMMETRY) continue;
        if (c->kind < DISPLACEMENT_X || c->kind > TEMPERATURE)
            fatalf(1, "ERROR: Unexpected type of condition.ERROR: Condition = %d.\n", c->kind);
        const int dof = dof_code(c->kind);
        const int number = c->node + 1;
        switch (c->mode) {
        case MODE_FORCED: case MODE_TRANSIENT:
            if (c->kind == current_kind && c->real == current_real && c->imag == current_imag) {
                if (current_real == 0 && current_imag == 0)
                    std::fprintf(f, "%6i %6i 0\n", number, dof);
                else
                    std::fprintf(f, "%6i %6i %6i\n", number, dof, reference);
            } else {
                current_kind = c->kind;
                current_real = c->real;
                current_imag = c->imag;
                // A new run makes this node the reference; it gets a line here only if its value
                // is zero.
                reference = number;
                if (c->real == 0 && c->imag == 0) std::fprintf(f, "%6i %6i 0\n", number, dof);
            }
            break;
        case MODE_CLAMPED: case MODE_GROUND:
            // Clamped and ground nodes are tied to 0 directly. Resetting the group makes the next
            // floating node start a new group even if its group number equals the previous one.
            std::fprintf(f, "%6i %6i %6i\n", number, dof, 0);
            current_group = -1;
            current_real = 0;
            current_imag = 0;
            break;
        case MODE_FLOATING: case MODE_LOADED:
            // The first node of a floating or loaded group becomes the reference and gets no line;
            // each further node of the same kind and group is tied to it.
            if (c->kind == current_kind && c->group == current_group) {
                std::fprintf(f, "%6i %6i %6i\n", number, dof, reference);
            } else {
                current_group = c->group;
                current_kind = c->kind;
                reference = number;
            }
            break;
        default: fatal("ERROR: Unexpected type of excitation");
        }
    }
    // Symmetry conditions get no node lines; if the list held any, the plane block follows.
    if (symmetry) print_conditions_symmetry(f, list, nodes, planar);
}

// Only Loaded electric potentials count. Each frequency gives a line with node, resistance and
// reactance 2πfL - 1/(2πfC), and a zero capacitance adds no capacitive term. Example: f = 50, L =
// 0.1, C = 0 gives a reactance of 31.4159.
void print_impedances_after_end(std::FILE *f, const table<condition> &conditions, const gnfoList *frequencies) {
    const double two_pi = 6.283185307179586;
    bool started = false;
    int previous_group = -1;
    const int count = frequencies ? frequencies->nCount : 0;
    for (const auto &c : conditions) {
        if (c->mode != MODE_LOADED || c->kind != ELECTRIC_POTENTIAL) continue;
        // The header line "1" is written once, before the first Loaded condition.
        if (!started) std::fputs("\n1\n", f);
        started = true;
        // Lines are written only when the group differs from the group of the previous Loaded
        // condition.
        if (c->group != previous_group) {
            const double resistance = c->loaded[0], capacitance = c->loaded[1], inductance = c->loaded[2];
            for (int i = 0; i < count; ++i) {
                const double frequency = gnfoList_Value<double>(frequencies, i);
                const double capacitive = capacitance == 0 ? 0 : 1 / (two_pi * frequency * capacitance);
                const double reactance = two_pi * frequency * inductance - capacitive;
                std::fprintf(f, " %E %d %E %E\n", frequency, c->node + 1, resistance, reactance);
            }
        }
        previous_group = c->group;
    }
    // The closing newline is written even when no Loaded condition was found.
    std::fputc('\n', f);
}

void print_conditions_symmetry(std::FILE *f, const std::vector<const condition *> &list,
                               const table<node> &nodes, bool planar) {
    // Least-squares plane (a line in a planar model) through the nodes.
    std::vector<const node *> points;
    // Conditions whose node index lies outside the node table are left out of the fit.
    for (const condition *c : list)
        if (c->kind == SYMMETRY && c->node >= 0 && static_cast<std::size_t>(c->node) < nodes.size())
            points.push_back(nodes[static_cast<std::size_t>(c->node)].get());
    // Sums for the normal equations; in a planar model the z sums stay 0 and only a line in x and
    // y is fitted.
    double n = 0, sx = 0, sy = 0, sz = 0, sxx = 0, syy = 0, szz = 0, sxy = 0, sxz = 0, syz = 0;
    for (const node *q : points) {
        const double x = q->x, y = q->y, z = q->z;
        n += 1;
        sx += x;
        sy += y;
        sxx += x * x;
        syy += y * y;
        sxy += x * y;
        if (!planar) {
            sz += z;
            szz += z * z;
            sxz += x * z;
            syz += y * z;
        }
    }

    double A = 0, B = 0, C = 0, D = 0;
    bool solved = false;
    if (planar) {
        // A line: y = a x + d or x = b y + d, whichever is better determined.
        const double dy = n * sxx - sx * sx, dx = n * syy - sy * sy;
        // Regresses on the coordinate with the larger spread, which has the larger determinant.
        // Example: points (0,1) and (1,3) give dy = 1 and dx = 4, so x = 0.5 y - 0.5 is fitted,
        // with A = -1, B = 0.5, D = -0.5.
        if (std::fabs(dy) >= std::fabs(dx) && dy != 0) {
            A = (n * sxy - sx * sy) / dy;
            D = (sxx * sy - sx * sxy) / dy;
            B = -1;
            solved = true;
        } else if (dx != 0) {
            B = (n * sxy - sx * sy) / dx;
            D = (syy * sx - sy * sxy) / dx;
            A = -1;
            solved = true;
        }
    } else {
        // Determinants of the normal equations for z = a x + b y + d, x = b y + c z + d and y = a
        // x + c z + d; the fit with the largest determinant is the best conditioned and is the one
        // solved.
        const double dz = det3(sxx, sxy, sx, sxy, syy, sy, sx, sy, n);
        const double dx = det3(syy, syz, sy, syz, szz, sz, sy, sz, n);
        const double dy = det3(sxx, sxz, sx, sxz, szz, sz, sx, sz, n);
        double u[3];
        if (std::fabs(dz) >= std::fabs(dx) && std::fabs(dz) >= std::fabs(dy)) {
            double m[3][3] = {{sxx, sxy, sx}, {sxy, syy, sy}, {sx, sy, n}};
            double v[3] = {sxz, syz, sz};
            // The solution gives A x + B y + C z + D = 0, with the coefficient of the fitted
            // coordinate set to -1.
            if ((solved = solve3(m, v, u))) A = u[0], B = u[1], C = -1, D = u[2];
        } else if (std::fabs(dx) >= std::fabs(dy)) {
            double m[3][3] = {{syy, syz, sy}, {syz, szz, sz}, {sy, sz, n}};
            double v[3] = {sxy, sxz, sx};
            if ((solved = solve3(m, v, u))) A = -1, B = u[0], C = u[1], D = u[2];
        } else {
            double m[3][3] = {{sxx, sxz, sx}, {sxz, szz, sz}, {sx, sz, n}};
            double v[3] = {sxy, syz, sy};
            if ((solved = solve3(m, v, u))) A = u[0], B = -1, C = u[1], D = u[2];
        }
    }
    // Too few distinct points to fix a line or plane: no normal can be
    // written, and NaN must not reach the solver file.
    if (!solved)
        fatal("ERROR: Symmetry conditions, the nodes do not determine a line/plane\n");

    // Mean absolute residual of the unnormalized equation; because one coefficient is -1, it
    // measures the offset along the fitted coordinate.
    double mean = 0;
    for (const node *q : points)
        mean += std::fabs(A * q->x + B * q->y + C * (planar ? 0.0 : static_cast<double>(q->z)) + D);
    mean /= n;
    // Written as a negated <= test so that a NaN mean also fails.
    if (!(mean <= 1e-5))
        fatalf(1, "ERROR: Symmetry conditions, all nodes may not be located on the same line/plane %e\n", mean);

    const double length = std::sqrt(A * A + B * B + C * C);
    const double nx = A / length, ny = B / length, nz = C / length;
    const double tiny = 1e-20;
    if (planar) {
        // A planar normal with either component near 0 lies along an axis, and so does a 3D normal
        // with two such components; both cases stop with the axis message.
        if (std::fabs(nx) < tiny || std::fabs(ny) < tiny) fatal(axis_message);
    } else {
        const int small = (std::fabs(nx) < tiny) + (std::fabs(ny) < tiny) + (std::fabs(nz) < tiny);
        if (small >= 2) fatal(axis_message);
    }

    double tx, ty, tz;
    if (planar) {
        tx = ny, ty = -nx, tz = 0;
    } else {
        // This is n × (1, 1, 1), which is perpendicular to n.
        tx = ny - nz, ty = nz - nx, tz = nx - ny;
        // A normal with three equal components leaves that tangent empty;
        // any vector across the normal serves the solver as well.
        if (tx == 0 && ty == 0 && tz == 0) tx = ny, ty = -nx, tz = 0;
    }
    const double tl = std::sqrt(tx * tx + ty * ty + tz * tz);
    tx /= tl, ty /= tl, tz /= tl;

    // Both records carry the node number of the last condition in the list, whatever its kind,
    // after a minus sign.
    const int last = list.back()->node + 1;
    std::fprintf(f, "-%i  10  90001 S\n", last);
    std::fprintf(f, "%e  %e  %e &\n", tx, ty, tz);
    std::fprintf(f, "%e  %e  %e\n", nx, ny, nz);
    std::fprintf(f, "%e  %e  %e\n", nx, ny, nz);
    std::fprintf(f, "-%i  2  90001 S\n", last);
    std::fprintf(f, "%e  %e  %e\n", nx, ny, nz);
}
