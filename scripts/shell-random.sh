#!/usr/bin/env bash
# Hunts faults of the shell with the seeded random test: runs seeds FIRST..FIRST+COUNT-1,
# groups the failures by their signature, and shrinks the first failing script of each group
# to a minimal one in OUT (one NAME.script per fault, headed by its signature).
#
#   scripts/shell-random.sh [-b BUILD] [-o OUT] [-s STEPS] [-j JOBS] [FIRST [COUNT]]
#
# BUILD defaults to build-test, OUT to a new temporary directory, STEPS to 1500.
set -euo pipefail
cd "$(dirname "$0")/.."

build=build-test out="" steps=1500 jobs=$(nproc)
while getopts "b:o:s:j:" option; do
  case $option in
    b) build=$OPTARG ;;
    o) out=$OPTARG ;;
    s) steps=$OPTARG ;;
    j) jobs=$OPTARG ;;
    *) exit 2 ;;
  esac
done
shift $((OPTIND - 1))
first=${1:-1}
count=${2:-50}

cmake --build "$build" --target shell_random >/dev/null
program=$(realpath "$build/bin/shell_random")
[ -n "$out" ] || out=$(mktemp -d /tmp/shell-random-hunt-XXXXXX)
mkdir -p "$out"
logs=$(mktemp -d /tmp/shell-random-logs-XXXXXX)
trap 'rm -rf "$logs"' EXIT

# The signature of a run's log: its own line, and for a crash the sanitizer's summary.
signature() {
  local line
  line=$(grep -m1 '^signature: ' "$1" | cut -d' ' -f2- || true)
  if [ "$line" = crash ] || { [ -z "$line" ] && grep -q 'failed (' "$1"; }; then
    line="crash: $(grep -m1 '^SUMMARY: ' "$1" | cut -d' ' -f2- || true)"
  fi
  printf '%s' "$line"
}

seq "$first" $((first + count - 1)) |
  xargs -P "$jobs" -I{} sh -c "'$program' --seed {} --steps $steps > '$logs/{}.log' 2>&1 || true"

# Each failure as "LINES SEED SIGNATURE", the shortest script first, so that each fault is
# shrunk from its shortest script.
failures=$(for seed in $(seq "$first" $((first + count - 1))); do
  sig=$(signature "$logs/$seed.log")
  [ -n "$sig" ] || continue
  lines=$(grep -o -m1 'after [0-9]* script lines' "$logs/$seed.log" | cut -d' ' -f2)
  echo "${lines:-0} $seed $sig"
done | sort -n)
printf '%s\n' "$failures" | awk 'NF { $1 = ""; sub(/^ /, ""); print "seed " $0 }' | sort -n -k2

declare -A shrunk
while read -r lines seed sig; do
  [ -n "$sig" ] && [ -z "${shrunk[$sig]:-}" ] || continue
  shrunk[$sig]=$seed
  script=$(grep -m1 '^shrink: ' "$logs/$seed.log" | sed 's/.*--shrink //')
  name=$(printf '%s' "$sig" | tr -c 'A-Za-z0-9' '_' | tr -s '_' | cut -c1-60)
  "$program" --shrink "$script" --out "$out/$name.script" --jobs "$jobs" >/dev/null 2>&1 || true
done <<< "$failures"
echo "minimal scripts in $out:"
ls -1 "$out"
