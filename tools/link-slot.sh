#!/usr/bin/env bash
# Runs a link command in one of a few slots: a sanitizer-built test executable takes 2 to 3 GB to
# link, and many links at once run the machine out of memory while compiles are still cheap.
slots=${PARLORAMA_LINK_SLOTS:-3}
dir=${TMPDIR:-/tmp}/parlorama-link-slots
mkdir -p "$dir"
while :; do
  for ((i = 1; i <= slots; i++)); do
    exec {fd}>"$dir/$i"
    if flock -n "$fd"; then
      "$@"
      status=$?
      exec {fd}>&-
      exit "$status"
    fi
    exec {fd}>&-
  done
  sleep 0.2
done
