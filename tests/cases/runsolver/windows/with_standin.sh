#!/bin/sh
# Windows build: runs an end-to-end case of runsolver with the program
# vsolve_standin as the solver.  A copy of the case gets it as
# bin.WIN32/vsolve.exe in place of each script bin.WIN32/vsolve (the POSIX
# stand-in), then tests/run_case.sh runs the copy.
#   with_standin.sh RUN_CASE STANDIN RUNSOLVER CASE_DIR WORK_DIR
set -u
runner=$1 standin=$2 program=$3 case_dir=$4 work=$5
copy=$work.case
rm -rf "$copy" && mkdir -p "$copy" && cp -R "$case_dir"/. "$copy"/ || exit 1
find "$copy" -type d -name bin.WIN32 | while IFS= read -r bin; do
  rm -f "$bin/vsolve" && cp "$standin" "$bin/vsolve.exe" || exit 1
done || exit 1
exec sh "$runner" "$program" "$copy" "$work"
