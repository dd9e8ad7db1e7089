#!/usr/bin/env python3
"""Independent review of the expected outputs of the example cases.

    python3 tests/cases/examples/review.py      (from anywhere; prints each check)

It does not run the programs: it reads each case's input files and expected
files and checks them against the file formats by reasoning of its own --
section order, counts of nodes, elements and groups, frequencies, the
radiating radius, excitations, the material file and the lookup table (one
piezoelectric and one elastic material recomputed from their constants), the
boundary-element file, the mesh written back by meshback and the TVR and beam
levels summed from the pattern file.  Run it after regenerating an expected
file; a case README says what it covers.  Standard library only.
"""
import math
import os
import struct
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
failures = 0


def check(ok, what):
    global failures
    print(("ok    " if ok else "FAIL  ") + what)
    if not ok:
        failures += 1


def f32(v):
    return struct.unpack("f", struct.pack("f", v))[0]


def read(path):
    with open(path, "rb") as f:
        return f.read().decode("latin-1")


# ---------------------------------------------------------------- data file

def parse_dat(path):
    """Statements of a data file: (keyword, operands) split on ';'."""
    out = []
    for stmt in read(path).split(";"):
        words = stmt.split()
        if words:
            out.append(words)
    return out


def dat_model(path):
    st = parse_dat(path)
    nodes, elements, materials = {}, [], []
    mat = None
    for w in st:
        if w[0] == "NODE":
            nodes[int(w[1])] = tuple(float(v) for v in w[2:]) + ((0.0,) if len(w) == 4 else ())
        elif w[0] == "ELEMENT":
            elements.append((int(w[2]), [int(v) for v in w[3:]]))
        elif w[0] == "MATERIAL":
            mat = {}
            materials.append(mat)
        elif mat is not None and len(w) == 2 and w[0] not in ("INTERVAL",):
            mat[w[0]] = w[1]
    return st, nodes, elements, materials


# ---------------------------------------------------------------- solver file

ORDER = ["LANGUAGE", "PRINTING", "GENERATE", "PRECISION", "CLASS", "ANALYSIS", "NLOAD", "LCPDDC",
         "QEL", "THERMAL", "HEAT", "IMPEDANCE", "FREQUENCY", "RADIATION", "GEOMETRY",
         "GEOMETRY POLARIZATION", "EXCITATIONS", "LOADS", "LOSSES", "STRESS", "INDUCERS", "PRESSURE",
         "SCALE", "NODES", "ELEMENTS"]


def vor_sections(text):
    """Keywords of the section lines up to ELEMENTS, in file order."""
    found = []
    for line in text.split("\n"):
        if not line or line[0] in " *-0123456789":
            continue
        key = "GEOMETRY POLARIZATION" if line.startswith("GEOMETRY POLARIZATION") else line.split()[0]
        if key == "1":
            continue
        found.append(key)
        if key == "ELEMENTS":
            break
    return found


def vor_blocks(text):
    """(header, [element lines]) of the ELEMENTS section, and the lines after END."""
    body = text.split("\nELEMENTS\n", 1)[1]
    elements, after = body.split("\nEND\n", 1)
    blocks, cur = [], None
    for line in elements.split("\n"):
        if not line:
            continue
        if line.startswith("* main") or line.startswith("* duplicate"):
            continue
        if line.startswith("*"):
            cur[1].append(line)
        elif line.startswith(" "):
            cur[1][-1] += line          # continuation of a long record
        else:
            cur = (line, [])
            blocks.append(cur)
    return blocks, after


def vor_nodes(text):
    body = text.split("\nNODES\n", 1)[1].split("\n\n", 1)[0]
    out = []
    for line in body.split("\n"):
        parts = line.replace("*", " ").split()
        out.append(tuple(float(v) for v in parts[1:]))
        assert int(parts[0]) == len(out)
    return out


def frequencies(text):
    body = text.split("\nFREQUENCY\n", 1)[1]
    vals = []
    for line in body.split("\n"):
        vals += [float(v) for v in line.replace("&", " ").split()]
        if not line.endswith("&"):
            break
    return vals


def linear(a, b, n):
    return [a + i * (b - a) / (n - 1) for i in range(n)]


