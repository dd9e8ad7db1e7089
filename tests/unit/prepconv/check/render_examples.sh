#!/bin/sh
# Runs `prepconv --check --svg` on every example and checks that the picture
# is well-formed XML that rsvg-convert renders to a PNG.
#
#   render_examples.sh PREPCONV EXAMPLES_DIR WORK_DIR
set -eu
prepconv=$1
examples=$2
work=$3
rm -rf "$work"
mkdir -p "$work"
for dir in "$examples"/*/; do
    job=$(basename "$dir")
    [ -f "$dir/$job.dat" ] || continue
    mkdir -p "$work/$job"
    cp "$dir/$job.dat" "$work/$job/"
    (cd "$work/$job" && "$prepconv" --check "$job" --svg > report.txt) || { echo "FAILED: $job"; exit 1; }
    [ ! -e "$work/$job/project.vor" ] || { echo "project.vor written for $job"; exit 1; }
    xmllint --noout "$work/$job/$job.model.svg"
    rsvg-convert "$work/$job/$job.model.svg" -o "$work/$job/$job.model.png"
    [ -s "$work/$job/$job.model.png" ] || { echo "no picture for $job"; exit 1; }
done
