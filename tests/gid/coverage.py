#!/usr/bin/env python3
"""Coverage of the problem type: models that together use every condition,
material kind, element type and setting of voran.gid (checked against its
.cnd and .mat), run through the template (bas.py) and converted by
prepconv, which must end with status 0.  every_condition_3d holds most of
them; the 2D models add the line forms of the face conditions, the 2D
classes and the analyses.  The table STATEMENTS names every statement form
of the data-file grammar; each must be written by the template for at least
one model, and the template must write no statement outside the table.

    coverage.py PREPCONV PROBLEMTYPE_DIR WORK_DIR

VORAN_CASE_LAUNCHER, when set, is put in front of prepconv.
"""

import json
import os
import re
import shutil
import subprocess
import sys

sys.dont_write_bytecode = True   # nothing written into the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import bas  # noqa: E402

CLASSES = ["CLASS_1", "CLASS_2", "CLASS_M", "CLASS_222", "CLASS_MM2", "CLASS_4", "CLASS_4O", "CLASS_422",
           "CLASS_4MM", "CLASS_4O2M", "CLASS_3", "CLASS_32", "CLASS_3M", "CLASS_6", "CLASS_6O", "CLLASS_622",
           "CLASS_6MM", "CLASS_6OM2", "CLASSES_23_AND_4O3M"]
PROPERTIES = (["YOUNGS_MODULUS", "POISSON_RATIO", "DENSITY", "E_DP", "NU_DP"]
              + ["S%d%dE" % (i, j) for i in range(1, 7) for j in range(1, 7)]
              + ["D%d%d" % (i, j) for i in range(1, 4) for j in range(1, 7)]
              + ["E%d%dT/E0" % (i, j) for i in range(1, 4) for j in range(1, 4)]
              + ["E11S/E0", "E33S/E0", "DELTA_M", "DELTA_P", "DELTA_D", "S11H", "S12H", "S13H", "S33H", "S44H",
                 "MU11S/MU0", "MU33S/MU0", "BULK_MODULUS", "COMP_DP", "PERMEABILITY", "SPECIFIC_HEAT",
                 "THERMAL_CONDUCTIVITY"])

# Every statement form of the grammar: the keyword, with the value keyword
# where the statement takes one, the operand count where forms differ.
STATEMENTS = (
    ["NDIME", "PRINTING", "STATIC n", "MODAL n", "MODAL_RESANTIRES n", "HARMONIC", "NUMBER_OF_TIME_STEPS",
     "LOSSES", "STRESS", "INCIDENT_PRESSURE", "SCALE"]
    + ["ANALYSIS " + a for a in ("STATIC", "MODAL", "MODAL_RESANTIRES", "HARMONIC", "TRANSIENT")]
    + ["PRECISION SINGLE", "PRECISION DOUBLE"]
    + ["CLASS " + c for c in ("AXISYMMETRIC", "PLSTRESS", "PLSTRAIN", "PROPAGATION", "FOURIER")]
    + ["TRANSIENT " + m for m in ("CENTRAL", "NEWMARK", "WILSON")]
    + ["INTERVAL", "FREQUENCY", "MIN_FREQUENCY", "MAX_FREQUENCY", "NUMBER_OF_FREQUENCIES", "WEIGHT"]
    + ["TYPE " + t for t in ("SINGLE_FREQUENCY", "LINEAR_DISTRIBUTION", "LOGARITHMIC_DISTRIBUTION")]
    + ["NUMBER NODES", "NODE x y", "NODE x y z", "NUMBER ELEMENTS"]
    + ["ELEMENT %d nodes" % n for n in (3, 6, 8, 10, 15, 20)]
    + ["LOCALAXES", "MATERIAL", "NAME"]
    + ["TYPE " + t for t in ("ELASTIC", "ELASTIC_LOSSES", "ELASTIC_THERMAL", "FLUID", "MAGNETIC", "PIEZOELECTRIC",
                             "PIEZOELECTRIC_LOSSES", "MAGNETOSTRICTIVE", "THERMAL")]
    + PROPERTIES + ["SYMMETRY_CLASS " + c for c in CLASSES]
    + ["CONDITION_DISPLACEMENT", "CONDITION_ROTATION", "POINT_FORCE", "node list", "CONDITION_POTENTIAL",
       "ELEM_RADIATING", "ELEM_POLARIZATION", "ELEM_PRESSURE", "CONDITION_MAGNETIC_POTENTIAL", "INDUCTOR",
       "ELEM_LINE_SPRING", "ELEM_BEM", "ELEM_ELASTIC_SHELL", "ELEM_IMPEDANCE", "ELEM_CONVECTION",
       "CONDITION_TEMPERATURE", "CONDITION_SYMMETRY", "ELEM_PROPERTIES"])

