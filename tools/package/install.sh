#!/usr/bin/env bash
# Installs the Tundrax plug-ins of this folder where hosts look for them, or removes them.
set -euo pipefail

usage() {
  cat <<'TEXT'
usage: ./install.sh [--system] [--uninstall]

Copies Tundrax into the folders hosts scan for plug-ins:
  VST2  ~/.vst/Tundrax.so
  VST3  ~/.vst3/Tundrax.vst3
  LV2   ~/.lv2/Tundrax.lv2
  --system     for every user: /usr/local/lib/vst, /usr/local/lib/vst3 and
               /usr/local/lib/lv2 instead (run as root)
  --uninstall  removes what an earlier install put there (with --system: from the
               system folders), and the folders it created if they are empty again
  --help       shows this text
A Tundrax already installed there is replaced (the script says so first).
TEXT
}

system=false
uninstall=false
for arg in "$@"; do
  case "$arg" in
    --system) system=true ;;
    --uninstall) uninstall=true ;;
    --help | -h) usage; exit 0 ;;
    *) echo "install.sh: unknown option '$arg'" >&2; usage >&2; exit 2 ;;
  esac
done

here=$(cd "$(dirname "$0")" && pwd)
if $system; then
  vst=/usr/local/lib/vst vst3=/usr/local/lib/vst3 lv2=/usr/local/lib/lv2
else
  vst=$HOME/.vst vst3=$HOME/.vst3 lv2=$HOME/.lv2
fi
# The three paths this script installs; nothing else is ever replaced or removed.
targets=("$vst/Tundrax.so" "$vst3/Tundrax.vst3" "$lv2/Tundrax.lv2")
sources=("$here/vst/Tundrax.so" "$here/vst3/Tundrax.vst3" "$here/lv2/Tundrax.lv2")
# The folders an install created, one a line, so the uninstall removes them once empty.
manifest=$lv2/Tundrax.lv2/.created-folders

# The nearest folder of `path` (or above it) that exists: where a new folder would be made.
existing_parent() {
  local path=$1
  while [[ ! -e $path ]]; do path=$(dirname "$path"); done
  echo "$path"
}

for folder in "$vst" "$vst3" "$lv2"; do
  parent=$(existing_parent "$folder")
  if [[ ! -d $parent || ! -w $parent ]]; then
    echo "install.sh: cannot write to $parent, so nothing was changed in $folder" >&2
    if $system; then echo "  (the --system folders need root: sudo ./install.sh --system)" >&2; fi
    exit 1
  fi
done

created=()
[[ -f $manifest ]] && mapfile -t created < "$manifest"

if $uninstall; then
  for target in "${targets[@]}"; do
    if [[ -e $target ]]; then
      rm -rf -- "$target"
      echo "removed $target"
    fi
  done
  # Deepest first; rmdir keeps a folder that holds anything else.
  for ((i = ${#created[@]} - 1; i >= 0; i--)); do
    rmdir -- "${created[i]}" 2>/dev/null && echo "removed the empty folder ${created[i]}"
  done
  exit 0
fi

for folder in "$vst" "$vst3" "$lv2"; do
  missing=()
  path=$folder
  while [[ ! -e $path ]]; do missing=("$path" "${missing[@]}"); path=$(dirname "$path"); done
  for path in "${missing[@]}"; do
    mkdir -- "$path"
    created+=("$path")
  done
done

for i in "${!targets[@]}"; do
  if [[ -e ${targets[i]} ]]; then
    echo "replacing the Tundrax already in ${targets[i]}"
    rm -rf -- "${targets[i]}"
  fi
  cp -R -- "${sources[i]}" "${targets[i]}"
  echo "installed ${targets[i]}"
done
if ((${#created[@]})); then printf '%s\n' "${created[@]}" > "$manifest"; fi
