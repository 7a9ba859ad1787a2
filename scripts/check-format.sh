#!/usr/bin/env bash
# Fails, naming the files, when a C++ file of the tree differs from what clang-format makes of it
# with the project's .clang-format. `scripts/check-format.sh --fix` formats them in place.
set -euo pipefail
cd "$(dirname "$0")/.."

format_all() { git ls-files -z '*.cpp' '*.h' '*.inl' '*.cc' | xargs -0 -P "$(nproc)" -n 32 clang-format "$@"; }

if [ "${1:-}" = "--fix" ]; then
    format_all -i
    exit 0
fi
if ! report="$(format_all --dry-run --Werror 2>&1)"; then
    printf 'Not formatted as .clang-format says (scripts/check-format.sh --fix):\n' >&2
    grep -o '^[^:]*:[0-9]*:[0-9]*: error' <<<"$report" | cut -d: -f1 | sort -u | sed 's/^/  /' >&2
    exit 1
fi
echo "Format check: every C++ file formatted as .clang-format says."
