#!/bin/sh
# Checks that every C++ file of the source tree is laid out as .clang-format
# says; prints what differs and fails otherwise. Fix with:
#   clang-format -i $(git ls-files '*.cpp' '*.hpp')
#   check_format.sh <source dir>
set -eu
cd "$1"
git ls-files -z '*.cpp' '*.hpp' | xargs -0 clang-format --dry-run --Werror
echo "clang-format: every file as .clang-format says"
