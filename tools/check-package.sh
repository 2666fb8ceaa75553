#!/usr/bin/env bash
# Checks the packages tools/package.sh made, as a user's machine would meet them: the .deb
# unpacked (never installed) into a scratch folder and loaded from there by a VST2 host and
# LV2's tools, lintian's verdict, what the modules need of the system, and the tarball's
# install script run into a scratch home and undone.
set -euo pipefail
cd "$(dirname "$0")/.."

build=build/package
host=$build/tools/host/tundrax-host
version=$("$host" --version | cut -d' ' -f2)
deb=$build/dist/tundrax_${version}_amd64.deb
tarball=$build/dist/tundrax-$version-linux-x86_64.tar.gz
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() {
  echo "check-package.sh: $*" >&2
  exit 1
}

# The .deb's files where hosts look, loaded from there.
root=$scratch/deb
dpkg-deb -x "$deb" "$root"
vst3=usr/lib/vst3/Tundrax.vst3/Contents/x86_64-linux/Tundrax.so
lv2=usr/lib/lv2/Tundrax.lv2
for path in usr/lib/vst/Tundrax.so "$vst3" "$lv2"/{Tundrax.so,TundraxUI.so,manifest.ttl} \
  "$lv2"/{Tundrax.ttl,presets.ttl} usr/share/doc/tundrax/{copyright,changelog.gz}; do
  [[ -f $root/$path ]] || fail "$path is not in $deb"
done
IFS=. read -r major minor patch <<<"$version"
"$host" info "$root/usr/lib/vst/Tundrax.so" >"$scratch/info"
grep -q "^effect name *Tundrax$" "$scratch/info" || fail "tundrax-host info: $(cat "$scratch/info")"
grep -q "^version *$((major * 10000 + minor * 100 + patch))$" "$scratch/info" ||
  fail "the VST2 plug-in's version is not $version"
LV2_PATH=$root/$lv2/.. lv2info urn:orvalline:tundrax >"$scratch/lv2info"
grep -q "Name: *Tundrax" "$scratch/lv2info" || fail "lv2info: $(cat "$scratch/lv2info")"

# Errors fail; warnings are printed (see the report of each release).
lintian --fail-on error "$deb"

# Each module brings its own C++ runtime and needs a glibc no newer than 2.35 (Debian 12 and
# Ubuntu 22.04 have 2.36 and 2.35).
for module in usr/lib/vst/Tundrax.so "$vst3" "$lv2"/{Tundrax.so,TundraxUI.so}; do
  if readelf -d "$root/$module" | grep -E 'NEEDED.*lib(stdc\+\+|gcc_s)'; then
    fail "$module links the shared C++ runtime"
  fi
  glibc=$(objdump -T "$root/$module" | grep -o 'GLIBC_[0-9.]*' | sort -uV | tail -n1)
  echo "$module needs $glibc"
  [[ $(printf '%s\n' "$glibc" GLIBC_2.35 | sort -V | tail -n1) == GLIBC_2.35 ]] ||
    fail "$module needs $glibc: $(objdump -T "$root/$module" | grep "$glibc")"
done

# The tarball's install script into a home that already has another plug-in, twice (the
# second replaces the first), then --uninstall: the home is as it was.
home=$scratch/home
mkdir -p "$home/.vst"
touch "$home/.vst/Other.so"
tar -xzf "$tarball" -C "$scratch"
install=$scratch/tundrax-$version-linux-x86_64/install.sh
listing() { (cd "$home" && find . -printf '%p %m\n' | sort); }
before=$(listing)
HOME=$home "$install" >/dev/null
again=$(HOME=$home "$install")
[[ $again == *"replacing the Tundrax already in $home/.lv2/Tundrax.lv2"* ]] ||
  fail "install.sh replaced an installed Tundrax without saying so"
[[ -f $home/.vst3/${vst3#usr/lib/vst3/} && -f $home/.lv2/Tundrax.lv2/TundraxUI.so ]] ||
  fail "install.sh left out a bundle"
HOME=$home "$install" --uninstall >/dev/null
[[ $(listing) == "$before" ]] || fail "install.sh --uninstall left $(diff <(echo "$before") <(listing))"
echo "check-package.sh: $deb and $tarball are fine"
