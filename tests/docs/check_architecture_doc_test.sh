#!/usr/bin/env bash
# The architecture check on small trees made to break it: a top-level folder the document does
# not name, a folder path it names that is not there (or is there untracked, as a build tree is),
# and a document that is true, with file names, prose and fenced blocks that must not count.
#   check_architecture_doc_test.sh SOURCE_DIR
set -euo pipefail
check=${1:?usage: check_architecture_doc_test.sh SOURCE_DIR}/tests/docs/check_architecture_doc.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A tree with src/lib/, tools/ and .ci/ tracked, build/ untracked, and the given document.
tree() {
    local dir=$work/$1
    mkdir -p "$dir/docs" "$dir/src/lib" "$dir/tools" "$dir/.ci" "$dir/build/src"
    touch "$dir/src/lib/a.cpp" "$dir/tools/main.cpp" "$dir/.ci/run" "$dir/build/src/x.o"
    cat >"$dir/docs/architecture.md"
    git -C "$dir" init -q
    git -C "$dir" add docs src tools .ci
    echo "$dir"
}

expect() {
    local want=$1 name=$2 dir=$3 message=${4:-}
    local out rc=0
    out=$(bash "$check" "$dir" 2>&1) || rc=$?
    if [[ $want == pass && $rc -ne 0 ]]; then
        echo "FAIL $name: refused a true document:"; echo "$out"; exit 1
    fi
    if [[ $want == fail && ( $rc -eq 0 || $out != *"$message"* ) ]]; then
        echo "FAIL $name: wanted a refusal naming $message, got rc $rc:"; echo "$out"; exit 1
    fi
    echo "ok $name"
}

true_doc='The `src/` folder holds `src/lib/` (`src/lib/a.cpp`, `docs/architecture.md`); `tools/`
and `.ci/` the rest. A span may run over a line: `see
src/`, and `lib/a.cpp` or a/b/ outside backticks are not paths.
```
`nothing/` in a fenced block counts for nothing, nor does a lone ` there
```
After it `docs/` is named as before.'
expect pass true-document "$(tree good <<<"$true_doc")"

expect fail missing-top-level "$(tree missing <<<'`src/` and `.ci/` only; `docs/`.')" \
    'does not name the top-level folder `tools/`'

expect fail stale-path "$(tree stale <<<"$true_doc"$'\n'"Also \`src/old/\`.")" \
    'names `src/old/`, which is no folder'

expect fail untracked-build-tree "$(tree build <<<"$true_doc"$'\n'"Also \`build/src/\`.")" \
    'names `build/src/`, which is no folder'

expect fail named-only-in-a-fence "$(tree fenced <<<'`src/`, `docs/`, `.ci/`.
```
`tools/`
```')" 'does not name the top-level folder `tools/`'
