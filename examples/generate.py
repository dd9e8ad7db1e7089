#!/usr/bin/env python3
"""Writes the example models: GiD problem data files (.dat), the same models
GiD-side (.gid.json: what GiD holds of a model when it writes the data file
from the problem type gid/voran.gid, see write_gid_model), the QEL template
of the boundary-element example and the far-field pattern file of the Tonpilz.

    python3 examples/generate.py          # rewrites every file below examples/

Standard library only.  Every file it writes is committed, so a user never
needs to run it; run it after changing a model here and commit what changed.

Units are SI throughout (metres, kg/m^3, Pa, m^2/N, C/N, Hz) and every model
is written with SCALE 1.0.  Two-dimensional models are axisymmetric: x is the
radius r, y the axial coordinate; the axis of revolution is x = 0.

The meshes are built from structured blocks of quadratic elements (8-node
quadrilaterals in 2D, 20-node hexahedra in 3D).  Each block is a Coons
(transfinite) patch of its four edges; nodes are merged by coordinates, so
blocks that share an edge share its nodes, and a structure and a fluid that
touch share their interface nodes -- the converter then separates them and
puts interface elements between them, as it does for a GiD mesh.

Element sizes: the Tonpilz radiates into water (c = sqrt(2.25e9 / 1000) =
1500 m/s) up to 40 kHz, a wavelength of 37.5 mm; its water elements are at
most 5.9 mm long, more than six quadratic elements per wavelength.  The
boundary-element example goes to 100 kHz (15 mm) with boundary elements of
0.75 mm to 0.83 mm.

Material constants (manufacturers' typical data, Berlincourt et al. for the
ceramics):
  PZT-4  rho 7500; s11E 12.3e-12, s12E -4.05e-12, s13E -5.31e-12, s33E 15.5e-12,
         s44E 39.0e-12; d31 -123e-12, d33 289e-12, d15 496e-12;
         eps11T/eps0 1475, eps33T/eps0 1300; tan(delta) mech. 0.002 (Qm 500),
         piezo. 0.003, diel. 0.004
  PZT-8  rho 7600; s11E 11.5e-12, s12E -3.7e-12, s13E -4.8e-12, s33E 13.5e-12,
         s44E 31.9e-12; d31 -97e-12, d33 225e-12, d15 330e-12;
         eps11T/eps0 1290, eps33T/eps0 1000
  steel  E 2.1e11, nu 0.29, rho 7850, loss modulus E" = 1e-3 E
  aluminium  E 7.0e10, nu 0.33, rho 2700, loss modulus E" = 1e-3 E
  water  bulk modulus 2.25e9, rho 1000
  Terfenol-D  rho 9250; s11H 16.7e-12, s12H -5.0e-12, s13H -8.0e-12,
         s33H 40.0e-12, s44H 43.0e-12; d33 10e-9, d31 -5e-9, d15 10e-9 (m/A);
         mu11S/mu0 = mu33S/mu0 = 3.0 (free 33 permeability about 5 mu0,
         k33 about 0.6); losses 0.05 mechanical, 0.02 piezomagnetic,
         0.05 magnetic (eddy currents)

The pattern file of the Tonpilz (tonpilz/project/project.pat) is not computed
by the solver but by a lumped model of the same transducer (see
tonpilz_pattern below), so that tvrgraph can be shown without the solver.
"""

import cmath
import json
import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))
PI = math.pi


# ----------------------------------------------------------------------------
# Writing data-file values
# ----------------------------------------------------------------------------

def real(v):
    """A real token of the data file: the reader takes an integer text such
    as 0 for an integer token and refuses it where a real is required, so
    every real is written with a point or an exponent."""
    s = "%.9g" % v
    if "." not in s and "e" not in s:
        s += ".0"
    return s


# ----------------------------------------------------------------------------
# Mesh assembly
# ----------------------------------------------------------------------------

class Mesh:
    """Nodes merged by coordinates (to 1e-9 m) and elements with a material
    number; the data file numbers both from 1 in creation order."""

    def __init__(self):
        self.coords = []      # node number - 1 -> (x, y, z)
        self.index = {}       # rounded coordinates -> node number
        self.elements = []    # (material, [node numbers])

    def node(self, p):
        x, y, z = (tuple(p) + (0.0,))[:3]
        key = (round(x * 1e9), round(y * 1e9), round(z * 1e9))
        n = self.index.get(key)
        if n is None:
            self.coords.append((x, y, z))
            n = len(self.coords)
            self.index[key] = n
        return n

    def element(self, material, points):
        self.elements.append((material, [self.node(p) for p in points]))
        return len(self.elements)

    def nodes_where(self, test):
        return [i + 1 for i, c in enumerate(self.coords) if test(*c)]


def lerp(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(len(a)))


def line(a, b):
    return lambda t: lerp(a, b, t)


def arc(radius, centre, angle0, angle1):
    """Circular arc in the x-y plane, angles in radians from the +x axis."""
    def f(t):
        a = angle0 + (angle1 - angle0) * t
        return (centre[0] + radius * math.cos(a), centre[1] + radius * math.sin(a))
    return f


