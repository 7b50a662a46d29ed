#!/usr/bin/env bash
# Installs what is missing, builds and runs every test headless, then runs the
# fuzz suite once more under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
scripts/build.sh
export QT_QPA_PLATFORM=offscreen
# One throwaway PostgreSQL cluster for the suites that also run on the shared
# server; removed however the run ends.
eval "$(TARN_PG_OWNER=$$ scripts/pgcluster.sh start)"
export TARN_PG_SOCKET TARN_PG_PORT TARN_PG_USER
trap 'scripts/pgcluster.sh stop "$TARN_PG_DIR" >/dev/null 2>&1 || true' EXIT
ctest --test-dir build --output-on-failure -j "$(nproc)" --timeout 300
# Qt keeps some memory to the end of the process on purpose: leaks are not findings.
export ASAN_OPTIONS=detect_leaks=0
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTARN_SANITIZE=ON -DTARN_BUILD_BENCH=OFF >/dev/null
cmake --build build-asan -j "$(nproc)" --target test_fuzz
build-asan/tests/fuzz/test_fuzz
