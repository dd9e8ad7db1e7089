#!/bin/sh
# A registry line longer than the memory a program may use is reported, with
# status 1 and a message naming the file, never a crash; runsolver also
# records it in the job's error file.
#   registry_too_large.sh RUNSOLVER REGVALUE WORK_DIR
set -u
runsolver=$1 regvalue=$2 work=$3
fail() { echo "FAIL: $*"; exit 1; }
rm -rf "$work" && mkdir -p "$work" && cd "$work" || exit 1
# Sparse: a gigabyte of NULs without a line end, that takes no room on the disk.
truncate -s 1G registry || fail "cannot make a sparse file"
VORAN_REGISTRY=$PWD/registry
export VORAN_REGISTRY
unset VORAN_DIR
message="Could not allocate memory for the registry file $PWD/registry"

(ulimit -v 262144 && exec "$regvalue" HKLM 'SOFTWARE\Talvern\VORAN' CurrentVersion) > stdout 2> stderr
status=$?
[ "$status" = 1 ] || fail "regvalue exited with $status"
[ -s stdout ] && fail "regvalue printed: $(cat stdout)"
printf '%s\n' "$message" | cmp -s - stderr || fail "regvalue said: $(cat stderr)"

(ulimit -v 262144 && exec "$runsolver" beam) > stdout 2> stderr
status=$?
[ "$status" = 1 ] || fail "runsolver exited with $status"
[ -s stdout ] && fail "runsolver printed: $(cat stdout)"
printf '%s\n' "$message" | cmp -s - stderr || fail "runsolver said: $(cat stderr)"
printf '%s\n' "$message" | cmp -s - beam.err || fail "beam.err holds: $(cat beam.err)"
exit 0
