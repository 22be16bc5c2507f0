#!/usr/bin/env bash
# Builds the Debian package as a release is built and checks it as Debian would: its control data
# and contents, the dependencies it names, that removing it can run nothing of its own, the
# hardening of its programs, and lintian, appstreamcli, desktop-file-validate and mandoc on it.
# Usage: package_test.sh BUILD_DIR
set -u
build=$1
. "$(dirname "$0")/checks.sh"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# A release is a Release build (hardened, see CMakeLists.txt): unless the build is one, the
# programs are built again as Release, without tests and benchmarks, in a tree of its own that
# later runs build on.
cache_value() { sed -n "s/^$1:[A-Z]*=//p" "$build/CMakeCache.txt"; }
if [ "$(cache_value CMAKE_BUILD_TYPE)" != Release ]; then
  source_dir=$(cache_value CMAKE_HOME_DIRECTORY)
  release="$build/package-release"
  { cmake -S "$source_dir" -B "$release" -DCMAKE_BUILD_TYPE=Release -DKWERLO_TESTS=OFF \
          -DKWERLO_BENCH=OFF && cmake --build "$release" -j"$(nproc)"; } >"$tmp/release.log" 2>&1 || {
    tail -n 40 "$tmp/release.log" >&2
    fail "the Release build of the package"
    finish
  }
  build=$release
fi

