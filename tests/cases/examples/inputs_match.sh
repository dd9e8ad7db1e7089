#!/bin/sh
# The example cases run on copies of the example models, because the case
# runner takes its inputs from the case directory.  This check keeps the
# copies equal to examples/ (and the meshback case's input equal to the
# Tonpilz conversion's expected project.vor), so an example cannot change
# without its expected outputs being reviewed again.
#   inputs_match.sh EXAMPLES_DIR CASES_DIR
set -u
ex=$1
cases=$2
fail=0
same() {
  if ! cmp -s "$1" "$2"; then
    echo "differs: $2 (from $1): copy it and review the expected outputs again"
    fail=1
  fi
}
for n in tonpilz disc3d bem magnetostrictive; do
  same "$ex/$n/$n.dat" "$cases/$n/convert/$n.dat"
done
same "$ex/bem/default.qel" "$cases/bem/convert/default.qel"
same "$ex/tonpilz/project/project.pat" "$cases/tonpilz_tvrgraph/tvr_and_beam/project/project.pat"
same "$cases/tonpilz/convert/expected/project.vor" "$cases/tonpilz_meshback/project_vor/project.vor"
exit $fail
