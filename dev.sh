#!/usr/bin/env bash
# ./dev.sh run [args]   build and start the game
# ./dev.sh test         build and run every test
# ./dev.sh bench        build and run the benchmarks
# ./dev.sh asan         build with AddressSanitizer + UndefinedBehaviorSanitizer and run the tests
#                       (the random-input soak of the executable too: label "soak")
# ./dev.sh fuzz [secs]  build the libFuzzer targets with clang and run each for secs (60)
# Each installs the Debian packages it needs first.
set -euo pipefail
cd "$(dirname "$0")"

PACKAGES=(
  build-essential cmake pkg-config git
  libsdl2-dev libbullet-dev librecast-dev libimgui-dev libopenal-dev libglm-dev libstb-dev
  nlohmann-json3-dev libepoxy-dev libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth libgl1-mesa-dri libegl1 libgl1
)

# The fuzz targets' compiler and its fuzzer runtime.
FUZZ_PACKAGES=(clang-14 libclang-rt-14-dev)

install_packages() {
  local missing=()
  for p in "${PACKAGES[@]}" "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=()
  if [ "$(id -u)" -ne 0 ]; then
    if command -v sudo >/dev/null 2>&1; then
      sudo=(sudo)
    else
      echo "These packages are missing and I am neither root nor able to use sudo: ${missing[*]}" >&2
      echo "Install them with apt-get as root, then run this again." >&2
      exit 1
    fi
  fi
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# DS_JOBS caps the build jobs on a shared machine.
jobs() { echo "${DS_JOBS:-$(nproc 2>/dev/null || echo 4)}"; }

build() {
  local preset=$1
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$(jobs)"
}

cmd=${1:-run}
shift || true
case "$cmd" in
  run)
    install_packages
    build release
    exec ./build/release/app/dungeon-shooter "$@"
    ;;
  test)
    install_packages
    build release
    ctest --preset release -j "$(jobs)" "$@"
    ;;
  asan)
    install_packages
    build asan
    LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp" UBSAN_OPTIONS=print_stacktrace=1 \
      ctest --preset asan -j "$(jobs)" "$@"
    ;;
  fuzz)
    install_packages "${FUZZ_PACKAGES[@]}"
    cmake --preset fuzz >/dev/null
    cmake --build --preset fuzz -j "$(jobs)"
    seconds=${1:-60}
    for target in input_script settings; do
      # New inputs go to a working copy; the seed corpus in the tree stays as it is.
      work=build/fuzz/corpus/$target
      mkdir -p "$work" build/fuzz/artifacts
      echo "fuzz_$target: ${seconds} s"
      LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp" UBSAN_OPTIONS=print_stacktrace=1 \
        "./build/fuzz/tests/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -print_final_stats=1 -dict="tests/fuzz/$target.dict" -artifact_prefix=build/fuzz/artifacts/ \
        "$work" "tests/fuzz/corpus/$target"
    done
    ;;
  bench)
    install_packages
    build release
    for b in ./build/release/bench/bench_*; do
      [ -x "$b" ] && "$b" "$@"
    done
    ;;
  *)
    echo "usage: ./dev.sh run|test|bench|asan|fuzz [args]" >&2
    exit 2
    ;;
esac