# ---------------------------------------------------------------- mater.std

def mater_records(path):
    data = read(path)
    check(len(data) % 84 == 0, "%s: whole 84-character records, no line ends" % path.split(os.sep)[-4])
    recs = [data[i:i + 84] for i in range(0, len(data), 84)]
    check(recs[0] == "  8001/01/02%4d" % len(recs) + " " * 68, "%s: mater.std header counts %d records" % (path.split(os.sep)[-4], len(recs)))
    blocks = {}
    for r in recs[1:]:
        blocks.setdefault(r[:8].strip(), []).append(r)
    return recs, blocks


def values(rec):
    return [float(rec[12 + 12 * i:24 + 12 * i]) for i in range(6)]


def fmt_std(v):
    s = "% 10.5E" % v
    if len(s) == 13 and s[10] == "0":
        s = s[:10] + s[11:]
    return s


# ---------------------------------------------------------------- matrices

def inverse(m):
    n = len(m)
    a = [row[:] + [1.0 if i == j else 0.0 for j in range(n)] for i, row in enumerate(m)]
    for c in range(n):
        p = max(range(c, n), key=lambda r: abs(a[r][c]))
        a[c], a[p] = a[p], a[c]
        piv = a[c][c]
        a[c] = [v / piv for v in a[c]]
        for r in range(n):
            if r != c:
                f = a[r][c]
                a[r] = [x - f * y for x, y in zip(a[r], a[c])]
    return [row[n:] for row in a]


def mul(a, b):
    return [[sum(a[i][k] * b[k][j] for k in range(len(b))) for j in range(len(b[0]))] for i in range(len(a))]


def transpose(a):
    return [list(r) for r in zip(*a)]


EPS0 = 8.854194128289e-12


def pzt_6mm(mat):
    g = lambda k: float(mat.get(k, "0"))
    s = [[0.0] * 6 for _ in range(6)]
    s11, s12, s13, s33, s44 = g("S11E"), g("S12E"), g("S13E"), g("S33E"), g("S44E")
    s[0][0] = s[1][1] = s11
    s[0][1] = s[1][0] = s12
    s[0][2] = s[2][0] = s[1][2] = s[2][1] = s13
    s[2][2] = s33
    s[3][3] = s[4][4] = s44
    s[5][5] = 2 * (s11 - s12)
    d = [[0.0] * 6 for _ in range(3)]
    d[0][4] = d[1][3] = g("D15")
    d[2][0] = d[2][1] = g("D31")
    d[2][2] = g("D33")
    et = [[g("E11T/E0") * EPS0, 0, 0], [0, g("E11T/E0") * EPS0, 0], [0, 0, g("E33T/E0") * EPS0]]
    k = mul(mul(d, inverse(s)), transpose(d))
    es = [[et[i][j] - k[i][j] for j in range(3)] for i in range(3)]
    tm, tp, td = g("DELTA_M"), g("DELTA_P"), g("DELTA_D")
    esp = [[-td * et[i][j] - (tm - 2 * tp) * k[i][j] for j in range(3)] for i in range(3)]
    return s, d, es, esp, (tm, tp, td)