VALUE_KEYWORDS = {"ANALYSIS", "PRECISION", "CLASS", "TRANSIENT", "TYPE", "SYMMETRY_CLASS"}


def forms(dat):
    """The statement forms of a data file."""
    out = set()
    for st in dat.split(";"):
        w = st.split()
        if not w:
            continue
        k = w[0]
        if re.fullmatch(r"-?\d+", k):
            out.add("node list")
        elif k in ("STATIC", "MODAL", "MODAL_RESANTIRES") and len(w) == 2:
            out.add(k + " n")
        elif k == "NUMBER":
            out.add("NUMBER " + w[1])
        elif k == "NODE":
            out.add("NODE x y" if len(w) == 4 else "NODE x y z")
        elif k == "ELEMENT":
            out.add("ELEMENT %d nodes" % (len(w) - 3))
        elif k in VALUE_KEYWORDS:
            out.add(k + " " + w[1])
        else:
            out.add(k)
    return out


# ----------------------------------------------------------------------------
# Models
# ----------------------------------------------------------------------------

REFERENCE = {
    "linear": [(0, 0, 0), (1, 0, 0)],
    "triangle": [(0, 0, 0), (1, 0, 0), (0, 1, 0)],
    "quadrilateral": [(0, 0, 0), (1, 0, 0), (1, 1, 0), (0, 1, 0)],
    "tetrahedra": [(0, 0, 0), (1, 0, 0), (0, 1, 0), (0, 0, 1)],
    "prism": [(0, 0, 0), (1, 0, 0), (0, 1, 0), (0, 0, 1), (1, 0, 1), (0, 1, 1)],
    "hexahedra": [(0, 0, 0), (1, 0, 0), (1, 1, 0), (0, 1, 0), (0, 0, 1), (1, 0, 1), (1, 1, 1), (0, 1, 1)],
}
GID_NAMES = {"linear": "Linear", "triangle": "Triangle", "quadrilateral": "Quadrilateral",
             "tetrahedra": "Tetrahedra", "prism": "Prism", "hexahedra": "Hexahedra"}


class Model:
    """Separate elements, each with nodes of its own, in GiD's node order."""

    def __init__(self):
        self.nodes, self.elements = [], []

    def element(self, etype, material, origin, size=0.01):
        corners = [tuple(origin[i] + size * c[i] for i in range(3)) for c in REFERENCE[etype]]
        pts = list(corners)
        for pos in sorted(bas.MIDS[etype]):
            a, b = bas.MIDS[etype][pos]
            pts.append(tuple((corners[a - 1][i] + corners[b - 1][i]) / 2 for i in range(3)))
        numbers = []
        for p in pts:
            self.nodes.append([len(self.nodes) + 1] + list(p))
            numbers.append(len(self.nodes))
        self.elements.append([len(self.elements) + 1, GID_NAMES[etype], material, numbers])
        return len(self.elements)

    def corner(self, e, k):
        return self.elements[e - 1][3][k - 1]


