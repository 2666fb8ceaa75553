#!/usr/bin/env bash
# Builds what a user installs without a compiler, into build/package/dist:
#   tundrax_VERSION_amd64.deb             the plug-ins in /usr/lib/vst, vst3 and lv2
#   tundrax-VERSION-linux-x86_64.tar.gz   the plug-ins, README, LICENSE and install.sh
# VERSION is the CMake project's (tundrax-host --version prints it); CHANGELOG.md must have
# a section for it. tools/check-package.sh checks the result.
set -euo pipefail
cd "$(dirname "$0")/.."

build=build/package
stage=$build/stage
dist=$build/dist
maintainer="Orvalline <packages@orvalline.com>"

# Release without debug information, at the optimisation level the tests run (-O2), with
# Debian's hardening flags; only the modules and the host that reports the version.
launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
flags="-O2 -DNDEBUG -D_FORTIFY_SOURCE=2 -fstack-protector-strong"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTUNDRAX_WERROR=ON \
  -DCMAKE_C_FLAGS_RELEASE="$flags" -DCMAKE_CXX_FLAGS_RELEASE="$flags" \
  -DTUNDRAX_BUILD_TESTS=OFF -DTUNDRAX_BUILD_BENCH=OFF "${launcher[@]}" >/dev/null
cmake --build "$build" --target Tundrax TundraxLV2 TundraxLV2UI TundraxVST3 tundrax-host
version=$("$build/tools/host/tundrax-host" --version | cut -d' ' -f2)
# Dates in the packages are the last commit's, so the same sources give the same packages.
export SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct 2>/dev/null || date +%s)}

# The files as cmake --install lays them out under /usr, stripped as Debian strips shared
# objects, with Debian's modes (0644 files, 0755 folders; dpkg-deb makes root the owner).
# The tree sits where a Debian source package builds it, as dpkg-shlibdeps expects.
root=$stage/debian/tundrax
rm -rf "$stage" "$dist"
mkdir -p "$dist"
DESTDIR="$PWD/$root" cmake --install "$build" --prefix /usr >/dev/null
find "$root" -name '*.so' -exec strip --strip-unneeded --remove-section=.comment \
  --remove-section=.note {} +

# Documentation: the README, the changelog in Debian's form (this version's entries of
# CHANGELOG.md) and the licence as a machine-readable copyright file.
doc=$root/usr/share/doc/tundrax
mkdir -p "$doc"
gzip -9n <README.md >"$doc/README.md.gz"
entries=$(awk -v head="## $version" '$0 == head {on = 1; next} /^## / {on = 0} on && NF' \
  CHANGELOG.md | sed 's/^- /  * /; s/^  \([^ *]\)/    \1/')
if [[ -z $entries ]]; then
  echo "package.sh: CHANGELOG.md has no section '## $version'" >&2
  exit 1
fi
printf 'tundrax (%s) unstable; urgency=medium\n\n%s\n\n -- %s  %s\n' "$version" "$entries" \
  "$maintainer" "$(date -u -R -d "@$SOURCE_DATE_EPOCH")" | gzip -9n >"$doc/changelog.gz"
{
  echo "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/"
  echo "Upstream-Name: Tundrax"
  echo "Upstream-Contact: $maintainer"
  printf '\nFiles: *\nCopyright: 2026 Orvalline\nLicense: ISC\n\nLicense: ISC\n'
  sed -n '/^Permission/,$p' LICENSE | sed 's/^$/./; s/^/ /'
} >"$doc/copyright"
find "$root" -type d -exec chmod 0755 {} +
find "$root" -type f -exec chmod 0644 {} +

# The control file, with the libraries the modules link as dpkg-shlibdeps finds them (it
# reads the source package's debian/control). Debian 12's dpkg-shlibdeps warns "binaries to
# analyze should already be installed in their package's directory" for any binary even when
# they are (it tests a name it has already cleared); the warning changes nothing.
printf 'Source: tundrax\n\nPackage: tundrax\nArchitecture: amd64\n' >"$stage/debian/control"
mkdir -p "$root/DEBIAN"
modules=$(cd "$stage" && find debian/tundrax -name '*.so' | sort)
# shellcheck disable=SC2086 # one word per module
depends=$(cd "$stage" && dpkg-shlibdeps -O -e $modules | sed -n 's/^shlibs:Depends=//p')
cat >"$root/DEBIAN/control" <<CONTROL
Package: tundrax
Version: $version
Architecture: amd64
Maintainer: $maintainer
Installed-Size: $(du -sk --exclude=DEBIAN "$root" | cut -f1)
Depends: $depends
Section: sound
Priority: optional
Description: kick drum shaper plug-in (VST2, VST3 and LV2)
 Tundrax is an audio effect for shaping kick drums: three switchable bell
 bands (Warmth, Boxiness and Click), a stereo-linked compressor with make-up
 gain and a 0 dBFS limiter, with an editor that shows each band's response
 over the input's spectrum and meters for gain reduction and output level.
 .
 The package holds the plug-in as VST 2.4, VST3 and LV2, for hosts such as
 Ardour, Carla, Qtractor, REAPER and Bitwig Studio. Its 11 factory programs
 and saved state are the same in every format.
CONTROL
(cd "$root" && find usr -type f | sort | xargs md5sum) >"$root/DEBIAN/md5sums"
chmod 0644 "$root/DEBIAN/control" "$root/DEBIAN/md5sums"
dpkg-deb --root-owner-group -Zxz --build "$root" "$dist/tundrax_${version}_amd64.deb" >/dev/null

# The tarball: the same modules and bundles in one folder with the README, the licence and
# the install script.
name=tundrax-$version-linux-x86_64
mkdir -p "$stage/$name"
cp -R "$root/usr/lib/vst" "$root/usr/lib/vst3" "$root/usr/lib/lv2" README.md LICENSE "$stage/$name/"
install -m 0755 tools/package/install.sh "$stage/$name/"
tar --sort=name --mtime="@$SOURCE_DATE_EPOCH" --owner=0 --group=0 --numeric-owner \
  -C "$stage" -cf - "$name" | gzip -9n >"$dist/$name.tar.gz"
ls -l "$dist"
