#!/usr/bin/env python3
"""Runs a GiD template (.bas) on a model described GiD-side, the way GiD does
when it writes the calculation file, for the commands our problem type uses.

    bas.py PROBLEMTYPE_DIR MODEL.json OUT.dat [--blank-between-values]

PROBLEMTYPE_DIR is the voran.gid folder: its .prb, .mat and .cnd give the
fields and their default values, its .bas is the template run.  MODEL.json
holds what GiD keeps of a model (see describe() below).  Standard library only.

Semantics (GiD's template language as documented for classic problem
types):
* text is copied; '*' starts a command, '**' writes '*', '*\\' at the end of
  a line suppresses its line end; command names ignore case;
* line commands (*loop *end *if *elseif *else *endif *set *add *intformat
  *realformat *MessageBox *#) start the line and write nothing;
* integers are written with *intformat, reals with *realformat, field values
  without ',int'/',real' as stored; numbers before a format is set are an
  error, so the template must set both first;
* commands with several values (*ElemsConec, *GlobalNodes) write each value
  with the integer format; whether GiD adds a blank between them is not
  documented, so --blank-between-values adds one and the template must work
  either way;
* *loop nodes|elems walk increasing numbers; with *OnlyInCond they walk the
  current condition table in its order: the condition's assignments in the
  order of the description, each assignment's entities in their order; an
  entity appears once unless *CanRepeat was given;
* *Set Cond NAME *nodes|*elems builds that table from the first interval's
  conditions; *Add Cond appends to it; the condition's mesh type must match
  (over nodes for *nodes, over face or body elements for *elems);
* for face conditions the loop visits the owning element and *GlobalNodes are
  the face's corners, then its mid nodes (face tables below);
* *MessageBox stops writing: the run fails with its text.

Everything else (a command we do not implement, an unknown field, condition
or material property, a value command outside its loop, unbalanced blocks)
is an error, so the template cannot silently rely on something untested.
"""

import json
import os
import re
import sys

LINE_COMMANDS = {"loop", "end", "endif", "if", "elseif", "else", "set", "add", "intformat", "realformat",
                 "messagebox", "warningbox", "#"}

# Corners of each face (1-based positions in the element), GiD's edge rule for
# surfaces (edge k from corner k to corner k+1); for volumes any fixed table
# serves, because the template writes *GlobalNodes and never the face number.
FACES = {
    "triangle": [(1, 2), (2, 3), (3, 1)],
    "quadrilateral": [(1, 2), (2, 3), (3, 4), (4, 1)],
    "tetrahedra": [(1, 2, 3), (2, 4, 3), (3, 4, 1), (4, 2, 1)],
    "hexahedra": [(1, 4, 3, 2), (1, 2, 6, 5), (2, 3, 7, 6), (3, 4, 8, 7), (4, 1, 5, 8), (5, 6, 7, 8)],
    "prism": [(1, 3, 2), (4, 5, 6), (1, 2, 5, 4), (2, 3, 6, 5), (3, 1, 4, 6)],
}
# Mid-edge nodes of GiD's quadratic elements: position -> its two corners.
MIDS = {
    "linear": {3: (1, 2)},
    "triangle": {4: (1, 2), 5: (2, 3), 6: (3, 1)},
    "quadrilateral": {5: (1, 2), 6: (2, 3), 7: (3, 4), 8: (4, 1)},
    "tetrahedra": {5: (1, 2), 6: (2, 3), 7: (3, 1), 8: (1, 4), 9: (2, 4), 10: (3, 4)},
    "hexahedra": {9: (1, 2), 10: (2, 3), 11: (3, 4), 12: (4, 1), 13: (1, 5), 14: (2, 6), 15: (3, 7), 16: (4, 8),
                  17: (5, 6), 18: (6, 7), 19: (7, 8), 20: (8, 5)},
    "prism": {7: (1, 2), 8: (2, 3), 9: (3, 1), 10: (1, 4), 11: (2, 5), 12: (3, 6), 13: (4, 5), 14: (5, 6), 15: (6, 4)},
}
TYPES = {"linear", "triangle", "quadrilateral", "tetrahedra", "hexahedra", "prism", "pyramid", "point"}


