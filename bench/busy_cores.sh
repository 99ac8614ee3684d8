# shellcheck shell=bash
# Load for the benchmarks: `busy` spins one process per core, `calm` ends them. Source it
# after tests/e2e/x_session.sh; at exit the spinners end first, then the session's cleanup.

busy_pids=()
busy() {
    local i
    for ((i = 0; i < $(nproc); i++)); do
        yes >/dev/null &
        busy_pids+=("$!")
    done
}
calm() {
    local p
    for p in "${busy_pids[@]}"; do kill "$p" 2>/dev/null || true; done
    for p in "${busy_pids[@]}"; do wait "$p" 2>/dev/null || true; done
    busy_pids=()
}
trap 'calm; x_session_cleanup' EXIT
