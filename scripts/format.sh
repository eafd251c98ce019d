#!/usr/bin/env bash
# Checks (default) or fixes (--fix) the formatting of every C++ source against .clang-format.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
mapfile -d '' files < <(find src res tests bench fuzz -type f \
    \( -name '*.cpp' -o -name '*.h' -o -name '*.cc' -o -name '*.hpp' \) -print0 | sort -z)
if [ "${1:-}" = "--fix" ]; then
    clang-format -i "${files[@]}"
elif ! clang-format --dry-run -Werror "${files[@]}"; then
    echo "format: the files above differ from .clang-format; 'make format' fixes them" >&2
    exit 1
fi
