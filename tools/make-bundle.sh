#!/usr/bin/env bash
# Packs a folder into a content bundle: an uncompressed POSIX ustar archive of its files (no
# folder entries, owners and times zeroed, names in byte order, so the same files give the same
# archive) and the bundle's manifest item, whose Hash128 is the archive's MD5 in hex.
#
#   tools/make-bundle.sh DIR NAME [OUTDIR]
#
# writes OUTDIR/NAME (the archive, as the bundle server keeps it; shipped copies are named
# NAME.bundle) and OUTDIR/NAME.manifest-item.json. OUTDIR is the current folder by default.
set -euo pipefail

if (($# < 2 || $# > 3)); then
  echo "usage: $0 DIR NAME [OUTDIR]" >&2
  exit 2
fi
dir=$1
name=$2
out=${3:-.}

if [[ ! $name =~ ^[A-Za-z0-9._-]+$ || $name == . || $name == .. ]]; then
  echo "make-bundle: the name '$name' must be made of A-Z a-z 0-9 . _ -" >&2
  exit 1
fi
if [[ ! -d $dir ]]; then
  echo "make-bundle: '$dir' is not a folder" >&2
  exit 1
fi
# The bundle reader refuses links and other non-files, and names equal but for case.
if [[ -n $(find "$dir" -mindepth 1 ! -type f ! -type d -print -quit) ]]; then
  echo "make-bundle: '$dir' holds links or other entries that are not files" >&2
  exit 1
fi
list=$(mktemp)
trap 'rm -f "$list"' EXIT
(cd "$dir" && find . -type f -printf '%P\0' | LC_ALL=C sort -z) >"$list"
if [[ -n $(tr '\0' '\n' <"$list" | LC_ALL=C sort -f | uniq -di) ]]; then
  echo "make-bundle: '$dir' holds names equal but for case" >&2
  exit 1
fi

mkdir -p "$out"
archive=$out/$name
tar -C "$dir" -cf "$archive" --format=ustar --owner=0 --group=0 --numeric-owner --mtime=@0 --mode=u=rw,go=r \
    --no-recursion --null --verbatim-files-from --files-from="$list"

hex=$(md5sum "$archive" | cut -d' ' -f1)
# shellcheck disable=SC2059 # the format is the digest's bytes as \x escapes
md5=$(printf "$(sed 's/../\\x&/g' <<<"$hex")" | base64)
printf '{"Description": {"Name": "%s", "Hash128": "%s"}, "Dependencies": [], "MD5": "%s"}\n' \
    "$name" "$hex" "$md5" >"$out/$name.manifest-item.json"
echo "make-bundle: $archive ($hex)"
