"""Registry shapes for bench/adversarial (see it for the API): one key that
holds n values.

regvalue and runsolver read the registry text file (VORAN_REGISTRY) whole and
gather the values of the key asked for; with n values in one key that must
stay linear in n.  A value given twice keeps its first place and its last
data: every tenth value is given again under another case of its name, so
that the replacing is walked too."""
import pathlib


def _write_registry(workdir: pathlib.Path, n: int) -> None:
    lines = ["[SOFTWARE\\Talvern\\VORAN]", "CurrentVersion=7.2", "[SOFTWARE\\Talvern\\VORAN\\7.2]"]
    for i in range(n):
        lines.append(f"Value{i}=data of value {i}")
        if i % 10 == 9:
            lines.append(f"VALUE{i - 5}=data given again {i}")
    # The directory the launcher needs comes last: every value is read before it.
    lines.append("VORAN_DIR=solver")
    (workdir / "registry").write_text("\n".join(lines) + "\n", encoding="ascii")


def _regvalue(workdir: pathlib.Path, n: int) -> list:
    _write_registry(workdir, n)
    return ["HKEY_LOCAL_MACHINE", "SOFTWARE\\Talvern\\VORAN\\7.2", f"Value{n - 1}"]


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
