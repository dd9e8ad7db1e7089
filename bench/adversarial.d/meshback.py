"""Adversarial solver files for meshback: one long token of the scanner, and
a file whose every element group has a material of its own (see
bench/adversarial for the API)."""

NODES = ("NODES\n* 1 * 0.0 0.0 0.0\n* 2 * 1.0 0.0 0.0\n* 3 * 0.0 1.0 0.0\n"
         "* 4 * 0.5 0.0 0.0\n* 5 * 0.5 0.5 0.0\n* 6 * 0.0 0.5 0.0\n\n")
ELEMENT = "*      1 *      1      2      3      4      5      6\n"


def _write(workdir, parts):
    """The solver file project.vor from text and byte parts."""
    data = b"".join(p.encode() if isinstance(p, str) else p for p in parts)
    (workdir / "project.vor").write_bytes(data)
    return ["-i", "project"]


def _model(inside_group):
    """A file of one six-node triangle group, with `inside_group` between
    its two elements."""
    return ["ANALYSIS STATIC\n", NODES, "ELEMENTS\nTRIA06E M0001 1\n", ELEMENT, inside_group, ELEMENT,
            "\nEND\n     1      1      0\n"]


def line_ends(workdir, n):
    # Empty lines between two element lines: one match of the scanner.
    return _write(workdir, _model(b"\n" * (64 * n)))


def crlf_blank_lines(workdir, n):
    return _write(workdir, _model(b"  \r\n" * (16 * n)))


def blank_lines_among_nodes(workdir, n):
    # Lines of blanks between two node lines: each is a record that the
    # parser rejects, one message a line.
    return _write(workdir, ["NODES\n* 1 * 0.0 0.0 0.0\n", b"  \n" * (8 * n), NODES[6:], "ELEMENTS\nTRIA06E\n",
                            ELEMENT, "END\n"])


def bad_lines(workdir, n):
    # An error on every line: bad element lines and bad group headers, each
    # followed by a new run of the parser on the next line.
    return _write(workdir, _model("TRIA06E M2 3 4\n1 2 xx 4 5 6\n" * (n // 4 + 1)))


def blanks(workdir, n):
    # Blanks before a node number: the number and the blanks are one match.
    return _write(workdir, _model(b"1 2 3" + b" " * (64 * n) + b"4 5 6\n"))


def long_word(workdir, n):
    # A material name of megabytes.
    return _write(workdir, ["ANALYSIS STATIC\n", NODES, "ELEMENTS\nTRIA06E M", b"x" * (64 * n), " 1\n", ELEMENT,
                            "\nEND\n"])


def long_comment(workdir, n):
    return _write(workdir, _model(b"* note " + b"c" * (64 * n) + b"\n"))


def long_number(workdir, n):
    # A record number of megabytes, then a node coordinate as long.
    return _write(workdir, ["NODES\n* ", b"7" * (32 * n), " * 0.0 ", b"1" * (32 * n), ".5\n",
                            NODES[6:], "ELEMENTS\nTRIA06E\n", ELEMENT, "END\n"])


def many_materials(workdir, n):
    # Every group with a material name of its own, as a model with one
    # material per part can have.
    groups = "".join(f"TRIA06E M{k:07d} {k}\n{ELEMENT}\n" for k in range(n // 4 + 1))
    return _write(workdir, ["ANALYSIS STATIC\n", NODES, "ELEMENTS\n", groups, "END\n"])


SHAPES = [
    ("meshback line ends", "meshback", line_ends),
    ("meshback lines of blanks, CR LF", "meshback", crlf_blank_lines),
    ("meshback lines of blanks among the nodes", "meshback", blank_lines_among_nodes),
    ("meshback errors on every line", "meshback", bad_lines),
    ("meshback blanks before a number", "meshback", blanks),
    ("meshback word", "meshback", long_word),
    ("meshback comment line", "meshback", long_comment),
    ("meshback digits", "meshback", long_number),
    ("meshback distinct materials", "meshback", many_materials),
]