MATERIALS = [
    {"name": "PZT-4"},                                   # 1 piezoelectric with losses
    {"name": "PZT-8"},                                   # 2 piezoelectric
    {"name": "Steel"},                                   # 3 elastic with losses
    {"name": "Water"},                                   # 4 fluid
    {"name": "Terfenol-D"},                              # 5 magnetostrictive
    {"name": "Air"},                                     # 6 magnetic
    {"name": "MagSteel"},                                # 7 elastic, magnetic copy
    {"name": "Brass", "base": "Elastic", "values": {"YOUNGS_MODULUS": "1.0e11", "POISSON_RATIO": "0.34",
                                                     "DENSITY": "8500.0"}},          # 8
    {"name": "HotSteel", "base": "Elastic_thermal", "values": {
        "YOUNGS_MODULUS": "2.1e11", "POISSON_RATIO": "0.29", "DENSITY": "7850.0", "NU_DP": "0.001",
        "SPECIFIC_HEAT": "460.0", "THERMAL_CONDUCTIVITY_X": "50.0", "THERMAL_CONDUCTIVITY_Y": "50.0",
        "THERMAL_CONDUCTIVITY_Z": "50.0"}},                                          # 9
    {"name": "Insulator", "base": "Thermal", "values": {"DENSITY": "1200.0", "SPECIFIC_HEAT": "1500.0",
                                                         "THERMAL_CONDUCTIVITY_X": "0.2"}},  # 10
    {"name": "Oil", "base": "Fluid", "values": {"BULK_MODULUS": "1.5e9", "DENSITY": "900.0", "COMP_DP": "1.0e6"}},
    # A ceramic given in full: every compliance, constant and permittivity
    # entry (the triclinic class takes them as they are).
    {"name": "Crystal", "base": "Piezoelectric_with_losses", "values": dict(
        [("SYMMETRY_CLASS", "CLASS_1"), ("DENSITY", "7500.0"), ("E11S_E0", "700.0"), ("E33S_E0", "600.0"),
         ("DELTA_M", "0.01"), ("DELTA_P", "0.01"), ("DELTA_D", "0.01")]
        + [("S%d%dE" % (i, j), "%.3e" % ((15.0 if i == j else -1.0 if (i <= 3 and j <= 3) else 0.1) * 1e-12))
           for i in range(1, 7) for j in range(1, 7)]
        + [("D%d%d" % (i, j), "%.3e" % ((100.0 + 10 * i + j) * 1e-12)) for i in range(1, 4) for j in range(1, 7)]
        + [("E%d%dT_E0" % (i, j), "1200.0" if i == j else "1.0") for i in range(1, 4) for j in range(1, 4)])},
]


def cond(name, values=None, nodes=None, elems=None):
    c = {"name": name}
    if values:
        c["values"] = values
    if nodes is not None:
        c["nodes"] = nodes
    if elems is not None:
        c["elems"] = elems
    return c


