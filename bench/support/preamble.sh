# The common start of the timing scripts in bench/, sourced before they read
# their arguments: strict mode, the repository as current folder ($root), an
# optional leading "--before X" taken off the arguments ($before, else
# empty), a scratch folder removed at exit ($work) and a median filter.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[1]}")/.."
root="$(pwd)"
before=""
if [ "${1:-}" = "--before" ]; then
  before="$2"
  shift 2
fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# The median of the numbers on standard input, one a line.
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
