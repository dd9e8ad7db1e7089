#!/usr/bin/env python3
"""Writes a large valid problem data file for the converter's benchmark.

  genmodel.py 2d|3d ELEMENTS OUT.dat

2d: an axisymmetric shell of QUAD08 structure (a spherical shell seen in the
    r-z half plane) in TRIA06 fluid, the fluid ending on a radiating arc;
    pressure faces on the inner side of the shell.
3d: a block of HEXA20 structure under a block of HEXA20 fluid whose top is
    the radiating boundary; pressure faces on the bottom of the structure.

Both get springs (3-node lines turned into springs, whose middle nodes the
converter removes), clamped displacements, point forces and a harmonic
analysis.  ELEMENTS is the approximate number of volume elements.
Only the standard library is used.
"""
import math
import sys
from array import array


def header(out, ndime):
    out.write(f"NDIME {ndime};\nANALYSIS HARMONIC;\nPRINTING 1;\nPRECISION DOUBLE;\n")
    if ndime == 2:
        out.write("CLASS AXISYMMETRIC;\n")
    out.write("LOSSES No;\nSTRESS No;\nSCALE 1.0;\n"
              "INTERVAL 1;\nTYPE LINEAR_DISTRIBUTION;\nMIN_FREQUENCY 1000.0;\n"
              "MAX_FREQUENCY 5000.0;\nNUMBER_OF_FREQUENCIES 9;\n")


def materials(out):
    out.write("MATERIAL 1;\nNAME Steel;\nTYPE ELASTIC;\nYOUNGS_MODULUS 2.1e11;\n"
              "POISSON_RATIO 0.3;\nDENSITY 7800.0;\n"
              "MATERIAL 2;\nNAME water;\nTYPE FLUID;\nBULK_MODULUS 2.25e9;\nDENSITY 1000.0;\n")


def node_lists(out, nodes):
    """Node-list statements of at most 2000 numbers."""
    for i in range(0, len(nodes), 2000):
        out.write(" ".join(str(n) for n in nodes[i:i + 2000]) + ";\n")


class Numbering:
    """Numbers the used points of a fine grid (twice the element grid) in
    grid order, with an array instead of a dictionary so that millions of
    points stay cheap."""

    def __init__(self, size):
        self.number = array("i", [0]) * size
        self.count = 0

    def give(self, index):
        self.count += 1
        self.number[index] = self.count


