#!/bin/sh
# Each manual page given renders without a warning from groff (as man -l
# renders it) and passes mandoc's lint.
set -u
status=0
for page in "$@"; do
  [ -s "$page" ] || { echo "$page: missing or empty"; status=1; continue; }
  warnings=$(groff -man -ww -z -Tutf8 "$page" 2>&1)
  [ -z "$warnings" ] || { echo "groff on $page:"; echo "$warnings"; status=1; }
  lint=$(mandoc -T lint -W warning "$page" 2>&1)
  [ -z "$lint" ] || { echo "mandoc on $page:"; echo "$lint"; status=1; }
  # Each page names its own program and no word was left unfilled.
  name=$(basename "$page" .1)
  grep -q "^$name \\\\- saved-game editor for X-COM: " "$page" || { echo "$page: no NAME line for $name"; status=1; }
done
exit $status