def review_piezo(case, name, mat, blocks, lookup, voran):
    s, d, es, esp, (tm, tp, td) = pzt_6mm(mat)
    recs = blocks[voran]
    lossy = any((tm, tp, td))
    check(len(recs) == (25 if lossy else 13), "%s: %s has %d records" % (case, name, len(recs)))
    check(all(int(r[8:12]) == len(recs) for r in recs), "%s: %s records carry their count" % (case, name))
    r1 = values(recs[0])
    check(abs(r1[2] - float(mat["DENSITY"])) < 1e-9, "%s: %s density in record 1" % (case, name))
    for i in range(6):
        check(recs[1 + i][12:] == "".join(fmt_std(v) for v in s[i]), "%s: %s compliance row %d" % (case, name, i + 1))
    for i in range(3):
        check(recs[7 + i][12:] == "".join(fmt_std(v) for v in d[i]), "%s: %s d row %d" % (case, name, i + 1))
    for i in range(3):
        got = values(recs[10 + i])[:3]
        check(all(abs(g - e) <= 1e-5 * abs(es[i][i]) for g, e in zip(got, es[i])),
              "%s: %s clamped permittivity row %d = eps_T - d s^-1 d^T (%.5e)" % (case, name, i + 1, es[i][i]))
    if lossy:
        for i in range(6):
            check(recs[13 + i][12:] == "".join(fmt_std(-v * tm) for v in s[i]),
                  "%s: %s compliance loss row %d = -s tan_m" % (case, name, i + 1))
        for i in range(3):
            check(recs[19 + i][12:] == "".join(fmt_std(-v * tp) for v in d[i]),
                  "%s: %s d loss row %d = -d tan_p" % (case, name, i + 1))
        for i in range(3):
            got = values(recs[22 + i])[:3]
            check(all(abs(g - e) <= 1e-5 * abs(esp[i][i]) + 1e-30 for g, e in zip(got, esp[i])),
                  "%s: %s permittivity loss row %d (%.5e)" % (case, name, i + 1, esp[i][i]))
    for label, v in (("E11S", es[0][0]), ("E33S", es[2][2]), ("s22E", s[1][1]), ("d24", d[1][3])):
        line = " %-29s= %15.6E (%s)\n" % (label, f32(v), "F/m" if label[0] == "E" else "m^2/N")
        check(line in lookup, "%s: lookup table shows %s = %.6E" % (case, name + " " + label, f32(v)))


def review_elastic(case, name, mat, blocks, lookup, voran):
    e, nu, rho = float(mat["YOUNGS_MODULUS"]), float(mat["POISSON_RATIO"]), float(mat["DENSITY"])
    edp = float(mat.get("E_DP", "0"))
    recs = blocks[voran]
    check(len(recs) == 2 and recs[0][12:] == "".join(fmt_std(v) for v in (e, nu, rho, 0, 0, edp)),
          "%s: %s record 1 is E, nu, rho, 0, nu'', E''" % (case, name))
    expect = [
        " Young's Modulus            E = %15.6E (N/m^2)         - E > 0\n" % e,
        " Poisson ratio             nu = %15.6E                 - -1 < nu < 1/2\n" % nu,
        " Density                  rho = %15.6E (kg/m^3)\n" % rho,
        " Bulk Modulus               K = %15.6E (N/m^2)         - K > 0\n" % f32(e / 3 / (1 - 2 * nu)),
        " Shear Modulus              G = %15.6E (N/m^2)         - G > 0\n" % f32(0.5 * e / (nu + 1)),
        " 1st Lam\xe9 constant         mu = %15.6E (N/m^2)         - mu = G\n" % f32(0.5 * e / (nu + 1)),
        " 2nd Lam\xe9 constant     lambda = %15.6E (N/m^2)\n" % f32(nu * e / (nu + 1) / (1 - 2 * nu)),
        " Quality factor             Q = %15.6E m/s\n" % f32(e / edp),
        " Longitudinal velocity     cL = %15.6E m/s             - wavelength < 1/5 specimen lateral direction\n"
        % f32(math.sqrt(e / (rho * (1 + nu)))),
        " Shear velocity            cS = %15.6E m/s\n" % f32(math.sqrt(0.5 * e / (nu + 1) / rho)),
        " Loss Modulus              E\" = %15.6E (N/m^2)         - E\" > 0\n" % f32(edp),
    ]
    block = "GiD Name   = %s\nVORAN Name = %s\n\n" % (name, voran) + "".join(expect) + "\n"
    check(block in lookup, "%s: lookup block of %s recomputed (K, G, lambda, Q, cL, cS)" % (case, name))


# ---------------------------------------------------------------- prepconv cases

def gid_mesh(text):
    headers = [l for l in text.split("\n") if l.startswith("MESH ")]
    coords = text.split("Coordinates\n", 1)[1].split("end coordinates", 1)[0].strip().split("\n")
    elements = [l for l in text.split("\n") if l.startswith(" ") and len(l.split()) > 4 and "." not in l]
    return headers, coords, elements