def model_2d(target, out):
    # Polar grid: nt elements along the angle, ns structure layers, nf fluid
    # layers; fluid quads are cut into two triangles (2 elements each).
    ns = 2
    nt = max(4, int(math.sqrt(target / 2.0 * 1.5)))
    nf = max(2, int((target - nt * ns) / (2 * nt)))
    nr = ns + nf
    I, J = 2 * nr + 1, 2 * nt + 1          # fine grid: radius index i, angle index j
    r0, r1, R = 1.0, 1.2, 1.2 + 0.05 * nf
    num = Numbering(I * J)

    def used(i, j):
        if i % 2 == 0 or j % 2 == 0:
            return True
        return i > 2 * ns                   # triangle diagonals: fluid only

    def radius(i):
        if i <= 2 * ns:
            return r0 + (r1 - r0) * i / (2 * ns)
        return r1 + (R - r1) * (i - 2 * ns) / (2 * nf)

    lines = []
    coords = []
    for i in range(I):
        for j in range(J):
            if used(i, j):
                num.give(i * J + j)
                rho = radius(i)
                th = math.pi * j / (J - 1)
                coords.append((rho * math.sin(th), rho * math.cos(th)))
    nsp = max(1, nt // 10)                   # springs from the inner arc inwards
    spring_first = num.count + 1
    for k in range(nsp):
        th = math.pi * (2 * (k * (nt // nsp) + 1)) / (J - 1)
        for rho in (r0 * 0.95, r0 * 0.9):
            coords.append((rho * math.sin(th), rho * math.cos(th)))
    n = lambda i, j: num.number[i * J + j]
    total_nodes = len(coords)

    header(out, 2)
    out.write(f"NUMBER NODES {total_nodes};\n")
    out.write("".join(f"NODE {k + 1} {x:.6f} {y:.6f};\n" for k, (x, y) in enumerate(coords)))
    elements = []
    for a in range(nr):
        for b in range(nt):
            i, j = 2 * a, 2 * b
            # counter-clockwise in (x, y) = (r sin t, r cos t): angle grows clockwise,
            # so go radius first then back along the angle.
            c0, c1, c2, c3 = n(i, j + 2), n(i + 2, j + 2), n(i + 2, j), n(i, j)
            m01, m12, m23, m30 = n(i + 1, j + 2), n(i + 2, j + 1), n(i + 1, j), n(i, j + 1)
            if a < ns:
                elements.append((1, (c0, c1, c2, c3, m01, m12, m23, m30)))
            else:
                d = n(i + 1, j + 1)
                elements.append((2, (c0, c1, c2, m01, m12, d)))
                elements.append((2, (c0, c2, c3, d, m23, m30)))
    first_spring = len(elements) + 1
    for k in range(nsp):
        j = 2 * (k * (nt // nsp) + 1)
        base = spring_first + 2 * k
        elements.append((1, (n(0, j), base + 1, base)))
    out.write(f"NUMBER ELEMENTS {len(elements)};\n")
    out.write("".join(f"ELEMENT {k + 1} {m} {' '.join(map(str, ns_))};\n"
                      for k, (m, ns_) in enumerate(elements)))
    materials(out)
    out.write("CONDITION_DISPLACEMENT Clamped 0.0 0.0 0 Clamped 0.0 0.0 0 None 0.0 0.0 0;\n")
    node_lists(out, [spring_first + 2 * k + 1 for k in range(nsp)])
    out.write("CONDITION_DISPLACEMENT None 0.0 0.0 0 Forced 1.0e-6 0.0 0 None 0.0 0.0 0;\n")
    node_lists(out, [n(2 * ns, j) for j in range(0, J, 2)])
    out.write("POINT_FORCE Forced 100.0 0.0 Forced 50.0 90.0 None 0.0 0.0;\n")
    node_lists(out, [n(0, j) for j in range(1, J, 4)])
    for b in range(nt):
        j = 2 * b
        out.write(f"ELEM_RADIATING {b + 1} {n(I - 1, j)} {n(I - 1, j + 2)} {n(I - 1, j + 1)};\n")
    for b in range(nt):
        j = 2 * b
        # inner arc of the shell, listed against the volume edge's direction
        out.write(f"ELEM_PRESSURE {b + 1} Forced 1000.0 30.0 0 {n(0, j + 2)} {n(0, j)} {n(0, j + 1)};\n")
    for k in range(nsp):
        out.write(f"ELEM_LINE_SPRING {first_spring + k} 1.5e6;\n")
    return len(elements), total_nodes, nsp


def model_3d(target, out):
    # nx * ny * (ns + nf) hexahedra; the structure is the lower ns layers.
    side = max(2, round((target / 2.0) ** (1.0 / 3.0)))
    nx = ny = side
    nz = max(2, round(target / (nx * ny)))
    ns = max(1, nz // 2)
    nf = nz - ns
    I, J, K = 2 * nx + 1, 2 * ny + 1, 2 * nz + 1
    h = 0.01
    num = Numbering(I * J * K)
    coords_out = []
    for k in range(K):
        ko = k & 1
        for j in range(J):
            jo = j & 1
            for i in range(I):
                if (i & 1) + jo + ko <= 1:
                    num.give((k * J + j) * I + i)
                    coords_out.append(f"NODE {num.count} {i * h:.6f} {j * h:.6f} {k * h:.6f};\n")
    nsp = max(1, nx // 4)
    spring_first = num.count + 1
    for s in range(nsp):
        i = 2 * s * (nx // nsp)
        coords_out.append(f"NODE {spring_first + 2 * s} {i * h:.6f} {-0.5 * h:.6f} 0.000000;\n")
        coords_out.append(f"NODE {spring_first + 2 * s + 1} {i * h:.6f} {-h:.6f} 0.000000;\n")
    total_nodes = num.count + 2 * nsp
    number = num.number

    def n(i, j, k):
        return number[(k * J + j) * I + i]

    header(out, 3)
    out.write(f"NUMBER NODES {total_nodes};\n")
    out.writelines(coords_out)
    del coords_out
    volume = nx * ny * nz
    out.write(f"NUMBER ELEMENTS {volume + nsp};\n")
    e = 0
    buf = []
    for c in range(nz):
        m = 1 if c < ns else 2
        for b in range(ny):
            for a in range(nx):
                i, j, k = 2 * a, 2 * b, 2 * c
                p = (n(i, j, k), n(i + 2, j, k), n(i + 2, j + 2, k), n(i, j + 2, k),
                     n(i, j, k + 2), n(i + 2, j, k + 2), n(i + 2, j + 2, k + 2), n(i, j + 2, k + 2),
                     n(i + 1, j, k), n(i + 2, j + 1, k), n(i + 1, j + 2, k), n(i, j + 1, k),
                     n(i, j, k + 1), n(i + 2, j, k + 1), n(i + 2, j + 2, k + 1), n(i, j + 2, k + 1),
                     n(i + 1, j, k + 2), n(i + 2, j + 1, k + 2), n(i + 1, j + 2, k + 2), n(i, j + 1, k + 2))
                e += 1
                buf.append(f"ELEMENT {e} {m} {' '.join(map(str, p))};\n")
        out.writelines(buf)
        buf.clear()
    for s in range(nsp):
        i = 2 * s * (nx // nsp)
        out.write(f"ELEMENT {volume + s + 1} 1 {n(i, 0, 0)} {spring_first + 2 * s + 1} {spring_first + 2 * s};\n")
    materials(out)
    out.write("CONDITION_DISPLACEMENT Clamped 0.0 0.0 0 Clamped 0.0 0.0 0 Clamped 0.0 0.0 0;\n")
    node_lists(out, [spring_first + 2 * s + 1 for s in range(nsp)])
    out.write("CONDITION_DISPLACEMENT None 0.0 0.0 0 None 0.0 0.0 0 Forced 1.0e-6 0.0 0;\n")
    node_lists(out, [n(i, 0, 0) for i in range(1, I, 2)])
    out.write("POINT_FORCE Forced 100.0 0.0 None 0.0 0.0 Forced 50.0 90.0;\n")
    node_lists(out, [n(i, J - 1, 0) for i in range(0, I, 2)])
    kt = K - 1
    r = 0
    for b in range(ny):
        for a in range(nx):
            i, j = 2 * a, 2 * b
            r += 1
            out.write(f"ELEM_RADIATING {r} {n(i, j, kt)} {n(i + 2, j, kt)} {n(i + 2, j + 2, kt)} "
                      f"{n(i, j + 2, kt)} {n(i + 1, j, kt)} {n(i + 2, j + 1, kt)} "
                      f"{n(i + 1, j + 2, kt)} {n(i, j + 1, kt)};\n")
    r = 0
    for b in range(ny):
        for a in range(nx):
            i, j = 2 * a, 2 * b
            r += 1
            # bottom face, starting from another corner than the volume face
            out.write(f"ELEM_PRESSURE {r} Forced 1000.0 30.0 0 {n(i + 2, j, 0)} {n(i + 2, j + 2, 0)} "
                      f"{n(i, j + 2, 0)} {n(i, j, 0)} {n(i + 2, j + 1, 0)} {n(i + 1, j + 2, 0)} "
                      f"{n(i, j + 1, 0)} {n(i + 1, j, 0)};\n")
    for s in range(nsp):
        out.write(f"ELEM_LINE_SPRING {volume + s + 1} 1.5e6;\n")
    return volume + nsp, total_nodes, nsp


def main():
    if len(sys.argv) != 4 or sys.argv[1] not in ("2d", "3d"):
        sys.exit("usage: genmodel.py 2d|3d ELEMENTS OUT.dat")
    target = int(sys.argv[2])
    with open(sys.argv[3], "w", buffering=1 << 20) as out:
        elements, nodes, springs = (model_2d if sys.argv[1] == "2d" else model_3d)(target, out)
    # What a conversion must at least give, for bench/run's plausibility checks.
    with open(sys.argv[3] + ".info", "w") as info:
        info.write(f"elements {elements}\nnodes {nodes}\nsprings {springs}\n")
    print(f"{sys.argv[3]}: {elements} elements ({springs} springs), {nodes} nodes")


if __name__ == "__main__":
    main()
