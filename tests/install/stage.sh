#!/bin/sh
# cmake --install of the build directory given puts both programs in bin/
# and their manual pages in share/man/man1/; the programs run from there.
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
done