def common(case, job, dat_path, exp):
    st, nodes, elements, materials = dat_model(dat_path)
    vor = read(os.path.join(exp, "project.vor"))
    secs = vor_sections(vor)
    idx = [ORDER.index(s) for s in secs]
    check(idx == sorted(idx), "%s: sections in the solver file's order: %s" % (case, " ".join(secs)))
    check(vor.endswith("     0      0      0\n") or "ANALYSIS STATIC" in vor, "%s: ends with the 0 0 0 line" % case)
    return st, nodes, elements, materials, vor


def group_counts(blocks):
    return [(h, len(l)) for h, l in blocks]


def review_tonpilz():
    case = "tonpilz"
    d = os.path.join(HERE, "tonpilz", "convert")
    exp = os.path.join(d, "expected")
    st, nodes, elements, materials, vor = common(case, "tonpilz", os.path.join(d, "tonpilz.dat"), exp)
    fl = frequencies(vor)
    check(fl == linear(10000.0, 40000.0, 31), "tonpilz: 31 frequencies 10 to 40 kHz in 1 kHz steps")
    check("RADIATION DIPOLAR\nGEOMETRY\n 1\n 0.075000\n\n" in vor, "tonpilz: radiating radius 0.075 (SCALE 1) is geometry 1")
    # Interface nodes: nodes used by both water (material 4) and a solid.
    water = {n for m, ns in elements if m == 4 for n in ns}
    solid = {n for m, ns in elements if m != 4 for n in ns}
    shared = water & solid
    check(len(shared) == 21, "tonpilz: 21 nodes on the head's wet face (10 quadratic edges)")
    vnodes = vor_nodes(vor)
    check(len(vnodes) == len(nodes) + len(shared), "tonpilz: NODES has %d + %d copies = %d"
          % (len(nodes), len(shared), len(vnodes)))
    blocks, after = vor_blocks(vor)
    counts = group_counts(blocks)
    by_mat = {m: sum(1 for mm, _ in elements if mm == m) for m in (1, 2, 3, 4)}
    expect = [("QUAD08P M0001 2", 12), ("QUAD08P M0001 3", 12), ("QUAD08E M0002", by_mat[2]),
              ("QUAD08E M0003", by_mat[3]), ("QUAD08F M0004", by_mat[4]), ("LINE06I", 10),
              ("LINE03R M0004 1", 20)]
    check(counts == expect, "tonpilz: element blocks %s" % counts)
    numbers = [int(l.split()[1]) for _, ls in blocks for l in ls]
    check(numbers == list(range(1, len(numbers) + 1)), "tonpilz: elements numbered 1..%d through all blocks" % len(numbers))
    # Rings alternate: geometry 2 is the first polarization property (local
    # axes 2, pointing down), used by rings 1 and 3.
    check("GEOMETRY POLARIZATION CARTESIAN\n 2\n 90.000000 0.000000 180.000000\n 3\n 90.000000 0.000000 0.000000\n\n" in vor,
          "tonpilz: local axes 2 (t1 0, t2 pi/2) -> 90 0 180, axes 1 (t1 pi) -> 90 0 0")
    # Radiating nodes are the last 41 nodes, sorted by x, all at distance 0.075.
    rad = vnodes[-41:]
    check(all(abs(math.hypot(x, y - 0.057) - 0.075) < 1e-6 for x, y, _ in rad), "tonpilz: last 41 nodes on the radiating arc")
    check([x for x, _, _ in rad] == sorted(x for x, _, _ in rad), "tonpilz: radiating nodes in ascending x")
    # Excitation: the first 1 V node; the other 1 V nodes refer to it after END.
    exc = vor.split("EXCITATIONS\n", 1)[1].split("\n\n", 1)[0].split("\n")
    check(len(exc) == 1 and exc[0].split()[1:] == ["ELECPOT", "1.000000e+00", "0.000000e+00"], "tonpilz: one ELECPOT 1 V line")
    ref = int(exc[0].split()[0])
    hot = [i + 1 for i, (x, y, _) in enumerate(vnodes)
           if (abs(y - 0.030) < 1e-9 or abs(y - 0.040) < 1e-9) and 0.004 - 1e-9 < x < 0.010 + 1e-9]
    check(ref == min(hot), "tonpilz: excitation on node %d, the lowest 1 V node" % ref)
    lines = [l.split() for l in after.split("\n") if l.strip()]
    tied = [int(l[0]) for l in lines if l[1] == "4" and l[2] == str(ref)]
    check(sorted(tied + [ref]) == hot, "tonpilz: the other %d 1 V nodes refer to node %d" % (len(tied), ref))
    ground = [l for l in lines if l[1] == "4" and l[2] == "0"]
    n_ground = sum(1 for w in st if w[0] == "CONDITION_POTENTIAL" and w[2] == "Ground")
    check(len(ground) == n_ground, "tonpilz: %d grounded electrode nodes fixed to 0" % n_ground)
    axis = [l for l in lines if l[1] == "1"]
    n_axis = sum(1 for n, c in nodes.items() if c[0] == 0.0 and c[1] <= 0.057 and n in solid)
    check(len(axis) == n_axis, "tonpilz: %d axis nodes with the radial displacement fixed" % n_axis)
    # mater.std and lookup table.
    recs, blocks_std = mater_records(os.path.join(exp, "mater.std"))
    check(len(recs) == 1 + 25 + 2 + 2 + 1, "tonpilz: mater.std = header + PZT-4 25 + steel 2 + aluminium 2 + water 1")
    lookup = read(os.path.join(exp, "material_lookup_table.txt"))
    review_piezo(case, "PZT-4", materials[0], blocks_std, lookup, "M0001")
    review_elastic(case, "STEEL", materials[1], blocks_std, lookup, "M0002")
    check(blocks_std["M0004"][0][12:] == "".join(fmt_std(v) for v in (2.25e9, 0, 1000.0, 0, 0, 0)), "tonpilz: water record K, 0, rho")
    msh = read(os.path.join(exp, "tonpilz.flavia.msh"))
    headers, coords, _ = gid_mesh(msh)
    check(len(headers) == 5 and len(coords) == len(vnodes), "tonpilz: GiD mesh has 5 groups and %d nodes" % len(vnodes))