def model_3d():
    m = Model()
    hexa_pzt = m.element("hexahedra", 1, (0.0, 0.0, 0.0))
    prism_steel = m.element("prism", 3, (0.02, 0.0, 0.0))
    tetra_water = m.element("tetrahedra", 4, (0.04, 0.0, 0.0))
    hexa_terf = m.element("hexahedra", 5, (0.06, 0.0, 0.0))
    hexa_air = m.element("hexahedra", 6, (0.08, 0.0, 0.0))
    hexa_mag = m.element("hexahedra", 7, (0.10, 0.0, 0.0))
    tetra_brass = m.element("tetrahedra", 8, (0.12, 0.0, 0.0))
    prism_hot = m.element("prism", 9, (0.14, 0.0, 0.0))
    hexa_ins = m.element("hexahedra", 10, (0.16, 0.0, 0.0))
    tetra_oil = m.element("tetrahedra", 11, (0.18, 0.0, 0.0))
    hexa_pzt8 = m.element("hexahedra", 2, (0.20, 0.0, 0.0))
    hexa_crystal = m.element("hexahedra", 12, (0.22, 0.0, 0.0))
    spring = m.element("linear", 0, (0.0, 0.05, 0.0))
    c = m.corner
    conditions = [
        cond("Point_Displacement", {"X_kind": "Clamped", "Y_kind": "Forced", "Y_amplitude": "1.0e-9",
                                    "Y_phase": "90.0", "Z_kind": "Floating", "Z_group": "1"},
             nodes=[c(prism_steel, 1), c(prism_steel, 2)]),
        cond("Line_Displacement", {"Z_kind": "Clamped"}, nodes=[c(hexa_air, 1), c(spring, 1)]),
        cond("Surface_Rotation", {"X_kind": "Clamped", "Y_kind": "Forced", "Y_amplitude": "0.001"},
             nodes=[c(tetra_brass, 1)]),
        cond("Point_Force", {"X_kind": "Forced", "X_amplitude": "1.0", "Z_kind": "Forced", "Z_amplitude": "2.0",
                             "Z_phase": "180.0"}, nodes=[c(tetra_brass, 2), c(spring, 2)]),
        cond("Line_Force", {"Y_kind": "Forced", "Y_amplitude": "3.0"}, nodes=[c(hexa_ins, 2)]),
        cond("Surface_Potential", {"Mode": "Forced", "Amplitude": "1.0"}, nodes=[c(hexa_pzt, 5), c(hexa_pzt, 6)]),
        cond("Surface_Potential", {"Mode": "Ground"}, nodes=[c(hexa_pzt, 1), c(hexa_pzt, 2)]),
        cond("Point_Potential", {"Mode": "Floating", "Group": "2"}, nodes=[c(hexa_pzt8, 5), c(hexa_pzt8, 6)]),
        cond("Line_Potential", {"Mode": "Loaded", "Group": "3", "Resistance": "50.0", "Capacitance": "1.0e-9",
                                "Inductance": "1.0e-3"}, nodes=[c(hexa_crystal, 5)]),
        cond("Surface_Radiating", elems=[[tetra_water, 2]]),
        cond("Volume_Polarization", {"Local_axes": "1"}, elems=[hexa_pzt, hexa_terf, hexa_pzt8]),
        cond("Volume_Polarization", {"Local_axes": "2", "Coordinates": "Cylindrical"}, elems=[hexa_crystal]),
        cond("Surface_Pressure", {"Amplitude": "1000.0", "Phase": "30.0"}, elems=[[prism_steel, 3]]),
        cond("Surface_Pressure", {"Mode": "Floating", "Amplitude": "1.0", "Group": "4"}, elems=[[hexa_mag, 6]]),
        cond("Line_Magnetic_potential", {"Mode": "Forced"}, nodes=[c(hexa_air, 7), c(hexa_air, 8)]),
        cond("Point_Magnetic_potential", {"Mode": "Floating", "Amplitude": "1.0", "Group": "5"},
             nodes=[c(hexa_terf, 1)]),
        cond("Point_Inductor", {"Shape": "Cylindrical", "Centre_X": "0.06", "Turns": "100", "Size_1": "0.005",
                                "Size_2": "0.01", "Size_3": "0.02", "Excitation": "Current", "Amplitude": "1.0"},
             nodes=[c(hexa_terf, 2)]),
        cond("Point_Inductor", {"Shape": "Rectangular", "Direction_Z": "1.0", "Direction_Y": "0.0", "Side_X": "1.0",
                                "Turns": "10", "Size_1": "0.001", "Size_3": "0.02", "Size_4": "0.03",
                                "Size_5": "0.04", "Size_6": "0.002", "Excitation": "Voltage", "Amplitude": "2.0"},
             nodes=[c(hexa_terf, 3)]),
        cond("Point_Inductor", {"Shape": "Uniform_Field", "Direction_X": "1.0", "Direction_Y": "0.0",
                                "Excitation": "Current", "Amplitude": "0.5"}, nodes=[c(hexa_terf, 4)]),
        cond("Line_Spring", {"Stiffness": "1.0e6"}, elems=[spring]),
        cond("Surface_Boundary_elements", elems=[[tetra_oil, 2]]),
        cond("Surface_Impedance", {"N1": "2", "R1": "1.0", "R2": "2.0", "R3": "3.0", "R4": "4.0", "N2": "1",
                                   "R7": "5.0", "R8": "6.0"}, elems=[[tetra_brass, 2]]),
        cond("Surface_Convection", {"Coefficient": "10.0", "Ambient_temperature": "293.0"},
             elems=[[hexa_ins, 6], [prism_hot, 2]]),
        cond("Surface_Temperature", {"Mode": "Forced", "Value": "300.0"}, nodes=[c(prism_hot, 1)]),
        cond("Point_Temperature", {"Mode": "Floating", "Group": "6"}, nodes=[c(hexa_ins, 1), c(hexa_ins, 3)]),
        cond("Line_Symmetry", nodes=[c(hexa_mag, 5), c(hexa_mag, 6), c(hexa_mag, 7), c(hexa_mag, 8)]),
        cond("Volume_Element_properties", {"P1": "1.0"}, elems=[hexa_ins]),
    ]
    gendata = {"Dimension": "3D", "Analysis": "HARMONIC", "Losses": "Yes", "Stress": "Yes",
               "Incident_pressure": "Scattered", "Precision": "SINGLE", "Printing": "1", "Scale": "1.0",
               "Number_of_local_axes": "2", "Axes2_angle_2": "1.5707963", "Axes2_origin_X": "0.22"}
    intervals = [{"Interval_type": "SINGLE_FREQUENCY", "Frequency": "1000.0"},
                 {"Interval_type": "LINEAR_DISTRIBUTION", "Min_frequency": "2000.0", "Max_frequency": "3000.0",
                  "Number_of_frequencies": "3"},
                 {"Interval_type": "LOGARITHMIC_DISTRIBUTION", "Min_frequency": "4000.0",
                  "Max_frequency": "8000.0", "Number_of_frequencies": "4", "Weight": "2.0"}]
    return {"gendata": gendata, "intervals": intervals, "nodes": m.nodes, "elements": m.elements,
            "materials": MATERIALS, "conditions": conditions}


