#!/usr/bin/env bash
# Runs the sample dialog and checks what it prints; the program itself compares its picture.
# Usage: run_sample.sh <sample_dialog> <reference.png>
set -euo pipefail
expected='name=Ada loud=1 colour=Blue level=8'
out=$("$1" "$2")
if [ "$out" != "$expected" ]; then
  echo "sample dialog printed \"$out\", expected \"$expected\"" >&2
  exit 1
fi
