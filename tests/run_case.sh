#!/bin/sh
# Runs one end-to-end case and compares what the program wrote with what is expected.
#
#   run_case.sh PROGRAM CASE_DIR WORK_DIR
#
# CASE_DIR holds the input files, an optional file `args` (one command-line
# argument per line), an optional file `env` (NAME=VALUE lines exported before
# the run) and a directory `expected/` with every file the run must produce,
# byte for byte.  Two names in `expected/` are special: `stdout` and `stderr`
# are the program's own output streams, and `status` holds its exit status
# (0 when absent).  A file named in `expected/absent` (one name a line) must
# not exist after the run.
#
# VORAN_CASE_LAUNCHER, when set, is put in front of the program (for example
# a Windows emulator); VORAN_CASE_STRIP_CR=1 drops carriage returns from the
# produced text before comparing, for builds whose text files end lines in CR LF.
#
# VORAN_UPDATE_EXPECTED=1 writes what the run produced into `expected/`
# instead of comparing: every file already there is replaced by the run's
# (and removed when the run did not make it), and `status` is written when
# the status is not 0.  A case whose `expected/` is missing or empty gets
# every file the run made, with `stdout` and `stderr` when they are not
# empty.  Review the difference line by line before committing it.
set -u
prog=$1
case_dir=$2
work=$3

rm -rf "$work"
mkdir -p "$work"
for f in "$case_dir"/* "$case_dir"/.[!.]*; do
  [ -e "$f" ] || continue
  name=$(basename "$f")
  case "$name" in expected|args|env) continue ;; esac
  cp -R "$f" "$work/"
done

set --
if [ -f "$case_dir/args" ]; then
  while IFS= read -r line || [ -n "$line" ]; do
    set -- "$@" "$line"
  done < "$case_dir/args"
fi

(
  cd "$work" || exit 99
  if [ -f "$case_dir/env" ]; then
    while IFS= read -r line || [ -n "$line" ]; do
      [ -n "$line" ] && export "$line"
    done < "$case_dir/env"
  fi
  ${VORAN_CASE_LAUNCHER:-} "$prog" "$@" > .stdout 2> .stderr < /dev/null
  echo $? > .status
)

strip() {
  if [ "${VORAN_CASE_STRIP_CR:-0}" = 1 ]; then tr -d '\r' < "$1"; else cat "$1"; fi
}

if [ "${VORAN_UPDATE_EXPECTED:-0}" = 1 ]; then
  exp=$case_dir/expected
  mkdir -p "$exp"
  produced() { # name in expected/ -> the file the run made
    case "$1" in
      stdout) echo "$work/.stdout" ;;
      stderr) echo "$work/.stderr" ;;
      *) echo "$work/$1" ;;
    esac
  }
  if [ -z "$(ls -A "$exp")" ]; then
    (cd "$work" && find . -type f ! -name '.stdout' ! -name '.stderr' ! -name '.status' | sort) |
    while IFS= read -r f; do
      f=${f#./}
      [ -e "$case_dir/$f" ] && continue   # an input of the case
      mkdir -p "$exp/$(dirname "$f")"
      strip "$work/$f" > "$exp/$f"
      echo "UPDATED: $f"
    done
    for s in stdout stderr; do
      if [ -s "$work/.$s" ]; then strip "$work/.$s" > "$exp/$s"; echo "UPDATED: $s"; fi
    done
  else
    for f in "$exp"/* "$exp"/.[!.]*; do
      [ -e "$f" ] || continue
      name=$(basename "$f")
      case "$name" in status|absent) continue ;; esac
      if [ -d "$f" ]; then
        for g in $(cd "$f" && find . -type f | sort); do
          if [ -e "$work/$name/$g" ]; then strip "$work/$name/$g" > "$f/$g"; echo "UPDATED: $name/$g"
          else rm -f "$f/$g"; echo "REMOVED: $name/$g"; fi
        done
      elif [ -e "$(produced "$name")" ]; then
        strip "$(produced "$name")" > "$f"; echo "UPDATED: $name"
      else
        rm -f "$f"; echo "REMOVED: $name"
      fi
    done
  fi
  status=$(cat "$work/.status")
  if [ "$status" != 0 ]; then echo "$status" > "$exp/status"; echo "UPDATED: status"
  elif [ -e "$exp/status" ]; then rm -f "$exp/status"; echo "REMOVED: status"; fi
  exit 0
fi

fail=0
compare() { # expected actual label
  if [ ! -e "$2" ]; then
    echo "MISSING: $3"; fail=1; return
  fi
  if ! strip "$2" | cmp -s "$1" -; then
    echo "DIFFERS: $3"
    strip "$2" | diff "$1" - | head -n 40
    fail=1
  fi
}

expected_status=0
[ -f "$case_dir/expected/status" ] && expected_status=$(cat "$case_dir/expected/status")
actual_status=$(cat "$work/.status")
if [ "$actual_status" != "$expected_status" ]; then
  echo "STATUS: expected $expected_status, got $actual_status"
  fail=1
fi

for f in "$case_dir"/expected/* "$case_dir"/expected/.[!.]*; do
  [ -e "$f" ] || continue
  name=$(basename "$f")
  case "$name" in
    status) ;;
    absent)
      while IFS= read -r a || [ -n "$a" ]; do
        [ -n "$a" ] || continue
        if [ -e "$work/$a" ]; then echo "UNEXPECTED: $a exists"; fail=1; fi
      done < "$f" ;;
    stdout) compare "$f" "$work/.stdout" stdout ;;
    stderr) compare "$f" "$work/.stderr" stderr ;;
    *)
      if [ -d "$f" ]; then
        for g in $(cd "$f" && find . -type f | sort); do
          compare "$f/$g" "$work/$name/$g" "$name/$g"
        done
      else
        compare "$f" "$work/$name" "$name"
      fi ;;
  esac
done

if [ $fail -ne 0 ]; then
  echo "--- stdout of the run:"; head -c 2000 "$work/.stdout"
  echo "--- stderr of the run:"; head -c 2000 "$work/.stderr"
  exit 1
fi
exit 0
