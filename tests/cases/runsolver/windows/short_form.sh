#!/bin/sh
# Windows build under Wine: when the solver directory comes from the registry,
# the solver sees (in VORAN_DIR and in the command's path) the short form of the
# registered directory, as the system itself gives it, not the long one.
#   short_form.sh RUNSOLVER REGISTRY_LOADER VSOLVE_STANDIN WORK_DIR
set -u
runsolver=$1 loader=$2 standin=$3 work=$4
wine=${VORAN_WINE:-/usr/lib/wine/wine64}
WINEDEBUG=${WINEDEBUG:--all}
export WINEDEBUG
fail() { echo "FAIL: $*"; exit 1; }

rm -rf "$work" && mkdir -p "$work/Long Solver Directory/bin.WIN32" && cd "$work" || exit 1
cp "$standin" "Long Solver Directory/bin.WIN32/vsolve.exe" || fail "no stand-in solver"
# The directory as an installer registers it: absolute, long names, spaces.
long=$(printf 'Z:%s/Long Solver Directory' "$PWD" | tr / '\\')
printf '[SOFTWARE\\Talvern\\VORAN]\r\nCurrentVersion=7.2\r\n[SOFTWARE\\Talvern\\VORAN\\7.2]\r\nVORAN_DIR=%s\r\n' \
  "$long" > registry
"$wine" "$loader" registry 'SOFTWARE\Talvern' || fail "registry_loader"
short=$("$wine" "$loader" --short "$long") || fail "registry_loader --short"
case "$short" in
  "" | *" "* | "$long") fail "no usable short form of '$long': '$short'" ;;
esac

env -u VORAN_DIR "$wine" "$runsolver" beam > stdout 2> stderr
status=$?
[ "$status" = 0 ] || fail "runsolver exited with $status: $(cat stderr)"
[ -s stdout ] && fail "unexpected output: $(cat stdout)"
[ -s stderr ] && fail "unexpected error output: $(cat stderr)"
expected=$(printf '[beam][vor]\nVORAN_DIR=%s\nNO_EXIT_WAIT=1\n' "$short")
actual=$(tr -d '\r' < vsolve.log)
[ "$actual" = "$expected" ] || fail "solver saw:
$actual
expected:
$expected"
[ -e beam.err ] && fail "beam.err was written"
exit 0