def coons(bottom, top, left, right):
    """Transfinite patch: bottom(u) at v = 0, top(u) at v = 1, left(v) at
    u = 0, right(v) at u = 1; the four corners must agree."""
    p00, p10, p01, p11 = bottom(0.0), bottom(1.0), top(0.0), top(1.0)

    def f(u, v):
        b, t, l, r = bottom(u), top(u), left(v), right(v)
        return tuple((1 - v) * b[i] + v * t[i] + (1 - u) * l[i] + u * r[i]
                     - ((1 - u) * (1 - v) * p00[i] + u * (1 - v) * p10[i]
                        + (1 - u) * v * p01[i] + u * v * p11[i]) for i in range(2))
    return f


def quad8_points(patch, u0, u1, v0, v1):
    """The eight points of one 8-node quadrilateral of a patch, corners
    first, then the midsides of edges 1-2, 2-3, 3-4, 4-1, counter-clockwise
    in the x-y plane whatever the patch's own orientation."""
    um, vm = (u0 + u1) / 2, (v0 + v1) / 2
    c = [patch(u0, v0), patch(u1, v0), patch(u1, v1), patch(u0, v1)]
    m = [patch(um, v0), patch(u1, vm), patch(um, v1), patch(u0, vm)]
    area = sum(c[i][0] * c[(i + 1) % 4][1] - c[(i + 1) % 4][0] * c[i][1] for i in range(4))
    if area < 0:  # clockwise: walk the other way round
        c = [c[0], c[3], c[2], c[1]]
        m = [m[3], m[2], m[1], m[0]]
    return c + m


def quad_block(mesh, material, patch, nu, nv):
    """nu x nv quadratic quadrilaterals of a patch; returns their numbers as
    a grid [i][j] (i along u, j along v)."""
    grid = []
    for i in range(nu):
        column = []
        for j in range(nv):
            pts = quad8_points(patch, i / nu, (i + 1) / nu, j / nv, (j + 1) / nv)
            column.append(mesh.element(material, pts))
        grid.append(column)
    return grid


def rectangle(mesh, material, x0, x1, y0, y1, nx, ny):
    patch = lambda u, v: (x0 + (x1 - x0) * u, y0 + (y1 - y0) * v)
    return quad_block(mesh, material, patch, nx, ny)


def edge_nodes(mesh, patch, nu, v):
    """Corner, corner, midside node numbers of the nu edges of a patch at
    parameter v (the radiating arc of a fluid block)."""
    out = []
    for i in range(nu):
        a, b, m = patch(i / nu, v), patch((i + 1) / nu, v), patch((i + 0.5) / nu, v)
        out.append([mesh.node(a), mesh.node(b), mesh.node(m)])
    return out


# ----------------------------------------------------------------------------
# Data-file sections
# ----------------------------------------------------------------------------

MATERIALS = {
    "PZT-4": """TYPE PIEZOELECTRIC_LOSSES;
SYMMETRY_CLASS CLASS_6MM;
DENSITY 7500.0;
S11E 12.3e-12;
S12E -4.05e-12;
S13E -5.31e-12;
S33E 15.5e-12;
S44E 39.0e-12;
D15 496.0e-12;
D31 -123.0e-12;
D33 289.0e-12;
E11T/E0 1475.0;
E33T/E0 1300.0;
DELTA_M 0.002;
DELTA_P 0.003;
DELTA_D 0.004;
""",
    "PZT-8": """TYPE PIEZOELECTRIC;
SYMMETRY_CLASS CLASS_6MM;
DENSITY 7600.0;
S11E 11.5e-12;
S12E -3.7e-12;
S13E -4.8e-12;
S33E 13.5e-12;
S44E 31.9e-12;
D15 330.0e-12;
D31 -97.0e-12;
D33 225.0e-12;
E11T/E0 1290.0;
E33T/E0 1000.0;
""",
    "Steel": """TYPE ELASTIC_LOSSES;
YOUNGS_MODULUS 2.1e11;
POISSON_RATIO 0.29;
DENSITY 7850.0;
E_DP 2.1e8;
""",
    "Aluminium": """TYPE ELASTIC_LOSSES;
YOUNGS_MODULUS 7.0e10;
POISSON_RATIO 0.33;
DENSITY 2700.0;
E_DP 7.0e7;
""",
    "Water": """TYPE FLUID;
BULK_MODULUS 2.25e9;
DENSITY 1000.0;
""",
    # Magnetic steel of a magnetostrictive driver's end masses: elastic, and
    # with a relative permeability, so the converter gives it a magnetic copy.
    "MagSteel": """TYPE ELASTIC_LOSSES;
YOUNGS_MODULUS 2.1e11;
POISSON_RATIO 0.29;
DENSITY 7850.0;
E_DP 2.1e8;
PERMEABILITY 1000.0;
""",
    "Terfenol": """TYPE MAGNETOSTRICTIVE;
DENSITY 9250.0;
S11H 16.7e-12;
S12H -5.0e-12;
S13H -8.0e-12;
S33H 40.0e-12;
S44H 43.0e-12;
D15 10.0e-9;
D31 -5.0e-9;
D33 10.0e-9;
MU11S/MU0 3.0;
MU33S/MU0 3.0;
DELTA_M 0.05;
DELTA_P 0.02;
DELTA_D 0.05;
""",
    "Air": """TYPE MAGNETIC;
PERMEABILITY 1.0;
""",
}


