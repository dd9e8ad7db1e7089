#!/usr/bin/env python3
"""The template interpreter bas.py against small templates whose output
follows from the template language's documented meaning, so that the
problem-type tests rest on an interpreter that itself does what GiD does."""

import json
import os
import sys
import tempfile
import unittest

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import bas  # noqa: E402

PRB = """PROBLEM DATA
QUESTION: Title
VALUE: Disc
QUESTION: Count
VALUE: 3
QUESTION: Mode#CB#(A,B)
VALUE: B
END PROBLEM DATA
INTERVAL DATA
QUESTION: F
VALUE: 100.0
END INTERVAL DATA
"""
MAT = """MATERIAL: Steel
QUESTION: E
VALUE: 2.1e11
END MATERIAL
MATERIAL: Water
QUESTION: K
VALUE: 2.25e9
END MATERIAL
"""
CND = """CONDITION: Point_Fix
CONDTYPE: over points
CONDMESHTYPE: over nodes
QUESTION: Value
VALUE: 0.0
END CONDITION
CONDITION: Line_Fix
CONDTYPE: over lines
CONDMESHTYPE: over nodes
QUESTION: Value
VALUE: 0.0
END CONDITION
CONDITION: Line_Load
CONDTYPE: over lines
CONDMESHTYPE: over face elements
QUESTION: P
VALUE: 1.0
END CONDITION
CONDITION: Surface_Tag
CONDTYPE: over surfaces
CONDMESHTYPE: over body elements
QUESTION: Tag
VALUE: 7
END CONDITION
"""
QUAD = [1, 2, 3, 4, 5, 6, 7, 8]
MODEL = {
    "gendata": {"Title": "Plate"},
    "intervals": [{"F": "200.0"}, {}],
    "nodes": [[n, 0.5 * n, 1.0, 0.0] for n in range(1, 9)] + [[9, 0.0, 0.0, 0.0]],
    "elements": [[1, "Quadrilateral", 2, QUAD], [2, "Linear", 0, [1, 2, 9]]],
    "materials": [{"name": "Water"}, {"name": "Steel", "values": {"E": "7e10"}}],
    "conditions": [
        {"name": "Point_Fix", "values": {"Value": "1.0"}, "nodes": [2, 1]},
        {"name": "Line_Fix", "values": {"Value": "2.0"}, "nodes": [1, 3]},
        {"name": "Line_Load", "values": {"P": "5.0"}, "elems": [[1, 2], [1, 2], [1, 4]]},
        {"name": "Surface_Tag", "elems": [1]},
    ],
}


def run(template, model=MODEL, blank=False):
    """Output of a template, or the interpreter's error message."""
    with tempfile.TemporaryDirectory() as d:
        pt = os.path.join(d, "t.gid")
        os.mkdir(pt)
        for ext, text in ((".prb", PRB), (".mat", MAT), (".cnd", CND), (".bas", template)):
            with open(os.path.join(pt, "t" + ext), "w") as f:
                f.write(text)
        try:
            r = bas.Run(pt, json.loads(json.dumps(model)), blank)
            r.walk(r.tree)
        except bas.TemplateError as e:
            return "error: " + str(e)
        return "".join(r.out)


HEAD = '*intformat "%i"\n*realformat "%.2f"\n'


