# What the languages' shell tests share: a work folder removed at the end, and failures counted rather than
# stopping at the first. Sourced; finish prints the verdict and exits with it.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
fail() {
    echo "FAIL: $*"
    failed=1
}
finish() {
    [ "$failed" -eq 0 ] && echo "PASS${1:+: $1}"
    exit "$failed"
}
