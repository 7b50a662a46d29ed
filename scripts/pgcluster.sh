#!/usr/bin/env bash
# A throwaway PostgreSQL cluster for the tests.
#
#   scripts/pgcluster.sh start [DIR]   creates a cluster in DIR (default: a new
#                                      temporary folder) and starts it
#   scripts/pgcluster.sh stop DIR      stops it and removes DIR
#
# "start" prints the connection settings as shell assignments, for eval:
#   TARN_PG_DIR=...     the folder to give to "stop"
#   TARN_PG_SOCKET=...  the folder holding the Unix socket (a libpq "host")
#   TARN_PG_PORT=...    the port number that names the socket
#   TARN_PG_USER=...    the cluster's superuser
# The cluster belongs to the process that ran "start" (or $TARN_PG_OWNER, a
# process id): a later "start" removes clusters whose owner has gone. From a
# shell, give the shell: eval "$(TARN_PG_OWNER=$$ scripts/pgcluster.sh start)".
# The server listens on that socket only (no network listener) and trusts
# whoever can reach it: the socket folder is private to the server's owner.
# initdb refuses to run as root, so under root the cluster belongs to the
# "postgres" account (the server package creates it), and only root and that
# account can reach the socket.
set -euo pipefail

pg_bin() {
  local d
  for d in $(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V -r); do
    [ -x "$d/initdb" ] && { echo "$d"; return 0; }
  done
  d=$(dirname "$(command -v initdb 2>/dev/null || echo /nonexistent/initdb)")
  [ -x "$d/initdb" ] && { echo "$d"; return 0; }
  echo "pgcluster: PostgreSQL server programs not found (run scripts/deps.sh)" >&2
  return 1
}

# Runs a command as the cluster's owner.
as_owner() {
  if [ "$(id -u)" -eq 0 ]; then
    runuser -u postgres -- "$@"
  else
    "$@"
  fi
}

stop_cluster() {
  local dir=$1 bin
  bin=$(pg_bin)
  if [ -f "$dir/data/postmaster.pid" ]; then
    as_owner "$bin/pg_ctl" -D "$dir/data" -w -t 30 -m fast stop >/dev/null ||
      as_owner "$bin/pg_ctl" -D "$dir/data" -m immediate stop >/dev/null || true
  fi
  rm -rf "$dir"
}

cmd=${1:-}
case "$cmd" in
start)
  # A cluster whose owner (the process that started it: a test binary, a
  # shell) is gone was left behind by a run that was killed: remove it.
  for owner in /tmp/tarn-pg.*/owner.pid; do
    [ -f "$owner" ] || continue
    pid=$(cat "$owner" 2>/dev/null || true)
    if [ -n "$pid" ] && [ ! -d "/proc/$pid" ] && [ -O "$owner" ]; then
      stop_cluster "$(dirname "$owner")" 2>/dev/null || true
    fi
  done
  bin=$(pg_bin)
  # /tmp rather than $TMPDIR: the server's account must reach the folder, and
  # a socket's path may not be longer than about 100 characters.
  dir=${2:-$(mktemp -d /tmp/tarn-pg.XXXXXX)}
  mkdir -p "$dir"
  if [ "$(id -u)" -eq 0 ]; then
    id postgres >/dev/null 2>&1 || { echo "pgcluster: no \"postgres\" account to run the server as" >&2; exit 1; }
    chown postgres: "$dir"
  fi
  chmod 700 "$dir"
  user=tarn
  # Any free port will do: the socket lives in the cluster's own folder, so
  # clusters started side by side never meet. A number derived from the
  # folder keeps the socket's name readable.
  port=$((20000 + $(printf '%s' "$dir" | cksum | cut -d' ' -f1) % 30000))
  as_owner "$bin/initdb" -D "$dir/data" -U "$user" --auth=trust -E UTF8 --locale=C.UTF-8 --no-sync \
    >"$dir/initdb.log" 2>&1 || { cat "$dir/initdb.log" >&2; exit 1; }
  # Throwaway data: no syncing to disk; small memory; no network listener.
  as_owner "$bin/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -t 30 start -o \
    "-c listen_addresses='' -c unix_socket_directories='$dir' -c port=$port -c fsync=off \
     -c synchronous_commit=off -c full_page_writes=off -c shared_buffers=16MB -c max_connections=60" \
    >/dev/null || { cat "$dir/server.log" >&2; exit 1; }
  echo "${TARN_PG_OWNER:-$PPID}" >"$dir/owner.pid"
  echo "TARN_PG_DIR=$dir"
  echo "TARN_PG_SOCKET=$dir"
  echo "TARN_PG_PORT=$port"
  echo "TARN_PG_USER=$user"
  ;;
stop)
  dir=${2:?usage: pgcluster.sh stop DIR}
  [ -f "$dir/data/PG_VERSION" ] || { echo "pgcluster: $dir holds no cluster" >&2; exit 1; }
  stop_cluster "$dir"
  ;;
*)
  echo "usage: pgcluster.sh start [DIR] | stop DIR" >&2
  exit 2
  ;;
esac
