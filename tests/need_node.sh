# Sourced by the test scripts that run Node: exits 77, which ctest reports
# as skipped, unless Node $need_node or later is on PATH.
if ! command -v node >/dev/null 2>&1; then
    echo "SKIPPED: node is not installed"
    exit 77
fi
if ! node -e "process.exit(Number(process.versions.node.split('.')[0]) >= $need_node ? 0 : 1)"; then
    echo "SKIPPED: node $(node --version) is older than $need_node"
    exit 77
fi