arch=$(dpkg --print-architecture)
(cd "$build" && cpack -G DEB -B "$tmp" >"$tmp/cpack.log" 2>&1) || {
  cat "$tmp/cpack.log" >&2
  fail "cpack -G DEB"
  finish
}
debs=("$tmp"/kwerlo_*_"$arch".deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || { fail "no kwerlo_*_$arch.deb: $(ls "$tmp")"; finish; }
deb=${debs[0]}

info=$(dpkg-deb -I "$deb") || fail "dpkg-deb -I"
field() { dpkg-deb -f "$deb" "$1"; }
expect_eq "Package" "$(field Package)" "kwerlo"
expect_eq "Architecture" "$(field Architecture)" "$arch"
version=$(sed -n 's/^project(kwerlo VERSION \([0-9.]*\).*/\1/p' "$(cache_value CMAKE_HOME_DIRECTORY)/CMakeLists.txt")
expect_eq "Version: the program's and the Debian revision" "$(field Version)" "$version-1"
[ -n "$(field Maintainer)" ] || fail "no Maintainer"
[ -n "$(field Description)" ] || fail "no Description"
grep -q '^ Depends: ' <<<"$info" || fail "dpkg-deb -I shows no Depends"

# Depends as one package name a line (alternatives and version constraints dropped).
depends=$(field Depends | tr ',|' '\n\n' | sed 's/(.*)//; s/^ *//; s/ *$//' | sed '/^$/d' | sort -u)
depends_on() { grep -qxE "$1" <<<"$depends"; }
# What the programs need: the toolkit, GTK, zlib, the C and C++ runtimes (library packages may
# carry the t64 suffix), the faces of the printed pages and of the windows, xdg-open and the
# toolkit's Polish captions.
for p in 'libwxgtk3\.2-1(t64)?' 'libwxbase3\.2-1(t64)?' 'libgtk-3-0(t64)?' zlib1g libc6 \
         'libstdc\+\+6' fonts-liberation fonts-dejavu-core xdg-utils wx3.2-i18n; do
  depends_on "$p" || fail "Depends lacks $p: $(field Depends)"
done
# Every library the two programs load directly comes from a package that Depends names, with a
# minimum version (dpkg-shlibdeps computed them).
owner() {
  local p
  for p in "$1" "${1#/usr}" "/usr$1"; do
    dpkg-query -S "$p" 2>/dev/null | head -n 1 | cut -d: -f1 | grep . && return
  done
}
re_escape() { sed 's/[.+]/\\&/g' <<<"$1"; }
mkdir -p "$tmp/root"
dpkg-deb -x "$deb" "$tmp/root"
for program in kwerlo kwerlo-cli; do
  bin="$tmp/root/usr/bin/$program"
  paths=$(ldd "$bin")
  while read -r soname; do
    lib=$(awk -v n="$soname" '$1 == n && $2 == "=>" {print $3}' <<<"$paths")
    [ -n "$lib" ] || { fail "$program: $soname is not found"; continue; }
    pkg=$(owner "$lib")
    [ -n "$pkg" ] || { fail "$program: no package holds $lib"; continue; }
    depends_on "$(re_escape "$pkg")" || fail "$program loads $lib from $pkg, which Depends does not name"
    field Depends | grep -qE "(^|[,|] ?)$(re_escape "$pkg") \(>= [^)]+\)" ||
      fail "Depends names $pkg without a version"
  done < <(readelf -d "$bin" | sed -n 's/.*Shared library: \[\(.*\)\]/\1/p')
done
recommends=$(field Recommends)
grep -q pkexec <<<"$recommends" || fail "Recommends lacks pkexec (for Odinstaluj): '$recommends'"

# Only files below /usr; everything an install puts there; no maintainer scripts and no conffiles,
# so that removing the package removes its files and nothing else.
contents=$(dpkg-deb -c "$deb" | awk '{ $1=$2=$3=$4=$5=""; sub(/^ +/, ""); print }')
outside=$(grep -vE '^\./(usr/.*)?$' <<<"$contents")
[ -z "$outside" ] || fail "files outside /usr: $outside"
for f in "${programs[@]}" "${data_files[@]}" "${package_files[@]}"; do
  grep -qxF "./usr/$f" <<<"$contents" || fail "the package lacks /usr/$f"
done
# Its changelog is of this version.
changelog=$(gzip -dc "$tmp/root/usr/share/doc/kwerlo/changelog.Debian.gz")
expect_eq "the changelog's version" "$(dpkg-parsechangelog -l- -S Version <<<"$changelog")" "$(field Version)"
control=$(dpkg-deb --ctrl-tarfile "$deb" | tar -t | sed 's|^\./||' | sed '/^$/d' | sort)
for s in preinst postinst prerm postrm config conffiles; do
  grep -qx "$s" <<<"$control" && fail "the package has a $s"
done
# Stripped programs, as a package should carry them, and hardened: bound at start, read-only
# relocations, position-independent, fortified functions and the stack protector called.
for p in kwerlo kwerlo-cli; do
  bin="$tmp/root/usr/bin/$p"
  sections=$(readelf -SW "$bin")
  for s in .debug_info .symtab .comment; do
    grep -qF " $s " <<<"$sections" && fail "$p keeps the section $s"
  done
  dynamic=$(readelf -dW "$bin")
  grep -qE 'FLAGS.*\bBIND_NOW\b' <<<"$dynamic" || fail "$p: not bound at start (-z now)"
  grep -qE 'FLAGS_1.*\bPIE\b' <<<"$dynamic" || fail "$p: not position-independent"
  readelf -lW "$bin" | grep -q GNU_RELRO || fail "$p: no read-only relocations (-z relro)"
  symbols=$(readelf --dyn-syms -W "$bin")
  grep -qE '__[a-z_]+_chk(@|$)' <<<"$symbols" || fail "$p: no fortified function called"
  grep -q '__stack_chk_fail' <<<"$symbols" || fail "$p: no stack protector"
done

# What Debian's tools say. lintian: no error and no warning, pedantic included; the override
# stays in use. Its informational tags are shown.
lintian_out=$(lintian -I -E --pedantic --show-overrides --color never "$deb" 2>&1)
grep -E '^[EW]: ' <<<"$lintian_out" && fail "lintian reports errors or warnings"
grep -E 'unused-override|mismatched-override' <<<"$lintian_out" && fail "a lintian override is not used"
grep -qE '^O: kwerlo: package-contains-documentation-outside-usr-share-doc' <<<"$lintian_out" ||
  fail "the override of the help pages is not applied"
grep -E '^[IPX]: ' <<<"$lintian_out" | sed 's/^/lintian: /'
metainfo="$tmp/root/usr/share/metainfo/pl.kwerlo.kwerlo.metainfo.xml"
out=$(appstreamcli validate --no-net --pedantic "$metainfo" 2>&1) || fail "appstreamcli: $out"
out=$(desktop-file-validate "$tmp/root/usr/share/applications/kwerlo.desktop" 2>&1)
[ -z "$out" ] || fail "desktop-file-validate: $out"
for page in kwerlo kwerlo-cli; do
  out=$(gzip -dc "$tmp/root/usr/share/man/man1/$page.1.gz" | mandoc -T lint -W warning 2>&1)
  [ -z "$out" ] || fail "mandoc on $page.1: $out"
done

finish
