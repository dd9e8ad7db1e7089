#!/bin/sh
# The problem type's calculation script, run as GiD runs it (job name,
# project folder, problem-type folder; the project folder as current
# folder) on a scratch project, with a stand-in solver found through
# VORAN_DIR.  The error file must exist exactly when something failed.
#
#   calculation_scripts.sh unix|win PREPCONV RUNSOLVER VSOLVE PROBLEMTYPE_DIR EXAMPLES_DIR WORK_DIR
#
# win runs voran.win.bat with Wine's cmd and the Windows build's programs
# (VORAN_WINE overrides the Wine loader).
set -u
os=$1 prepconv=$2 runsolver=$3 vsolve=$4 pt=$5 examples=$6 work=$7
wine=${VORAN_WINE:-/usr/lib/wine/wine64}
WINEDEBUG=${WINEDEBUG:--all}
export WINEDEBUG

rm -rf "$work"
mkdir -p "$work/solver/bin.WIN32"
work=$(cd "$work" && pwd)
cp -R "$pt" "$work/voran.gid"
if [ "$os" = win ]; then
  cp "$prepconv" "$work/voran.gid/prepconv.exe"
  cp "$runsolver" "$work/voran.gid/runsolver.exe"
  cp "$vsolve" "$work/solver/bin.WIN32/vsolve.exe"
else
  cp "$prepconv" "$work/voran.gid/prepconv"
  cp "$runsolver" "$work/voran.gid/runsolver"
  cp "$vsolve" "$work/solver/bin.WIN32/vsolve"
fi

winpath() { printf 'Z:%s' "$1" | tr / '\\'; }

fail=0
bad() { echo "$case: $*"; fail=1; }

# case | job name | model (an example, or "broken") | project's own default.qel |
#   solver status | error file expected | default.qel expected from | solver runs
while IFS='|' read -r case job model own status err qel solver; do
  # cmd keeps the quotes of a quoted argument in %1, while GiD is believed to
  # pass the job name bare (public scripts quote "%2\%1.dat" themselves), so
  # a job name with a blank can be run only on Unix here.
  case "$os/$job" in "win/"*" "*) continue ;; esac
  dir=$work/$case/$job.gid
  mkdir -p "$dir"
  if [ "$model" = broken ]; then
    printf 'NDIME 2;\nNUMBER NODES 1;\nNODE 1 0 0;\n' > "$dir/$job.dat"
  else
    cp "$examples/$model/$model.dat" "$dir/$job.dat"
  fi
  [ "$own" = yes ] && echo "! the project's own QEL settings" > "$dir/default.qel"
  echo "stale error of an earlier run" > "$dir/$job.err"
  (
    cd "$dir" || exit 1
    VSOLVE_STATUS=$status
    export VSOLVE_STATUS
    if [ "$os" = win ]; then
      VORAN_DIR=$(winpath "$work/solver") "$wine" cmd /c "$(winpath "$work/voran.gid/voran.win.bat")" "$job" \
        "$(winpath "$dir")" "$(winpath "$work/voran.gid")" > /dev/null 2>&1
    else
      VORAN_DIR=$work/solver "$work/voran.gid/voran.unix.bat" "$job" "$dir" "$work/voran.gid" > /dev/null 2>&1
    fi
  )
  if [ "$err" = yes ]; then
    [ -s "$dir/$job.err" ] || bad "no error file after a failure"
    grep -q "stale error" "$dir/$job.err" 2> /dev/null && bad "the error file still holds the earlier run's error"
  else
    [ -e "$dir/$job.err" ] && { bad "error file after a successful run:"; cat "$dir/$job.err"; }
  fi
  case $qel in
    none) [ -e "$dir/default.qel" ] && bad "default.qel copied for a model without boundary elements" ;;
    problemtype) cmp -s "$dir/default.qel" "$pt/default.qel" || bad "the problem type's default.qel was not copied" ;;
    own) grep -q "project's own" "$dir/default.qel" || bad "the project's own default.qel was replaced" ;;
  esac
  if [ "$solver" = yes ]; then
    [ "$(tr -d '\r' < "$dir/vsolve.log" 2> /dev/null)" = "$job vor" ] || bad "the solver did not run as 'vsolve $job vor'"
  else
    [ -e "$dir/vsolve.log" ] && bad "the solver ran after a failed conversion"
  fi
  case $case in
    prepconv_fails)
      grep -q "the data file could not be read" "$dir/$job.err" || bad "prepconv's message is not in the error file" ;;
    ok_*) [ -f "$dir/project.vor" ] || bad "no project.vor" ;;
  esac
  [ -e "$dir/$job.log" ] || bad "no output file $job.log"
done <<'CASES'
ok_bem|job|bem|no|0|no|problemtype|yes
ok_own_qel|job|bem|yes|0|no|own|yes
ok_no_bem|job|tonpilz|no|0|no|none|yes
job_name_with_a_blank|my job|tonpilz|no|0|no|none|yes
solver_fails|job|tonpilz|no|3|yes|none|yes
prepconv_fails|job|broken|no|0|yes|none|no
CASES
[ $fail = 0 ] && echo "calculation script ($os): all cases as expected"
exit $fail
