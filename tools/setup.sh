#!/bin/sh
# Installs the Debian packages a build needs when they are missing:
#   sh tools/setup.sh program   a C++20 compiler, CMake and make (qel alone)
#   sh tools/setup.sh tests     the same, GoogleTest/GoogleMock, Google
#                               Benchmark, chromium and python3 (make test,
#                               make mutate)
#   sh tools/setup.sh fuzz      clang and its libFuzzer runtime (make fuzz)
# As root (or where sudo works without a password) it runs apt-get itself;
# otherwise it prints the one apt-get line to run (with sudo where the
# machine has it, as root where it has none) and fails, so that make stops
# before a build that cannot work.
set -e

have() { command -v "$1" >/dev/null 2>&1; }
header() { [ -f "/usr/include/$1" ] || [ -f "/usr/local/include/$1" ]; }

need=""
want() { need="$need $1"; }

program_packages() {
  have g++ || have c++ || want g++
  have cmake || want cmake
  have make || want make
}

test_packages() {
  program_packages
  header gtest/gtest.h || want libgtest-dev
  header gmock/gmock.h || want libgmock-dev
  header benchmark/benchmark.h || want libbenchmark-dev
  # The web pages are checked in a real browser.
  have chromium || have chromium-browser || want chromium
  # The test of tools/mutate.
  have python3 || want python3
}

# The fuzzer runtime is packaged apart from the compiler, under the
# compiler's major version (libclang-rt-<version>-dev).
fuzzer_links() {
  echo 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }' |
    clang++ -x c++ -fsanitize=fuzzer -o /dev/null - 2>/dev/null
}

fuzz_packages() {
  if ! have clang++; then
    want clang
  elif ! fuzzer_links; then
    want "libclang-rt-$(clang++ -dumpversion | cut -d. -f1)-dev"
  fi
}

# The command that installs, or nothing when this user cannot.
installer() {
  if [ "$(id -u)" = 0 ]; then
    echo ""
  elif have sudo && sudo -n true 2>/dev/null; then
    echo "sudo"
  else
    return 1
  fi
}

install_needed() {
  [ -n "$need" ] || return 0
  if ! have apt-get; then
    echo "QEL needs:$need (Debian package names); install them and run make again." >&2
    exit 1
  fi
  if ! as=$(installer); then
    # Only a machine that has sudo is told to use it.
    if have sudo; then
      echo "QEL needs packages that are not installed. Run this, then make again:" >&2
      echo "  sudo apt-get install$need" >&2
    else
      echo "QEL needs packages that are not installed. Run this as root, then make again:" >&2
      echo "  apt-get install$need" >&2
    fi
    exit 1
  fi
  echo "Installing$need ..."
  $as env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  $as env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $need >/dev/null
  need=""
}

case "${1:-program}" in
  program) program_packages ;;
  tests) test_packages ;;
  fuzz)
    fuzz_packages
    install_needed
    # With clang there, its runtime may still be missing.
    fuzz_packages ;;
  *)
    echo "usage: sh tools/setup.sh program|tests|fuzz" >&2
    exit 2 ;;
esac
install_needed
