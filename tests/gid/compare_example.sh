#!/bin/sh
# An example model through the problem type: the template, run on the
# example's GiD-side description, must give a data file from which prepconv
# writes exactly what it writes from the example's own .dat.
#
#   compare_example.sh PREPCONV PROBLEMTYPE_DIR EXAMPLE_DIR NAME WORK_DIR [bas.py options]
#
# VORAN_CASE_LAUNCHER, when set, is put in front of prepconv (Wine).
set -u
prepconv=$1 pt=$2 ex=$3 name=$4 work=$5
shift 5
here=$(cd "$(dirname "$0")" && pwd)
case $prepconv in /*) ;; *) prepconv=$(pwd)/$prepconv ;; esac

rm -rf "$work"
mkdir -p "$work/dat" "$work/gid"
cp "$ex/$name.dat" "$work/dat/"
if [ -f "$ex/default.qel" ]; then
  cp "$ex/default.qel" "$work/dat/"
  cp "$ex/default.qel" "$work/gid/"
fi
python3 "$here/bas.py" "$pt" "$ex/$name.gid.json" "$work/gid/$name.dat" "$@" || exit 1

for side in dat gid; do
  (cd "$work/$side" && ${VORAN_CASE_LAUNCHER:-} "$prepconv" "$name" > stdout 2> stderr < /dev/null
   echo $? > status)
done

fail=0
[ "$(cat "$work/dat/status")" = 0 ] || { echo "prepconv failed on $name.dat:"; cat "$work/dat/stdout"; fail=1; }
outputs="project.vor mater.std material_lookup_table.txt $name.flavia.msh stdout stderr status"
[ -f "$ex/default.qel" ] && outputs="$outputs project.qel"
for f in $outputs; do
  if [ ! -f "$work/dat/$f" ]; then
    echo "missing from the example's run: $f"; fail=1
  elif ! cmp -s "$work/dat/$f" "$work/gid/$f"; then
    echo "differs: $f"
    diff "$work/dat/$f" "$work/gid/$f" | head -5
    fail=1
  fi
done
# Nothing more, nothing less.
(cd "$work/dat" && ls | grep -v "\.dat$") > "$work/dat.list"
(cd "$work/gid" && ls | grep -v "\.dat$") > "$work/gid.list"
cmp -s "$work/dat.list" "$work/gid.list" || { echo "the two runs wrote different files"; diff "$work/dat.list" "$work/gid.list"; fail=1; }
[ $fail = 0 ] && echo "$name: prepconv's outputs from the template's data file match the example's"
exit $fail