def model_shell_3d():
    """Shells on volume faces.  prepconv reads them but stops when it writes
    6- or 8-node shells into its GiD mesh ("Element not handled in
    print_an_element_for_gid"), so this model only goes through the
    template; model_shell_2d converts 3-node shells."""
    m = Model()
    tetra = m.element("tetrahedra", 1, (0.0, 0.0, 0.0))
    prism = m.element("prism", 1, (0.02, 0.0, 0.0))
    shell = {"Thickness": "0.001", "Young_modulus": "2.0e11", "Poisson_ratio": "0.3", "Density": "7800"}
    conditions = [
        cond("Point_Displacement", {"X_kind": "Clamped", "Y_kind": "Clamped", "Z_kind": "Clamped"},
             nodes=[m.corner(tetra, 1), m.corner(prism, 1)]),
        cond("Surface_Shell", shell, elems=[[tetra, 1], [prism, 1]]),
        cond("Surface_Shell", dict(shell, Identifier="1"), elems=[[prism, 2]]),
    ]
    return {"gendata": {"Dimension": "3D", "Analysis": "MODAL", "Number_of_modes": "4", "Losses": "No"},
            "nodes": m.nodes, "elements": m.elements, "materials": [{"name": "Steel"}], "conditions": conditions}


def model_shell_2d():
    m = Model()
    quad = m.element("quadrilateral", 1, (0.0, 0.0, 0.0))
    # Axisymmetric shells are curved: the converter takes each one's radius
    # from its three nodes, so the loaded edges bulge outwards.
    for pos, dx, dy in ((6, 0.001, 0.0), (7, 0.0, 0.001), (8, -0.001, 0.0)):
        node = m.nodes[m.corner(quad, pos) - 1]
        node[1] += dx
        node[2] += dy
    shell = {"Thickness": "0.001", "Young_modulus": "2.0e11", "Poisson_ratio": "0.3", "Density": "7800"}
    conditions = [
        cond("Line_Displacement", {"X_kind": "Clamped", "Y_kind": "Clamped"}, nodes=[m.corner(quad, 1)]),
        cond("Line_Shell", shell, elems=[[quad, 2], [quad, 3]]),
        cond("Line_Shell", dict(shell, Identifier="1"), elems=[[quad, 4]]),
    ]
    return {"gendata": {"Dimension": "2D", "Class_2D": "AXISYMMETRIC", "Analysis": "MODAL", "Number_of_modes": "4",
                        "Losses": "No"},
            "nodes": m.nodes, "elements": m.elements, "materials": [{"name": "Steel"}], "conditions": conditions}


