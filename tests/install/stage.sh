#!/bin/sh
# cmake --install of the build directory given puts both programs, stripped,
# in bin/, their manual pages in share/man/man1/ and the copyright file in
# share/doc/vanto/; the programs run from there.
set -eu
build=$1
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
cmake --install "$build" --prefix "$stage" >/dev/null
for program in vantosea vantosky; do
  [ -x "$stage/bin/$program" ] || { echo "no $stage/bin/$program"; exit 1; }
  upper=$(echo "$program" | tr a-z A-Z)
  version=$("$stage/bin/$program" --version)
  case "$version" in "$upper v"*) ;; *) echo "$program --version: $version"; exit 1 ;; esac
  cmp "$build/man/$program.1" "$stage/share/man/man1/$program.1"
  if readelf -S "$stage/bin/$program" | grep -q '\.symtab'; then
    echo "$program is not stripped"
    exit 1
  fi
done
grep -q '^Copyright: ' "$stage/share/doc/vanto/copyright" || { echo "no copyright file"; exit 1; }
