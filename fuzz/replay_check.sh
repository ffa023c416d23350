#!/bin/bash
# Replays a corpus named by a path relative to the working folder, with a temporary folder of
# its own, and checks that every input was read and that the target left nothing behind,
# neither in the working folder nor in the temporary one.
#   replay_check.sh <target> <corpus folder>
set -u
target=$1
corpus=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
before=$(ls -A)
out=$(TMPDIR=$scratch "$target" "$corpus") || { echo "the replay failed: $out"; exit 1; }
count=$(find "$corpus" -type f | wc -l)
failed=0
[ "$out" = "replayed $count inputs" ] || { echo "read \"$out\" of the $count inputs"; failed=1; }
left=$(ls -A "$scratch")
[ -z "$left" ] || { echo "left in the temporary folder: $left"; failed=1; }
[ "$(ls -A)" = "$before" ] || { echo "the working folder changed: $(ls -A)"; failed=1; }
exit $failed