def write_dat(path, settings, intervals, mesh, local_axes, materials, sections, gid=None):
    """settings: lines of section 1; intervals: list of interval property
    line lists; local_axes: (t1, t2, t3) angles in radians; materials: names
    of MATERIALS in material-number order; sections: the statements of
    sections 7 to 22, in file order; gid: the same model as GiD keeps it
    (problem data, interval data, conditions), written beside the .dat by
    write_gid_model."""
    out = list(settings)
    for i, props in enumerate(intervals, 1):
        out.append("INTERVAL %d;" % i)
        out.extend(props)
    out.append("NUMBER NODES %d;" % len(mesh.coords))
    for n, (x, y, z) in enumerate(mesh.coords, 1):
        if z == 0.0 and settings[0] == "NDIME 2;":
            out.append("NODE %d %s %s;" % (n, real(x), real(y)))
        else:
            out.append("NODE %d %s %s %s;" % (n, real(x), real(y), real(z)))
    out.append("NUMBER ELEMENTS %d;" % len(mesh.elements))
    for e, (mat, nodes) in enumerate(mesh.elements, 1):
        out.append("ELEMENT %d %d %s;" % (e, mat, " ".join(map(str, nodes))))
    for i, (t1, t2, t3) in enumerate(local_axes, 1):
        out.append("LOCALAXES %d %s %s %s 0.0 0.0 0.0;" % (i, real(t1), real(t2), real(t3)))
    for i, name in enumerate(materials, 1):
        out.append("MATERIAL %d;" % i)
        out.append("NAME %s;" % name)
        out.extend(MATERIALS[name].splitlines())
    out.extend(sections)
    with open(path, "w", newline="\n") as f:
        f.write("\n".join(out) + "\n")
    if gid is not None:
        write_gid_model(path[:-4] + ".gid.json", settings, mesh, local_axes, materials, gid)


# ----------------------------------------------------------------------------
# The same models GiD-side
# ----------------------------------------------------------------------------

# Names of the problem type's library materials (gid/voran.gid/voran.mat) for
# the materials above; the converter keeps the first eight letters of a name,
# in capitals, so Terfenol-D and Terfenol are one name to it.
GID_MATERIAL = {"Terfenol": "Terfenol-D"}
GID_ELEMENT = {(2, 8): "Quadrilateral", (3, 20): "Hexahedra"}
# Edges of GiD's 8-node quadrilateral: corners k, k + 1 (face k).
QUAD_EDGES = [(0, 1), (1, 2), (2, 3), (3, 0)]


def owner_face(mesh, a, b, elements=None):
    """[element number, face number] of the 2D element whose edge runs
    between nodes a and b: how GiD records a condition on a line bounding a
    surface (over face elements)."""
    for e, (mat, nodes) in enumerate(mesh.elements, 1):
        if elements is not None and e not in elements:
            continue
        for k, (i, j) in enumerate(QUAD_EDGES, 1):
            if {nodes[i], nodes[j]} == {a, b}:
                return [e, k]
    raise ValueError("no element owns the edge %d-%d" % (a, b))


def write_gid_model(path, settings, mesh, local_axes, materials, gid):
    """What GiD holds of a model when it writes the calculation file: problem
    and interval data (field values as typed), the mesh with GiD element
    types, the materials in use in their numbering, and the conditions as
    their assignments transfer them to the mesh (nodes, elements, or element
    faces).  tests/gid/bas.py runs the problem type's template on it."""
    dim = 2 if settings[0] == "NDIME 2;" else 3
    gendata = dict(gid["gendata"])
    gendata["Dimension"] = "%dD" % dim
    gendata["Number_of_local_axes"] = str(len(local_axes))
    for i, angles in enumerate(local_axes, 1):
        for k, t in enumerate(angles, 1):
            gendata["Axes%d_angle_%d" % (i, k)] = real(t)
    model = {
        "gendata": gendata,
        "intervals": gid.get("intervals", [{}]),
        "nodes": [[n] + [float(real(c)) for c in xyz] for n, xyz in enumerate(mesh.coords, 1)],
        "elements": [[e, GID_ELEMENT[(dim, len(nodes))], mat, nodes]
                     for e, (mat, nodes) in enumerate(mesh.elements, 1)],
        "materials": [{"name": GID_MATERIAL.get(m, m)} for m in materials],
        "conditions": gid["conditions"],
    }
    with open(path, "w", newline="\n") as f:
        f.write("{\n")
        keys = list(model)
        for i, k in enumerate(keys):
            v = model[k]
            end = ",\n" if i + 1 < len(keys) else "\n"
            if isinstance(v, list) and v:
                f.write('"%s": [\n' % k)
                f.write(",\n".join(json.dumps(x) for x in v))
                f.write("\n]" + end)
            else:
                f.write('"%s": %s%s' % (k, json.dumps(v), end))
        f.write("}\n")


def node_lines(nodes, per_line=12):
    """A node list statement, wrapped over lines.  Each line ends in a blank:
    an identifier may run over a line end, so "30" + line end + "31" would be
    read as one word, not two numbers."""
    parts = [" ".join(map(str, nodes[i:i + per_line])) for i in range(0, len(nodes), per_line)]
    return " \n".join(parts) + ";"