class TemplateError(Exception):
    pass


def face_positions(etype, face):
    """Positions (1-based) of the nodes of one face: corners, then mid nodes."""
    corners = FACES[etype][face - 1]
    mids = []
    n = len(corners)
    for i in range(n):
        a, b = corners[i], corners[(i + 1) % n]
        for pos, edge in MIDS[etype].items():
            if set(edge) == {a, b}:
                mids.append(pos)
    if n == 2:
        return list(corners) + mids[:1]
    return list(corners) + mids


# ----------------------------------------------------------------------------
# Problem-type files: fields and defaults
# ----------------------------------------------------------------------------

def field_name(question):
    return question.split("#")[0]


def read_blocks(path, start):
    """Blocks of a .cnd or .mat file: name -> (attributes, [(field, default)])."""
    blocks = {}
    cur = None
    with open(path) as f:
        for raw in f:
            line = raw.strip()
            up = line.upper()
            if up.startswith(start + ":"):
                cur = (line.split(":", 1)[1].strip(), {}, [])
            elif cur and up.startswith("END " + start):
                blocks[cur[0]] = (cur[1], cur[2])
                cur = None
            elif cur and up.startswith("QUESTION:"):
                cur[2].append([field_name(line.split(":", 1)[1].strip()), ""])
            elif cur and up.startswith("VALUE:"):
                cur[2][-1][1] = line.split(":", 1)[1].strip()
            elif cur and ":" in line:
                key, val = line.split(":", 1)
                cur[1][key.strip().upper()] = val.strip()
    return blocks


def read_prb(path):
    sections = {"PROBLEM DATA": [], "INTERVAL DATA": []}
    cur = None
    with open(path) as f:
        for raw in f:
            line = raw.strip()
            up = line.upper()
            if up in sections:
                cur = sections[up]
            elif up.startswith("END "):
                cur = None
            elif cur is not None and up.startswith("QUESTION:"):
                cur.append([field_name(line.split(":", 1)[1].strip()), ""])
            elif cur is not None and up.startswith("VALUE:"):
                cur[-1][1] = line.split(":", 1)[1].strip()
    return sections["PROBLEM DATA"], sections["INTERVAL DATA"]


def fill(fields, given, what):
    """Field list with the description's values over the defaults."""
    names = [n for n, _ in fields]
    for k in given:
        if k not in names:
            raise TemplateError("%s has no field %s" % (what, k))
    return [(n, str(given.get(n, v))) for n, v in fields]


# ----------------------------------------------------------------------------
# Template parsing
# ----------------------------------------------------------------------------

def command_word(line):
    m = re.match(r"\*(#|[A-Za-z_]+)", line)
    return m.group(1).lower() if m else None