def review_disc3d():
    case = "disc3d"
    d = os.path.join(HERE, "disc3d", "convert")
    exp = os.path.join(d, "expected")
    st, nodes, elements, materials, vor = common(case, "disc3d", os.path.join(d, "disc3d.dat"), exp)
    check(vor.startswith("LANGUAGE ENGLISH\nPRINTING = 0\nGENERATE PST\nPRECISION DOUBLE\nANALYSIS MODAL\nNLOAD\n16\n"),
          "disc3d: 3D (no CLASS), MODAL with NLOAD 16")
    check("EXCITATIONS" not in vor and "LOSSES" not in vor, "disc3d: no EXCITATIONS in a modal analysis, no LOSSES")
    check(len(vor_nodes(vor)) == len(nodes) == 773, "disc3d: 773 nodes, no new ones")
    blocks, after = vor_blocks(vor)
    check(group_counts(blocks) == [("HEXA20P M0001 1", 128)], "disc3d: one HEXA20P block of 128 elements")
    lines = [l.split() for l in after.split("\n") if l.strip()]
    faces = sum(1 for c in nodes.values() if c[2] in (0.0, 0.002))
    check(len(lines) == faces + 1 and all(l[1:] == ["4", "0"] for l in lines[:-1]),
          "disc3d: %d electrode nodes grounded after END" % faces)
    check("GEOMETRY POLARIZATION CARTESIAN\n 1\n 90.000000 -90.000000 180.000000\n\n" in vor,
          "disc3d: local axes t = 0 -> 90 -90 180")
    recs, blocks_std = mater_records(os.path.join(exp, "mater.std"))
    lookup = read(os.path.join(exp, "material_lookup_table.txt"))
    review_piezo(case, "PZT-8", materials[0], blocks_std, lookup, "M0001")
    rec = [int(v) for v in blocks[0][1][0].replace("&", " ").replace("*", " ").split()[1:]]
    check(len(rec) == 20, "disc3d: HEXA20 record of 20 nodes over two lines")


