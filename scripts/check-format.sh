#!/usr/bin/env bash
# Fails when a source file of the tree differs from the style in
# .clang-format; skipped where clang-format is not installed.
set -euo pipefail
cd "$(dirname "$0")/.."
if ! command -v clang-format >/dev/null 2>&1; then
  echo "clang-format is not installed: the format check is skipped"
  exit 0
fi
files=$(git ls-files '*.cpp' '*.h' 2>/dev/null || find src tests tools -name '*.cpp' -o -name '*.h')
if ! echo "$files" | xargs clang-format --dry-run --Werror 2>/tmp/format-check.$$; then
  grep -o '^[^:]*\.\(cpp\|h\)' /tmp/format-check.$$ | sort -u | sed 's/^/not formatted: /'
  rm -f /tmp/format-check.$$
  echo "run: clang-format -i \$(git ls-files '*.cpp' '*.h')"
  exit 1
fi
rm -f /tmp/format-check.$$
echo "every source file is formatted"
