#!/usr/bin/env bash
# The build installed as a package installs it (DESTDIR, prefix /usr) and then used as a player uses it:
# the installed executable runs from another folder with no flag for its data, reads the installed data
# and keeps the progress in the player's own folder; the menu entry and the AppStream metainfo pass
# Debian's validators; icons and manual page are in place. Uses the finished build tree, builds nothing.
#   InstallTest.sh BUILD_DIR APPLICATION_ID VERSION
set -euo pipefail
build=$1 app_id=$2 version=$3

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() {
  echo "install test: $*" >&2
  exit 1
}

root=$scratch/root
DESTDIR=$root cmake --install "$build" --prefix /usr >"$scratch/install.log" 2>&1 ||
  { cat "$scratch/install.log" >&2; fail "cmake --install failed"; }
usr=$root/usr

expected=(
  bin/edgefall
  share/edgefall/scenes/0.scene.json
  share/edgefall/scenes/1.scene.json
  "share/applications/$app_id.desktop"
  "share/metainfo/$app_id.metainfo.xml"
  "share/icons/hicolor/64x64/apps/$app_id.png"
  "share/icons/hicolor/128x128/apps/$app_id.png"
  "share/icons/hicolor/256x256/apps/$app_id.png"
  share/man/man6/edgefall.6.gz
  share/doc/edgefall/copyright
  share/doc/edgefall/changelog.gz
  share/edgefall/fonts/fonts.json
)
for file in "${expected[@]}"; do
  [[ -f $usr/$file ]] || fail "not installed: /usr/$file"
done
# The fonts the role table names, copied (not linked) beside it with each font package's licence.
fonts=$usr/share/edgefall/fonts
mapfile -t named < <(sed -n 's/^ *"[a-z]*": *"\([^"]*\)".*/\1/p' "$fonts/fonts.json")
[[ ${#named[@]} -ge 4 ]] || fail "the installed role table names ${#named[@]} fonts (one role a line expected)"
for font in "${named[@]}"; do
  [[ -f $fonts/$font && ! -L $fonts/$font ]] || fail "the font $font is not installed as a file"
done
for package in fonts-dejavu-core fonts-league-spartan fonts-comfortaa fonts-fork-awesome; do
  [[ -f $fonts/$package.copyright ]] || fail "the licence of $package is not installed beside the fonts"
done
# Only the game: no developer tools, tests or benchmarks, and no stray top-level folders.
[[ $(ls "$usr/bin") == edgefall ]] || fail "bin/ holds more than the game: $(ls "$usr/bin" | tr '\n' ' ')"
[[ $(ls "$root") == usr && $(ls "$usr" | tr '\n' ' ') == "bin share " ]] || fail "unexpected folders: $(cd "$root" && find . -maxdepth 2 -type d | tr '\n' ' ')"

desktop-file-validate "$usr/share/applications/$app_id.desktop" || fail "the desktop entry does not validate"
appstreamcli validate --no-net "$usr/share/metainfo/$app_id.metainfo.xml" >"$scratch/appstream.log" 2>&1 ||
  { cat "$scratch/appstream.log" >&2; fail "the metainfo does not validate"; }
# The whole tree: the metainfo's launchable names an installed desktop entry with an installed icon.
appstreamcli validate-tree --no-net "$root" >"$scratch/appstream-tree.log" 2>&1 ||
  { cat "$scratch/appstream-tree.log" >&2; fail "the installed tree does not validate"; }

zcat "$usr/share/man/man6/edgefall.6.gz" >"$scratch/edgefall.6"
grep -q '^\.TH EDGEFALL "6"' "$scratch/edgefall.6" || fail "the manual page has no section 6 header"
grep -q 'headless' "$scratch/edgefall.6" || fail "the manual page does not list the options of --help"

# A player's run: another working folder, a fresh home, no data flags.
mkdir -p "$scratch/elsewhere" "$scratch/home"
cd "$scratch/elsewhere"
export HOME=$scratch/home SDL_AUDIODRIVER=dummy
unset XDG_DATA_HOME
[[ $("$usr/bin/edgefall" --version) == "edgefall $version" ]] || fail "--version printed '$("$usr/bin/edgefall" --version)'"
summary=$("$usr/bin/edgefall" --headless --seconds 2 2>"$scratch/run.err") ||
  { cat "$scratch/run.err" >&2; fail "the installed game did not run"; }
[[ $summary == *'"scene":"0"'* && $summary == *'"frames":120'* ]] || fail "unexpected summary: $summary"
[[ -f $HOME/.local/share/edgefall/prefs.json ]] || fail "the progress was not saved in the player's folder"
[[ -z $(ls -A "$scratch/elsewhere") ]] || fail "the run wrote into its working folder: $(ls -A)"

# The data read is the installed copy, not the source tree this build came from: without the installed
# menu scene the run fails and names the installed file.
rm "$usr/share/edgefall/scenes/0.scene.json"
if "$usr/bin/edgefall" --headless --seconds 2 >/dev/null 2>"$scratch/run.err"; then
  fail "the game ran without its installed menu scene, so it read its data from elsewhere"
fi
grep -q "$usr/share/edgefall/scenes/0.scene.json" "$scratch/run.err" ||
  { cat "$scratch/run.err" >&2; fail "the error does not name the installed scene file"; }
echo "install test: installed, validated and played from $root"