def review_bem():
    case = "bem"
    d = os.path.join(HERE, "bem", "convert")
    exp = os.path.join(d, "expected")
    st, nodes, elements, materials, vor = common(case, "bem", os.path.join(d, "bem.dat"), exp)
    check("PRECISION SINGLE\nCLASS AXISYMMETRIC\nANALYSIS HARMONIC\nQEL\nFREQUENCY\n" in vor,
          "bem: single precision with boundary elements, QEL after the analysis")
    check(frequencies(vor) == linear(20000.0, 100000.0, 17), "bem: 17 frequencies 20 to 100 kHz")
    blocks, after = vor_blocks(vor)
    check(group_counts(blocks) == [("QUAD08P M0001 1", 120), ("QUAD08E M0002", 80), ("LINE03Z", 50)],
          "bem: blocks PZT 120, aluminium 80, 50 boundary elements")
    qel = read(os.path.join(exp, "project.qel"))
    template = read(os.path.join(d, "default.qel"))
    check(qel.endswith("\n\n" + template), "bem: project.qel ends with default.qel verbatim")
    bem_nodes = []
    for w in st:
        if w[0] == "ELEM_BEM":
            for n in w[2:]:
                if int(n) not in bem_nodes:
                    bem_nodes.append(int(n))
    qnodes = qel.split("NODES\n", 1)[1].split("\n\nELEMENTS\n", 1)[0].split("\n")
    check(len(qnodes) == len(bem_nodes) == 101, "bem: project.qel has the 101 boundary nodes")
    ok = True
    vn = vor_nodes(vor)
    for line in qnodes:
        parts = line.replace("*", " ").split()
        y, x = float(parts[1]), float(parts[2])
        ok &= any(abs(a - x) < 1e-9 and abs(b - y) < 1e-9 for a, b, _ in vn)
    check(ok, "bem: QEL node lines give y before x of existing nodes")
    elems = qel.split("\nELEMENTS\n", 1)[1].split("\n\n", 1)[0].split("\n")
    check(elems[0] == "INTEG3" and len(elems) == 51, "bem: INTEG3 block of 50 elements")
    recs, blocks_std = mater_records(os.path.join(exp, "mater.std"))
    lookup = read(os.path.join(exp, "material_lookup_table.txt"))
    review_piezo(case, "PZT-4", materials[0], blocks_std, lookup, "M0001")
    review_elastic(case, "ALUMINIU", materials[1], blocks_std, lookup, "M0002")


