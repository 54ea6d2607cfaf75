#!/usr/bin/env bash
# Runs a command with a throwaway PostgreSQL cluster: made in a temporary folder, started on a free
# local port, named to the tests by QEL_TEST_PG, and stopped and removed afterwards whatever the
# command's outcome. When no server can be started the command still runs (the server tests skip).
# As root the cluster runs as the unprivileged "postgres" user (or "nobody"), since the server refuses root.
set -uo pipefail

bin_dir=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)
if [ -z "$bin_dir" ] || [ ! -x "$bin_dir/initdb" ]; then
  echo "with-postgres: no PostgreSQL server installed; server tests will be skipped" >&2
  exec "$@"
fi

folder=$(mktemp -d "${TMPDIR:-/tmp}/qel-pg.XXXXXX")
as_user=()
if [ "$(id -u)" -eq 0 ]; then
  owner=postgres
  getent passwd "$owner" >/dev/null || owner=nobody
  chown "$owner" "$folder"
  as_user=(runuser -u "$owner" --)
fi

started=""
stop_server() {
  if [ -n "$started" ]; then
    "${as_user[@]}" "$bin_dir/pg_ctl" -D "$folder/data" -m immediate -t 10 stop >/dev/null 2>&1
  fi
  rm -rf "$folder"
}
trap stop_server EXIT
trap 'exit 130' INT TERM

# Connections over the network need the password, as on an office server; it is handed to the
# tests and to the client library (PGPASSWORD) and dies with the cluster.
password=$(od -An -N12 -tx1 /dev/urandom | tr -d ' \n')
printf '%s\n' "$password" >"$folder/password"
[ ${#as_user[@]} -gt 0 ] && chown "$owner" "$folder/password"
if "${as_user[@]}" "$bin_dir/initdb" -D "$folder/data" -U qel --auth-local=trust --auth-host=scram-sha-256 \
     --pwfile="$folder/password" -E UTF8 --locale=C --no-sync >"$folder/initdb.log" 2>&1; then
  for attempt in 1 2 3 4 5; do
    port=$((20000 + RANDOM % 30000))
    if "${as_user[@]}" "$bin_dir/pg_ctl" -D "$folder/data" -l "$folder/server.log" -w -t 20 \
         -o "-c listen_addresses=127.0.0.1 -p $port -k $folder -c fsync=off -c synchronous_commit=off -c full_page_writes=off -c max_connections=300" \
         start >/dev/null 2>&1; then
      started=yes
      break
    fi
  done
fi

if [ -n "$started" ]; then
  export QEL_TEST_PG="127.0.0.1:$port/postgres/qel/$password"
  export PGPASSWORD="$password"
  echo "with-postgres: throwaway server on port $port" >&2
else
  echo "with-postgres: the PostgreSQL server could not be started; server tests will be skipped" >&2
  cat "$folder"/*.log >&2 2>/dev/null
fi

"$@"