def parse(lines, path):
    """Block tree: ('text', line) ('cmd', word, rest) ('loop', rest, body)
    ('if', [(expr, body)...], else_body)."""
    pos = 0

    def block(closers):
        nonlocal pos
        body = []
        while pos < len(lines):
            line = lines[pos]
            no = pos + 1
            word = command_word(line) if line.startswith("*") and not line.startswith("**") else None
            if word not in LINE_COMMANDS:
                if line[:1] in " \t" and re.match(r"[ \t]+\*(loop|end|if|else|set|add)", line, re.I):
                    raise TemplateError("%s:%d: line command after blanks" % (path, no))
                body.append(("text", line, no))
                pos += 1
                continue
            rest = line[1 + len(word):]
            if word in closers:
                pos += 1
                return body, word, rest, no
            pos += 1
            if word == "loop":
                inner, closer, _, _ = block({"end"})
                if closer != "end":
                    raise TemplateError("%s:%d: *loop without *end" % (path, no))
                body.append(("loop", rest.strip(), inner, no))
            elif word == "if":
                branches = []
                expr = rest
                while True:
                    inner, closer, crest, cno = block({"elseif", "else", "endif", "end"})
                    branches.append((expr, inner))
                    if closer == "elseif":
                        expr = crest
                        continue
                    if closer == "else":
                        other, closer2, _, _ = block({"endif", "end"})
                        if closer2 not in ("endif", "end"):
                            raise TemplateError("%s:%d: *if without *endif" % (path, no))
                        body.append(("if", branches, other, no))
                    elif closer in ("endif", "end"):
                        body.append(("if", branches, [], no))
                    else:
                        raise TemplateError("%s:%d: *if without *endif" % (path, no))
                    break
            elif word in ("end", "endif", "else", "elseif"):
                raise TemplateError("%s:%d: *%s without its block" % (path, no, word))
            else:
                body.append(("cmd", word, rest, no))
        return body, None, None, None

    tree, closer, _, no = block(set())
    if closer:
        raise TemplateError("%s:%d: unbalanced *%s" % (path, no, closer))
    return tree


# ----------------------------------------------------------------------------
# Running
# ----------------------------------------------------------------------------

def to_number(text, kind):
    try:
        v = float(str(text).split()[0])
    except (ValueError, IndexError):
        raise TemplateError("value %r is not a number" % (text,))
    return int(v) if kind == "int" else v


