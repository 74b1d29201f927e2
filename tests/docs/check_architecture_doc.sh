#!/usr/bin/env bash
# Keeps docs/architecture.md true to the tree: every tracked top-level folder must be named in it
# as a code span "`folder/`", and every code span written as a folder path ("`a/b/`") must name a
# tracked folder. Only spans that end in "/" are read as paths, so prose and file names stay free.
#   check_architecture_doc.sh ROOT
# Prints each fault and fails; prints nothing and succeeds when the document is true.
set -euo pipefail
root=${1:?usage: check_architecture_doc.sh ROOT}
doc=$root/docs/architecture.md
[[ -f $doc ]] || { echo "$doc: missing"; exit 1; }

# The tracked folders, every level, one a line ("a/", "a/b/"); without git, the folders on disk
# apart from build trees.
if git -C "$root" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    folders=$(git -C "$root" ls-files --cached | awk -F/ '{p=""; for (i=1;i<NF;i++) {p=p $i "/"; print p}}' | sort -u)
else
    folders=$(cd "$root" && find . -mindepth 1 -type d -not -path './.git*' -not -path './build*' \
        | sed 's|^\./||; s|$|/|' | sort -u)
fi

# The document's code spans, one a line: fenced blocks dropped, then the text between pairs of
# backticks (a span may run over a line end, which becomes a space).
spans=$(awk '/^```/ {fenced = !fenced; next} !fenced' "$doc" | tr '\n' ' ' \
    | awk -v RS='`' 'NR % 2 == 0')

faults=0
while IFS= read -r top; do
    [[ -n $top ]] || continue
    if ! grep -qxF -- "$top" <<<"$spans"; then
        echo "docs/architecture.md does not name the top-level folder \`$top\`"
        faults=1
    fi
done < <(grep -E '^[^/]+/$' <<<"$folders")

while IFS= read -r path; do
    [[ -n $path ]] || continue
    if ! grep -qxF -- "$path" <<<"$folders"; then
        echo "docs/architecture.md names \`$path\`, which is no folder of the tree"
        faults=1
    fi
done < <(grep -E '^[A-Za-z0-9._-]+(/[A-Za-z0-9._-]+)*/$' <<<"$spans" | sort -u)

exit $faults