def review_magnetostrictive():
    case = "magnetostrictive"
    d = os.path.join(HERE, "magnetostrictive", "convert")
    exp = os.path.join(d, "expected")
    st, nodes, elements, materials, vor = common(case, "magnetostrictive", os.path.join(d, "magnetostrictive.dat"), exp)
    check(frequencies(vor) == linear(2000.0, 12000.0, 21), "magnetostrictive: 21 frequencies 2 to 12 kHz")
    check("EXCITATIONS\n1 CURRENT1 1.000000e+00 0.000000e+00\n\n" in vor, "magnetostrictive: CURRENT1 1 A")
    check("INDUCERS\n 1\n CYLINDER    200   0.000000   0.035000   0.000000 &\n"
          "   0.000000   1.000000   0.000000   0.012000   0.007000   0.048000\n\n" in vor,
          "magnetostrictive: CYLINDER k, a1 a2 a3, d, b2 b1 b3")
    check("LCPDDC" not in vor, "magnetostrictive: no LCPDDC without a piezoelectric material")
    blocks, after = vor_blocks(vor)
    n = {m: sum(1 for mm, _ in elements if mm == m) for m in (1, 2, 3)}
    check(group_counts(blocks) == [("QUAD08M M0001 1", n[1]), ("QUAD08E M0002", n[2]),
                                   ("QUAD08G M0004", n[2]), ("QUAD08G M0003", n[3])],
          "magnetostrictive: rod %d, steel %d then its magnetic copy, air %d" % (n[1], n[2], n[3]))
    steel, copy = blocks[1][1], blocks[2][1]
    check([l.split("*")[2] for l in steel] == [l.split("*")[2] for l in copy], "magnetostrictive: copy repeats the steel's elements")
    check("* main material is: 1 MAGSTEEL (M0002)\n* duplicate material is: 3 MAGSTEEL copy (M0004)\n" in vor,
          "magnetostrictive: main and duplicate material comments")
    lines = [l.split() for l in after.split("\n") if l.strip()]
    outer = sum(1 for c in nodes.values() if c[0] == 0.030 or c[1] in (-0.010, 0.080))
    check(sum(1 for l in lines if l[1:] == ["4", "0"]) == outer, "magnetostrictive: %d outer air nodes at zero magnetic potential" % outer)
    recs, blocks_std = mater_records(os.path.join(exp, "mater.std"))
    check(len(recs) == 1 + 25 + 2 + 1 + 1, "magnetostrictive: header + Terfenol 25 + steel 2 + air 1 + copy 1")
    t = blocks_std["M0001"]
    s11, s12, s13, s33, s44 = 16.7e-12, -5.0e-12, -8.0e-12, 40.0e-12, 43.0e-12
    check(t[6][12:] == "".join(fmt_std(v) for v in (0, 0, 0, 0, 0, 2 * (s11 - s12))), "magnetostrictive: R7 holds 2 (s11H - s12H)")
    check(t[9][12:] == "".join(fmt_std(v) for v in (-5e-9, -5e-9, 10e-9, 0, 0, 0)), "magnetostrictive: R10 d31 d31 d33")
    mu0 = 1.25663706144e-6
    check(abs(values(t[10])[0] - 3 * mu0) < 1e-11, "magnetostrictive: R11 mu11S = 3 mu0")
    # mu_s'' diagonal 3: -td (muS + K'33) - (tm - 2 tp) K'33, K' = D' S^-1 D'^T.
    S = [[s11, s12, s13, 0, 0, 0], [s12, s11, s13, 0, 0, 0], [s13, s13, s33, 0, 0, 0],
         [0, 0, 0, s44, 0, 0], [0, 0, 0, 0, s44, 0], [0, 0, 0, 0, 0, 2 * (s11 - s12)]]
    D = [[0, 0, 0, 0, 10e-9, 0], [0, 0, 0, 10e-9, 0, 0], [-5e-9, -5e-9, 10e-9, 0, 0, 0]]
    K = mul(mul(D, inverse(S)), transpose(D))
    mu33 = -0.05 * (3 * mu0 + K[2][2]) - (0.05 - 0.04) * K[2][2]
    check(abs(values(t[24])[2] - mu33) < 1e-5 * abs(mu33), "magnetostrictive: R25 mu33S'' = %.5e" % mu33)
    check(blocks_std["M0004"][0][12:] == "".join(fmt_std(v) for v in (1000 * mu0, 0, 0, 0, 0, 0)), "magnetostrictive: copy's permeability 1000 mu0")
    check(blocks_std["M0003"][0][12:] == "".join(fmt_std(v) for v in (mu0, 0, 0, 0, 0, 0)), "magnetostrictive: air's permeability mu0")


# ---------------------------------------------------------------- meshback, tvrgraph

def review_meshback():
    d = os.path.join(HERE, "tonpilz_meshback", "project_vor")
    vor = read(os.path.join(d, "project.vor"))
    check(vor == read(os.path.join(HERE, "tonpilz", "convert", "expected", "project.vor")),
          "meshback: input is the Tonpilz's expected project.vor")
    msh = read(os.path.join(d, "expected", "project.flavia.msh"))
    vn = vor_nodes(vor)
    blocks, _ = vor_blocks(vor)
    exported = [(h, ls) for h, ls in blocks if h.startswith("QUAD08") and h[6] in "CEFGMP"]
    headers = [l for l in msh.split("\n") if l.startswith("MESH")]
    check(len(headers) == len(exported), "meshback: one mesh per exported group (%d; interfaces and radiating not by default)" % len(exported))
    coords = msh.split("coordinates\n", 1)[1].split("end coordinates", 1)[0].strip().split("\n")
    check(len(coords) == len(vn) and all(abs(float(c.split()[1]) - x) < 1e-9 and abs(float(c.split()[2]) - y) < 1e-9
                                         for c, (x, y, _) in zip(coords, vn)),
          "meshback: all %d nodes with the solver file's coordinates" % len(vn))
    check(msh.count("\nMESH ") == len(exported) and msh.count("coordinates\nend coordinates") == len(exported) - 1,
          "meshback: later meshes have empty coordinate blocks")
    first = [int(v) for v in exported[0][1][0].replace("*", " ").split()]
    order = [1, 2, 4, 3, 5, 7, 8, 6]
    body = msh.split("elements\n", 1)[1].split("\n")[0].split()
    check([int(v) for v in body[1:9]] == [first[o] for o in order],
          "meshback: QUAD08 nodes taken in the order 1 2 4 3 5 7 8 6 of the solver record")


