#!/bin/sh
# Counts the mutable globals and file statics of one program: the objects its
# libraries keep in .data or .bss (read-only tables and compiler data left out).
# Usage: scripts/count-globals.sh [build-dir] [ufo|tftd]; lists them with -v.
b=${1:-build} ed=${2:-ufo}
nm -C --defined-only -f sysv "$b/libvanto_common.a" "$b/libvanto_$ed.a" 2>/dev/null |
  awk -F'|' '$7 ~ /^ *\.(data|bss)/ && $7 !~ /rel\.ro/ && $3 ~ /[bBdD]/ && $1 !~ /guard variable|DW\.ref/ {
    gsub(/ +$/, "", $1); gsub(/ /, "", $3); print $3 " " $1 }' | sort -u >"${TMPDIR:-/tmp}/vanto-globals.txt"
[ "${3:-}" = -v ] && cat "${TMPDIR:-/tmp}/vanto-globals.txt"
echo "mutable globals and file statics: $(wc -l <"${TMPDIR:-/tmp}/vanto-globals.txt")," \
  "with external linkage: $(grep -c '^[BD] ' "${TMPDIR:-/tmp}/vanto-globals.txt")"
