"""Adversarial data files for prepconv: inputs whose shape, not their size,
once made the converter slow (see bench/adversarial for the API)."""
import math


def _header(out, analysis="STATIC", intervals=""):
    out.append(f"NDIME 2;\nANALYSIS {analysis};\nPRINTING 1;\nPRECISION DOUBLE;\nCLASS PLSTRESS;\n"
               "LOSSES No;\nSTRESS No;\nSCALE 1.0;\n")
    out.append(intervals)


def _fan(out, n, material_lines, after_elements="", faces=""):
    """n six-node triangles around node 1: every element, and every radial
    edge, shares that node."""
    c = 1
    ring = lambda k: 2 + k % n
    mid_c = lambda k: n + 2 + k % n
    mid_ring = lambda k: 2 * n + 2 + k
    out.append(f"NUMBER NODES {3 * n + 1};\nNODE 1 0.0 0.0;\n")
    nodes = []
    for k in range(n):
        t = 2 * math.pi * k / n
        nodes.append(f"NODE {ring(k)} {math.cos(t):.9f} {math.sin(t):.9f};\n")
    for k in range(n):
        t = 2 * math.pi * k / n
        nodes.append(f"NODE {mid_c(k)} {0.5 * math.cos(t):.9f} {0.5 * math.sin(t):.9f};\n")
    for k in range(n):
        t = 2 * math.pi * (k + 0.5) / n
        nodes.append(f"NODE {mid_ring(k)} {math.cos(t):.9f} {math.sin(t):.9f};\n")
    out.append("".join(nodes))
    out.append(f"NUMBER ELEMENTS {n};\n")
    out.append("".join(f"ELEMENT {k + 1} 1 {c} {ring(k)} {ring(k + 1)} {mid_c(k)} {mid_ring(k)} {mid_c(k + 1)};\n"
                       for k in range(n)))
    out.append(after_elements)
    out.append(material_lines)
    out.append(faces(c, ring, mid_c, mid_ring) if callable(faces) else faces)


STEEL = ("MATERIAL 1;\nNAME Steel;\nTYPE ELASTIC;\nYOUNGS_MODULUS 2.1e11;\nPOISSON_RATIO 0.3;\n"
         "DENSITY 7800.0;\n")


def _write(workdir, text):
    (workdir / "job.dat").write_bytes(text.encode() if isinstance(text, str) else text)
    return ["job"]


def _small_model(between_settings=b"", analysis="STATIC", intervals=""):
    out = []
    _header(out, analysis, intervals)
    _fan(out, 4, STEEL)
    text = "".join(out).encode()
    cut = text.index(b"PRINTING")
    return text[:cut] + between_settings + text[cut:]


def line_ends(workdir, n):
    return _write(workdir, _small_model(b"\n" * (64 * n)))


def blanks(workdir, n):
    return _write(workdir, _small_model(b" " * (64 * n)))


def long_word(workdir, n):
    return _write(workdir, _small_model(b"LOSSES N" + b"o" * (64 * n) + b";\n"))


def long_number(workdir, n):
    return _write(workdir, _small_model(b"SCALE 1." + b"0" * (64 * n) + b";\n"))


def _frequencies(workdir, n, kind, low, high, weight="1.1"):
    intervals = (f"INTERVAL 1;\nTYPE {kind};\nMIN_FREQUENCY {low};\nMAX_FREQUENCY {high};\n"
                 f"NUMBER_OF_FREQUENCIES {16 * n};\nWEIGHT {weight};\n")
    return _write(workdir, _small_model(analysis="HARMONIC", intervals=intervals))


def frequencies_ascending(workdir, n):
    return _frequencies(workdir, n, "LINEAR_DISTRIBUTION", "100.0", "90000.0")


def frequencies_min_above_max(workdir, n):
    return _frequencies(workdir, n, "LINEAR_DISTRIBUTION", "90000.0", "100.0")


def logarithmic_min_above_max(workdir, n):
    return _frequencies(workdir, n, "LOGARITHMIC_DISTRIBUTION", "90000.0", "100.0", "1.000001")


def own_local_axes(workdir, n):
    """Every element polarized along its own local axes: one property each."""
    out = []
    _header(out)
    axes = "".join(f"LOCALAXES {k + 1} {k * 1e-4:.6f} 0.0 0.0 0.0 0.0 0.0;\n" for k in range(n))
    polar = "".join(f"ELEM_POLARIZATION {k + 1} {k + 1} Cartesian;\n" for k in range(n))
    _fan(out, n, STEEL, after_elements=axes, faces=polar)
    return _write(workdir, "".join(out))


def own_convection_coefficient(workdir, n):
    """Every convection face with its own coefficient: one property each."""
    out = []
    _header(out)
    def faces(c, ring, mid_c, mid_ring):
        return "".join(f"ELEM_CONVECTION {10.0 + k * 1e-3:.4f} 25.0 {k + 1} {ring(k)} {ring(k + 1)} {mid_ring(k)};\n"
                       for k in range(n))
    _fan(out, n, STEEL, faces=faces)
    return _write(workdir, "".join(out))


def faces_sharing_one_node(workdir, n):
    """Pressure faces on every radial edge of the fan: all share node 1,
    and so do all the elements whose faces are searched for them."""
    out = []
    _header(out)
    def faces(c, ring, mid_c, mid_ring):
        return "".join(f"ELEM_PRESSURE {k + 1} Forced 1000.0 30.0 0 {c} {ring(k)} {mid_c(k)};\n"
                       for k in range(n))
    _fan(out, n, STEEL, faces=faces)
    return _write(workdir, "".join(out))


SHAPES = [
    ("prepconv: a run of line ends", "prepconv", line_ends),
    ("prepconv: a run of blanks", "prepconv", blanks),
    ("prepconv: one long word", "prepconv", long_word),
    ("prepconv: one long number", "prepconv", long_number),
    ("prepconv: many frequencies", "prepconv", frequencies_ascending),
    ("prepconv: linear frequencies, MIN above MAX", "prepconv", frequencies_min_above_max),
    ("prepconv: logarithmic frequencies, MIN above MAX", "prepconv", logarithmic_min_above_max),
    ("prepconv: every element its own local axes", "prepconv", own_local_axes),
    ("prepconv: every convection face its own coefficient", "prepconv", own_convection_coefficient),
    ("prepconv: faces and elements sharing one node", "prepconv", faces_sharing_one_node),
]
