"""Registry shapes for bench/adversarial (see it for the API): one key that
holds n values.

regvalue and runsolver read the registry text file (VORAN_REGISTRY) and look
up values of the key asked for; with n values in one key that must stay
linear in n.  When a value is given twice the later one holds: every tenth
value is given again under another case of its name.  The lines are short, so
that the time goes to the values, not to the bytes, and the files stay small
(the reader takes a few tens of nanoseconds a line: n reaches millions)."""
import pathlib


def _write_registry(workdir: pathlib.Path, n: int) -> None:
    lines = ["[SOFTWARE\\Talvern\\VORAN]", "CurrentVersion=7.2", "[SOFTWARE\\Talvern\\VORAN\\7.2]"]
    for i in range(n):
        lines.append(f"v{i}={i % 10}")
        if i % 10 == 9:
            lines.append(f"V{i - 5}=again")
    # The directory the launcher needs comes last: every value is read before it.
    lines.append("VORAN_DIR=solver")
    (workdir / "registry").write_text("\n".join(lines) + "\n", encoding="ascii")


def _regvalue(workdir: pathlib.Path, n: int) -> list:
    _write_registry(workdir, n)
    return ["HKEY_LOCAL_MACHINE", "SOFTWARE\\Talvern\\VORAN\\7.2", f"v{n - 1}"]


def _runsolver(workdir: pathlib.Path, n: int) -> list:
    _write_registry(workdir, n)
    # A stand-in solver that succeeds at once: the time is the launcher's.
    bin_dir = workdir / "solver" / "bin.WIN32"
    bin_dir.mkdir(parents=True)
    vsolve = bin_dir / "vsolve"
    vsolve.write_text("#!/bin/sh\nexit 0\n", encoding="ascii")
    vsolve.chmod(0o755)
    return ["beam"]


# The programs run in the work directory: the registry file is named from it.
SHAPES = [
    ("registry: n values in one key (regvalue)", "regvalue", _regvalue,
     {"VORAN_REGISTRY": "registry"}),
    # An empty VORAN_DIR counts as not set: the launcher reads the registry.
    ("registry: n values in one key (runsolver)", "runsolver", _runsolver,
     {"VORAN_REGISTRY": "registry", "VORAN_DIR": ""}),
]
