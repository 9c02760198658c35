# shellcheck shell=sh
# What the languages' shell tests share: failures counted rather than stopping at the first, and the verdict.
# Sourced; finish prints the verdict and exits with it.
failed=0
fail() {
    echo "FAIL: $*"
    failed=1
}
finish() {
    [ "$failed" -eq 0 ] && echo "PASS${1:+: $1}"
    exit "$failed"
}
