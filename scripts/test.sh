#!/usr/bin/env bash
# Sets up, builds and runs the whole test suite, then the sanitizer build (AddressSanitizer and
# UndefinedBehaviorSanitizer) with its tests. Fails on any failure.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh
jobs=$(nproc)
build=${TESSMAR_BUILD_DIR:-build}
asan=${TESSMAR_ASAN_BUILD_DIR:-build-asan}

# The window tests need a display; without one they run on a virtual X server.
run() {
  if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null; then
    xvfb-run -a -s "-screen 0 1280x1024x24" "$@"
  else
    "$@"
  fi
}

echo "== build"
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" -j"$jobs"
# Both stages run even when the first fails, so that one run reports everything.
status=0
echo "== tests"
run ctest --test-dir "$build" --output-on-failure -j"$jobs" --timeout 300 || status=1

echo "== sanitizer build"
cmake -S . -B "$asan" -DCMAKE_BUILD_TYPE=Debug -DTESSMAR_SANITIZE=ON
cmake --build "$asan" -j"$jobs"
echo "== sanitizer tests"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0:abort_on_error=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
run ctest --test-dir "$asan" --output-on-failure -j"$jobs" --timeout 600 || status=1

if [ $status -ne 0 ]; then
  echo "== FAILED"
  exit 1
fi
echo "== all tests passed"
