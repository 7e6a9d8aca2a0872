#!/usr/bin/env bash
# What the documents claim about the project that the project itself can check: the changelog's
# form and that a dated version was released (tagged), and that docs/ARCHITECTURE.md names the
# main window's files and has a unit for each window the features make. Prints "ok - ..." /
# "not ok - ..." per case.
set -uo pipefail

ROOT="$(cd "$(dirname "$0")/../.." && pwd)"
TOPIC=documents
# shellcheck source=lib.sh
source "$ROOT/tests/scripts/lib.sh"

CHANGELOG="$ROOT/CHANGELOG.md"
ARCHITECTURE="$ROOT/docs/ARCHITECTURE.md"

# Keep a Changelog: "## [Unreleased]" first, then "## [X.Y.Z] - YYYY-MM-DD" for each release,
# and inside them only the groups that form names.
changelog_keeps_its_form() {
  local first=1 line
  while IFS= read -r line; do
    if [ "$first" = 1 ]; then
      [ "$line" = "## [Unreleased]" ] || fail "the first section is '$line', not '## [Unreleased]'"
      first=0
    else
      [[ "$line" =~ ^'## ['[0-9]+\.[0-9]+\.[0-9]+'] - '[0-9]{4}-[0-9]{2}-[0-9]{2}$ ]] ||
        fail "'$line' is neither '## [Unreleased]' first nor a dated version '## [X.Y.Z] - YYYY-MM-DD'"
    fi
  done < <(grep '^## ' "$CHANGELOG")
  [ "$first" = 0 ] || fail "no '## [Unreleased]' section"
  while IFS= read -r line; do
    [[ "$line" =~ ^'### '(Added|Changed|Deprecated|Removed|Fixed|Security)$ ]] ||
      fail "'$line' is not one of the groups Added, Changed, Deprecated, Removed, Fixed, Security"
  done < <(grep '^### ' "$CHANGELOG")
}

# A version the changelog dates was released: a tag vX.Y.Z marks it (README.md, "Releasing").
changelog_dates_only_tagged_versions() {
  git -C "$ROOT" rev-parse --git-dir >/dev/null 2>&1 || { echo "not a git clone: nothing to compare"; return 0; }
  local version
  while IFS= read -r version; do
    [ -n "$(git -C "$ROOT" tag -l "v$version")" ] ||
      fail "CHANGELOG.md dates $version, which no tag v$version marks as released"
  done < <(sed -nE 's/^## \[([0-9]+\.[0-9]+\.[0-9]+)\] - .*/\1/p' "$CHANGELOG")
}

architecture_names_every_main_window_file() {
  local file
  for file in "$ROOT"/src/app/uPrintScreen*.cpp; do
    grep -qF "\`$(basename "$file")\`" "$ARCHITECTURE" ||
      fail "docs/ARCHITECTURE.md does not name the main window's file $(basename "$file")"
  done
}

# A feature file that makes a window of a class of its own is a unit of the table "Units".
architecture_has_a_unit_for_each_window() {
  local units file unit
  # shellcheck disable=SC2016  # the backquotes are the table's own, not a command
  units="$(sed -n '/^## Units/,/^## [^U]/p' "$ARCHITECTURE" | grep -oE '^\| `[a-z]+/[A-Za-z]+`' | tr -d '|` ')"
  [ -n "$units" ] || fail "docs/ARCHITECTURE.md has no table of units"
  while IFS= read -r file; do
    unit="${file#"$ROOT"/src/}"
    unit="${unit%.cpp}"
    grep -qx "$unit" <<<"$units" || fail "the unit $unit makes a window, but the table of units lacks it"
  done < <(grep -lE '(className = |createOwn\(|FrozenScreenWindow\(|OptionDialog\()"T[A-Za-z]+"' \
    "$ROOT"/src/{app,capture,output,settings,guidance}/*.cpp)
}

run_case "the changelog starts with [Unreleased] and dates each version in Keep a Changelog's groups" changelog_keeps_its_form
run_case "the changelog dates only versions a tag marks as released" changelog_dates_only_tagged_versions
run_case "the architecture names every file of the main window" architecture_names_every_main_window_file
run_case "the architecture's table of units has each window the features make" architecture_has_a_unit_for_each_window

finish