def model_2d(gendata):
    m = Model()
    quad = m.element("quadrilateral", 1, (0.0, 0.0, 0.0))
    tri = m.element("triangle", 2, (0.02, 0.0, 0.0))
    c = m.corner
    conditions = [
        cond("Line_Displacement", {"X_kind": "Clamped"}, nodes=[c(quad, 1), c(quad, 4)]),
        cond("Line_Potential", {"Mode": "Ground"}, nodes=[c(quad, 1), c(quad, 2), c(tri, 1), c(tri, 2)]),
        cond("Line_Potential", {"Mode": "Transient", "Waveform": "Sine", "Wave_p1": "1.0", "Wave_p2": "1000.0"},
             nodes=[c(quad, 3)]),
        cond("Line_Potential", {"Mode": "Transient", "Waveform": "Raised_Cosine", "Wave_p1": "1.0",
                                "Wave_p2": "1000.0"}, nodes=[c(quad, 4)]),
        cond("Point_Potential", {"Mode": "Transient", "Waveform": "Step", "Wave_p1": "1.0"}, nodes=[c(tri, 3)]),
        cond("Surface_Polarization", {"Local_axes": "1", "Coordinates": "Spherical"}, elems=[quad]),
        cond("Surface_Polarization", {"Local_axes": "1"}, elems=[tri]),
        cond("Line_Pressure", {"Amplitude": "100.0"}, elems=[[quad, 2]]),
        cond("Surface_Element_properties", elems=[tri]),
    ]
    g = {"Dimension": "2D", "Number_of_local_axes": "1", "Axes1_angle_1": "3.14159265", "Axes1_angle_2": "1.57079633"}
    g.update(gendata)
    return {"gendata": g, "intervals": [{"Interval_type": "SINGLE_FREQUENCY", "Frequency": "500.0"}],
            "nodes": m.nodes, "elements": m.elements, "materials": [{"name": "PZT-4"}, {"name": "PZT-8"}],
            "conditions": conditions}


MODELS = [
    ("every_condition_3d", model_3d()),
    ("shells_2d", model_shell_2d()),
    ("axisymmetric_static", model_2d({"Class_2D": "AXISYMMETRIC", "Analysis": "STATIC"})),
    ("plane_stress_modal", model_2d({"Class_2D": "PLSTRESS", "Analysis": "MODAL", "Losses": "No"})),
    ("plane_strain_resonances", model_2d({"Class_2D": "PLSTRAIN", "Analysis": "MODAL_RESANTIRES",
                                          "Incident_pressure": "Total"})),
    ("propagation_transient_central", model_2d({"Class_2D": "PROPAGATION", "Analysis": "TRANSIENT",
                                                "Transient_method": "CENTRAL"})),
    ("fourier_transient_wilson", model_2d({"Class_2D": "FOURIER", "Analysis": "TRANSIENT",
                                           "Transient_method": "WILSON"})),
    ("axisymmetric_transient_newmark", model_2d({"Class_2D": "AXISYMMETRIC", "Analysis": "TRANSIENT"})),
    ("axisymmetric_harmonic", model_2d({"Class_2D": "AXISYMMETRIC", "Analysis": "HARMONIC"})),
]
# Through the template only (see model_shell_3d).
TEMPLATE_ONLY = [("shells_3d", model_shell_3d())]


def model_symmetry_classes():
    """One ceramic per crystal class (a class completes the matrices from
    the entries given; CLASS_622 is spelled as the converter reads it)."""
    m = Model()
    materials = []
    for k, cls in enumerate(CLASSES):
        gid_class = "CLASS_622" if cls == "CLLASS_622" else cls
        m.element("quadrilateral", k + 1, (0.02 * k, 0.0, 0.0))
        materials.append({"name": "Ceramic%d" % k, "base": "Piezoelectric_with_losses",
                          "values": dict(MATERIALS[-1]["values"], SYMMETRY_CLASS=gid_class)})
    conditions = [cond("Surface_Polarization", {"Local_axes": "1"}, elems=[e[0] for e in m.elements]),
                  cond("Point_Potential", {"Mode": "Ground"}, nodes=[m.corner(1, 1)])]
    return {"gendata": {"Dimension": "2D", "Analysis": "HARMONIC", "Number_of_local_axes": "1"},
            "intervals": [{"Interval_type": "SINGLE_FREQUENCY", "Frequency": "1000.0"}],
            "nodes": m.nodes, "elements": m.elements, "materials": materials, "conditions": conditions}


