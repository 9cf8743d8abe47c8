#!/usr/bin/env bash
# Builds the page loaders' libFuzzer targets with clang and the sanitizers, writes their seed
# corpus with the page writers, and runs each target for a short bounded time; the same for the
# OIDL reader's target ("import"), seeded with the OIDL writer's golden files, and the IDL
# reader's ("import_idl"), seeded with the worked IDL examples.
#   FUZZ_SECONDS   seconds per target (default 6)
#   FUZZ_BUILD     build directory (default build-fuzz)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${FUZZ_SECONDS:-6}"
build="${FUZZ_BUILD:-build-fuzz}"
loaders=(getcomp1 getcomp2 getcomp3 getincl1 getclas1 getclas2 getclas3 getrels1 getmeta1
         getpcls1 getpass1 getpass2 getpass3 getpass4 getpass5 getpass6 getpass7 getdata1
         getmeth1 getmeth2 getmeths findincl)
targets=(fuzz_seeds)
for loader in "${loaders[@]}"; do targets+=("fuzz_$loader"); done
targets+=(fuzz_import_seeds fuzz_import fuzz_import_idl)

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++ \
  -DCLASSWRIGHT_SANITIZE=ON -DCLASSWRIGHT_FUZZ=ON -DCLASSWRIGHT_TESTS=OFF \
  -DCLASSWRIGHT_BENCHMARKS=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" --target "${targets[@]}"

corpus="$build/corpus"
rm -rf "$corpus"
"$build/bin/fuzz_seeds" "$corpus"
"$build/bin/fuzz_import_seeds" "$corpus"

passed=0
failed=0
for loader in "${loaders[@]}" import import_idl; do
  work="$build/runs/$loader"
  rm -rf "$work"
  mkdir -p "$work/corpus"
  cp "$corpus/$loader"/* "$work/corpus/"
  if (cd "$work" && "../../bin/fuzz_$loader" -max_total_time="$seconds" -max_len=65536 \
        -rss_limit_mb=4096 corpus >log 2>&1); then
    echo "fuzz $loader: clean, $(grep -o 'Done [0-9]* runs' "$work/log" || echo 'no run count')"
    passed=$((passed + 1))
  else
    echo "fuzz $loader: FAILED"
    tail -40 "$work/log"
    failed=$((failed + 1))
  fi
done
if [ "$failed" -ne 0 ]; then
  echo "fuzz targets: $failed of $((passed + failed)) found faults"
  exit 1
fi
echo "fuzz targets: all $passed ran clean"
