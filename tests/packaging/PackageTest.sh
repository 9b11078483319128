#!/usr/bin/env bash
# The .deb as Debian's tools see it: CPack builds it from the finished build tree into a scratch folder;
# lintian reports no error and no warning; the executable is in /usr/games; the fonts are relative links
# to the files of the font packages the package depends on; the copyright file and the changelog are in
# /usr/share/doc/edgefall. Builds nothing.
#   PackageTest.sh BUILD_DIR VERSION
set -euo pipefail
build=$1 version=$2

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() {
  echo "package test: $*" >&2
  exit 1
}
command -v lintian >/dev/null || fail "lintian is not installed (scripts/setup installs it)"

(cd "$build" && cpack -B "$scratch/out") >"$scratch/cpack.log" 2>&1 ||
  { cat "$scratch/cpack.log" >&2; fail "cpack failed"; }
deb=$(ls "$scratch"/out/edgefall_"$version"_*.deb)

lintian --fail-on error,warning "$deb" >"$scratch/lintian.log" 2>&1 ||
  { cat "$scratch/lintian.log" >&2; fail "lintian has errors or warnings on $(basename "$deb")"; }

dpkg-deb -x "$deb" "$scratch/root"
usr=$scratch/root/usr
[[ -x $usr/games/edgefall && ! -e $usr/bin ]] || fail "the executable is not in /usr/games alone"
[[ -f $usr/share/doc/edgefall/copyright ]] || fail "no /usr/share/doc/edgefall/copyright"
zcat "$usr/share/doc/edgefall/changelog.gz" | head -n 1 | grep -q "^edgefall ($version) " ||
  fail "the changelog's newest entry is not version $version"

depends=$(dpkg-deb -f "$deb" Depends)
links=0
for link in "$usr"/share/edgefall/fonts/*.ttf "$usr"/share/edgefall/fonts/*.otf; do
  [[ -L $link ]] || fail "$(basename "$link") is a copy, not a link to its font package's file"
  target=$(readlink "$link")
  [[ $target != /* ]] || fail "$(basename "$link") links to an absolute path: $target"
  system_file=$(realpath -m "/usr/share/edgefall/fonts/$target")
  package=$(dpkg -S "$system_file" 2>/dev/null | cut -d: -f1) ||
    fail "$(basename "$link") links to $system_file, which no installed package holds"
  [[ ", $depends," == *", $package,"* || ", $depends," == *", $package ("* ]] ||
    fail "the package does not depend on $package, which holds $system_file"
  links=$((links + 1))
done
[[ $links -ge 4 ]] || fail "only $links font links in /usr/share/edgefall/fonts"
echo "package test: $(basename "$deb") is lintian clean and links $links fonts of the packages it depends on"