def model_2d_conditions():
    """The line (2D) forms of the face conditions and the remaining point,
    line and surface forms of the node conditions."""
    m = Model()
    pzt = m.element("quadrilateral", 1, (0.0, 0.0, 0.0))
    water = m.element("quadrilateral", 2, (0.0, 0.02, 0.0))
    tri = m.element("triangle", 3, (0.02, 0.0, 0.0))
    hot = m.element("quadrilateral", 4, (0.04, 0.0, 0.0))
    spring = m.element("linear", 0, (0.06, 0.0, 0.0))
    c = m.corner
    conditions = [
        cond("Surface_Displacement", {"X_kind": "Clamped", "Y_kind": "Clamped"}, nodes=[c(tri, 1)]),
        cond("Point_Rotation", {"Z_kind": "Clamped"}, nodes=[c(tri, 2)]),
        cond("Line_Rotation", {"Z_kind": "Forced", "Z_amplitude": "0.01"}, nodes=[c(tri, 3)]),
        cond("Surface_Force", {"X_kind": "Forced", "X_amplitude": "1.0"}, nodes=[c(hot, 3)]),
        cond("Point_Force", {"Y_kind": "Forced", "Y_amplitude": "1.0"}, nodes=[c(spring, 2)]),
        cond("Point_Displacement", {"X_kind": "Clamped", "Y_kind": "Clamped"}, nodes=[c(spring, 1)]),
        cond("Line_Potential", {"Mode": "Forced", "Amplitude": "1.0"}, nodes=[c(pzt, 3), c(pzt, 4)]),
        cond("Surface_Potential", {"Mode": "Ground"}, nodes=[c(pzt, 1), c(pzt, 2)]),
        cond("Surface_Polarization", {"Local_axes": "1"}, elems=[pzt]),
        cond("Line_Radiating", elems=[[water, 3]]),
        cond("Line_Boundary_elements", elems=[[pzt, 2]]),
        cond("Line_Impedance", {"N1": "1", "R1": "1.5e6", "N2": "1"}, elems=[[water, 2]]),
        cond("Line_Convection", {"Coefficient": "10.0", "Ambient_temperature": "293.0"}, elems=[[hot, 2]]),
        cond("Line_Temperature", {"Mode": "Forced", "Value": "300.0"}, nodes=[c(hot, 1)]),
        cond("Surface_Temperature", {"Mode": "Floating", "Group": "1"}, nodes=[c(hot, 4)]),
        cond("Surface_Magnetic_potential", {"Mode": "Forced"}, nodes=[c(tri, 1)]),
        cond("Point_Symmetry", nodes=[c(hot, 1)]),
        cond("Surface_Symmetry", nodes=[c(hot, 3)]),  # an oblique line
        cond("Line_Spring", {"Stiffness": "1.0e5"}, elems=[spring]),
    ]
    return {"gendata": {"Dimension": "2D", "Class_2D": "AXISYMMETRIC", "Analysis": "HARMONIC",
                        "Number_of_local_axes": "1"},
            "intervals": [{"Interval_type": "SINGLE_FREQUENCY", "Frequency": "1000.0"}],
            "nodes": m.nodes, "elements": m.elements,
            "materials": [{"name": "PZT-4"}, {"name": "Water"}, {"name": "Steel"}, MATERIALS[8]],
            "conditions": conditions}


MODELS.append(("every_condition_2d", model_2d_conditions()))
MODELS.append(("symmetry_classes", model_symmetry_classes()))