class Template(unittest.TestCase):
    def test_outputs(self):
        cases = [
            # text, '**', '*\' and commands inside words
            ("text", HEAD + 'a**b x*npoin;\nno end*\\\n here\n', "a*b x9;\nno end here\n"),
            ("formats and raw field text", HEAD + "*GenData(Title) *GenData(Count,int) *GenData(Count,real)"
             " *GenData(2)\n", "Plate 3 3.00 3\n"),
            ("*format-free integer format", '*intformat "%3i"\n*realformat "%g"\n[*npoin]\n', "[  9]\n"),
            ("if, elseif, else and strcmp", HEAD + '*if(strcmp(GenData(Mode),"A")==0)\nA\n*elseif(GenData(Count,int)>2'
             ' && npoin==9)\nB\n*else\nC\n*endif\n', "B\n"),
            ("nodes in order, coordinates", HEAD + "*loop nodes\n*if(NodesNum<3)\n*NodesNum *NodesCoord(1,real)\n"
             "*endif\n*end nodes\n", "1 0.50\n2 1.00\n"),
            ("element types chosen", HEAD + "*set elems(Linear)\n*loop elems\n*ElemsNum:*ElemsNnode:*ElemsMat\n"
             "*end elems\n*set elems(all)\n*nelem *nelem(Quadrilateral)\n", "2:3:0\n2 1\n"),
            ("several values, no blank", HEAD + "*loop elems\n<*ElemsConec>\n*end elems\n", "<12345678>\n<129>\n"),
            ("materials numbered in use", HEAD + "*loop materials\n*MatNum *MatProp(0)*\\\n*end materials\n"
             "\n*nmats\n", "1 Water2 Steel\n2\n"),
            ("material field over its default", HEAD + "*loop materials\n*if(MatNum==2)\n*MatProp(E) "
             "*MatProp(1,real)\n*endif\n*end materials\n", "7e10 70000000000.00\n"),
            ("intervals", HEAD + "*loop intervals\n*LoopVar *IntvData(F)\n*end intervals\n", "1 200.0\n2 100.0\n"),
            ("a node once per table, the first assignment's values", HEAD + "*Set Cond Point_Fix *nodes\n"
             "*Add Cond Line_Fix *nodes\n*CondNumEntities\n*loop nodes *OnlyInCond\n*NodesNum=*Cond(Value)\n"
             "*end nodes\n", "3\n2=1.0\n1=1.0\n3=2.0\n"),
            ("faces: once per element without *CanRepeat", HEAD + "*Set Cond Line_Load *elems\n*CondNumEntities\n",
             "1\n"),
            ("faces: corners then mid node", HEAD + '*intformat " %i"\n*Set Cond Line_Load *elems *CanRepeat\n'
             "*loop elems *OnlyInCond\n*ElemsNum*CondElemFace*GlobalNodes\n*end elems\n", " 1 2 2 3 6\n 1 4 4 1 8\n"),
            ("body-element condition", HEAD + "*Set Cond Surface_Tag *elems\n*loop elems *OnlyInCond\n"
             "*ElemsNum *Cond(Tag,int)\n*end elems\n", "1 7\n"),
            ("empty loop writes nothing", HEAD + "*set elems(Hexahedra)\n*loop elems\nX\n*end elems\nend\n",
             "end\n"),
            ("variables", HEAD + "*set var N=npoin+1\n*N\n", "10\n"),
        ]
        for name, template, want in cases:
            with self.subTest(name):
                self.assertEqual(run(template), want)

    def test_blank_between_values(self):
        self.assertEqual(run(HEAD + "*loop elems\n<*ElemsConec>\n*end elems\n", blank=True),
                         "<1 2 3 4 5 6 7 8>\n<1 2 9>\n")

    def test_face_tables(self):
        # The face nodes of every volume face: its corners, then the mid
        # nodes of its edges in the corners' order.
        self.assertEqual(bas.face_positions("tetrahedra", 1), [1, 2, 3, 5, 6, 7])
        self.assertEqual(bas.face_positions("prism", 3), [1, 2, 5, 4, 7, 11, 13, 10])
        self.assertEqual(bas.face_positions("hexahedra", 6), [5, 6, 7, 8, 17, 18, 19, 20])
        for etype, faces in bas.FACES.items():
            n = {"triangle": 6, "quadrilateral": 8, "tetrahedra": 10, "prism": 15, "hexahedra": 20}[etype]
            for k in range(1, len(faces) + 1):
                pos = bas.face_positions(etype, k)
                self.assertEqual(len(pos), 3 if len(faces[k - 1]) == 2 else 2 * len(faces[k - 1]))
                self.assertEqual(len(set(pos)), len(pos))
                self.assertTrue(all(1 <= p <= n for p in pos))

    def test_errors(self):
        cases = [
            ("number before a format", "*npoin\n", "integer written before *intformat"),
            ("unknown command", HEAD + "*Foo\n", "unknown command *Foo"),
            ("unknown field", HEAD + "*GenData(Nothing)\n", "problem data has no field Nothing"),
            ("value outside its loop", HEAD + "*NodesNum\n", "*NodesNum outside its loop"),
            ("node table of an element condition", HEAD + "*Set Cond Line_Load *nodes\n", "not over nodes"),
            ("unknown condition", HEAD + "*Set Cond Nothing *nodes\n", "no condition Nothing"),
            ("message box", HEAD + "*MessageBox stop here\n", "*MessageBox reached: stop here"),
            ("unbalanced", HEAD + "*if(1)\nx\n", "*if without *endif"),
            ("stray end", HEAD + "*endif\n", "*endif without its block"),
        ]
        for name, template, want in cases:
            with self.subTest(name):
                out = run(template)
                self.assertTrue(out.startswith("error: ") and want in out, out)

    def test_model_errors(self):
        bad = dict(MODEL, conditions=[{"name": "Line_Fix", "values": {"Nope": "1"}, "nodes": [1]}])
        self.assertIn("has no field Nope", run(HEAD, bad))
        bad = dict(MODEL, materials=[{"name": "Glass"}])
        self.assertIn("no material Glass", run(HEAD, bad))


if __name__ == "__main__":
    unittest.main()