def potential(node, kind, amplitude=0.0):
    return "CONDITION_POTENTIAL %d %s %s 0.0 0 0.0 0.0 0.0 None 0.0 0.0 0.0;" % (
        node, kind, real(amplitude))


CLAMP_X = "CONDITION_DISPLACEMENT Clamped 0.0 0.0 0 None 0.0 0.0 0 None 0.0 0.0 0;"

# Local axes given as GiD writes them, three Euler angles (z-x-z, radians);
# the polarization runs along the local z axis.
AXES_UP = (PI, PI / 2, 0.0)      # local z along +y (up the axis of revolution)
AXES_DOWN = (0.0, PI / 2, 0.0)   # local z along -y
AXES_GLOBAL = (0.0, 0.0, 0.0)    # local z along the global z


# Problem data of the axisymmetric harmonic examples, as the problem type's
# fields hold it.
GID_HARMONIC_2D = {"Class_2D": "AXISYMMETRIC", "Analysis": "HARMONIC", "Printing": "0",
                   "Precision": "DOUBLE", "Losses": "Yes", "Stress": "No", "Scale": "1.0"}


def gid_interval(f_min, f_max, count):
    return {"Interval_type": "LINEAR_DISTRIBUTION", "Min_frequency": real(f_min),
            "Max_frequency": real(f_max), "Number_of_frequencies": str(count)}


def close(a, b):
    return abs(a - b) < 1e-9


# ----------------------------------------------------------------------------
# Tonpilz
# ----------------------------------------------------------------------------

# Geometry (m): steel tail mass, four PZT-4 rings, aluminium head mass, all
# discs on one axis; the head's front face lies in an infinite rigid baffle
# with water above it.
TAIL_R, TAIL_H = 0.012, 0.025
RING_RI, RING_RO, RING_T, RINGS = 0.004, 0.010, 0.005, 4
HEAD_R, HEAD_H = 0.020, 0.012
WATER_R = 0.075                     # radius of the radiating boundary
FRONT = TAIL_H + RINGS * RING_T + HEAD_H   # baffle plane, y = 0.057
F_MIN, F_MAX, F_COUNT = 10000.0, 40000.0, 31


def tonpilz():
    m = Mesh()
    PZT, STEEL, ALU, WATER = 1, 2, 3, 4
    rectangle(m, STEEL, 0.0, TAIL_R, 0.0, TAIL_H, 6, 8)
    rings = []
    for k in range(RINGS):
        y0 = TAIL_H + k * RING_T
        rings.append(rectangle(m, PZT, RING_RI, RING_RO, y0, y0 + RING_T, 3, 2))
    y_head = TAIL_H + RINGS * RING_T
    rectangle(m, ALU, 0.0, HEAD_R, y_head, FRONT, 10, 4)

    # Water: a quarter disc of radius WATER_R centred where the axis meets
    # the baffle, as three patches: a core over the head's face and two
    # blocks out to the arc.  10 x 10 core elements, 10 x 11 in each block.
    c, k = HEAD_R, 0.016
    o = (0.0, FRONT)
    P = lambda x, y: (o[0] + x, o[1] + y)
    arc45 = P(WATER_R * math.cos(PI / 4), WATER_R * math.sin(PI / 4))
    core = coons(line(P(0, 0), P(c, 0)), line(P(0, c), P(k, k)),
                 line(P(0, 0), P(0, c)), line(P(c, 0), P(k, k)))
    side = coons(line(P(c, 0), P(k, k)), arc(WATER_R, o, 0.0, PI / 4),
                 line(P(c, 0), P(WATER_R, 0)), line(P(k, k), arc45))
    top = coons(line(P(0, c), P(k, k)), arc(WATER_R, o, PI / 2, PI / 4),
                line(P(0, c), P(0, WATER_R)), line(P(k, k), arc45))
    quad_block(m, WATER, core, 10, 10)
    quad_block(m, WATER, side, 10, 11)
    quad_block(m, WATER, top, 10, 11)
    radiating = edge_nodes(m, side, 10, 1.0) + edge_nodes(m, top, 10, 1.0)

    sections = []
    # The radial displacement vanishes on the axis of revolution.
    axis = m.nodes_where(lambda x, y, z: close(x, 0.0) and y < FRONT + 1e-9)
    sections += [CLAMP_X, node_lines(axis)]
    conditions = [{"name": "Line_Displacement", "values": {"X_kind": "Clamped"}, "nodes": axis}]
    # Electrodes between the rings: 1 V on the second and fourth, ground on
    # the others (the end electrodes touch the metal masses).
    for j in range(RINGS + 1):
        y = TAIL_H + j * RING_T
        electrode = m.nodes_where(lambda x, yy, z: close(yy, y) and RING_RI - 1e-9 < x < RING_RO + 1e-9)
        for n in electrode:
            sections.append(potential(n, "Forced", 1.0) if j % 2 else potential(n, "Ground"))
        conditions.append({"name": "Line_Potential", "nodes": electrode,
                           "values": {"Mode": "Forced", "Amplitude": "1.0"} if j % 2 else {"Mode": "Ground"}})
    for i, edge in enumerate(radiating, 1):
        sections.append("ELEM_RADIATING %d %s;" % (i, " ".join(map(str, edge))))
    conditions.append({"name": "Line_Radiating", "elems": [owner_face(m, a, b) for a, b, _ in radiating]})
    # Poling: each ring is poled along the field of a positive voltage, so
    # all four expand together; ring 1 (hot electrode above it) points down.
    for k, grid in enumerate(rings):
        axes = 2 if k % 2 == 0 else 1
        for column in grid:
            for e in column:
                sections.append("ELEM_POLARIZATION %d %d Cartesian;" % (e, axes))
        conditions.append({"name": "Surface_Polarization", "values": {"Local_axes": str(axes)},
                           "elems": [e for column in grid for e in column]})

    settings = ["NDIME 2;", "ANALYSIS HARMONIC;", "PRINTING 0;", "PRECISION DOUBLE;",
                "CLASS AXISYMMETRIC;", "LOSSES Yes;", "STRESS No;", "SCALE 1.0;"]
    intervals = [["TYPE LINEAR_DISTRIBUTION;", "MIN_FREQUENCY %s;" % real(F_MIN),
                  "MAX_FREQUENCY %s;" % real(F_MAX), "NUMBER_OF_FREQUENCIES %d;" % F_COUNT]]
    gid = {"gendata": GID_HARMONIC_2D, "intervals": [gid_interval(F_MIN, F_MAX, F_COUNT)],
           "conditions": conditions}
    write_dat(os.path.join(HERE, "tonpilz", "tonpilz.dat"), settings, intervals, m,
              [AXES_UP, AXES_DOWN], ["PZT-4", "Steel", "Aluminium", "Water"], sections, gid)
    return m


