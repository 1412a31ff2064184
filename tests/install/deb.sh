#!/bin/sh
# cpack makes a Debian package of both programs and their manual pages,
# which run from where the package puts them.
set -eu
build=$1
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
(cd "$out" && cpack --config "$build/CPackConfig.cmake" -B "$out" >cpack.log 2>&1) ||
  { cat "$out/cpack.log"; exit 1; }
deb=$(ls "$out"/vanto_*.deb)
[ "$(dpkg-deb -f "$deb" Package)" = vanto ] || { echo "package name"; exit 1; }
dpkg-deb -f "$deb" Depends | grep -q libc6 || { echo "no libc6 among: $(dpkg-deb -f "$deb" Depends)"; exit 1; }
contents=$(dpkg-deb -c "$deb")
dpkg-deb -f "$deb" Maintainer | grep -q '<[^@ ]*@[^@ ]*>$' || { echo "no address: $(dpkg-deb -f "$deb" Maintainer)"; exit 1; }
for f in usr/bin/vantosea usr/bin/vantosky usr/share/man/man1/vantosea.1 usr/share/man/man1/vantosky.1 \
  usr/share/doc/vanto/copyright; do
  echo "$contents" | grep -q " \./$f\$" || { echo "$f not in the package"; echo "$contents"; exit 1; }
done
dpkg-deb -x "$deb" "$out/root"
"$out/root/usr/bin/vantosky" --version | grep -q "^VANTOSKY v"
"$out/root/usr/bin/vantosea" --version | grep -q "^VANTOSEA v"
