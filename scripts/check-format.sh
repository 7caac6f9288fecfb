#!/usr/bin/env bash
# Fails, listing the files, when a C++ file of src/, tests/, tools/ or bench/ differs from what clang-format
# makes of it with the project's .clang-format. `scripts/check-format.sh --fix` formats them instead.
set -euo pipefail
cd "$(dirname "$0")/.."
command -v clang-format >/dev/null || { echo "clang-format is not installed (scripts/install-deps.sh)" >&2; exit 1; }

mapfile -t files < <(find src tests tools bench -type f \( -name '*.cpp' -o -name '*.h' \) | sort)
if [ "${1:-}" = "--fix" ]; then
    clang-format -i --style=file "${files[@]}"
    exit 0
fi

# One run over every file; each difference is reported as "FILE:LINE:COL: error: ...".
mapfile -t differ < <(clang-format --style=file --dry-run "${files[@]}" 2>&1 | sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: .*/\1/p' | sort -u)
if [ ${#differ[@]} -gt 0 ]; then
    echo "These files are not formatted as .clang-format says (scripts/check-format.sh --fix formats them):" >&2
    printf '  %s\n' "${differ[@]}" >&2
    exit 1
fi
echo "Format: ${#files[@]} files as .clang-format says."
