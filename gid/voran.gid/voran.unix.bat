#!/bin/sh
# VORAN calculation, run by GiD after it has written the data file $1.dat
# from voran.bas:  $1 = job name, $2 = the project folder (job.gid, where GiD
# starts this script), $3 = this problem type's folder.
# GiD shows the output file as the run's output and, when the error file is
# there and not empty after the run, its text as the run's error.
# OutputFile: $1.log
# ErrorFile: $1.err
cd "$2" || exit 1
rm -f "$1.err"

# The programs: in the problem type's folder, else on the PATH.
prepconv=prepconv
runsolver=runsolver
[ -x "$3/prepconv" ] && prepconv=$3/prepconv
[ -x "$3/runsolver" ] && runsolver=$3/runsolver

# Boundary elements are solved by QEL, whose settings prepconv takes from
# default.qel in the project folder: the problem type's, unless the project
# has its own.
if grep -q ELEM_BEM "$1.dat" 2> /dev/null && [ ! -f default.qel ]; then
  cp "$3/default.qel" default.qel
fi

# Convert; on failure its messages are the error GiD shows, and the solver
# does not run.
"$prepconv" "$1" > "$1.log" 2>&1
status=$?
if [ $status -ne 0 ]; then
  cat "$1.log" > "$1.err"
  echo "prepconv could not convert $1.dat (status $status); nothing was solved." >> "$1.err"
  exit 1
fi

# Solve: runsolver writes $1.err itself when the solver cannot be started or fails.
"$runsolver" "$1" >> "$1.log" 2>&1
status=$?
if [ $status -ne 0 ] && [ ! -s "$1.err" ]; then
  echo "runsolver $1 failed (status $status)." >> "$1.err"
fi
exit $status
