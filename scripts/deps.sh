# Sourced by ./run and ./test: makes sure the build tools are installed.
# As root they are installed with apt-get; otherwise the command is printed.
vanto_need_packages() {
  local missing=()
  command -v cmake >/dev/null 2>&1 || missing+=(cmake)
  command -v g++ >/dev/null 2>&1 || missing+=(g++)
  command -v make >/dev/null 2>&1 || missing+=(make)
  if [ "${1:-}" = test ]; then
    [ -f /usr/include/gtest/gtest.h ] || missing+=(libgtest-dev)
    command -v tmux >/dev/null 2>&1 || missing+=(tmux)
    command -v clang++ >/dev/null 2>&1 || missing+=(clang)
    command -v clang-format >/dev/null 2>&1 || missing+=(clang-format)
    # The manual pages' lint, and the Debian package's dependencies.
    command -v groff >/dev/null 2>&1 || missing+=(groff-base)
    command -v mandoc >/dev/null 2>&1 || missing+=(mandoc)
    command -v dpkg-shlibdeps >/dev/null 2>&1 || missing+=(dpkg-dev)
    compgen -G "/usr/lib/llvm-*/lib/clang/*/lib/*/libclang_rt.fuzzer*.a" >/dev/null ||
      missing+=(libclang-rt-dev)
  fi
  if [ "${1:-}" = bench ]; then
    # The benchmarks' driver, its tracer and timer, and their baseline.
    command -v python3 >/dev/null 2>&1 || missing+=(python3)
    command -v strace >/dev/null 2>&1 || missing+=(strace)
    [ -x /usr/bin/time ] || missing+=(time)
    command -v less >/dev/null 2>&1 || missing+=(less)
    command -v bc >/dev/null 2>&1 || missing+=(bc)
  fi
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -eq 0 ] && command -v apt-get >/dev/null 2>&1; then
    echo "Installing ${missing[*]} ..." >&2
    DEBIAN_FRONTEND=noninteractive apt-get update -qq >&2 &&
      DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}" >&2 && return 0
    echo "apt-get could not install: ${missing[*]}" >&2
    return 1
  fi
  echo "Missing build tools. Install them with:" >&2
  echo "  sudo apt-get install -y ${missing[*]}" >&2
  return 1
}