class Run:
    def __init__(self, ptdir, model, blank):
        base = os.path.basename(os.path.normpath(ptdir))[:-4]
        self.path = os.path.join(ptdir, base + ".bas")
        self.blank = blank
        gen, intv = read_prb(os.path.join(ptdir, base + ".prb"))
        self.cnd = read_blocks(os.path.join(ptdir, base + ".cnd"), "CONDITION")
        self.mat = read_blocks(os.path.join(ptdir, base + ".mat"), "MATERIAL")
        self.gendata = fill(gen, model.get("gendata", {}), "problem data")
        self.intervals = [fill(intv, i, "interval data") for i in model.get("intervals", [{}])]
        self.nodes = sorted((int(n[0]), [float(c) for c in n[1:]]) for n in model["nodes"])
        self.node_by_num = dict(self.nodes)
        self.elements = []
        for e in sorted(model["elements"], key=lambda e: e[0]):
            etype = e[1].lower()
            if etype not in TYPES:
                raise TemplateError("element %d: unknown type %s" % (e[0], e[1]))
            self.elements.append((int(e[0]), etype, int(e[2]), [int(n) for n in e[3]]))
        self.elem_by_num = {e[0]: e for e in self.elements}
        self.materials = []
        for m in model.get("materials", []):
            base_name = m.get("base", m["name"])
            if base_name not in self.mat:
                raise TemplateError("no material %s in the problem type" % base_name)
            self.materials.append((m["name"], fill(self.mat[base_name][1], m.get("values", {}), "material " + m["name"])))
        self.conditions = []
        for c in model.get("conditions", []):
            if c["name"] not in self.cnd:
                raise TemplateError("no condition %s in the problem type" % c["name"])
            attrs, fields = self.cnd[c["name"]]
            self.conditions.append((c["name"], attrs.get("CONDMESHTYPE", "").lower(),
                                    fill(fields, c.get("values", {}), "condition " + c["name"]), c))
        self.vars = {}
        self.intformat = self.realformat = None
        self.line_format = None
        self.out = []
        self.ctx = {}          # current node, elem, material, interval, entity
        self.loopvar = []
        self.elem_types = None  # None = all
        self.table = []
        with open(self.path) as f:
            self.tree = parse(f.read().split("\n"), self.path)
        if self.tree and self.tree[-1][0] == "text" and self.tree[-1][1] == "":
            self.tree.pop()   # the file's last line end

    # -- values ------------------------------------------------------------
    def fmt_int(self, v):
        if self.intformat is None:
            raise TemplateError("integer written before *intformat")
        return self.intformat % v

    def fmt_real(self, v):
        if self.realformat is None:
            raise TemplateError("real written before *realformat")
        return self.realformat % v

    def field(self, fields, args, what):
        key = args[0]
        if re.fullmatch(r"\d+", key):
            i = int(key)
            if i < 1 or i > len(fields):
                raise TemplateError("%s has no field number %s" % (what, key))
            text = fields[i - 1][1]
        else:
            d = dict(fields)
            if key not in d:
                raise TemplateError("%s has no field %s" % (what, key))
            text = d[key]
        if len(args) > 1:
            kind = args[1].lower()
            if kind not in ("int", "real"):
                raise TemplateError("bad type %s" % args[1])
            return kind, to_number(text, kind)
        return "text", text

    def need(self, key, cmd):
        if key not in self.ctx:
            raise TemplateError("*%s outside its loop" % cmd)
        return self.ctx[key]

    def value(self, name, args):
        """(kind, value) of a value command; kind 'int', 'real', 'text' or 'ints'."""
        low = name.lower()
        if low == "npoin":
            return "int", len(self.nodes)
        if low == "nelem":
            if args:
                t = args[0].lower()
                return "int", sum(1 for e in self.elements if e[1] == t)
            return "int", len(self.elements)
        if low == "nmats":
            return "int", len(self.materials)
        if low == "nintervals":
            return "int", len(self.intervals)
        if low == "loopvar":
            if not self.loopvar:
                raise TemplateError("*LoopVar outside a loop")
            return "int", self.loopvar[-1]
        if low == "gendata":
            return self.field(self.gendata, args, "problem data")
        if low == "intvdata":
            return self.field(self.intervals[self.ctx.get("interval", 1) - 1], args, "interval data")
        if low == "nodesnum":
            return "int", self.need("node", name)[0]
        if low == "nodescoord":
            n = self.need("node", name)
            if not args:
                raise TemplateError("*NodesCoord needs an index in this template")
            k = int(args[0])
            return "real", (n[1] + [0.0, 0.0, 0.0])[k - 1]
        if low in ("elemsnum", "elemsmat", "elemsnnode", "elemsconec", "elemstypename", "globalnodes", "condelemface"):
            e = self.need("elem", name)
            if low == "elemsnum":
                return "int", e[0]
            if low == "elemsmat":
                return "int", e[2]
            if low == "elemsnnode":
                return "int", len(e[3])
            if low == "elemstypename":
                return "text", e[1].capitalize()
            if low == "elemsconec":
                if args:
                    return "int", e[3][int(args[0]) - 1]
                return "ints", list(e[3])
            face = self.ctx.get("face")
            if face is None:
                raise TemplateError("*%s outside a face condition" % name)
            if low == "condelemface":
                return "int", face
            return "ints", [e[3][p - 1] for p in face_positions(e[1], face)]
        if low == "matnum":
            return "int", self.need("material", name)
        if low == "matprop":
            m = self.materials[self.need("material", name) - 1]
            if args[0] == "0":
                return "text", m[0]
            return self.field(m[1], args, "material " + m[0])
        if low == "cond":
            c = self.need("cond", name)
            return self.field(c[2], args, "condition " + c[0])
        if low == "condnumentities":
            return "int", len(self.table)
        if low in self.vars:
            return self.vars[low]
        raise TemplateError("unknown command *%s" % name)

    # -- text --------------------------------------------------------------
    def split_args(self, text):
        args, depth, cur = [], 0, ""
        for ch in text:
            if ch == "," and depth == 0:
                args.append(cur.strip())
                cur = ""
                continue
            depth += ch == "("
            depth -= ch == ")"
            cur += ch
        if cur.strip():
            args.append(cur.strip())
        return args

    def command_at(self, s, i):
        """Parses the command at s[i] == '*'; returns (name, args, end)."""
        m = re.match(r"\*([A-Za-z_][A-Za-z0-9_]*)", s[i:])
        if not m:
            raise TemplateError("lone '*' in %r" % s)
        name = m.group(1)
        j = i + m.end()
        args = []
        if j < len(s) and s[j] == "(":
            depth, k = 0, j
            while k < len(s):
                depth += s[k] == "("
                depth -= s[k] == ")"
                if depth == 0:
                    break
                k += 1
            if depth:
                raise TemplateError("unclosed '(' in %r" % s)
            args = [self.expand(a, numbers_as_text=True) for a in self.split_args(s[j + 1:k])]
            j = k + 1
        return name, args, j

    def render(self, kind, v):
        if kind == "int":
            return self.fmt_int(v)
        if kind == "real":
            return self.fmt_real(v)
        if kind == "ints":
            sep = " " if self.blank else ""
            return sep.join(self.fmt_int(x) for x in v)
        return str(v)

    def expand(self, s, numbers_as_text=False):
        out, i = [], 0
        while i < len(s):
            ch = s[i]
            if ch != "*":
                out.append(ch)
                i += 1
                continue
            if s[i + 1:i + 2] == "*":
                out.append("*")
                i += 2
                continue
            name, args, i = self.command_at(s, i)
            kind, v = self.value(name, args)
            if numbers_as_text and kind in ("int", "real"):
                out.append(str(v))
            else:
                out.append(self.render(kind, v))
        return "".join(out)

    # -- expressions ---------------------------------------------------------
    def evaluate(self, text):
        toks = re.findall(r'"[^"]*"|\d+\.\d*(?:[eE][-+]?\d+)?|\d+(?:[eE][-+]?\d+)?|[A-Za-z_][A-Za-z0-9_]*|'
                          r'==|!=|<=|>=|&&|\|\||[-+*/%()<>!,*]|\S', text)
        pos = [0]

        def peek():
            return toks[pos[0]] if pos[0] < len(toks) else None

        def take(expected=None):
            t = peek()
            if t is None or (expected and t != expected):
                raise TemplateError("bad expression %r" % text)
            pos[0] += 1
            return t

        def primary():
            t = take()
            if t == "(":
                v = orr()
                take(")")
                return v
            if t == "!":
                return int(not primary())
            if t == "-":
                return -primary()
            if t.startswith('"'):
                return t[1:-1]
            if re.match(r"\d", t):
                return float(t) if re.search(r"[.eE]", t) else int(t)
            # a command or function with its raw argument text
            args_text = None
            if peek() == "(":
                depth, start = 0, pos[0]
                while True:
                    tk = take()
                    depth += tk == "("
                    depth -= tk == ")"
                    if depth == 0:
                        break
                args_text = toks[start + 1:pos[0] - 1]
            low = t.lower()
            if low in ("strcmp", "strcasecmp"):
                parts = self.split_args(" ".join(args_text))
                a, b = (self.evaluate(p) for p in parts)
                a, b = str(a), str(b)
                if low == "strcasecmp":
                    a, b = a.lower(), b.lower()
                return (a > b) - (a < b)
            args = self.split_args("".join(args_text)) if args_text else []
            args = [self.expand(a, numbers_as_text=True) for a in args]
            kind, v = self.value(t, args)
            if kind == "ints":
                raise TemplateError("%s gives several values in an expression" % t)
            if kind == "text":
                try:
                    return to_number(v, "real") if re.fullmatch(r"[-+]?[\d.]+([eE][-+]?\d+)?", v) else v
                except TemplateError:
                    return v
            return v

        def binary(sub, ops):
            def f():
                v = sub()
                while peek() in ops:
                    op = take()
                    w = sub()
                    if op in ("*", "/", "%", "+", "-") and (isinstance(v, str) or isinstance(w, str)):
                        raise TemplateError("arithmetic on text in %r" % text)
                    v = {"*": lambda: v * w, "/": lambda: v / w, "%": lambda: v % w, "+": lambda: v + w,
                         "-": lambda: v - w, "<": lambda: int(v < w), "<=": lambda: int(v <= w),
                         ">": lambda: int(v > w), ">=": lambda: int(v >= w), "==": lambda: int(v == w),
                         "!=": lambda: int(v != w), "&&": lambda: int(bool(v) and bool(w)),
                         "||": lambda: int(bool(v) or bool(w))}[op]()
                return v
            return f

        mul = binary(primary, ("*", "/", "%"))
        add = binary(mul, ("+", "-"))
        rel = binary(add, ("<", "<=", ">", ">="))
        eq = binary(rel, ("==", "!="))
        andd = binary(eq, ("&&",))
        orr = binary(andd, ("||",))
        v = orr()
        if peek() is not None:
            raise TemplateError("bad expression %r" % text)
        return v

    # -- blocks --------------------------------------------------------------
    def condition_table(self, rest, add):
        words = rest.split()
        if len(words) < 3 or words[0].lower() != "cond":
            raise TemplateError("bad *set cond line %r" % rest)
        name, what = words[1], words[2].lower()
        repeat = any(w.lower() == "*canrepeat" for w in words[3:])
        conds = [c for c in self.conditions if c[0] == name]
        if name not in self.cnd:
            raise TemplateError("no condition %s in the problem type" % name)
        mesh = self.cnd[name][0].get("CONDMESHTYPE", "").lower()
        if what == "*nodes" and mesh != "over nodes":
            raise TemplateError("%s is %s, not over nodes" % (name, mesh))
        if what == "*elems" and mesh not in ("over face elements", "over body elements"):
            raise TemplateError("%s is %s, not over elements" % (name, mesh))
        table = list(self.table) if add else []
        seen = {(t[0], t[1]) if repeat else t[0] for t in table}
        for c in conds:
            if what == "*nodes":
                ents = [(n, None) for n in c[3]["nodes"]]
            else:
                ents = [((x[0], x[1]) if isinstance(x, list) else (x, None)) for x in c[3]["elems"]]
                if mesh == "over face elements" and any(f is None for _, f in ents):
                    raise TemplateError("%s needs element faces" % name)
            for ent, face in ents:
                key = (ent, face) if repeat else ent
                if key in seen:
                    continue
                seen.add(key)
                table.append((ent, face, c))
        self.table = table
        self.table_kind = what

    def run_cmd(self, word, rest, no):
        if word == "#":
            return
        if word in ("intformat", "realformat"):
            m = re.match(r'\s*"([^"]*)"\s*$', rest)
            if not m or m.group(1).count("%") != 1:
                raise TemplateError("%s:%d: bad *%s" % (self.path, no, word))
            setattr(self, word, m.group(1))
            return
        if word == "messagebox":
            raise TemplateError("*MessageBox reached: %s" % rest.strip())
        if word == "warningbox":
            sys.stderr.write("warning: %s\n" % rest.strip())
            return
        low = rest.strip()
        m = re.match(r"elems\((\w+)\)$", low, re.I)
        if m:
            t = m.group(1).lower()
            if t != "all" and t not in TYPES:
                raise TemplateError("%s:%d: unknown element type %s" % (self.path, no, t))
            if word == "set":
                self.elem_types = None if t == "all" else {t}
            elif t == "all":
                self.elem_types = None
            elif self.elem_types is not None:
                self.elem_types.add(t)
            return
        if low.lower().startswith("cond "):
            self.condition_table(low, add=(word == "add"))
            return
        m = re.match(r"var\s+(\w+)(\((int|real)\))?\s*=(.*)$", low, re.I)
        if word == "set" and m:
            v = self.evaluate(m.group(4))
            kind = m.group(3) or ("int" if isinstance(v, int) else "real")
            self.vars[m.group(1).lower()] = (kind, int(v) if kind == "int" else float(v))
            return
        raise TemplateError("%s:%d: unsupported *%s%s" % (self.path, no, word, rest))

    def run_loop(self, rest, body, no):
        words = rest.split()
        what = words[0].lower()
        only = any(w.lower() == "*onlyincond" for w in words[1:])
        if what == "nodes":
            items = [("node", n) for n in self.nodes] if not only else \
                [("node", (ent, self.node_by_num[ent]) if ent in self.node_by_num else None)
                 for ent, _, _ in self.table]
            conds = [None] * len(items) if not only else [t[2] for t in self.table]
            faces = [None] * len(items)
            if only and self.table_kind != "*nodes":
                raise TemplateError("%s:%d: *loop nodes *OnlyInCond over an element table" % (self.path, no))
        elif what in ("elems", "elements"):
            if only:
                if self.table_kind != "*elems":
                    raise TemplateError("%s:%d: *loop elems *OnlyInCond over a node table" % (self.path, no))
                rows = [(self.elem_by_num.get(ent), face, c) for ent, face, c in self.table]
                if any(r[0] is None for r in rows):
                    raise TemplateError("a condition names an element that does not exist")
                rows = [r for r in rows if self.elem_types is None or r[0][1] in self.elem_types]
                items = [("elem", r[0]) for r in rows]
                faces = [r[1] for r in rows]
                conds = [r[2] for r in rows]
            else:
                items = [("elem", e) for e in self.elements if self.elem_types is None or e[1] in self.elem_types]
                faces = conds = [None] * len(items)
        elif what == "materials":
            items = [("material", i + 1) for i in range(len(self.materials))]
            faces = conds = [None] * len(items)
        elif what == "intervals":
            items = [("interval", i + 1) for i in range(len(self.intervals))]
            faces = conds = [None] * len(items)
        else:
            raise TemplateError("%s:%d: unsupported *loop %s" % (self.path, no, rest))
        for k, (key, item) in enumerate(items):
            if item is None:
                raise TemplateError("a condition names a node that does not exist")
            saved = dict(self.ctx)
            self.ctx[key] = item
            if conds[k] is not None:
                self.ctx["cond"] = conds[k]
                self.ctx["face"] = faces[k]
            self.loopvar.append(k + 1)
            self.walk(body)
            self.loopvar.pop()
            self.ctx = saved

    def walk(self, tree):
        for node in tree:
            kind = node[0]
            if kind == "text":
                line = node[1]
                joined = line.endswith("*\\")   # '*\' at the end: no line end
                if joined:
                    line = line[:-2]
                try:
                    text = self.expand(line)
                except TemplateError as e:
                    raise TemplateError("%s:%d: %s" % (self.path, node[2], e))
                self.out.append(text if joined else text + "\n")
            elif kind == "cmd":
                self.run_cmd(node[1], node[2], node[3])
            elif kind == "loop":
                self.run_loop(node[1], node[2], node[3])
            elif kind == "if":
                for expr, body in node[1]:
                    try:
                        ok = self.evaluate(expr.strip())
                    except TemplateError as e:
                        raise TemplateError("%s:%d: %s" % (self.path, node[3], e))
                    if ok:
                        self.walk(body)
                        break
                else:
                    self.walk(node[2])


def main(argv):
    blank = "--blank-between-values" in argv
    args = [a for a in argv if not a.startswith("--")]
    if len(args) != 3:
        sys.stderr.write(__doc__.split("\n\n")[1] + "\n")
        return 2
    try:
        with open(args[1]) as f:
            model = json.load(f)
        run = Run(args[0], model, blank)
        run.walk(run.tree)
    except TemplateError as e:
        sys.stderr.write("bas.py: %s\n" % e)
        return 1
    with open(args[2], "w", newline="\n") as f:
        f.write("".join(run.out))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