def level(pairs, x):
    p1 = sum(a * (math.cos(k * x) if k % 2 == 0 else math.sin(k * x)) for k, (a, b) in enumerate(pairs))
    p2 = sum(b * (math.cos(k * x) if k % 2 == 0 else math.sin(k * x)) for k, (a, b) in enumerate(pairs))
    return 20 * (math.log10(math.sqrt(p1 * p1 + p2 * p2)) + 6)


def review_tvrgraph():
    d = os.path.join(HERE, "tonpilz_tvrgraph", "tvr_and_beam")
    pat = read(os.path.join(d, "project", "project.pat"))
    check(pat == read(os.path.join(HERE, "..", "..", "..", "examples", "tonpilz", "project", "project.pat")),
          "tvrgraph: input is the example's pattern file")
    items = pat.split()
    count, pos, groups = int(items[0]), 4, []
    for _ in range(count):
        f, n = float(items[pos + 1]), int(items[pos + 2])
        vals = [float(v) for v in items[pos + 4:pos + 4 + 2 * n]]
        groups.append((f, list(zip(vals[0::2], vals[1::2]))))
        pos += 4 + 2 * n
    tvr = [(f, level(p, 0.0)) for f, p in groups]
    csv = "Title, TVR\nTheta (degrees), 0\nFrequency (Hz), Pressure (dB)\n" + "".join("%g, %g\n" % t for t in tvr)
    grf = '#\n# Graf: "TVR"\n#\n# X: "Frequency"\n# Y: "dB"\n#\n' + "".join("%g %g\n" % t for t in tvr)
    exp = os.path.join(d, "expected")
    check(read(os.path.join(exp, "project.tvr.csv")) == csv, "tvrgraph: TVR table summed from the series at 0 degrees")
    check(read(os.path.join(exp, "project.tvr.grf")) == grf, "tvrgraph: TVR graph")
    peak = max(tvr, key=lambda t: t[1])
    check(peak[0] == 23000.0 and 146 < peak[1] < 148, "tvrgraph: resonance %g dB at %g Hz" % (peak[1], peak[0]))
    f, p = [g for g in groups if abs(g[0] - 23000) < 1e-6][0]
    lv = [level(p, t * 3.141592653589793 / 180) for t in range(91)]
    m = max(lv)
    csv = "Title, Beam Pattern\nFrequency, 23000\nTheta (degrees), Pressure (dB), Pressure (normalized)\n" + \
        "".join("%g, %g, %g\n" % (t, lv[t], lv[t] - m) for t in range(91))
    check(read(os.path.join(exp, "project.beam.csv")) == csv, "tvrgraph: beam table at 23 kHz, 91 angles")
    # The piston's pattern: level drop at 90 degrees = 20 log10 |2 J1(ka)/ka|.
    ka = 2 * math.pi * 23000 / 1500 * 0.020
    j1 = sum((-1) ** k * (ka / 2) ** (2 * k + 1) / (math.factorial(k) * math.factorial(k + 1)) for k in range(30))
    check(abs((lv[90] - lv[0]) - 20 * math.log10(abs(2 * j1 / ka))) < 1e-3,
          "tvrgraph: beam at 90 degrees is %.3f dB below the axis, as 2 J1(ka)/ka" % (lv[90] - lv[0]))
    grf = read(os.path.join(exp, "project.beam.grf")).split("\n")
    check(grf[:6] == ['#', '# Graf: "Beam Pattern"', '#', '# X: "Pressure (dB)"', '# Y: "Pressure (dB)"', '#']
          and len(grf) == 6 + 91 + 1, "tvrgraph: beam graph header and 91 points")


if __name__ == "__main__":
    review_tonpilz()
    review_disc3d()
    review_bem()
    review_magnetostrictive()
    review_meshback()
    review_tvrgraph()
    print("%d failed" % failures)
    sys.exit(1 if failures else 0)