# ----------------------------------------------------------------------------
# The Tonpilz's far-field pattern from a lumped model
# ----------------------------------------------------------------------------

def bessel_j1(x):
    """J1 by its power series (enough terms for |x| < 20)."""
    s, term, m = 0.0, x / 2, 0
    while True:
        s += term
        m += 1
        term *= -(x / 2) ** 2 / (m * (m + 1))
        if abs(term) < 1e-17 * max(1.0, abs(s)) and m > 5:
            return s + term


def struve_h1(x):
    """H1 by its power series: sum (-1)^m (x/2)^(2m+2) / (G(m+3/2) G(m+5/2))."""
    s, m = 0.0, 0
    term = (x / 2) ** 2 / (math.gamma(1.5) * math.gamma(2.5))
    while True:
        s += term
        term *= -(x / 2) ** 2 / ((m + 1.5) * (m + 2.5))
        m += 1
        if abs(term) < 1e-17 * max(1.0, abs(s)) and m > 5:
            return s + term


def directivity(ka, theta):
    """Far-field directivity of a baffled circular piston, theta from the axis."""
    x = ka * math.sin(theta)
    return 1.0 if abs(x) < 1e-12 else 2.0 * bessel_j1(x) / x


def tonpilz_axis_pressure(f):
    """Complex far-field pressure on the axis at 1 m per volt (Pa/V).

    Two masses on the ceramic spring, the head mass a baffled piston:
      stack  K = A / (s33E L) (short-circuit stiffness, L the stack length,
             A the ring area), with the mechanical loss K (1 + i tan dm);
             blocked force per volt N = d33 A / (s33E t) (rings electrically
             in parallel, t one ring's thickness);
      masses m_h, m_t = head or tail mass plus half the stack's mass;
      water  the piston's radiation impedance Zr = rho c pi a^2 (R1 + i X1),
             R1 = 1 - 2 J1(2ka)/(2ka), X1 = 2 H1(2ka)/(2ka), acting on the head;
      with time factor exp(i w t):
        -w^2 m_h Xh = -K (Xh - Xt) + N V - i w Zr Xh
        -w^2 m_t Xt =  K (Xh - Xt) - N V
      and the far field of the piston moving with u = i w Xh,
        p(r, theta) = i rho c k a^2 u exp(-i k r) / (2 r) * D(theta),
      D(theta) = 2 J1(ka sin theta) / (ka sin theta).
    """
    rho, c = 1000.0, math.sqrt(2.25e9 / 1000.0)
    s33, d33, tan_m, rho_c = 15.5e-12, 289e-12, 0.002, 7500.0
    area = PI * (RING_RO ** 2 - RING_RI ** 2)
    length = RINGS * RING_T
    stiffness = area / (s33 * length) * (1 + 1j * tan_m)
    force = d33 * area / (s33 * RING_T)
    stack = rho_c * area * length
    m_h = 2700.0 * PI * HEAD_R ** 2 * HEAD_H + stack / 2
    m_t = 7850.0 * PI * TAIL_R ** 2 * TAIL_H + stack / 2
    w = 2 * PI * f
    k = w / c
    a = HEAD_R
    x = 2 * k * a
    zr = rho * c * PI * a * a * complex(1 - 2 * bessel_j1(x) / x, 2 * struve_h1(x) / x)
    # [ -w^2 m_h + K + i w Zr   -K          ] [Xh]   [ N ]
    # [ -K                      -w^2 m_t + K] [Xt] = [-N ]
    a11, a12 = -w * w * m_h + stiffness + 1j * w * zr, -stiffness
    a21, a22 = -stiffness, -w * w * m_t + stiffness
    det = a11 * a22 - a12 * a21
    xh = (force * a22 - a12 * (-force)) / det
    u = 1j * w * xh
    r = 1.0
    return 1j * rho * c * k * a * a * u * cmath.exp(-1j * k * r) / (2 * r)