def refused_meshes():
    """Meshes the template must refuse with a message, and the message."""
    def one(etype, nodes, material=1):
        count = max(nodes)
        return {"gendata": {"Dimension": "3D" if etype in ("Pyramid", "Hexahedra") else "2D"},
                "nodes": [[n, 0.001 * n, 0.0, 0.0] for n in range(1, count + 1)],
                "elements": [[1, etype, material, nodes]], "materials": [{"name": "Steel"}], "conditions": []}
    return [("linear quadrilateral", one("Quadrilateral", [1, 2, 3, 4]), "needs quadratic elements"),
            ("9-node quadrilateral", one("Quadrilateral", list(range(1, 10))), "needs quadratic elements"),
            ("27-node hexahedron", one("Hexahedra", list(range(1, 28))), "needs quadratic elements"),
            ("linear line", one("Linear", [1, 2]), "needs quadratic elements"),
            ("pyramid", one("Pyramid", list(range(1, 14))), "no pyramid elements"),
            ("surface without material", one("Triangle", list(range(1, 7)), 0), "needs a material")]


def coverage_of_problem_type(ptdir):
    """Conditions, material kinds and element types of the problem type that
    no model uses."""
    cnd = bas.read_blocks(os.path.join(ptdir, "voran.cnd"), "CONDITION")
    mat = bas.read_blocks(os.path.join(ptdir, "voran.mat"), "MATERIAL")
    kinds = {dict(fields)["Material_type"] for _, fields in mat.values()}
    used_conditions, used_kinds, used_types = set(), set(), set()
    for _, model in MODELS + TEMPLATE_ONLY:
        used_conditions |= {c["name"] for c in model["conditions"]}
        for m in model["materials"]:
            used_kinds.add(dict(mat[m.get("base", m["name"])][1])["Material_type"])
        used_types |= {e[1] for e in model["elements"]}
    return (sorted(set(cnd) - used_conditions), sorted(kinds - used_kinds),
            sorted(set(GID_NAMES.values()) - used_types))


def main(argv):
    prepconv, ptdir, work = (os.path.abspath(a) for a in argv)
    launcher = os.environ.get("VORAN_CASE_LAUNCHER", "").split()
    shutil.rmtree(work, ignore_errors=True)
    written = {}
    fail = False
    for name, model in MODELS + TEMPLATE_ONLY:
        d = os.path.join(work, name)
        os.makedirs(d)
        with open(os.path.join(d, "job.json"), "w") as f:
            json.dump(model, f, indent=0)
        shutil.copy(os.path.join(ptdir, "default.qel"), d)
        r = subprocess.run([sys.executable, os.path.join(os.path.dirname(os.path.abspath(__file__)), "bas.py"),
                            ptdir, os.path.join(d, "job.json"), os.path.join(d, "job.dat")],
                           capture_output=True, text=True)
        if r.returncode:
            print("%s: the template failed: %s" % (name, r.stderr.strip()))
            fail = True
            continue
        with open(os.path.join(d, "job.dat")) as f:
            for form in forms(f.read()):
                written.setdefault(form, name)
        if (name, model) in TEMPLATE_ONLY:
            continue
        r = subprocess.run(launcher + [prepconv, "job"], cwd=d, capture_output=True, text=True)
        if r.returncode:
            print("%s: prepconv ended with status %d:\n%s" % (name, r.returncode, r.stdout.strip()))
            fail = True
    for what, model, message in refused_meshes():
        path = os.path.join(work, "refused.json")
        with open(path, "w") as f:
            json.dump(model, f)
        r = subprocess.run([sys.executable, os.path.join(os.path.dirname(os.path.abspath(__file__)), "bas.py"),
                            ptdir, path, os.path.join(work, "refused.dat")], capture_output=True, text=True)
        if r.returncode != 1 or message not in r.stderr:
            print("a %s was not refused with '%s': %s" % (what, message, r.stderr.strip()))
            fail = True
    width = max(len(s) for s in STATEMENTS)
    print("%-*s  first written by" % (width, "statement"))
    for s in STATEMENTS:
        print("%-*s  %s" % (width, s, written.get(s, "-- NEVER --")))
        if s not in written:
            fail = True
    for what, missing in zip(("conditions", "material kinds", "element types"), coverage_of_problem_type(ptdir)):
        if missing:
            print("%s of the problem type used by no model: %s" % (what, ", ".join(missing)))
            fail = True
    stray = sorted(set(written) - set(STATEMENTS))
    if stray:
        print("statements outside the grammar: %s" % ", ".join(stray))
        fail = True
    return 1 if fail else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