def cosine_series(fun, terms, points=2000):
    """Coefficients c_m of fun(theta) = sum c_m cos(2 m theta) on [0, pi/2]
    (Simpson's rule): c_0 = (2/pi) int f, c_m = (4/pi) int f cos(2 m theta)."""
    h = (PI / 2) / points
    out = []
    for mm in range(terms):
        s = 0.0
        for i in range(points + 1):
            t = i * h
            wgt = 1 if i in (0, points) else (4 if i % 2 else 2)
            s += wgt * fun(t) * math.cos(2 * mm * t)
        integral = s * h / 3
        out.append(integral * (2 / PI if mm == 0 else 4 / PI))
    return out


PATTERN_PAIRS = 16


def tonpilz_pattern():
    """Writes tonpilz/project/project.pat: per frequency the coefficient
    pairs (a_k, b_k), k = 0 .. 15, of the pressure at 1 m per volt,
    P1 + i P2 = sum (a_k + i b_k) w_k(theta), w_k = cos(k theta) for even k,
    sin(k theta) for odd k, theta measured from the acoustic axis.  The even
    cosines alone represent the piston's pattern (even about the axis, and
    mirrored about 90 degrees, which the series cannot avoid: every w_k is
    symmetric about 90 degrees); the odd terms are zero.  Eight cosines
    reproduce the directivity to better than 1e-4 up to 40 kHz."""
    c = math.sqrt(2.25e9 / 1000.0)
    lines = ["%d PRESSURE PATTERN %d" % (F_COUNT, PATTERN_PAIRS)]
    for i in range(F_COUNT):
        f = F_MIN + i * (F_MAX - F_MIN) / (F_COUNT - 1)
        p0 = tonpilz_axis_pressure(f)
        ka = 2 * PI * f / c * HEAD_R
        coeffs = cosine_series(lambda t: directivity(ka, t), PATTERN_PAIRS // 2)
        check = max(abs(sum(cm * math.cos(2 * mm * t) for mm, cm in enumerate(coeffs))
                        - directivity(ka, t)) for t in [j * PI / 180 for j in range(91)])
        assert check < 1e-4, (f, check)
        lines.append("%d %s" % (i + 1, real(f)))
        lines.append("%d COEFFICIENTS" % PATTERN_PAIRS)
        for kk in range(PATTERN_PAIRS):
            cm = coeffs[kk // 2] if kk % 2 == 0 else 0.0
            lines.append("%.9e %.9e" % (p0.real * cm, p0.imag * cm))
    os.makedirs(os.path.join(HERE, "tonpilz", "project"), exist_ok=True)
    with open(os.path.join(HERE, "tonpilz", "project", "project.pat"), "w", newline="\n") as f:
        f.write("\n".join(lines) + "\n")


# ----------------------------------------------------------------------------
# 3D piezoceramic disc
# ----------------------------------------------------------------------------

DISC_R, DISC_T = 0.010, 0.002


def hexa20_points(q, z0, z1):
    """A 20-node hexahedron extruded from an 8-node quadrilateral (corners,
    then midsides, counter-clockwise): bottom corners, top corners, bottom
    midsides, vertical edges' midpoints, top midsides."""
    zm = (z0 + z1) / 2
    at = lambda p, z: (p[0], p[1], z)
    return ([at(p, z0) for p in q[:4]] + [at(p, z1) for p in q[:4]]
            + [at(p, z0) for p in q[4:]] + [at(p, zm) for p in q[:4]]
            + [at(p, z1) for p in q[4:]])


def disc3d():
    m = Mesh()
    s = 0.4 * DISC_R
    r = DISC_R
    corners = [(s, -s), (s, s), (-s, s), (-s, -s)]
    patches = [coons(line((-s, -s), (s, -s)), line((-s, s), (s, s)),
                     line((-s, -s), (-s, s)), line((s, -s), (s, s)))]
    for i in range(4):
        a0 = -PI / 4 + i * PI / 2
        c0, c1 = corners[i], corners[(i + 1) % 4]
        p0 = (r * math.cos(a0), r * math.sin(a0))
        p1 = (r * math.cos(a0 + PI / 2), r * math.sin(a0 + PI / 2))
        patches.append(coons(line(c0, c1), arc(r, (0.0, 0.0), a0, a0 + PI / 2),
                             line(c0, p0), line(c1, p1)))
    layers = 2
    for li in range(layers):
        z0, z1 = DISC_T * li / layers, DISC_T * (li + 1) / layers
        for pi_, patch in enumerate(patches):
            nu, nv = (4, 4) if pi_ == 0 else (4, 3)
            for i in range(nu):
                for j in range(nv):
                    q = quad8_points(patch, i / nu, (i + 1) / nu, j / nv, (j + 1) / nv)
                    m.element(1, hexa20_points(q, z0, z1))
    sections = []
    # Short-circuited electrodes (both faces grounded): the modes found are
    # the resonances.  No mechanical support: the first six modes are the
    # rigid-body modes near 0 Hz.
    electrodes = m.nodes_where(lambda x, y, z: close(z, 0.0) or close(z, DISC_T))
    for n in electrodes:
        sections.append(potential(n, "Ground"))
    for e in range(1, len(m.elements) + 1):
        sections.append("ELEM_POLARIZATION %d 1 Cartesian;" % e)
    conditions = [{"name": "Surface_Potential", "values": {"Mode": "Ground"}, "nodes": electrodes},
                  {"name": "Volume_Polarization", "values": {"Local_axes": "1"},
                   "elems": list(range(1, len(m.elements) + 1))}]
    gid = {"gendata": {"Analysis": "MODAL", "Number_of_modes": "16", "Printing": "0", "Precision": "DOUBLE",
                       "Losses": "No", "Stress": "No", "Scale": "1.0"},
           "conditions": conditions}
    settings = ["NDIME 3;", "ANALYSIS MODAL;", "MODAL 16;", "PRINTING 0;",
                "PRECISION DOUBLE;", "LOSSES No;", "STRESS No;", "SCALE 1.0;"]
    write_dat(os.path.join(HERE, "disc3d", "disc3d.dat"), settings, [], m,
              [AXES_GLOBAL], ["PZT-8"], sections, gid)
    return m


# ----------------------------------------------------------------------------
# Boundary elements: an axisymmetric piezoelectric piston in water
# ----------------------------------------------------------------------------

BEM_R, BEM_CERAMIC, BEM_PLATE = 0.015, 0.005, 0.003

QEL_TEMPLATE = """! QEL settings for the boundary-element run, copied after the mesh
! that prepconv writes into project.qel.
FLUID
  DENSITY      1000.0
  SOUND_SPEED  1500.0
END FLUID
SYMMETRY AXIAL
FAR_FIELD
  RADIUS       1.0
  ANGLES       0.0  180.0  181
END FAR_FIELD
NEAR_FIELD NONE
SOLVER DIRECT
"""


def bem():
    m = Mesh()
    PZT, ALU = 1, 2
    rectangle(m, PZT, 0.0, BEM_R, 0.0, BEM_CERAMIC, 20, 6)
    rectangle(m, ALU, 0.0, BEM_R, BEM_CERAMIC, BEM_CERAMIC + BEM_PLATE, 20, 4)
    top = BEM_CERAMIC + BEM_PLATE
    sections = []
    axis = m.nodes_where(lambda x, y, z: close(x, 0.0))
    sections += [CLAMP_X, node_lines(axis)]
    # Hot electrode on the back face, ground on the face bonded to the plate.
    hot = m.nodes_where(lambda x, y, z: close(y, 0.0))
    ground = m.nodes_where(lambda x, y, z: close(y, BEM_CERAMIC))
    for n in hot:
        sections.append(potential(n, "Forced", 1.0))
    for n in ground:
        sections.append(potential(n, "Ground"))
    # Boundary elements on the whole wetted contour: back face, rim, front face.
    edges = []
    step = BEM_R / 20
    for i in range(20):
        x0, x1 = i * step, (i + 1) * step
        edges.append([(x0, 0.0), (x1, 0.0), ((x0 + x1) / 2, 0.0)])
        edges.append([(x1, top), (x0, top), ((x0 + x1) / 2, top)])
    ys = [BEM_CERAMIC * j / 6 for j in range(7)] + [BEM_CERAMIC + BEM_PLATE * j / 4 for j in range(1, 5)]
    for y0, y1 in zip(ys, ys[1:]):
        edges.append([(BEM_R, y0), (BEM_R, y1), (BEM_R, (y0 + y1) / 2)])
    for e in range(1, 20 * 6 + 1):
        sections.append("ELEM_POLARIZATION %d 1 Cartesian;" % e)
    for i, e in enumerate(edges, 1):
        sections.append("ELEM_BEM %d %s;" % (i, " ".join(str(m.node(p)) for p in e)))
    # The converter writes the boundary elements to QEL in the order of the
    # data file, so the description lists the faces in the order above (the
    # order in which GiD walks a condition's faces is not documented).
    conditions = [{"name": "Line_Displacement", "values": {"X_kind": "Clamped"}, "nodes": axis},
                  {"name": "Line_Potential", "values": {"Mode": "Forced", "Amplitude": "1.0"}, "nodes": hot},
                  {"name": "Line_Potential", "values": {"Mode": "Ground"}, "nodes": ground},
                  {"name": "Surface_Polarization", "values": {"Local_axes": "1"}, "elems": list(range(1, 20 * 6 + 1))},
                  {"name": "Line_Boundary_elements",
                   "elems": [owner_face(m, m.node(e[0]), m.node(e[1])) for e in edges]}]
    gid = {"gendata": GID_HARMONIC_2D, "intervals": [gid_interval(20000.0, 100000.0, 17)],
           "conditions": conditions}
    settings = ["NDIME 2;", "ANALYSIS HARMONIC;", "PRINTING 0;", "PRECISION DOUBLE;",
                "CLASS AXISYMMETRIC;", "LOSSES Yes;", "STRESS No;", "SCALE 1.0;"]
    intervals = [["TYPE LINEAR_DISTRIBUTION;", "MIN_FREQUENCY 20000.0;",
                  "MAX_FREQUENCY 100000.0;", "NUMBER_OF_FREQUENCIES 17;"]]
    write_dat(os.path.join(HERE, "bem", "bem.dat"), settings, intervals, m,
              [AXES_UP], ["PZT-4", "Aluminium"], sections, gid)
    with open(os.path.join(HERE, "bem", "default.qel"), "w", newline="\n") as f:
        f.write(QEL_TEMPLATE)
    return m


# ----------------------------------------------------------------------------
# Magnetostrictive driver
# ----------------------------------------------------------------------------

def magnetostrictive():
    """A Terfenol-D rod between two magnetic-steel end masses, driven by a
    200-turn coil around it, in air; the air is meshed with a magnetic
    material so the coil's field has a path back."""
    m = Mesh()
    TERF, STEEL, AIR = 1, 2, 3
    xs = [(0.0, 0.006, 3), (0.006, 0.015, 4), (0.015, 0.030, 5)]
    ys = [(-0.010, 0.0, 4), (0.0, 0.010, 4), (0.010, 0.060, 20), (0.060, 0.070, 4),
          (0.070, 0.080, 4)]
    rod = []
    for yi, (y0, y1, ny) in enumerate(ys):
        for xi, (x0, x1, nx) in enumerate(xs):
            if yi in (1, 3) and xi < 2:
                mat = STEEL          # end masses, radius 15 mm, 10 mm thick
            elif yi == 2 and xi == 0:
                mat = TERF           # rod, radius 6 mm, 50 mm long
            else:
                mat = AIR
            grid = rectangle(m, mat, x0, x1, y0, y1, nx, ny)
            if mat == TERF:
                rod = [e for column in grid for e in column]
    sections = []
    structure = set()
    for mat, nodes in m.elements:
        if mat != AIR:
            structure.update(nodes)
    axis = [n for n in m.nodes_where(lambda x, y, z: close(x, 0.0)) if n in structure]
    sections += [CLAMP_X, node_lines(axis)]
    # Zero magnetic potential on the outer boundary of the air.
    outer = m.nodes_where(lambda x, y, z: close(x, 0.030) or close(y, -0.010) or close(y, 0.080))
    for n in outer:
        sections.append("CONDITION_MAGNETIC_POTENTIAL %d Forced 0.0 0.0 0;" % n)
    # Coil: axis along y, centre (0, 35 mm), 200 turns, inner and outer radius
    # 7 and 12 mm, 48 mm long, driven by 1 A.
    sections.append("INDUCTOR Cylindrical 0.0 1.0 0.0 0.0 0.035 0.0 0.0 0.0 0.0 200 "
                    "0.007 0.012 0.048 0.0 0.0 0.0 Current 1.0 0.0;")
    # Bias and drive along the rod's axis.
    pol = ["ELEM_POLARIZATION %d 1 Cartesian;" % e for e in rod]
    # ELEM_POLARIZATION (section 11) comes before the magnetic potentials
    # (section 13) and inductors (section 14).
    mag = [s for s in sections if s.startswith(("CONDITION_MAGNETIC", "INDUCTOR"))]
    conditions = [{"name": "Line_Displacement", "values": {"X_kind": "Clamped"}, "nodes": axis},
                  {"name": "Surface_Polarization", "values": {"Local_axes": "1"}, "elems": rod},
                  {"name": "Line_Magnetic_potential", "values": {"Mode": "Forced"}, "nodes": outer},
                  # The coil is given by its own fields; GiD needs a point to hold it.
                  {"name": "Point_Inductor", "nodes": [1], "values": {
                      "Shape": "Cylindrical", "Direction_X": "0.0", "Direction_Y": "1.0", "Direction_Z": "0.0",
                      "Centre_X": "0.0", "Centre_Y": "0.035", "Centre_Z": "0.0", "Turns": "200",
                      "Size_1": "0.007", "Size_2": "0.012", "Size_3": "0.048",
                      "Excitation": "Current", "Amplitude": "1.0", "Phase": "0.0"}}]
    gid = {"gendata": GID_HARMONIC_2D, "intervals": [gid_interval(2000.0, 12000.0, 21)],
           "conditions": conditions}
    disp = [s for s in sections if s not in mag]
    settings = ["NDIME 2;", "ANALYSIS HARMONIC;", "PRINTING 0;", "PRECISION DOUBLE;",
                "CLASS AXISYMMETRIC;", "LOSSES Yes;", "STRESS No;", "SCALE 1.0;"]
    intervals = [["TYPE LINEAR_DISTRIBUTION;", "MIN_FREQUENCY 2000.0;",
                  "MAX_FREQUENCY 12000.0;", "NUMBER_OF_FREQUENCIES 21;"]]
    write_dat(os.path.join(HERE, "magnetostrictive", "magnetostrictive.dat"), settings,
              intervals, m, [AXES_UP], ["Terfenol", "MagSteel", "Air"], disp + pol + mag, gid)
    return m


def main():
    for name, fn in [("tonpilz", tonpilz), ("disc3d", disc3d), ("bem", bem),
                     ("magnetostrictive", magnetostrictive)]:
        os.makedirs(os.path.join(HERE, name), exist_ok=True)
        mesh = fn()
        print("%-17s %5d nodes %5d elements" % (name, len(mesh.coords), len(mesh.elements)))
    tonpilz_pattern()
    print("tonpilz/project/project.pat: %d frequencies" % F_COUNT)


if __name__ == "__main__":
    main()
